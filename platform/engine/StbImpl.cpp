// The one translation unit that compiles stb's image reader and writer.
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Zeroed memory for the decoder: a corrupt file that leaves parts of its
// picture undecoded then shows black there, the same on every load, rather
// than whatever the memory held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_image.h"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

#include "engine/StbCodec.h"

#include <algorithm>

namespace engine::stb {

namespace {

// Why the last call on this thread refused the data, when it was our check
// rather than stb's.
thread_local const char* t_refusal = nullptr;

// Debian's stb (2.27) builds a JPEG Huffman table of more than 256 codes past
// the end of its arrays (later stb refuses such a table). The segments are
// walked here first, and a file with such a table is refused.
bool jpegTablesFit(const uint8_t* d, size_t n) {
  // The start of image, after as many fill bytes as stb skips; else no JPEG.
  size_t i = 0;
  if (n < 2 || d[0] != 0xFF) return true;
  while (i + 1 < n && d[i + 1] == 0xFF) ++i;
  if (i + 1 >= n || d[i + 1] != 0xD8) return true;
  i += 2;
  while (i + 4 <= n) {
    const uint8_t marker = d[i + 1];
    if (d[i] != 0xFF || marker == 0xFF) {
      ++i;  // entropy-coded data after a scan, or padding
      continue;
    }
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;  // a stuffed byte, a restart: no length follows
      continue;
    }
    if (marker == 0xD9) return true;  // the end
    const size_t length = static_cast<size_t>(d[i + 2]) << 8 | d[i + 3];
    if (marker == 0xC4) {
      // As stb reads them: tables while the declared length lasts, a table's
      // counts read on past it (and as 0 past the end of the data).
      const size_t end = i + 2 + length;
      for (size_t table = i + 4; table < end;) {
        size_t codes = 0;
        for (size_t k = 1; k <= 16 && table + k < n; ++k) codes += d[table + k];
        if (codes > 256) return false;
        table += 17 + codes;
      }
    }
    i += 2 + std::max<size_t>(length, 2);
  }
  return true;
}

// stb sizes its buffer of picture data by each PNG chunk's declared length
// before it reads the chunk, so a chunk that claims 2 GiB has it ask for
// 2 GiB. Every chunk's data must be there: the file is all in memory.
bool pngChunksFit(const uint8_t* d, size_t n) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n < 8 || !std::equal(kSignature, kSignature + 8, d)) return true;  // no PNG: stb decides
  for (size_t i = 8; i + 8 <= n;) {
    const size_t length = static_cast<size_t>(d[i]) << 24 | static_cast<size_t>(d[i + 1]) << 16 |
                          static_cast<size_t>(d[i + 2]) << 8 | d[i + 3];
    if (length > n - i - 8) return false;
    if (std::equal(d + i + 4, d + i + 8, "IEND")) return true;
    i += 12 + length;  // length and type, the data, the check sum
  }
  return true;
}

bool acceptable(const uint8_t* data, size_t length) {
  t_refusal = nullptr;
  if (length > 0x7fffffff) {
    t_refusal = "larger than 2 GiB";
    return false;
  }
  if (!jpegTablesFit(data, length)) {
    t_refusal = "a JPEG Huffman table of more than 256 codes";
    return false;
  }
  if (!pngChunksFit(data, length)) {
    t_refusal = "a PNG chunk longer than the file";
    return false;
  }
  return true;
}

}  // namespace

bool pictureSize(const uint8_t* data, size_t length, int* width, int* height) {
  if (!acceptable(data, length)) return false;
  int n = 0;
  return stbi_info_from_memory(data, static_cast<int>(length), width, height, &n) != 0;
}

uint8_t* decode(const uint8_t* data, size_t length, int* width, int* height, int* channels) {
  if (!acceptable(data, length)) return nullptr;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(length), &w, &h, &n)) return nullptr;
  // Grey pictures become RGBA (grey+alpha) or RGB; colour ones keep their channels.
  int want = (n == 2 || n == 4) ? 4 : 3;
  uint8_t* pixels = stbi_load_from_memory(data, static_cast<int>(length), &w, &h, &n, want);
  if (!pixels) return nullptr;
  *width = w;
  *height = h;
  *channels = want;
  return pixels;
}

void freePixels(uint8_t* pixels) { stbi_image_free(pixels); }

const char* failureReason() { return t_refusal ? t_refusal : stbi_failure_reason(); }

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool encodePng(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels) {
  return stbi_write_png_to_func(appendBytes, &out, width, height, channels, pixels, width * channels) != 0;
}

bool encodeJpg(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels, int quality) {
  return stbi_write_jpg_to_func(appendBytes, &out, width, height, channels, pixels, quality) != 0;
}

}  // namespace engine::stb
