// The hot-chocolate stall's cutting step: set-up, opening, hints, the knife
// and its cutting rule, the plates and the end.
#include "game/cooking/P011.h"

#include <cmath>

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
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/HotChocolate.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;
using hotchoc::cancelTouch;
using hotchoc::enable;
using hotchoc::mixin;
using hotchoc::runTagged;
using hotchoc::savedPositionOf;
using hotchoc::savedRotationOf;
using hotchoc::savedScaleOf;
using hotchoc::setDraggable;
using hotchoc::toParentSpace;
using hotchoc::worldPositionOf;

namespace {

// Gap between two plays of a drag hint. Each hint method rearms itself with it, so a hint goes on
// until its stop method runs.
constexpr float kTipRepeatSeconds = 7.7f;
// Wait before a hint returns once the player has let go of something; the first hint of a step
// uses a shorter 1 s wait written at the call.
constexpr float kTipAfterTouchSeconds = 5.0f;

// Built during static initialisation, it hands the scene's factory and preloader to PLoader under
// this game's number.
const PLoader s_loader(GameNumber::P011, &P011::createSceneNode, &P011::asyncLoadSceneResource);

}  // namespace

engine::Node* P011::createSceneNode(void* userData) { return PBase::createSceneNode<P011>(userData); }

// Loads the same layout file that init() reads, so the two must keep using one constant.
void P011::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P011::P011() = default;

P011::~P011() {
  m_beginNodes.clear();
  m_chocoPlates.clear();
}

// ---------------------------------------------------------------- building

bool P011::init() {
  // Without the base or the layout the scene refuses to start, because the steps below look their
  // nodes up in sceneJson.
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P011::init", "no layout", kLayoutFile);
    return false;
  }
  initSugar();
  initChololate();
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  return true;
}

// Looks up the sugar stage's nodes and puts them in their starting state: board, sugar, knife and
// plate wait off screen, and the arrows are hidden. Nothing is moved until the lookups have
// succeeded.
void P011::initSugar() {
  m_sugarPlate = sceneJson->getSubSprite("sugar_cut_plate");
  m_sugar = sceneJson->getSubLayer("sugar");
  m_knife = sceneJson->getSubSprite("knife");
  m_arrow = sceneJson->getSubSprite("arrow");
  m_bigArrow = sceneJson->getSubSprite("bigarrow");
  Node* board = sceneJson->getSubSprite("caiban");
  if (!m_sugarPlate || !m_sugar || !m_knife || !m_arrow || !m_bigArrow || !board) {
    vhlog::error("%s: %s", "P011::initSugar", "the layout lacks a sugar-stage node");
    return;
  }
  KXUtils::setNodeOutScreen(m_sugarPlate, kDirectionRight);
  // The plate's children are the picture of the cut sugar lying on it. They stay hidden until
  // FoodInPlateAnimation() shows them in place of the dropped food.
  for (Node* child : m_sugarPlate->getChildren()) child->setVisible(false);
  setSceneJsonNodeShadowIsVisible(m_sugarPlate, false);

  KXUtils::setNodeOutScreen(m_sugar, kDirectionTop);
  KXUtils::setNodeOutScreen(board, kDirectionBottom);
  // A user tag of 0 marks a piece as uncut and 1 as cut; cutFood() ignores pieces whose tag is not
  // 0.
  for (Node* child : m_sugar->getChildren())
    if (VHBase* base = mixin(child)) base->setUserTag(0);
  setDraggable(m_sugar, this, &P011::onSugarTouchBegin, &P011::onSugarTouchMoving, &P011::onSugarTouchEnd, false);

  KXUtils::setNodeOutScreen(m_knife, kDirectionRight);
  setSceneJsonNodeShadowIsVisible(m_knife, false);
  setDraggable(m_knife, this, &P011::onKnifeTouchBegin, &P011::onKnifeTouchMoving, &P011::onKnifeTouchEnd, true);

  m_arrow->setVisible(false);
  m_bigArrow->setVisible(false);
  // The order matters: beginAnimation() brings these in one after another, plays the sugar's own
  // sound at index 1, and starts play when the last entry, the knife, has landed.
  m_beginNodes = {board, m_sugar, m_knife};
}

// Sorts the children of "chocoall" by key. Four keys have fixed roles, and a child with another
// key is taken for a plate carrying a chocolate bar, so a new node in that group of the layout
// needs its own branch here.
void P011::initChololate() {
  VHLayer* all = sceneJson->getSubLayer("chocoall");
  if (!all) {
    vhlog::error("%s: %s", "P011::initChololate", "the layout lacks chocoall");
    return;
  }
  const std::vector<Node*> children = all->getChildren();
  for (Node* child : children) {
    const char* key = sceneJson->getSubKeyByNode(child);
    if (!key) continue;
    if (VHUtils::equals(key, "choco_cut_plate")) {
      m_chocoPlate = dynamic_cast<VHSprite*>(child);
      KXUtils::setNodeOutScreen(child, kDirectionRight);
      for (Node* piece : child->getChildren()) piece->setVisible(false);
      setSceneJsonNodeShadowIsVisible(child, false);
    } else if (VHUtils::equals(key, "choco_caiban")) {
      m_board = dynamic_cast<VHLayer*>(child);
      // The board stays hidden until a bar lands on it, yet its rectangle already serves as the
      // drop target in onChocoTouchMoving().
      child->setVisible(false);
    } else if (VHUtils::equals(key, "choco_REF") || VHUtils::equals(key, "choco_caiban_finish")) {
      child->setVisible(false);
      // The board comes first in the layout: these stand where it stands.
      if (m_board) child->setPosition(m_board->getPosition());
      if (VHUtils::equals(key, "choco_REF"))
        m_reference = child;
      else
        m_finished = dynamic_cast<VHLayer*>(child);
    } else {
      // Layout order becomes list order, and the list order fixes the number of each chocolate
      // kind below.
      m_chocoPlates.emplace_back(child);
      KXUtils::setNodeOutScreen(child, kDirectionRight);
      setSceneJsonNodeShadowIsVisible(child, false);
    }
  }
  for (size_t j = 0; j < m_chocoPlates.size(); ++j) {
    Node* plate = m_chocoPlates[j].get();
    if (plate->getChildren().empty()) continue;
    Node* bar = plate->getChildren().front();
    // The tag is the chocolate kind, counted from 1: the bar on the first plate gets 1, the one on
    // the second gets 2. That leaves 0 in m_chocoKind to mean that nothing has been picked.
    // chocoMoveToBoardAni() reads the tag back, and gameFinish() stores it.
    bar->setTag(static_cast<int>(j) + 1);
    setDraggable(bar, this, &P011::onChocoTouchBegin, &P011::onChocoTouchMoving, &P011::onChocoTouchEnd, false);
  }
  if (m_board)
    for (Node* piece : m_board->getChildren())
      if (VHBase* base = mixin(piece)) base->setUserTag(0);
  if (m_finished)
    setDraggable(m_finished, this, &P011::onCutChocoTouchBegin, &P011::onCutChocoTouchMoving, &P011::onCutChocoTouchEnd,
                 false);
}

// ---------------------------------------------------------------- entering

void P011::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  // The buttons, the star bar and the entry of the tools wait for the talk's callback, so play
  // cannot start before it.
  showNpcTalking([this] {
    showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
    showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
    if (m_progressBar) m_progressBar->show(true, 1.0f, false);
    beginAnimation();
  });
}

void P011::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  // The star bar is hidden for the time of the snapshot and comes back when the snapshot is
  // closed.
  if (m_progressBar) m_progressBar->setVisible(false);
}

void P011::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_progressBar) m_progressBar->setVisible(true);
}

// Brings in board, sugar and knife with delays of 0.5, 1.0 and 1.5 s. As a move takes 0.5 s, one
// node lands just as the next sets off, and the knife is home after 2 s.
void P011::beginAnimation() {
  for (size_t i = 0; i < m_beginNodes.size(); ++i) {
    Node* node = m_beginNodes[i].get();
    const std::string sound = i == 1 ? "P011:009" : "Common:003";
    const bool last = i + 1 == m_beginNodes.size();
    node->runAction(
        Sequence::create(DelayTime::create(0.5f * static_cast<float>(i + 1)),
                         Spawn::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, savedPositionOf(node))),
                                       CallFunc::create([sound] { Common::sound.play(sound); })),
                         CallFunc::create([this, last] {
                           // The callback runs for each node, but the hint, the knife's shadow,
                           // its touch and the voice belong to the end of the whole entry.
                           if (!last) return;
                           KXActionHelper::playSuspenAction(m_knife);
                           runTagged(this, kKnifeTipTag, 1.0f, [this] { knifeTip(); });
                           setSceneJsonNodeShadowIsVisible(m_knife, true);
                           m_knife->setEnabled(true, true);
                           KXUtils::playVoice("P011:005", 0, 0);
                         })));
  }
}

// -------------------------------------------------------------------- hints

void P011::playDragTip(int, Node* from, Node* to) { hotchoc::playDragTip(sceneJson, from, to); }

// Two things have to stop: the timer that would start the next hint, and the finger that may be
// moving right now.
void P011::stopDragTip(int tag) {
  stopActionByTag(tag);
  KXTipHelper::stopFingerDragTip(sceneJson);
}

void P011::knifeTip() {
  // The knife is dragged to whatever is being cut: the sugar in stage 0, the chocolate board in
  // stage 1.
  playDragTip(kKnifeTipTag, m_knife, m_stage == 0 ? static_cast<Node*>(m_sugar) : static_cast<Node*>(m_board));
  runTagged(this, kKnifeTipTag, kTipRepeatSeconds, [this] { knifeTip(); });
}

void P011::stopKnifeTip() {
  stopDragTip(kKnifeTipTag);
  if (!m_knife) return;
  // The hovering action shifts the knife, so stopping it midway leaves the knife off its place;
  // the saved position puts it back.
  m_knife->stopActionByTag(KXActionHelper::kTagSuspen);
  m_knife->setPosition(m_knife->getSavedPosition());
}

void P011::sugarTip() {
  playDragTip(kSugarTipTag, m_sugar, m_sugarPlate);
  runTagged(this, kSugarTipTag, kTipRepeatSeconds, [this] { sugarTip(); });
}

void P011::stopSugarTip() { stopDragTip(kSugarTipTag); }

// Picks a plate at random, bounces its bar and shows the drag towards the wooden board. The timer
// is rearmed even if there was no bar to show, so the hint keeps coming back.
void P011::chocoPlateTip() {
  if (!m_chocoPlates.empty()) {
    Node* plate = m_chocoPlates[VHUtils::randomInt(static_cast<int>(m_chocoPlates.size()))].get();
    Node* bar = plate->getChildren().empty() ? nullptr : plate->getChildren().front();
    if (bar) {
      KXActionHelper::playBounceAction(bar, 1, true);
      playDragTip(kChocoPlateTipTag, bar, sceneJson->getSubSprite("caiban"));
    }
  }
  runTagged(this, kChocoPlateTipTag, kTipRepeatSeconds, [this] { chocoPlateTip(); });
}

void P011::stopChocoPlateTip() {
  stopDragTip(kChocoPlateTipTag);
  // Which bar was bouncing is not remembered, so the bars are reset one by one. The scale is
  // restored because a bounce stopped midway leaves the bar at some other size.
  for (const auto& plate : m_chocoPlates) {
    if (plate->getChildren().empty()) continue;
    Node* bar = plate->getChildren().front();
    bar->stopActionByTag(KXActionHelper::kTagBounce);
    bar->setScale(savedScaleOf(bar));
  }
}

void P011::cutChocoPlateTip() {
  playDragTip(kCutChocoTipTag, m_finished, m_chocoPlate);
  runTagged(this, kCutChocoTipTag, kTipRepeatSeconds, [this] { cutChocoPlateTip(); });
}

void P011::stopCutChocoPlateTip() { stopDragTip(kCutChocoTipTag); }

// -------------------------------------------------------------------- knife

bool P011::onKnifeTouchBegin(Node*, VHTouchEvent* event) {
  stopKnifeTip();
  auto* copy = dynamic_cast<VHSprite*>(touchAbleWithDragItem(m_knife, event, 1.0f, Vec2(0, 100), "Common:005"));
  if (!copy) return false;
  KXUtils::replaceSpritePic(copy, kKnifePicture);
  // The blade is a strip 10 wide and 220 high, anchored at the middle of its lower edge, which
  // sits 20 points below the copy's centre. cutFood() takes the copy's first child as the blade,
  // so nothing may be added to the copy before it.
  VHLayer* blade = VHLayer::create();
  blade->setIgnoreAnchorPointForPosition(false);
  blade->setContentSize(engine::Size(10, 220));
  blade->setAnchorPoint(Vec2(0.5f, 0));
  const engine::Size size = copy->getContentSize();
  blade->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f - 20));
  copy->addChild(blade);
  // The small arrow marks lengthwise cuts. For the last chocolate cut, across the turned board,
  // the big arrow does that job and the small one stays hidden.
  const bool crossCutPending = m_stage == 1 && m_cutsLeft == 1;
  if (!m_arrow->isVisible() && !crossCutPending) {
    m_arrow->setOpacity(0);
    m_arrow->setVisible(true);
    m_arrow->runAction(engine::FadeIn::create(0.3f));
  }
  return true;
}

bool P011::onKnifeTouchMoving(Node*, VHTouchEvent* event) {
  stopKnifeTip();
  if (auto* copy = dynamic_cast<VHSprite*>(touchMoveWithDragItem(m_knife, event))) cutFood(copy, event);
  return false;
}

void P011::onKnifeTouchEnd(Node*, VHTouchEvent*) {
  touchEndedWithDragItem(m_knife, 0.3f, [this] {
    KXActionHelper::playSuspenAction(m_knife);
    // Runs once the copy is back: the knife hovers again, its hint is due in 5 s, and a half-made
    // stroke is forgotten so that it cannot carry over into the next drag.
    runTagged(this, kKnifeTipTag, kTipAfterTouchSeconds, [this] { knifeTip(); });
    resetKnifeData();
  });
}

VHSprite* P011::sugarPiece(int n) const {
  return sceneJson ? sceneJson->getSubSprite(VHUtils::stringAddInt("sugar", n, 3)) : nullptr;
}

VHSprite* P011::chocoPiece(int n) const {
  if (!sceneJson || !m_board) return nullptr;
  return sceneJson->getSubSprite(VHUtils::stringAddInt("choco", n, 3));
}

// Pieces are cut from the highest number down. For sugar, 3, 2 and 1 cuts left give pieces 4, 3
// and 2, and piece 1 is what remains. For chocolate, 4, 3 and 2 cuts left give those same numbers,
// and 1 is the cut across.
VHSprite* P011::currentPiece() const { return m_stage == 1 ? chocoPiece(m_cutsLeft) : sugarPiece(m_cutsLeft + 1); }

// Judges the knife on each move of the drag. A stroke opens when the blade is on the piece and
// near its line, gathers samples while it is short, and is accepted or dropped as a whole once it
// is long enough. Example: opened at height 300, a blade at 312 has travelled 12 and is sampled;
// at 279 it has travelled 21 and the stroke is judged.
void P011::cutFood(VHSprite* knifeCopy, VHTouchEvent* event) {
  VHSprite* piece = currentPiece();
  if (!piece || !knifeCopy || knifeCopy->getChildren().empty() || piece->getUserTag() != 0) return;
  Node* blade = knifeCopy->getChildren().front();
  const Vec2 bladeWorld = worldPositionOf(blade);
  const float dx = std::fabs(piece->getPositionWorld().x - bladeWorld.x);
  const bool overlap = piece->getContentRectInWorld().intersectsRect(hotchoc::worldRectOf(blade));
  // A start height of 0 means that no stroke is open, so this sets the start once and leaves it
  // until resetKnifeData().
  if (dx <= kLineReach && m_strokeStartY == 0 && overlap) m_strokeStartY = bladeWorld.y;
  if (m_strokeStartY != 0) {
    // The distance is taken without its sign, so sawing up counts the same as sawing down.
    const float travel = std::fabs(m_strokeStartY - bladeWorld.y);
    if (travel < kStrokeLength) {
      m_strokeOffsets.push_back(dx);
      m_strokeOverlaps.push_back(overlap ? 1 : 0);
      vhlog::debug("%s: dx %.1f travel %.1f overlap %d start %.1f", "P011::cutFood", dx, travel, overlap ? 1 : 0,
                   m_strokeStartY);
    } else if (!m_strokeOffsets.empty()) {
      bool passed = true;
      // One sample more than 10 points off the line, or off the piece, spoils the stroke. A sample
      // at exactly 10 still passes.
      for (size_t i = 0; i < m_strokeOffsets.size(); ++i)
        if (m_strokeOffsets[i] > kLineReach || m_strokeOverlaps[i] == 0) passed = false;
      if (!passed) {
        // A spoiled stroke is cleared at once, so the player can begin another without letting go
        // of the knife.
        resetKnifeData();
      } else {
        m_cutDone = true;
        Common::sound.play(m_stage == 0 ? "P011:010" : "P011:012");
      }
    }
  }
  cutFoodFinishData(piece, event);
}

void P011::resetKnifeData() {
  m_strokeOffsets.clear();
  m_strokeOverlaps.clear();
  m_strokeStartY = 0;
}

// Books a finished cut. It is called after every judged move and returns at once unless cutFood()
// has just accepted a stroke. The marking, the animation and the placing below use m_cutsLeft as
// it was for this cut, so the count goes down only after them.
void P011::cutFoodFinishData(VHSprite* piece, VHTouchEvent* event) {
  if (!m_cutDone || !piece || piece->getUserTag() != 0) return;
  piece->setUserTag(1);
  if (m_stage == 1) {
    if (m_cutsLeft == 1) {
      // One stroke across cuts the whole row, so pieces 2 to 4 are marked along with piece 1.
      for (int n = 2; n <= 4; ++n)
        if (VHSprite* other = chocoPiece(n)) other->setUserTag(1);
    } else if (VHSprite* twin = chocoPiece(m_cutsLeft + 4)) {
      // A lengthwise cut goes through both rows of the bar, where piece n lies in line with piece
      // n + 4: with 4 cuts left, pieces 4 and 8 are marked together.
      twin->setUserTag(1);
    }
  }
  // Cleared before moving on; otherwise the next move would count as a cut of the next piece
  // without a stroke.
  m_cutDone = false;
  resetKnifeData();

  cutFoodFinishAnimation(piece);
  if (m_stage == 1 && m_cutsLeft == 1) {
    for (int n = 1; n <= 8; ++n) {
      VHSprite* each = chocoPiece(n);
      // Child n - 1 of the reference node holds the final place of piece n; a piece without such a
      // child stays where it is.
      if (!each || !m_reference || static_cast<int>(m_reference->getChildren().size()) < n) continue;
      Node* place = m_reference->getChildren()[n - 1];
      // The anchor is changed first because the saved position is applied to that anchor; the
      // other way round, the piece would be moved off its place again.
      KXUtils::setNodeNewAnchorPoint(each, Vec2(0, 0.5f));
      each->setPosition(savedPositionOf(place));
      each->setRotation(savedRotationOf(place));
    }
    if (m_progressBar) m_progressBar->lightStar(true, true);
  }
  --m_cutsLeft;
  cutFoodIsFinished(event);
}

void P011::cutFoodFinishAnimation(VHSprite* piece) {
  // Pieces cut earlier move further, which leaves even gaps of 12 points. Sugar pieces 4, 3 and 2
  // shift by 36, 24 and 12. Chocolate starts with 4 cuts left instead of 3, hence the minus 1, and
  // gets the same three shifts.
  const float shift = m_stage == 0 ? kCutShift * m_cutsLeft : kCutShift * (m_cutsLeft - 1);
  if (shift == 0) return;  // the cross cut: the pieces take their places instead
  auto jump = [shift](Node* node) { node->runAction(engine::JumpBy::create(0.2f, Vec2(shift, 0), 10, 1)); };
  jump(piece);
  if (m_stage == 1)
    if (VHSprite* twin = chocoPiece(m_cutsLeft + 4)) jump(twin);
}

void P011::pointArrowAt(VHSprite* piece) {
  if (!piece || !m_arrow) return;
  // Only the horizontal place changes; the arrow keeps its own height. The piece and the arrow may
  // have different parents, so the position goes through world space.
  m_arrow->setPositionX(toParentSpace(m_arrow, worldPositionOf(piece)).x);
}

// Chooses what follows a cut, with m_cutsLeft already lowered: turn the chocolate board, point at
// the next piece, or put the knife away and bring in the plate.
void P011::cutFoodIsFinished(VHTouchEvent* event) {
  if (m_stage == 1 && m_cutsLeft == 1) {
    m_arrow->setVisible(false);
    m_knife->setEnabled(false, true);
    cancelTouch(m_knife, event);
    // The drag is ended by hand so that the knife's copy goes home and the stroke data is cleared
    // while the board turns. The knife takes touches again when the turn is over.
    onKnifeTouchEnd(m_knife, event);
    cutChocoStepTwoAni();
  } else if (m_cutsLeft > 0) {
    pointArrowAt(currentPiece());
  } else {
    // The knife's user data holds the copy being dragged. After the last cut it does not fly home;
    // it is handed on so that it can slide out of the screen from where it is.
    auto* copy = static_cast<VHSprite*>(m_knife->getUserData());
    m_knife->setEnabled(false, true);
    cancelTouch(m_knife, event);
    m_arrow->setVisible(false);
    m_bigArrow->setVisible(false);
    if (m_stage == 0)
      sugarPlateMoveInAni(copy);
    else
      cutChocoPlateMoveInAni(copy);
  }
}

// Turns the board by 90 degrees in half a second, then frees the knife and shows the big arrow for
// the cut across.
void P011::cutChocoStepTwoAni() {
  if (!m_board) return;
  m_board->runAction(Sequence::create(engine::RotateTo::create(0.5f, 90), CallFunc::create([this] {
                                        m_knife->setEnabled(true, true);
                                        m_bigArrow->setVisible(true);
                                        int i = 0;
                                        for (Node* piece : m_board->getChildren()) {
                                          // Opens the first four children of the board for the cut
                                          // across and closes the others.
                                          if (VHBase* base = mixin(piece)) base->setUserTag(i < 4 ? 0 : 1);
                                          // cutFood() measures its distance from the piece's world
                                          // position, so the anchor set here decides where the
                                          // line of the cut across lies.
                                          KXUtils::setNodeNewAnchorPoint(piece, Vec2(0.5f, 0));
                                          ++i;
                                        }
                                      })));
}

// ---------------------------------------------------------------- the sugar

// The knife's copy leaves to the right; the knife waits off screen, shown.
static void parkKnife(VHSprite* knife, VHSprite* copy, const std::function<void()>& then) {
  KXActionHelper::playEaseMoveOutScreenAction(copy, kDirectionRight, 0, [knife, copy, then] {
    KXUtils::setNodeOutScreen(knife, kDirectionRight);
    // The user data is cleared before the copy is removed, so the knife does not keep a pointer to
    // a node that is gone.
    knife->setUserData(nullptr);
    knife->setVisible(true);
    copy->removeFromParent();
    if (then) then();
  });
}

void P011::sugarPlateMoveInAni(VHSprite* knifeCopy) {
  if (!knifeCopy) return;
  parkKnife(m_knife, knifeCopy, [this] {
    KXActionHelper::playEaseMoveInScreenAction(
        m_sugarPlate, kDirectionRight, m_sugarPlate->getSavedPosition(), 0,
        [this] {
          // The sugar can be picked up only now that its plate has arrived to receive it.
          m_sugar->setEnabled(true, false);
          runTagged(this, kSugarTipTag, 1.0f, [this] { sugarTip(); });
          setSceneJsonNodeShadowIsVisible(m_sugarPlate, true);
        },
        true);
  });
}

bool P011::onSugarTouchBegin(Node*, VHTouchEvent* event) {
  stopSugarTip();
  hotchoc::liftFood(m_sugar, sceneJson, event);
  return true;
}

bool P011::onSugarTouchMoving(Node*, VHTouchEvent* event) {
  stopSugarTip();
  dropFoodWhenOnPlate(m_sugar, m_sugarPlate, event);
  return true;
}

void P011::onSugarTouchEnd(Node*, VHTouchEvent*) { returnFood(m_sugar, kSugarTipTag, &P011::sugarTip); }

// Touching rectangles are enough; the food need not be centred on the plate. It is disabled before
// the touch is cancelled, and from then on FoodInPlateAnimation() moves it.
void P011::dropFoodWhenOnPlate(VHLayer* food, VHSprite* plate, VHTouchEvent* event) {
  if (!plate->getContentRectInWorld().intersectsRect(food->getContentRectInWorld())) return;
  food->setEnabled(false, false);
  cancelTouch(food, event);
  FoodInPlateAnimation(food, plate);
}

void P011::returnFood(VHLayer* food, int tipTag, void (P011::*tip)()) {
  // The hint is scheduled from the callback, so its 5 s count from the moment the food is back in
  // place.
  KXActionHelper::restoreNodeToSavedProperty(food, 0.5f, [this, tipTag, tip] {
    runTagged(this, tipTag, kTipAfterTouchSeconds, [this, tip] { (this->*tip)(); });
  });
}

void P011::particleAt(const char* file, Node* where) { hotchoc::playParticleAt(file, sceneJson, kEffectZOrder, where); }

// Flies the food to its plate in half a second, then swaps it for the plate's own picture of it
// and sends the plate away. Used for both sugar and chocolate.
void P011::FoodInPlateAnimation(Node* food, VHSprite* plate) {
  if (!food || !plate) return;
  food->stopAllActions();
  // The food shrinks or grows to the size of the plate's picture, so the swap does not show as a
  // jump; an empty plate gives a scale of 1.
  const float scale = plate->getChildren().empty() ? 1.0f : plate->getChildren().front()->getScale();
  food->runAction(
      Sequence::create(Spawn::create(engine::MoveTo::create(0.5f, toParentSpace(food, worldPositionOf(plate))),
                                     engine::ScaleTo::create(0.5f, scale)),
                       CallFunc::create([this, plate] {
                         Common::sound.play("P011:013");
                         for (Node* child : plate->getChildren()) child->setVisible(true);
                         particleAt("particles/magic.plist", plate);
                         Common::sound.play("Common:064");
                         plate->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, plate] {
                                                             setSceneJsonNodeShadowIsVisible(plate, false);
                                                           })));
                         KXActionHelper::playEaseMoveOutScreenAction(plate, kDirectionRight, 1.0f, [this] {
                           // The stage is still 0 here after the sugar, since it changes only when
                           // the knife returns for the chocolate. So the sugar's plate leads to
                           // the bars and the chocolate's plate to the end.
                           if (m_stage == 0)
                             chocoPlateMoveInAni();
                           else
                             gameFinish();
                         });
                       }),
                       engine::Hide::create()));
}

// ------------------------------------------------------------ the chocolate

void P011::chocoPlateMoveInAni() {
  for (size_t i = 0; i < m_chocoPlates.size(); ++i) {
    Node* plate = m_chocoPlates[i].get();
    const bool last = i + 1 == m_chocoPlates.size();
    plate->runAction(Sequence::create(
        DelayTime::create(0.5f * static_cast<float>(i + 1)),
        Spawn::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, savedPositionOf(plate))),
                      CallFunc::create([] { Common::sound.play("Common:003"); })),
        CallFunc::create([this, plate, last] {
          setSceneJsonNodeShadowIsVisible(plate, true);
          if (!last) return;
          runTagged(this, kChocoPlateTipTag, 1.0f, [this] { chocoPlateTip(); });
          // No bar can be taken before the last plate has landed, so a pick never meets plates
          // that are still coming in.
          for (const auto& each : m_chocoPlates) enable(each.get(), true, true);
          KXUtils::playVoice("P011:006", 0, 0);
        })));
  }
}

bool P011::onChocoTouchBegin(Node* node, VHTouchEvent* event) {
  stopChocoPlateTip();
  Node* copy = touchAbleWithDragItem(mixin(node), event, savedScaleOf(node), Vec2(0, 0), "Common:005");
  if (!copy) return false;
  // Lifts the carried copy above its neighbours while it is dragged.
  copy->setLocalZOrder(100);
  return true;
}

bool P011::onChocoTouchMoving(Node* node, VHTouchEvent* event) {
  stopChocoPlateTip();
  Node* copy = touchMoveWithDragItem(mixin(node), event);
  VHBase* copyBase = mixin(copy);
  if (!copyBase || !m_board) return false;
  // The dragged copy, not the bar on the plate, has to meet the board. The bar is disabled at
  // once, so one pick cannot be handled twice.
  if (m_board->getContentRectInWorld().intersectsRect(copyBase->getContentRectInWorld())) {
    enable(node, false, false);
    cancelTouch(node, event);
    chocoMoveToBoardAni(dynamic_cast<VHLayer*>(node));
    chocoPlateMoveOutAni();
  }
  return false;
}

void P011::onChocoTouchEnd(Node* node, VHTouchEvent*) {
  touchEndedWithDragItem(mixin(node), 0.3f, [this] {
    runTagged(this, kChocoPlateTipTag, kTipAfterTouchSeconds, [this] { chocoPlateTip(); });
  });
}

// Fixes the chosen kind from the bar's tag, flies the copy to the board, and there swaps it for
// the board's pieces, which get the picture of that kind.
void P011::chocoMoveToBoardAni(VHLayer* bar) {
  if (!bar || !m_board) return;
  m_chocoKind = bar->getTag();
  const std::string picture = hotchoc::piecePicture(m_chocoKind);
  auto* copy = static_cast<Node*>(bar->getUserData());
  if (!copy) return;
  copy->stopAllActions();
  copy->runAction(
      Sequence::create(Spawn::create(engine::MoveTo::create(0.5f, toParentSpace(copy, worldPositionOf(m_board))),
                                     engine::ScaleTo::create(0.5f, m_board->getScale())),
                       CallFunc::create([this, bar, picture] {
                         for (Node* piece : m_board->getChildren())
                           if (auto* sprite = dynamic_cast<VHSprite*>(piece))
                             KXUtils::replaceSpritePic(sprite, picture.c_str());
                         m_board->setVisible(true);
                         particleAt("particles/magic.plist", m_board);
                         Common::sound.play("Common:057");
                         // The sequence removes the copy right after this, so the bar must let go
                         // of its pointer first.
                         bar->setUserData(nullptr);
                       }),
                       engine::Hide::create(), engine::RemoveSelf::create()));
}

void P011::chocoPlateMoveOutAni() {
  for (size_t i = 0; i < m_chocoPlates.size(); ++i) {
    Node* plate = m_chocoPlates[i].get();
    // The bars on the other plates are disabled too, so a second kind cannot be picked while the
    // plates leave 0.3 s apart.
    if (!plate->getChildren().empty()) enable(plate->getChildren().front(), false, false);
    KXActionHelper::playEaseMoveOutScreenAction(plate, kDirectionRight, 0.3f * static_cast<float>(i), nullptr);
    setSceneJsonNodeShadowIsVisible(plate, false);
  }
  KXActionHelper::playEaseMoveInScreenAction(
      m_knife, kDirectionRight, m_knife->getSavedPosition(), 1.0f, [this] { knifeArrivedForChocolate(); }, true);
}

void P011::knifeArrivedForChocolate() {
  // Three cuts along and one across. Count and stage change together here, because currentPiece()
  // and the shifts read both.
  m_cutsLeft = 4;
  m_stage = 1;
  KXActionHelper::playSuspenAction(m_knife);
  setSceneJsonNodeShadowIsVisible(m_knife, true);
  runTagged(this, kKnifeTipTag, 1.0f, [this] { knifeTip(); });
  pointArrowAt(chocoPiece(4));
  KXUtils::playVoice("P011:005", 0, 0);
}

// Replaces the sawn board with the finished block, a node of its own that can be dragged, then
// parks the knife and brings in the plate. Block and plate first get the picture of the chosen
// kind.
void P011::cutChocoPlateMoveInAni(VHSprite* knifeCopy) {
  const std::string picture = hotchoc::piecePicture(m_chocoKind);
  for (Node* holder : {static_cast<Node*>(m_finished), static_cast<Node*>(m_chocoPlate)}) {
    if (!holder) continue;
    for (Node* piece : holder->getChildren())
      if (auto* sprite = dynamic_cast<VHSprite*>(piece)) KXUtils::replaceSpritePic(sprite, picture.c_str());
  }
  if (m_board)
    m_board->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                          m_board->removeFromParent();
                                          // The pieces go with the board; with this pointer null,
                                          // chocoPiece() returns null instead of looking them up.
                                          m_board = nullptr;
                                        })));
  if (m_finished)
    m_finished->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                             // The block appears after the same 1 s delay that
                                             // removes the board, and fades in from nothing where
                                             // the board stood.
                                             m_finished->setOpacity(0);
                                             m_finished->setVisible(true);
                                             particleAt("particles/magic.plist", m_finished);
                                             Common::sound.play("Common:057");
                                           }),
                                           engine::FadeIn::create(0.5f)));
  if (!knifeCopy) return;
  parkKnife(m_knife, knifeCopy, [this] {
    KXActionHelper::playEaseMoveInScreenAction(
        m_chocoPlate, kDirectionRight, m_chocoPlate->getSavedPosition(), 1.5f,
        [this] {
          m_finished->setEnabled(true, false);
          runTagged(this, kCutChocoTipTag, 1.0f, [this] { cutChocoPlateTip(); });
          setSceneJsonNodeShadowIsVisible(m_chocoPlate, true);
        },
        true);
  });
}

bool P011::onCutChocoTouchBegin(Node*, VHTouchEvent* event) {
  stopCutChocoPlateTip();
  hotchoc::liftFood(m_finished, sceneJson, event);
  return true;
}

bool P011::onCutChocoTouchMoving(Node*, VHTouchEvent* event) {
  stopCutChocoPlateTip();
  dropFoodWhenOnPlate(m_finished, m_chocoPlate, event);
  return true;
}

void P011::onCutChocoTouchEnd(Node*, VHTouchEvent*) {
  returnFood(m_finished, kCutChocoTipTag, &P011::cutChocoPlateTip);
}

// ----------------------------------------------------------------- the end

void P011::gameFinish() {
  // Touch is switched off for the scene during the 2.5 s in which the stars play.
  setEnabled(false, true);
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  settings->setIntegerForKey(hotchoc::kKindKey, m_chocoKind);
  // The choice is written out before the next scene is opened.
  settings->flush();
  if (engine::ParticleSystemQuad* stars = KXUtils::playParticle("particles/yellowstar.plist", this, kEffectZOrder))
    stars->setPosition(Vec2(winSize.width / 2, winSize.height / 2));
  Common::sound.play("Common:015");
  KXUtils::delayExecuteWithNode(this, 2.5f, CallFunc::create([] { Loading::gotoScene(GameNumber::P017); }));
}
