// The claw machine: its registration, initialiser, stage hooks and the
// frame update. The physics is in P004Physics.cpp, the play in
// P004Play.cpp, winning and the result in P004Result.cpp.
#include "game/hub/P004.h"
#include "bridge/VHLog.h"
#include "game/hub/Numbered.h"

#include <cstdio>

#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"

namespace {

const PLoader s_loader(GameNumber::P004, &P004::createSceneNode, &P004::asyncLoadSceneResource);

}  // namespace

engine::Node* P004::createSceneNode(void* userData) { return PBase::createSceneNode<P004>(userData); }

void P004::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
  preloadNPCTalkingSkeletonResource(GameNumber::P004);
}

P004::P004() = default;

P004::~P004() {
  // Bodies point at nodes the scene's tree still holds; the world goes first.
  if (world) world->SetContactListener(nullptr);
  world.reset();
}

bool P004::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P004::init", "no layout", kLayoutFile);
    return false;
  }
  for (const char* name : {"gray_layer", "light"})
    if (engine::Node* node = sceneJson->getSubNode(name)) node->setOpacity(0);
  for (int i = 1; i <= 6; ++i) {
    for (const std::string& name : {numbered("toy_%03i_0", i), numbered("toy_%03i", i), numbered("show_layer_%i", i)})
      if (engine::Node* node = sceneJson->getSubNode(name)) node->setVisible(false);
  }
  if (engine::Node* frame = sceneJson->getSubNode("iconframe")) KXUtils::setNodeOutScreen(frame, kDirectionTop);
  initBox2d();
  if (clawSprite) m_clawSavedY = clawSprite->getPositionY();
  return true;
}

void P004::onSnapshotBefore() { PBase::onSnapshotBefore(); }
void P004::onSnapshotClosed() { PBase::onSnapshotClosed(); }

void P004::onExit() { PBase::onExit(); }

void P004::update(float dt) {
  updateBodyPosition(dt);
  updateCatchLogic(dt);
}
