/*
 * Fills the picker bar's category table from a constant array and works out item numbers and icon
 * paths from a row's text fields. InitData copies the array entries in order into the
 * ConfigDataTemplate table of this type; the other methods read just the row they are called on.
 * firstItem and lastItem turn itemCount into an inclusive range, and itemIconPath turns a number
 * of that range into a picture path. The same numbers end the "<category>_<n>" keys of
 * ScrollItemsConfig, where item 0 has no row.
 */
#include "config/ScrollCategoryConfig.h"

#include <cstdlib>

#include "config/NumberedPath.h"

namespace {

// One array entry, in the field order of ScrollCategoryConfig. The texts are plain pointers to
// literals; the strings are made when InitData inserts the row. An absent text has to be "" and
// not null, because a std::string cannot be built from a null pointer.
struct Category {
  // For a category with items, ScrollItemsConfig.cpp repeats this as `category`, so a rename has
  // to be made in both places.
  const char* key;
  const char* displayName;
  // Text, because it carries two facts: "9+1" of p006_deco means items 1 to 9 plus item 0, ten
  // entries in all. The leading number has to equal `count` of the same category in
  // ScrollItemsConfig.cpp, or the range and the item rows no longer agree.
  const char* itemCount;
  // Set for p006_npc and p005_npc, which set canDeselect as well.
  bool multiSelect;
  bool canDeselect;
  bool removeOnDrag;
  // Empty in the p006_, p010_ and p011_ rows.
  const char* icon;
  // Needs its closing "/" in a category with items, since the digits are appended directly.
  const char* iconFolder;
  // 0 in the p003_ rows, 30 in the others.
  float extraValue;
};

// In insertion order. The "prince_" categories have no items; their folders
// are file names, and nothing opens them.
// clang-format off
const Category kCategories[] = {
    {"fguest_crown", "女客人皇冠", "10", false, true, false, "game/03_minigame/p002/icon/crown.png",
     "game/03_minigame/p002/icon/crown/", 30.0f},
    {"fguest_dress", "女客人裙子", "10", false, false, false, "game/03_minigame/p002/icon/dress.png",
     "game/03_minigame/p002/icon/dress/", 30.0f},
    {"fguest_socks", "女客人袜子", "6", false, true, false, "game/03_minigame/p002/icon/socks.png",
     "game/03_minigame/p002/icon/socks/", 30.0f},
    {"fguest_shoes", "女客人鞋子", "10", false, true, false, "game/03_minigame/p002/icon/shoes.png",
     "game/03_minigame/p002/icon/shoes/", 30.0f},
    {"mguest_crown", "男客人皇冠", "4", false, true, false, "game/03_minigame/p002/m_icon/crown.png",
     "game/03_minigame/p002/m_icon/crown/", 30.0f},
    {"mguest_dress", "男客人裙子", "4", false, false, false, "game/03_minigame/p002/m_icon/dress.png",
     "game/03_minigame/p002/m_icon/dress/", 30.0f},
    {"mguest_socks", "男客人袜子", "4", false, true, false, "game/03_minigame/p002/m_icon/socks.png",
     "game/03_minigame/p002/m_icon/socks/", 30.0f},
    {"mguest_shoes", "男客人鞋子", "4", false, true, false, "game/03_minigame/p002/m_icon/shoes.png",
     "game/03_minigame/p002/m_icon/shoes/", 30.0f},
    {"pirra_crown", "琪娅的皇冠", "10", false, true, false, "game/03_minigame/p001/icon/crown.png",
     "game/03_minigame/p001/icon/crown/", 30.0f},
    {"pirra_dress", "琪娅的裙子", "11", false, false, false, "game/03_minigame/p001/icon/dress.png",
     "game/03_minigame/p001/icon/dress/", 30.0f},
    {"pirra_hair", "琪娅的头发", "14", false, false, false, "game/03_minigame/p001/icon/hair.png",
     "game/03_minigame/p001/icon/hair/", 30.0f},
    {"pirra_shoes", "琪娅的鞋子", "11", false, true, false, "game/03_minigame/p001/icon/shoes.png",
     "game/03_minigame/p001/icon/shoes/", 30.0f},
    {"pirra_socks", "琪娅的袜子", "7", false, true, false, "game/03_minigame/p001/icon/socks.png",
     "game/03_minigame/p001/icon/socks/", 30.0f},
    {"p006_color_1", "面具1号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/001/", 30.0f},
    {"p006_color_2", "面具2号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/002/", 30.0f},
    {"p006_color_3", "面具3号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/003/", 30.0f},
    {"p006_color_4", "面具4号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/004/", 30.0f},
    {"p006_color_5", "面具5号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/005/", 30.0f},
    {"p006_color_6", "面具6号颜色", "3", false, false, false, "",
     "game/03_minigame/p006/icon/color/006/", 30.0f},
    {"p006_pattern_1", "面具1号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/001/", 30.0f},
    {"p006_pattern_2", "面具2号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/002/", 30.0f},
    {"p006_pattern_3", "面具3号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/003/", 30.0f},
    {"p006_pattern_4", "面具4号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/004/", 30.0f},
    {"p006_pattern_5", "面具5号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/005/", 30.0f},
    {"p006_pattern_6", "面具6号纹理", "5", false, false, false, "",
     "game/03_minigame/p006/icon/pattern/006/", 30.0f},
    {"p006_deco", "面具小装饰", "9+1", false, false, false, "",
     "game/03_minigame/p006/icon/deco/", 30.0f},
    {"p006_npc", "面具展示人物", "6", true, true, false, "",
     "game/03_minigame/p006/icon/npc/", 30.0f},
    {"p010_deco", "帕尼尼小装饰", "12+1", false, false, false, "",
     "game/03_minigame/p010/icon/deco/", 30.0f},
    {"p011_cup", "巧克力杯子", "6", false, false, false, "",
     "game/03_minigame/p011/icon/cup/", 30.0f},
    {"p011_cream", "巧克力上的冰淇淋", "6", false, false, false, "",
     "game/03_minigame/p011/icon/cream/", 30.0f},
    {"p011_deco", "巧克力装饰", "11+1", false, false, false, "",
     "game/03_minigame/p011/icon/deco/", 30.0f},
    {"p007_jam", "果酱", "7+1", false, false, false, "game/03_minigame/p007/icon/jam.png",
     "game/03_minigame/p007/icon/jam/", 30.0f},
    {"p007_deco", "装饰", "13+1", false, false, false, "game/03_minigame/p007/icon/deco.png",
     "game/03_minigame/p007/icon/deco/", 30.0f},
    {"p007_plate", "装饰盆", "6", false, false, false, "game/03_minigame/p007/icon/plate.png",
     "game/03_minigame/p007/icon/plate/", 30.0f},
    {"common_eat", "吃东西的人和动物", "18", false, false, true, "game/03_minigame/p005/icon/npc.png",
     "game/03_minigame/p005/icon/npc/", 30.0f},
    {"p005_bg", "背景", "5", false, false, false, "game/03_minigame/p005/icon/bg.png",
     "game/03_minigame/p005/icon/bg/", 30.0f},
    {"p005_basic", "花车样式", "7", false, false, false, "game/03_minigame/p005/icon/basic.png",
     "game/03_minigame/p005/icon/basic/", 30.0f},
    {"p005_npc", "角色", "19", true, true, false, "game/03_minigame/p005/icon/npc.png",
     "game/03_minigame/p005/icon/npc/", 30.0f},
    {"p005_littledeco", "小装饰", "11+1", false, false, false, "game/03_minigame/p005/icon/littledeco.png",
     "game/03_minigame/p005/icon/littledeco/", 30.0f},
    {"p005_bigdeco", "大装饰", "5+1", false, false, false, "game/03_minigame/p005/icon/bigdeco.png",
     "game/03_minigame/p005/icon/bigdeco/", 30.0f},
    {"p003_eyebrow", "眉毛", "12", false, false, false, "game/03_minigame/p003/icon/eyebrow.png",
     "game/03_minigame/p003/icon/eyebrow/", 0.0f},
    {"p003_eyeshadow", "眼影", "12", false, false, false, "game/03_minigame/p003/icon/eyeshadow.png",
     "game/03_minigame/p003/icon/eyeshadow/", 0.0f},
    {"p003_cheek", "腮红", "9", false, false, false, "game/03_minigame/p003/icon/cheek.png",
     "game/03_minigame/p003/icon/cheek/", 0.0f},
    {"p003_mouth", "口红", "10", false, false, false, "game/03_minigame/p003/icon/mouth.png",
     "game/03_minigame/p003/icon/mouth/", 0.0f},
    {"p003_paster", "贴纸装饰", "18+1", false, false, false, "game/03_minigame/p003/icon/paster.png",
     "game/03_minigame/p003/icon/paster/", 0.0f},
    // These five repeat keys of the title character's rows above and are
    // discarded when inserted: the first row of a key wins.
    {"pirra_crown", "琪娅皇冠", "10", false, false, false, "game/03_minigame/p001/icon/crown.png",
     "game/03_minigame/p001/icon/crown/", 30.0f},
    {"pirra_hair", "琪娅头发", "14", false, false, false, "game/03_minigame/p001/icon/hair.png",
     "game/03_minigame/p001/icon/hair/", 30.0f},
    {"pirra_dress", "琪娅裙子", "11", false, false, false, "game/03_minigame/p001/icon/dress.png",
     "game/03_minigame/p001/icon/dress/", 30.0f},
    {"pirra_shoes", "琪娅鞋子", "11", false, false, false, "game/03_minigame/p001/icon/shoes.png",
     "game/03_minigame/p001/icon/shoes/", 30.0f},
    {"pirra_socks", "琪娅袜子", "7", false, false, false, "game/03_minigame/p001/icon/socks.png",
     "game/03_minigame/p001/icon/socks/", 30.0f},
    {"prince_crown", "王子帽子", "4", false, false, false, "game/03_minigame/p002/m_icon/crown.png",
     "game/03_minigame/p002/m_clothes/crown.png", 30.0f},
    {"prince_dress", "王子衣服", "4", false, false, false, "game/03_minigame/p002/m_icon/dress.png",
     "game/03_minigame/p002/m_clothes/dress.png", 30.0f},
    {"prince_shoes", "王子鞋子", "4", false, false, false, "game/03_minigame/p002/m_icon/shoes.png",
     "game/03_minigame/p002/m_clothes/shoes.png", 30.0f},
    {"prince_socks", "王子袜子", "4", false, false, false, "game/03_minigame/p002/m_icon/socks.png",
     "game/03_minigame/p002/m_clothes/socks.png", 30.0f},
};
// clang-format on

constexpr const char* kCancelIcon = "game/01_common/ui/cancel.png";

}  // namespace

void ScrollCategoryConfig::InitData() {
  using Table = ConfigDataTemplate<ScrollCategoryConfig>;
  // On false nothing is inserted, so the rows are added only when beginBuild asks for a build.
  if (!Table::beginBuild()) return;
  // The array order decides between repeated keys. pirra_crown, pirra_shoes and pirra_socks come
  // first with canDeselect true and later with false, so moving the later block up would turn
  // deselecting off for them.
  for (const Category& c : kCategories) {
    // The values are matched by position with the members of ScrollCategoryConfig. The three bools
    // stand side by side, so swapping two of them still compiles and silently changes how choosing
    // works.
    Table::insert({c.key, c.displayName, c.itemCount, c.multiSelect, c.canDeselect, c.removeOnDrag, c.icon,
                   c.iconFolder, c.extraValue});
  }
}

// atoi stops at the first character that is not a digit, so "12+1" gives 12. An empty itemCount
// gives 0; as firstItem() is then 1, a loop from first to last runs zero times.
int ScrollCategoryConfig::lastItem() const { return std::atoi(itemCount.c_str()); }

// Looks at the ending alone: "11+1" gives 0, "11" gives 1.
int ScrollCategoryConfig::firstItem() const {
  const std::string plusOne = "+1";
  // The length test has to come first. For "6" the subtraction 1 - 2 would wrap round to a huge
  // size_t, and compare would throw std::out_of_range.
  const bool withZero = itemCount.size() >= plusOne.size() &&
                        itemCount.compare(itemCount.size() - plusOne.size(), plusOne.size(), plusOne) == 0;
  return withZero ? 0 : 1;
}

// Only builds the text: the number is not checked against firstItem() and lastItem(), and the file
// is not looked for. Item 3 of p006_color_2 gives "game/03_minigame/p006/icon/color/002/003.png".
std::string ScrollCategoryConfig::itemIconPath(int item) const {
  // Decided before the folder is used, so item 0 has one shared picture and the icon folders need
  // no "000.png".
  if (item == 0) return kCancelIcon;
  return numberedPath(iconFolder, item, ".png");
}
