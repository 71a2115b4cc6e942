// The barbecue's skewering: its registration, the board and the tip, the
// throws, the catching, the full skewer's flight to its slot and the end.
#include "game/cooking/P007.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/BarbecueSupport.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;
using Support = BarbecueSupport;

namespace {

// Runs the skewering as a chain of callbacks: a keyed schedule throws pieces, touch handlers test
// the skewer's tip against `m_flying`, and the end of one action sequence starts the next stage.
// `init` must come first, since it fills the skewer and slot lists and parks the moving nodes off
// screen. A catch goes through `foodPushStick`; the fourth on a skewer leads to `changeStickSp`
// and `landStick`, which picks the next skewer or ends the game. `m_ready`, `m_pieceCount` and
// `m_landing` carry the state between those callbacks.
const PLoader s_loader(GameNumber::P007, &P007::createSceneNode, &P007::asyncLoadSceneResource);

// The callers count on a result from 0 to n - 1: `makePiece` adds 1 to reach picture numbers 1 to
// 15, and `throwFood` switches on 0 to 3.
int r(int n) { return VHUtils::randomInt(n); }

}  // namespace

std::vector<engine::RefPtr<engine::Node>> P007::m_staticStickV;

void P007::releaseStaticSticks() { m_staticStickV.clear(); }

engine::Node* P007::createSceneNode(void* userData) { return PBase::createSceneNode<P007>(userData); }

void P007::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P007::P007() = default;

P007::~P007() = default;

Vec2 P007::tipPoint(engine::Node* stick) {
  const engine::Size size = stick->getContentSize();
  // The tip lies 10 units below the top edge, on the centre line: a 40 x 500 skewer has it at (20,
  // 490) in its own space. Converting through the node takes its place, turn and scale into
  // account.
  return stick->convertToWorldSpace(Vec2(size.width * 0.5f, size.height - 10));
}

// ---------------------------------------------------------------- building

bool P007::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P007::init", "no layout", kLayoutFile);
    return false;
  }
  initDialogTip();
  initStickSp();
  initIconSp();
  starBar = StarBar::create(this, 1);
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  if (auto* frame = sceneJson->getSubNodeAs<VHBase>("frame")) {
    engine::Node* node = sceneJson->getSubNode("frame");
    KXUtils::reorderNodeToOtherParent(node, this, kFrameZOrder);
    // Saved after the move to the new parent and before the node leaves the screen: the saved
    // position is where the entry slide ends, so it has to be the on-screen place in this scene's
    // space.
    frame->saveCurrentProperties();
    KXUtils::setNodeOutScreen(node, kDirectionTop);
  } else {
    Support::logMissing("P007::init", "frame");
  }
  return true;
}

void P007::initDialogTip() {
  VHSprite* tips = sceneJson->getSubSprite("tips001");
  if (!tips) {
    Support::logMissing("initDialogTip", "tips001");
    return;
  }
  // Taking the node out of the tree drops the parent's reference; this one keeps it alive until
  // the dialog has been created around it.
  engine::RefPtr<VHSprite> keep(tips);
  tips->removeFromParentAndCleanup(false);
  tips->setPosition(Vec2(winSize.width / 2, winSize.height / 2));
  m_tipDialog = QBModalDialog::create(tips, true);
  // `m_tipDialog` stays null here, which `showDialogTip` treats as a tip already closed.
  if (!m_tipDialog) return;
  addChild(m_tipDialog.get(), kTipZOrder);
  m_tipDialog->setOnDialogShown([](QBModalDialog*) { KXUtils::playVoice("P007:005", 0, 0); });
  // The cancel button and the 4 s timer both end here by way of `closeTip`, so this is where the
  // skewers begin to accept touches.
  m_tipDialog->setOnDialogClose([this](QBModalDialog*) {
    if (sceneJson) sceneJson->stopAllAnimation();
    m_tipClosed = true;
  });
  if (VHSprite* cancel = sceneJson->getSubSprite("cancle")) {
    cancel->noClickMoveEffect();
    cancel->setOnClick([this](engine::Node*, VHTouchEvent*) { closeTip(); });
  } else {
    Support::logMissing("initDialogTip", "cancle");
  }
}

// Called by the cancel button and by the timer, whichever comes first; the `isShowing` test turns
// a later call into a no-op. Stopping the dialog's actions also drops a timer that is still
// waiting.
void P007::closeTip() {
  if (!m_tipDialog || !m_tipDialog->isShowing()) return;
  m_tipDialog->stopAllActions();
  m_tipDialog->close(-1);
  Common::sound.play("Common:close");
}

void P007::showDialogTip() {
  if (!m_tipDialog) {
    // Without a dialog there is no close callback, so the gate tested in `stickTouchAble` is
    // opened here; otherwise no skewer could be picked up.
    m_tipClosed = true;
    return;
  }
  m_tipDialog->setKeyEscapeClose(false);
  m_tipDialog->show(2);
  Common::sound.play("Common:popup");
  // The timer runs on the dialog itself, which is what lets `closeTip` cancel it with
  // `stopAllActions`.
  m_tipDialog->runAction(Sequence::create(DelayTime::create(4.0f), CallFunc::create([this] { closeTip(); })));
}

void P007::initStickSp() {
  for (int i = 1; i <= kStickCount; ++i) {
    const std::string key = Support::numbered("stick%03d", i);
    VHSprite* stick = sceneJson->getSubSprite(key);
    if (!stick) {
      Support::logMissing("initStickSp", key);
      // A missing skewer is skipped, so `m_stickIndex` counts places in `m_sticks`, not the
      // numbers in the layout names. `landStick` therefore compares it with the list's size.
      continue;
    }
    m_sticks.emplace_back(stick);
    // Both the first slide in and the return after a drag go to this saved place, so it must be
    // recorded before the skewer is put below the screen.
    stick->saveCurrentProperties();
    KXUtils::setNodeOutScreen(stick, kDirectionBottom);
    stick->noClickMoveEffect();
    stick->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return stickTouchAble(n, e); });
    stick->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return stickWillMoveTo(n, e); });
    stick->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { stickTouchEnded(n, e); });
  }
  m_stickIndex = 0;
  m_stick = m_sticks.empty() ? nullptr : m_sticks.front().get();
  // Where the bottom centre of the first piece comes to rest: a skewer 40 wide at scale 1 gives
  // (20, 70). The x is worked out once here; `foodPushStick` raises the y and `landStick` resets
  // it.
  if (m_stick) m_landing = Vec2(m_stick->getContentSize().width * m_stick->getScaleX() * 0.5f, kLandingStart);
}

// The list order decides which slot is filled next: `changeStickSp` aims at the front one and
// `landStick` removes it.
void P007::initIconSp() {
  for (int i = 1; i <= kStickCount; ++i) {
    const std::string key = Support::numbered("icon%03d", i);
    if (VHSprite* slot = sceneJson->getSubSprite(key))
      m_slots.emplace_back(slot);
    else
      Support::logMissing("initIconSp", key);
  }
}

// ---------------------------------------------------------------- entry

void P007::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] {
    showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
    showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
    Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
    engine::Node* frame = sceneJson ? sceneJson->getSubNode("frame") : nullptr;
    auto* saved = dynamic_cast<VHBase*>(frame);
    // The slide needs the saved place from the touch mixin. With no board or no mixin the game
    // starts at once instead of waiting for a slide that would not come.
    if (!frame || !saved) {
      startGame();
      return;
    }
    KXActionHelper::playEaseMoveInScreenAction(
        frame, kDirectionTop, saved->getSavedPosition(), 0.5f, [this] { startGame(); }, false);
  });
}

void P007::startGame() {
  if (m_progressBar) m_progressBar->show(true, 1.0f, false);
  showStickSp();
  startThrowing();
  runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { showDialogTip(); })));
}

void P007::showStickSp() {
  // The closures hold this copy, not `m_stick`, so the delayed slide and the breathing act on the
  // skewer that was current at the call.
  VHSprite* stick = m_stick;
  if (!stick) return;
  sceneJson->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([stick] {
                                          Common::sound.play("P007:006");
                                          KXActionHelper::playEaseMoveInScreenAction(
                                              stick, kDirectionBottom, stick->getSavedPosition(), 0.5f,
                                              [stick] { KXActionHelper::playBreathAction(stick, false, 0.95f); },
                                              false);
                                        })));
}

void P007::startThrowing() {
  // A piece flies for 3.5 s and one is thrown each 0.5 s, so about seven are in the air when none
  // is caught. The key is what `stopThrowing` uses to remove the schedule.
  schedule([this](float dt) { throwFood(dt); }, kThrowInterval, kThrowKey);
}

void P007::stopThrowing() { unschedule(kThrowKey); }

void P007::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_progressBar) m_progressBar->setVisible(false);
  stopThrowing();
}

void P007::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_progressBar) m_progressBar->setVisible(true);
  startThrowing();
}

// ---------------------------------------------------------------- throwing

void P007::throwFood(float) {
  // The default arm takes the draw of 3, so one throw runs exactly one rule.
  switch (r(4)) {
    case 0: throwFromLeftupToRightup(); break;
    case 1: throwFromRightupToLeftup(); break;
    case 2: throwFromLeftupToLeftdown(); break;
    default: throwFromRightupToRightdown(); break;
  }
}

namespace {

VHSprite* makePiece() {
  // A draw of 4 gives "game/03_minigame/p007/food/005.png". When the picture can't be created the
  // result is null, which `throwPiece` accepts.
  const std::string file = Support::numbered(P007::kFoodFormat, r(P007::kFoodKinds) + 1);
  VHSprite* piece = VHSprite::create(file.c_str(), true);
  if (!piece) vhlog::warn("%s: %s %s", "P007::throw", "no picture", file.c_str());
  return piece;
}

}  // namespace

// Each rule draws the piece first, then its numbers in the order start x,
// start y, end x, end y and the control points.
void P007::throwFromLeftupToRightup() {
  VHSprite* piece = makePiece();
  const float ox = frameOrigin.x, oy = frameOrigin.y, h = frameSize.height;
  Vec2 start, end, c1, c2;
  // With the frame's left edge at 0, x starts between 200 and 499 and ends between 100 and 399.
  // Start and end lie above and below the frame, so the piece enters and leaves out of sight.
  start.x = ox + 200 + r(300);
  start.y = oy + h + 50 + r(100);
  end.x = ox + 100 + r(300);
  end.y = oy - 350 + r(100);
  // The control points sit 200 to 499 to the right of the start and the end, which bends the path
  // out to the right and back.
  c1.x = start.x + 200 + r(300);
  c1.y = h + r(200);
  c2.x = end.x + 200 + r(300);
  c2.y = r(200);
  throwPiece(piece, start, end, c1, c2);
}

void P007::throwFromRightupToLeftup() {
  VHSprite* piece = makePiece();
  const float ox = frameOrigin.x, oy = frameOrigin.y, w = frameSize.width, h = frameSize.height;
  Vec2 start, end, c1, c2;
  // From 200 left of the frame's right edge to 99 beyond it. The control points below lie 1 to 300
  // left of the window's centre, so the path swings to the left before it returns to the right
  // side.
  start.x = ox + w - 200 + r(300);
  start.y = oy + h + 50 + r(100);
  end.x = ox + w - 300 + r(300);
  end.y = oy - 150 + r(100);
  c1.x = winSize.width / 2 - 300 + r(300);
  c1.y = h + r(200);
  c2.x = winSize.width / 2 - 300 + r(300);
  c2.y = r(200);
  throwPiece(piece, start, end, c1, c2);
}

void P007::throwFromLeftupToLeftdown() {
  VHSprite* piece = makePiece();
  const float ox = frameOrigin.x, oy = frameOrigin.y, h = frameSize.height;
  Vec2 start, end, c1, c2;
  start.x = ox - 100 + r(300);
  start.y = oy + h + 50 + r(100);
  end.x = ox - 200 + r(300);
  end.y = oy - 250 + r(100);
  // Half a window to the right of the start, give or take the draw: a start at 50 in a window 1000
  // wide gives 450 to 749. The piece thus crosses towards the middle although it starts and ends
  // at the left.
  c1.x = winSize.width / 2 + start.x - 100 + r(300);
  c1.y = winSize.height / 2 - 300 + r(200);
  c2.x = winSize.width / 2 + end.x - 100 + r(300);
  c2.y = r(200);
  throwPiece(piece, start, end, c1, c2);
}

void P007::throwFromRightupToRightdown() {
  VHSprite* piece = makePiece();
  const float ox = frameOrigin.x, oy = frameOrigin.y, w = frameSize.width, h = frameSize.height;
  Vec2 start, end, c1, c2;
  // Starts 100 to 399 beyond the right edge and ends 0 to 299 beyond it. The control points, up to
  // 299 right of the centre, are what bring the piece into view.
  start.x = ox + w + 100 + r(300);
  start.y = oy + h + 50 + r(100);
  end.x = ox + w + r(300);
  end.y = oy - 150 + r(100);
  c1.x = winSize.width / 2 + r(300);
  c1.y = h + r(200);
  c2.x = winSize.width / 2 + r(300);
  c2.y = r(200);
  throwPiece(piece, start, end, c1, c2);
}

void P007::throwPiece(VHSprite* piece, const Vec2& start, const Vec2& end, const Vec2& control1, const Vec2& control2) {
  // A picture that failed to load ends the throw here; the next tick of the schedule tries
  // another.
  if (!piece) return;
  piece->setPosition(start);
  addChild(piece, 0);
  engine::BezierConfig path;
  path.endPosition = end;
  path.controlPoint_1 = control1;
  path.controlPoint_2 = control2;
  const float turn = static_cast<float>(std::rand() % 360);
  // The fall and the turn of 0 to 359 degrees take the same 3.5 s. Then the piece leaves
  // `m_flying` while its parent still holds it, and `RemoveSelf` takes it out of the tree last.
  piece->runAction(Sequence::create(
      Spawn::create(engine::BezierTo::create(kThrowSeconds, path), engine::RotateBy::create(kThrowSeconds, turn)),
      CallFunc::create([this, piece] { dropFlying(piece); }), engine::RemoveSelf::create()));
  m_flying.emplace_back(piece);
}

// Looks the piece up by address; one that is no longer listed is ignored.
void P007::dropFlying(VHSprite* piece) {
  auto it = std::find_if(m_flying.begin(), m_flying.end(),
                         [piece](const engine::RefPtr<VHSprite>& p) { return p.get() == piece; });
  if (it != m_flying.end()) m_flying.erase(it);
}

// ---------------------------------------------------------------- catching

bool P007::stickTouchAble(engine::Node* node, VHTouchEvent* event) {
  if (!m_tipClosed) return false;
  Common::sound.play("Common:005");
  // Ends the breathing, or a return still under way, so that it doesn't pull against the finger.
  node->stopAllActions();
  node->runAction(engine::MoveTo::create(0.2f, event->location));
  return true;
}

bool P007::stickWillMoveTo(engine::Node* node, VHTouchEvent* event) {
  // While a caught piece is still sliding `m_ready` is false and the skewer can be dragged but
  // catches nothing, so two pieces can't head for the same landing place.
  if (!m_ready || node != m_stick) return true;
  const Vec2 tip = tipPoint(node);
  for (size_t i = 0; i < m_flying.size(); ++i) {
    VHSprite* piece = m_flying[i].get();
    engine::Node* parent = piece->getParent();
    // `getBoundingBox` is in the space of the piece's parent, so the world tip has to be brought
    // there before the test.
    const Vec2 local = parent ? parent->convertToNodeSpace(tip) : tip;
    if (!piece->getBoundingBox().containsPoint(local)) continue;
    // Erasing the entry drops the list's reference; this one holds the piece while it changes
    // parents. The loop ends after the catch, since the erase has shifted the indices.
    engine::RefPtr<VHSprite> keep(piece);
    m_flying.erase(m_flying.begin() + static_cast<long>(i));
    foodPushStick(piece, event->touch);
    break;
  }
  return true;
}

void P007::stickTouchEnded(engine::Node* node, VHTouchEvent*) {
  auto* stick = dynamic_cast<VHSprite*>(node);
  if (!stick) return;
  // Touches stay off for the 0.5 s of the return and come back with the breathing, so the skewer
  // isn't grabbed halfway.
  stick->setEnabled(false, true);
  KXActionHelper::restoreNodeToSavedProperty(stick, 0.5f, [stick] {
    stick->setEnabled(true, true);
    KXActionHelper::playBreathAction(stick, false, 0.95f);
  });
}

void P007::foodPushStick(VHSprite* piece, engine::Touch* touch) {
  VHSprite* stick = m_stick;
  if (!stick) return;
  // Ends the flight together with its closing steps. Left running, they would take the piece off
  // the skewer when the 3.5 s are over.
  piece->stopAllActions();
  piece->setRotation(0);
  KXUtils::reorderNodeToOtherParent(piece, stick, -1);
  // With the anchor at the bottom centre, `m_landing` is the place of the piece's lower edge,
  // which is what makes the pieces stack.
  piece->setAnchorPoint(Vec2(0.5f, 0));
  const engine::Size size = stick->getContentSize();
  piece->setPosition(Vec2(size.width * 0.5f, size.height));
  m_ready = false;
  ++m_pieceCount;
  // The fourth piece (count 4, above 3) ends the drag at once, so the full skewer is out of the
  // player's hand before it flies off.
  if (m_pieceCount > kPiecesPerStick - 1 && touch) stick->cancelThisTouch(touch);
  Common::sound.play("P007:007");
  // A speed of 1000 units a second: a height of 500 at scale 1 and a landing at 70 take 0.43 s.
  // The lower limit of 0 covers a stack that already reaches the top.
  const float slide = std::max(0.0f, (size.height * stick->getScaleY() - m_landing.y) / 1000);
  piece->runAction(Sequence::create(
      engine::MoveTo::create(slide, m_landing), CallFunc::create([this, piece, stick] {
        if (engine::ParticleSystemQuad* effect = KXUtils::playParticle("icon.plist", this, kEffectZOrder)) {
          const engine::Size own = piece->getContentSize();
          effect->setPosition(convertToNodeSpace(piece->convertToWorldSpace(Vec2(own.width / 2, own.height / 2))));
        }
        // The top of this piece becomes the floor of the next: a piece 60 tall landing at 70 moves
        // it to 130.
        m_landing.y = piece->getBoundingBox().getMaxY();
        (void)stick;
      }),
      DelayTime::create(0.5f), CallFunc::create([this] {
        m_ready = true;
        if (m_pieceCount > kPiecesPerStick - 1) {
          // Reset before the change, so the next skewer counts from 0.
          m_pieceCount = 0;
          changeStickSp();
        }
      })));
}

// ---------------------------------------------------------------- a full skewer

void P007::changeStickSp() {
  stopThrowing();
  // Removing with cleanup also stops the flights, so no `dropFlying` call comes later for a piece
  // that is gone.
  for (const engine::RefPtr<VHSprite>& piece : m_flying) piece->removeFromParentAndCleanup(true);
  m_flying.clear();
  VHSprite* stick = m_stick;
  if (!stick) return;
  stick->setEnabled(false, true);
  stick->stopAllActions();
  engine::Node* frame = sceneJson->getSubNode("frame");
  engine::Node* home = frame && frame->getParent() ? frame->getParent() : this;
  KXUtils::reorderNodeToOtherParent(stick, home, frame ? frame->getLocalZOrder() + 1 : kFrameZOrder + 1);
  stick->setMoveAble(false);
  stick->removeTouchEventListener();
  // Read after the move to the new parent, because the centre and slot places below are targets in
  // that parent's space.
  engine::Node* parent = stick->getParent();
  const Vec2 centre = parent->convertToNodeSpace(Vec2(winSize.width / 2, winSize.height / 2));
  VHSprite* slot = m_slots.empty() ? nullptr : m_slots.front().get();
  const Vec2 slotPlace = slot ? parent->convertToNodeSpace(Support::worldPositionOf(slot)) : centre;
  const float stickHeight = stick->getContentSize().height * stick->getScaleY();
  // The scale at which the skewer is as tall as its slot: at scale 1, a 500 skewer and a 200 slot
  // give 0.4. Without a slot, or with a height of 0, it is 1.
  const float ratio = slot && stickHeight > 0 ? slot->getContentSize().height * slot->getScaleY() / stickHeight : 1;
  // The skewer reaches the centre in 0.3 s, waits 1 s and flies for 0.5 s, so `landStick` runs
  // after 1.8 s. The anchor moves to the middle first so that the spin turns about it; 410 degrees
  // is one full turn and 50 more.
  stick->runAction(Sequence::create(
      Spawn::create(engine::MoveTo::create(0.3f, centre), engine::ScaleTo::create(0.2f, 1.2f)),
      CallFunc::create([this] {
        KXUtils::playParticle("magic002.plist", this, kEffectZOrder);
        Common::sound.play("P007:012");
      }),
      DelayTime::create(1.0f), CallFunc::create([stick] { KXUtils::setNodeNewAnchorPoint(stick, Vec2(0.5f, 0.5f)); }),
      Spawn::create(engine::RotateBy::create(0.5f, 410), engine::MoveTo::create(0.5f, slotPlace),
                    engine::ScaleTo::create(0.5f, ratio)),
      CallFunc::create([this, stick] { landStick(stick); })));
}

void P007::landStick(VHSprite* stick) {
  if (engine::ParticleSystemQuad* effect = KXUtils::playParticle("icon.plist", this, kEffectZOrder))
    effect->setPosition(convertToNodeSpace(Support::worldPositionOf(stick)));
  Common::sound.play("Common:012");
  if (!m_slots.empty()) {
    // The slot's picture gives way to the skewer now lying there. Erasing it makes the next slot
    // the front one.
    m_slots.front()->setVisible(false);
    m_slots.erase(m_slots.begin());
  }
  // Ends on whichever runs out first, slots or skewers. With three skewers, index 2 gives 3 >= 3
  // and stops before the list is read past its end.
  if (m_slots.empty() || m_stickIndex + 1 >= static_cast<int>(m_sticks.size())) {
    endGame();
    return;
  }
  ++m_stickIndex;
  m_stick = m_sticks[m_stickIndex].get();
  m_landing.y = kLandingStart;
  showStickSp();
  startThrowing();
}

// ---------------------------------------------------------------- the end

void P007::endGame() {
  if (m_progressBar) m_progressBar->lightStar(true, true);
  KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder);
  Common::sound.play("Common:015");
  // The skewers are stored before the scene change is even scheduled, so they hold references of
  // their own when this scene goes.
  saveStickRender();
  void* data = sceneUserData;
  runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this, data] {
                               setEnabled(false, true);
                               Loading::gotoScene(GameNumber::P015, data);
                             })));
}

void P007::saveStickRender() {
  // Emptied first, so a replay hands on this round's skewers and not those of an earlier one as
  // well.
  releaseStaticSticks();
  for (const engine::RefPtr<VHSprite>& stick : m_sticks) {
    // The skewers outlive this scene: nothing of theirs may call back into it.
    stick->setOnTouchAble(nullptr);
    stick->setOnWillMoveTo(nullptr);
    stick->setOnTouchEnded(nullptr);
    stick->setMoveAble(false);
    // Appended in playing order; the grilling passes the same position, counted from 0, to
    // `Support::placeStick`.
    m_staticStickV.emplace_back(stick.get());
  }
}
