#pragma once
// Thin wrappers over stb's reader and writer, so that stb's headers are
// compiled in one place only. Reentrant.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::stb {

// The picture's size as its header gives it, before anything is decoded;
// false when the data is no PNG or JPEG header.
bool pictureSize(const uint8_t* data, size_t length, int* width, int* height);
// Pixels in 4 (with alpha) or 3 channels, top row first; freePixels them.
// Null when the data is no readable PNG or JPEG, holds a JPEG Huffman table
// of more than 256 codes (which stb would build past its arrays) or a PNG
// chunk longer than the data (for which stb would first ask the memory).
uint8_t* decode(const uint8_t* data, size_t length, int* width, int* height, int* channels);
void freePixels(uint8_t* pixels);
const char* failureReason();
bool encodePng(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels);
bool encodeJpg(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, int channels, int quality);

}  // namespace engine::stb
