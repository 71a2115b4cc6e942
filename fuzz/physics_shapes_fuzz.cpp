// Physics-shape files under arbitrary bytes: the loader must never hand
// Box2D something its assertions abort on. Every stored body's fixtures go
// onto a dynamic body of a fresh world (over a floor), which then steps once.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "framework/widgets/PhysicsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static const std::string path = [] {
    platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
    return engine::FileUtils::getInstance()->getTemporaryPath() + "shapes.plist";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  PhysicsLoader* loader = PhysicsLoader::getInstance();
  loader->reset();
  loader->addShapesWithFile(path);

  // The body names, as the file gives them.
  engine::ValueMap root;
  std::string error;
  engine::PlistReader::readMap(reinterpret_cast<const char*>(data), size, root, error);
  const engine::Value& bodies = root["bodies"];

  b2World world(b2Vec2(0, -10));
  b2BodyDef floorDef;
  b2Body* floor = world.CreateBody(&floorDef);
  b2EdgeShape edge;
  edge.SetTwoSided(b2Vec2(-100, -1), b2Vec2(100, -1));
  floor->CreateFixture(&edge, 0);
  bool withFilter = false;
  for (const auto& body : bodies.asValueMap()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* made = world.CreateBody(&def);
    // Alternate the two ways in, so the written filter is exercised too.
    if ((withFilter = !withFilter))
      loader->addFixturesToBodyWithFilter(made, body.first);
    else
      loader->addFixturesToBody(made, body.first, 1, 0xFFFF, 0xFFFF);
    loader->getAnchorPointForShape(body.first);
  }
  world.Step(1.0f / 60, 8, 3);
  loader->reset();
  return 0;
}
