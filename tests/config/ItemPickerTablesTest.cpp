// Look-ups in the item picker's category and item tables: the dropped
// duplicate categories, the "+1" categories with their item 0, the "prince_"
// categories, generated item rows and their exceptions.
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestBase.h"
#include "config/ScrollCategoryConfig.h"
#include "config/ScrollItemsConfig.h"

namespace carnival::test {
namespace {

class ItemPickerTablesTest : public ConfigTestBase {
 protected:
  // A missing key is recorded as a failure and an empty row is returned, so a loop over many keys
  // goes on and reports the others too. The caller gets its own copy of the row.
  static ScrollCategoryConfig category(const std::string& key) {
    const auto row = ConfigDataTemplate<ScrollCategoryConfig>::find(key);
    EXPECT_TRUE(row) << key;
    return row.value_or(ScrollCategoryConfig{});
  }
  // Works like category(): the failure names the key, and the empty row then usually fails the
  // caller's comparisons as well, so read the first message.
  static ScrollItemsConfig item(const std::string& key) {
    const auto row = ConfigDataTemplate<ScrollItemsConfig>::find(key);
    EXPECT_TRUE(row) << key;
    return row.value_or(ScrollItemsConfig{});
  }
};

TEST_F(ItemPickerTablesTest, TitleCharacterCategoriesKeepTheirFirstRows) {
  // The later rows of these keys have other labels and no deselection.
  const struct {
    const char* key;
    const char* displayName;
    bool canDeselect;
    // The count is kept as text in the row. Code that needs numbers goes through firstItem() and
    // lastItem().
    const char* itemCount;
  } cases[] = {
      {"pirra_crown", "琪娅的皇冠", true, "10"}, {"pirra_dress", "琪娅的裙子", false, "11"},
      {"pirra_hair", "琪娅的头发", false, "14"}, {"pirra_shoes", "琪娅的鞋子", true, "11"},
      {"pirra_socks", "琪娅的袜子", true, "7"},
  };
  // The labels are the same Chinese texts under both codes, so a change of language must not
  // change these rows.
  for (int code : {1, 0}) {
    setLanguage(code);
    for (const auto& c : cases) {
      const ScrollCategoryConfig row = category(c.key);
      EXPECT_EQ(row.displayName, c.displayName) << c.key;
      EXPECT_EQ(row.canDeselect, c.canDeselect) << c.key;
      EXPECT_EQ(row.itemCount, c.itemCount) << c.key;
    }
    // A repeated key adds no entry, so this counts different keys and not the rows written in the
    // table's source.
    EXPECT_EQ(ConfigDataTemplate<ScrollCategoryConfig>::mapdata.size(), 49u);
  }
}

TEST_F(ItemPickerTablesTest, CategoryRowsAndTheirItemRanges) {
  const struct {
    const char* key;
    // 0 marks a category that starts with an extra entry before its numbered items. In these cases
    // its picture is always the cancel button, and the numbered items still run from 1 to last.
    int first;
    int last;
    bool multiSelect;
    bool canDeselect;
    bool removeOnDrag;
    // The category's own picture may be empty, as for "p006_deco". The item pictures do not depend
    // on it.
    const char* icon;
    float extraValue;
    // For a category starting at 1 this is the picture numbered 001 in its icon folder.
    // "common_eat" has no pictures of its own here and shows those of "p005_npc".
    const char* firstIcon;
  } cases[] = {
      {"fguest_crown", 1, 10, false, true, false, "game/03_minigame/p002/icon/crown.png", 30,
       "game/03_minigame/p002/icon/crown/001.png"},
      {"p006_deco", 0, 9, false, false, false, "", 30, "game/01_common/ui/cancel.png"},
      {"p006_npc", 1, 6, true, true, false, "", 30, "game/03_minigame/p006/icon/npc/001.png"},
      {"p005_npc", 1, 19, true, true, false, "game/03_minigame/p005/icon/npc.png", 30,
       "game/03_minigame/p005/icon/npc/001.png"},
      {"common_eat", 1, 18, false, false, true, "game/03_minigame/p005/icon/npc.png", 30,
       "game/03_minigame/p005/icon/npc/001.png"},
      {"p003_paster", 0, 18, false, false, false, "game/03_minigame/p003/icon/paster.png", 0,
       "game/01_common/ui/cancel.png"},
      {"p003_eyebrow", 1, 12, false, false, false, "game/03_minigame/p003/icon/eyebrow.png", 0,
       "game/03_minigame/p003/icon/eyebrow/001.png"},
      {"p010_deco", 0, 12, false, false, false, "", 30, "game/01_common/ui/cancel.png"},
      {"p011_deco", 0, 11, false, false, false, "", 30, "game/01_common/ui/cancel.png"},
      {"p007_jam", 0, 7, false, false, false, "game/03_minigame/p007/icon/jam.png", 30, "game/01_common/ui/cancel.png"},
      {"p007_deco", 0, 13, false, false, false, "game/03_minigame/p007/icon/deco.png", 30,
       "game/01_common/ui/cancel.png"},
      {"p005_littledeco", 0, 11, false, false, false, "game/03_minigame/p005/icon/littledeco.png", 30,
       "game/01_common/ui/cancel.png"},
      {"p005_bigdeco", 0, 5, false, false, false, "game/03_minigame/p005/icon/bigdeco.png", 30,
       "game/01_common/ui/cancel.png"},
      {"p007_plate", 1, 6, false, false, false, "game/03_minigame/p007/icon/plate.png", 30,
       "game/03_minigame/p007/icon/plate/001.png"},
  };
  for (const auto& c : cases) {
    const ScrollCategoryConfig row = category(c.key);
    EXPECT_EQ(row.firstItem(), c.first) << c.key;
    EXPECT_EQ(row.lastItem(), c.last) << c.key;
    EXPECT_EQ(row.multiSelect, c.multiSelect) << c.key;
    EXPECT_EQ(row.canDeselect, c.canDeselect) << c.key;
    EXPECT_EQ(row.removeOnDrag, c.removeOnDrag) << c.key;
    EXPECT_EQ(row.icon, c.icon) << c.key;
    EXPECT_FLOAT_EQ(row.extraValue, c.extraValue) << c.key;
    // Asking for firstItem() covers both branches of the path: item 0 gives the shared cancel
    // picture, and item 1 gives a file name padded to three digits.
    EXPECT_EQ(row.itemIconPath(row.firstItem()), c.firstIcon) << c.key;
  }
  // The category's number selects the folder and the item's number the file, both padded to three
  // digits.
  EXPECT_EQ(category("p006_color_3").itemIconPath(3), "game/03_minigame/p006/icon/color/003/003.png");
}

// Ties the two tables together. For "fguest_crown", whose last item is 10, the keys
// "fguest_crown_1" to "fguest_crown_10" must exist, while "fguest_crown_0" and "fguest_crown_11"
// must not. Changing a category's count therefore means changing its item rows as well.
TEST_F(ItemPickerTablesTest, EveryItemOfACategoryHasARowAndItemZeroHasNone) {
  // The loop walks the category rows directly, so they are built here. The item table is built by
  // the first find() inside the loop.
  ScrollCategoryConfig::InitData();
  for (const auto& [key, cat] : ConfigDataTemplate<ScrollCategoryConfig>::mapdata) {
    // rfind with position 0 tests for a prefix without searching the rest of the key. These
    // categories give a count but have no item rows, so the checks below would fail for them.
    if (key.rfind("prince_", 0) == 0) continue;
    for (int n = 1; n <= cat->lastItem(); ++n) {
      EXPECT_TRUE(ConfigDataTemplate<ScrollItemsConfig>::find(key + "_" + std::to_string(n))) << key << " " << n;
    }
    // The extra entry of a category starting at 0 exists in the picker's range alone and has no
    // data row, so code must handle item 0 before looking up an item.
    EXPECT_FALSE(ConfigDataTemplate<ScrollItemsConfig>::find(key + "_0")) << key;
    EXPECT_FALSE(ConfigDataTemplate<ScrollItemsConfig>::find(key + "_" + std::to_string(cat->lastItem() + 1))) << key;
  }
  // The loop finds missing rows and a row just past the end. The total also catches a stray row
  // whose key belongs to no category.
  EXPECT_EQ(ConfigDataTemplate<ScrollItemsConfig>::mapdata.size(), 355u);
  // Item numbers are not padded in keys, although they are padded in file names.
  EXPECT_FALSE(ConfigDataTemplate<ScrollItemsConfig>::find("fguest_crown_01"));
}

TEST_F(ItemPickerTablesTest, PrinceCategoriesHaveFileNamesAndNoItems) {
  for (const char* part : {"crown", "dress", "shoes", "socks"}) {
    const std::string key = std::string("prince_") + part;
    const ScrollCategoryConfig row = category(key);
    EXPECT_EQ(row.itemCount, "4") << key;
    // For these four rows iconFolder holds the path of a single picture and not a folder, so
    // numbered item pictures cannot be looked for below it.
    EXPECT_EQ(row.iconFolder, std::string("game/03_minigame/p002/m_clothes/") + part + ".png") << key;
    EXPECT_EQ(row.icon, std::string("game/03_minigame/p002/m_icon/") + part + ".png") << key;
    EXPECT_FALSE(ConfigDataTemplate<ScrollItemsConfig>::find(key + "_1")) << key;
  }
}

TEST_F(ItemPickerTablesTest, ItemRowsUnderEitherSet) {
  const struct {
    const char* key;
    // 2 goes with the rows that name a character model, and 0 with the rows that use plain
    // pictures.
    int dragoutType;
    const char* modelName;
    const char* animation;
    // Not uniform within a category: "p003_eyeshadow_2" has 1.0 and "p003_eyeshadow_3" has 1.2,
    // while "p003_cheek" has them the other way round. The characters of "common_eat" differ as
    // well, with 0.4 for "mguest_b" and 0.7 for the animals listed.
    float scale;
    const char* offset;
    // For plain items this is the picker picture, with "_b" added to the name in the make-up
    // categories. For the "npc" items it is the skeleton path of the model, and "common_eat" rows
    // leave it empty although they name a model.
    const char* dragFile;
    // Empty where the item has no picture or skeleton to apply, as for clothes and
    // "p005_bigdeco_3". In "p006_color_1_3" the first number becomes the folder 001 and the second
    // the file style003.png.
    const char* applyFile;
    int getType;
    // Kept as text, also where it holds a number. It is "0" when getType is 0 or 4.
    const char* getValue;
  } cases[] = {
      {"fguest_crown_1", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p002/icon/crown/001.png", "", 0, "0"},
      {"fguest_dress_10", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p002/icon/dress/010.png", "", 3, "5"},
      {"mguest_socks_4", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p002/m_icon/socks/004.png", "", 3, "3"},
      {"pirra_dress_11", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p001/icon/dress/011.png", "", 4, "0"},
      {"pirra_hair_12", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p001/icon/hair/012.png", "", 3, "5"},
      {"pirra_hair_14", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p001/icon/hair/014.png", "", 4, "0"},
      {"p003_eyebrow_10", 0, "", "", 1.0f, "{0, 0}", "game/03_minigame/p003/icon/eyebrow/010_b.png", "", 3, "3"},
      {"p003_eyeshadow_2", 0, "", "", 1.0f, "{0, 0}", "game/03_minigame/p003/icon/eyeshadow/002_b.png", "", 0, "0"},
      {"p003_eyeshadow_3", 0, "", "", 1.2f, "{0, 0}", "game/03_minigame/p003/icon/eyeshadow/003_b.png", "", 0, "0"},
      {"p003_cheek_2", 0, "", "", 1.2f, "{0, 0}", "game/03_minigame/p003/icon/cheek/002_b.png", "", 0, "0"},
      {"p003_cheek_3", 0, "", "", 1.0f, "{0, 0}", "game/03_minigame/p003/icon/cheek/003_b.png", "", 0, "0"},
      {"p003_paster_18", 0, "", "", 1.0f, "{-30, 30}", "game/03_minigame/p003/icon/paster/018.png",
       "game/03_minigame/p003/paster/018.png", 3, "4"},
      {"p005_bg_4", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p005/icon/bg/004.png",
       "game/03_minigame/p005/bg/004.png", 3, "6"},
      {"p005_bigdeco_3", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p005/icon/bigdeco/003.png", "", 3, "4"},
      {"p005_npc_1", 2, "pirra", "aniIdle", 0.4f, "{0, 0}", "game/skeleton/p001/pirra", "game/skeleton/p001/pirra", 0,
       "0"},
      {"p005_npc_10", 2, "bear_a", "aniIdle", 0.4f, "{0, 0}", "game/skeleton/p008/pet/pet01",
       "game/skeleton/p008/pet/pet01", 5, "8"},
      {"p005_npc_19", 2, "cat", "aniIdle", 0.4f, "{0, 0}", "game/skeleton/p008/pet/pet10",
       "game/skeleton/p008/pet/pet10", 5, "9"},
      {"p006_color_1_3", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p006/icon/color/001/003.png",
       "game/03_minigame/p006/001/style003.png", 3, "3"},
      {"p006_npc_4", 2, "dudu", "aniIdle", 0.4f, "{0, 0}", "game/skeleton/p002/dudu/dudu",
       "game/skeleton/p002/dudu/dudu", 0, "0"},
      {"p007_deco_13", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p007/icon/deco/013.png",
       "game/03_minigame/p007/deco/013.png", 3, "4"},
      {"p011_cup_4", 0, "", "", 1.0f, "{-30, 30}", "game/03_minigame/p011/icon/cup/004.png",
       "game/03_minigame/p011/cup/004.png", 0, "0"},
      {"p011_cup_6", 0, "", "", 1.2f, "{-30, 30}", "game/03_minigame/p011/icon/cup/006.png",
       "game/03_minigame/p011/cup/006.png", 0, "0"},
      {"common_eat_6", 2, "mguest_b", "aniIdle", 0.4f, "{0, 0}", "", "", 0, "0"},
      {"common_eat_7", 2, "bear_a", "aniIdle", 0.7f, "{0, 0}", "", "", 0, "0"},
      {"common_eat_18", 2, "squirrel", "aniIdle", 0.7f, "{0, 0}", "", "", 0, "0"},
  };
  for (int code : {1, 0}) {
    setLanguage(code);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " under " + std::to_string(code));
      const ScrollItemsConfig row = item(c.key);
      EXPECT_EQ(row.dragoutType, c.dragoutType);
      EXPECT_EQ(row.modelName, c.modelName);
      EXPECT_EQ(row.animation, c.animation);
      // The skin has no column in the cases because it is empty in each of them: "mguest_b" is
      // named through modelName alone.
      EXPECT_EQ(row.skin, "");
      EXPECT_FLOAT_EQ(row.scale, c.scale);
      EXPECT_EQ(row.offset, c.offset);
      EXPECT_EQ(row.dragFile, c.dragFile);
      EXPECT_EQ(row.applyFile, c.applyFile);
      EXPECT_EQ(row.getType, c.getType);
      EXPECT_EQ(row.getValue, c.getValue);
    }
  }
}

// Covers 6 patterns with 5 pens each. The applied pen normally has the item's own number, but
// items 1_4, 1_5 and 2_1 apply pens 003, 004 and 005. The dragged picture keeps the item's number
// even there, so "p006_pattern_1_5" shows 005.png while dragged and applies 004.png.
TEST_F(ItemPickerTablesTest, PatternPensUseTheirOwnNumberButForThreeItems) {
  const std::string pen = "game/03_minigame/p006/pattern_pen/";
  for (int pattern = 1; pattern <= 6; ++pattern) {
    for (int n = 1; n <= 5; ++n) {
      // The fixed "00" gives a three-digit name because n stays below 10.
      std::string expected = pen + "00" + std::to_string(n) + ".png";
      if (pattern == 1 && n == 4) expected = pen + "003.png";
      if (pattern == 1 && n == 5) expected = pen + "004.png";
      if (pattern == 2 && n == 1) expected = pen + "005.png";
      const std::string key = "p006_pattern_" + std::to_string(pattern) + "_" + std::to_string(n);
      const ScrollItemsConfig row = item(key);
      EXPECT_EQ(row.applyFile, expected) << key;
      EXPECT_EQ(row.dragFile, pen + "00" + std::to_string(n) + ".png") << key;
    }
  }
}

TEST_F(ItemPickerTablesTest, DressUpAndMakeUpItemsApplyNothing) {
  ScrollItemsConfig::InitData();
  for (const auto& [key, row] : ConfigDataTemplate<ScrollItemsConfig>::mapdata) {
    const bool dressUp = key.rfind("fguest_", 0) == 0 || key.rfind("mguest_", 0) == 0 || key.rfind("pirra_", 0) == 0;
    // Stickers share the "p003_" prefix but do apply a picture, for example "p003_paster_18", so
    // they are taken out of the make-up group.
    const bool makeUp = key.rfind("p003_", 0) == 0 && key.rfind("p003_paster_", 0) != 0;
    if (dressUp || makeUp) {
      EXPECT_EQ(row->applyFile, "") << key;
    }
    // Holds for the whole table in both directions: a row of type 2 has "aniIdle", and a row of
    // another type has no animation.
    EXPECT_EQ(row->animation, row->dragoutType == 2 ? "aniIdle" : "") << key;
    // Types other than these two may carry a value of their own, such as "5" for
    // "fguest_dress_10", so nothing is required of them here.
    if (row->getType == 0 || row->getType == 4) {
      EXPECT_EQ(row->getValue, "0") << key;
    }
  }
}

// A row that names a model is collected under that name, otherwise under its own key.
// "p005_npc_10" and "common_eat_7" both name "bear_a", so they count as one and the same collected
// character, while "pirra_dress_11" names no model and stands for itself.
TEST_F(ItemPickerTablesTest, CharactersAreCollectedUnderTheirModelName) {
  const struct {
    const char* key;
    const char* collectedAs;
  } cases[] = {
      {"p005_npc_10", "bear_a"},
      {"p005_npc_13", "fox"},
      {"common_eat_4", "dudu"},
      {"pirra_dress_11", "pirra_dress_11"},
      {"fguest_crown_3", "fguest_crown_3"},
  };
  for (const auto& c : cases) EXPECT_EQ(item(c.key).collectionName(), c.collectedAs) << c.key;
  // A model name of two characters is too short to be used, so the key is returned. The three
  // letters of "fox" in the cases above are enough, which puts the limit between two and three.
  ScrollItemsConfig shortName;
  shortName.key = "x_1";
  shortName.modelName = "ab";
  EXPECT_EQ(shortName.collectionName(), "x_1");
}

}  // namespace
}  // namespace carnival::test
