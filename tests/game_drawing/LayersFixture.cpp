/*
 * Gives each test a real GL scene, then lets it draw by injected drags and check the result in
 * pixels read back from render textures. SetUp() must come first, since it sets the folder that
 * picture() writes to and the scene that addHost() hangs its node in. The texture cache is emptied
 * on both sides of a test, so a picture name can be used again with other colours.
 */
#include "LayersFixture.h"

#include <filesystem>

#include "app/KXUtils.h"
#include "engine/GLContext.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/widgets/VHCanvas.h"
#include "support/GLFixture.h"

namespace carnival::test {

using engine::Color4B;
using engine::Vec2;

const Color4B LayersFixture::kRed(255, 0, 0, 255), LayersFixture::kGreen(0, 255, 0, 255),
    LayersFixture::kBlue(0, 0, 255, 255), LayersFixture::kWhite(255, 255, 255, 255), LayersFixture::kClear(0, 0, 0, 0);

void LayersFixture::SetUp() {
  EngineFixture::SetUp();
  // The skip leaves SetUp() here, but gtest still runs TearDown(), which therefore has to cope
  // with a null scene and no pictures folder.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  engine::TextureCache::getInstance()->removeAllTextures();
  m_pictures = scratch() + "pictures/";
  std::filesystem::create_directories(m_pictures);
  files->setSearchPaths({m_pictures, "resources/"});
  m_scene = runScene(engine::Scene::create());
}

void LayersFixture::TearDown() {
  VHCanvas::setUseRenderQueueMode(true);
  engine::RenderTexture::failReadBacks(false);
  KXUtils::resetForTests();
  m_scene = nullptr;
  EngineFixture::TearDown();
  engine::TextureCache::getInstance()->removeAllTextures();
}

// Rows are filled from the top with x running fastest. The byte count relies on Color4B being four
// packed bytes: a 2 x 3 picture gives 6 pixels and 24 bytes. A failed save is reported without
// stopping the test, and the name is still returned.
std::string LayersFixture::picture(const std::string& name, int w, int h,
                                   const std::function<Color4B(int x, int y)>& colourAt) {
  std::vector<Color4B> px;
  px.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(colourAt(x, y));
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(reinterpret_cast<const uint8_t*>(px.data()), px.size() * 4, w, h, true, false);
  EXPECT_TRUE(image->saveToFile(m_pictures + name, false)) << name;
  return name;
}

std::string LayersFixture::solidPicture(const std::string& name, int w, int h, const Color4B& colour) {
  return picture(name, w, h, [&](int, int) { return colour; });
}

// The lambdas keep their own copy of the handlers, so a temporary may be passed in, but whatever
// those handlers capture by reference must outlive the host. A handler left empty is skipped, and
// the touch is accepted all the same.
VHLayer* LayersFixture::addHost(const TouchHandlers& handlers) {
  VHLayer* host = VHLayer::create();
  host->setContentSize(engine::Size(1363, 768));
  host->setOnTouchAble([handlers](engine::Node*, VHTouchEvent* event) {
    if (handlers.began) handlers.began(event);
    return true;
  });
  host->setOnMoving([handlers](engine::Node*, VHTouchEvent* event) {
    if (handlers.moved) handlers.moved(event);
  });
  // The host hands the moves on and stays where it is.
  host->setHorizontalMove(false);
  host->setVerticalMove(false);
  host->setOnTouchEnded([handlers](engine::Node*, VHTouchEvent* event) {
    if (handlers.ended) handlers.ended(event);
  });
  m_scene->addChild(host, 10000);
  return host;
}

void LayersFixture::stroke(const std::vector<Vec2>& points) {
  if (points.empty()) return;
  press(1, points.front());
  step();
  for (size_t i = 1; i < points.size(); ++i) {
    move(1, points[i]);
    step();
  }
  release(1, points.back());
  step();
}

// From (0, 0) to (100, 0) in 4 steps the points are x = 0, 25, 50, 75 and 100, which stroke()
// plays over six frames: the press, four moves and the release.
void LayersFixture::strokeLine(const Vec2& from, const Vec2& to, int steps) {
  std::vector<Vec2> points{from};
  for (int i = 1; i <= steps; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
  stroke(points);
}

std::vector<Color4B> LayersFixture::pixels(engine::RenderTexture* rt) { return renderTexturePixels(rt); }

Color4B LayersFixture::pixel(engine::RenderTexture* rt, int x, int y) {
  std::vector<Color4B> all = pixels(rt);
  // x needs its own check because a value past the width would land in the next row: at width 10,
  // (12, 0) would read (2, 1). A y past the top is caught by the size test below.
  if (!rt || x < 0 || y < 0 || x >= rt->getPixelsWide()) return Color4B(1, 2, 3, 4);
  size_t at = static_cast<size_t>(y) * static_cast<size_t>(rt->getPixelsWide()) + static_cast<size_t>(x);
  return at < all.size() ? all[at] : Color4B(1, 2, 3, 4);
}

int LayersFixture::covered(engine::RenderTexture* rt, int threshold) {
  int n = 0;
  for (const Color4B& c : pixels(rt)) n += c.a > threshold;
  return n;
}

void LayersFixture::cutOut(engine::RenderTexture* rt, const engine::Rect& rect) {
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  engine::Texture2D* white = cache->getTextureForKey("cut_out_white");
  if (!white) {
    const Color4B px(255, 255, 255, 255);
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    image->initWithRawData(reinterpret_cast<const uint8_t*>(&px), 4, 1, 1, true, true);
    white = cache->addImage(image.get(), "cut_out_white");
  }
  engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithTexture(white));
  // The source adds nothing and the target is multiplied by one minus the source alpha; opaque
  // white makes that zero, so colour and alpha both go to kClear.
  sprite->setBlendFunc(engine::BlendFunc{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA});
  sprite->setScale(rect.size.width, rect.size.height);
  sprite->setPosition(rect.getMidX(), rect.getMidY());
  rt->setQueueMode(true);
  rt->begin();
  engine::Renderer::getInstance()->visit(sprite.get());
  rt->end();
  engine::Renderer::getInstance()->render();
}

// gtest accepts only letters, digits and underscores in a parameter's name.
std::string queueModeName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Queued" : "AtOnce"; }

}  // namespace carnival::test
