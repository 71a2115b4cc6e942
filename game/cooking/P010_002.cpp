// The panini's second step: its registration, set-up, entry, the fillings,
// the sauce, the end and the tips.
#include "game/cooking/P010_002.h"

#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/PaniniKit.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;
using panini::later;
using panini::worldOf;

namespace {

// Fills the bread in two stages: three fillings are dragged on in any order, then a bottle is held
// over it until the sauce is opaque, the upper half drops on and the next scene follows. A filling
// is dragged as a copy kept in its user data; the bottle is dragged itself and keeps its particle
// emitter there. m_foods holds the fillings still to be placed and m_placed counts the drops, so
// the third one calls the bottle. The order of this array matters, because index k belongs to the
// dish numbered k + 1.
const char* const kFillings[3] = {"dishlayer001", "egg", "dishlayer003"};

const PLoader s_loader(GameNumber::P019, &P010_002::createSceneNode, &P010_002::asyncLoadSceneResource);

}  // namespace

engine::Node* P010_002::createSceneNode(void* userData) { return PBase::createSceneNode<P010_002>(userData); }

void P010_002::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P010_002::P010_002() = default;

P010_002::~P010_002() {
  m_entry.clear();
  m_foods.clear();
}

// ---------------------------------------------------------------- set-up

bool P010_002::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P010_002::init", "no layout", kLayoutFile);
    return false;
  }
  initPanini();
  m_starBar = StarProgressBar::create(this, kDirectionLeft);
  if (m_starBar) m_starBar->lightToStar(1, false, false);
  return true;
}

void P010_002::initPanini() {
  const float top = frameRect.getMaxY();
  // The right edge is converted because the nodes are placed in the layout's own space. A node
  // then waits 1.2 widths beyond it: with the edge at 1000 and a width of 200, its x is 1240.
  const float right = sceneJson->convertToNodeSpace(Vec2(frameRect.getMaxX(), 0)).x;
  auto offRight = [right](engine::Node* node) {
    if (node) node->setPositionX(right + 1.2f * node->getBoundingBox().size.width);
  };
  m_down = sceneJson->getSubSprite("down");
  if (m_down) {
    m_down->setPosition(panini::aboveTop(m_down, top));
    m_entry.emplace_back(m_down);
    for (engine::Node* child : m_down->getChildren()) child->setVisible(false);
  }
  for (int n = 1; n <= 3; ++n) {
    engine::Node* dish = sceneJson->getSubNode(VHUtils::stringAddInt("dish", n, 3));
    if (!dish) continue;
    offRight(dish);
    m_entry.emplace_back(dish);
  }
  for (int k = 0; k < 3; ++k) {
    VHBase* filling = sceneJson->getSubBase(kFillings[k]);
    if (!filling) {
      vhlog::error("%s: %s %s", "P010_002::initPanini", "no filling", kFillings[k]);
      continue;
    }
    m_foods.emplace_back(filling->nodeInstance());
    filling->noClickMoveEffect();
    // The index is kept in the tag because positions in m_foods shift as fillings leave: once
    // "egg" is gone, the third filling sits at index 1 but its tag is still 2.
    filling->setUserTag(static_cast<float>(k));
    filling->setMoveAble(true);
    filling->setEnabled(false, false);
    filling->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchBegin(n, e); });
    filling->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchMoving(n, e); });
    filling->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onFoodTouchEnd(n, e); });
  }
  m_bottle = sceneJson->getSubSprite("bottle");
  if (m_bottle) {
    offRight(m_bottle);
    m_bottle->noClickMoveEffect();
    m_bottle->setMoveAble(true);
    m_bottle->setEnabled(false, true);
    m_bottle->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onBottleTouchBegin(n, e); });
    m_bottle->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onBottleTouchMoving(n, e); });
    m_bottle->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onBottleTouchEnd(n, e); });
  }
  m_jam = sceneJson->getSubSprite("jam");
  if (m_jam) {
    // Visible yet fully transparent, since onBottleTouchMoving brings the sauce out by raising the
    // opacity alone.
    m_jam->setVisible(true);
    m_jam->setOpacity(0);
  }
  if (engine::Node* up = sceneJson->getSubNode("up")) up->setPosition(panini::aboveTop(up, top));
}

void P010_002::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (m_starBar) m_starBar->show(true, 1.0f, false);
  beginAnimation();
}

void P010_002::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_starBar) m_starBar->setVisible(false);
}

void P010_002::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_starBar) m_starBar->setVisible(true);
}

void P010_002::beginAnimation() {
  for (size_t i = 0; i < m_entry.size(); ++i) {
    engine::Node* node = m_entry[i].get();
    VHBase* base = VHBase::convertToVHBase(node);
    const Vec2 home = base ? base->getSavedPosition() : node->getPosition();
    const char* sound = node == m_down ? "P011:009" : "Common:003";
    // Whichever node is last unlocks the fillings, so a missing dish does not block the step. With
    // all four nodes the last starts at 2.0 s and lands at 2.5 s, and the first tip comes at 3.5
    // s.
    const bool last = i + 1 == m_entry.size();
    node->runAction(KXActionHelper::sequenceOf({DelayTime::create(0.5f * static_cast<float>(i + 1)),
                                                CallFunc::create([sound] { Common::sound.play(sound); }),
                                                engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home)),
                                                last ? CallFunc::create([this] {
                                                  for (const auto& food : m_foods)
                                                    panini::enableNode(food.get(), true, false);
                                                  later(
                                                      this, 1.0f, [this] { foodTip(); }, kFoodTipTag);
                                                  KXUtils::playVoice("P010:006", 0, 0);
                                                })
                                                     : nullptr}));
  }
}

// ---------------------------------------------------------------- fillings

bool P010_002::overBread(engine::Node* node) const {
  // Tests a single point, the node's world position, and not its outline, so a filling that merely
  // touches the bread with an edge does not count.
  return m_down && node && m_down->getContentRectInWorld().containsPoint(worldOf(node));
}

bool P010_002::onFoodTouchBegin(engine::Node* node, VHTouchEvent* event) {
  stopFoodTip();
  VHBase* filling = VHBase::convertToVHBase(node);
  if (filling) touchAbleWithDragItem(filling, event, filling->getSavedScale(), Vec2(0, 0), "Common:006");
  return true;
}

bool P010_002::onFoodTouchMoving(engine::Node* node, VHTouchEvent* event) {
  stopFoodTip();
  VHBase* filling = VHBase::convertToVHBase(node);
  engine::Node* copy = filling ? touchMoveWithDragItem(filling, event) : nullptr;
  // The copy is tested because it is what follows the finger. Disabling the filling on a hit keeps
  // m_placed at one count per filling.
  if (copy && overBread(copy)) {
    filling->setEnabled(false, false);
    filling->cancelThisTouch(event->touch);
    foodInBreakAnimation(node);
  }
  return false;
}

void P010_002::onFoodTouchEnd(engine::Node* node, VHTouchEvent*) {
  VHBase* filling = VHBase::convertToVHBase(node);
  if (!filling) return;
  touchEndedWithDragItem(filling, 0.5f, [this] {
    later(
        this, kTipAgainSeconds, [this] { foodTip(); }, kFoodTipTag);
  });
}

void P010_002::foodInBreakAnimation(engine::Node* filling) {
  VHBase* base = VHBase::convertToVHBase(filling);
  engine::Node* copy = static_cast<engine::Node*>(filling->getUserData());
  const char* key = sceneJson->getSubKeyByNode(filling);
  // The landing place is found by name: the key "egg" leads to "egg_json". The test below comes
  // before m_placed changes, so a failed lookup is not counted as a drop.
  VHBase* place = key ? sceneJson->getSubBase(std::string(key) + "_json") : nullptr;
  if (!base || !copy || !place) {
    vhlog::error("%s: %s", "P010_002::foodInBreakAnimation", "no copy or place");
    return;
  }
  const int k = static_cast<int>(base->getUserTag() + 0.1f);
  ++m_placed;
  engine::Node* placeNode = place->nodeInstance();
  // Keeps the filling alive inside the closure, which still writes to it after m_foods has given
  // up its reference.
  engine::RefPtr<engine::Node> keep(filling);
  copy->runAction(
      Sequence::create(engine::MoveTo::create(0.5f, panini::inParentOf(copy, worldOf(placeNode))),
                       CallFunc::create([] { Common::sound.play("P010:022"); }), engine::FadeOut::create(0.5f),
                       CallFunc::create([this, keep, placeNode, copy, k] {
                         placeNode->setVisible(true);
                         // Searched by pointer, since indices no longer match kFillings once a
                         // filling has left. Erasing invalidates the iterator, so the loop has to
                         // stop there.
                         for (auto it = m_foods.begin(); it != m_foods.end(); ++it)
                           if (it->get() == keep.get()) {
                             m_foods.erase(it);
                             break;
                           }
                         panini::particleAt("particles/magic.plist", sceneJson, kEffectZOrder, worldOf(placeNode));
                         // Tag 0 sends away "dish001"; tag 1, the "egg", sends away "dish002".
                         if (engine::Node* dish = sceneJson->getSubNode(VHUtils::stringAddInt("dish", k + 1, 3)))
                           KXActionHelper::playEaseMoveOutScreenAction(dish, kDirectionRight, 0, {});
                         later(
                             this, kTipAgainSeconds, [this] { foodTip(); }, kFoodTipTag);
                         Common::sound.play("P009:016");
                         // The user data points at the copy, so it is cleared before the copy goes
                         // and no pointer to a removed node is left behind.
                         keep->setUserData(nullptr);
                         copy->removeFromParentAndCleanup(true);
                       }),
                       nullptr));
  // The count went up at the drop, while the copy needs another second to land and fade, so the
  // bottle comes about a second after the third place is shown.
  if (m_placed == 3 && m_bottle) later(m_bottle, 2.0f, [this] { bottleAnimation(); });
}

// ---------------------------------------------------------------- sauce

void P010_002::bottleAnimation() {
  KXActionHelper::playEaseMoveInScreenAction(
      m_bottle, kDirectionLeft, m_bottle->getSavedPosition(), 0,
      [this] {
        m_bottle->setEnabled(true, true);
        KXActionHelper::playSuspenAction(m_bottle);
        later(
            this, 1.0f, [this] { bottleTip(); }, kBottleTipTag);
      },
      true);
}

bool P010_002::onBottleTouchBegin(engine::Node* node, VHTouchEvent* event) {
  stopBottleTip();
  node->setLocalZOrder(panini::aboveLastChild(sceneJson));
  node->stopAllActions();
  node->runAction(engine::MoveTo::create(0.15f, event->location));
  Common::sound.play("Common:005");
  // A bottle grabbed again before its return home has finished still has the emitter in its user
  // data, because onBottleTouchEnd calls stopSauce only at the end of that return; no second one
  // is added.
  if (!node->getUserData()) {
    engine::ParticleSystemQuad* sauce = KXUtils::playParticle("particles/jam.plist", node, kEffectZOrder);
    if (sauce) sauce->setPosition(Vec2(43, 206));
    node->setUserData(sauce);
  }
  return true;
}

void P010_002::stopSauce() {
  if (!m_bottle) return;
  if (auto* sauce = static_cast<engine::ParticleSystemQuad*>(m_bottle->getUserData())) sauce->stopSystem();
  m_bottle->setUserData(nullptr);
}

bool P010_002::onBottleTouchMoving(engine::Node* node, VHTouchEvent* event) {
  const bool over = overBread(node);
  // canClick is asked only over the bread, and it spaces the steps in time, so the sauce does not
  // jump when many move events arrive at once.
  if (over && VHUtils::canClick(kSqueezeKey, kSqueezeMs) && m_jam) {
    // Summed as an int, since a byte would wrap: 260 would be stored as 4. From kSauceDone on the
    // value is set to 255, so the sauce ends fully opaque whatever the last sum was.
    const int opacity = m_jam->getOpacity() + kSqueezeOpacity;
    m_jam->setOpacity(static_cast<uint8_t>(opacity >= kSauceDone ? 255 : opacity));
    if (opacity >= kSauceDone) {
      // Locking the bottle and cancelling the touch come first, so that no further move starts
      // gameFinish a second time while the bottle slides out.
      m_bottle->setEnabled(false, true);
      m_bottle->cancelThisTouch(event->touch);
      stopSauce();
      KXActionHelper::playEaseMoveOutScreenAction(m_bottle, kDirectionRight, 0, [this] { gameFinish(); });
    }
  }
  if (over) Common::sound.play("P010:019");
  return true;
}

void P010_002::onBottleTouchEnd(engine::Node* node, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(node, 0.5f, [this] {
    stopSauce();
    KXActionHelper::playSuspenAction(m_bottle);
    later(
        this, kTipAgainSeconds, [this] { bottleTip(); }, kBottleTipTag);
  });
}

void P010_002::gameFinish() {
  engine::Node* up = sceneJson->getSubNode("up");
  if (up && m_jam) {
    // One above the sauce's saved order, so that the upper half covers the sauce when it drops on.
    KXUtils::reorderNodeToOtherParent(up, sceneJson, m_jam->getSavedZOrder() + 1);
    VHBase* base = VHBase::convertToVHBase(up);
    const Vec2 home = base ? base->getSavedPosition() : up->getPosition();
    KXActionHelper::playEaseMoveInScreenAction(
        up, kDirectionTop, home, 0,
        [this] {
          setEnabled(false, true);
          KXUtils::playParticle("particles/yellowstar.plist", this, kEffectZOrder);
          Common::sound.play("Common:015");
          later(this, 2.5f, [] { Loading::gotoScene(GameNumber::P020); });
        },
        false);
  }
  Common::sound.play("P010:023");
}

// ---------------------------------------------------------------- tips

void P010_002::foodTip() {
  // With the last filling placed the list is empty, so a tip scheduled earlier ends here.
  if (m_foods.empty()) return;
  engine::Node* food = m_foods[static_cast<size_t>(VHUtils::randomInt(static_cast<int>(m_foods.size())))].get();
  KXActionHelper::playBounceAction(food, 1, true);
  panini::fingerDrag(sceneJson, food, worldOf(m_down));
  later(
      this, kTipRepeatSeconds, [this] { foodTip(); }, kFoodTipTag);
  // The blinking sign belongs to the time before the first drop; later tips show just the bounce
  // and the finger.
  if (m_placed > 0) return;
  if (engine::Node* sign = sceneJson->getSubNode("tips")) {
    sign->setVisible(true);
    sign->runAction(Sequence::create(engine::Blink::create(3.0f, 6), engine::Hide::create(), nullptr));
  }
}

void P010_002::stopFoodTip() {
  if (m_foods.empty()) return;
  if (engine::Node* sign = sceneJson->getSubNode("tips")) {
    sign->stopAllActions();
    sign->setVisible(false);
  }
  // foodTip does not record which filling it drew, so each one left is stopped and scaled back.
  for (const auto& food : m_foods) {
    stopActionByTag(kFoodTipTag);
    KXTipHelper::stopFingerDragTip(sceneJson);
    food->stopActionByTag(KXActionHelper::kTagBounce);
    if (VHBase* base = VHBase::convertToVHBase(food.get())) base->restoreSavedScale(0);
  }
}

void P010_002::bottleTip() {
  if (!m_bottle) return;
  panini::fingerDrag(sceneJson, m_bottle, worldOf(m_down));
  later(
      this, kTipRepeatSeconds, [this] { bottleTip(); }, kBottleTipTag);
}

void P010_002::stopBottleTip() {
  stopActionByTag(kBottleTipTag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  if (!m_bottle) return;
  m_bottle->stopActionByTag(KXActionHelper::kTagSuspen);
  // The hovering may have been stopped away from its centre, so the saved position is restored;
  // onBottleTouchBegin then moves the bottle from there to the finger.
  m_bottle->setPosition(m_bottle->getSavedPosition());
}
