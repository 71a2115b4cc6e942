/*
 * Unpacks embedded data in two independent steps, base64 text to bytes and a compressed stream to
 * bytes, with a header test that tells whether the second is needed. Both decoders clear `out`
 * first and report failure by returning false.
 */
#include "engine/ZipUtils.h"

#include <zlib.h>

namespace engine {

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (unsigned char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=') {
      padding = true;
      continue;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
      continue;
    else
      return false;
    if (padding) return false;  // data after padding
    // Old bits shift off the top harmlessly, as only the low `bits` are still pending. "TW" gives
    // 19 and 22: 12 bits, of which the upper eight are 77, and four wait.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Fewer than eight leftover bits are dropped, so "TQ" and "TQ==" both give the single byte 77.
  return true;
}

bool looksCompressed(const uint8_t* data, size_t size) {
  if (size < 2) return false;
  if (data[0] == 0x1F && data[1] == 0x8B) return true;
  // A zlib header names method 8 in its low nibble and is a multiple of 31 as a big-endian pair:
  // 78 9C is 30876, or 31 × 996.
  return (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

bool inflateData(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput) {
  out.clear();
  if (!data || size == 0) return false;
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: zlib or gzip header
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    size_t produced = sizeof(chunk) - zs.avail_out;
    // Tested before the append, so `out` never exceeds the limit; exactly `maxOutput` bytes still
    // pass.
    if (out.size() + produced > maxOutput) {
      rc = Z_BUF_ERROR;
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (rc == Z_OK && produced == 0 && zs.avail_in == 0) {  // truncated
      rc = Z_DATA_ERROR;
      break;
    }
  }
  // Failures inside the loop break instead of returning, so that zlib's state is released here.
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace engine
