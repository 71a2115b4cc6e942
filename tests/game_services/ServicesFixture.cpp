#include "ServicesFixture.h"

#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PLoader.h"
#include "engine/AudioEngine.h"
#include "engine/GLContext.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "game/common/NpcTalking.h"
#include "support/PictureFiles.h"

namespace carnival::test {

// Static because the loader's create function takes no game number; openScene() has to set it
// before the scene is built.
GameNumber ServiceScene::s_game = GameNumber::P003;

bool ServiceScene::init() {
  if (!PBase::init()) return false;
  initSceneJson("services/scene.json");
  // Without its layout the scene counts as failed, so no test runs on a null sceneJson.
  return sceneJson != nullptr;
}

namespace {

int s_hubsBuilt = 0;

engine::Node* makeHub(void*) {
  ++s_hubsBuilt;
  return VHLayer::create();
}

// The games share one scene class and differ only in their number; P014 leads to the counting hub.
const PLoader s_scenes[] = {
    {GameNumber::P003, &PBase::createSceneNode<ServiceScene>, nullptr},
    {GameNumber::P004, &PBase::createSceneNode<ServiceScene>, nullptr},
    {GameNumber::P012, &PBase::createSceneNode<ServiceScene>, nullptr},
    {GameNumber::P014, &makeHub, nullptr},
};

}  // namespace

int hubsBuilt() { return s_hubsBuilt; }

void ServicesFixture::SetUp() {
  GameLayerFixture::SetUp();
  // Comes before anything that draws. The skip returns from this function only, so derived
  // fixtures check IsSkipped() after calling it.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  files->setSearchPaths({scratch() + "pics/", scratch(), "tests/fixtures/", "resources/"});
  const std::string pics = scratch() + "pics";
  ASSERT_TRUE(writePicture(pics, "services_bg.png", 1363, 768, engine::Color4B(40, 120, 200, 255)));
  ASSERT_TRUE(writePicture(pics, "services_item.png", 80, 80, engine::Color4B(250, 200, 40, 255)));
  ASSERT_TRUE(writePicture(pics, "services_shadow.png", 80, 20, engine::Color4B(0, 0, 0, 120)));
  // Skeletons cached by an earlier test would hide whether this one loads them.
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  s_hubsBuilt = 0;
  runScene(engine::Scene::create());
}

void ServicesFixture::TearDown() {
  // Running preloads are drained, within a bound, before the loading state they may report to is
  // reset.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  Loading::resetForTests();
  VHBase::globalMovingTouchId = -1;
  GameLayerFixture::TearDown();
}

ServiceScene* ServicesFixture::openScene(GameNumber game) {
  const PLoader* loader = PLoader::getLoader(game);
  if (!loader) return nullptr;
  // Set before the selector runs. A game with no loader, or one whose node is another class, such
  // as the hub, gives null.
  ServiceScene::s_game = game;
  engine::Node* node = loader->getCreateSceneSelector()(nullptr);
  auto* scene = dynamic_cast<ServiceScene*>(node);
  if (!scene) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  runScene(holder);
  return scene;
}

bool ServicesFixture::switching() { return Loading::s_isLoading; }

bool ServicesFixture::untilHub(double seconds) {
  // The limit is in virtual frames, 60 to the second, so waiting on workers does not use it up.
  for (int i = 0; i < static_cast<int>(seconds * 60) && s_hubsBuilt == 0; ++i) {
    // The loading scene's preloads take real time on their workers.
    if (VHLayerJsonPreload::getInstance()->getTaskCount() > 0) director()->mainLoop(0);
    step();
  }
  return s_hubsBuilt > 0;
}

int ServicesFixture::plays(const std::string& file) {
  int n = 0;
  // Matches by the end of the path, whatever folder comes first; the size check keeps the
  // subtraction from wrapping on shorter paths.
  for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog())
    if (call.op == "play" && call.path.size() >= file.size() &&
        call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
      ++n;
  return n;
}

int ServicesFixture::analytics(const std::string& text) {
  int n = 0;
  for (const auto& call : javaSide().callsWithCode(43))
    if (call.text == text) ++n;
  return n;
}

// The small tolerance keeps a rounding error from costing an extra frame; a time already past
// steps no frame at all.
void ServicesFixture::runTo(uint64_t since, double seconds) {
  while (secondsSince(since) < seconds - 1e-9) step();
}

}  // namespace carnival::test
