// The ice-cream shop's counter: building the cone by drag and drop, the
// build rules, the recycle bin and the tutorial with its spotlight mask.
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/cooking/P009.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::Sequence;
using engine::Vec2;

namespace {

// Seconds for a picked-up item to reach the finger.
constexpr float kLiftSeconds = 0.15f;
constexpr float kDropSeconds = 0.3f;
constexpr float kTipMoveSeconds = 0.5f;
constexpr int kScoopZOrder = 10;
// World offset from the counter cone's position to the point where a bottle pours.
const Vec2 kPourOffset(50, 210);
// The thrown cone first goes this far above the bin's front, then falls by the same distance.
constexpr float kBinRise = 150;
constexpr float kBinScale = 0.7f;

// The world point in the space of the node's parent.
Vec2 inParentOf(engine::Node* node, const Vec2& world) {
  // Positions set on a node are read in its parent's space, so a world point must pass through
  // here before MoveTo or setPosition. A node without a parent takes the world point as it is.
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToNodeSpace(world) : world;
}

void cancelTouch(VHBase* item, VHTouchEvent* event) { item->cancelThisTouch(event ? event->touch : nullptr); }

}  // namespace

// ---------------------------------------------------------------- the rules

void P009::setSceneEnable(bool e) {
  // During the tutorial noviceTips alone enables the item for the current step, so the general
  // rules stay out of the way.
  if (s_isNovice) return;
  VHBase* cones = sceneJson->getSubBase("conelayer");
  VHBase* food = sceneJson->getSubBase("food");
  auto bottlesEnabled = [this](bool on) {
    for (engine::Node* bottle : bottles)
      if (VHBase* base = VHBase::convertToVHBase(bottle)) base->setEnabled(on, true);
  };
  // Everything first gets the requested state and the rules below only switch things off. That
  // order lets the same code serve both true and false; with three balls on a cone, true leaves
  // cones, bottles and the counter cone on but the tubs off.
  if (diyLayer) diyLayer->setEnabled(e, true);
  if (cones) cones->setEnabled(e, true);
  if (food) food->setEnabled(e, true);
  bottlesEnabled(e);
  if (ballCount == 3 && food) food->setEnabled(false, true);
  // A bare cone with neither ball nor topping cannot be dragged to a customer or the bin.
  if (ballCount == 0 && coneTopping == 0 && diyLayer) diyLayer->setEnabled(false, true);
  // Balls and toppings need a cone to land on.
  if (coneType == 0) {
    if (food) food->setEnabled(false, true);
    bottlesEnabled(false);
  }
  // Comes last so that a late callback asking for true cannot reopen the counter after the
  // countdown.
  if (isGameOver) {
    if (diyLayer) diyLayer->setEnabled(false, true);
    if (cones) cones->setEnabled(false, true);
    if (food) food->setEnabled(false, true);
    bottlesEnabled(false);
  }
}

// ---------------------------------------------------------------- egg cones

bool P009::onEggconeTouchBegin(engine::Node* node, VHTouchEvent* event) {
  VHBase* cone = VHBase::convertToVHBase(node);
  if (engine::Node* copy = touchAbleWithDragItem(cone, event, cone->getSavedScale(), Vec2(0, 0), "Common:005")) {
    // The tray keeps its cone; the copy leaves its stand behind.
    node->setVisible(true);
    for (engine::Node* child : copy->getChildren()) child->setVisible(true);
    if (!copy->getChildren().empty()) copy->getChildren().back()->setVisible(false);
  }
  // Keeps other building items from being picked up during the drag; the drop callback or the
  // touch end switches them on again.
  setSceneEnable(false);
  return true;
}

bool P009::onEggconeTouchMoving(engine::Node* node, VHTouchEvent* event) {
  VHBase* cone = VHBase::convertToVHBase(node);
  engine::Node* copy = touchMoveWithDragItem(cone, event);
  if (!copy || !diyLayer) return false;
  // The drag is ended by hand after the cancel. No callback is passed, because nothing is to be
  // enabled once the game is over.
  if (isGameOver) {
    cancelTouch(cone, event);
    touchEndedWithDragItem(cone, 0, nullptr);
    return false;
  }
  // Tests the position of the copy, not the finger, against the counter cone's rectangle.
  if (!diyLayer->getContentRectInWorld().containsPoint(P009::worldPositionOf(copy))) return false;
  KXTipHelper::stopFingerDragTip(sceneJson);
  // setSceneEnable does nothing in the tutorial, so the tray has to be switched off here.
  if (s_isNovice)
    if (VHBase* tray = sceneJson->getSubBase("conelayer")) tray->setEnabled(false, true);
  cancelTouch(cone, event);
  copy->stopAllActions();
  engine::Node* target = sceneJson->getSubNode("eggcone");
  // The target is converted through world space because the copy may hang under a different parent
  // than the counter cone's sprite.
  const Vec2 to = target ? inParentOf(copy, P009::worldPositionOf(target)) : copy->getPosition();
  copy->runAction(Sequence::create(engine::MoveTo::create(kDropSeconds, to), engine::FadeOut::create(kDropSeconds),
                                   CallFunc::create([this, node] {
                                     // coneType is set before setSceneEnable, which reads it to
                                     // decide whether tubs and bottles open. A cone dropped on a
                                     // standing one replaces only the type; balls and toppings
                                     // keep their values.
                                     coneType = node->getTag();
                                     creatIdeaEggCone(diyLayer, coneType, false);
                                     node->setUserData(nullptr);
                                     if (s_isNovice) noviceTips(2);
                                     setSceneEnable(true);
                                   }),
                                   engine::RemoveSelf::create(true), nullptr));
  return false;
}

void P009::onEggconeTouchEnd(engine::Node* node, VHTouchEvent*) {
  touchEndedWithDragItem(VHBase::convertToVHBase(node), 0, [this] { setSceneEnable(true); });
}

// ---------------------------------------------------------------- tubs

bool P009::onFoodTouchBegin(engine::Node* node, VHTouchEvent* event) {
  // The user data holds the one scoop in flight from this tub. While it is set a second touch is
  // refused, or the first scoop would be lost from view of the handlers.
  if (node->getUserData()) return false;
  VHSprite* scoop = VHSprite::create(ballPicture(node->getTag()).c_str(), true);
  if (!scoop) {
    vhlog::warn("P009::onFoodTouchBegin: no scoop picture for %d", node->getTag());
    return false;
  }
  scoop->setScale(1);
  scoop->setPosition(convertToNodeSpace(P009::worldPositionOf(node)));
  addChild(scoop, kScoopZOrder);
  // Taken while the scoop still sits at the tub, so the saved position is where onFoodTouchEnd
  // flies it back to.
  scoop->saveCurrentProperties();
  node->setUserData(scoop);
  // The touch location is in the space of the tub's parent, while the scoop is a child of the
  // scene, hence the way through world space.
  const Vec2 finger = node->getParent()->convertToWorldSpace(event->location);
  scoop->runAction(engine::Spawn::create(engine::MoveTo::create(kLiftSeconds, convertToNodeSpace(finger)),
                                         engine::ScaleTo::create(kLiftSeconds, scoop->getSavedScale()), nullptr));
  setSceneEnable(false);
  Common::sound.play("Common:006");
  return true;
}

bool P009::onFoodTouchMoving(engine::Node* node, VHTouchEvent* event) {
  auto* scoop = static_cast<engine::Node*>(node->getUserData());
  if (!scoop) return false;
  // The finger's step is added in world space and converted back, so the scoop keeps pace with the
  // finger even if its parent is scaled.
  scoop->setPosition(inParentOf(scoop, P009::worldPositionOf(scoop) + event->worldDeltaFromLast));
  VHBase* tub = VHBase::convertToVHBase(node);
  const bool over = diyLayer && diyLayer->getContentRectInWorld().containsPoint(P009::worldPositionOf(scoop));
  if (isGameOver) {
    cancelTouch(tub, event);
    // Called by hand after the cancel so that the scoop flies back and the tub's user data is
    // cleared.
    onFoodTouchEnd(node, event);
    return false;
  }
  // With three balls on the cone a scoop is not accepted and simply stays with the finger.
  if (!over || ballCount > 2) return false;
  KXTipHelper::stopFingerDragTip(sceneJson);
  cancelTouch(tub, event);
  if (s_isNovice) tub->setEnabled(false, true);
  // Counted when the scoop is accepted, but its flavour joins ballFlavours only on landing. Until
  // then ballCount is one ahead of the list, and the items stay disabled from the touch begin.
  ++ballCount;
  // Each count has its own group, with ball k as child k - 1. For the second ball this is "tuo002"
  // and its child 1; if the group is too short the scoop fades where it is.
  engine::Node* group = sceneJson->getSubNode(VHUtils::stringAddInt("tuo", ballCount, 3));
  engine::Node* place = group && static_cast<int>(group->getChildren().size()) >= ballCount
                            ? group->getChildren()[ballCount - 1]
                            : nullptr;
  const Vec2 to = place ? inParentOf(scoop, P009::worldPositionOf(place)) : scoop->getPosition();
  scoop->stopAllActions();
  scoop->runAction(Sequence::create(engine::MoveTo::create(kDropSeconds, to), engine::FadeOut::create(kDropSeconds),
                                    CallFunc::create([this, node] {
                                      // Runs after the move and the fade, 0.6 s after the drop.
                                      // ballCount already includes this ball, so a third one
                                      // leaves the tubs closed here.
                                      setSceneEnable(true);
                                      onFoodMovingBall(node);
                                      // Frees the tub for its next scoop before RemoveSelf drops
                                      // the node it pointed to.
                                      node->setUserData(nullptr);
                                      if (s_isNovice) noviceTips(3);
                                      Common::sound.play("P009:010");
                                    }),
                                    engine::RemoveSelf::create(true), nullptr));
  return false;
}

void P009::onFoodTouchEnd(engine::Node* node, VHTouchEvent*) {
  auto* scoop = static_cast<VHSprite*>(node->getUserData());
  // No scoop means there is nothing to send back.
  if (!scoop) return;
  scoop->stopAllActions();
  scoop->runAction(Sequence::create(engine::MoveTo::create(kDropSeconds, scoop->getSavedPosition()),
                                    engine::FadeOut::create(kDropSeconds), CallFunc::create([this, node] {
                                      // Cleared only after the flight home, so the tub refuses
                                      // touches until the scoop is gone.
                                      node->setUserData(nullptr);
                                      setSceneEnable(true);
                                    }),
                                    engine::RemoveSelf::create(true), nullptr));
}

// Adds the landed ball and redraws the whole stack in the group for the new count. With flavour 1
// and topping 3 already there, a second ball of flavour 4 gives parts {1, 4, 3}: "tuo001" is
// hidden and "tuo002" is drawn with both balls.
void P009::onFoodMovingBall(engine::Node* tub) {
  const int flavour = tub->getTag();
  ballFlavours.push_back(flavour);
  std::vector<int> parts = ballFlavours;
  parts.push_back(ballTopping);
  switch (ballCount) {
    case 1:
      // The first ball covers the bare cone's topping. Only its picture is hidden; coneTopping
      // keeps its value.
      if (engine::Node* bare = sceneJson->getSubNode("candy_s")) bare->setVisible(false);
      creatIdeaOneBall(diyLayer, parts, false);
      break;
    case 2:
      // The larger group draws the lower ball again, so the smaller group must go or both would
      // show.
      if (engine::Node* below = sceneJson->getSubNode("tuo001")) below->setVisible(false);
      creatIdeaTwoBall(diyLayer, parts, false);
      break;
    case 3:
      if (engine::Node* below = sceneJson->getSubNode("tuo002")) below->setVisible(false);
      creatIdeaThreeBall(diyLayer, parts, false);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- bottles

bool P009::onSugarTouchBegin(engine::Node* node, VHTouchEvent* event) {
  const std::vector<engine::Node*>& children = sceneJson->getChildren();
  // Lifts the bottle one above the last child of the layout, so if that has order 12 the bottle
  // gets 13 and is drawn over it.
  node->setLocalZOrder(children.empty() ? 1 : children.back()->getLocalZOrder() + 1);
  node->stopAllActions();
  // The bottle itself moves, not a copy, so the location can be used directly in its parent's
  // space.
  node->runAction(engine::MoveTo::create(kLiftSeconds, event->location));
  Common::sound.play("Common:005");
  setSceneEnable(false);
  setSceneJsonNodeShadowIsVisible(node, false);
  return true;
}

bool P009::onSugarTouchMoving(engine::Node* node, VHTouchEvent* event) {
  VHBase* bottle = VHBase::convertToVHBase(node);
  // Sends the bottle home and brings its shadow back, but does not ask for enabling, since the
  // game is over.
  if (isGameOver) {
    cancelTouch(bottle, event);
    KXActionHelper::restoreNodeToSavedProperty(node, kDropSeconds,
                                               [this, node] { setSceneJsonNodeShadowIsVisible(node, true); });
    return false;
  }
  if (!diyLayer || !diyLayer->getContentRectInWorld().containsPoint(P009::worldPositionOf(node))) return true;
  KXTipHelper::stopFingerDragTip(sceneJson);
  cancelTouch(bottle, event);
  if (s_isNovice) bottle->setEnabled(false, true);
  node->stopAllActions();
  auto* skeleton =
      node->getChildren().empty() ? nullptr : dynamic_cast<VHSkeletonAnimation*>(node->getChildren().front());
  // A missing skeleton or animation counts as 0 seconds. The delays below then shrink, but the
  // topping is still applied and the bottle still returns.
  const float first = P009::animationSeconds(skeleton, "aniMation01");
  const float second = P009::animationSeconds(skeleton, "aniMation02");
  const float third = P009::animationSeconds(skeleton, "aniMation03");
  const Vec2 pour = inParentOf(node, P009::worldPositionOf(diyLayer) + kPourOffset);
  node->runAction(Sequence::create(
      engine::MoveTo::create(kDropSeconds, pour), CallFunc::create([=] {
        if (skeleton) {
          skeleton->playAnimation("aniMation01", false, 0);
          // Each following animation is queued with the length of the one before it, so the three
          // play back to back.
          skeleton->addAnimation("aniMation02", false, 0, first);
          skeleton->addAnimation("aniMation03", false, 0, second);
        }
        // Times count from the bottle's arrival. With lengths of 0.5, 1 and 0.5 s the sound comes
        // at 0.5, the topping at 1.5 and the way home begins at 2.
        KXUtils::delayExecuteWithNode(this, first, CallFunc::create([] { Common::sound.play("P009:015"); }));
        KXUtils::delayExecuteWithNode(this, first + second,
                                      CallFunc::create([this, node] { onSugarMovingCandy(node); }));
        KXUtils::delayExecuteWithNode(this, first + second + third, CallFunc::create([this, node] {
                                        KXActionHelper::restoreNodeToSavedProperty(node, kDropSeconds, [this, node] {
                                          setSceneEnable(true);
                                          setSceneJsonNodeShadowIsVisible(node, true);
                                          // The last tutorial step waits for the bottle to be
                                          // back, so it does not hang over the cone to be served.
                                          if (s_isNovice) noviceTips(4);
                                        });
                                      }));
      }),
      nullptr));
  return false;
}

void P009::onSugarTouchEnd(engine::Node* node, VHTouchEvent*) {
  // Items are enabled in the callback of the return, not at once.
  KXActionHelper::restoreNodeToSavedProperty(node, kDropSeconds, [this, node] {
    setSceneEnable(true);
    setSceneJsonNodeShadowIsVisible(node, true);
  });
}

// Without balls the topping belongs to the cone, otherwise to the top of the balls; the two are
// kept in separate members. A second topping replaces the first. With flavours {1, 4} and topping
// 2, parts becomes {1, 4, 2} and "tuo002" is redrawn.
void P009::onSugarMovingCandy(engine::Node* bottle) {
  const int topping = bottle->getTag();
  if (ballCount == 0) {
    coneTopping = topping;
    creatIdeaSugar(diyLayer, topping);
    return;
  }
  ballTopping = topping;
  std::vector<int> parts = ballFlavours;
  parts.push_back(topping);
  if (ballCount == 1) {
    creatIdeaOneBall(diyLayer, parts, false);
  } else if (ballCount == 2) {
    if (engine::Node* below = sceneJson->getSubNode("tuo001")) below->setVisible(false);
    creatIdeaTwoBall(diyLayer, parts, false);
  } else {
    if (engine::Node* below = sceneJson->getSubNode("tuo002")) below->setVisible(false);
    creatIdeaThreeBall(diyLayer, parts, false);
  }
}

// ---------------------------------------------------------------- the counter cone

bool P009::onCreamTouchBegin(engine::Node*, VHTouchEvent* event) {
  // A copy is dragged, while diyLayer stays the source of the drag and the layer the drawing code
  // refers to.
  touchAbleWithDragItem(diyLayer, event, diyLayer->getSavedScale(), Vec2(0, 0), "Common:005");
  setSceneEnable(false);
  return true;
}

bool P009::onCreamTouchMoving(engine::Node*, VHTouchEvent* event) {
  auto* copy = dynamic_cast<VHLayer*>(touchMoveWithDragItem(diyLayer, event));
  if (!copy) return false;
  // The receivers are tried in turn and the first to take the copy ends the step, so one cone is
  // never both served and thrown away. In the tutorial only the left customer is tried, as the
  // tips follow leftWish.
  if (modelEatCream(leftCustomer, copy, event) || s_isNovice) return false;
  if (modelEatCream(rightCustomer, copy, event)) return false;
  creamThrowInRecycle(copy, event);
  return false;
}

void P009::onCreamTouchEnd(engine::Node*, VHTouchEvent*) {
  touchEndedWithDragItem(diyLayer, 0, [this] { setSceneEnable(true); });
}

bool P009::creamThrowInRecycle(VHLayer* copy, VHTouchEvent* event) {
  // Any overlap of the two rectangles is enough here, unlike the point test used when building.
  if (!recycleLayer || !copy || !recycleLayer->getContentRectInWorld().intersectsRect(copy->getContentRectInWorld()))
    return false;
  cancelTouch(diyLayer, event);
  copy->stopAllActions();
  VHBase* front = sceneJson->getSubBase("recycle_front");
  engine::Node* frontNode = front ? front->nodeInstance() : nullptr;
  // Aims above the front part of the bin; if that is missing, the copy drops from where it is.
  const Vec2 above =
      frontNode ? inParentOf(copy, P009::worldPositionOf(frontNode) + Vec2(0, kBinRise)) : copy->getPosition();
  copy->runAction(Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(kDropSeconds, above),
                            engine::ScaleTo::create(kDropSeconds, kBinScale * diyLayer->getSavedScale()), nullptr),
      CallFunc::create([this, copy, front] {
        // Moved into the bin's layer between rise and fall, one below the front part's saved order
        // (5 gives 4), so that the cone disappears behind it.
        KXUtils::reorderNodeToOtherParent(copy, recycleLayer, front ? front->getSavedZOrder() - 1 : 0);
        Common::sound.play("P009:012");
      }),
      engine::MoveBy::create(kDropSeconds, Vec2(0, -kBinRise)), CallFunc::create([this, copy, frontNode] {
        // Null because no customer is involved. The counter cone is then cleared while the copy, a
        // node of its own, is still finishing its fall.
        recoverCreamData(nullptr);
        setCreamLayerVisable(diyLayer);
        diyLayer->setUserData(nullptr);
        setSceneEnable(true);
        // Must follow setSceneEnable(true), which may enable this layer; the cone has just been
        // emptied and should not be picked up.
        diyLayer->setEnabled(false);
        const int z = frontNode && frontNode->getParent() ? frontNode->getParent()->getLocalZOrder() + 1 : 0;
        // Placed at the copy's position, so it has to run before RemoveSelf takes the copy out of
        // the tree.
        VHUtils::playParticle("particles/magic.plist", sceneJson, z, true, false,
                              sceneJson->convertToNodeSpace(P009::worldPositionOf(copy)), 1, 0);
        Common::sound.play("P009:016");
      }),
      engine::FadeOut::create(kDropSeconds), engine::RemoveSelf::create(true), nullptr));
  return true;
}

// ---------------------------------------------------------------- the tutorial

void P009::noviceTips(int step) {
  // The tutorial reads a wish of cone, one ball and topping. For {2, 1, 3} step 1 points at
  // "cone002", step 2 at "food001" and step 3 at bottles[2].
  if (leftWish.size() < 3) {
    vhlog::warn("P009::noviceTips: no tutorial wish for step %d", step);
    return;
  }
  engine::Node* target = nullptr;
  switch (step) {
    case 1: target = sceneJson->getSubNode(VHUtils::stringAddInt("cone", leftWish[0], 3)); break;
    case 2: target = sceneJson->getSubNode(VHUtils::stringAddInt("food", leftWish[1], 3)); break;
    case 3:
      // Toppings count from 1 and bottles from 0. Topping 0 or one beyond the list leaves no
      // target, and the step ends with a warning.
      if (leftWish[2] >= 1 && leftWish[2] <= static_cast<int>(bottles.size())) target = bottles[leftWish[2] - 1];
      break;
    default: target = diyLayer; break;
  }
  if (!target) {
    vhlog::warn("P009::noviceTips: no target for step %d", step);
    return;
  }
  const Vec2 at = sceneJson->convertToNodeSpace(P009::worldPositionOf(target));
  if (tipCircle) {
    tipCircle->stopAllActions();
    // The spotlight appears in place for the first step and glides from the previous target in
    // later ones.
    if (step == 1)
      tipCircle->setPosition(at);
    else
      tipCircle->runAction(engine::MoveTo::create(kTipMoveSeconds, at));
  }
  // The mask fades in once, at step 1, and is left alone afterwards.
  if (step == 1 && tipMask) {
    tipMask->stopAllActions();
    tipMask->setOpacity(0);
    tipMask->setVisible(true);
    tipMask->runAction(engine::FadeIn::create(kTipMoveSeconds));
  }
  // This is what opens the step: setSceneEnable returns early in the tutorial, so only the target
  // is switched on here.
  if (VHBase* base = VHBase::convertToVHBase(target)) base->setEnabled(true, true);
  Vec2 to = sceneJson->convertToNodeSpace(P009::worldPositionOf(diyLayer));
  // Serving ends at the customer instead of the counter cone. The point is half the customer's
  // height above its position, less 50: a height of 400 gives 150 when the parent is unscaled.
  if (step == 4 && leftCustomer) {
    const Vec2 mouth = P009::worldPositionOf(leftCustomer) + Vec2(0, leftCustomer->getContentSize().height / 2);
    to = inParentOf(leftCustomer, mouth) - Vec2(0, 50);
  }
  if (VHSprite* finger = KXTipHelper::playFingerDragTip(sceneJson, at, to, 0, static_cast<unsigned>(-2), nullptr, 0, 0))
    finger->setRotation(0);
}

void P009::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  // From here until the snapshot closes, visit leaves the mask alone and its texture keeps the
  // last drawn picture.
  tipMaskDrawable = false;
}

void P009::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  tipMaskDrawable = true;
}

void P009::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
  PBase::visit(renderer, parentTransform, parentFlags);
  // Redrawn on each visit while the tutorial runs, because the spotlight may be gliding to a new
  // target.
  if (s_isNovice && tipMaskDrawable) drawNoviceMask();
}

void P009::drawNoviceMask() {
  if (!tipMask || !tipShade || !tipCircle) return;
  // Cleared to transparent first, or the spotlight's earlier positions would stay in the texture.
  tipMask->beginWithClear(0, 0, 0, 0);
  // Shade and circle are visible only while they are drawn into the mask; an invisible node would
  // draw nothing, and leaving them visible would show them in the scene itself.
  tipShade->setVisible(true);
  tipCircle->setVisible(true);
  engine::Renderer::getInstance()->visit(tipShade);
  // After the shade, since the circle has to act on what the shade has already drawn.
  engine::Renderer::getInstance()->visit(tipCircle);
  tipMask->end();
  engine::RenderTexture::renderNow();
  tipShade->setVisible(false);
  tipCircle->setVisible(false);
  if (engine::Texture2D* texture = tipMask->getTexture()) texture->setAntiAliasTexParameters();
}
