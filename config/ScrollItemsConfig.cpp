/*
 * Expands a compact table of categories into one row per item. InitData walks the categories and
 * counts from 1 to each one's `count`; makeItem fills a row with the category's shared values and
 * then lets the exception lists replace single fields. The order of steps in makeItem therefore
 * matters, as later ones overwrite earlier ones. Picture categories derive their files from
 * folder, number and suffix, while character categories take a model name by position and may ask
 * ModelConfig for its skeleton. The rows end up in the ConfigDataTemplate table of this type.
 */
#include "config/ScrollItemsConfig.h"

#include <utility>
#include <vector>

#include "config/ModelConfig.h"
#include "config/NumberedPath.h"

namespace {

// An item that is not free: its getType and getValue.
struct Prize {
  // Counted from 1, as in the other lists here; a number outside 1 to `count` matches no item and
  // has no effect.
  int item;
  // The table uses 3, 4 and 5; an item without a Prize keeps type 0.
  int getType;
  // Read according to getType: {3, 3, "5"} in pirra_dress is a price of 5 stars, {10, 5, "8"} in
  // p005_npc means won in game 8.
  const char* getValue;
};

// Items from..to whose scale differs from the category's.
struct ScaleRange {
  // Both ends belong to the range, so {4, 5, 1.0f} in p011_cup changes two items.
  int from;
  int to;
  // Replaces the category's scale; the two are not multiplied.
  float scale;
};

// An item whose applyFile is not the one of its own number.
struct ApplyException {
  int item;
  // A complete path, used as written and not put together by numberedFile.
  const char* file;
};

// One category's items, 1 to `count`. A file is folder + nnn + suffix, or
// empty when the folder is. Character rows take their models in item order
// and, with `skeletonFiles`, repeat the model's skeleton path in both files.
struct ItemCategory {
  // Starts each item key, so it has to equal the category's key in ScrollCategoryConfig.cpp.
  const char* category;
  // In a character category `models` needs at least this many names.
  int count;
  // 2 (kDragCharacter) makes makeItem use `models`; with other values it uses the folders and
  // suffixes.
  int dragoutType;
  float scale;
  std::vector<ScaleRange> otherScales;
  const char* offset;
  const char* dragFolder;
  const char* dragSuffix;
  // The digits follow this text directly, so it may end in the start of a file name:
  // "game/03_minigame/p006/001/style" gives "style003.png" for item 3.
  const char* applyFolder;
  const char* applySuffix;
  std::vector<Prize> prizes;
  std::vector<ApplyException> applyExceptions;
  // Item n takes entry n - 1. A name inserted in the middle moves the later characters to other
  // item keys, while prizes and scales stay with the numbers, so new names belong at the end.
  std::vector<const char*> models;
  // False for common_eat, whose rows carry a model name and leave both files empty.
  bool skeletonFiles;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid and the table is ready even if it is asked for during static initialization.
const std::vector<ItemCategory>& itemCategories() {
  // clang-format off
  static const std::vector<ItemCategory> kCategories = {
      {"fguest_crown", 10, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/icon/crown/", ".png", "", "",
       {{8, 3, "3"}, {10, 3, "3"}}, {}, {}, false},
      {"fguest_dress", 10, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/icon/dress/", ".png", "", "",
       {{8, 3, "4"}, {10, 3, "5"}}, {}, {}, false},
      {"fguest_socks", 6, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/icon/socks/", ".png", "", "",
       {{6, 3, "3"}}, {}, {}, false},
      {"fguest_shoes", 10, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/icon/shoes/", ".png", "", "",
       {{8, 3, "3"}, {10, 3, "4"}}, {}, {}, false},
      {"mguest_crown", 4, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/m_icon/crown/", ".png", "", "",
       {{4, 3, "3"}}, {}, {}, false},
      {"mguest_dress", 4, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/m_icon/dress/", ".png", "", "",
       {{4, 3, "5"}}, {}, {}, false},
      {"mguest_shoes", 4, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/m_icon/shoes/", ".png", "", "",
       {{4, 3, "3"}}, {}, {}, false},
      {"mguest_socks", 4, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p002/m_icon/socks/", ".png", "", "",
       {{4, 3, "3"}}, {}, {}, false},
      {"pirra_crown", 10, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p001/icon/crown/", ".png", "", "",
       {{3, 3, "3"}, {6, 3, "4"}, {9, 3, "4"}}, {}, {}, false},
      {"pirra_dress", 11, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p001/icon/dress/", ".png", "", "",
       {{3, 3, "5"}, {6, 3, "7"}, {9, 3, "8"}, {11, 4, "0"}}, {}, {}, false},
      {"pirra_hair", 14, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p001/icon/hair/", ".png", "", "",
       {{3, 3, "3"}, {6, 3, "4"}, {9, 3, "4"}, {12, 3, "5"}, {14, 4, "0"}}, {}, {}, false},
      {"pirra_shoes", 11, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p001/icon/shoes/", ".png", "", "",
       {{3, 3, "3"}, {6, 3, "3"}, {9, 3, "4"}, {11, 4, "0"}}, {}, {}, false},
      {"pirra_socks", 7, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p001/icon/socks/", ".png", "", "",
       {{3, 3, "3"}, {6, 3, "3"}}, {}, {}, false},
      {"p003_eyebrow", 12, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p003/icon/eyebrow/", "_b.png", "", "",
       {{10, 3, "3"}, {12, 3, "3"}}, {}, {}, false},
      {"p003_eyeshadow", 12, 0, 1.2f, {{1, 2, 1.0f}}, "{0, 0}", "game/03_minigame/p003/icon/eyeshadow/", "_b.png",
       "", "", {{8, 3, "3"}, {10, 3, "3"}, {12, 3, "4"}}, {}, {}, false},
      {"p003_cheek", 9, 0, 1.0f, {{1, 2, 1.2f}}, "{0, 0}", "game/03_minigame/p003/icon/cheek/", "_b.png", "", "",
       {{7, 3, "3"}, {9, 3, "3"}}, {}, {}, false},
      {"p003_mouth", 10, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p003/icon/mouth/", "_b.png", "", "",
       {{8, 3, "3"}, {10, 3, "3"}}, {}, {}, false},
      {"p003_paster", 18, 0, 1.0f, {}, "{-30, 30}", "game/03_minigame/p003/icon/paster/", ".png",
       "game/03_minigame/p003/paster/", ".png", {{14, 3, "3"}, {16, 3, "3"}, {18, 3, "4"}}, {}, {}, false},
      {"p005_bg", 5, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p005/icon/bg/", ".png", "game/03_minigame/p005/bg/",
       ".png", {{4, 3, "6"}}, {}, {}, false},
      {"p005_basic", 7, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p005/icon/basic/", ".png",
       "game/03_minigame/p005/basic/", ".png", {{3, 3, "3"}, {5, 3, "4"}}, {}, {}, false},
      {"p005_littledeco", 11, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p005/icon/littledeco/", ".png", "", "",
       {{3, 3, "3"}, {6, 3, "3"}, {9, 3, "3"}}, {}, {}, false},
      {"p005_bigdeco", 5, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p005/icon/bigdeco/", ".png", "", "",
       {{3, 3, "4"}}, {}, {}, false},
      {"p005_npc", 19, 2, 0.4f, {}, "{0, 0}", "", "", "", "",
       {{10, 5, "8"}, {11, 5, "8"}, {12, 5, "8"}, {13, 5, "9"}, {14, 5, "9"}, {15, 5, "9"}, {16, 5, "9"},
        {17, 5, "9"}, {18, 5, "9"}, {19, 5, "9"}},
       {},
       {"pirra", "fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b", "pug", "squirrel", "bear_a",
        "bear_b", "bear_c", "fox", "elephant", "deer", "dog", "pig", "lion", "cat"},
       true},
      {"p006_color_1", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/001/", ".png",
       "game/03_minigame/p006/001/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_color_2", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/002/", ".png",
       "game/03_minigame/p006/002/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_color_3", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/003/", ".png",
       "game/03_minigame/p006/003/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_color_4", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/004/", ".png",
       "game/03_minigame/p006/004/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_color_5", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/005/", ".png",
       "game/03_minigame/p006/005/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_color_6", 3, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/color/006/", ".png",
       "game/03_minigame/p006/006/style", ".png", {{3, 3, "3"}}, {}, {}, false},
      {"p006_pattern_1", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}},
       {{4, "game/03_minigame/p006/pattern_pen/003.png"}, {5, "game/03_minigame/p006/pattern_pen/004.png"}}, {},
       false},
      {"p006_pattern_2", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}},
       {{1, "game/03_minigame/p006/pattern_pen/005.png"}}, {}, false},
      {"p006_pattern_3", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}}, {}, {}, false},
      {"p006_pattern_4", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}}, {}, {}, false},
      {"p006_pattern_5", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}}, {}, {}, false},
      {"p006_pattern_6", 5, 0, 1.0f, {}, "{0, 0}", "game/03_minigame/p006/pattern_pen/", ".png",
       "game/03_minigame/p006/pattern_pen/", ".png", {{3, 3, "4"}}, {}, {}, false},
      {"p006_deco", 9, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p006/icon/deco/", ".png",
       "game/03_minigame/p006/deco/", ".png", {{3, 3, "3"}, {6, 3, "3"}, {8, 3, "3"}}, {}, {}, false},
      {"p006_npc", 6, 2, 0.4f, {}, "{0, 0}", "", "", "", "", {}, {},
       {"fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b"}, true},
      {"p007_jam", 7, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p007/icon/jam/", ".png",
       "game/03_minigame/p007/jam/", ".png", {{7, 3, "3"}}, {}, {}, false},
      {"p007_deco", 13, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p007/icon/deco/", ".png",
       "game/03_minigame/p007/deco/", ".png", {{11, 3, "3"}, {13, 3, "4"}}, {}, {}, false},
      {"p007_plate", 6, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p007/icon/plate/", ".png",
       "game/03_minigame/p007/plate/", ".png", {{4, 3, "3"}, {6, 3, "3"}}, {}, {}, false},
      {"p010_deco", 12, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p010/icon/deco/", ".png",
       "game/03_minigame/p010/deco/", ".png", {{10, 3, "3"}, {12, 3, "3"}}, {}, {}, false},
      {"p011_cup", 6, 0, 1.2f, {{4, 5, 1.0f}}, "{-30, 30}", "game/03_minigame/p011/icon/cup/", ".png",
       "game/03_minigame/p011/cup/", ".png", {{3, 3, "3"}, {5, 3, "4"}}, {}, {}, false},
      {"p011_cream", 6, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p011/icon/cream/", ".png",
       "game/03_minigame/p011/cream/", ".png", {{3, 3, "3"}, {5, 3, "4"}}, {}, {}, false},
      {"p011_deco", 11, 0, 1.2f, {}, "{-30, 30}", "game/03_minigame/p011/icon/deco/", ".png",
       "game/03_minigame/p011/deco/", ".png", {{3, 3, "3"}, {6, 3, "3"}, {9, 3, "3"}}, {}, {}, false},
      {"common_eat", 18, 2, 0.7f, {{1, 6, 0.4f}}, "{0, 0}", "", "", "", "", {}, {},
       {"fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b", "bear_a", "bear_b", "bear_c", "fox",
        "elephant", "deer", "dog", "pig", "lion", "cat", "pug", "squirrel"},
       false},
  };
  // clang-format on
  return kCategories;
}

std::string numberedFile(const char* folder, int item, const char* suffix) {
  // Without this test an empty folder would give a bare "003.png" instead of the empty text that
  // stands for no file. The pointer itself is read here, so it must not be null.
  if (*folder == '\0') return {};
  return numberedPath(folder, item, suffix);
}

// Builds the row of item n, counted from 1. Fields that no step sets keep the defaults of
// ScrollItemsConfig: `skin` stays empty, and so do modelName and animation of a picture item.
ScrollItemsConfig makeItem(const ItemCategory& c, int n) {
  ScrollItemsConfig row;
  // Category "fguest_crown" and n 3 give "fguest_crown_3"; the number is not padded here, unlike
  // in file names.
  row.key = std::string(c.category) + "_" + std::to_string(n);
  row.dragoutType = c.dragoutType;
  row.scale = c.scale;
  // Runs after the category's scale is set. In common_eat items 1 to 6 get 0.4 and items 7 to 18
  // keep 0.7. The loop does not stop at a match, so of two overlapping ranges the later one
  // counts.
  for (const ScaleRange& r : c.otherScales) {
    if (n >= r.from && n <= r.to) row.scale = r.scale;
  }
  row.offset = c.offset;
  if (c.dragoutType == ScrollItemsConfig::kDragCharacter) {
    // The list starts at 0 and the items at 1. at() throws std::out_of_range when `count` exceeds
    // the number of names, where [] would read past the end.
    row.modelName = c.models.at(n - 1);
    row.animation = "aniIdle";
    if (c.skeletonFiles) {
      row.dragFile = ModelConfig::skeletonOf(row.modelName);
      row.applyFile = row.dragFile;
    }
  } else {
    row.dragFile = numberedFile(c.dragFolder, n, c.dragSuffix);
    row.applyFile = numberedFile(c.applyFolder, n, c.applySuffix);
  }
  // Has to follow the branches above, which would otherwise overwrite the exception. Item 4 of
  // p006_pattern_1 keeps "004.png" as dragFile and gets "003.png" as applyFile.
  for (const ApplyException& e : c.applyExceptions) {
    if (e.item == n) row.applyFile = e.file;
  }
  // The member's default is an empty text, so the "0" of a free item has to be set here, before a
  // Prize may replace it.
  row.getValue = "0";
  for (const Prize& p : c.prizes) {
    if (p.item == n) {
      row.getType = p.getType;
      row.getValue = p.getValue;
    }
  }
  return row;
}

}  // namespace

void ScrollItemsConfig::InitData() {
  using Table = ConfigDataTemplate<ScrollItemsConfig>;
  // Leaves before itemCategories() is called, so the source table is not even built when there is
  // nothing to do.
  if (!Table::beginBuild()) return;
  for (const ItemCategory& c : itemCategories()) {
    // Starts at 1, so the item 0 of a "+1" category gets no row here.
    for (int n = 1; n <= c.count; ++n) Table::insert(makeItem(c, n));
  }
}

// Characters are recorded by model, so one that appears in several categories shares a single
// name: p005_npc_10 and common_eat_7 both give "bear_a". Picture items have an empty modelName and
// give their own key, such as "fguest_crown_3".
std::string ScrollItemsConfig::collectionName() const { return modelName.size() > 2 ? modelName : key; }
