// The bar itself: building and placing it, the items of a category, showing
// and hiding, auto-hide, the drag tip, the state refresh, gift items, and
// taking items out of the list and back.
#include "game/common/ScrollBaseLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "bridge/VHLog.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ProcessState.h"
#include "engine/Scheduler.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollBaseLayerDelegate.h"
#include "game/common/VScrollLayer.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Rect;
using engine::Sequence;
using engine::Size;
using engine::Vec2;

// Maps a tip key to whether its drag tip has been shown. An entry can exist with the value false,
// because startDragTip adds one merely by asking; only showDragTip turns it true. Shared by all
// bars.
std::map<std::string, bool> ScrollBaseLayer::s_shownDragTips;
namespace {
// Exists for the side effect of its initialiser, which registers the callback that empties the
// shared map; nothing reads the bool itself.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("ScrollBaseLayer", [] { ScrollBaseLayer::s_shownDragTips.clear(); });
}  // namespace

namespace {

constexpr const char* kRefreshKey = "scroll_refresh_items";
constexpr const char* kShrinkClickKey = "scroll_shrink";
constexpr int64_t kShrinkClickMs = 500;
constexpr float kDemoAfterShow = 0.5f;
constexpr float kTipAfterShow = 0.5f;
// More than one, so a full hide moves the panel by its whole width and a fifth more.
constexpr float kFullHide = 1.2f;
// Item list view inside the items background: (10, 43, w - 20, h - 96).
constexpr float kListX = 10, kListY = 43, kListWidthLess = 20, kListHeightLess = 96;
constexpr float kItemSpacing = 1;
// The part of the panel width a partial hide moves it by, per kind and side.
constexpr float kPartHideRight[] = {0.58f, 0.75f};
// Slot 1 is for kind 2, slot 0 for the other kinds. A left panel of kind 2 that is 200 wide moves
// by 0.92 * 200 = 184, which leaves 16 of its width in place.
constexpr float kPartHideLeft[] = {0.82f, 0.92f};
// The finger drag tip repeats until stopped.
constexpr unsigned kTipRounds = engine::Scheduler::REPEAT_FOREVER;

std::string sideWord(_eDirection side) { return side == kDirectionLeft ? "left" : "right"; }

// Fills a layout key: "%s_uilayer_%i" with "left" and 1 gives "left_uilayer_1". A format without
// %i simply ignores the kind, which the category key relies on. Text past 127 characters is cut
// off.
std::string formatted(const char* format, const std::string& word, int kind) {
  char text[128];
  std::snprintf(text, sizeof text, format, word.c_str(), kind);
  return text;
}

// A text shorter than the prefix compares unequal, so it gives false without a length check.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ScrollBaseLayer::ScrollBaseLayer() = default;

ScrollBaseLayer::~ScrollBaseLayer() = default;

void ScrollBaseLayer::warn(const char* function, const std::string& message) {
  vhlog::warn("%s: %s", function, message.c_str());
}

// ------------------------------------------------------------- building

bool ScrollBaseLayer::init(int kind, _eDirection side, Node* parent) {
  if (!VHLayer::init()) return false;
  m_delegate = nullptr;
  m_categoryList = nullptr;
  m_kind = kind;
  m_side = side;
  m_autoHideArmed = false;
  m_autoHideKeep = false;
  m_createBadges = false;
  m_lastClickedIcon = nullptr;

  // Must come before the rest of init: the item list is added to the items background, and
  // placeBar and the shrink handler use the panel and button set here.
  takeLayoutNodes(VHLayerJson::create(kLayoutFile));

  m_itemList = VScrollLayer::create();
  m_itemsBackground->addChild(m_itemList);

  m_waitGetItems = DataManager::getWaitGetItems();
  // The scroll handler is installed only if gifts are waiting at this moment. A gift outside the
  // view is handed out once the player scrolls it into view and the list comes to rest.
  if (!m_waitGetItems.empty()) {
    m_itemList->setOnScrollStoped([this](VHScrollLayer* list) {
      if (!list->isScrollPaused()) refreshWaitGetItems();
    });
  }
  setIsRefresh(true, 0);

  placeBar(parent);

  m_shrink->noClickMoveEffect();
  m_shrink->setOnClick([this](Node*, VHTouchEvent*) { onShrinkClicked(); });
  return true;
}

void ScrollBaseLayer::takeLayoutNodes(VHLayerJson* layout) {
  const std::string word = sideWord(m_side);
  const std::string panelKey = formatted("%s_uilayer_%i", word, m_kind);
  const std::string itemsKey = formatted("%s_items_bg_%i", word, m_kind);
  const std::string shrinkKey = formatted("%s_shrink_%i", word, m_kind);
  const std::string categoryKey = formatted("%s_cate_bg", word, 0);
  auto missing = [](const std::string& key) {
    warn("ScrollBaseLayer::init", std::string(kLayoutFile) + " lacks " + key + "; an empty node stands in");
  };

  m_panel = layout ? layout->getSubLayer(panelKey) : nullptr;
  if (!m_panel) {
    if (layout) missing(panelKey);
    m_panel = VHLayer::create();
    m_panel->setIgnoreAnchorPointForPosition(false);
    // Anchored at the screen edge it docks to and at half height, the same anchor placeBar gives
    // the bar.
    m_panel->setAnchorPoint(Vec2(isRightSide() ? 1 : 0, 0.5f));
  }
  m_itemsBackground = layout ? layout->getSubSprite(itemsKey) : nullptr;
  if (!m_itemsBackground) {
    if (layout) missing(itemsKey);
    m_itemsBackground = VHSprite::create();
    m_panel->addChild(m_itemsBackground.get());
  }
  m_shrink = layout ? layout->getSubSprite(shrinkKey) : nullptr;
  if (!m_shrink) {
    if (layout) missing(shrinkKey);
    m_shrink = VHSprite::create();
    m_panel->addChild(m_shrink.get());
  }
  m_shrink->setLocalZOrder(-1);

  // Only kind 2 has a category column. For other kinds m_categoryList stays null, so its users
  // must test it, as insertScrollItem does.
  if (m_kind == 2) {
    VHSprite* column = layout ? layout->getSubSprite(categoryKey) : nullptr;
    if (column) {
      m_categoryList = VHVScrollLayer::create();
      column->addChild(m_categoryList);
    } else if (layout) {
      warn("ScrollBaseLayer::init", std::string(kLayoutFile) + " lacks " + categoryKey + "; no category column");
    }
  }
}

void ScrollBaseLayer::placeBar(Node* parent) {
  Node* layoutParent = m_panel->getParent();
  // Read before the panel changes parent: afterwards its position no longer says where the layout
  // put it. Only the height is taken from the layout; x comes from the visible edge.
  const float layoutY =
      layoutParent ? layoutParent->convertToWorldSpace(m_panel->getPosition()).y : m_panel->getPositionY();
  KXUtils::reorderNodeToOtherParent(m_panel.get(), this, -1);
  const Size size = m_panel->getContentSize();
  // The bar takes the panel's size below, so this is the bar's vertical middle.
  m_panel->setPositionY(size.height / 2);

  setIgnoreAnchorPointForPosition(false);
  setContentSize(size);
  setAnchorPoint(Vec2(isRightSide() ? 1 : 0, 0.5f));
  if (parent) parent->addChild(this, kZOrder);

  // The bar sits on the left visible edge, or on the right one after the width is added. The point
  // is in world space and is converted when there is a parent; without one it is used as it
  // stands.
  Vec2 world(Common::getVisibleOrigin().x, layoutY);
  if (isRightSide()) world.x += Common::getVisibleSize().width;
  setPosition(getParent() ? getParent()->convertToNodeSpace(world) : world);

  // The docked position is saved first, then the panel is pushed out by its own width, so the bar
  // starts hidden and show() has a place to slide to. With a width of 200, a right panel saves x
  // 200 and starts at 400; a left one saves 0 and starts at -200.
  m_panel->setPositionX(isRightSide() ? size.width : 0);
  m_panel->saveCurrentPosition();
  m_panel->setPositionX(m_panel->getPositionX() + (isRightSide() ? size.width : -size.width));
}

// ------------------------------------------------------------ the items

VHScrollItem::Items ScrollBaseLayer::getScrollItems(const std::string& category) {
  VHScrollItem::Items items;
  const auto row = ConfigDataTemplate<ScrollCategoryConfig>::find(category);
  if (!row) {
    warn("ScrollBaseLayer::getScrollItems", "no category " + category);
    return items;
  }
  // Both ends are included. With items 0 to 4 and no icon for 3, the list holds 0, 1 and 2, and 4
  // is not tried.
  for (int index = row->firstItem(); index <= row->lastItem(); ++index) {
    VHScrollItem* item = createScrollItem(category, row->itemIconPath(index), index);
    if (!item) break;  // a missing icon ends the category's list
    items.emplace_back(item);
  }
  return items;
}

// Builds one list entry: a frame holding the icon. Null only signals an icon that could not be
// created; a frame picture that fails is replaced by an empty sprite.
VHScrollItem* ScrollBaseLayer::createScrollItem(const std::string& category, const std::string& iconFile, int index) {
  VHSprite* icon = VHSprite::create(iconFile.c_str(), true);
  if (!icon) return nullptr;
  VHSprite* frame = VHSprite::create(kFramePicture, true);
  if (!frame) {
    warn("ScrollBaseLayer::createScrollItem", std::string("no frame picture ") + kFramePicture);
    frame = VHSprite::create();
  }
  frame->setSelectedSpriteSuffix("_", "l", false);
  frame->noClickMoveEffect();
  // The icon and its badge fade with the frame.
  frame->setCascadeOpacityEnabled(true);
  frame->setPositionX(m_itemsBackground->getContentSize().width / 2);
  frame->setScale(1);
  // Index and category are stored on the frame and again on the icon, so indexOf, categoryOf and
  // getItemConfigKey give the same answer for either node. Keep the two pairs equal.
  frame->setUserTag(static_cast<float>(index));
  frame->setUserString(category);

  const Size size = frame->getContentSize();
  icon->setName(kIconName);
  icon->setPosition(size.width / 2, size.height / 2);
  icon->setUserTag(static_cast<float>(index));
  icon->setUserString(category);
  // The icon does not consume its touches, so other nodes under the finger, such as the list, can
  // still receive them.
  icon->setTouchSwallowsTouches(false);
  icon->noClickMoveEffect();
  icon->setOnTouchAble([this](Node* n, VHTouchEvent* e) { return itemTouchAble(n, e); });
  icon->setOnWillMoveTo([this](Node* n, VHTouchEvent* e) { return itemWillMoveTo(n, e); });
  icon->setOnTouchEnded([this](Node* n, VHTouchEvent* e) { itemTouchEnd(n, e); });
  // Only index 0 starts clickable. It is a special entry elsewhere too: the state refresh, the
  // waiting gifts and the drag tip all skip it.
  icon->setClickAble(index == 0);
  frame->addChild(icon);
  return VHScrollItem::create(frame, size.width, size.height);
}

// Replaces the bar's contents with one category. The delegate, when set, supplies the items
// instead of the config table. Order matters: the list is filled first, then items taken out
// earlier are removed again, and only then are states and badges worked out for what is left.
void ScrollBaseLayer::loadItemsWithCategory(const std::string& category) {
  m_currentCategory = category;
  VHScrollItem::Items items = m_delegate ? m_delegate->getScrollItems(this, category) : getScrollItems(category);
  // Keeps the full set, including items that are removed from the visible list below, so that
  // insertScrollItem can put the same object back.
  m_items = std::move(items);
  m_frames.clear();
  for (const auto& item : m_items) {
    if (auto* frame = dynamic_cast<VHSprite*>(item->getContentNode())) m_frames.emplace_back(frame);
  }

  const Size size = m_itemsBackground->getContentSize();
  // An items background of 160 by 600 gives a view at (10, 43) of 140 by 504.
  const Rect view(kListX, kListY, size.width - kListWidthLess, size.height - kListHeightLess);
  m_itemList->initWithItems(m_items, view, nullptr, false, 255, engine::Color3B::GRAY, false, false, true, kItemSpacing,
                            0);

  refreshItemsSelectState(category);

  const std::string prefix = category + "_";
  // A copy, because removeScrollItem works on m_removedKeys while this loop runs.
  const std::vector<std::string> removed = m_removedKeys;
  for (const std::string& key : removed) {
    if (!startsWith(key, prefix)) continue;
    // The index follows the last underscore, so a category may contain underscores itself:
    // "sea_fish_12" yields 12. No animation, as the list is only just being built.
    removeScrollItem(category, std::atoi(key.c_str() + key.rfind('_') + 1), false, true);
  }

  // Badges are asked for in this one refresh only; the timed refreshes that follow pass false
  // through refreshOne.
  m_createBadges = true;
  // States of the previous category are dropped and each icon starts as available, before the
  // refresh applies the config rows.
  m_itemStates.clear();
  for (const auto& frame : m_frames) {
    if (VHSprite* icon = iconOf(frame.get())) m_itemStates[getItemConfigKey(icon)] = kItemStateAvailable;
  }
  refreshItems(0);
  m_createBadges = false;

  // Kind 2 plays the scroll demo on each load, while kind 1 plays it from show(). Waiting gifts
  // are checked when the demo ends, since that check depends on where the list has scrolled to.
  if (m_kind == 2) {
    const float end = KXActionHelper::playScrollBarDemoAction(m_itemList, kDemoAfterShow, category.c_str());
    KXUtils::delayExecuteWithNode(m_itemList, end, CallFunc::create([this] { refreshWaitGetItems(); }));
  }
}

// Gives -1 for a node that is not a VHBase, which matches no item index and fails the "<= 0" tests
// of the callers.
int ScrollBaseLayer::indexOf(Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  return base ? static_cast<int>(base->getUserTag()) : -1;
}

std::string ScrollBaseLayer::categoryOf(Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  return base ? base->getUserString() : std::string();
}

// Accepts null, so the result of listedFrame or a failed cast can be passed straight in.
VHSprite* ScrollBaseLayer::iconOf(Node* frame) {
  return frame ? dynamic_cast<VHSprite*>(frame->getChildByName(kIconName)) : nullptr;
}

// Works for a frame or its icon: category "fruit" and index 3 give "fruit_3". This format is also
// built by hand in removeScrollItem and insertScrollItem and must stay the same there. Null gives
// an empty key.
std::string ScrollBaseLayer::getItemConfigKey(VHSprite* node) const {
  if (!node) return std::string();
  return node->getUserString() + "_" + std::to_string(indexOf(node));
}

// A key without a row yields a default-constructed config, so callers need no test for a missing
// one.
ScrollItemsConfig ScrollBaseLayer::getItemConfig(VHSprite* node) const {
  return ConfigDataTemplate<ScrollItemsConfig>::find(getItemConfigKey(node)).value_or(ScrollItemsConfig());
}

ScrollCategoryConfig ScrollBaseLayer::getCategoryConfig(VHSprite* node) const {
  return ConfigDataTemplate<ScrollCategoryConfig>::find(categoryOf(node)).value_or(ScrollCategoryConfig());
}

// Takes the frame's box to world space and then into the space of the list's parent, where the
// scroll rect is compared with it. A partial overlap is enough. Opacity and the visible flag are
// not considered; showDragTip tests those itself.
bool ScrollBaseLayer::isIconVisible(VHSprite* frame) const {
  if (!frame || !m_itemList->getParent()) return false;
  const Size size = frame->getContentSize();
  const Rect world = Rect(0, 0, size.width, size.height).applyTransform(frame->getNodeToWorldAffineTransform());
  const Rect inList = world.applyTransform(m_itemList->getParent()->getWorldToNodeAffineTransform());
  return inList.intersectsRect(m_itemList->getScrollRect());
}

// Searches what the list holds now, not m_items, so an item that has been taken out gives null.
VHSprite* ScrollBaseLayer::listedFrame(int index) const {
  for (const auto& item : m_itemList->getItems()) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (frame && indexOf(frame) == index) return frame;
  }
  return nullptr;
}

Node* ScrollBaseLayer::getItemIconFramCache(int index) { return iconOf(listedFrame(index)); }

// Unlike stateOf, this leaves the map untouched when the key is unknown.
_eItemState ScrollBaseLayer::getItemState(const std::string& itemKey) const {
  auto found = m_itemStates.find(itemKey);
  return found == m_itemStates.end() ? kItemStateAvailable : found->second;
}

_eItemState ScrollBaseLayer::stateOf(const std::string& itemKey) {
  // Inserts the available state for an unknown key and otherwise returns the stored one.
  return m_itemStates.try_emplace(itemKey, kItemStateAvailable).first->second;
}

// -------------------------------------------------------- show and hide

float ScrollBaseLayer::show(bool animated, float delay) {
  // Ends a slide still under way, so that an earlier hide cannot pull the panel back or change
  // what is enabled.
  m_panel->stopAllActions();
  // The picture doubles as the bar's state: onShrinkClicked reads its file name to tell shown from
  // hidden.
  m_shrink->loadSpriteTexture(kDownPicture, false, true);
  float shown = delay;
  if (animated) {
    // Input is off during the slide and comes back in the last step, where the auto-hide countdown
    // starts too, so the delay counts from the end of the slide.
    m_panel->setEnabled(false, true);
    m_panel->runAction(Sequence::create(
        DelayTime::create(delay), CallFunc::create([] {
          // A click on the shrink button has just played the same sound; it is not started a
          // second time while still running.
          if (!Common::sound.isPlaying("Common:002")) Common::sound.play("Common:002");
        }),
        engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, m_panel->getSavedPosition())),
        CallFunc::create([this] {
          m_panel->setEnabled(true, true);
          dealAutoHide();
        })));
    shown += kSlideSeconds;
  } else {
    m_panel->setEnabled(true, true);
    m_panel->setPosition(m_panel->getSavedPosition());
    dealAutoHide();
  }
  // The return value is the time at which the bar is ready. For kind 1 that includes the scroll
  // demo, and showWithDragTip times its follow-up steps by it.
  if (m_kind != 1) return shown;
  return KXActionHelper::playScrollBarDemoAction(m_itemList, shown + kDemoAfterShow, m_currentCategory.c_str());
}

void ScrollBaseLayer::hide(bool animated, bool full, float delay) {
  stopDragTip();
  m_panel->stopAllActions();
  m_shrink->loadSpriteTexture(kUpPicture, false, true);
  const int kindSlot = m_kind == 2 ? 1 : 0;
  // A right panel of kind 1 that is 300 wide moves by 0.58 * 300 = 174 in a partial hide, and by
  // 360 in a full one.
  const float part = full ? kFullHide : (isRightSide() ? kPartHideRight : kPartHideLeft)[kindSlot];
  const float by = part * m_panel->getContentSize().width;
  // Measured from the saved position rather than the current one, so hiding twice does not move
  // the panel further.
  const Vec2 target = m_panel->getSavedPosition() + Vec2(isRightSide() ? by : -by, 0);
  // The whole panel is disabled, then the shrink button alone is enabled again at the end, because
  // it is the player's way to bring the bar back.
  m_panel->setEnabled(false, true);
  if (animated) {
    m_panel->runAction(Sequence::create(DelayTime::create(delay),
                                        engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, target)),
                                        CallFunc::create([this] { m_shrink->setEnabled(true, true); })));
  } else {
    m_panel->setPosition(target);
    m_shrink->setEnabled(true, true);
  }
}

void ScrollBaseLayer::onShrinkClicked() {
  // A refused click returns before the sound and the picture change, so quick double taps do not
  // flip the bar back and forth.
  if (!KXUtils::canClick(kShrinkClickKey, kShrinkClickMs)) return;
  const bool shown = VHUtils::endWith(m_shrink->getSpriteFileName(), "down.png");
  Common::sound.play("Common:002");
  if (shown) {
    m_shrink->loadSpriteTexture(kUpPicture, false, true);
    hide(true, false, 0);
  } else {
    m_shrink->loadSpriteTexture(kDownPicture, false, true);
    show(true, 0);
  }
}

// Arms the auto-hide and starts counting at once. With `keep` it stays armed after hiding, so each
// later show() starts a new countdown; without it the bar hides by itself once.
void ScrollBaseLayer::setAutoHide(float seconds, bool keep) {
  m_autoHideKeep = keep;
  m_autoHideDelay = seconds;
  m_autoHideArmed = true;
  dealAutoHide();
}

void ScrollBaseLayer::dealAutoHide() {
  if (!m_autoHideArmed) return;
  // Restarts the countdown instead of running a second one beside it.
  stopActionByTag(kTagAutoHide);
  Sequence* hideLater = Sequence::create(DelayTime::create(m_autoHideDelay), CallFunc::create([this] {
                                           hide(true, false, 0);
                                           m_autoHideArmed = m_autoHideKeep;
                                         }));
  hideLater->setTag(kTagAutoHide);
  // Runs on the bar, not on the panel, so the stopAllActions calls on the panel in show() and
  // hide() leave the countdown alone.
  runAction(hideLater);
}

// Stops the running countdown only. The bar stays armed, so the next show() starts another.
void ScrollBaseLayer::cancelAutoHide() { stopActionByTag(kTagAutoHide); }

// ------------------------------------------------------------ drag tip

void ScrollBaseLayer::showWithDragTip(const char* key, const Vec2& worldTarget, float delay) {
  const float shown = show(true, delay);
  // Other kinds are only shown; the gift check and the tip belong to kind 1.
  if (m_kind != 1) return;
  KXUtils::delayExecuteWithNode(m_itemList, shown, CallFunc::create([this] { refreshWaitGetItems(); }));
  startDragTip(key, worldTarget, shown + kTipAfterShow);
}

void ScrollBaseLayer::startDragTip(const char* key, const Vec2& worldTarget, float delay) {
  // The first request for a key stores false and goes on; once the tip has been shown the value is
  // true and later requests end here. A null key is not looked up, so its tip is not limited to
  // one showing.
  if (key && s_shownDragTips.try_emplace(key, false).first->second) return;
  m_tipKey = key ? key : "";
  m_tipTarget = worldTarget;
  stopActionByTag(kTagDragTip);
  Sequence* later = Sequence::create(DelayTime::create(delay), CallFunc::create([this] { showDragTip(); }));
  later->setTag(kTagDragTip);
  runAction(later);
}

void ScrollBaseLayer::showDragTip() {
  // Marked when the tip is due, not when it is requested, so a tip stopped during its delay can
  // still come later.
  if (m_tipKey.size() > 1) s_shownDragTips[m_tipKey] = true;
  for (const auto& item : m_items) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    // Takes the first item the player could really drag: opaque enough, visible, inside the scroll
    // view, not index 0, and in the available state.
    if (!frame || frame->getOpacity() <= 100 || !frame->isVisible() || !isIconVisible(frame)) continue;
    VHSprite* icon = iconOf(frame);
    if (!icon || indexOf(frame) <= 0 || stateOf(getItemConfigKey(icon)) != kItemStateAvailable) continue;
    KXTipHelper::playFingerDragTip(this, frameCentreInBar(frame), convertToNodeSpace(m_tipTarget), 0, kTipRounds,
                                   nullptr, 0, kDragTipPause);
    return;
  }
}

// Covers both phases: the delayed start that is still waiting and the finger that is already
// moving.
void ScrollBaseLayer::stopDragTip() {
  stopActionByTag(kTagDragTip);
  KXTipHelper::stopFingerDragTip(this);
}

// The tip is played on the bar, so the frame's centre goes through world space into the bar's
// coordinates.
Vec2 ScrollBaseLayer::frameCentreInBar(Node* frame) const {
  const Size size = frame->getContentSize();
  return convertToNodeSpace(frame->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

// ------------------------------------------------------ states and gifts

void ScrollBaseLayer::setIsRefresh(bool on, float delay) {
  // Removes the running timer first, so calling this again with `on` restarts it with the new
  // delay.
  unschedule(kRefreshKey);
  if (on)
    schedule([this](float dt) { refreshItems(dt); }, kRefreshSeconds, engine::Scheduler::REPEAT_FOREVER, delay,
             kRefreshKey);
}

void ScrollBaseLayer::refreshItems(float) {
  // A copy, so the loop stays valid if refreshing an item changes the list.
  const VHScrollItem::Items listed = m_itemList->getItems();
  for (const auto& item : listed) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    // Tags are floats holding whole indexes; the threshold of 0.1 leaves out index 0.
    if (frame && frame->getUserTag() > 0.1f) refreshOne(frame);
  }
}

void ScrollBaseLayer::refreshOne(VHSprite* frame) {
  const ScrollItemsConfig row = getItemConfig(frame);
  if (row.getType == 0) return;
  _eItemState state = kItemStateAvailable;
  // For these three types the config number is itself the state value. An uncollected daily gift
  // gets kItemStateDailyGift, and the available state once collected. Other non-zero types are
  // available straight away.
  if (row.getType == kItemStateStarPrice || row.getType == kItemStateDailyGift || row.getType == kItemStateMinigame) {
    if (!DataManager::isItemGetted(row.collectionName())) state = static_cast<_eItemState>(row.getType);
  }
  refreshItem(frame, state, row.getValue, m_createBadges);
}

// Hands out the waiting gifts that are in view. Those out of view stay in m_waitGetItems for a
// later call, after a scroll stops or a demo ends.
void ScrollBaseLayer::refreshWaitGetItems() {
  const VHScrollItem::Items listed = m_itemList->getItems();
  for (const auto& item : listed) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (!frame || indexOf(frame) <= 0) continue;
    const std::string name = getItemConfig(frame).collectionName();
    auto waiting = std::find(m_waitGetItems.begin(), m_waitGetItems.end(), name);
    if (waiting == m_waitGetItems.end() || !isIconVisible(frame)) continue;
    // The order matters. Erasing first means a gift is handled once; marking it as collected
    // before the refresh lets refreshOne see it as available; the click on its icon comes last,
    // when the state is up to date.
    m_waitGetItems.erase(waiting);
    DataManager::setItemGetted(name);
    refreshItems(0);
    if (VHSprite* icon = iconOf(frame)) clickedItem(icon, nullptr);
  }
}

// --------------------------------------------- taking items out and back

void ScrollBaseLayer::removeScrollItem(const std::string& category, int index, bool animated, bool takeOut) {
  const std::string key = category + "_" + std::to_string(index);
  // Recorded once, and even when another category is on display: the next loadItemsWithCategory of
  // this category then takes the item out.
  if (std::find(m_removedKeys.begin(), m_removedKeys.end(), key) == m_removedKeys.end()) m_removedKeys.push_back(key);
  if (category != m_currentCategory) return;
  for (const auto& item : m_itemList->getItems()) {
    if (indexOf(item->getContentNode()) != index) continue;
    m_itemList->removeItem(item.get(), animated, takeOut, nullptr);
    // Leaves at once, because the removal may change the list this loop is walking.
    return;
  }
}

// Undoes removeScrollItem. The key is forgotten in every case, so the item is back at the next
// load of its category. True means the item was handed to the list now.
bool ScrollBaseLayer::insertScrollItem(const std::string& category, int index) {
  const std::string key = category + "_" + std::to_string(index);
  m_removedKeys.erase(std::remove(m_removedKeys.begin(), m_removedKeys.end(), key), m_removedKeys.end());
  auto resumeBoth = [this] {
    if (m_categoryList) m_categoryList->resumeScroll();
    m_itemList->resumeScroll();
  };
  if (category == m_currentCategory) {
    const auto& listed = m_itemList->getItems();
    // Keeps the list sorted by index. With 0, 1 and 4 listed, index 3 goes to position 2, before
    // the 4; index 7 finds nothing larger and goes to the end.
    int position = static_cast<int>(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      if (indexOf(listed[i]->getContentNode()) >= index) {
        position = static_cast<int>(i);
        break;
      }
    }
    for (const auto& item : m_items) {
      if (indexOf(item->getContentNode()) != index) continue;
      // Scrolling resumes from the list's callback for the insertion, not directly after the call.
      m_itemList->insertItem(position, item.get(), [resumeBoth](VHScrollLayer*) { resumeBoth(); });
      return true;
    }
  }
  // Reached when the category is not on display or has no such item. No insertion callback will
  // come, so scrolling is resumed here.
  resumeBoth();
  return false;
}
