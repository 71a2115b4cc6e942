/*
 * Places the star counter from a world point, fills it from the shared layout and moves it between
 * a saved resting place and a spot above the screen. init saves the resting place before moving
 * the node out, and show returns to that saved position however often hide has run. The number
 * comes from DataManager, once in init and again on each change event while the listener is
 * registered.
 */
#include "game/common/StarBar.h"

#include <cstdio>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarLayers.h"

StarBar* StarBar::create(engine::Node* parent, float slot) { return engine::createObject<StarBar>(parent, slot); }

StarBar::StarBar() = default;
StarBar::~StarBar() = default;

bool StarBar::init(engine::Node* parent, float slot) {
  if (!VHLayer::init()) return false;
  setClickAble(true);
  noClickMoveEffect();
  m_listener = nullptr;

  VHLayerJson* layout = VHLayerJson::create(starlayers::kLayoutFile);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0, 0.5f));
  // The parent must be set before the position, since worldToParent converts through it.
  if (parent) parent->addChild(this, kZOrder);

  const engine::Vec2 origin = Common::getVisibleOrigin();
  const float top = origin.y + Common::getVisibleSize().height;
  // With the left-middle anchor, slot 0 starts 10 from the visible left edge and slot 2 starts 270
  // from it; the middle lies 65 below the top.
  setPosition(starlayers::worldToParent(this, engine::Vec2(origin.x + 10 + slot * 130, top - 65)));

  if (starlayers::adoptLayer(layout, kLayerKey, this, "StarBar::init")) {
    m_star = starlayers::findSprite(layout, kStarKey, "StarBar::init");
    m_label = layout->getSubLabel(kLabelKey);
    if (!m_label) vhlog::warn("StarBar::init: %s lacks the label %s", starlayers::kLayoutFile, kLabelKey);
  }
  // Owners aim flying stars at the icon, so there is always one.
  if (!m_star) {
    m_star = VHSprite::create();
    addChild(m_star);
  }

  saveCurrentProperties();
  KXUtils::setNodeOutScreen(this, kDirectionTop);
  refresh(DataManager::getTotalStars());
  return true;
}

void StarBar::onEnterTransitionDidFinish() {
  VHLayer::onEnterTransitionDidFinish();
  // Guards against a second registration, which would leave the first listener without a pointer
  // for onExit to remove it by.
  if (m_listener) return;
  m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kChangeEvent, [this](engine::EventCustom*) { refresh(DataManager::getTotalStars()); });
}

void StarBar::onExit() {
  if (m_listener) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    m_listener = nullptr;
  }
  VHLayer::onExit();
}

void StarBar::show(bool, float delay) {
  stopAllActions();
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::MoveTo::create(kShowSeconds, getSavedPosition())));
}

void StarBar::hide(bool animated) {
  stopAllActions();
  const engine::Vec2 origin = Common::getVisibleOrigin();
  const float top = origin.y + Common::getVisibleSize().height;
  // The anchor is at half height, so a counter 80 high has its middle 80 above the visible top and
  // its lower edge 40 above.
  const float y = starlayers::worldToParent(this, engine::Vec2(0, top + getContentSize().height)).y;
  if (animated)
    runAction(engine::MoveTo::create(kHideSeconds, engine::Vec2(getPositionX(), y)));
  else
    setPositionY(y);
}

void StarBar::refresh(int stars) {
  if (!m_label) return;
  char text[16];
  std::snprintf(text, sizeof text, "%i", stars);
  m_label->setString(text);
}

void StarBar::setOffsetX(float x) {
  setPositionX(x);
  // Takes y from the saved place, not the current one, so a shift made while the counter is hidden
  // does not save the hidden height.
  setSavedPosition(engine::Vec2(x, getSavedPosition().y));
}
