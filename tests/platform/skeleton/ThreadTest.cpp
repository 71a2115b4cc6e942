#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "HeroFixture.h"
#include "skeleton/Hooks.h"
#include "skeleton/Json.h"

using namespace skeleton;

namespace {

// What the layout preloader's workers do: read an atlas and the skeleton
// over it, and parse JSON, on two threads at once.
struct Outcome {
  bool ok = true;
  std::string error;
  size_t bones = 0, regions = 0, animations = 0;
};

Outcome loadManyTimes(int times) {
  Outcome outcome;
  for (int i = 0; i < times && outcome.ok; ++i) {
    std::string error;
    auto atlas = Atlas::createFromFile(test::kHeroAtlas, &error);
    if (!atlas) {
      outcome = {false, error};
      break;
    }
    SkeletonJson reader(atlas.get());
    auto data = reader.readSkeletonDataFile(test::kHeroJson);
    if (!data) {
      outcome = {false, reader.error()};
      break;
    }
    std::string text;
    readFile(test::kHeroJson, text);
    auto root = Json::parse(text, &error);
    if (!root || !root->get("BONES")) outcome = {false, "parse: " + error};
    outcome.bones = data->bones.size();
    outcome.regions = atlas->regions().size();
    outcome.animations = data->animations.size();
    // The bad inputs fail on their own thread without touching the other.
    if (Json::parse("{\"a\": [1, 2", &error) || error.empty()) outcome = {false, "malformed JSON accepted"};
  }
  return outcome;
}

TEST(SkeletonThreads, TwoThreadsReadTheSameFilesAtOnce) {
  Outcome first, second;
  std::thread a([&] { first = loadManyTimes(25); });
  std::thread b([&] { second = loadManyTimes(25); });
  a.join();
  b.join();
  for (const Outcome* o : {&first, &second}) {
    EXPECT_TRUE(o->ok) << o->error;
    EXPECT_EQ(o->bones, 5u);
    EXPECT_EQ(o->regions, 4u);
    EXPECT_EQ(o->animations, 2u);
  }
}

}  // namespace
