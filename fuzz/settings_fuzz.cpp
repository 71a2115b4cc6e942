// The settings file under arbitrary bytes: reading the store and every typed
// read of every key must never crash; a plain value the file holds reads back
// as its text; and whatever the file was, the next flush keeps what the store
// holds (a value set then, too) and never loses it to a kill.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QuietLog.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/UserSettings.h"

using namespace engine;

namespace {

// One scratch folder for the run, the store's writable folder; removed at
// the end of the run.
char g_folder[] = "/tmp/carnival-settings-fuzz-XXXXXX";

void removeFolder() { std::filesystem::remove_all(g_folder); }

const std::string& folder() {
  static const std::string path = [] {
    if (!::mkdtemp(g_folder)) std::abort();
    std::atexit(removeFolder);
    std::string made = std::string(g_folder) + "/";
    FileUtils::getInstance()->setWritablePath(made);
    return made;
  }();
  return path;
}

bool isPlain(const Value& value) {
  const Value::Type type = value.getType();
  return type != Value::Type::MAP && type != Value::Type::VECTOR && type != Value::Type::NONE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  if (size > 65536) return 0;
  const std::string file = folder() + "UserSettings.xml";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  UserSettings::resetInstance();
  UserSettings* store = UserSettings::getInstance();

  ValueMap read;
  std::string error;
  const bool readable = PlistReader::readMap(reinterpret_cast<const char*>(data), size, read, error);
  for (const auto& [key, value] : read) {
    const char* name = key.c_str();
    (void)store->getBoolForKey(name, true);
    (void)store->getIntegerForKey(name, 7);
    (void)store->getFloatForKey(name, 0.5f);
    (void)store->getDoubleForKey(name, 0.25);
    const std::string text = store->getStringForKey(name, "");
    // A key holding a NUL reads as the shorter key it is cut to.
    if (key.find('\0') == std::string::npos && isPlain(value) && text != value.asString()) std::abort();
  }
  for (const char* name : {"total_stars", "waitget_items", "isBGMusicMute", "LanguageType"}) {
    (void)store->getIntegerForKey(name, 0);
    (void)store->getStringForKey(name, "");
  }

  store->setIntegerForKey("fuzz_probe", 7);
  if (!store->flush()) std::abort();
  UserSettings::simulateKill();
  store = UserSettings::getInstance();
  if (store->getIntegerForKey("fuzz_probe", -1) != 7) std::abort();
  if (readable) {
    for (const auto& [key, value] : read)
      if (key != "fuzz_probe" && key.find('\0') == std::string::npos && isPlain(value) &&
          store->getStringForKey(key.c_str(), "") != value.asString())
        std::abort();
  }
  UserSettings::resetInstance();
  for (const char* copy : {".bad", ".bad.1", ".bad.2"}) ::remove((file + copy).c_str());
  return 0;
}
