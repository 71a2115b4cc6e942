/*
 * Holds a picture's pixels in memory until a GL context is current, then moves them into a GL
 * texture and frees the copy. Init fills m_pixels and uploads at once if it can; otherwise
 * getName() does it on a later call. A zero m_name therefore means that nothing has been uploaded
 * yet. Code that binds the texture saves the previous 2D binding and restores it, so callers keep
 * theirs.
 */
#include "engine/Texture2D.h"

#include <GLES2/gl2.h>

#include "android/log.h"
#include "engine/GLContext.h"

namespace engine {
namespace {
const char* kTag = "engine";
GLenum glFormat(Image::PixelFormat f) { return f == Image::PixelFormat::RGBA8888 ? GL_RGBA : GL_RGB; }
size_t bytesPerPixel(Image::PixelFormat f) { return f == Image::PixelFormat::RGBA8888 ? 4 : 3; }
}  // namespace

Texture2D::~Texture2D() {
  if (m_name && GLContext::isCurrent()) glDeleteTextures(1, &m_name);
}

bool Texture2D::initWithImage(const Image* image) {
  if (!image || image->isEmpty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Texture2D: no image");
    return false;
  }
  return initWithData(image->getData(), image->getDataLen(), image->getPixelFormat(), image->getWidth(),
                      image->getHeight(), image->isPremultipliedAlpha());
}

bool Texture2D::initWithData(const uint8_t* data, size_t length, PixelFormat format, int width, int height,
                             bool premultiplied) {
  // Rows are tightly packed: 100 x 50 in RGB needs 15,000 bytes, and bytes beyond that are
  // ignored. A negative size gives a meaningless number here, but the next test refuses it before
  // the number is used.
  size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel(format);
  if (width <= 0 || height <= 0 || (data && length < need)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Texture2D: bad pixel data for %dx%d", width, height);
    return false;
  }
  m_width = width;
  m_height = height;
  m_format = format;
  m_premultiplied = premultiplied;
  if (data) {
    m_pixels.assign(data, data + need);
  } else {
    // Null data is allowed and `length` is then not looked at; the texture starts as zeros.
    m_pixels.assign(need, 0);
  }
  if (GLContext::isCurrent()) upload();
  return true;
}

bool Texture2D::initEmpty(int width, int height) {
  return initWithData(nullptr, 0, PixelFormat::RGBA8888, width, height, true);
}

void Texture2D::upload() {
  // A repeated init keeps the name and only gives it new storage.
  if (!m_name) glGenTextures(1, &m_name);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, m_name);
  // GL expects rows aligned to 4 bytes by default. A 5-pixel RGB row has 15 bytes, and GL would
  // step 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum f = glFormat(m_format);
  glTexImage2D(GL_TEXTURE_2D, 0, f, m_width, m_height, 0, f, GL_UNSIGNED_BYTE,
               m_pixels.empty() ? nullptr : m_pixels.data());
  applyFilters();
  // OpenGL ES 2.0 can sample sizes that are not powers of two only with clamped edges and a filter
  // without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  // GL holds the pixels now.
  std::vector<uint8_t>().swap(m_pixels);
}

void Texture2D::applyFilters() {
  GLint filter = m_antiAlias ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

unsigned Texture2D::getName() {
  // A width above zero shows that an init has succeeded; before that there is nothing to upload.
  if (!m_name && m_width > 0 && GLContext::isCurrent()) upload();
  return m_name;
}

bool Texture2D::updateWithImage(const Image* image) {
  if (!image || image->isEmpty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Texture2D: no image to update from");
    return false;
  }
  return updateWithData(image->getData(), image->getWidth(), image->getHeight(), image->getPixelFormat());
}

bool Texture2D::updateWithData(const uint8_t* data, int width, int height, PixelFormat format) {
  // Size and format must match exactly, and a refused update leaves the old pixels as they were.
  if (!data || width != m_width || height != m_height || format != m_format) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Texture2D: update of %dx%d with %dx%d pixels refused", m_width,
                        m_height, width, height);
    return false;
  }
  size_t need = static_cast<size_t>(width) * height * bytesPerPixel(format);
  // getName() may first upload the old kept pixels, which gives glTexSubImage2D the storage it
  // needs. With no name to be had, the kept copy is replaced and goes up later.
  if (getName()) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, glFormat(format), GL_UNSIGNED_BYTE, data);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  } else {
    m_pixels.assign(data, data + need);
  }
  return true;
}

void Texture2D::setAntiAliasTexParameters() { setFilter(true); }
void Texture2D::setAliasTexParameters() { setFilter(false); }

void Texture2D::setFilter(bool antiAlias) {
  // Stored even when there is no texture yet, because upload() applies it through applyFilters().
  m_antiAlias = antiAlias;
  if (!m_name || !GLContext::isCurrent()) return;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, m_name);
  applyFilters();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

}  // namespace engine
