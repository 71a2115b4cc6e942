#pragma once
// The two-level item picker bar: a column of category icons beside the item
// panel. A tap on a category icon (or a drag on it toward the middle of the
// screen) shrinks the items, fills them with that category and grows them
// back; a shoes or socks category hides the banner ad, which a later other
// category shows again. Everything else is ScrollBaseLayer's.
//
// Ownership: as ScrollBaseLayer's; the category icons and their frames are
// children of the category list. `selectedCategoryIcon` is not owned: it
// is one of those icons and is cleared when the column is rebuilt.
// `onCategoryClicked` may call clickedCategory. Engine thread only.
#include <functional>
#include <string>
#include <vector>

#include "game/common/ScrollBaseLayer.h"

class ScrollDoubleLayer : public ScrollBaseLayer {
 public:
  static constexpr const char* kCategoryFramePicture = "game/01_common/ui/frame005.png";
  static constexpr int kTagItemsResize = 222;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kBarSeconds = 0.2f;
  static constexpr float kCollapsedScale = 0.01f;

  // Builds the bar on `side` with its items collapsed and adds it to
  // `parent`. Autoreleased; null when the bar cannot initialise.
  static ScrollDoubleLayer* create(_eDirection side, engine::Node* parent);

  ~ScrollDoubleLayer() override;

  // Builds the category column from the keys, in order, and forgets the
  // chosen category and every category's chosen items. A key without a
  // table row, or whose icon does not load, leaves an empty frame (one log
  // line). The number is not used.
  void initCategoryIcons(const std::vector<std::string>& keys, float unused);
  // `count` C strings follow. (The number is taken as double: a float
  // before the variable arguments would make reading them undefined.)
  void initCategoryIcons(int count, double unused, ...);
  // Chooses the icon's category; false (and nothing at all, not even the
  // sound) within 400 ms of the last accepted choice, and false (only a
  // bounce) for the category chosen already.
  bool clickedCategory(VHSprite* icon);
  void setCategoryIconIsSelected(VHSprite* icon, bool selected);
  // Scales the items background to 1 or 0.01, over 0.2 s or at once.
  void setItemsBar(bool open, bool animated);

  // The banner was hidden for a shoes or socks category.
  bool bannerHiddenByPicker = false;
  // The icon of the category chosen now.
  VHSprite* selectedCategoryIcon = nullptr;
  // When set, taps and side drags on category icons call it instead of
  // clickedCategory, with the icon and the touch record.
  std::function<void(engine::Node*, VHTouchEvent*)> onCategoryClicked;

 private:
  void chooseCategory(engine::Node* icon, VHTouchEvent* event);
};
