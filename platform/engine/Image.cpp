#include "engine/Image.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/StbCodec.h"

namespace engine {
namespace {
const char* kTag = "engine";

// The premultiply switch: off means "owned by one thread until it turns it on".
std::mutex g_switchMutex;
std::condition_variable g_switchFree;
std::thread::id g_switchOwner;
int g_switchDepth = 0;

// Whether a decode on this thread premultiplies; waits while another thread
// holds the switch off.
bool premultiplyForThisThread() {
  std::unique_lock<std::mutex> lock(g_switchMutex);
  auto me = std::this_thread::get_id();
  g_switchFree.wait(lock, [&] { return g_switchDepth == 0 || g_switchOwner == me; });
  return g_switchDepth == 0;
}

bool isJpegPath(const std::string& path) {
  auto dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "jpg" || ext == "jpeg";
}
}  // namespace

void Image::setPremultipliedAlphaEnabled(bool enabled) {
  std::unique_lock<std::mutex> lock(g_switchMutex);
  auto me = std::this_thread::get_id();
  if (!enabled) {
    g_switchFree.wait(lock, [&] { return g_switchDepth == 0 || g_switchOwner == me; });
    g_switchOwner = me;
    ++g_switchDepth;
    return;
  }
  if (g_switchDepth == 0 || g_switchOwner != me) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: premultiplied alpha turned on without being turned off");
    return;
  }
  if (--g_switchDepth == 0) {
    g_switchOwner = std::thread::id();
    g_switchFree.notify_all();
  }
}

bool Image::isPremultipliedAlphaEnabled() {
  std::lock_guard<std::mutex> lock(g_switchMutex);
  return g_switchDepth == 0 || g_switchOwner != std::this_thread::get_id();
}

bool Image::initWithImageFile(const std::string& path) {
  auto* files = FileUtils::getInstance();
  std::string full = files->fullPathForFilename(path);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: file not found: %s", path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes = files->getDataFromFile(full);
  if (bytes.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: empty file: %s", full.c_str());
    return false;
  }
  return decode(bytes.data(), bytes.size(), full);
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
  if (!data || length == 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: no data to decode");
    return false;
  }
  return decode(data, length, "data");
}

bool Image::decode(const uint8_t* data, size_t length, const std::string& what) {
  int w = 0, h = 0, channels = 0;
  if (stb::pictureSize(data, length, &w, &h) && (w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels)) {
    __android_log_print(ANDROID_LOG_WARN, kTag,
                        "Image: %s claims %dx%d pixels, more than a texture can hold (%d a side, %lld in all)",
                        what.c_str(), w, h, kMaxSide, static_cast<long long>(kMaxPixels));
    return false;
  }
  bool premultiply = premultiplyForThisThread();
  uint8_t* pixels = stb::decode(data, length, &w, &h, &channels);
  if (!pixels) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: cannot decode %s: %s", what.c_str(), stb::failureReason());
    return false;
  }
  m_width = w;
  m_height = h;
  m_pixelFormat = channels == 4 ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
  m_fileType = (length >= 2 && data[0] == 0xFF && data[1] == 0xD8) ? Format::JPG : Format::PNG;
  m_data.assign(pixels, pixels + static_cast<size_t>(w) * h * channels);
  stb::freePixels(pixels);
  m_premultiplied = false;
  if (channels == 4 && premultiply) premultiplyAlpha();
  return true;
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, bool alpha, bool premultiplied) {
  size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * (alpha ? 4 : 3);
  if (!data || width <= 0 || height <= 0 || length < need) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: raw data of %zu bytes does not hold %dx%d pixels", length,
                        width, height);
    return false;
  }
  m_data.assign(data, data + need);
  m_width = width;
  m_height = height;
  m_pixelFormat = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
  m_premultiplied = alpha && premultiplied;
  m_fileType = Format::RAW;
  return true;
}

void Image::premultiplyAlpha() {
  if (m_pixelFormat != PixelFormat::RGBA8888 || m_premultiplied) return;
  for (size_t i = 0; i + 3 < m_data.size(); i += 4) {
    unsigned a = m_data[i + 3];
    for (int c = 0; c < 3; ++c) m_data[i + c] = static_cast<uint8_t>((m_data[i + c] * a + 127) / 255);
  }
  m_premultiplied = true;
}

bool Image::unpremultiplyAlpha() {
  if (m_pixelFormat != PixelFormat::RGBA8888) return false;
  for (size_t i = 0; i + 3 < m_data.size(); i += 4) {
    const uint8_t alpha = m_data[i + 3];
    for (int c = 0; c < 3; ++c) {
      uint8_t& byte = m_data[i + c];
      if (alpha == 0) {
        byte = byte ? 255 : 0;
        continue;
      }
      // Valid premultiplied data has colour <= alpha; anything above would
      // overflow the byte, so it is held at 255.
      float straight = static_cast<float>(byte) / (static_cast<float>(alpha) / 255.0f);
      byte = straight >= 255.0f ? 255 : static_cast<uint8_t>(static_cast<unsigned>(straight));
    }
  }
  m_premultiplied = false;
  return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
  if (m_data.empty() || path.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: nothing to save to '%s'", path.c_str());
    return false;
  }
  bool jpeg = isJpegPath(path);
  int srcChannels = getBytesPerPixel();
  int outChannels = (jpeg || isToRGB) ? 3 : srcChannels;
  std::vector<uint8_t> converted;
  const uint8_t* pixels = m_data.data();
  if (outChannels != srcChannels) {
    size_t count = static_cast<size_t>(m_width) * m_height;
    converted.resize(count * 3);
    for (size_t i = 0; i < count; ++i) std::memcpy(&converted[i * 3], &m_data[i * 4], 3);
    pixels = converted.data();
  }
  std::vector<uint8_t> encoded;
  bool ok = jpeg ? stb::encodeJpg(encoded, pixels, m_width, m_height, outChannels, 90)
                 : stb::encodePng(encoded, pixels, m_width, m_height, outChannels);
  if (!ok) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: cannot encode %s", path.c_str());
    return false;
  }
  if (!FileUtils::getInstance()->writeDataToFile(encoded, path)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Image: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
