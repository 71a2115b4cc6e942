// The panini's third step: its registration, set-up, the switch's tip and
// the press with its filling bar.
#include "game/cooking/P010_003.h"

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionProgressTimer.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/PaniniKit.h"

using engine::Vec2;
using panini::later;

namespace {

// Building this file-scope object registers the scene at program start, pairing game number P020
// with the functions that build the scene and preload its layout.
const PLoader s_loader(GameNumber::P020, &P010_003::createSceneNode, &P010_003::asyncLoadSceneResource);

}  // namespace

engine::Node* P010_003::createSceneNode(void* userData) { return PBase::createSceneNode<P010_003>(userData); }

void P010_003::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P010_003::P010_003() = default;

P010_003::~P010_003() = default;

bool P010_003::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P010_003::init", "no layout", kLayoutFile);
    return false;
  }
  // Needs sceneJson, so it must stay after the layout check above. The star bar then starts with
  // one star already lit, and onClickOff adds the next.
  initOff();
  m_starBar = StarProgressBar::create(this, kDirectionLeft);
  if (m_starBar) m_starBar->lightToStar(1, false, false);
  return true;
}

engine::Node* P010_003::spark() const {
  // Relies on the layout's child order: anything placed before the particle system under the
  // switch would be returned instead.
  return m_switch && !m_switch->getChildren().empty() ? m_switch->getChildren().front() : nullptr;
}

void P010_003::initOff() {
  m_machine = sceneJson->getSubSkeleton("machine");
  if (m_machine) m_machine->setSlotOpacity("open", 0);
  m_switch = sceneJson->getSubSprite("machine_off");
  if (m_switch) {
    // The switch starts disabled and is enabled one second after the enter transition, so a tap
    // cannot start the press before the tip and voice are due.
    m_switch->setEnabled(false, true);
    m_switch->noClickMoveEffect();
    m_switch->setClickAble(true);
    m_switch->setOnClick([this](engine::Node* node, VHTouchEvent* event) { onClickOff(node, event); });
    if (engine::Node* particles = spark()) particles->setVisible(false);
  }
  VHSprite* bar = sceneJson->getSubSprite("bar");
  m_barFrame = sceneJson->getSubLayer("cookiebar");
  if (!bar || !m_barFrame) {
    vhlog::error("%s: %s", "P010_003::initOff", "no \"bar\" or \"cookiebar\"");
    return;
  }
  bar->setVisible(false);
  // Opacity has to cascade because the tap fades in only the frame; the progress timer added below
  // is its child and appears with it.
  m_barFrame->setCascadeOpacityEnabled(true);
  m_barFrame->setOpacity(0);
  // The "bar" sprite serves only as a template: it is hidden, while its texture, position and
  // z-order go to the progress timer that takes its place.
  m_timer = engine::ProgressTimer::create(engine::Sprite::createWithTexture(bar->getTexture()));
  if (!m_timer) return;
  m_timer->setPosition(bar->getPosition());
  m_timer->setType(engine::ProgressTimer::Type::BAR);
  // A change rate of (0, 1) leaves the width alone and varies the height; the midpoint's y of 0
  // makes the bar grow upwards from its bottom edge.
  m_timer->setBarChangeRate(Vec2(0, 1));
  m_timer->setMidpoint(Vec2(1, 0));
  m_timer->setPercentage(0);
  m_barFrame->addChild(m_timer, bar->getLocalZOrder());
}

void P010_003::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (m_starBar) m_starBar->show(true, 1.0f, false);
  // The delayed start carries kStartTag so that onClickOff can cancel it by tag.
  later(
      this, 1.0f,
      [this] {
        if (m_switch) m_switch->setEnabled(true, true);
        offTip();
        KXUtils::playVoice("P010:007", 0, 0);
      },
      kStartTag);
}

void P010_003::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_starBar) m_starBar->setVisible(false);
}

void P010_003::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_starBar) m_starBar->setVisible(true);
}

void P010_003::offTip() {
  if (!m_switch) return;
  KXActionHelper::playBounceAction(m_switch, 1, true);
  VHSprite* sw = m_switch;
  later(sw, 0.6f, [sw] { KXActionHelper::playBreathAction(sw, false, 0.95f); });
  KXTipHelper::playFingerTouchTip(sceneJson, sceneJson->convertToNodeSpace(panini::worldOf(m_switch)), 0);
}

void P010_003::stopOffTip() {
  if (m_switch) {
    m_switch->stopAllActions();
    // The bounce or breath may be cut off at any scale, so the saved scale is put back once the
    // actions have stopped; the reverse order would let a running action change it again.
    m_switch->restoreSavedScale(0);
  }
  KXTipHelper::stopFingerTouchTip(sceneJson);
  if (auto* particles = dynamic_cast<engine::ParticleSystem*>(spark())) particles->stopSystem();
}

void P010_003::onClickOff(engine::Node*, VHTouchEvent*) {
  KXUtils::replaceSpritePic(m_switch, kPressedPicture);
  stopActionByTag(kStartTag);
  if (engine::Node* particles = spark()) particles->setVisible(true);
  stopOffTip();
  // Makes the press a one-time step: a second tap would queue the animations again and start
  // another fill of the bar.
  m_switch->setEnabled(false, true);

  const float close = panini::animationSeconds(m_machine, "aniClose");
  const float work = panini::animationSeconds(m_machine, "aniWork");
  if (m_machine) {
    m_machine->playAnimation("aniClose", false, 0);
    // The delays chain the clips: closing, then two rounds of work. With a close of 1 s and work
    // of 2 s, the rounds start at 1 s and 3 s and end at 5 s, which is also the bar's duration of
    // close + 2 * work. Changing the number of rounds means changing that duration too.
    m_machine->addAnimation("aniWork", false, 0, close);
    m_machine->addAnimation("aniWork", false, 0, work);
  }
  Common::sound.play("P010:015");
  later(this, close, [] { Common::sound.play("P010:017"); });
  if (m_barFrame) m_barFrame->runAction(engine::FadeIn::create(0.2f));
  if (m_timer) {
    // The end of the bar's fill drives the rest of the step: it stops the working sound, lights
    // the star and, 1.5 s later, blocks input and changes the scene.
    m_timer->runAction(engine::Sequence::create(
        engine::ProgressFromTo::create(close + 2 * work, 0, 100), engine::CallFunc::create([this] {
          panini::stopKeySound("P010:017");
          if (m_starBar) m_starBar->lightStar(true, true);
          KXUtils::playParticle("particles/yellowstar.plist", this, kEffectZOrder);
          Common::sound.play("P010:018");
          later(this, 1.5f, [this] {
            setEnabled(false, true);
            Loading::gotoScene(GameNumber::P021);
          });
        }),
        nullptr));
  }
  Common::sound.play("P010:014");
}
