#pragma once
// Decoding of the packed data resource files embed: base64 text and
// zlib or gzip streams (particle textures, tile-map layers).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Standard base64; whitespace is skipped, padding optional. False on any
// other character outside the alphabet.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);

// Inflates a zlib or gzip stream (told apart by its header). False on a
// corrupt or truncated stream, or when the output would pass `maxOutput`
// bytes (a bound against decompression bombs).
bool inflateData(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput);

// True when the bytes start with the gzip or a zlib header.
bool looksCompressed(const uint8_t* data, size_t size);

}  // namespace engine
