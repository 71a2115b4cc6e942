// The doll room's file under arbitrary input. The first byte chooses what
// the rest is: odd, the bytes of "p004_toys.plist" itself (any property
// list, or none); even, entry texts one per line, written as a proper
// "toys" list so that the entries themselves are what varies. Building the
// room reads the file: it must never crash, leak or hang; every doll it
// makes has one of the nine doll keys; and what it holds survives a save
// and a new room: the same dolls come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "MemoryFolder.h"
#include "QuietLog.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PlistWriter.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/hub/P004Show.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"

namespace {

std::vector<std::string> keysOf(engine::Node* node) {
  std::vector<std::string> keys;
  auto* room = dynamic_cast<P004Show*>(node);
  if (!room) std::abort();
  for (const auto& doll : room->getToys()) {
    if (!P004Show::isDollKey(doll->getUserString())) std::abort();
    keys.push_back(doll->getUserString());
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 14)) return 0;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  static const bool ready = [files] {
    quietLog();
    java::JniHelper::setJavaVM(nullptr);
    java::FakeJavaSide::instance().reset();
    files->setSearchPaths({"resources/"});
    useMemoryFolder("room_fuzz");
    return true;
  }();
  (void)ready;
  const std::string path = files->getWritablePath() + P004Show::kRoomFile;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << rest;
  } else {
    engine::ValueVector entries;
    size_t start = 0;
    while (start <= rest.size() && entries.size() < 120) {
      size_t end = rest.find('\n', start);
      if (end == std::string::npos) end = rest.size();
      entries.emplace_back(rest.substr(start, end - start));
      start = end + 1;
    }
    engine::ValueMap root;
    root["toys"] = engine::Value(std::move(entries));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << engine::PlistWriter::writeMap(root);
  }

  {
    engine::RefPtr<engine::Node> room(P004Show::createSceneNode(nullptr));
    if (!room) std::abort();
    const std::vector<std::string> keys = keysOf(room.get());
    static_cast<P004Show*>(room.get())->saveToys();
    engine::RefPtr<engine::Node> again(P004Show::createSceneNode(nullptr));
    if (!again || keysOf(again.get()) != keys) std::abort();
  }
  engine::Director::getInstance()->getActionManager()->removeAllActions();
  engine::AutoreleasePool::current().clear();
  return 0;
}
