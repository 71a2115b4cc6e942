/*
 * Loads outline fonts with FreeType and answers metrics, glyph bitmaps, advances and kerning in
 * whole pixels. get resolves a file name through FileUtils and asks the cache before fromData
 * builds a face from the bytes. The measuring and rendering calls then work on that face at the
 * size setPixelSize last gave it. Callers of the same cached file share one face and so one size,
 * so each must set its size before measuring.
 */
#include "engine/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

#include "android/log.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

const char* kTag = "engine";

// One library serves the whole process; a failed start is remembered as null and not tried again.
// Nothing here closes it, so faces freed at exit still have it.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "font: FreeType did not start");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

std::unordered_map<std::string, std::shared_ptr<FontFreeType>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<FontFreeType>> faces;
  return faces;
}

// FreeType gives these lengths in 1/64 pixel; adding 32 before the shift rounds to the nearest
// pixel. 100 (about 1.56 pixels) gives 132 >> 6 = 2, and -100 gives -68 >> 6 = -2.
int toPixels(FT_Pos v26_6) { return static_cast<int>((v26_6 + 32) >> 6); }

}  // namespace

struct FontFreeType::Impl {
  FT_Face face = nullptr;
};

FontFreeType::~FontFreeType() {
  // This body runs before the members are destroyed, so the face is closed while m_data, which
  // FreeType reads from without copying, is still alive.
  if (m_impl && m_impl->face) FT_Done_Face(m_impl->face);
}

std::shared_ptr<FontFreeType> FontFreeType::fromData(std::vector<uint8_t> data, const std::string& what) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  if (data.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "font: %s is empty", what.c_str());
    return nullptr;
  }
  std::shared_ptr<FontFreeType> font(new FontFreeType());
  font->m_data = std::move(data);
  font->m_impl = std::make_unique<Impl>();
  FT_Error err =
      FT_New_Memory_Face(lib, font->m_data.data(), static_cast<FT_Long>(font->m_data.size()), 0, &font->m_impl->face);
  if (err != 0 || !font->m_impl->face) {
    font->m_impl->face = nullptr;
    __android_log_print(ANDROID_LOG_ERROR, kTag, "font: %s is not a font FreeType can read (error %d)", what.c_str(),
                        static_cast<int>(err));
    return nullptr;
  }
  if (!(font->m_impl->face->face_flags & FT_FACE_FLAG_SCALABLE)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "font: %s has no outlines", what.c_str());
    return nullptr;
  }
  FT_Select_Charmap(font->m_impl->face, FT_ENCODING_UNICODE);
  // A face has no usable metrics until a size is set, so one that refuses this size is not handed
  // out. Dropping font on a null return lets the destructor free the face.
  if (!font->setPixelSize(16)) return nullptr;
  return font;
}

std::shared_ptr<FontFreeType> FontFreeType::get(const std::string& fontFile) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(fontFile);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "font: %s not found", fontFile.c_str());
    return nullptr;
  }
  auto& faces = cache();
  auto it = faces.find(full);
  if (it != faces.end()) return it->second;
  auto font = fromData(FileUtils::getInstance()->getDataFromFile(full), full);
  // Failures are not cached, so a later call tries the file again.
  if (font) faces.emplace(full, font);
  return font;
}

void FontFreeType::purgeCache() { cache().clear(); }

bool FontFreeType::setPixelSize(int pixels) {
  if (pixels == m_pixelSize) return true;
  if (pixels <= 0 || pixels > 1024) return false;
  if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
  m_pixelSize = pixels;
  return true;
}

int FontFreeType::getAscender() const { return toPixels(m_impl->face->size->metrics.ascender); }
int FontFreeType::getDescender() const { return toPixels(m_impl->face->size->metrics.descender); }
int FontFreeType::getLineHeight() const {
  int h = toPixels(m_impl->face->size->metrics.height);
  int span = getAscender() - getDescender();
  return h > 0 ? h : span;
}

bool FontFreeType::hasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(m_impl->face, codepoint) != 0; }

bool FontFreeType::renderGlyph(uint32_t codepoint, Glyph& out) {
  out = Glyph();
  FT_Face face = m_impl->face;
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.advance = toPixels(slot->advance.x);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  // A space has an advance but no bitmap, so it succeeds with empty coverage.
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return true;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < out.height; ++row) {
    // pitch is the byte distance between rows and may differ from the width, so rows are copied
    // one by one. The copy is needed because the next glyph load overwrites the slot.
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
  return true;
}

int FontFreeType::getAdvance(uint32_t codepoint) {
  FT_Face face = m_impl->face;
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return 0;
  return toPixels(face->glyph->advance.x);
}

int FontFreeType::getKerning(uint32_t left, uint32_t right) {
  FT_Face face = m_impl->face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k) != 0)
    return 0;
  return toPixels(k.x);
}

}  // namespace engine
