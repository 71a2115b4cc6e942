#pragma once
// Decoded pictures in memory: PNG and JPEG through stb.
//
// Pixels are RGBA8888 (pictures with alpha, or grey ones) or RGB888, rows in
// memory order with the picture's top row first. Colours of pictures with
// alpha are premultiplied by alpha on load unless the process-wide switch is
// off (setPremultipliedAlphaEnabled). An Image owns its pixel buffer.
//
// Decoding is safe on any thread (the layout preloader's workers decode).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Image : public Ref {
 public:
  enum class Format { UNKNOWN, PNG, JPG, RAW };
  enum class PixelFormat { RGBA8888, RGB888 };

  // No GPU this game runs on takes a texture side beyond 16384, and no
  // picture of the game comes near 64 megapixels. A file whose header claims
  // more (a few hundred bytes can claim gigabytes) is refused, with one log
  // line, before the decoder asks for the memory.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

  Image() = default;
  // A fresh image the caller owns (count 1, never pooled, because images
  // are also made on worker threads and the pool is the engine thread's).
  // Hold it with `RefPtr<Image> image = adopt(Image::create());`.
  static Image* create() { return new Image(); }

  // Loads through FileUtils (search paths, absolute paths). Missing or corrupt
  // file: one log line and false; the image stays empty.
  bool initWithImageFile(const std::string& path);
  // Decodes PNG or JPEG bytes.
  bool initWithImageData(const uint8_t* data, size_t length);
  // Copies raw pixels: 4 bytes per pixel when hasAlpha, 3 otherwise. Nothing
  // is premultiplied here: `premultiplied` says what the data already is.
  bool initWithRawData(const uint8_t* data, size_t length, int width, int height, bool hasAlpha, bool premultiplied);

  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  uint8_t* getData() { return m_data.data(); }
  const uint8_t* getData() const { return m_data.data(); }
  size_t getDataLen() const { return m_data.size(); }
  PixelFormat getPixelFormat() const { return m_pixelFormat; }
  int getBytesPerPixel() const { return m_pixelFormat == PixelFormat::RGBA8888 ? 4 : 3; }
  bool hasAlpha() const { return m_pixelFormat == PixelFormat::RGBA8888; }
  bool isPremultipliedAlpha() const { return m_premultiplied; }
  Format getFileType() const { return m_fileType; }
  bool isEmpty() const { return m_data.empty(); }

  // Writes PNG or JPEG by the path's extension (".jpg"/".jpeg" case-blind,
  // anything else PNG). isToRGB drops the alpha channel (always for JPEG).
  // The pixels are written as they are; undo premultiplying first when the
  // file must hold straight alpha. The file is written beside its final name
  // and renamed over it, so a crash leaves the old or the new file.
  bool saveToFile(const std::string& path, bool isToRGB = true) const;

  // Premultiplying on load. Turning it off holds a process-wide lock until
  // it is turned on again by the same thread; other threads' decodes wait
  // meanwhile, so no other load sees the switch off. Calls come in pairs.
  static void setPremultipliedAlphaEnabled(bool enabled);
  static bool isPremultipliedAlphaEnabled();

  // Multiplies colours by alpha in place (RGBA8888 only).
  void premultiplyAlpha();
  // Premultiplied to straight alpha in place, whatever the flag says (read
  // backs from a framebuffer are premultiplied without saying so): each of
  // r, g, b becomes colour / (alpha / 255), truncated and held at 255; under
  // alpha 0 a non-zero colour byte becomes 255 and 0 stays. Alpha stays and
  // the flag turns off. False (nothing changed) unless RGBA8888.
  bool unpremultiplyAlpha();

 private:
  bool decode(const uint8_t* data, size_t length, const std::string& what);

  std::vector<uint8_t> m_data;
  int m_width = 0, m_height = 0;
  PixelFormat m_pixelFormat = PixelFormat::RGBA8888;
  bool m_premultiplied = false;
  Format m_fileType = Format::UNKNOWN;
};

}  // namespace engine
