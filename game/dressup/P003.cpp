// The spa makeover: its registration, the set-up, the customer with her
// blemishes, the entry, the stage machine, the skin-care tools of stages 0
// to 2 and their finger tips.
#include "game/dressup/P003.h"

#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/DecorationLayer.h"
#include "game/common/DressUpShared.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Sequence;
using engine::Vec2;

namespace {

// Runs the spa customer's treatment as a chain of stages held in m_stage. init binds hairs, dark
// circles and pimples to bones of her skeleton, and after the dialogue showNextTool brings in the
// tool of the current stage. The move handler of each tool measures the distance to the targets
// that are left and deals with those in reach. When none is left, the stage goes up and
// showNextTool is called again: 0 tweezers, 1 doudou, 2 eye masks, then the drawing tool. The
// finger tip picks its tool and targets by the same stage and stops when a tool is picked up.
constexpr const char* kTweezersOpen = "game/03_minigame/p003/tweezers_open.png";
constexpr const char* kTweezersClosed = "game/03_minigame/p003/tweezers_close.png";
// The eye bones the two dark circles' masks go to.
constexpr const char* kEyeBones[] = {"lyz", "ryz"};
// Added to the touch point, the grips hold a tool 30 to the left of the finger and 30 or 40 above
// it, so the upper-left tip, where hits are measured, is not under the finger.
const Vec2 kToolGrip(-30, 30);
const Vec2 kDoudouGrip(-30, 40);

const PLoader s_loader(GameNumber::P003, &P003::createSceneNode, &P003::asyncLoadSceneResource);

std::string numbered(const char* format, int n) {
  char text[96];
  // snprintf cuts a longer text at 95 characters instead of writing past the buffer.
  std::snprintf(text, sizeof text, format, n);
  return text;
}

Vec2 worldPositionOf(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The world point at (x, height - y) of a tool's own content: its tip.
Vec2 tipOf(engine::Node* tool, float inset) {
  // Node space starts at the lower left, so height - inset counts down from the top: for a tool
  // 200 high and an inset of 10 the point is (10, 190), just inside the upper-left corner.
  return tool->convertToWorldSpace(Vec2(inset, tool->getContentSize().height - inset));
}

}  // namespace

engine::Node* P003::createSceneNode(void* userData) { return PBase::createSceneNode<P003>(userData); }

void P003::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P003::P003() = default;

P003::~P003() {
  m_hairs.clear();
  m_pimples.clear();
  m_darkCircles.clear();
  m_eyeMasks.clear();
}

void P003::later(float delay, const std::function<void()>& call) {
  KXUtils::delayExecuteWithNode(this, delay, CallFunc::create(call));
}

// ---------------------------------------------------------------- set-up

bool P003::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P003::init", "no layout", kLayoutFile);
    return false;
  }
  starBar = StarBar::create(this, 1);
  m_starProgressBar = StarProgressBar::create(this, kDirectionLeft);
  initDudu();
  // The entry and the stages use the customer without testing the pointer, so the scene must not
  // start without her.
  if (!m_duduModel) return false;
  initAllTool();
  if (m_snapshotBg) m_snapshotBg->setVisible(false);
  return true;
}

void P003::initDudu() {
  engine::Node* place = sceneJson->getSubNode("dudu");
  m_duduModel = place ? Model::create(place, kModelName, false) : nullptr;
  // A model without a skeleton counts as none, since the blemishes hang on its bones. Clearing the
  // pointer is what makes init fail.
  if (!m_duduModel || !m_duduModel->skeleton) {
    vhlog::error("%s: %s", "P003::initDudu", "no customer");
    m_duduModel = nullptr;
    return;
  }
  m_duduModel->setAutoAnimationFromConfig();
  m_duduModel->setAutoAnimationEnable(true, 0, kIdleInterval);
  m_duduModel->setClickAnimationFromConfig();
  m_duduModel->clickParticle = "love.plist";
  m_duduModel->clickVoice = "P003:016";

  m_duduSkeleton = m_duduModel->skeleton.get();
  m_duduSkeleton->setSkin("");
  m_duduSkeleton->setSkin(kBareLips);
  m_duduSkeleton->setUserString(kBareLips);

  engine::Node* parent = m_duduSkeleton->getParent();
  // One above the skeleton, so that the blemishes are drawn over the face. They are added beside
  // the skeleton, under the same parent, and the binding moves them along with the bones.
  const int z = m_duduSkeleton->getLocalZOrder() + 1;
  auto bindTo = [&](engine::Node* node, int bone, bool followRotation) {
    parent->addChild(node, z);
    m_duduSkeleton->bindNodeToBone(node, numbered("guadian%02i", bone), Vec2(), followRotation, 0, false, 1);
  };
  for (int i = 1; i <= kHairCount; ++i) {
    VHSprite* hair = VHSprite::create(numbered("game/03_minigame/p003/zamao%i.png", i).c_str(), false);
    // A picture that cannot be loaded is left out, so the lists hold no nulls and the player has
    // one hair fewer to pull.
    if (!hair) continue;
    bindTo(hair, i, true);
    m_hairs.emplace_back(hair);
  }
  for (int i = 1; i <= kDarkCircleCount; ++i) {
    VHSprite* circle = VHSprite::create(numbered("game/03_minigame/p003/heiyanquan%i.png", i).c_str(), false);
    if (!circle) continue;
    bindTo(circle, i + kHairCount, false);
    // The circle carries the name of its eye bone; facemaskWillMoveTo reads it to know where the
    // mask belongs. kEyeBones has two entries, so kDarkCircleCount must not exceed 2.
    circle->setUserString(kEyeBones[i - 1]);
    m_darkCircles.emplace_back(circle);
  }
  for (int i = 1; i <= kPimpleCount; ++i) {
    // The bone numbers run on through the three groups: hairs first, then dark circles, then
    // pimples. With 5 hairs and 2 circles, for example, the first pimple would hang on
    // "guadian08".
    const int bone = i + kHairCount + kDarkCircleCount;
    // The carrier is what follows the bone, and the pimple is its child. So the pimple can fade
    // alone while the carrier stays and holds the particles of its removal.
    VHSprite* carrier = VHSprite::create(Model::kNonePicture, false);
    VHSprite* pimple = VHSprite::create("game/03_minigame/p003/dd1.png", false);
    if (!carrier || !pimple) continue;
    // A child's position counts from its parent's lower-left corner, so half the size is the
    // carrier's centre.
    pimple->setPosition(Vec2(carrier->getContentSize().width / 2, carrier->getContentSize().height / 2));
    pimple->setUserString(numbered("guadian%02i", bone));
    carrier->addChild(pimple);
    bindTo(carrier, bone, true);
    m_pimples.emplace_back(pimple);
  }
  // She stays hidden through the dialogue; onDialogueEnded shows her together with the particles.
  m_duduModel->setVisible(false);
}

void P003::initAllTool() {
  initTweezersTool();
  initDoudouTool();
  initFaceMask();
  initDrawFaceScroll();
  initCleanTool();
  initDrawLayer();
  initDecoLayer();
  initShotLayer();
}

// The three handlers split a drag between them: touchAble grants or refuses it and picks the tool
// up, willMoveTo does the hit test on the way, and ended sends the tool home.
void P003::makeDraggable(VHSprite* node, const VHBase::TouchAbleCallback& touchAble,
                         const VHBase::TouchAbleCallback& willMoveTo, const VHBase::TouchCallback& ended) {
  node->noClickMoveEffect();
  node->setMoveAble(true);
  node->setOnTouchAble(touchAble);
  node->setOnWillMoveTo(willMoveTo);
  node->setOnTouchEnded(ended);
}

void P003::initTweezersTool() {
  m_tweezers = sceneJson->getSubSprite("tweezers");
  if (!m_tweezers) return;
  // The tool waits off the screen until its stage, when bringToolIn flies it to its saved
  // position.
  KXUtils::setNodeOutScreen(m_tweezers, kDirectionRight);
  makeDraggable(
      m_tweezers, [this](engine::Node* n, VHTouchEvent* e) { return tweezerTouchAble(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { return tweezerTouchWillMoveTo(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { tweezerTouchEnded(n, e); });
}

void P003::initDoudouTool() {
  m_doudou = sceneJson->getSubSprite("doudou");
  if (!m_doudou) return;
  KXUtils::setNodeOutScreen(m_doudou, kDirectionRight);
  makeDraggable(
      m_doudou, [this](engine::Node* n, VHTouchEvent* e) { return doudouTouchAble(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { return doudouWillMoveTo(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { doudouTouchEnded(n, e); });
}

// The pieces on the plate take the touches, but what moves is a separate mask: one is made hidden
// on the scene for each piece and shown while the piece is invisible.
void P003::initFaceMask() {
  m_plate = sceneJson->getSubSprite("plate");
  if (!m_plate) return;
  KXUtils::setNodeOutScreen(m_plate, kDirectionRight);
  for (int i = 1; i <= 2; ++i) {
    VHSprite* piece = sceneJson->getSubSprite(numbered("facemask_%i", i));
    VHSprite* mask = VHSprite::create("game/03_minigame/p003/eyemask.png", false);
    if (!piece || !mask) continue;
    mask->setVisible(false);
    addChild(mask, 1);
    // User data is a bare pointer and keeps nothing alive; the reference in m_eyeMasks does. The
    // handlers cast it back, so it must stay a VHSprite pointer.
    piece->setUserData(mask);
    m_eyeMasks.emplace_back(mask);
    makeDraggable(
        piece, [this](engine::Node* n, VHTouchEvent* e) { return facemaskTouchAble(n, e); },
        [this](engine::Node* n, VHTouchEvent* e) { return facemaskWillMoveTo(n, e); },
        [this](engine::Node* n, VHTouchEvent* e) { facemaskTouchEnded(n, e); });
  }
}

// ---------------------------------------------------------------- entry

void P003::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  g_isShowDuduDialog = false;
  showNpcTalking([this] { onDialogueEnded(); });
}

void P003::onExit() { PBase::onExit(); }

void P003::onDialogueEnded() {
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, 0.5f);
  if (m_starProgressBar) m_starProgressBar->show(true, 1.0f, false);
  // The customer appears 1.0 s after the dialogue. showNextTool adds its own 1.5 s, so the
  // tweezers set off at 2.5 s.
  later(1.0f, [this] {
    KXUtils::playParticle("particles/character.plist", m_duduModel, kEffectZOrder);
    m_duduModel->setVisible(true);
    Common::sound.play("Common:014");
    showNextTool(1.5f);
    m_duduModel->setClickAnimationEnable(true, 8);
  });
}

// ---------------------------------------------------------------- stage machine

void P003::showNextTool(float delay) {
  // The kiss answers a finished stage, so it is left out at the entry, where m_stage is still 0.
  if (m_stage != 0) m_duduModel->playSpecialAnimation("aniKiss", true);
  stopFingerTip();
  if (m_stage != 3) later(1.0f, [this] { showFingerTip(); });
  // The stage is read when the delay ends, not when the call is made. Callers therefore set
  // m_stage first, and it must not change again before the tool has come.
  later(delay, [this] {
    switch (m_stage) {
      case 0: showTweezersTool(); break;
      case 1: showDoudouTool(); break;
      case 2: showFacemaskTool(); break;
      default: showDrawTool(); break;
    }
  });
}

// `voice` is held as a bare pointer until the flight has ended, so it must live that long; the
// callers pass string literals.
void P003::bringToolIn(VHSprite* tool, const char* voice, bool disabledOnTheWay) {
  Common::sound.play("Common:003");
  // Disabled, the tool cannot be grabbed before it has reached its place. The tweezers pass false
  // and stay enabled on the way.
  if (disabledOnTheWay) tool->setEnabled(false, true);
  KXActionHelper::playEaseMoveInScreenAction(
      tool, kDirectionRight, tool->getSavedPosition(), 0,
      [tool, voice, disabledOnTheWay] {
        if (disabledOnTheWay) tool->setEnabled(true, true);
        KXActionHelper::playSuspenAction(tool);
        KXUtils::playVoice(voice, 0.5f, 0);
      },
      false);
}

void P003::showTweezersTool() {
  if (m_tweezers) bringToolIn(m_tweezers, "P003:005", false);
}

void P003::showDoudouTool() {
  if (m_doudou) bringToolIn(m_doudou, "P003:006", true);
}

void P003::showFacemaskTool() {
  if (!m_plate) return;
  // From this stage on, both the idle and the tap animation are "aniNormal" and no longer those of
  // the config.
  m_duduModel->setAutoAnimationNames(1, "aniNormal");
  m_duduModel->setClickAnimationNames(1, "aniNormal");
  bringToolIn(m_plate, "P003:007", true);
}

// ---------------------------------------------------------------- finger tips

void P003::stopFingerTip() { KXTipHelper::stopFingerDragTip(this); }

void P003::showFingerTip() {
  // An earlier tip is ended first, so that two do not run at once.
  stopFingerTip();
  VHSprite* tool = nullptr;
  const std::vector<engine::RefPtr<VHSprite>>* targets = nullptr;
  switch (m_stage) {
    case 0:
      tool = m_tweezers;
      targets = &m_hairs;
      break;
    case 1:
      tool = m_doudou;
      targets = &m_pimples;
      break;
    case 2:
      tool = m_plate;
      targets = &m_darkCircles;
      break;
    default: showMakeupTip(); return;
  }
  // The test for an empty list must come before the random pick, which indexes that list.
  if (!tool || targets->empty()) return;
  engine::Node* layer = tool->getParent();
  // The tip starts from the tool's saved place and not its current one, because after a stage
  // change it is asked for at 1.0 s, when the tool can still be off the screen.
  const Vec2 from =
      convertToNodeSpace(layer ? layer->convertToWorldSpace(tool->getSavedPosition()) : tool->getSavedPosition());
  const engine::Node* target = (*targets)[VHUtils::randomInt(static_cast<int>(targets->size()))].get();
  const Vec2 to = convertToNodeSpace(worldPositionOf(target));
  KXTipHelper::playFingerDragTip(this, from, to, 2.0f, kTipRounds, nullptr, 0, 5.0f);
}

// ---------------------------------------------------------------- tweezers

bool P003::tweezerTouchAble(engine::Node*, VHTouchEvent* event) {
  if (m_isTweezersBusy) return false;
  if (!Common::sound.isPlaying("Common:005")) Common::sound.play("Common:005");
  stopFingerTip();
  // Ends the floating or a flight home, which would pull against the move to the finger. A waiting
  // endPull is not lost here: while it waits the busy flag is set, and the touch has been refused
  // above.
  m_tweezers->stopAllActions();
  m_tweezers->runAction(MoveTo::create(0.2f, event->location + kToolGrip));
  return true;
}

bool P003::tweezerTouchWillMoveTo(engine::Node*, VHTouchEvent* event) {
  if (m_hairs.empty()) return true;
  const Vec2 tip = tipOf(m_tweezers, 10);
  int nearest = -1;
  // Starting at the reach makes one comparison do two jobs: a hair at kHairReach or farther is
  // never taken, and among the nearer ones the closest wins. With a reach of 50 and hairs at 60,
  // 40 and 30, best goes from 50 to 40 to 30.
  float best = kHairReach;
  for (size_t i = 0; i < m_hairs.size(); ++i) {
    const float d = worldPositionOf(m_hairs[i].get()).distance(tip);
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest < 0 || m_isTweezersBusy) return true;

  // This reference keeps the hair alive: it is erased from the list at once, but its position is
  // still needed for the particles and the node for the unbinding.
  engine::RefPtr<VHSprite> hair = m_hairs[nearest];
  m_hairs.erase(m_hairs.begin() + nearest);
  if (m_hairs.empty()) m_tweezers->cancelThisTouch(event->touch);
  Common::sound.play("P003:009");
  if (auto* puff = KXUtils::playParticle("zamao.plist", this, kEffectZOrder))
    puff->setPosition(convertToNodeSpace(worldPositionOf(hair.get())));
  m_tweezers->loadSpriteTexture(kTweezersClosed, false, true);
  // Unbound before it leaves the tree, so that the skeleton does not go on moving a removed node.
  m_duduSkeleton->removeBindNode(hair.get());
  hair->removeFromParent();
  // Until endPull clears the flag, further moves pull nothing, so even a quick sweep takes the
  // hairs one at a time.
  m_isTweezersBusy = true;
  m_tweezers->runAction(Sequence::create(DelayTime::create(kPullSeconds), CallFunc::create([this] { endPull(); })));
  return true;
}

// Ends one pull after kPullSeconds. While hairs are left it just opens the tweezers again; with
// the last one gone it closes the stage.
void P003::endPull() {
  m_tweezers->loadSpriteTexture(kTweezersOpen, false, true);
  m_isTweezersBusy = false;
  if (!m_hairs.empty()) return;
  m_tweezers->setEnabled(false, true);
  // The stage must go up before showNextTool, which tests it at once for the kiss and the finger
  // tip.
  m_stage = 1;
  KXActionHelper::playEaseMoveOutScreenAction(m_tweezers, kDirectionBottom, 0, nullptr);
  showNextTool(1.5f);
}

void P003::tweezerTouchEnded(engine::Node*, VHTouchEvent*) {
  m_isTweezersBusy = false;
  m_tweezers->setEnabled(false, true);
  m_tweezers->stopAllActions();
  // Letting go in the middle of a pull drops the waiting endPull with the other actions, so the
  // flag and the open picture are restored in this method.
  m_tweezers->loadSpriteTexture(kTweezersOpen, false, true);
  KXActionHelper::restoreNodeToSavedProperty(m_tweezers, 0.5f, [this] {
    m_tweezers->setEnabled(true, true);
    KXActionHelper::playSuspenAction(m_tweezers);
    showFingerTip();
  });
}

// ---------------------------------------------------------------- pimple tool

bool P003::doudouTouchAble(engine::Node*, VHTouchEvent* event) {
  if (!Common::sound.isPlaying("Common:005")) Common::sound.play("Common:005");
  m_doudou->stopAllActions();
  stopFingerTip();
  m_doudou->runAction(MoveTo::create(0.2f, event->location + kDoudouGrip));
  return true;
}

bool P003::doudouWillMoveTo(engine::Node*, VHTouchEvent* event) {
  // An empty list ends the stage too, so it can be finished even if no pimple picture could be
  // loaded.
  if (m_pimples.empty()) {
    finishPimples(event);
    return true;
  }
  const Vec2 tip = tipOf(m_doudou, 5);
  for (size_t i = 0; i < m_pimples.size(); ++i) {
    engine::RefPtr<VHSprite> pimple = m_pimples[i];
    // Takes the first pimple in reach, not the nearest. The method returns right after a hit, so a
    // move removes one pimple at most and erasing inside the loop does not upset the index.
    if (worldPositionOf(pimple.get()).distance(tip) >= kPimpleReach) continue;
    m_pimples.erase(m_pimples.begin() + static_cast<long>(i));
    pimple->runAction(engine::FadeOut::create(0.3f));
    if (engine::Node* carrier = pimple->getParent()) {
      if (auto* pop = KXUtils::playParticle("click.plist", carrier, kEffectZOrder))
        pop->setPosition(pimple->getPosition());
    }
    Common::sound.play("P003:010");
    // The last pimple skips this animation, because finishPimples leads to the kiss in
    // showNextTool.
    if (!m_pimples.empty()) {
      m_duduModel->playSpecialAnimation("aniMake001", false);
      return true;
    }
    finishPimples(event);
    return true;
  }
  return true;
}

void P003::finishPimples(VHTouchEvent* event) {
  m_doudou->cancelThisTouch(event->touch);
  m_doudou->setEnabled(false, true);
  m_stage = 2;
  Common::sound.play("Common:003");
  KXActionHelper::playEaseMoveOutScreenAction(m_doudou, kDirectionBottom, 0.3f, nullptr);
  showNextTool(1.0f);
}

void P003::doudouTouchEnded(engine::Node*, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(m_doudou, 0.5f, [this] {
    m_doudou->setEnabled(true, true);
    KXActionHelper::playSuspenAction(m_doudou);
    // The tip was stopped when the drag began, so it is started anew once the tool is home.
    showFingerTip();
  });
}

// ---------------------------------------------------------------- eye masks

bool P003::facemaskTouchAble(engine::Node* node, VHTouchEvent* event) {
  auto* mask = static_cast<VHSprite*>(node->getUserData());
  // A visible mask is either on its way or already on an eye, so its piece must not be picked up a
  // second time.
  if (!mask || mask->isVisible()) return false;
  if (!Common::sound.isPlaying("P003:011")) Common::sound.play("P003:011");
  stopFingerTip();
  mask->stopAllActions();
  mask->setLocalZOrder(mask->getLocalZOrder());
  // The touch point is taken in the space of the piece's parent and goes through world space into
  // that of the mask's parent, because the two hang on different nodes. The grip is added after
  // the conversion.
  mask->setPosition(mask->getParent()->convertToNodeSpace(node->getParent()->convertToWorldSpace(event->location)) +
                    kToolGrip);
  mask->setVisible(true);
  node->setVisible(false);
  return true;
}

bool P003::facemaskWillMoveTo(engine::Node* node, VHTouchEvent* event) {
  auto* mask = static_cast<VHSprite*>(node->getUserData());
  if (!mask) return false;
  auto* piece = dynamic_cast<VHSprite*>(node);
  mask->setPosition(mask->getParent()->convertToNodeSpace(node->getParent()->convertToWorldSpace(event->location)) +
                    kToolGrip);
  for (const engine::RefPtr<VHSprite>& circle : m_darkCircles) {
    // The enabled flag doubles as the mark of an uncovered circle: covering clears it, and the
    // next mask passes this circle by.
    if (!circle->isEnabled()) continue;
    if (worldPositionOf(circle.get()).distance(worldPositionOf(mask)) >= kEyeReach) continue;
    circle->setEnabled(false, true);
    if (piece) piece->cancelThisTouch(event->touch);
    const std::string eye = circle->getUserString();
    mask->runAction(
        MoveTo::create(0.2f, mask->getParent()->convertToNodeSpace(m_duduSkeleton->getBoneWorldPosition(eye))));
    Common::sound.play("P003:012");
    m_duduSkeleton->bindNodeToBone(mask, eye, Vec2(), false, 0, false, 1);
    break;
  }
  // Starting from the test for a non-empty list keeps an empty one from counting as covered. With
  // two circles, the first mask leaves one enabled and the result is false; the second makes it
  // true.
  bool allCovered = !m_darkCircles.empty();
  for (const engine::RefPtr<VHSprite>& circle : m_darkCircles) allCovered = allCovered && !circle->isEnabled();
  if (allCovered) later(2.0f, [this] { finishFaceMask(); });
  // The mask has been moved by hand above, so the piece itself is told not to move. It keeps its
  // place on the plate, which facemaskTouchEnded uses as the mask's way home.
  return false;
}

void P003::facemaskTouchEnded(engine::Node* node, VHTouchEvent*) {
  auto* mask = static_cast<VHSprite*>(node->getUserData());
  if (!mask) return;
  mask->stopAllActions();
  const Vec2 home = mask->getParent()->convertToNodeSpace(worldPositionOf(node));
  // The sequence runs on the mask, so the piece needs a counted reference of its own to last until
  // the callback half a second later.
  engine::RefPtr<engine::Node> piece(node);
  mask->runAction(Sequence::create(MoveTo::create(0.5f, home), CallFunc::create([this, piece, mask] {
                                     piece->setVisible(true);
                                     mask->setVisible(false);
                                     showFingerTip();
                                   })));
}

void P003::finishFaceMask() {
  Common::sound.play("P003:015");
  // Pairs masks and circles by their place in the lists, not by the eye a mask was put on. The
  // loop stops at the end of the shorter list.
  for (size_t i = 0; i < m_darkCircles.size() && i < m_eyeMasks.size(); ++i) {
    VHSprite* circle = m_darkCircles[i].get();
    VHSprite* mask = m_eyeMasks[i].get();
    // Both bindings must go first: a bound node follows its bone and would not keep to the fall
    // below.
    m_duduSkeleton->removeBindNode(circle);
    m_duduSkeleton->removeBindNode(mask);
    // As a child of the circle the mask falls with it, so one action moves both.
    KXUtils::reorderNodeToOtherParent(mask, circle, -1);
    circle->stopAllActions();
    // Below the frame's bottom, so that both drop out of the picture.
    const float bottom = circle->getParent()->convertToWorldSpace(Vec2(0, frameOrigin.y - 200)).y;
    circle->runAction(engine::EaseBackIn::create(MoveTo::create(0.5f, Vec2(circle->getPositionX(), bottom))));
  }
  m_stage = 3;
  if (m_plate) KXActionHelper::playEaseMoveOutScreenAction(m_plate, kDirectionRight, 0, nullptr);
  later(1.5f, [this] {
    if (m_decoLayer) KXUtils::playParticle("change02.plist", m_decoLayer, kEffectZOrder);
    if (m_starProgressBar) m_starProgressBar->lightToStar(1, true, true);
    // With the 1.5 s above, the next tool comes 2.0 s after the masks begin to fall. m_stage is 3
    // by then, so showNextTool plays the kiss but plans no finger tip.
    showNextTool(0.5f);
  });
}
