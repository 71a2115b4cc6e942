/*
 * Keeps a vertical list of items in place by walking a y cursor down from the top of the view, and
 * animates insertion and removal around that one layout pass. Inserting, and removing with
 * take-out, change the list first, then run the pass over what is now listed, then schedule the
 * closing step that recomputes the content and reports back. The pass stops a frame's running
 * actions before giving it new ones, and saves the final place even while the frame still glides.
 */
#include "game/common/VScrollLayer.h"

#include <algorithm>

#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHActionSetEnabled.h"

using engine::Node;
using engine::Vec2;

void VScrollLayer::refreshCoordinate(bool animated, int index) {
  Items& items = mutableItems();
  if (items.empty()) return;
  float y = getScrollRect().getMaxY();
  for (size_t i = 0; i < items.size(); ++i) {
    VHBase* base = items[i]->getContentBase();
    Node* node = items[i]->getContentNode();
    node->stopAllActions();
    node->setVisible(true);
    // Put at its height beforehand, the item's own glide covers no distance, so it just fades in.
    if (static_cast<int>(i) == index) node->setPositionY(y);
    if (animated) {
      node->runAction(engine::Sequence::create(
          engine::Spawn::create(engine::FadeTo::create(kGlideSeconds, 255),
                                engine::MoveTo::create(kGlideSeconds, Vec2(node->getPositionX(), y))),
          VHActionSetEnabled::create(true, true)));
    } else {
      node->setOpacity(255);
      node->setPositionY(y);
      base->setEnabled(true, true);
    }
    node->setTag(static_cast<int>(i));
    base->setSavedPosition(Vec2(node->getPositionX(), y));
    // With a frame 100 high at scale 0.5 and a spacing of 10, the next item starts 60 lower.
    y -= node->getContentSize().height * node->getScaleY() + getSpacing();
  }
}

void VScrollLayer::removeItem(VHScrollItem* item, bool animated, bool takeOut, const Done& done) {
  if (!item || !item->getContentNode()) {
    vhlog::warn("VScrollLayer::removeItem: no item to remove");
    return;
  }
  // The list may hold the last reference, so this one keeps the item alive past the erase.
  engine::RefPtr<VHScrollItem> keep(item);
  Node* node = item->getContentNode();
  node->stopAllActions();
  item->getContentBase()->setEnabled(false, true);
  node->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeOutSeconds, 0), engine::Hide::create()));
  if (!takeOut) return;
  Items& items = mutableItems();
  items.erase(std::remove_if(items.begin(), items.end(), [item](const auto& listed) { return listed == item; }),
              items.end());
  refreshCoordinate(animated, -1);
  finishLater(done);
}

void VScrollLayer::insertItem(int index, VHScrollItem* item, const Done& done) {
  if (!item || !item->getContentNode()) {
    vhlog::warn("VScrollLayer::insertItem: no item to insert");
    return;
  }
  Items& items = mutableItems();
  index = std::clamp(index, 0, static_cast<int>(items.size()));
  if (std::none_of(items.begin(), items.end(), [item](const auto& listed) { return listed == item; }))
    items.insert(items.begin() + index, engine::RefPtr<VHScrollItem>(item));
  KXUtils::reorderNodeToOtherParent(item->getContentNode(), this, -1);
  refreshCoordinate(true, index);
  finishLater(done);
}

void VScrollLayer::finishLater(const Done& done) {
  // The rising number gives each pending finish its own key, so overlapping ones stay apart.
  std::string key = VHUtils::stringAddInt("vscrollFinishKey", ++s_scheduleNo, 1);
  scheduleOnce(
      [this, done](float) {
        refreshScrollContent();
        if (done) done(this);
      },
      kGlideSeconds, key);
}
