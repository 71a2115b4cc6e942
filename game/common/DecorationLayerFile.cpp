// The save file: one text per resting sticker under "decos", read back
// into addDecoration. The file is outside input: its entries are checked
// before any of them names a file to load.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "game/common/DecorationLayer.h"

using engine::Node;
using engine::Value;
using engine::Vec2;

namespace {

constexpr const char* kPlistSuffix = ".plist";
constexpr size_t kFieldCount = 5;

std::string formatted(const char* format, double a, double b = 0) {
  char buffer[512];
  int n = std::snprintf(buffer, sizeof buffer, format, a, b);
  return n < 0 ? std::string() : std::string(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

// A file named by the save file may only be a resource of the pack: a
// relative path without "..", backslashes or control characters.
bool isPlainResourcePath(const std::string& file) {
  if (file.empty() || file[0] == '/') return false;
  for (unsigned char c : file)
    if (c == '\\' || c < 0x20 || c == 0x7f) return false;
  size_t start = 0;
  while (start <= file.size()) {
    size_t end = file.find('/', start);
    if (end == std::string::npos) end = file.size();
    if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// A name from the file as a log line may show it: printable, and short.
std::string shown(const std::string& text) {
  constexpr size_t kLongest = 80;
  std::string out;
  for (unsigned char c : text.substr(0, kLongest)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  return text.size() > kLongest ? out + "..." : out;
}

// atof, kept only when the number is finite as a float.
bool parseNumber(const std::string& text, float* out) {
  const double value = std::atof(text.c_str());
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(value);
  return true;
}

}  // namespace

std::string DecorationLayer::saveFileName(const std::string& name) {
  const size_t n = std::char_traits<char>::length(kPlistSuffix);
  const bool hasSuffix = name.size() >= n && name.compare(name.size() - n, n, kPlistSuffix) == 0;
  return hasSuffix ? name : name + kPlistSuffix;
}

bool DecorationLayer::saveToFile(const std::string& name) {
  engine::ValueVector entries;
  m_decosLayer->sortAllChildren();
  for (Node* child : m_decosLayer->getChildren()) {
    VHBase* base = VHBase::convertToVHBase(child);
    if (!base || base->isSelected()) continue;
    const std::string file = fileOf(child);
    if (file.empty()) continue;  // nothing to make it again from
    const Vec2 world = base->getPositionWorld();
    entries.emplace_back(file + "#" + formatted("{%.1f,%.1f}", world.x, world.y) + "#" +
                         formatted("%f", child->getRotation()) + "#" + formatted("%f", child->getScaleX()) + "#" +
                         base->getUserString());
  }
  engine::ValueMap root;
  root[kSaveKey] = Value(std::move(entries));

  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath();
  const std::string fileName = saveFileName(name);
  // A crash's half-written temporary goes with the next save or load.
  files->removeTemporaryLeftovers(folder + fileName);
  if (files->writeValueMapToFile(root, folder + fileName)) return true;
  vhlog::warn("%s: %s %s", "saveToFile", "the stickers could not be saved to", fileName.c_str());
  return false;
}

void DecorationLayer::addDecosFromFile(const std::string& name) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath();
  const std::string fileName = saveFileName(name);
  const std::string path = folder + fileName;
  files->removeTemporaryLeftovers(path);
  if (!files->isFileExist(path)) return;

  const std::string text = files->getStringFromFile(path);
  engine::ValueMap root;
  std::string error;
  if (!engine::PlistReader::readMap(text.data(), text.size(), root, error)) {
    vhlog::warn("%s: %s: %s", "addDecosFromFile", fileName.c_str(),
                ("not a property list dictionary, nothing added (" + shown(error) + ")").c_str());
    return;
  }
  auto decos = root.find(kSaveKey);
  if (decos == root.end() || decos->second.getType() != Value::Type::VECTOR) {
    vhlog::warn("%s: %s: %s", "addDecosFromFile", fileName.c_str(),
                "no list of stickers under \"decos\", nothing added");
    return;
  }

  int unreadable = 0, refused = 0;
  std::string firstRefused;
  for (const Value& entry : decos->second.asValueVector()) {
    if (entry.getType() != Value::Type::STRING) {
      ++unreadable;
      continue;
    }
    const std::vector<std::string> fields = KXUtils::split(entry.asString(), "#");
    Vec2 position;
    float rotation = 0, scale = 1;
    if (fields.size() != kFieldCount) {
      ++unreadable;
      continue;
    }
    position = engine::PointFromString(fields[1]);
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !parseNumber(fields[2], &rotation) ||
        !parseNumber(fields[3], &scale)) {
      ++unreadable;
      continue;
    }
    if (!isPlainResourcePath(fields[0])) {
      if (refused++ == 0) firstRefused = shown(fields[0]);
      continue;
    }
    // Full or unlimited categories drop the entry silently, as addDecoration
    // would, without entering every category the file names.
    if (!hasRoom(fields[4])) continue;
    Node* node = addDecoration(fields[0], position, true, fields[4].c_str(), false);
    if (!node) continue;
    node->stopActionByTag(KXActionHelper::kTagClockSwing);
    node->setRotation(rotation);
    node->setScale(scale);
  }
  if (unreadable > 0)
    vhlog::warn("%s: %s: %d %s", "addDecosFromFile", fileName.c_str(), unreadable,
                "entries skipped (not five fields of text, or numbers that are not finite)");
  if (refused > 0)
    vhlog::warn("%s: %s: %d %s \"%s\"", "addDecosFromFile", fileName.c_str(), refused,
                "entries refused, their file is not a plain resource path, the first:", firstRefused.c_str());
}
