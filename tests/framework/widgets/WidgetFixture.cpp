#include "WidgetFixture.h"

#include <filesystem>

#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/widgets/QBToolbar.h"

namespace carnival::test {

void WidgetFixture::SetUp() {
  JavaSideFixture::SetUp();
  VHUtils::resetForTests();
  VHUtils::resetAudioForTests();
  QBToolbar::resetKeyStateForTests();
  engine::TextureCache::getInstance()->removeAllTextures();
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

void WidgetFixture::picture(const std::string& name, int w, int h) {
  std::string path = m_pictures + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0xC0);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true, true));
  ASSERT_TRUE(image.saveToFile(path, false)) << path;
}

VHLayer* WidgetFixture::panel(const engine::Size& size, const engine::Vec2& corner) {
  VHLayer* layer = VHLayer::create();
  layer->setContentSize(size);
  layer->setPosition(corner);
  return layer;
}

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
  view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FIXED_HEIGHT);
  director()->setOpenGLView(view);
}

std::string WidgetFixture::journal() {
  std::string out;
  for (const std::string& e : m_journal) out += (out.empty() ? "" : " ") + e;
  m_journal.clear();
  return out;
}

void WidgetFixture::passMillis(int64_t ms) { engine::Clock::advanceMillis(ms); }

}  // namespace carnival::test
