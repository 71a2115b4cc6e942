// The mask menu: its registration, the invitation loop and the choice.
#include "game/dressup/P006_Menu.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarBar.h"
#include "game/dressup/MaskNodes.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;

namespace {

// Offers the mask pictures of a layout and passes the tapped one's number on to the next scene.
// init finds the masks and leaves them disabled, the end of the dialogue enables them and starts
// the bounce loop, and a tap disables them again, saves the mask's tag and moves on to P023. The
// tag set in initMaskMenu is therefore the value that gets stored. Between steps the loop keeps
// its place in m_bounceOrder and m_bounceCount.
const PLoader s_loader(GameNumber::P006, &P006_Menu::createSceneNode, &P006_Menu::asyncLoadSceneResource);

}  // namespace

engine::Node* P006_Menu::createSceneNode(void* userData) { return PBase::createSceneNode<P006_Menu>(userData); }

void P006_Menu::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P006_Menu::P006_Menu() : m_bounceOrder(KXUtils::getShuffleVector(1, kMaskCount)) {}

P006_Menu::~P006_Menu() = default;

// n counts from 1 and the array from 0, so 6 reads m_masks[5], while 0 and 7 give null instead of
// reading outside the array.
VHSprite* P006_Menu::getMask(int n) const { return n >= 1 && n <= kMaskCount ? m_masks[n - 1] : nullptr; }

bool P006_Menu::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P006_Menu::init", "no layout", kLayoutFile);
    return false;
  }
  initMaskMenu();
  starBar = StarBar::create(this, 1.0f);
  return true;
}

void P006_Menu::initMaskMenu() {
  for (int n = 1; n <= kMaskCount; ++n) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", n);
    m_masks[n - 1] = sceneJson->getSubSprite(key);
    if (!m_masks[n - 1]) vhlog::warn("%s: %s %s", "P006_Menu::initMaskMenu", "the layout has no mask", key);
  }
  // Taps stay off until onDialogueEnded, so a mask cannot be chosen while the dialogue is still
  // running.
  setMaskEnable(false);
  for (int n = 1; n <= kMaskCount; ++n) {
    VHSprite* mask = m_masks[n - 1];
    if (!mask) continue;
    // The number travels with the node: the mask found as "003" gets tag 3, and replaceSceneToMask
    // stores that tag.
    mask->setTag(n);
    mask->setClickAble(true);
    mask->setOnClick([this](Node* node, VHTouchEvent* event) { enableItemClicked(node, event); });
  }
}

void P006_Menu::setMaskEnable(bool enabled) {
  for (VHSprite* mask : m_masks)
    if (mask) mask->setEnabled(enabled, true);
}

void P006_Menu::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] { onDialogueEnded(); });
}

void P006_Menu::onDialogueEnded() {
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, 0.5f);
  setMaskEnable(true);
  // The step comes before the delay, so the first mask bounces at once and the next one 2.4 s
  // later; a round of six takes 14.4 s.
  auto* loop = engine::RepeatForever::create(
      Sequence::create(CallFunc::create([this] { maskAnimation(); }), DelayTime::create(kLoopSeconds)));
  loop->setTag(kLoopTag);
  runAction(loop);
  KXUtils::playVoice("P006:005", 0, 0);
  setNoOperationCallback(kIdleSeconds, [] { KXUtils::playVoice("P006:005", 0, 0); });
}

void P006_Menu::onExit() { PBase::onExit(); }

// The count goes up even when the layout lacks the mask, so a gap costs one still step and does
// not stall the loop. After six steps the count is 6, and the next call draws a new order and
// starts again at 0.
void P006_Menu::maskAnimation() {
  if (m_bounceCount >= kMaskCount) {
    m_bounceOrder = KXUtils::getShuffleVector(1, kMaskCount);
    m_bounceCount = 0;
  }
  if (m_bounceCount < static_cast<int>(m_bounceOrder.size()))
    if (VHSprite* mask = getMask(m_bounceOrder[m_bounceCount])) KXActionHelper::playBounceAction(mask, 1, true);
  ++m_bounceCount;
}

void P006_Menu::enableItemClicked(Node* node, VHTouchEvent*) {
  setMaskEnable(false);
  if (auto* mask = dynamic_cast<VHSprite*>(node)) replaceSceneToMask(mask);
  Common::sound.play("Common:006");
}

void P006_Menu::replaceSceneToMask(VHSprite* mask) {
  setEnabled(false, true);
  for (VHSprite* each : m_masks) {
    if (!each) continue;
    // The tap can land in mid-bounce, which would leave a mask stretched, so the saved scale is
    // put back. This has to come before the chosen mask's own bounce below, which it would
    // otherwise stop.
    each->stopAllActions();
    each->setScaleX(each->getSavedScaleX());
    each->setScaleY(each->getSavedScaleY());
  }
  stopActionByTag(kLoopTag);
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  settings->setIntegerForKey(kMaskNumKey, mask->getTag());
  settings->flush();
  if (VHBase* parent = VHBase::convertToVHBase(mask->getParent())) parent->setEnabled(false, true);
  if (engine::ParticleSystemQuad* burst =
          KXUtils::playParticle("particles/deco001.plist", sceneJson, kParticleZOrder)) {
    Node* parent = burst->getParent();
    // The mask's position is in its parent's space and the burst may hang under another node, so
    // the point goes through world space.
    const engine::Vec2 world = mask->getParent()->convertToWorldSpace(mask->getPosition());
    burst->setPosition(parent->convertToNodeSpace(world));
    burst->setLocalZOrder(masks::topZOrder(sceneJson) + 1);
  }
  KXActionHelper::playBounceAction(mask, 1, false);
  Common::sound.play("Common:064");
  KXUtils::delayExecuteWithNode(mask, kSwitchDelay, CallFunc::create([] { Loading::gotoScene(GameNumber::P023); }));
}

void P006_Menu::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (starBar) starBar->setVisible(false);
}

void P006_Menu::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (starBar) starBar->setVisible(true);
}
