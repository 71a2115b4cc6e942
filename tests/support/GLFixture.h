#pragma once
// A FilesFixture with the process's GL context current (made once per
// process, with a 1363 x 768 screen) and a fresh director, so renderer and
// caches start empty. Tests skip when EGL is missing. Helpers make pictures
// from code and read pixels back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"

#include "support/FilesFixture.h"

namespace carnival::test {

class GLFixture : public FilesFixture {
 public:
  // A w x h RGBA picture, pixels given top row first (straight alpha).
  static engine::RefPtr<engine::Image> picture(int w, int h, const std::vector<engine::Color4B>& pixels);
  // The 4x4 test picture: quadrants red (top-left), green (top-right),
  // blue (bottom-left), white (bottom-right), all opaque.
  static engine::RefPtr<engine::Image> quadrants();
  // A render texture cleared to `clear`, with `node` visited into it and the
  // renderer flushed.
  static engine::RefPtr<engine::RenderTexture> drawInto(int w, int h, const engine::Color4F& clear, engine::Node* node);
  // The pixel at (x, y), y from the bottom, of a render texture's contents.
  static engine::Color4B pixelAt(engine::RenderTexture* rt, int x, int y);
  // The pixel at (x, y), y from the top, of an upright image.
  static engine::Color4B pixelOf(const engine::Image* image, int x, int y);

 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs one director frame (which draws the running scene onto the
  // screen) with the renderer's counters reset first, and keeps the screen.
  void drawFrame();
  // The pixel at (x, y), y from the bottom, of the screen drawFrame kept.
  engine::Color4B screenPixel(int x, int y) const;
  // Saves a picture as PNG in the scratch folder; answers its path.
  std::string savePicture(const engine::RefPtr<engine::Image>& image, const std::string& name) const;

 private:
  std::vector<uint8_t> m_screen;
  int m_screenWidth = 0;
};

// The pixels of a render texture as it holds them now (queued passes are
// not flushed first), bottom row first; empty when it cannot be read.
std::vector<engine::Color4B> renderTexturePixels(engine::RenderTexture* rt);

// Colours equal within `tolerance` per channel.
::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance = 2);

}  // namespace carnival::test
