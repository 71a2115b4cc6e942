// Bitmap-font (.fnt) reader under arbitrary text: never a crash, and what it
// accepts keeps its promises (pages inside the folder, characters on listed
// pages, a positive line height).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/BMFontConfiguration.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (platform::log::setStderrThreshold(ANDROID_LOG_FATAL), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto font = BMFontConfiguration::parse(text, "fonts/", "fuzz");
  if (!font) return 0;
  if (font->getLineHeight() <= 0 || font->getPages().empty()) std::abort();
  for (const auto& [id, file] : font->getPages())
    if (file.compare(0, 6, "fonts/") != 0 || file.find("/../") != std::string::npos) std::abort();
  for (uint32_t c = 0; c < 128; ++c)
    if (const auto* ch = font->getChar(c); ch && !font->getPages().count(ch->page)) std::abort();
  return 0;
}
