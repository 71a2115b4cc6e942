// The sticker save file under arbitrary input. The first byte chooses what
// the rest is: odd, the bytes of the file itself (any property list, or
// none); even, entry texts one per line, written as a proper "decos" list
// so that the entries themselves are what varies. Loading must never
// crash, leak or hang, and what was loaded must survive a save and a load
// into an empty layer: the same number of stickers comes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PlistWriter.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "game/common/DecorationLayer.h"

namespace {

// A layer with the limits a parade float gives, and one category more.
engine::RefPtr<DecorationLayer> freshLayer() {
  engine::RefPtr<DecorationLayer> layer(DecorationLayer::create(engine::Size(600, 400), true, true));
  if (!layer) std::abort();
  layer->setMaxDecorations(100, "bigdeco_category");
  layer->setMaxDecorations(3, "deco");
  return layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  static const bool ready = [files] {
    platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
    // The picture "dot.png" and the skeleton "toy" are there to be named.
    files->setSearchPaths({"tests/fixtures/kxutils/"});
    // Every save is flushed to disk: in memory the target runs far faster.
    // The folder goes when the run ends.
    static const std::string folder =
        (files->isDirectoryExist("/dev/shm/") ? "/dev/shm/carnival_sticker_fuzz_" + std::to_string(getpid())
                                              : files->getTemporaryPath() + "stickers") +
        "/";
    files->setWritablePath(folder);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return true;
  }();
  (void)ready;
  const std::string folder = files->getWritablePath();
  const std::string path = folder + "fuzz_deco.plist";
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << rest;
  } else {
    engine::ValueVector entries;
    size_t start = 0;
    while (start <= rest.size()) {
      size_t end = rest.find('\n', start);
      if (end == std::string::npos) end = rest.size();
      entries.emplace_back(rest.substr(start, end - start));
      start = end + 1;
    }
    engine::ValueMap root;
    root[DecorationLayer::kSaveKey] = engine::Value(std::move(entries));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << engine::PlistWriter::writeMap(root);
  }

  {
    engine::RefPtr<DecorationLayer> layer = freshLayer();
    layer->addDecosFromFile("fuzz_deco");
    const int loaded = layer->getDecorationsCount(nullptr);
    if (!layer->saveToFile("fuzz_again")) std::abort();
    engine::RefPtr<DecorationLayer> again = freshLayer();
    again->addDecosFromFile("fuzz_again.plist");
    if (again->getDecorationsCount(nullptr) != loaded) std::abort();
    layer->deleteDecoration(nullptr, 0, true);
    layer->setDecorationsDeletingIsVisible(false);
  }
  engine::Director::getInstance()->getActionManager()->removeAllActions();
  engine::AutoreleasePool::current().clear();
  return 0;
}
