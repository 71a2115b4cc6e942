/*
 * Turns .fnt text into a configuration of page paths, character rectangles and kerning pairs. get
 * resolves the file name and consults the cache, and on a miss hands the text to parse, which
 * splits each line into a tag and fields and checks every number it uses before storing it.
 * Parsing is all or nothing: the first bad line, or a missing essential part at the end, gives
 * null. Only successful results enter the cache, so a failed file is read again at the next
 * request.
 */
#include "engine/BMFontConfiguration.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/ResourcePath.h"

namespace engine {

namespace {

const char* kTag = "engine";
// Bounds that no real font reaches; they keep a hostile file from asking for
// absurd allocations or page ids.
constexpr int kMaxPages = 256;
// Bounds positions, sizes, offsets, advances and kerning amounts; 65536 itself is still accepted.
constexpr long kMaxCoordinate = 1 << 16;

std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>> configs;
  return configs;
}

// The key=value pairs after the line's tag. Quoted values keep spaces.
using Fields = std::unordered_map<std::string, std::string>;

// Splits a line such as `page id=0 file="a b.png"` into the tag "page" and the fields id → 0 and
// file → a b.png. A blank line gives an empty tag. A key without '=' gets an empty value, and a
// repeated key keeps its last value. False means that the line is malformed.
bool splitLine(const std::string& line, std::string& tag, Fields& fields) {
  size_t i = 0, n = line.size();
  auto skipSpace = [&]() {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  size_t start = i;
  while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  tag = line.substr(start, i - start);
  while (true) {
    skipSpace();
    if (i >= n) return true;
    size_t keyStart = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key = line.substr(keyStart, i - keyStart);
    if (i >= n || line[i] != '=') {
      if (key.empty()) return false;
      fields[key] = "";
      continue;
    }
    ++i;  // '='
    std::string value;
    if (i < n && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      // The text between the quotes is taken as it stands; there are no escapes, so the next quote
      // always ends the value.
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t vs = i;
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      value = line.substr(vs, i - vs);
    }
    fields[key] = value;
  }
}

// A missing key succeeds with the fallback only when it is not required. A key that is present
// must be a whole decimal number even if optional: "12" passes, while "12px" and an empty value
// fail.
bool toInt(const Fields& f, const char* key, long& out, bool required = true, long fallback = 0) {
  auto it = f.find(key);
  if (it == f.end()) {
    out = fallback;
    return !required;
  }
  const char* s = it->second.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s, &end, 10);
  // strtol works in long, which can be wider than int, so the int range is checked here; callers
  // can then cast the result to int without loss.
  if (end == s || *end != '\0' || errno == ERANGE || v > INT_MAX || v < INT_MIN) return false;
  out = v;
  return true;
}

}  // namespace

// Lines may come in any order, and a later page, char or kerning line replaces an earlier one with
// the same key. Checks that need the whole file therefore wait until after the loop.
std::shared_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& folder,
                                                                const std::string& what) {
  auto config = std::make_shared<BMFontConfiguration>();
  bool haveCommon = false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Returns a null pointer, so that each check can log its reason and leave parse in one
  // statement.
  auto fail = [&](const char* why) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "bitmap font %s: line %d: %s", what.c_str(), lineNo, why);
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::string tag;
    Fields f;
    if (!splitLine(line, tag, f)) return fail("unclosed quote");
    long v = 0;
    // The counts on "chars" and "kernings" lines are not used; the containers grow with the
    // entries actually read.
    if (tag.empty() || tag == "chars" || tag == "kernings") continue;
    if (tag == "info") {
      if (f.count("face")) config->m_face = f["face"];
      if (!toInt(f, "size", v, false)) return fail("bad size");
      config->m_fontSize = static_cast<int>(v);
    } else if (tag == "common") {
      long lh, base, sw, sh;
      if (!toInt(f, "lineHeight", lh) || lh <= 0 || lh > kMaxCoordinate) return fail("bad lineHeight");
      // lineHeight must be read first, because it is the fallback when base is absent.
      if (!toInt(f, "base", base, false, lh) || base < 0 || base > kMaxCoordinate) return fail("bad base");
      if (!toInt(f, "scaleW", sw, false) || !toInt(f, "scaleH", sh, false)) return fail("bad scale");
      config->m_lineHeight = static_cast<int>(lh);
      config->m_base = static_cast<int>(base);
      config->m_scaleW = static_cast<int>(sw);
      config->m_scaleH = static_cast<int>(sh);
      haveCommon = true;
    } else if (tag == "page") {
      long id;
      if (!toInt(f, "id", id) || id < 0 || id >= kMaxPages) return fail("bad page id");
      auto file = f.find("file");
      if (file == f.end() || file->second.empty()) return fail("page without file");
      // Page names come from the file: keep them inside the font's folder.
      const std::string& name = file->second;
      // Checked before joining, since the joined path is later used to load a picture.
      if (!isPathInsideFolder(name)) return fail("page file leaves the font's folder");
      config->m_pages[static_cast<int>(id)] = folder + name;
    } else if (tag == "char") {
      Char c;
      long id, x, y, w, h, xo, yo, xa, page;
      // 0x10FFFF is the highest Unicode code point.
      if (!toInt(f, "id", id) || id < 0 || id > 0x10FFFF) return fail("bad char id");
      if (!toInt(f, "x", x) || !toInt(f, "y", y) || !toInt(f, "width", w) || !toInt(f, "height", h))
        return fail("bad char rect");
      if (x < 0 || y < 0 || w < 0 || h < 0 || x > kMaxCoordinate || y > kMaxCoordinate || w > kMaxCoordinate ||
          h > kMaxCoordinate)
        return fail("char rect out of range");
      // These four may be left out and then count as 0, unlike the rectangle.
      if (!toInt(f, "xoffset", xo, false) || !toInt(f, "yoffset", yo, false) || !toInt(f, "xadvance", xa, false) ||
          !toInt(f, "page", page, false))
        return fail("bad char metrics");
      if (std::labs(xo) > kMaxCoordinate || std::labs(yo) > kMaxCoordinate || std::labs(xa) > kMaxCoordinate)
        return fail("char metrics out of range");
      if (page < 0 || page >= kMaxPages) return fail("bad char page");
      c.id = static_cast<uint32_t>(id);
      c.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
      c.xOffset = static_cast<int>(xo);
      c.yOffset = static_cast<int>(yo);
      c.xAdvance = static_cast<int>(xa);
      c.page = static_cast<int>(page);
      config->m_chars[c.id] = c;
    } else if (tag == "kerning") {
      long first, second, amount;
      if (!toInt(f, "first", first) || !toInt(f, "second", second) || !toInt(f, "amount", amount))
        return fail("bad kerning");
      if (first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF || std::labs(amount) > kMaxCoordinate)
        return fail("kerning out of range");
      // Packs the ordered pair into one key, first in the upper 32 bits: 65 and 86 give
      // 279172874326. The pair 86, 65 is a different key. getKerning must build it the same way.
      config->m_kerning[(static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second)] =
          static_cast<int>(amount);
    }
    // Other tags (from newer writers) are ignored.
  }
  lineNo = 0;
  if (!haveCommon) return fail("no common line");
  if (config->m_pages.empty()) return fail("no page");
  if (config->m_chars.empty()) return fail("no characters");
  // Done last because a char line may precede the line of its page. It ensures that every stored
  // character's page is in getPages().
  for (auto& [id, c] : config->m_chars)
    if (!config->m_pages.count(c.page)) return fail("character on a page that is not listed");
  return config;
}

// Keyed by the resolved path, so different names for one file share a configuration.
std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::get(const std::string& fntFile) {
  FileUtils* files = FileUtils::getInstance();
  std::string full = files->fullPathForFilename(fntFile);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "bitmap font %s not found", fntFile.c_str());
    return nullptr;
  }
  auto& configs = cache();
  auto it = configs.find(full);
  if (it != configs.end()) return it->second;
  std::shared_ptr<const BMFontConfiguration> config = parse(files->getStringFromFile(full), folderOfPath(full), full);
  if (config) configs.emplace(full, config);
  return config;
}

// Configurations still held by a caller live on; the next get reads the file anew.
void BMFontConfiguration::purgeCache() { cache().clear(); }

// The pointer belongs to this configuration and must not outlive it.
const BMFontConfiguration::Char* BMFontConfiguration::getChar(uint32_t id) const {
  auto it = m_chars.find(id);
  return it == m_chars.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
  auto it = m_kerning.find((static_cast<uint64_t>(first) << 32) | second);
  return it == m_kerning.end() ? 0 : it->second;
}

}  // namespace engine
