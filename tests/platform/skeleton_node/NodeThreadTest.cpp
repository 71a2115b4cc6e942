#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NodeFixture.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "skeleton/EngineHooks.h"
#include "skeleton/Hooks.h"

using namespace skeleton;

namespace {

class NodeThread : public test::NodeFixture {
 protected:
  void TearDown() override {
    setHooks({});
    NodeFixture::TearDown();
  }
};

// A worker (the layout preloader) reads an atlas whose page the engine
// thread registered: the page finds its texture there, and its reference is
// taken and dropped on the engine thread, in a frame.
TEST_F(NodeThread, PageTexturesOfAnAtlasReadOnAWorkerThread) {
  installEngineHooks();
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
  ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, true, false));
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  engine::Texture2D* texture = cache->addImage(image.get(), "page");
  cache->addNamedTexture("square.png", texture);
  const unsigned before = texture->getReferenceCount();

  std::unique_ptr<Atlas> atlas;
  std::string error;
  std::thread worker([&] { atlas = Atlas::createFromFile("tests/fixtures/skeleton/square.atlas", &error); });
  worker.join();
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(pageTexture(*atlas->pages()[0]), texture);
  EXPECT_EQ(texture->getReferenceCount(), before);  // not yet: off the engine thread
  step();
  EXPECT_EQ(texture->getReferenceCount(), before + 1);

  std::thread disposer([&] { atlas.reset(); });
  disposer.join();
  step();
  EXPECT_EQ(texture->getReferenceCount(), before);
}

}  // namespace
