#pragma once
// Thin wrappers over stb's reader and writer, so that stb's headers are
// compiled in one place only. Reentrant.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::stb {

// Pixels in 4 (with alpha) or 3 channels, top row first; freePixels them.
// Null when the data is no readable PNG or JPEG.
uint8_t* decode(const uint8_t* data, size_t length, int* width, int* height, int* channels);
void freePixels(uint8_t* pixels);
const char* failureReason();
bool encodePng(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels);
bool encodeJpg(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels,
               int quality);

}  // namespace engine::stb
