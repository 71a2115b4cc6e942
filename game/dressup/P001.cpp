// The title character's dress-up: its registration, building and entry.
#include "game/dressup/P001.h"

#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarBar.h"

namespace {
// Builds the dress-up of one fixed character on top of DressLayer. init prepares the character and
// the picker before either is shown; the end of the entry transition then brings in the buttons
// and the character. Around a photo the picker is hidden and shown again.
const PLoader s_loader(GameNumber::P001, &P001::createSceneNode, &P001::asyncLoadSceneResource);
}  // namespace

engine::Node* P001::createSceneNode(void* userData) { return PBase::createSceneNode<P001>(userData); }

void P001::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

bool P001::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P001::init", "no layout", kLayoutFile);
    return false;
  }
  prepareEndingNodes();
  currentModel = initModel("pirra");
  initScrollMenu(kDressModePirra);
  starBar = StarBar::create(this, 1);
  return true;
}

void P001::onEnterTransitionDidFinish() {
  DressLayer::onEnterTransitionDidFinish();
  bringInChrome();
  // initModel leaves the character at opacity 0, so without this call it would stay unseen.
  displayCurrentModel(kChromeDelay);
}

void P001::onExit() { DressLayer::onExit(); }

void P001::onSnapshotBefore() {
  DressLayer::onSnapshotBefore();
  if (scrollMenu) scrollMenu->setVisible(false);
}

void P001::onSnapshotClosed() {
  DressLayer::onSnapshotClosed();
  if (scrollMenu) scrollMenu->setVisible(true);
}
