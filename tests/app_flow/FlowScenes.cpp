/*
 * Registers scene factories with the app's loader table during static initialisation and records
 * what the loader does with them in one shared probe. A factory builds a layer through its
 * two-argument init and counts it only on success. The preload for number 1 reads its script from
 * the same probe, so a test sets those fields before it starts a switch.
 */
#include "FlowScenes.h"

#include "app/PLoader.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "framework/core/VHLayerJsonPreload.h"

namespace flow {

Probe& probe() {
  static Probe p;
  return p;
}

// Assigns over the single instance, so references already taken from probe() stay valid and see
// the defaults again.
void resetProbe() { probe() = Probe(); }

bool FlowScene::init(GameNumber number, void* data) {
  if (!VHLayer::init()) return false;
  // Refused before the number and user pointer are stored.
  if (number == GameNumber::P025) return false;
  game = number;
  userData = data;
  return true;
}

FlowScene* asFlowScene(engine::Node* node) { return dynamic_cast<FlowScene*>(node); }

void postStart() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AsyncPreloadStartNotification");
}

void postComplete() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AsyncPreloadCompleteNotification");
}

namespace {

// As a scene class's createSceneNode: built, user pointer stored, release
// deferred, initialised; null when the initialiser fails.
template <GameNumber N>
engine::Node* createSceneNode(void* userData) {
  if (N == GameNumber::P013) engine::Clock::advanceMillis(probe().welcomeBuildMs);
  FlowScene* scene = engine::createObject<FlowScene>(N, userData);
  if (!scene) return nullptr;
  ++probe().built[N];
  probe().lastUserData = userData;
  return scene;
}

void asyncLoadSceneResource() {
  ++probe().loads;
  // All starts go out before any completion: with two, a count of pending preloads runs 1, 2, 1, 0
  // and reaches zero once.
  for (int i = 0; i < probe().starts; ++i) postStart();
  if (probe().completeAtOnce)
    for (int i = 0; i < probe().starts; ++i) postComplete();
  // The callback captures nothing, so one arriving after resetProbe() counts in the fresh values.
  for (const std::string& layout : probe().layouts)
    VHLayerJsonPreload::getInstance()->asyncPreload(layout.c_str(), nullptr,
                                                    [](const std::string&, void*) { ++probe().layoutsDone; });
}

const PLoader s_p001(GameNumber::P001, createSceneNode<GameNumber::P001>, asyncLoadSceneResource);
const PLoader s_p008(GameNumber::P008, createSceneNode<GameNumber::P008>, nullptr);
const PLoader s_p013(GameNumber::P013, createSceneNode<GameNumber::P013>, nullptr);
const PLoader s_p014(GameNumber::P014, createSceneNode<GameNumber::P014>, nullptr);
const PLoader s_p025(GameNumber::P025, createSceneNode<GameNumber::P025>, nullptr);
// A second registration of a number loses to the first.
const PLoader s_p014Again(GameNumber::P014, createSceneNode<GameNumber::P025>, asyncLoadSceneResource);

}  // namespace
}  // namespace flow
