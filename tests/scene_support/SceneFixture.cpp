/*
 * Plays a registered game in a test by stepping frames by hand, then reads back the running scene,
 * the audio call log and stored files. openScene wraps the game's node in a plain scene, and
 * scene() and dialogue() look the stage up again from the director on each call, so no pointer to
 * it is kept here. Waiting goes through runUntil, and taps and drags aim at a node's centre in
 * world coordinates.
 */
#include "scene_support/SceneFixture.h"

#include <algorithm>

#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "app/PLoader.h"
#include "audio/SoundTemplate.h"
#include "engine/AudioEngine.h"
#include "engine/GLContext.h"
#include "engine/TransitionScene.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/DressUpShared.h"
#include "game/common/NpcTalking.h"
#include "game/common/ScrollBaseLayer.h"
#include "support/Input.h"

namespace carnival::test {

namespace {

// An empty `end` answers false; otherwise an empty entry in a sound's file list would match every
// path.
bool endsWith(const std::string& text, const std::string& end) {
  return !end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> filesOf(const std::string& key) {
  SoundTemplate::InitData();
  std::vector<std::string> files;
  auto row = ConfigDataTemplate<SoundTemplate>::find(key);
  if (!row) return files;
  std::string list = row->fileList;
  size_t start = 0;
  // `<=` keeps the empty entry after a trailing colon: "a:b:" gives "a", "b" and "", and an empty
  // list gives one empty string.
  while (start <= list.size()) {
    const size_t end = list.find(':', start);
    files.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return files;
}

}  // namespace

void SceneFixture::SetUp() {
  GameLayerFixture::SetUp();
  m_gl = engine::GLContext::isCurrent();
}

// The drain has to come before the base teardown, which resets the director. Its frames call
// mainLoop directly with a step of 0, so neither the virtual clock nor the frame count moves, and
// the cap ends the loop if a preload never finishes.
void SceneFixture::TearDown() {
  // The preloads a scene queued must not outlive this director.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  Loading::resetForTests();
  GameLayerFixture::TearDown();
}

bool SceneFixture::ensureGL() {
  m_gl = engine::GLContext::ensure(1363, 768) != nullptr;
  return m_gl;
}

void SceneFixture::searchPaths(const std::vector<std::string>& folders) {
  std::vector<std::string> paths = {scratch()};
  paths.insert(paths.end(), folders.begin(), folders.end());
  files->setSearchPaths(paths);
}

PBase* SceneFixture::openScene(GameNumber game, void* userData) {
  const PLoader* loader = PLoader::getLoader(game);
  // EXPECT_NE records the failure but carries on, so the null check after it is what stops the
  // function.
  EXPECT_NE(loader, nullptr) << "game " << static_cast<int>(game) << " is not registered";
  if (!loader) return nullptr;
  engine::Node* node = loader->getCreateSceneSelector()(userData);
  EXPECT_NE(node, nullptr) << "game " << static_cast<int>(game) << " did not initialise";
  if (!node) return nullptr;
  // scene() takes the first child of the running scene as the game layer, so the node must go in
  // first.
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(node);
  runScene(holder);
  return scene();
}

PBase* SceneFixture::scene() const {
  engine::Scene* running = director()->getRunningScene();
  if (!running || dynamic_cast<engine::TransitionScene*>(running) || running->getChildren().empty()) return nullptr;
  return dynamic_cast<PBase*>(running->getChildren().front());
}

// `done` is asked before each frame and once more at the end, so it must bear repeated calls. If
// it is true at once no frame runs; 2 seconds allow at most 120 frames.
bool SceneFixture::runUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
  return done();
}

namespace {
// Depth first, a node before its children, so the first match in child order wins.
NpcTalking* findDialogue(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* found = dynamic_cast<NpcTalking*>(node)) return found;
  for (engine::Node* child : node->getChildren())
    if (NpcTalking* found = findDialogue(child)) return found;
  return nullptr;
}
}  // namespace

NpcTalking* SceneFixture::dialogue() const { return findDialogue(director()->getRunningScene()); }

bool SceneFixture::skipDialogue() {
  if (!dialogue()) return true;
  advance(1.1);
  // Looked up again because the dialogue may have left during the 66 frames just run.
  NpcTalking* talk = dialogue();
  if (talk && talk->getSkipButton()) tapNode(talk->getSkipButton());
  runUntil([this] { return dialogue() == nullptr; }, 2);
  return dialogue() == nullptr;
}

int SceneFixture::awardedStars() { return MainEvents::getStarEvent().stars; }

int SceneFixture::untilStarsAwarded(double seconds) {
  runUntil([] { return awardedStars() > 0; }, seconds);
  return awardedStars();
}

int SceneFixture::plays(const std::string& key) {
  const std::vector<std::string> keyFiles = filesOf(key);
  int n = 0;
  for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog()) {
    if (call.op != "play") continue;
    // any_of adds at most 1 per call, even if several of the row's files match the path. A key
    // without a row has no files and counts 0.
    n += std::any_of(keyFiles.begin(), keyFiles.end(), [&](const std::string& f) { return endsWith(call.path, f); });
  }
  return n;
}

void SceneFixture::clearSounds() { engine::AudioEngine::clearCallLog(); }

size_t SceneFixture::javaCalls(int code) { return javaSide().callsWithCode(code).size(); }

bool SceneFixture::hasWritableFile(const std::string& name) const { return files->isFileExist(writable() + name); }

engine::ValueMap SceneFixture::writablePlist(const std::string& name) const {
  return hasWritableFile(name) ? files->getValueMapFromFile(writable() + name) : engine::ValueMap();
}

engine::Vec2 SceneFixture::worldCentre(const engine::Node* node) {
  // Null gives (-1, -1), so tapNode on a missing node still sends a tap there.
  if (!node) return engine::Vec2(-1, -1);
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void SceneFixture::tapNode(const engine::Node* node) { tap(worldCentre(node)); }

void SceneFixture::dragNodeTo(const engine::Node* node, const engine::Vec2& to, int steps) {
  // The start point is computed once, before the press, so a node that follows the finger does not
  // shift it. With 12 steps 13 frames run: one after the press and one after each move.
  drag(9, worldCentre(node), to, steps, [this] { step(); });
}

}  // namespace carnival::test
