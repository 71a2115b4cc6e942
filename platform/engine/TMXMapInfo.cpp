/*
 * Reads an orthogonal TMX map into plain data: sizes, properties, tile sets and layers of raw tile
 * numbers. create finds the file and passes its text to parse, which walks the map's child
 * elements in file order and hands them to readTileset and readLayer. The first error is logged
 * through Parser::fail and ends the whole parse with null, so a caller gets no half-read map.
 * Afterwards tilesetForGID and getRectForGID lead from a tile number to its set and to its place
 * in the picture.
 */
#include "engine/TMXMapInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/ResourcePath.h"
#include "engine/ZipUtils.h"

namespace engine {

namespace {

const char* kTag = "engine";
// 16384, the limit for tile sides, spacing and margin; a tile set's picture may measure four times
// that, 65536, on a side.
constexpr int kMaxTileSide = 1 << 14;

// What the readers share: the folder that relative paths are joined to, and the name that log
// lines give the map. fail always returns false, so a reader can log and give up in one statement.
struct Parser {
  std::string folder;
  std::string what;
  bool fail(const char* why, const char* detail = "") {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "tile map %s: %s%s", what.c_str(), why, detail);
    return false;
  }
};

// The fallback also stands in for a value that is no number: a width of "abc" reads as 0 and then
// fails the size checks.
int intAttr(const tinyxml2::XMLElement* e, const char* name, int fallback) {
  int v = fallback;
  if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS) return fallback;
  return v;
}

void readProperties(const tinyxml2::XMLElement* owner, ValueMap& out) {
  const tinyxml2::XMLElement* props = owner->FirstChildElement("properties");
  if (!props) return;
  for (auto* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    const char* value = p->Attribute("value");
    // The value attribute wins, then the element's text, then an empty string. Values are all
    // stored as strings, and a repeated name keeps the last one.
    if (name) out[name] = Value(std::string(value ? value : (p->GetText() ? p->GetText() : "")));
  }
}

bool readTileset(Parser& ps, const tinyxml2::XMLElement* e, uint32_t firstGid, TMXTilesetInfo& out) {
  out.firstGid = firstGid;
  if (const char* n = e->Attribute("name")) out.name = n;
  int tw = intAttr(e, "tilewidth", 0), th = intAttr(e, "tileheight", 0);
  if (tw <= 0 || th <= 0 || tw > kMaxTileSide || th > kMaxTileSide) return ps.fail("bad tile set tile size");
  out.tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
  out.spacing = intAttr(e, "spacing", 0);
  out.margin = intAttr(e, "margin", 0);
  if (out.spacing < 0 || out.margin < 0 || out.spacing > kMaxTileSide || out.margin > kMaxTileSide)
    return ps.fail("bad tile set spacing or margin");
  const tinyxml2::XMLElement* image = e->FirstChildElement("image");
  if (!image || !image->Attribute("source")) return ps.fail("tile set without image");
  std::string source = image->Attribute("source");
  // Checked before the join, since the source comes from the map file and could otherwise point
  // outside the folder.
  if (!isPathInsideFolder(source)) return ps.fail("tile set picture leaves the map's folder: ", source.c_str());
  out.sourceImage = ps.folder + source;
  // 0 is accepted here and means that the size is not given; TMXLayer then uses the loaded
  // texture's size.
  int iw = intAttr(image, "width", 0), ih = intAttr(image, "height", 0);
  if (iw < 0 || ih < 0 || iw > kMaxTileSide * 4 || ih > kMaxTileSide * 4) return ps.fail("bad tile set picture size");
  out.imageSize = Size(static_cast<float>(iw), static_cast<float>(ih));
  return true;
}

// Runs of separators count as one, so "1,,2" gives two numbers, not three. A list that is too
// short passes here and is caught by the count check at the end of readLayer.
bool parseCsv(const char* text, std::vector<uint32_t>& out, size_t expected) {
  const char* s = text;
  while (*s) {
    while (*s == ' ' || *s == '\n' || *s == '\r' || *s == '\t' || *s == ',') ++s;
    if (!*s) break;
    // strtoull would take a sign and wrap "-1" to a huge number, so a number has to start with a
    // digit. This also stops at letters left behind by the previous number, as in "12ab".
    if (*s < '0' || *s > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would be
    // mistaken for one here.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 10);
    // All 32 bits are allowed because the flip flags sit in the high ones: 4294967295 passes,
    // 4294967296 does not.
    if (errno == ERANGE || v > 0xFFFFFFFFull) return false;
    if (out.size() >= expected) return false;
    out.push_back(static_cast<uint32_t>(v));
    s = end;
  }
  return true;
}

bool readLayer(Parser& ps, const tinyxml2::XMLElement* e, TMXLayerInfo& out) {
  if (const char* n = e->Attribute("name")) out.name = n;
  out.width = intAttr(e, "width", 0);
  out.height = intAttr(e, "height", 0);
  if (out.width <= 0 || out.height <= 0 || static_cast<long>(out.width) * out.height > TMXMapInfo::kMaxTilesPerLayer)
    return ps.fail("bad layer size in layer ", out.name.c_str());
  out.visible = intAttr(e, "visible", 1) != 0;
  float opacity = 1;
  e->QueryFloatAttribute("opacity", &opacity);
  // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
  if (!std::isfinite(opacity)) opacity = 1;
  // Adding a half rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
  out.opacity = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
  out.offset = Vec2(static_cast<float>(intAttr(e, "offsetx", 0)), static_cast<float>(intAttr(e, "offsety", 0)));
  readProperties(e, out.properties);

  const size_t expected = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
  const tinyxml2::XMLElement* data = e->FirstChildElement("data");
  if (!data) return ps.fail("layer without data: ", out.name.c_str());
  if (data->FirstChildElement("chunk")) return ps.fail("infinite maps are not supported: ", out.name.c_str());
  const char* encoding = data->Attribute("encoding");
  const char* compression = data->Attribute("compression");
  const char* text = data->GetText() ? data->GetText() : "";
  out.tiles.clear();
  out.tiles.reserve(expected);
  // Without an encoding each tile is an element of its own; one that has no gid counts as 0, an
  // empty cell.
  if (!encoding) {
    for (auto* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
      if (out.tiles.size() >= expected) return ps.fail("too many tiles in layer ", out.name.c_str());
      out.tiles.push_back(t->UnsignedAttribute("gid", 0));
    }
  } else if (std::strcmp(encoding, "csv") == 0) {
    if (!parseCsv(text, out.tiles, expected)) return ps.fail("bad CSV in layer ", out.name.c_str());
  } else if (std::strcmp(encoding, "base64") == 0) {
    std::vector<uint8_t> bytes;
    if (!base64Decode(text, bytes)) return ps.fail("bad base64 in layer ", out.name.c_str());
    if (compression && (std::strcmp(compression, "zlib") == 0 || std::strcmp(compression, "gzip") == 0)) {
      std::vector<uint8_t> inflated;
      if (!inflateData(bytes.data(), bytes.size(), inflated, expected * 4))
        return ps.fail("bad compressed data in layer ", out.name.c_str());
      bytes.swap(inflated);
    } else if (compression) {
      return ps.fail("unsupported compression ", compression);
    }
    // Each tile takes four bytes, so a 10 by 10 layer needs exactly 400. The loop below relies on
    // this for its indexes.
    if (bytes.size() != expected * 4) return ps.fail("wrong amount of data in layer ", out.name.c_str());
    for (size_t i = 0; i < expected; ++i) {
      const uint8_t* b = &bytes[i * 4];
      // The lowest byte comes first, whatever the host's byte order: 02 01 00 00 is tile 258.
      out.tiles.push_back(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    }
  } else {
    return ps.fail("unsupported encoding ", encoding);
  }
  // The element and CSV branches refuse only a surplus, so a shortage shows here. TMXLayer indexes
  // the tiles by width and height without checking the count again.
  if (out.tiles.size() != expected) return ps.fail("wrong count of tiles in layer ", out.name.c_str());
  return true;
}

}  // namespace

int TMXTilesetInfo::columns() const {
  if (tileSize.width <= 0 || imageSize.width <= 0) return 0;
  // The last column has no spacing after it, so one is added before dividing. A picture 68 wide
  // with margin 1, spacing 2 and tiles of 32 gives 68 / 34 = 2 columns; without the addition it
  // would be 66 / 34 = 1.
  int usable = static_cast<int>(imageSize.width) - 2 * margin + spacing;
  return std::max(0, usable / (static_cast<int>(tileSize.width) + spacing));
}

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
  gid &= kTMXFlippedMask;
  // At least one column, because columns() is 0 for an unknown picture size and the index is
  // divided by it.
  int cols = std::max(1, columns());
  uint32_t index = gid >= firstGid ? gid - firstGid : 0;
  int col = static_cast<int>(index % static_cast<uint32_t>(cols));
  int row = static_cast<int>(index / static_cast<uint32_t>(cols));
  // In that same 68 wide picture, with firstGid 1 and square tiles, gid 4 has index 3, so column 1
  // and row 1, and its corner is at (35, 35).
  return Rect(static_cast<float>(margin + col * (static_cast<int>(tileSize.width) + spacing)),
              static_cast<float>(margin + row * (static_cast<int>(tileSize.height) + spacing)), tileSize.width,
              tileSize.height);
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGID(uint32_t gid) const {
  gid &= kTMXFlippedMask;
  if (gid == 0) return nullptr;
  const TMXTilesetInfo* found = nullptr;
  for (auto& t : m_tilesets)
    if (t.firstGid <= gid && (!found || t.firstGid >= found->firstGid)) found = &t;
  return found;
}

std::shared_ptr<TMXMapInfo> TMXMapInfo::create(const std::string& tmxFile) {
  FileUtils* files = FileUtils::getInstance();
  std::string full = files->fullPathForFilename(tmxFile);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "tile map %s not found", tmxFile.c_str());
    return nullptr;
  }
  return parse(files->getStringFromFile(full), folderOfPath(full), full);
}

std::shared_ptr<TMXMapInfo> TMXMapInfo::parse(const std::string& xml, const std::string& folder,
                                              const std::string& what) {
  Parser ps{folder, what};
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    ps.fail("not XML: ", doc.ErrorStr() ? doc.ErrorStr() : "");
    return nullptr;
  }
  const tinyxml2::XMLElement* map = doc.FirstChildElement("map");
  if (!map) {
    ps.fail("no map element");
    return nullptr;
  }
  const char* orientation = map->Attribute("orientation");
  if (!orientation || std::strcmp(orientation, "orthogonal") != 0) {
    ps.fail("only orthogonal maps are supported, not ", orientation ? orientation : "(none)");
    return nullptr;
  }
  if (intAttr(map, "infinite", 0) != 0) {
    ps.fail("infinite maps are not supported");
    return nullptr;
  }
  auto info = std::make_shared<TMXMapInfo>();
  int mw = intAttr(map, "width", 0), mh = intAttr(map, "height", 0);
  int tw = intAttr(map, "tilewidth", 0), th = intAttr(map, "tileheight", 0);
  if (mw <= 0 || mh <= 0 || static_cast<long>(mw) * mh > kMaxTilesPerLayer || tw <= 0 || th <= 0 || tw > kMaxTileSide ||
      th > kMaxTileSide) {
    ps.fail("bad map or tile size");
    return nullptr;
  }
  info->m_mapSize = Size(static_cast<float>(mw), static_cast<float>(mh));
  info->m_tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
  readProperties(map, info->m_properties);

  // Elements of other kinds are skipped without a log line, and so are layers nested inside them.
  for (auto* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* name = e->Name();
    if (std::strcmp(name, "tileset") == 0) {
      // Read from the map's element even when the set itself is in another file. It has to be
      // positive, since tile number 0 means an empty cell.
      int firstGid = intAttr(e, "firstgid", 1);
      if (firstGid <= 0) {
        ps.fail("bad firstgid");
        return nullptr;
      }
      TMXTilesetInfo tileset;
      if (const char* source = e->Attribute("source")) {
        // An external tile set: its pictures are relative to its own file.
        if (!isPathInsideFolder(source)) {
          ps.fail("tile set file leaves the map's folder: ", source);
          return nullptr;
        }
        std::string tsxPath = folder + source;
        std::string tsx = FileUtils::getInstance()->getStringFromFile(tsxPath);
        tinyxml2::XMLDocument tsxDoc;
        const tinyxml2::XMLElement* root = nullptr;
        if (!tsx.empty() && tsxDoc.Parse(tsx.data(), tsx.size()) == tinyxml2::XML_SUCCESS)
          root = tsxDoc.FirstChildElement("tileset");
        if (!root) {
          ps.fail("unreadable tile set file ", tsxPath.c_str());
          return nullptr;
        }
        // Only the folder changes; log lines still name the map. The check that a picture stays
        // inside the folder now applies to the tile set file's own folder.
        Parser inner{folderOfPath(tsxPath), what};
        if (!readTileset(inner, root, static_cast<uint32_t>(firstGid), tileset)) return nullptr;
      } else if (!readTileset(ps, e, static_cast<uint32_t>(firstGid), tileset)) {
        return nullptr;
      }
      info->m_tilesets.push_back(std::move(tileset));
    } else if (std::strcmp(name, "layer") == 0) {
      TMXLayerInfo layer;
      if (!readLayer(ps, e, layer)) return nullptr;
      info->m_layers.push_back(std::move(layer));
    }
  }
  return info;
}

}  // namespace engine
