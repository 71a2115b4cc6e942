/*
 * Reads sprite sheets into named frames and looks them up by name or alias. The file overloads
 * resolve the sheet and its texture step by step and end in addSpriteFramesWithDictionary, which
 * decodes the entries and stores them through addSpriteFrame. While a sheet file loads, m_loading
 * holds its full path, and addSpriteFrame uses it to note which names came from that file. That
 * record lets removeSpriteFramesFromFile take a sheet out again.
 */
#include "engine/SpriteFrameCache.h"

#include "android/log.h"
#include "engine/DirectorScope.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
const char* kTag = "engine";
SpriteFrameCache* g_frames = nullptr;

// The result points into the map and is valid only as long as the entry. Through it, the helpers
// below read a missing key as empty text, 0 or false.
const Value* member(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
std::string text(const ValueMap& map, const char* key) {
  const Value* v = member(map, key);
  return v ? v->asString() : std::string();
}
float number(const ValueMap& map, const char* key) {
  const Value* v = member(map, key);
  return v ? v->asFloat() : 0.0f;
}
bool flag(const ValueMap& map, const char* key) {
  const Value* v = member(map, key);
  return v && v->asBool();
}

// Keeps the slash: "res/ui.plist" gives "res/", and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  return directorInstance(g_frames, &SpriteFrameCache::removeUnusedSpriteFrames);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "SpriteFrameCache: sheet not found: %s", plist.c_str());
    return false;
  }
  ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(full);
  std::string textureFile;
  if (const Value* meta = member(dict, "metadata"); meta && meta->getType() == Value::Type::MAP) {
    textureFile = text(meta->asValueMap(), "textureFileName");
    if (textureFile.empty()) textureFile = text(meta->asValueMap(), "realTextureFileName");
  }
  // With no texture named in the metadata, the sheet's own name is used: "res/ui.plist" leads to
  // "res/ui.png". A relative name from the metadata is taken from the sheet's folder.
  if (textureFile.empty()) {
    auto dot = full.find_last_of('.');
    textureFile = (dot == std::string::npos ? full : full.substr(0, dot)) + ".png";
  } else if (!FileUtils::getInstance()->isAbsolutePath(textureFile)) {
    textureFile = folderOf(full) + textureFile;
  }
  return addSpriteFramesWithFile(full, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (!texture) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "SpriteFrameCache: no texture %s for %s", textureFile.c_str(),
                        plist.c_str());
    return false;
  }
  return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  if (full.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "SpriteFrameCache: sheet not found: %s", plist.c_str());
    return false;
  }
  ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(full);
  // Set only around this call, so that frames added by hand at other times are not counted as the
  // sheet's.
  m_loading = full;
  bool ok = addSpriteFramesWithDictionary(dict, texture);
  m_loading.clear();
  if (!ok) __android_log_print(ANDROID_LOG_WARN, kTag, "SpriteFrameCache: no frames in %s", full.c_str());
  return ok;
}

// True means the sheet could be read, even when its names were all present already and nothing was
// added.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture) {
  const Value* framesValue = member(dict, "frames");
  if (!texture || !framesValue || framesValue->getType() != Value::Type::MAP) return false;
  // A sheet without metadata, or without a format in it, counts as format 0.
  int format = 0;
  if (const Value* meta = member(dict, "metadata"); meta && meta->getType() == Value::Type::MAP) {
    // A number out of any int's range (or none at all) is no format either.
    const float given = number(meta->asValueMap(), "format");
    // NaN fails both comparisons and becomes -1. A 4 gets through here and is refused by the check
    // below.
    format = given >= -1 && given <= 4 ? static_cast<int>(given) : -1;
  }
  if (format < 0 || format > 3) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "SpriteFrameCache: sheet format %d not supported", format);
    return false;
  }
  for (const auto& [name, value] : framesValue->asValueMap()) {
    if (value.getType() != Value::Type::MAP) continue;
    // The frame already held under a name wins. The sheet's entry is skipped whole, including its
    // aliases and its place in the file record.
    if (m_frames.count(name)) continue;
    const ValueMap& f = value.asValueMap();
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    // Format 0 stores plain numbers; 1 and 2 store text and share their keys, with rotation read
    // only for 2; 3 has its own keys and may list aliases.
    if (format == 0) {
      rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
      offset = Vec2(number(f, "offsetX"), number(f, "offsetY"));
      original = Size(number(f, "originalWidth"), number(f, "originalHeight"));
    } else if (format == 3) {
      rect = RectFromString(text(f, "textureRect"));
      rotated = flag(f, "textureRotated");
      offset = PointFromString(text(f, "spriteOffset"));
      original = SizeFromString(text(f, "spriteSourceSize"));
      if (const Value* aliases = member(f, "aliases"); aliases && aliases->getType() == Value::Type::VECTOR) {
        // An alias given twice ends up with the frame read last.
        for (const auto& alias : aliases->asValueVector()) m_aliases[alias.asString()] = name;
      }
    } else {
      rect = RectFromString(text(f, "frame"));
      rotated = format == 2 && flag(f, "rotated");
      offset = PointFromString(text(f, "offset"));
      original = SizeFromString(text(f, "sourceSize"));
    }
    // A missing or zero original size means an untrimmed frame: a 60x40 rect then gets 60x40.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
    addSpriteFrame(frame, name);
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  // Uses the same key as loading did, the full path; the given name stands in when the file is not
  // found.
  return m_framesOfFile.count(full.empty() ? plist : full) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Unlike loading a sheet, a direct call replaces a frame of the same name.
  m_frames[name] = frame;
  if (!m_loading.empty()) m_framesOfFile[m_loading].insert(name);
}

// Frame names come before aliases, and an alias is followed one step only. It gives null once its
// frame has been removed. The cache keeps its reference, so a caller that stores the frame must
// retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) {
    auto alias = m_aliases.find(name);
    if (alias == m_aliases.end()) return nullptr;
    it = m_frames.find(alias->second);
    if (it == m_frames.end()) return nullptr;
  }
  return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  auto it = m_framesOfFile.find(full.empty() ? plist : full);
  if (it == m_framesOfFile.end()) return;
  // Names are erased whoever added the frame now stored under them.
  for (const auto& name : it->second) m_frames.erase(name);
  m_framesOfFile.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // A count of 1 is the cache's own reference. A frame fresh from a factory also has the
    // autorelease pool's, so it stays until the pool has been drained.
    if (it->second->getReferenceCount() == 1) {
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  m_frames.clear();
  m_aliases.clear();
  m_framesOfFile.clear();
}

}  // namespace engine
