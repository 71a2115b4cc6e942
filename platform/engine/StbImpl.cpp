// The one translation unit that compiles stb's image reader and writer.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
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

namespace engine::stb {

uint8_t* decode(const uint8_t* data, size_t length, int* width, int* height, int* channels) {
  if (length > 0x7fffffff) return nullptr;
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

const char* failureReason() { return stbi_failure_reason(); }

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

bool encodeJpg(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels,
               int quality) {
  return stbi_write_jpg_to_func(appendBytes, &out, width, height, channels, pixels, quality) != 0;
}

}  // namespace engine::stb
