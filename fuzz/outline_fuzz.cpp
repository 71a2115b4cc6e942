// The outline reader under arbitrary property lists: every body that loads
// is bound to a turned, scaled node (a second node takes a copy), brought up
// to date, and asked the point and overlap tests. Nothing may crash, leak
// or hang, whatever the points are (NaN, infinities, huge values).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "QuietLog.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "game/common/PolygonShape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static const std::string path = [] {
    quietLog();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    static const std::string folder =
        (files->isDirectoryExist("/dev/shm/") ? "/dev/shm/carnival_outline_fuzz_" + std::to_string(getpid())
                                              : files->getTemporaryPath() + "outlines") +
        "/";
    std::filesystem::create_directories(folder);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return folder + "outlines.plist";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::FileUtils::getInstance()->purgeCachedEntries();

  PolygonShape* shapes = PolygonShape::getInstance();
  shapes->addShapesWithFile(path);
  engine::RefPtr<engine::Node> parent(engine::Node::create());
  std::vector<engine::RefPtr<engine::Node>> nodes;
  // The names as loaded; the copies the second nodes get are left out.
  for (const std::string& name : shapes->getShapeNames()) {
    for (int copy = 0; copy < 2; ++copy) {
      engine::RefPtr<engine::Node> node(engine::Node::create());
      node->setContentSize(engine::Size(40, 30));
      node->setPosition(engine::Vec2(100.0f * static_cast<float>(nodes.size()), 50));
      node->setRotation(30.0f * static_cast<float>(copy + 1));
      node->setScale(copy == 0 ? 0.0f : 1.5f);
      parent->addChild(node.get());
      shapes->bindShapeToSprite(name, node.get());
      nodes.push_back(node);
    }
  }
  shapes->addShapesWithFile(path);  // a second read replaces the bound outlines
  for (const auto& node : nodes) {
    shapes->changePos(node.get());
    shapes->changeRotate(node.get());
    shapes->changeScale(node.get());
    shapes->isPointInPolygon(node->getPosition(), node.get());
    shapes->isMulPolygonCross(nodes.front().get(), node.get());
  }
  shapes->reset();
  nodes.clear();
  parent = nullptr;
  engine::AutoreleasePool::current().clear();
  return 0;
}
