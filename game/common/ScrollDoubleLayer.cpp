/*
 * Fills the category column with framed icons and turns a tap or an outward drag on one into a
 * change of the item panel. Each icon carries its category key as its user string, and the touch
 * handlers pass the icon through chooseCategory to the owner's callback or to clickedCategory. The
 * latter marks the icon's frame, adjusts the banner and runs a shrink, load and grow sequence on
 * the items background. That load reads the key from selectedCategoryIcon when the shrink ends,
 * not when the tap came.
 */
#include "game/common/ScrollDoubleLayer.h"

#include <cstdarg>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "audio/SoundTemplate.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"

using engine::CallFunc;
using engine::Node;
using engine::Rect;
using engine::Size;

namespace {

constexpr const char* kClickKey = "click_category";
constexpr int64_t kClickMs = 400;
// Category list view inside the column: (10, 40, w - 20, h - 90).
constexpr float kListX = 10, kListY = 40, kListWidthLess = 20, kListHeightLess = 90;
constexpr float kSpacing = 12;

// The size test must come first: the sizes are unsigned, so a text shorter than the suffix would
// make the start index wrap. For "red_shoes" and "shoes" the comparison starts at 9 - 5 = 4.
bool endsWith(const std::string& text, const char* suffix) {
  const std::string tail = suffix;
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ScrollDoubleLayer* ScrollDoubleLayer::create(_eDirection side, Node* parent) {
  auto* bar = new (std::nothrow) ScrollDoubleLayer();
  if (!bar || !bar->init(2, side, parent)) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  bar->setItemsBar(false, false);
  return bar;
}

ScrollDoubleLayer::~ScrollDoubleLayer() = default;

void ScrollDoubleLayer::initCategoryIcons(int count, double unused, ...) {
  std::vector<std::string> keys;
  va_list args;
  va_start(args, unused);
  for (int i = 0; i < count; ++i) {
    // The argument is fetched before it is tested, so a null key is skipped yet still uses up its
    // place in the count.
    const char* key = va_arg(args, const char*);
    if (key) keys.emplace_back(key);
  }
  va_end(args);
  initCategoryIcons(keys, static_cast<float>(unused));
}

void ScrollDoubleLayer::initCategoryIcons(const std::vector<std::string>& keys, float) {
  // Reset before the column is rebuilt, because the old icons may go with the old list items and
  // the pointer must not outlive them.
  bannerHiddenByPicker = false;
  selectedCategoryIcon = nullptr;
  clearChoices();
  if (!m_categoryList) {
    warn("ScrollDoubleLayer::initCategoryIcons", "the bar has no category column");
    return;
  }
  Node* column = m_categoryList->getParent();
  const Size columnSize = column->getContentSize();

  VHScrollItem::Items items;
  for (const std::string& key : keys) {
    VHSprite* frame = VHSprite::create(kCategoryFramePicture, true);
    if (!frame) {
      warn("ScrollDoubleLayer::initCategoryIcons", std::string("no frame picture ") + kCategoryFramePicture);
      frame = VHSprite::create();
    }
    frame->noClickMoveEffect();
    frame->setSelectedSpriteSuffix("_", "l", false);
    frame->setPositionX(columnSize.width / 2);
    const Size size = frame->getContentSize();
    // The frame joins the list before its icon is looked up, so the continue below still leaves
    // one row for each key.
    items.emplace_back(VHScrollItem::create(frame, size.width, size.height));

    const auto row = ConfigDataTemplate<ScrollCategoryConfig>::find(key);
    VHSprite* icon = row ? VHSprite::create(row->icon.c_str(), true) : nullptr;
    if (!icon) {
      warn("ScrollDoubleLayer::initCategoryIcons", "no icon for the category " + key);
      continue;
    }
    // Lets the touch travel on past the icon, so that a finger that lands on one can still scroll
    // the list.
    icon->setTouchSwallowsTouches(false);
    icon->setPosition(size.width / 2, size.height / 2);
    icon->setUserString(key);
    icon->noClickMoveEffect();
    // Icons scrolled out of the list's view keep their nodes, so a touch counts only when it also
    // lies inside the list.
    icon->setOnTouchAble([this](Node*, VHTouchEvent* event) {
      cancelAutoHide();
      return event && m_categoryList->containsTouchLocation(event->touch);
    });
    icon->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) {
      if (event && isDraggedOut(event)) {
        VHBase::convertToVHBase(node)->cancelThisTouch(event->touch);
        chooseCategory(node, event);
      }
      return false;
    });
    icon->setOnTouchEnded([this](Node* node, VHTouchEvent* event) {
      if (event && event->isClick()) chooseCategory(node, event);
      dealAutoHide();
    });
    frame->addChild(icon);
  }

  // Leaves 10 at both sides, 40 at one end and 50 at the other: a column of 120 by 600 gives a
  // view of 100 by 510.
  const Rect view(kListX, kListY, columnSize.width - kListWidthLess, columnSize.height - kListHeightLess);
  m_categoryList->initWithItems(items, view, nullptr, false, 255, engine::Color3B::GRAY, false, false, true, kSpacing,
                                0);
  m_categoryList->updateScrollPosition(0, 0);
}

// A node that is not a VHSprite becomes null in the cast, which clickedCategory answers with
// false.
void ScrollDoubleLayer::chooseCategory(Node* icon, VHTouchEvent* event) {
  if (onCategoryClicked)
    onCategoryClicked(icon, event);
  else
    clickedCategory(dynamic_cast<VHSprite*>(icon));
}

bool ScrollDoubleLayer::clickedCategory(VHSprite* icon) {
  if (!KXUtils::canClick(kClickKey, kClickMs)) return false;
  if (hasSoundKey("Common:016")) Common::sound.play("Common:016");
  if (!icon) return false;
  if (icon == selectedCategoryIcon) {
    KXActionHelper::playBounceAction(icon, 1, false);
    return false;
  }
  const std::string category = icon->getUserString();
  setCurrentCategory(category);
  setCategoryIconIsSelected(icon, true);
  KXActionHelper::playBounceAction(icon, 1, false);

  if (endsWith(category, "shoes") || endsWith(category, "socks")) {
    VHUtils::hideAds();
    bannerHiddenByPicker = true;
  } else if (bannerHiddenByPicker && !VHUtils::isAdsVisible()) {
    // The flag stays set after this, so the visibility test is what keeps later categories from
    // asking for the banner again.
    Common::showAds(false);
  }

  VHSprite* items = getItemsBackground();
  // A second choice during a running resize replaces it; the new sequence starts from whatever
  // scale the panel has reached.
  items->stopActionByTag(kTagItemsResize);
  auto* resize =
      engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, kCollapsedScale), CallFunc::create([this] {
                                 // Loading happens at the smallest scale, where the swap of items
                                 // is hardly seen. If the column was rebuilt meanwhile, the
                                 // pointer is null and the panel just grows back.
                                 if (selectedCategoryIcon) loadItemsWithCategory(selectedCategoryIcon->getUserString());
                               }),
                               engine::ScaleTo::create(kGrowSeconds, 1));
  resize->setTag(kTagItemsResize);
  items->runAction(resize);
  return true;
}

// The old frame is switched off first, so passing the same icon again ends in the state asked for.
// The icon is remembered even when selected is false; null clears the choice.
void ScrollDoubleLayer::setCategoryIconIsSelected(VHSprite* icon, bool selected) {
  if (selectedCategoryIcon) {
    if (VHBase* frame = VHBase::convertToVHBase(selectedCategoryIcon->getParent())) frame->setIsSelected(false);
  }
  selectedCategoryIcon = icon;
  if (icon) {
    if (VHBase* frame = VHBase::convertToVHBase(icon->getParent())) frame->setIsSelected(selected);
  }
}

void ScrollDoubleLayer::setItemsBar(bool open, bool animated) {
  VHSprite* items = getItemsBackground();
  items->stopAllActions();
  const float scale = open ? 1 : kCollapsedScale;
  if (animated)
    items->runAction(engine::ScaleTo::create(kBarSeconds, scale));
  else
    items->setScale(scale);
}
