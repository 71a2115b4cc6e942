/*
 * Puts a scene on stage for the sharing tests and reads back what it did. SetUp runs the base
 * fixture first, then brings up GL, the view and a search path whose first folder it fills with
 * plain pictures, so a scene built afterwards finds what it loads. stage() wraps the scene in a
 * holder that the director can run. Taps then go in at screen points worked out by onScreen(), and
 * results come out through sent() for the Java calls and dialogs() for the open dialogs.
 */
#include "SharingFixture.h"

#include <filesystem>
#include <fstream>

#include "app/AppDelegate.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/StbCodec.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBSnapshotLayer.h"
#include "framework/widgets/QBToolbar.h"
#include "support/Input.h"

namespace sharing {

void SharingFixture::SetUp() {
  JavaSideFixture::SetUp();
  // A skip returns from here with the rest not done, and the test body does not run, but TearDown
  // still does.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  // The cache outlives a single test, so a texture loaded earlier could stand in for a picture
  // written below.
  engine::TextureCache::getInstance()->removeAllTextures();
  TO_SCALE_WIDTH = 1;
  TO_SCALE_HEIGHT = 1;

  engine::GLView* view = engine::GLView::create("test");
  view->setFrameSize(1363, 768);
  // Frame and design size are equal, so one design unit is one pixel and the tests can use the
  // same coordinates for taps, nodes and photo pixels.
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  director()->setOpenGLView(view);

  m_pictures = scratch() + "pictures/";
  files->setSearchPaths({m_pictures, "tests/fixtures/app_sharing/"});
  const engine::Color4B grey(128, 128, 128, 255);
  picture(QBSnapshotLayer::kFramePicture, 1363, 768, grey);
  picture(QBSnapshotLayer::kFlashPicture, 16, 16, engine::Color4B(255, 255, 255, 255));
  picture("appIcon.png", 40, 40, engine::Color4B(255, 0, 255, 255));
  for (const char* name : {"close", "contest", "facebook", "email", "photos"}) {
    picture(std::string("button/snapshot/") + name + ".png", 60, 60, grey);
    picture(std::string("button/snapshot/") + name + "_selected.png", 60, 60, grey);
  }
  for (const char* name : {"menu", "menu_opened", "home", "music_on", "music_off", "camera", "rate", "crown"})
    picture(std::string("button/") + name + ".png", 80, 80, grey);
  picture("button/forParents.png", 120, 60, grey);
  picture("infoDialog/button.png", 80, 40, grey);
  picture("infoDialog/bg.png", 600, 400, grey);
}

void SharingFixture::TearDown() {
  engine::TextureCache::getInstance()->removeAllTextures();
  JavaSideFixture::TearDown();
}

void SharingFixture::picture(const std::string& name, int w, int h, const engine::Color4B& colour) {
  // Written plainly: the engine's own save syncs every file to disk.
  std::vector<engine::Color4B> pixels(static_cast<size_t>(w) * h, colour);
  std::vector<uint8_t> png;
  ASSERT_TRUE(engine::stb::encodePng(png, reinterpret_cast<const uint8_t*>(pixels.data()), w, h, 4));
  const std::string path = m_pictures + name;
  // A name may hold folders, such as "button/snapshot/close.png", and the stream does not create
  // them.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_TRUE(out.good()) << path;
}

void SharingFixture::stage(PBase* scene) {
  ASSERT_NE(scene, nullptr);
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  runScene(holder);
}

engine::Vec2 SharingFixture::onScreen(engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 SharingFixture::previewButtonAt(PBase* scene, int tag) const {
  engine::Node* button = scene->snapshotLayer->getChildByTag(tag);
  // The point (-1, -1) lies outside the window, so for an unknown tag the tap hits nothing and the
  // test's own check fails.
  return button ? onScreen(button) : engine::Vec2(-1, -1);
}

void SharingFixture::tapPreviewButton(PBase* scene, int tag) {
  carnival::test::tap(previewButtonAt(scene, tag));
  step();
}

std::vector<std::string> SharingFixture::sent(int code) const {
  std::vector<std::string> texts;
  for (const auto& call : java::FakeJavaSide::instance().callsWithCode(code)) texts.push_back(call.text);
  return texts;
}

std::vector<QBModalDialog*> SharingFixture::dialogs(engine::Node* under) const {
  if (!under) under = director()->getRunningScene();
  std::vector<QBModalDialog*> found;
  if (!under) return found;
  for (engine::Node* child : under->getChildren()) {
    if (auto* dialog = dynamic_cast<QBModalDialog*>(child)) found.push_back(dialog);
  }
  return found;
}

VHLayerJson* SharingFixture::layoutOf(QBModalDialog* dialog) {
  engine::Node* content = dialog ? dialog->getContentNode() : nullptr;
  if (!content) return nullptr;
  if (auto* layout = dynamic_cast<VHLayerJson*>(content)) return layout;
  // The layout is either the content itself or its first child; anything else gives null.
  return content->getChildren().empty() ? nullptr : dynamic_cast<VHLayerJson*>(content->getChildren().front());
}

}  // namespace sharing
