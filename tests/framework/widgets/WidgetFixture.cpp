/*
 * Gives widget tests a running scene, an empty texture cache and a picture folder on the search
 * path. The helpers write PNG files of a wanted size into that folder and build buttons from them,
 * so a test needs no real artwork. Callbacks add entries to a journal, which a test reads as one
 * string. The base fixture is set up first and torn down last, with the scene and the textures let
 * go before it.
 */
#include "WidgetFixture.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/GLView.h"
#include "engine/StbCodec.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/widgets/QBToolbar.h"

namespace carnival::test {

void WidgetFixture::SetUp() {
  JavaSideFixture::SetUp();
  // A picture of the same name but another size may be cached from an earlier test.
  engine::TextureCache::getInstance()->removeAllTextures();
  // The slash at the end matters, as picture appends the file name directly.
  m_pictures = scratch() + "pictures/";
  std::filesystem::create_directories(m_pictures);
  files->addSearchPath(m_pictures);
  m_scene = runScene(engine::Scene::create());
  m_journal.clear();
}

void WidgetFixture::TearDown() {
  m_scene = nullptr;
  engine::TextureCache::getInstance()->removeAllTextures();
  JavaSideFixture::TearDown();
}

// A failed ASSERT leaves just this function, so the caller carries on without the picture.
void WidgetFixture::picture(const std::string& name, int w, int h) {
  // Encoded once per size and written plainly: the engine's own save syncs
  // every file to disk, which is slow and proves nothing here.
  static std::map<std::pair<int, int>, std::vector<uint8_t>> encoded;
  // The first use of a size inserts an empty entry, which the block below fills through this
  // reference.
  std::vector<uint8_t>& png = encoded[{w, h}];
  if (png.empty()) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0xC0);
    ASSERT_TRUE(engine::stb::encodePng(png, pixels.data(), w, h, 4));
  }
  std::string path = m_pictures + name;
  // Names may contain a folder, as in "button/b11.png".
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_TRUE(out.good()) << path;
}

VHLayer* WidgetFixture::panel(const engine::Size& size, const engine::Vec2& corner) {
  VHLayer* layer = VHLayer::create();
  layer->setContentSize(size);
  layer->setPosition(corner);
  return layer;
}

// The name comes without ".png". Returns null if the button cannot be created; adding it to a
// parent is left to the caller.
VHButton* WidgetFixture::button(const std::string& name, int w, int h, const engine::Vec2& at, int tag) {
  picture(name + ".png", w, h);
  VHButton* b = VHButton::create((name + ".png").c_str());
  if (!b) return nullptr;
  b->setPosition(at);
  b->setTag(tag);
  return b;
}

void WidgetFixture::useWindow(float width, float height) {
  engine::GLView* view = engine::GLView::createWithRect("widgets", engine::Rect(0, 0, width, height));
  // The design size equals the window size, so positions are not scaled.
  view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FIXED_HEIGHT);
  director()->setOpenGLView(view);
}

// Reading empties the journal, so each call returns just what was noted since the last one: "a"
// and "b" give "a b", and a second call gives "".
std::string WidgetFixture::journal() {
  std::string out;
  for (const std::string& e : m_journal) out += (out.empty() ? "" : " ") + e;
  m_journal.clear();
  return out;
}

void WidgetFixture::passMillis(int64_t ms) { engine::Clock::advanceMillis(ms); }

}  // namespace carnival::test
