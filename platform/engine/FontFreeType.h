#pragma once
// A TrueType or OpenType face (collections: the first face) read through
// FreeType, and the glyph coverage bitmaps text layout needs.
//
// Faces are cached by full path for the life of the process (or until
// purgeCache); callers share them through shared_ptr. The font bytes stay in
// memory with the face. Engine thread only: FreeType faces are not shared
// across threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFreeType {
 public:
  struct Glyph {
    // Coverage 0..255, `width` × `height`, top row first.
    int width = 0, height = 0;
    // From the pen position on the baseline to the bitmap's left column and
    // top row (y up).
    int left = 0, top = 0;
    // Pen advance in whole pixels.
    int advance = 0;
    std::vector<uint8_t> coverage;
  };

  // The face of a font file (resolved through FileUtils), or null with one
  // log line when the file is missing or FreeType cannot read it.
  static std::shared_ptr<FontFreeType> get(const std::string& fontFile);
  // The same from bytes in memory; not cached.
  static std::shared_ptr<FontFreeType> fromData(std::vector<uint8_t> data, const std::string& what);
  static void purgeCache();

  ~FontFreeType();
  FontFreeType(const FontFreeType&) = delete;
  FontFreeType& operator=(const FontFreeType&) = delete;

  // Pixel size of the em for the calls below; false for sizes the face
  // refuses (the previous size stays).
  bool setPixelSize(int pixels);
  int getPixelSize() const { return m_pixelSize; }
  // Metrics at the current size, whole pixels, y up (descender <= 0).
  int getAscender() const;
  int getDescender() const;
  int getLineHeight() const;
  // The glyph of a code point; a code point the face lacks gives the face's
  // missing-glyph box. False only when FreeType fails to render it.
  bool renderGlyph(uint32_t codepoint, Glyph& out);
  // Only the advance, without rasterising.
  int getAdvance(uint32_t codepoint);
  int getKerning(uint32_t left, uint32_t right);
  bool hasGlyph(uint32_t codepoint) const;

 private:
  FontFreeType() = default;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::vector<uint8_t> m_data;
  int m_pixelSize = 0;
};

}  // namespace engine
