/*
 * Runs drawing tests against a real GL context and reads the results back as bytes. A test either
 * draws the running scene with drawFrame and asks screenPixel about the kept copy, or draws one
 * node with drawInto and reads the texture through pixelAt or renderTexturePixels. near then
 * compares colours with some slack for rounding.
 */
#include "support/GLFixture.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/ProcessState.h"

// Mesa's drivers keep allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this hook by its unmangled name, hence extern "C". Each "leak:" line is a
  // pattern matched against the stack of a reported leak.
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\n"
         "leak:dri\nleak:libEGL\n";
}

namespace carnival::test {

void GLFixture::SetUp() {
  FilesFixture::SetUp();
  engine::Director::resetInstance();
  engine::ProcessState::reset();  // as the engine fixture does
  // Googletest still runs TearDown after a skip here, so the base setup is done first and the
  // teardown has something to undo.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
}

void GLFixture::TearDown() {
  engine::Director::resetInstance();
  FilesFixture::TearDown();
}

engine::RefPtr<engine::Image> GLFixture::picture(int w, int h, const std::vector<engine::Color4B>& pixels) {
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  // The byte length relies on Color4B being four packed bytes: 16 pixels make 64 bytes. `pixels`
  // should hold w * h entries.
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, w, h, true, false);
  return image;
}

engine::RefPtr<engine::Image> GLFixture::quadrants() {
  const engine::Color4B r(255, 0, 0, 255), g(0, 255, 0, 255), b(0, 0, 255, 255), w(255, 255, 255, 255);
  // Four entries per row, so index 10 is row 2, column 2: white.
  return picture(4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w});
}

std::string GLFixture::savePicture(const engine::RefPtr<engine::Image>& image, const std::string& name) const {
  std::string path = scratch() + name;
  EXPECT_TRUE(image->saveToFile(path, false)) << path;
  return path;
}

void GLFixture::drawFrame() {
  // Resetting before the frame makes the counters read afterwards describe this frame alone.
  engine::Renderer::getInstance()->resetCounters();
  engine::Director::getInstance()->mainLoop(1.0f / 60);
  m_screen = engine::GLContext::get()->readScreen();
  m_screenWidth = engine::GLContext::get()->getScreenWidth();
}

engine::Color4B GLFixture::screenPixel(int x, int y) const {
  // For a 1363 wide screen, (2, 1) starts at byte (1363 + 2) * 4 = 5460. The bounds are checked
  // before any byte is read; before the first drawFrame the width is 0, so every position answers
  // transparent black.
  const size_t at = (static_cast<size_t>(y) * m_screenWidth + x) * 4;
  if (x < 0 || y < 0 || x >= m_screenWidth || at + 4 > m_screen.size()) return engine::Color4B(0, 0, 0, 0);
  return engine::Color4B(m_screen[at], m_screen[at + 1], m_screen[at + 2], m_screen[at + 3]);
}

engine::RefPtr<engine::RenderTexture> GLFixture::drawInto(int w, int h, const engine::Color4F& clear,
                                                          engine::Node* node) {
  engine::RefPtr<engine::RenderTexture> rt(engine::RenderTexture::create(w, h));
  rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
  if (node) engine::Renderer::getInstance()->visit(node);
  rt->end();
  // Passes are queued until render(), so without this flush a read of the returned texture could
  // miss the node.
  engine::Renderer::getInstance()->render();
  return rt;
}

engine::Color4B GLFixture::pixelAt(engine::RenderTexture* rt, int x, int y) {
  // Reads back the whole texture for one pixel; renderTexturePixels costs one read for all of
  // them.
  engine::RefPtr<engine::Image> image = engine::adopt(rt->newImage(false));
  const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

engine::Color4B GLFixture::pixelOf(const engine::Image* image, int x, int y) {
  int bpp = image->getBytesPerPixel();
  const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * bpp;
  // Images without a fourth byte per pixel count as opaque.
  return engine::Color4B(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
}

std::vector<engine::Color4B> renderTexturePixels(engine::RenderTexture* rt) {
  if (!rt) return {};
  engine::RefPtr<engine::Image> image = engine::adopt(rt->newImage(false));
  if (!image) return {};
  const auto* data = reinterpret_cast<const engine::Color4B*>(image->getData());
  return std::vector<engine::Color4B>(data, data + static_cast<size_t>(image->getWidth()) * image->getHeight());
}

::testing::AssertionResult near(const engine::Color4B& a, const engine::Color4B& e, int tolerance) {
  // Works on ints, so differences can go negative without wrapping: at tolerance 2, 253 matches
  // 255 and 252 does not.
  auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b) && close(a.a, e.a)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
                                       << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ","
                                       << int(e.a) << ")";
}

}  // namespace carnival::test
