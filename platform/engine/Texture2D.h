#pragma once
// A picture the renderer can draw.
//
// With a current GL context the pixels live in a GL texture; without one the
// texture keeps them in memory (and uploads them on first use once a context
// is current), so node code runs the same in logic tests.
//
// Pixel size is the picture's size; content size is in points (equal here:
// the content scale is 1). Engine thread only.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  using PixelFormat = Image::PixelFormat;

  Texture2D() = default;
  ~Texture2D() override;

  // Takes the image's pixels (copied; the image stays the caller's).
  bool initWithImage(const Image* image);
  bool initWithData(const uint8_t* data, size_t length, PixelFormat format, int width, int height, bool premultiplied);
  // An empty RGBA texture of a size (render textures draw into it); the
  // memory copy is transparent black.
  bool initEmpty(int width, int height);

  // Replaces the pixels in place from an image of the same size and format
  // (glTexSubImage2D); the GL name stays, so framebuffers built around it
  // keep working. Another size or format: one log line and false.
  bool updateWithImage(const Image* image);
  bool updateWithData(const uint8_t* data, int width, int height, PixelFormat format);

  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }
  Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
  Size getContentSizeInPixels() const { return getContentSize(); }
  PixelFormat getPixelFormat() const { return m_format; }
  bool hasPremultipliedAlpha() const { return m_premultiplied; }
  void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

  // Linear filtering (anti-aliased) or nearest (aliased). Linear by default.
  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  bool isAntiAlias() const { return m_antiAlias; }

  // The GL texture name, uploading kept pixels first when a context is
  // current; 0 without a context.
  unsigned getName();
  // Pixels kept in memory (no context yet): RGBA or RGB rows, top row first
  // for pictures, bottom row first for render targets. Empty once uploaded.
  const std::vector<uint8_t>& getKeptPixels() const { return m_pixels; }
  std::vector<uint8_t>& keptPixels() { return m_pixels; }

 private:
  void upload();
  void applyFilters();
  void setFilter(bool antiAlias);

  unsigned m_name = 0;
  int m_width = 0, m_height = 0;
  PixelFormat m_format = PixelFormat::RGBA8888;
  bool m_premultiplied = false;
  bool m_antiAlias = true;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
