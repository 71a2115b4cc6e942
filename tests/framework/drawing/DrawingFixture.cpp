/*
 * Gives drawing tests a live GL context, a clean texture cache and an empty running scene, and
 * lets them check results in two ways. One is by record: the pen passes each call on to its base
 * class and keeps a copy of the stamp or curve. The other is by pixel: a render texture is read
 * back whole, then indexed or counted. Setup can skip before the scene exists, so teardown works
 * with a null scene too.
 */
#include "DrawingFixture.h"

#include "engine/GLContext.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "framework/widgets/VHCanvas.h"
#include "support/GLFixture.h"
#include "support/PictureFiles.h"

namespace carnival::test {

using engine::Color4B;

const Color4B DrawingFixture::kRed(255, 0, 0, 255), DrawingFixture::kGreen(0, 255, 0, 255),
    DrawingFixture::kBlue(0, 0, 255, 255), DrawingFixture::kWhite(255, 255, 255, 255),
    DrawingFixture::kClear(0, 0, 0, 0);

RecordingPen* RecordingPen::create(const std::string& file) { return engine::createObject<RecordingPen>(file); }

std::vector<float> RecordingPen::xs() const {
  std::vector<float> out;
  for (const Stamp& s : stamps) out.push_back(s.position.x);
  return out;
}

void RecordingPen::_visitSprite(const engine::Vec2& position, const engine::Vec2& from, const engine::Vec2& to) {
  VHPen::_visitSprite(position, from, to);
  VHPenSprite* s = lastStampSprite();
  // The values are read from the sprite after the base has run, so the record shows what the pen
  // settled on, not the raw arguments.
  stamps.push_back({s->getPosition(), s->getRotation(), s->getColor(), s->getScale()});
}

void RecordingPen::drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                              const engine::Vec2& p3) {
  curves.push_back({{p0, c1, c2, p3}});
  VHPen::drawBezier(p0, c1, c2, p3);
}

void RecordingPen::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2) {
  curves.push_back({{p0, c, p2}});
  VHPen::drawQuadraticBezier(p0, c, p2);
}

void DrawingFixture::SetUp() {
  EngineFixture::SetUp();
  // GTEST_SKIP returns from here, but TearDown still runs.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  engine::TextureCache::getInstance()->removeAllTextures();
  m_pictures = scratch() + "pictures/";
  files->setSearchPaths({m_pictures, "resources/"});
  m_scene = runScene(engine::Scene::create());
}

void DrawingFixture::TearDown() {
  // The switch is static, so a test that turned it on would otherwise affect the next one.
  engine::RenderTexture::failReadBacks(false);
  m_scene = nullptr;
  EngineFixture::TearDown();
  engine::TextureCache::getInstance()->removeAllTextures();
}

std::string DrawingFixture::brush(const std::string& name, int w, int h, const Color4B& colour) {
  EXPECT_TRUE(writePicture(m_pictures, name, w, h, colour)) << name;
  return name;
}

std::vector<Color4B> DrawingFixture::pixels(engine::RenderTexture* rt) { return renderTexturePixels(rt); }

Color4B DrawingFixture::pixel(engine::RenderTexture* rt, int x, int y) {
  std::vector<Color4B> all = pixels(rt);
  // In a texture 20 wide, (3, 2) gives 2 * 20 + 3 = 43. An index past the end, as after an empty
  // read-back, answers (1, 2, 3, 4), which equals none of the fixture's colours.
  size_t at = static_cast<size_t>(y) * static_cast<size_t>(rt->getPixelsWide()) + static_cast<size_t>(x);
  return at < all.size() ? all[at] : Color4B(1, 2, 3, 4);
}

int DrawingFixture::coveredPixels(engine::RenderTexture* rt, int threshold) {
  int n = 0;
  for (const Color4B& c : pixels(rt)) n += c.a > threshold;
  return n;
}

std::string queueModeName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Queued" : "AtOnce"; }

}  // namespace carnival::test
