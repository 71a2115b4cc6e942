// What the bar does on its items: state badges, touches, taps and choices,
// and dragging an item out.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/Model.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/VScrollLayer.h"

using engine::CallFunc;
using engine::Node;
using engine::Sequence;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kUnlockSoundKey = "Common:058";
constexpr int64_t kUnlockSoundMs = 500;
constexpr const char* kFastClickKey = "fast_click";
constexpr int64_t kFastClickMs = 300;
// The drag-out test: more than 10 points toward the middle, never 50 up or
// down, and more than 0.4 times as far sideways as up or down.
constexpr float kDragRatio = 20, kDragCross = 50, kDragDistance = 10;
constexpr float kBadgeFontSize = 40;

// Prefix "hat" with index 7 gives "hat_007". Three digits are a minimum, so index 1234 gives
// "_1234". Choices are stored and looked up by this text, so both sides must build it here.
std::string choiceKey(const std::string& prefix, int index) {
  char text[16];
  std::snprintf(text, sizeof text, "_%03i", index);
  return prefix + text;
}

bool fileExists(const std::string& file) { return engine::FileUtils::getInstance()->isFileExist(file); }

}  // namespace

// --------------------------------------------------------------- states

void ScrollBaseLayer::refreshItem(VHSprite* frame, _eItemState state, const std::string& badgeText, bool createBadge) {
  // Frames without an icon and the remove item (index 0) carry no state and are left alone.
  VHSprite* icon = iconOf(frame);
  if (!icon || indexOf(frame) <= 0) return;
  const std::string key = getItemConfigKey(icon);
  // The recorded state acts as a change filter for the periodic refresh. A key with no record
  // reads as available, so an item that is free from the start causes no unlock sound, burst or
  // reload.
  if (getItemState(key) == state) return;
  // Recorded before the effects run: the available case below calls clickedItem, which reads the
  // state again and would reopen the locked item's dialog if the old one were still there.
  m_itemStates[key] = state;

  std::string badgePicture;
  VHSprite* badge = dynamic_cast<VHSprite*>(frame->getChildByName(kBadgeName));
  switch (state) {
    case kItemStateStarPrice: badgePicture = kStarBadgePicture; break;
    case kItemStateDailyGift: {
      char file[256];
      // The gift picture is chosen by the frame's user string, not by the item index, so gift
      // items whose frames share that string show the same picture.
      std::snprintf(file, sizeof file, kGiftIconFormat, frame->getUserString().c_str());
      icon->loadSpriteTexture(file, false, true);
      break;
    }
    case kItemStateMinigame: {
      std::string locked = icon->getSpriteFileName();
      // "a.png" becomes "a_n.png" when such a picture exists; otherwise the item's own picture is
      // dimmed and turned gray.
      if (VHUtils::replace(locked, ".png", "_n.png") && fileExists(locked)) {
        icon->loadSpriteTexture(locked.c_str(), false, true);
      } else {
        icon->setOpacity(kLockedOpacity);
        icon->setColor(engine::Color3B::GRAY);
      }
      break;
    }
    case kItemStateAvailable: {
      // One refresh can unlock several items at once; the time limit under a single key keeps
      // their sounds from piling up.
      if (KXUtils::canClick(kUnlockSoundKey, kUnlockSoundMs)) Common::sound.play(kUnlockSoundKey);
      // If the icon tapped last is the one that just unlocked, the bar chooses it on the player's
      // behalf, with a null event to mark that no finger did it.
      if (m_lastClickedIcon && m_lastClickedIcon->getParent() == frame) {
        // A separate reference keeps the icon alive through the call, since a callback run from it
        // may change the bar's lists and the last clicked icon.
        engine::RefPtr<VHSprite> chosen = m_lastClickedIcon;
        clickedItem(chosen.get(), nullptr);
        m_waitGetItems = DataManager::getWaitGetItems();
      }
      if (isIconVisible(frame)) burstAtFrame(kUnlockParticle, frame);
      // A star-priced item keeps its own picture, so only its badge has to leave. Without a badge,
      // the picture, opacity and colour that a gift or mini-game state may have changed are set
      // back instead.
      if (badge) {
        badge->stopAllActions();
        // The closure below runs 0.3 s later; this reference keeps the frame valid until then,
        // even if the bar has moved on to another category and dropped it.
        engine::RefPtr<Node> slidingFrame(frame);
        badge->runAction(
            Sequence::create(engine::Spawn::create(engine::FadeTo::create(kBadgeSlideSeconds, 0),
                                                   engine::MoveBy::create(kBadgeSlideSeconds, Vec2(kBadgeSlide, 0))),
                             CallFunc::create([this, slidingFrame] {
                               auto* shown = static_cast<VHSprite*>(slidingFrame.get());
                               if (isIconVisible(shown)) burstAtFrame(kUnlockEndParticle, shown);
                             }),
                             engine::RemoveSelf::create(true)));
      } else {
        const ScrollCategoryConfig category = getCategoryConfig(frame);
        icon->loadSpriteTexture(category.itemIconPath(indexOf(frame)).c_str(), false, true);
        icon->setOpacity(255);
        icon->setColor(engine::Color3B::WHITE);
      }
      break;
    }
  }

  // Only the star price names a badge picture, so the other states are finished here.
  if (badgePicture.size() <= 2) return;
  if (!badge) {
    if (!createBadge) return;
    badge = VHSprite::create(badgePicture.c_str(), true);
    if (!badge) {
      warn("ScrollBaseLayer::refreshItem", "no badge picture " + badgePicture);
      return;
    }
    badge->setAnchorPoint(Vec2(1, 0));
    badge->setPosition(frame->getContentSize().width - 10, 0);
    badge->setName(kBadgeName);
    frame->addChild(badge);
  } else {
    badge->loadSpriteTexture(badgePicture.c_str(), false, true);
  }
  if (state != kItemStateStarPrice) return;
  // A reused badge still has its old price label; without this the new price would be drawn over
  // it.
  badge->removeAllChildrenWithCleanup(true);
  engine::Label* price = engine::Label::createWithSystemFont(badgeText, "", kBadgeFontSize);
  if (!price) return;  // the engine logged the font it could not read
  price->setAlignment(engine::TextHAlignment::CENTER);
  price->setTTFConfig(engine::TTFConfig(kBadgeFont, kBadgeFontSize));
  price->setScale(0.5f);
  const Size size = badge->getContentSize();
  // The label sits at 26% of the badge's width, 2 below its middle: a badge of 100 by 40 puts it
  // at (26, 18).
  price->setPosition(size.width * 0.26f, size.height / 2 - 2);
  price->setTextColor(engine::Color4B(255, 255, 255, 255));
  badge->addChild(price);
}

void ScrollBaseLayer::burstAtFrame(const char* particle, Node* frame) {
  // The particles hang on the bar and not on the frame, hence the position in the bar's space. If
  // no particle system could be made, nothing is shown.
  if (auto* system = KXUtils::playParticle(particle, this, kParticleZOrder))
    system->setPosition(frameCentreInBar(frame));
}

// -------------------------------------------------------------- touches

bool ScrollBaseLayer::itemTouchAble(Node* node, VHTouchEvent* event) {
  // Stopped before the test is made, so the panel cannot slide away under a finger; itemTouchEnd
  // starts the timer again.
  cancelAutoHide();
  return onItemTouchAble ? onItemTouchAble(node, event) : isItemTouchAble(node, event);
}

bool ScrollBaseLayer::isItemTouchAble(Node* node, VHTouchEvent* event) {
  // The list is paused while an item is being dragged out, so this also refuses a second drag from
  // another icon.
  if (m_itemList->isScrollPaused()) return false;
  auto* icon = dynamic_cast<VHSprite*>(node);
  // Icons scrolled out of the list still exist, so the touch itself must lie inside the list's
  // view. Non-null user data means a drag-out node still hangs on this icon; accepting the touch
  // would let a second drag start before resumeScroll has released the first.
  if (!icon || !VHUtils::isVisibleInParent(icon) || !event || !m_itemList->containsTouchLocation(event->touch) ||
      icon->getUserData())
    return false;
  // The flag is decided afresh for each accepted touch, and doItemWillMoveTo does nothing without
  // it. Clickable icons, and chosen items that a tap would un-choose, can be tapped but not
  // dragged out.
  m_dragFlag = true;
  if (icon->isClickAble()) m_dragFlag = false;
  auto* frame = dynamic_cast<VHSprite*>(icon->getParent());
  if (frame && frame->isSelected() && isCancelAbleByTap(getCategoryConfig(icon))) m_dragFlag = false;
  return true;
}

bool ScrollBaseLayer::isCancelAbleByTap(const ScrollCategoryConfig& category) const {
  // The deselect flag comes from the row passed in, but the list set by
  // setClickCancelAbleCategories is compared with the bar's current category. The two can name
  // different categories, so entries in that list must be current-category keys.
  return category.canDeselect || std::find(m_cancelAbleCategories.begin(), m_cancelAbleCategories.end(),
                                           m_currentCategory) != m_cancelAbleCategories.end();
}

bool ScrollBaseLayer::isDraggedOut(const VHTouchEvent* event) const {
  // The middle of the screen lies to the right of a left bar and to the left of a right one. The
  // event is used unchecked, so callers must rule out null first.
  if (m_side == kDirectionLeft) return event->isDragOutRight(kDragRatio, kDragCross, kDragDistance);
  if (m_side == kDirectionRight) return event->isDragOutLeft(kDragRatio, kDragCross, kDragDistance);
  return false;  // a bar on no screen edge drags nothing out
}

bool ScrollBaseLayer::itemWillMoveTo(Node* node, VHTouchEvent* event) {
  return onItemWillMoveTo ? onItemWillMoveTo(node, event) : doItemWillMoveTo(node, event);
}

bool ScrollBaseLayer::doItemWillMoveTo(Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  // Every path through this method answers false; its effects are the dialog, the new node or the
  // moved node.
  if (!m_dragFlag || !icon || !event) return false;
  const _eItemState state = stateOf(getItemConfigKey(icon));
  const bool out = isDraggedOut(event);
  auto* hanging = static_cast<Node*>(icon->getUserData());

  if (out && state != kItemStateAvailable) {
    // Dragging a locked item out opens the same dialog as a tap on it. The touch is then
    // cancelled, because later moves of the same finger would pass this test again and open more
    // dialogs.
    clickedItem(icon, event);
    icon->cancelThisTouch(event->touch);
    return false;
  }
  if (!out && state != kItemStateAvailable) return false;
  // Tested before the direction is: once a node hangs on the icon it follows the finger anywhere,
  // back over the bar included.
  if (hanging) {
    // Moving by the finger's last step, and not to the finger, keeps the offset the node was given
    // when it was made.
    hanging->setPosition(hanging->getPosition() + event->worldDeltaFromLast);
    if (onItemDragMoving) onItemDragMoving(icon, event);
    return false;
  }
  if (!out) return false;
  stopDragTip();
  // The call returns nothing; success shows only in the icon's user data, which it sets once the
  // node exists.
  createDragoutNodeInTouch(icon, event);
  if (!icon->getUserData()) {
    // Nothing could be built: the touch only scrolls from here on.
    icon->cancelThisTouch(event->touch);
    return false;
  }
  if (onItemDragOut) onItemDragOut(icon, event);
  return false;
}

void ScrollBaseLayer::itemTouchEnd(Node* node, VHTouchEvent* event) {
  // A callback here replaces both default steps, so it also takes over stopping the drag tip. The
  // auto-hide timer restarts either way.
  if (onItemTouchEnded) {
    onItemTouchEnded(node, event);
  } else {
    stopDragTip();
    doItemTouchEnded(node, event);
  }
  dealAutoHide();
}

void ScrollBaseLayer::doItemTouchEnded(Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon) return;
  // User data marks a touch that dragged something out, so it is not treated as a tap. With
  // onItemDragEnded set, the list stays paused until the scene calls resumeScroll; until then the
  // default touch test refuses further touches on items.
  if (icon->getUserData()) {
    if (onItemDragEnded)
      onItemDragEnded(icon, event);
    else
      m_itemList->resumeScroll();
    return;
  }
  // The time limit is asked last, so touches that were not clicks do not count against it. Its key
  // is shared by all icons, so quick taps on two different items are limited together.
  if (event && event->isClick() && KXUtils::canClick(kFastClickKey, kFastClickMs)) clickedItem(icon, event);
}

// ------------------------------------------------------- taps and choices

void ScrollBaseLayer::clickedItem(VHSprite* icon, VHTouchEvent* event) {
  if (!icon) return;
  // Kept for locked items too: refreshItem compares against it later, to choose the item once it
  // unlocks.
  m_lastClickedIcon = icon;
  const int index = indexOf(icon);
  // The remove item has no state, row or choice of its own; the scene's callback does all the
  // work.
  if (index <= 0) {
    if (onItemClicked) onItemClicked(icon, event);
    return;
  }
  const std::string key = getItemConfigKey(icon);
  const _eItemState state = stateOf(key);
  const ScrollItemsConfig row = getItemConfig(icon);
  switch (state) {
    case kItemStateStarPrice: {
      // With a price of "30" and 20 stars the no-star layout is shown, with 30 stars the use-star
      // one. Text that is not a number reads as 0. The total only picks the layout here;
      // payForItem lets the store decide again, as the stars may change while the dialog is open.
      const int price = std::atoi(row.getValue.c_str());
      const char* file = DataManager::getTotalStars() < price ? kNoStarLayout : kUseStarLayout;
      engine::RefPtr<ScrollBaseLayer> bar(this);
      showDialog(
          VHLayerJson::create(file), key,
          [bar, price](const std::string& data, const std::string&) { bar->payForItem(data, price); }, getParent());
      return;
    }
    case kItemStateDailyGift:
      showDialog(VHLayerJson::create(kDailyTipsLayout), row.getValue, nullptr, getParent());
      return;
    case kItemStateMinigame: showGetFromMinigameDialog(std::atoi(row.getValue.c_str()), getParent()); return;
    case kItemStateAvailable: {
      // A choice the bar makes by itself has no event and stays silent.
      if (event) Common::sound.play("Common:016");
      auto* frame = dynamic_cast<VHSprite*>(icon->getParent());
      // Read before setItemIsSelected changes the frame. Tapping a chosen item again un-chooses it
      // only in a cancel-by-tap category; elsewhere it stays chosen.
      const bool unChoose = frame && frame->isSelected() && isCancelAbleByTap(getCategoryConfig(icon));
      const std::string prefix = categoryOf(icon);
      // The choice is filed under the current category but keyed by the icon's own: with "clothes"
      // current, item 7 of "hat" is stored as "hat_007" in the list of "clothes".
      setItemIsSelected(m_currentCategory, index, !unChoose, prefix.c_str());
      KXActionHelper::playBounceAction(icon, 1, false);
      if (onItemClicked) onItemClicked(icon, event);
      return;
    }
  }
}

void ScrollBaseLayer::payForItem(const std::string& itemKey, int price) {
  // The got list changes only for a payment the store took.
  if (!DataManager::addStars(-price, true)) {
    warn("ScrollBaseLayer::payForItem", "too few stars for " + itemKey);
    return;
  }
  DataManager::setItemGetted(itemKey);
  // Refreshing at once shows the bought item as available without waiting for the next periodic
  // round.
  refreshItems(0);
}

void ScrollBaseLayer::setItemIsSelected(const std::string& category, int index, bool chosen, const char* prefix) {
  const auto row = ConfigDataTemplate<ScrollCategoryConfig>::find(category);
  if (row && row->removeOnDrag) return;
  const std::string key = choiceKey(prefix ? prefix : category, index);
  std::vector<std::string>& choices = m_choices[category];
  const auto found = std::find(choices.begin(), choices.end(), key);
  // With "hat_002" chosen, choosing item 7 leaves both keys in a multi-choice category and only
  // "hat_007" in a single-choice one. A category without a row counts as single-choice.
  if (row && row->multiSelect) {
    if (found != choices.end() && !chosen) choices.erase(found);
    if (found == choices.end() && chosen) choices.push_back(key);
  } else {
    // In a single-choice category un-choosing empties the list, whichever index was given.
    choices.clear();
    if (chosen) choices.push_back(key);
  }
  refreshItemsSelectState(category);
}

void ScrollBaseLayer::refreshItemsSelectState(const std::string& category) {
  // Choices for another category are only stored, since m_frames holds the frames of the current
  // one.
  if (category != m_currentCategory) return;
  const std::vector<std::string>& choices = m_choices[m_currentCategory];
  for (const auto& frame : m_frames) {
    // The key is rebuilt from the frame's user string, so the prefix given to setItemIsSelected
    // must equal that string or the frame will not look chosen.
    const std::string key = choiceKey(frame->getUserString(), indexOf(frame.get()));
    showChosen(frame.get(), std::find(choices.begin(), choices.end(), key) != choices.end());
  }
}

void ScrollBaseLayer::showChosen(VHSprite* frame, bool chosen) {
  frame->setIsSelected(chosen);
  VHSprite* icon = iconOf(frame);
  if (!icon) return;
  icon->setIsSelected(chosen);
  std::string file = icon->getSpriteFileName();
  // "a.png" turns into "a_s.png" when chosen and back when not. This runs for every frame on each
  // change: an icon already showing "a_s.png" would become "a_s_s.png", which the file check drops
  // unless such a picture exists, and an unchosen "a.png" has nothing to replace.
  const bool renamed = chosen ? VHUtils::replace(file, ".png", "_s.png") : VHUtils::replace(file, "_s.png", ".png");
  if (renamed && fileExists(file)) icon->loadSpriteTexture(file.c_str(), false, true);
}

std::vector<Node*> ScrollBaseLayer::getSelectedIcons() {
  // The icons come in list order, not in the order they were chosen, and only from the current
  // category. The pointers carry no reference, so they should not be kept beyond a change of
  // category.
  std::vector<Node*> icons;
  const std::vector<std::string>& choices = m_choices[m_currentCategory];
  for (const auto& frame : m_frames) {
    const std::string key = choiceKey(frame->getUserString(), indexOf(frame.get()));
    VHSprite* icon = iconOf(frame.get());
    if (icon && std::find(choices.begin(), choices.end(), key) != choices.end()) icons.push_back(icon);
  }
  return icons;
}

std::vector<std::string> ScrollBaseLayer::getChoices(const std::string& category) const {
  // Looked up with find, as this method is const; an unknown category gives an empty list and adds
  // no entry.
  auto found = m_choices.find(category);
  return found == m_choices.end() ? std::vector<std::string>() : found->second;
}

void ScrollBaseLayer::setClickCancelAbleCategories(int count, ...) {
  std::vector<std::string> categories;
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; ++i) {
    // The count must not exceed the number of arguments, and each must be a C string: a variadic
    // call checks neither. Null entries are skipped.
    const char* key = va_arg(args, const char*);
    if (key) categories.emplace_back(key);
  }
  va_end(args);
  setClickCancelAbleCategories(categories);
}

void ScrollBaseLayer::setClickCancelAbleCategories(const std::vector<std::string>& categories) {
  // The new list replaces the old one, so an empty list leaves only the categories whose row
  // allows deselecting.
  m_cancelAbleCategories = categories;
}

// ------------------------------------------------------------- drag-out

Node* ScrollBaseLayer::createDragoutNode(VHSprite* icon) {
  if (!icon) return nullptr;
  const auto row = ConfigDataTemplate<ScrollItemsConfig>::find(getItemConfigKey(icon));
  if (!row) {
    warn("ScrollBaseLayer::createDragoutNode", "no item " + getItemConfigKey(icon));
    return nullptr;
  }
  // The same object is held through two base types: as a Node to be placed and returned, and as a
  // VHBase for its saved properties.
  Node* node = nullptr;
  VHBase* base = nullptr;
  if (row->dragoutType == ScrollItemsConfig::kDragPicture) {
    VHSprite* sprite = VHSprite::create(row->dragFile.c_str(), true);
    node = sprite;
    base = sprite;
  } else if (row->dragoutType == ScrollItemsConfig::kDragSkeleton) {
    VHSkeletonAnimation* skeleton = VHSkeletonAnimation::createWithFile(row->dragFile, 1);
    if (skeleton) {
      if (!row->skin.empty()) skeleton->setSkin(row->skin);
      // An animation name of two characters or fewer counts as none, here and for the model below.
      if (row->animation.size() > 2) skeleton->playAnimation(row->animation, true, 0);
    }
    node = skeleton;
    base = skeleton;
  } else {
    // Any drag-out type other than picture or skeleton ends up here as a dressable character.
    Model* model = Model::create(nullptr, row->modelName, true);
    if (model) {
      if (!row->skin.empty()) model->skeleton->setSkin(row->skin);
      if (row->animation.size() > 2) model->playAnimation(row->animation, true, 0);
    }
    node = model;
    base = model;
  }
  if (!node) {
    warn("ScrollBaseLayer::createDragoutNode", "no drag-out node for " + row->key);
    return nullptr;
  }
  const Size size = icon->getContentSize();
  // The icon's centre goes through world space into the bar's space, so the position is right only
  // if the node is then added to the bar itself.
  node->setPosition(convertToNodeSpace(icon->convertToWorldSpace(Vec2(size.width / 2, size.height / 2))));
  // Saving comes first because it would overwrite the scale set below with the node's present one.
  base->saveCurrentProperties();
  // It grows to the row's scale, which is what restoring it brings back.
  base->setSavedScaleX(row->scale);
  base->setSavedScaleY(row->scale);
  return node;
}

void ScrollBaseLayer::createDragoutNodeInTouch(Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon || !event || !event->touch) return;
  Node* dragOut = createDragoutNode(icon);
  if (!dragOut) return;
  m_itemList->pauseScroll();
  m_itemList->updateScrollPosition(0, 0);

  // From here doItemWillMoveTo moves this node with the finger. The user data is a bare pointer;
  // the entry in m_dragOuts holds the references that keep both icon and node alive.
  icon->setUserData(dragOut);
  m_dragOuts.push_back({icon, dragOut});
  addChild(dragOut, kDragOutZOrder);
  const ScrollItemsConfig row = getItemConfig(icon);
  dragOut->setScale(0.01f);
  dragOut->setOpacity(0);
  // This overrides the position over the icon's centre: a finger at (300, 200) in the bar's space
  // with a row offset of (0, 40) puts the node at (300, 240).
  dragOut->setPosition(convertToNodeSpace(event->touch->getLocation()) + engine::PointFromString(row.offset));
  // The parts of a Spawn start together, so the sound comes as the node begins to grow and not
  // after it.
  auto* grow = engine::Spawn::create(engine::ScaleTo::create(kDragOutGrowSeconds, row.scale),
                                     engine::FadeTo::create(kDragOutGrowSeconds, 255),
                                     CallFunc::create([] { Common::sound.play("Common:005"); }));
  grow->setTag(kTagDragOut);
  dragOut->runAction(grow);

  // A consumable item fades from the list but its place stays open. Any other item becomes chosen;
  // unlike a tap, dragging out a chosen item does not un-choose it.
  if (getCategoryConfig(icon).removeOnDrag)
    removeScrollItem(categoryOf(icon), indexOf(icon), true, false);
  else
    setItemIsSelected(m_currentCategory, indexOf(icon), true, categoryOf(icon).c_str());
}

void ScrollBaseLayer::resumeScroll(Node* icon) {
  if (icon) {
    for (auto it = m_dragOuts.begin(); it != m_dragOuts.end(); ++it) {
      if (it->icon != icon) continue;
      // Taken before the erase, which drops the entry's own reference; the node must survive until
      // it has been compared and removed from its parent.
      engine::RefPtr<Node> node = it->node;
      m_dragOuts.erase(it);
      // A scene that took the node over unhung it from the icon: it stays.
      if (icon->getUserData() == node.get() && node->getParent()) node->removeFromParent();
      break;
    }
    // Clearing this lets the icon accept touches again. It is done even when no entry matched; a
    // null icon skips all of this and just resumes the list.
    icon->setUserData(nullptr);
  }
  m_itemList->resumeScroll();
}
