// Mask making: its registration, the scene frame, the stage machine and the
// first stage (tracing with the pen, cutting with the scissors).
#include "game/dressup/P006.h"
#include "bridge/VHLog.h"
#include "engine/ProcessState.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/MaskNodes.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

using masks::numbered;
using masks::topZOrder;
using masks::worldOf;

// Builds the scene and runs the first stage: the tools wait off screen until the scene transition
// ends, then the pen slides in, a finished tracing swaps the drawing layer for the mask picture,
// and the scissors follow. Both tools share one cycle of touch begin, move and end, with a finger
// hint that re-arms itself as a tagged timer on the scene and is cancelled by the next touch. A
// finished tool is sent away, and the callback at the end of that exit starts the next step. From
// then on the next button drives `stage`, which changes only after the old picker is gone.
const PLoader s_loader(GameNumber::P023, &P006::createSceneNode, &P006::asyncLoadSceneResource);

void logMissing(const char* where, const char* key) { vhlog::warn("%s: %s %s", where, "the layout has no", key); }

// The play frame's top right corner in `space`.
Vec2 topRightIn(Node* space) {
  // The corner is in world coordinates, so it is converted into the space of the node that will be
  // placed; a null `space` gets the world point back unchanged.
  const Vec2 corner =
      Common::getVisibleOrigin() + Vec2(Common::getVisibleSize().width, Common::getVisibleSize().height);
  return space ? space->convertToNodeSpace(corner) : corner;
}

// Runs `callback` on `node` after `delay`, under `tag`.
void delayTagged(Node* node, int tag, float delay, const std::function<void()>& callback) {
  // The tag is what lets the stop methods cancel a waiting hint with stopActionByTag before it
  // fires.
  engine::Action* action = Sequence::create(DelayTime::create(delay), CallFunc::create(callback));
  action->setTag(tag);
  node->runAction(action);
}

}  // namespace

// Static, so its value outlives a single scene; celebrateSticker counts it up with each sticker.
int P006::s_stickerParticleCounter = 0;

namespace {
// Runs during static initialisation and hands over a function that zeroes the counter. The counter
// has a constant initialiser, so it is already set up by then.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("P006", [] { P006::s_stickerParticleCounter = 0; });
}  // namespace

engine::Node* P006::createSceneNode(void* userData) { return PBase::createSceneNode<P006>(userData); }

// Preloads the same layout file that init() reads, so the two must keep using kLayoutFile.
void P006::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

int P006::maskNum() {
  const int n = engine::UserSettings::getInstance()->getIntegerForKey(kMaskNumKey, 1);
  // A stored 7, for example, is logged and becomes 1. The range matters because the number goes
  // straight into picture paths and picker names.
  if (n >= 1 && n <= 6) return n;
  vhlog::warn("%s: %s %d", "P006::maskNum", "no such mask, making mask 1 of", n);
  return 1;
}

P006::P006() = default;

P006::~P006() = default;

std::string P006::linePicture(int n) const {
  char path[96];
  // Mask 2 with n = 3 gives "game/03_minigame/p006/002/line003.png", 37 characters, well within
  // the buffer.
  std::snprintf(path, sizeof path, kLinePicture, m_mask, n);
  return path;
}

Vec2 P006::maskWorldPosition() const { return maskPicture ? worldOf(maskPicture) : Vec2(); }

// Fails when the base, the layout or the mask picture is missing. Other missing layout nodes are
// only logged, and the code that uses them checks for null.
bool P006::init() {
  if (!PBase::init()) return false;
  // Must be set before the init calls below, which build picture paths and picker names from it.
  m_mask = maskNum();
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P006::init", "no layout", kLayoutFile);
    return false;
  }
  maskPicture = sceneJson->getSubSprite("tipline");
  if (!maskPicture) {
    // Every stage lives on the mask picture.
    logMissing("P006::init", "tipline");
    return false;
  }
  // initPen() has to come before initMaskParrentScroll(), which clones the pattern pen from `pen`
  // and reads its saved position.
  initPen();
  initCut();
  initMaskColorScroll();
  initMaskParrentScroll();
  initClickMaskTouch();
  starBar = StarBar::create(this, 1.0f);
  progressBar = StarProgressBar::create(this, kDirectionLeft);
  return true;
}

// Play starts here and not in init(), so the pen slides in and the hint timers begin only once the
// transition is over.
void P006::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  // The bar is held through a more general pointer, so it is cast back before show(); a failed
  // creation gives null and is skipped.
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, 0.5f);
  if (progressBar) progressBar->show(true, 1.0f, false);
  beginAnimition();
}

void P006::onExit() { PBase::onExit(); }

// ---------------------------------------------------------------- set-up

void P006::initPen() {
  pen = sceneJson->getSubSprite("pen");
  guideLine = sceneJson->getSubSprite("line");
  // Three pictures of the mask take part: 1 is the guide line that blinks as a hint, 2 is what the
  // mask picture shows after tracing, and 3 is what the strokes uncover.
  if (guideLine)
    KXUtils::replaceSpritePic(guideLine, linePicture(1).c_str());
  else
    logMissing("P006::initPen", "line");
  KXUtils::replaceSpritePic(maskPicture, linePicture(2).c_str());
  drawLayer = KXDrawLayer::create(maskPicture);
  if (drawLayer) {
    drawLayer->addRender("line", nullptr);
    drawLayer->changeRenderFile("line", linePicture(3));
    // The checker must exist before the first stroke.
    drawLayer->isDrawFinish(engine::Size(10, 10), 0.95f, kCheckSeconds);
  }
  // Hidden until finishTracing(), which removes the drawing layer and shows this picture in its
  // place.
  maskPicture->setVisible(false);
  if (!pen) return logMissing("P006::initPen", "pen");
  // Only the x position changes. The saved position is not touched here and later serves as the
  // target of the slide in.
  pen->setPositionX(topRightIn(pen->getParent()).x + kOffScreen);
  pen->noClickMoveEffect();
  pen->setMoveAble(true);
  // Disabled while off screen; beginAnimition() enables the pen once it has arrived.
  pen->setEnabled(false, true);
  pen->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return onPenTouchBegin(node, event); });
  pen->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return onPenTouchMoving(node, event); });
  pen->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { onPenTouchEnd(node, event); });
}

void P006::initCut() {
  scissors = sceneJson->getSubNodeAs<VHSkeletonAnimation>("cut");
  // Set up like the pen: parked to the right of the frame and disabled until cutAnimation() brings
  // the scissors in.
  if (scissors) {
    scissors->setPositionX(topRightIn(scissors->getParent()).x + kOffScreen);
    scissors->noClickMoveEffect();
    scissors->setMoveAble(true);
    scissors->setEnabled(false, true);
    scissors->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return onCutTouchBegin(node, event); });
    scissors->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return onCutTouchMoving(node, event); });
    scissors->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { onCutTouchEnd(node, event); });
  } else {
    logMissing("P006::initCut", "cut");
  }
  // Looks up "paper001" to "paper004". A missing piece is logged and left out of the list, so
  // cutting does not wait for it.
  for (int i = 1; i <= kPaperCount; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "paper%03d", i);
    if (VHSprite* piece = sceneJson->getSubSprite(key))
      paperPieces.emplace_back(piece);
    else
      logMissing("P006::initCut", key);
  }
}

// ---------------------------------------------------------------- tools' particles and exits

void P006::startToolParticle(VHBase* tool, const Vec2& at, bool centred) {
  Node* node = tool->nodeInstance();
  // The node's user data doubles as the "already burning" mark. A second touch before
  // stopToolParticle() has run keeps the running particle and does not add another.
  if (node->getUserData()) return;
  engine::ParticleSystemQuad* wand = KXUtils::playParticle("particles/wand.plist", node, kParticleZOrder);
  if (!wand) return;
  // `at` is in the tool's own space, since the particle is its child. With `centred` the particle
  // stays where playParticle put it.
  if (!centred) wand->setPosition(at);
  node->setUserData(wand);
  (node == pen ? m_penParticle : m_cutParticle) = wand;
}

// Works with no particle held, too. Clearing the user data is essential: while it is set,
// startToolParticle() returns at once and the next touch gets no particle.
void P006::stopToolParticle(VHBase* tool) {
  Node* node = tool->nodeInstance();
  engine::RefPtr<engine::ParticleSystemQuad>& held = node == pen ? m_penParticle : m_cutParticle;
  if (held) held->removeFromParent();
  held = nullptr;
  node->setUserData(nullptr);
}

// The node is not removed here: `removed` has to do that and clear the member pointer. It runs as
// the last step of the tool's own action, so stopping the tool's actions on the way would also
// drop the next stage.
void P006::sendToolAway(Node* tool, const std::function<void()>& removed) {
  auto* base = VHBase::convertToVHBase(tool);
  // The saved height is used because the tool may have been dragged anywhere; it leaves level with
  // its resting place.
  const float y = base ? base->getSavedPosition().y : tool->getPositionY();
  // The play frame's right edge, taken as is in the tool's parent space.
  const float x = Common::getVisibleOrigin().x + Common::getVisibleSize().width + kOffScreen;
  Common::sound.play("Common:003");
  // Drops the swaying and any pending return to rest, which would otherwise pull against the exit
  // move.
  tool->stopAllActions();
  tool->runAction(Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(0.5f, Vec2(x, y))),
                                   CallFunc::create(removed), nullptr));
}

// ---------------------------------------------------------------- the pen

void P006::beginAnimition() {
  // Timeline after the half second wait: the pen slides for 0.5 s, rests for 0.5 s and is enabled
  // at 1 s. The hint timer starts together with the slide, so the first hint comes 3 s after the
  // pen can be used.
  KXUtils::delayExecuteWithNode(
      this, 0.5f, CallFunc::create([this] {
        if (!pen) return;
        Common::sound.play("Common:003");
        KXUtils::playVoice("P006:006", 0, 0);
        setNoOperationCallback(kToolIdleSeconds, [] { KXUtils::playVoice("P006:006", 0, 0); });
        pen->runAction(
            Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, pen->getSavedPosition())),
                             DelayTime::create(0.5f), CallFunc::create([this] {
                               KXActionHelper::playSuspenAction(pen);
                               pen->setEnabled(true, true);
                             }),
                             nullptr));
        delayTagged(this, kPenTipTag, 4.0f, [this] { penTip(); });
      }));
}

// Re-arms itself under the same tag, so one pending timer exists at a time. The guide line blinks
// the first time only: that round waits 2.5 + 4 = 6.5 s, later rounds 6.7 s.
void P006::penTip() {
  if (!pen) return;
  KXActionHelper::playBounceAction(pen, 1, true);
  if (guideLine) {
    if (VHSprite* finger = KXTipHelper::playFingerDragTip(sceneJson, pen->getPosition(), guideLine->getPosition(), 0, 1,
                                                          nullptr, 1.0f, 5.0f))
      finger->setRotation(0);
  }
  if (!penTipShown) {
    penTipShown = true;
    if (guideLine) {
      guideLine->setVisible(true);
      guideLine->runAction(engine::Blink::create(2.5f, 5));
    }
    delayTagged(this, kPenTipTag, 2.5f + 4.0f, [this] { penTip(); });
  } else {
    delayTagged(this, kPenTipTag, 6.7f, [this] { penTip(); });
  }
}

// Called at the start of each pen touch. It cancels the timer and the finger, then resets scale
// and position, because the bounce may have been caught halfway.
void P006::stopPenTip() {
  if (!pen) return;
  if (guideLine) {
    guideLine->stopAllActions();
    // A blink stopped halfway can leave the line invisible, so it is shown explicitly.
    guideLine->setVisible(true);
  }
  stopActionByTag(kPenTipTag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  pen->setScaleX(pen->getSavedScaleX());
  pen->setScaleY(pen->getSavedScaleY());
  pen->setPosition(pen->getSavedPosition());
}

// The order matters: stopPenTip() first puts the pen back at rest, then the pen is raised above
// the rest of the layout and moves to the finger.
bool P006::onPenTouchBegin(Node*, VHTouchEvent* event) {
  stopPenTip();
  pen->setLocalZOrder(topZOrder(sceneJson) + 1);
  if (event && event->touch) {
    // The offset is added in world space before the conversion, so the pen goes 14 to the right of
    // and 40 below the touch point.
    const Vec2 target = pen->getParent()->convertToNodeSpace(event->touch->getLocation() + Vec2(14, -40));
    pen->stopAllActions();
    pen->runAction(engine::MoveTo::create(0.15f, target));
  }
  Common::sound.play("Common:005");
  if (drawLayer) drawLayer->drawTouchAble(event, "line", Vec2(-38, 96));
  startToolParticle(pen, Vec2(73, 58), false);
  return true;
}

// Extends the stroke, then checks its coverage. Once finishTracing() has cleared `drawLayer`,
// further moves pass through without drawing.
bool P006::onPenTouchMoving(Node*, VHTouchEvent* event) {
  if (!drawLayer) return true;
  drawLayer->drawTouchMove(event);
  // A point offset from the pen's position, used only to decide whether the drawing sound plays.
  // It must be over the guide line, and the sound is not restarted while it still plays.
  const Vec2 tip = pen->getParent()->convertToWorldSpace(pen->getPosition() + Vec2(-52, 140));
  if (drawLayer->isDrawFinish(engine::Size(10, 10), kTraceRatio, kCheckSeconds)) {
    finishTracing(event);
  } else if (!Common::sound.isPlaying("P006:010") && guideLine &&
             guideLine->getContentRectInWorld().containsPoint(tip)) {
    Common::sound.play("P006:010");
  }
  return true;
}

// Called from within a pen move. The stroke is closed before the layer is removed, and the
// pointers are cleared at once because the pen's touch handlers test them.
void P006::finishTracing(VHTouchEvent* event) {
  if (progressBar) progressBar->lightStar(false, true);
  drawLayer->showFullContent();
  drawLayer->drawTouchEnd(event);
  pen->setEnabled(false, true);
  if (event) pen->cancelThisTouch(event->touch);
  if (guideLine) guideLine->removeFromParent();
  guideLine = nullptr;
  drawLayer->removeFromParent();
  drawLayer = nullptr;
  maskPicture->setVisible(true);
  KXUtils::playParticle("particles/yellowstar.plist", maskPicture, kParticleZOrder);
  Common::sound.play("Common:015");
  stopToolParticle(pen);
  // An empty callback replaces the pen's spoken reminder, so it cannot be heard while the tools
  // change over.
  setNoOperationCallback(kToolIdleSeconds, [] {});
  sendToolAway(pen, [this] {
    pen->removeFromParent();
    pen = nullptr;
    cutAnimation();
  });
}

void P006::onPenTouchEnd(Node*, VHTouchEvent* event) {
  if (drawLayer) drawLayer->drawTouchEnd(event);
  // The callback comes 0.5 s later, when the pen may already be gone, so it checks `pen` first.
  // Back at rest, the pen sways again and a new hint is due in 4 s.
  KXActionHelper::restoreNodeToSavedProperty(pen, 0.5f, [this] {
    if (!pen) return;
    stopToolParticle(pen);
    pen->restoreSavedZOrder();
    KXActionHelper::playSuspenAction(pen);
    delayTagged(this, kPenTipTag, 4.0f, [this] { penTip(); });
  });
}

// ---------------------------------------------------------------- the scissors

void P006::cutAnimation() {
  // With no scissors in the layout the cutting step is skipped and the game goes on to the
  // colours.
  if (!scissors) return beginColorStage();
  Common::sound.play("Common:003");
  KXUtils::playVoice("P006:007", 0, 0);
  setNoOperationCallback(kToolIdleSeconds, [] { KXUtils::playVoice("P006:007", 0, 0); });
  scissors->runAction(
      Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, scissors->getSavedPosition())),
                       DelayTime::create(0.5f), CallFunc::create([this] {
                         KXActionHelper::playSuspenAction(scissors);
                         scissors->setEnabled(true, true);
                       }),
                       nullptr));
  // Started together with the slide, as for the pen: the scissors are enabled after 1 s and the
  // first hint follows at 4 s.
  delayTagged(this, kCutTipTag, 4.0f, [this] { cutTip(); });
}

// Repeats every 6.7 s until stopCutTip() cancels the timer or the scissors are gone.
void P006::cutTip() {
  if (!scissors) return;
  KXActionHelper::playBounceAction(scissors, 1, true);
  if (VHSprite* finger = KXTipHelper::playFingerDragTip(sceneJson, scissors->getPosition(), maskPicture->getPosition(),
                                                        0, 1, nullptr, 1.0f, 5.0f))
    finger->setRotation(0);
  delayTagged(this, kCutTipTag, 6.7f, [this] { cutTip(); });
}

void P006::stopCutTip() {
  if (!scissors) return;
  stopActionByTag(kCutTipTag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  scissors->setScaleX(scissors->getSavedScaleX());
  scissors->setScaleY(scissors->getSavedScaleY());
  scissors->setPosition(scissors->getSavedPosition());
}

bool P006::onCutTouchBegin(Node*, VHTouchEvent* event) {
  stopCutTip();
  scissors->setLocalZOrder(topZOrder(sceneJson) + 1);
  scissors->stopAllActions();
  if (event) scissors->runAction(engine::MoveTo::create(0.15f, event->location));
  Common::sound.play("Common:005");
  startToolParticle(scissors, Vec2(), true);
  return true;
}

// Cuts the piece under the scissors' own position, not under the finger. Each accepted cut fades
// the piece by one step, and the last piece removed ends the stage.
bool P006::onCutTouchMoving(Node*, VHTouchEvent* event) {
  const Vec2 at = worldOf(scissors);
  // Iterates over a copy because pieces are erased from `paperPieces` inside the loop. The copy's
  // references also keep a piece alive after it has been erased and removed from its parent.
  const std::vector<engine::RefPtr<VHSprite>> pieces = paperPieces;
  for (const auto& piece : pieces) {
    // The hit test comes first, so the rate limit is asked only when the scissors are over a
    // piece.
    if (!piece->getContentRectInWorld().containsPoint(at) || !KXUtils::canClick("cut", kCutInterval)) continue;
    if (scissors->getPlayingAnimationName(0).empty()) scissors->playAnimation("aniCut", false, 0);
    // A fully opaque piece goes from 255 to 175, then to 95. As 95 is not above kCutGoneOpacity
    // (100), the second cut removes it. The clamp to 0 keeps the cast to uint8_t from wrapping
    // round.
    const int opacity = std::max(0, static_cast<int>(piece->getOpacity()) - kCutOpacityStep);
    piece->setOpacity(static_cast<uint8_t>(opacity));
    Common::sound.play("P006:009");
    if (opacity > kCutGoneOpacity) continue;
    piece->setOpacity(0);
    if (engine::ParticleSystemQuad* magic = KXUtils::playParticle("particles/magic.plist", sceneJson, kParticleZOrder))
      magic->setPosition(sceneJson->convertToNodeSpace(worldOf(piece.get())));
    paperPieces.erase(std::find_if(paperPieces.begin(), paperPieces.end(),
                                   [&](const engine::RefPtr<VHSprite>& p) { return p.get() == piece.get(); }));
    piece->removeFromParent();
    if (!paperPieces.empty()) {
      Common::sound.play("Common:057");
    } else {
      finishCutting(event);
      break;
    }
  }
  return true;
}

// The star and the sparkle come at once, while the colour stage waits for the 0.5 s exit. Until
// then `scissors` still points to a live node.
void P006::finishCutting(VHTouchEvent* event) {
  if (event) scissors->cancelThisTouch(event->touch);
  scissors->setEnabled(false, true);
  stopToolParticle(scissors);
  setNoOperationCallback(kToolIdleSeconds, [] {});
  sendToolAway(scissors, [this] {
    scissors->removeFromParent();
    scissors = nullptr;
    beginColorStage();
  });
  if (progressBar) progressBar->lightStar(true, true);
  KXUtils::playParticle("particles/yellowstar.plist", maskPicture, kParticleZOrder);
  Common::sound.play("Common:015");
}

void P006::onCutTouchEnd(Node*, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(scissors, 0.5f, [this] {
    if (!scissors) return;
    stopToolParticle(scissors);
    scissors->restoreSavedZOrder();
    KXActionHelper::playSuspenAction(scissors);
    delayTagged(this, kCutTipTag, 4.0f, [this] { cutTip(); });
  });
}

// ---------------------------------------------------------------- the stage machine

void P006::nextButtonClicked(Node*, VHTouchEvent*) {
  // `stage` changes only after kStageDelay, so without this a second tap in between would run the
  // same ending twice.
  if (nextButton) nextButton->setEnabled(false, true);
  switch (stage) {
    case 1:
      if (colorPicker) {
        colorPicker->setEnabled(false, true);
        colorPicker->hide(true, true, 0);
      }
      // The picker is told to hide first and is removed after the delay; `stage` is already 2 when
      // the pattern stage is set up.
      KXUtils::delayExecuteWithNode(this, kStageDelay, CallFunc::create([this] {
                                      s_stickerParticleCounter = 0;
                                      if (colorPicker) colorPicker->removeFromParent();
                                      colorPicker = nullptr;
                                      stage = 2;
                                      beginPatternStage();
                                    }));
      break;
    case 2: {
      KXTipHelper::stopFingerDragTip(this);
      if (touchLayer) touchLayer->setVisible(false);
      if (patternPicker) {
        patternPicker->setEnabled(false, true);
        patternPicker->hide(true, true, 0);
      }
      if (patternPen) patternPen->setEnabled(false, true);
      if (cleanTool) {
        // The local pointer is captured by the sequence, so its steps do not depend on the member,
        // which is cleared before the node removes itself.
        VHSprite* tool = cleanTool;
        tool->stopAllActions();
        // The same height below the frame as in initMaskParrentScroll(): with the bottom edge at 0
        // and a tool 100 high, y is -120.
        const float y = Common::getVisibleOrigin().y - 1.2f * tool->getBoundingBox().size.height;
        tool->runAction(Sequence::create(
            CallFunc::create([tool] { tool->setEnabled(false, true); }),
            CallFunc::create([] { Common::sound.play("Common:003"); }),
            engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, Vec2(tool->getSavedPosition().x, y))),
            CallFunc::create([this] { cleanTool = nullptr; }), engine::RemoveSelf::create(true), nullptr));
      }
      if (patternPen)
        patternPen->runAction(Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create(),
                                               CallFunc::create([this] { patternPen = nullptr; }),
                                               engine::RemoveSelf::create(true), nullptr));
      // The clean tool needs 0.5 s to leave and the pattern pen 0.3 s to fade, so both end within
      // this 0.6 s and their pointers are cleared before the stickers begin.
      KXUtils::delayExecuteWithNode(this, kStageDelay, CallFunc::create([this] {
                                      if (patternPicker) patternPicker->removeFromParent();
                                      patternPicker = nullptr;
                                      stage = 3;
                                      initDecoLayer();
                                    }));
      break;
    }
    case 3: finishMask(); break;
    // In stage 0 the button has nothing to end; only its sound plays.
    default: break;
  }
  Common::sound.play("Common:button");
}
