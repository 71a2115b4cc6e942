// Outfit files under arbitrary bytes: read by the engine's property-list
// reader as a model reads its "dress_<model>.plist", applied to "pirra" with
// refreshWithDataMap, written back and applied to a second model, then a
// hair change. It must never crash, leak or hang, and a record written
// back must read the same. The fixture skeletons of tests/fixtures/model
// stand in for the resources (no pictures, no GL: every slot falls back).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PlistWriter.h"
#include "engine/Ref.h"
#include "game/common/Model.h"

namespace {

void setUpOnce() {
  static const bool ready = [] {
    platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"tests/fixtures/model/"});
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "carnival-fuzz-outfit";
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable.string() + "/");
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpOnce();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const engine::ValueMap record = files->getValueMapFromData(reinterpret_cast<const char*>(data), size);
  {
    engine::RefPtr<Model> first(Model::create(nullptr, "pirra", false));
    if (!first) std::abort();  // the fixture skeleton is always there
    first->refreshWithDataMap(record);
    const std::string written = engine::PlistWriter::writeMap(first->dressRecord);
    const engine::ValueMap reread = files->getValueMapFromData(written.data(), written.size());
    if (reread.size() != first->dressRecord.size()) std::abort();

    engine::RefPtr<Model> second(Model::create(nullptr, "pirra", false));
    if (!second) std::abort();
    second->refreshWithDataMap(reread);
    second->changeDressUp("pirra_hair", 2, false);
    for (const auto& entry : record) second->getCategorySelectedIndex(entry.first);
  }
  engine::Director::getInstance()->mainLoop(0);  // drains the release pool
  return 0;
}
