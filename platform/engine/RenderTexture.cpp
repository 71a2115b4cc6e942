/*
 * Draws nodes into a texture through a framebuffer, shows the result with a sprite and reads it
 * back into images. A pass runs from beginPass to end: the matrix stacks are set to the texture's
 * size, then the target is bound either at once or, in queue mode, by closures of a render group.
 * onBegin saves the previous target in members and onEnd restores it, so the two must run as a
 * pair. Where no GL context is current, clears and read-backs work on the pixels kept by the
 * texture instead.
 */
#include "engine/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/InitCreate.h"
#include "engine/Renderer.h"

namespace engine {
namespace {
const char* kTag = "engine";
bool g_failReadBacks = false;
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     unsigned depthStencilFormat) {
  return createInitialised<RenderTexture>(
      [&](RenderTexture* rt) { return rt->initWithWidthAndHeight(width, height, format, depthStencilFormat); });
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() { destroyFramebuffer(); }

void RenderTexture::destroyFramebuffer() {
  // GL names can be deleted only while a context is current; otherwise both ids stay as they are.
  if (!GLContext::isCurrent()) return;
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
  // Zeroed ids make a repeated call do nothing and let rebuildFramebuffer generate a new name.
  m_fbo = m_depthStencil = 0;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           unsigned depthStencilFormat) {
  if (!Node::init()) return false;
  // The pixel code below counts on four bytes per pixel, and the storage allocated for depth is
  // the packed 24/8 format, so other requests are refused here.
  if (width <= 0 || height <= 0 || format != Texture2D::PixelFormat::RGBA8888 ||
      (depthStencilFormat != 0 && depthStencilFormat != DEPTH24_STENCIL8)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: %dx%d with format %d / 0x%x not supported", width,
                        height, static_cast<int>(format), depthStencilFormat);
    return false;
  }
  m_width = width;
  m_height = height;
  m_depthStencilFormat = depthStencilFormat;
  // The new object already carries one reference, which adopt takes over without adding a second.
  RefPtr<Texture2D> texture = adopt(new Texture2D());
  if (!texture->initEmpty(width, height)) return false;
  m_texture = texture;
  if (GLContext::isCurrent()) {
    // The renderbuffer has to exist before rebuildFramebuffer, which attaches depth and stencil
    // only when m_depthStencil is set.
    if (depthStencilFormat) {
      GLint previous = 0;
      glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
      glGenRenderbuffers(1, &m_depthStencil);
      glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
      glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    }
    if (!rebuildFramebuffer()) return false;
    // A fresh framebuffer holds undefined pixels: start transparent.
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (m_depthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  }
  Sprite* sprite = Sprite::createWithTexture(m_texture.get());
  if (!sprite) return false;
  // GL puts the bottom row first in the texture, while a sprite takes the first row as the top, so
  // the picture is turned over for display.
  sprite->setFlippedY(true);
  sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  m_sprite = sprite;
  return true;
}

bool RenderTexture::rebuildFramebuffer() {
  if (!GLContext::isCurrent() || !m_texture) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // An existing framebuffer is reused and merely gets its attachments set again.
  if (!m_fbo) glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
  if (m_depthStencil) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
  }
  // The check applies to the bound framebuffer, so it has to come before the previous binding is
  // restored.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "RenderTexture: framebuffer incomplete (0x%x)", status);
    return false;
  }
  return true;
}

// ---- passes --------------------------------------------------------------------

void RenderTexture::begin() { beginPass(false, Color4F(), 1.0f, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1.0f, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
  beginPass(true, Color4F(r, g, b, a), depth, stencil);
}

void RenderTexture::beginPass(bool clear, const Color4F& colour, float depth, int stencil) {
  Renderer* r = Renderer::getInstance();
  const bool atOnce = !m_queueMode;
  // Work queued before a pass at once belongs to other targets: draw it first.
  if (atOnce) r->render();
  r->pushMatrix(Renderer::MatrixStack::PROJECTION);
  // One unit is one pixel with the origin at the lower left: in a 200 by 100 texture, (200, 100)
  // is the upper right corner.
  r->loadMatrix(Renderer::MatrixStack::PROJECTION,
                Mat4::orthographic(0, static_cast<float>(m_width), 0, static_cast<float>(m_height), -1024, 1024));
  r->pushMatrix(Renderer::MatrixStack::MODELVIEW);
  r->loadIdentityMatrix(Renderer::MatrixStack::MODELVIEW);
  // The mode is remembered for each open pass, so end closes it the way it was opened even if
  // m_queueMode has changed since.
  m_passesAtOnce.push_back(atOnce);
  if (atOnce) {
    if (GLContext::isCurrent()) {
      onBegin();
      if (clear) clearNow(colour, depth, stencil);
    } else if (clear) {
      fillKeptPixels(colour);
    }
    return;
  }
  // The closure holds a reference, so the texture outlives the wait until the group is executed.
  RefPtr<RenderTexture> self(this);
  r->beginGroup(m_globalZOrder, [self, clear, colour, depth, stencil] {
    self->onBegin();
    if (clear) self->clearNow(colour, depth, stencil);
  });
  // The kept pixels are filled right here, not when the group runs.
  if (clear && !GLContext::isCurrent()) fillKeptPixels(colour);
}

void RenderTexture::clearNow(const Color4F& colour, float depth, int stencil) {
  // The clear values for depth and stencil matter only with a renderbuffer attached; without one,
  // only colour is cleared.
  if (m_depthStencil) {
    glClearDepthf(depth);
    glClearStencil(stencil);
  }
  onClear(colour, m_depthStencil != 0, m_depthStencil != 0);
}

void RenderTexture::end() {
  Renderer* r = Renderer::getInstance();
  if (m_passesAtOnce.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: end without begin");
    return;
  }
  const bool atOnce = m_passesAtOnce.back();
  m_passesAtOnce.pop_back();
  if (atOnce) {
    // What was visited into the pass, then back to the previous target.
    r->render();
    if (GLContext::isCurrent()) onEnd();
  } else {
    RefPtr<RenderTexture> self(this);
    r->endGroup([self] { self->onEnd(); });
  }
  // Balances the two pushes of beginPass. An end without a begin has returned earlier, since
  // popping then would take matrices belonging to someone else.
  r->popMatrix(Renderer::MatrixStack::MODELVIEW);
  r->popMatrix(Renderer::MatrixStack::PROJECTION);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  // An empty pass does the clearing, so it follows the queue mode like any other pass: at once, or
  // when the group is executed.
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::renderNow() { Renderer::getInstance()->render(); }

void RenderTexture::onBegin() {
  Renderer* r = Renderer::getInstance();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFbo);
  std::memcpy(m_savedViewport, r->getViewport(), sizeof m_savedViewport);
  m_savedScissor = glIsEnabled(GL_SCISSOR_TEST);
  // A clip of the screen does not reach into the texture.
  if (m_savedScissor) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  // Going through the renderer matters because onBegin saves the viewport from getViewport; a pass
  // of another texture opened inside this one gets the right values to restore.
  r->setViewport(0, 0, m_width, m_height);
}

void RenderTexture::onEnd() {
  Renderer* r = Renderer::getInstance();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFbo));
  r->setViewport(m_savedViewport[0], m_savedViewport[1], m_savedViewport[2], m_savedViewport[3]);
  if (m_savedScissor) glEnable(GL_SCISSOR_TEST);
}

void RenderTexture::onClear(const Color4F& colour, bool depth, bool stencil) {
  Renderer::getInstance()->clearColour(colour, depth, stencil);
}

void RenderTexture::fillKeptPixels(const Color4F& c) {
  auto& pixels = m_texture->keptPixels();
  const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  // The bound i + 3 stops at the last whole pixel, and an empty buffer is left empty.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

// ---- read-back -------------------------------------------------------------------

void RenderTexture::failReadBacks(bool fail) { g_failReadBacks = fail; }

bool RenderTexture::readRows(uint8_t* out) {
  if (g_failReadBacks) return false;
  if (!GLContext::isCurrent()) {
    const auto& pixels = m_texture->getKeptPixels();
    // The caller's buffer is sized for width × height × 4 bytes, so kept pixels of any other size,
    // including none, count as a failure.
    if (pixels.size() != static_cast<size_t>(m_width) * m_height * 4) return false;
    std::memcpy(out, pixels.data(), pixels.size());
    return true;
  }
  if (!m_fbo) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  // Alignment 1 means no padding between rows, which is the layout newImage and readImage expect.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

Image* RenderTexture::newImage(bool flipped) {
  // Widening before the multiplication keeps the byte count out of int arithmetic.
  size_t rowBytes = static_cast<size_t>(m_width) * 4;
  std::vector<uint8_t> pixels(rowBytes * m_height);
  if (!readRows(pixels.data())) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: cannot read the pixels back");
    return nullptr;
  }
  if (flipped) {
    std::vector<uint8_t> row(rowBytes);
    // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and then 1
    // and 3 change places, and row 2 stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
      std::memcpy(row.data(), &pixels[top * rowBytes], rowBytes);
      std::memcpy(&pixels[top * rowBytes], &pixels[bottom * rowBytes], rowBytes);
      std::memcpy(&pixels[bottom * rowBytes], row.data(), rowBytes);
    }
  }
  auto* image = Image::create();
  image->initWithRawData(pixels.data(), pixels.size(), m_width, m_height, true, true);
  return image;
}

bool RenderTexture::readImage(Image* image) {
  // readRows writes straight into the image's own buffer, so size and format must match exactly.
  // The rows arrive in the order they are read, without the flip newImage offers.
  if (!image || image->getWidth() != m_width || image->getHeight() != m_height ||
      image->getPixelFormat() != Image::PixelFormat::RGBA8888) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: read-back needs an RGBA image of %dx%d", m_width,
                        m_height);
    return false;
  }
  if (!readRows(image->getData())) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: cannot read the pixels back");
    return false;
  }
  return true;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA) {
  if (fileName.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "RenderTexture: no file name to save to");
    return false;
  }
  // Asks for flipped rows because GL reads the bottom row first. The image comes with a reference
  // of its own, which adopt releases on return.
  RefPtr<Image> image = adopt(newImage(true));
  if (!image) return false;
  std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
  return image->saveToFile(path, !isRGBA);
}

// ---- node --------------------------------------------------------------------------

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_visible) return;
  Mat4 transform = parentTransform * getNodeToParentTransform();
  if (m_autoDraw) {
    beginPass((m_clearFlags & CLEAR_COLOR) != 0, m_clearColour, 1.0f, 0);
    sortAllChildren();
    // The snapshot holds references, so a child that removes itself or a sibling during its visit
    // neither breaks the loop nor destroys a node still to be visited.
    std::vector<RefPtr<Node>> snapshot;
    childrenSnapshot(snapshot);
    // Children are placed in the texture's space, hence the identity; the node's own transform
    // applies only to the sprite below.
    for (auto& child : snapshot) child->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    end();
  }
  // Visited after the pass has been closed, so that the sprite is not drawn into the texture it
  // shows.
  if (m_sprite) m_sprite->visit(renderer, transform, parentFlags);
}

}  // namespace engine
