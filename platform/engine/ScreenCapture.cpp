/*
 * Makes images in two ways: captureNode() draws a node into an offscreen target and reads that
 * back, while captureScreen() copies the pixels already on the screen. Both return null without a
 * current GL context.
 */
#include "engine/ScreenCapture.h"

#include <cstring>

#include "android/log.h"
#include "engine/GLContext.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"

namespace engine {
namespace {
Vec2 g_visitOffset;
}

void ScreenCapture::setVisitOffset(const Vec2& offset) { g_visitOffset = offset; }
const Vec2& ScreenCapture::getVisitOffset() { return g_visitOffset; }

Image* ScreenCapture::captureNode(Node* node, const Rect& rect, float scale) {
  // Sizes are cut to whole pixels, so a side that scales to less than one pixel is refused.
  int w = static_cast<int>(rect.size.width * scale), h = static_cast<int>(rect.size.height * scale);
  if (!node || w <= 0 || h <= 0 || !GLContext::isCurrent()) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "ScreenCapture: nothing to capture (%dx%d)", w, h);
    return nullptr;
  }
  RefPtr<RenderTexture> rt(
      RenderTexture::create(w, h, Texture2D::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8));
  if (!rt) return nullptr;
  Renderer* renderer = Renderer::getInstance();
  rt->beginWithClear(0, 0, 0, 0);
  // Moves the rect's origin to the target's corner, then scales.
  renderer->multiplyMatrix(Renderer::MatrixStack::MODELVIEW,
                           Mat4::scale(scale, scale) * Mat4::translation(-rect.origin.x, -rect.origin.y));
  renderer->visit(node);
  rt->end();
  // Visiting only queues commands; they must run before the pixels are read. This flush also draws
  // whatever was queued earlier.
  renderer->render();
  return rt->newImage(true);
}

Image* ScreenCapture::captureScreen() {
  GLContext* context = GLContext::get();
  if (!context || !GLContext::isCurrent()) return nullptr;
  int w = context->getScreenWidth(), h = context->getScreenHeight();
  std::vector<uint8_t> pixels = context->readScreen();
  if (pixels.empty()) return nullptr;
  size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> upright(pixels.size());
  // The rows arrive bottom first: with h = 3, row 0 is taken from row 2.
  for (int y = 0; y < h; ++y) std::memcpy(&upright[y * row], &pixels[(h - 1 - y) * row], row);
  auto* image = Image::create();
  image->initWithRawData(upright.data(), upright.size(), w, h, true, true);
  return image;
}

}  // namespace engine
