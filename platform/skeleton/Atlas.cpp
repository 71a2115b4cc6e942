/*
 * Turns atlas text into pages and regions, gets the page textures loaded and looks regions up by
 * name. createFromFile reads the text and works out the folder, then hands both to createFromText,
 * which runs the Parser over the lines, takes the current hooks, loads each page and computes
 * texture coordinates last. The Parser is a small state machine: m_page and m_current decide where
 * the next entry is stored. Malformed text ends the read before any texture is loaded.
 */
#include "skeleton/Atlas.h"

#include <charconv>

namespace skeleton {
namespace {

// A line feed is not trimmed because the parser has already cut the text there; a carriage return
// is, so CRLF files read the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits "a, b, c" into trimmed parts.
std::vector<std::string_view> splitValues(std::string_view s) {
  // The result is never empty: an empty string gives one empty part, so callers may use v[0]
  // without a check. "a," gives "a" and an empty part.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    parts.push_back(trim(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

bool parseFloat(std::string_view s, float& out) {
  // std::from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto result = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be used up, so "12px" fails instead of reading as 12.
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// Accepts decimals and cuts them toward zero: "2.7" gives 2. The range test must precede the cast,
// since casting a float outside the range of int is undefined; its negated form rejects NaN as
// well. On failure `out` is left alone.
bool parseInt(std::string_view s, int& out) {
  float value;
  if (!parseFloat(s, value) || !(value > -1e9f && value < 1e9f)) return false;
  out = static_cast<int>(value);
  return true;
}

AtlasFilter filterFromName(std::string_view name) {
  static const std::pair<const char*, AtlasFilter> kNames[] = {
      {"Nearest", AtlasFilter::Nearest},
      {"Linear", AtlasFilter::Linear},
      {"MipMap", AtlasFilter::MipMap},
      {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
      {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
      {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
      {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear}};
  for (const auto& entry : kNames)
    if (name == entry.first) return entry.second;
  // An unknown name does not fail the read. Linear here differs from the Nearest that a page
  // without a filter entry keeps.
  return AtlasFilter::Linear;
}

}  // namespace

class Atlas::Parser {
 public:
  Parser(Atlas& atlas, const std::string& folder) : m_atlas(atlas), m_folder(folder) {}

  // A line without a colon opens a page at the start of the text or after a blank line, and a
  // region anywhere else. So "hero.png", "size: 64,64", "arm", "xy: 2,2" on successive lines give
  // a 64 x 64 page with region arm at 2,2.
  bool run(std::string_view text, std::string& error) {
    bool expectPage = true;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      ++lineNumber;
      // After the last line this goes one past the size; the size itself would still pass the loop
      // test and never end it.
      start = end == std::string_view::npos ? text.size() + 1 : end + 1;
      line = trim(line);
      if (line.empty()) {
        expectPage = true;
        continue;
      }
      size_t colon = line.find(':');
      if (expectPage && colon == std::string_view::npos) {
        if (!startPage(line)) return fail(error, lineNumber, "page without a name");
        expectPage = false;
        continue;
      }
      // An entry straight after a blank line also ends the wait for a page, so the next line
      // without a colon is a region of the page already open.
      expectPage = false;
      if (colon == std::string_view::npos) {
        if (!m_page) return fail(error, lineNumber, "region before any page");
        auto region = std::make_unique<AtlasRegion>();
        region->name = std::string(line);
        region->page = m_page;
        // The raw pointer survives growth of the vector, which moves the unique_ptr and not the
        // region; the same holds for m_page.
        m_current = region.get();
        m_atlas.m_regions.push_back(std::move(region));
        continue;
      }
      std::string_view key = trim(line.substr(0, colon));
      std::vector<std::string_view> values = splitValues(line.substr(colon + 1));
      if (!m_page) return fail(error, lineNumber, "entry before any page");
      bool ok = m_current ? regionEntry(key, values) : pageEntry(key, values);
      if (!ok) return fail(error, lineNumber, "bad value for \"" + std::string(key) + "\"");
    }
    if (m_atlas.m_pages.empty()) {
      error = "atlas has no page";
      return false;
    }
    return true;
  }

 private:
  static bool fail(std::string& error, int line, const std::string& what) {
    error = "atlas line " + std::to_string(line) + ": " + what;
    return false;
  }

  bool startPage(std::string_view name) {
    if (name.empty()) return false;
    auto page = std::make_unique<AtlasPage>();
    page->name = std::string(name);
    page->path = m_folder.empty() ? page->name : m_folder + "/" + page->name;
    m_page = page.get();
    // Without this reset, the new page's own entries would be stored in the last region of the
    // previous page.
    m_current = nullptr;
    m_atlas.m_pages.push_back(std::move(page));
    return true;
  }

  bool pageEntry(std::string_view key, const std::vector<std::string_view>& v) {
    if (key == "size") {
      return v.size() == 2 && parseInt(v[0], m_page->width) && parseInt(v[1], m_page->height) && m_page->width >= 0 &&
             m_page->height >= 0;
    }
    if (key == "format") {
      m_page->format = std::string(v[0]);
    } else if (key == "filter") {
      if (v.size() != 2) return false;
      m_page->minFilter = filterFromName(v[0]);
      m_page->magFilter = filterFromName(v[1]);
    } else if (key == "repeat") {
      m_page->uWrap = v[0].find('x') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
      m_page->vWrap = v[0].find('y') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
    }
    return true;  // other page entries are not needed here
  }

  bool pair(const std::vector<std::string_view>& v, int& a, int& b) {
    return v.size() == 2 && parseInt(v[0], a) && parseInt(v[1], b);
  }

  bool regionEntry(std::string_view key, const std::vector<std::string_view>& v) {
    AtlasRegion& r = *m_current;
    if (key == "rotate") {
      if (v.size() != 1) return false;
      if (v[0] == "true")
        r.degrees = 90;
      else if (v[0] == "false")
        r.degrees = 0;
      else if (!parseInt(v[0], r.degrees))
        return false;
      // Only exactly 90 sets the flag that swaps the sides in createFromText; any other angle is
      // kept in degrees alone.
      r.rotate = r.degrees == 90;
      return true;
    }
    if (key == "xy") return pair(v, r.x, r.y);
    if (key == "size") return pair(v, r.width, r.height) && r.width >= 0 && r.height >= 0 && sized(r);
    if (key == "orig") return pair(v, r.originalWidth, r.originalHeight);
    if (key == "offset") {
      return v.size() == 2 && parseFloat(v[0], r.offsetX) && parseFloat(v[1], r.offsetY);
    }
    if (key == "index") return v.size() == 1 && parseInt(v[0], r.index);
    if (key == "bounds") {
      return v.size() == 4 && parseInt(v[0], r.x) && parseInt(v[1], r.y) && parseInt(v[2], r.width) &&
             parseInt(v[3], r.height) && sized(r);
    }
    if (key == "offsets") {
      int ox, oy;
      if (v.size() != 4 || !parseInt(v[0], ox) || !parseInt(v[1], oy) || !parseInt(v[2], r.originalWidth) ||
          !parseInt(v[3], r.originalHeight))
        return false;
      r.offsetX = static_cast<float>(ox);
      r.offsetY = static_cast<float>(oy);
      return true;
    }
    return true;  // split, pad and unknown entries are not needed here
  }

  // An original size defaults to the packed size until "orig" says otherwise.
  bool sized(AtlasRegion& r) {
    // Because of this test "orig" may also come before "size" or "bounds": a nonzero original size
    // is not overwritten.
    if (r.originalWidth == 0 && r.originalHeight == 0) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    return true;
  }

  Atlas& m_atlas;
  const std::string& m_folder;
  AtlasPage* m_page = nullptr;
  AtlasRegion* m_current = nullptr;
};

std::unique_ptr<Atlas> Atlas::createFromText(std::string_view text, const std::string& folder, std::string* error) {
  std::unique_ptr<Atlas> atlas(new Atlas());
  std::string message;
  Parser parser(*atlas, folder);
  if (!parser.run(text, message)) {
    if (error) *error = message;
    return nullptr;  // no texture was loaded yet, so nothing to release
  }
  // Stored before the first load so that, if a load throws, destroying the half-built atlas
  // already has the unload hook for the pages that were loaded.
  atlas->m_hooks = currentHooks();
  for (auto& page : atlas->m_pages) atlas->m_hooks.loadTexture(*page, page->path);
  // Runs after loading, so a page size filled in by the texture hook is taken into account.
  for (auto& region : atlas->m_regions) {
    AtlasRegion& r = *region;
    const AtlasPage& page = *r.page;
    // Avoids dividing by zero; the regions of such a page keep all their coordinates at 0.
    if (page.width <= 0 || page.height <= 0) continue;
    // A rotated region occupies its height across and its width down. Packed 40 x 20 at 64,32 on a
    // 256 x 128 page, it covers 20 x 40: u = 64/256 = 0.25, v = 32/128 = 0.25, u2 = 84/256 =
    // 0.328, v2 = 72/128 = 0.5625.
    float w = static_cast<float>(r.rotate ? r.height : r.width);
    float h = static_cast<float>(r.rotate ? r.width : r.height);
    r.u = static_cast<float>(r.x) / static_cast<float>(page.width);
    r.v = static_cast<float>(r.y) / static_cast<float>(page.height);
    r.u2 = (static_cast<float>(r.x) + w) / static_cast<float>(page.width);
    r.v2 = (static_cast<float>(r.y) + h) / static_cast<float>(page.height);
  }
  if (error) error->clear();
  return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, std::string* error) {
  std::string text;
  if (!readFile(path, text)) {
    if (error) *error = "cannot read atlas file: " + path;
    return nullptr;
  }
  size_t slash = path.find_last_of('/');
  // "ui/hero.atlas" gives "ui", and a bare file name gives an empty folder. A slash at position 0
  // needs its own case, since the empty substring would look like a bare name.
  std::string folder = slash == std::string::npos ? std::string()
                       : slash == 0               ? std::string("/")
                                                  : path.substr(0, slash);
  return createFromText(text, folder, error);
}

Atlas::~Atlas() {
  if (!m_hooks.unloadTexture) return;
  // Pages whose texture is still null are skipped, so the hook only sees pages that hold one.
  for (auto& page : m_pages)
    if (page->texture) m_hooks.unloadTexture(*page);
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  // A linear scan in file order with an exact, case-sensitive match; callers that need a region
  // often should keep the pointer.
  for (const auto& region : m_regions)
    if (region->name == name) return region.get();
  return nullptr;
}

}  // namespace skeleton
