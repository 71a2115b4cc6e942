#pragma once
// A bitmap font in the text .fnt format: "info", "common", "page", "chars",
// "char" and "kerning" lines of key=value pairs (values may be quoted).
//
// Pages are picture files named relative to the .fnt file's folder; the
// label loads them through the texture cache. Configurations are immutable
// once read and cached by the .fnt file's full path (engine thread).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class BMFontConfiguration {
 public:
  struct Char {
    uint32_t id = 0;
    Rect rect;  // pixels in the page, y down from the page's top
    int xOffset = 0, yOffset = 0;
    int xAdvance = 0;
    int page = 0;
  };

  // The cached configuration of a file, or null with one log line when it is
  // missing or malformed.
  static std::shared_ptr<const BMFontConfiguration> get(const std::string& fntFile);
  static void purgeCache();
  // Reads .fnt text; page files are joined to `folder` (which ends in '/',
  // or is empty). Null with one log line naming `what` on malformed input.
  static std::shared_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& folder,
                                                    const std::string& what);

  const std::string& getFace() const { return m_face; }
  int getFontSize() const { return m_fontSize; }
  int getLineHeight() const { return m_lineHeight; }
  int getBase() const { return m_base; }
  int getScaleW() const { return m_scaleW; }
  int getScaleH() const { return m_scaleH; }
  // Page picture paths by page id.
  const std::map<int, std::string>& getPages() const { return m_pages; }
  // Null when the font has no such character.
  const Char* getChar(uint32_t id) const;
  size_t getCharCount() const { return m_chars.size(); }
  // Extra advance between two characters (0 when no pair is listed).
  int getKerning(uint32_t first, uint32_t second) const;

 private:
  std::string m_face;
  int m_fontSize = 0;
  int m_lineHeight = 0, m_base = 0, m_scaleW = 0, m_scaleH = 0;
  std::map<int, std::string> m_pages;
  std::unordered_map<uint32_t, Char> m_chars;
  std::unordered_map<uint64_t, int> m_kerning;
};

}  // namespace engine
