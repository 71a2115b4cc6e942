// Skeleton nodes drawn into render textures and read back. The square
// skeleton (tests/fixtures/skeleton/square.*) hangs an 8 × 8 picture of the
// 4 × 4 quadrant page on bone "spot" at (20, 12), once per blend mode and
// once as a mesh; each case shows one of them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "skeleton/EngineHooks.h"
#include "skeleton/Hooks.h"
#include "skeleton/SharedSkeletonData.h"
#include "skeleton/SkeletonNode.h"
#include "support/GLFixture.h"

using namespace skeleton;
using engine::Color4B;
using engine::Color4F;

namespace {

const char* const kSquareJson = "tests/fixtures/skeleton/square.json";
const char* const kSquareAtlas = "tests/fixtures/skeleton/square.atlas";
const char* const kSlots[] = {"normal", "additive", "multiply", "screen", "mesh"};

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    NONE(0, 0, 0, 0);

class NodeDraw : public carnival::test::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    if (IsSkipped()) return;
    installEngineHooks();
  }
  void TearDown() override {
    record.reset();
    setHooks({});
    GLFixture::TearDown();
  }

  // The quadrant picture, unfiltered, as the page "square.png" of the
  // named-texture registry.
  engine::Texture2D* registerPage() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->addImage(quadrants().get(), "quadrants");
    cache->addNamedTexture("square.png", texture);
    return texture;
  }
  // A node over the square skeleton showing only `slot`.
  SkeletonNode* squareShowing(const char* slot) {
    if (!record) {
      std::string error;
      record = engine::adopt(SharedSkeletonData::load(kSquareJson, kSquareAtlas, 1, &error));
      EXPECT_TRUE(record) << error;
      if (!record) return nullptr;
    }
    SkeletonNode* node = SkeletonNode::createWithData(record.get());
    for (const char* other : kSlots)
      if (std::string(other) != slot) node->setAttachment(other, "");
    return node;
  }

  engine::RefPtr<SharedSkeletonData> record;
};

struct Sample {
  int x, y;  // from the bottom of the target
  Color4B colour;
};

TEST_F(NodeDraw, RegionAndMeshLandWhereTheirBoneIs) {
  registerPage();
  struct Case {
    const char* name;
    const char* slot;
    float x, y, scale;
    std::vector<Sample> samples;
  };
  // At (30, 20) the bone is at (50, 32): the picture covers 46..54 × 28..36.
  const std::vector<Sample> atBone = {{48, 34, RED},  {52, 34, GREEN}, {48, 30, BLUE}, {52, 30, WHITE},
                                      {44, 30, NONE}, {56, 34, NONE},  {50, 26, NONE}, {50, 38, NONE}};
  const Case cases[] = {
      {"region", "normal", 30, 20, 1, atBone},
      {"mesh", "mesh", 30, 20, 1, atBone},
      // At (10, 10) scaled 2 the bone is at (50, 34), the picture 16 wide.
      {"region scaled",
       "normal",
       10,
       10,
       2,
       {{46, 38, RED}, {54, 38, GREEN}, {46, 30, BLUE}, {54, 30, WHITE}, {40, 34, NONE}}},
  };
  for (const Case& c : cases) {
    SkeletonNode* node = squareShowing(c.slot);
    ASSERT_NE(node, nullptr);
    node->setPosition(c.x, c.y);
    node->setScale(c.scale);
    auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), node);
    for (const Sample& s : c.samples)
      EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), s.x, s.y), s.colour)) << c.name << " at " << s.x << "," << s.y;
  }
  // A bone that moves takes the picture along: now at (30, 32).
  SkeletonNode* node = squareShowing("normal");
  node->setPosition(30, 20);
  node->findBone("spot")->x = 0;
  node->updateWorldTransform();
  auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), node);
  EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), 28, 34), RED));
  EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), 48, 34), NONE));
}

// Sampled on the white quadrant, so the pixel shows the tint itself.
TEST_F(NodeDraw, ColoursAndBlendModesTintThePicture) {
  engine::Texture2D* page = registerPage();
  struct Case {
    const char* name;
    const char* slot;
    Color4F slotColour;
    uint8_t nodeOpacity;
    engine::Color3B nodeColour;
    bool premultiplied;
    Color4F clear;
    Color4B expected;
  };
  const Color4F black(0, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1), halfGrey(0.5f, 0.5f, 0.5f, 1);
  const Color4F white(1, 1, 1, 1);
  const engine::Color3B plain(255, 255, 255);
  const Case cases[] = {
      {"slot colour tints", "normal", Color4F(1, 0.5f, 0, 1), 255, plain, true, black, Color4B(255, 128, 0, 255)},
      {"node colour tints", "normal", white, 255, engine::Color3B(0, 255, 128), true, black, Color4B(0, 255, 128, 255)},
      {"mesh takes the slot colour", "mesh", Color4F(0, 0.5f, 1, 1), 255, plain, true, black,
       Color4B(0, 128, 255, 255)},
      // Half alpha, from the slot or the node, on either kind of texture.
      {"slot alpha, premultiplied", "normal", Color4F(1, 1, 1, 0.5f), 255, plain, true, black,
       Color4B(128, 128, 128, 255)},
      {"node opacity, premultiplied", "normal", white, 128, plain, true, black, Color4B(128, 128, 128, 255)},
      {"slot alpha, straight", "normal", Color4F(1, 1, 1, 0.5f), 255, plain, false, black, Color4B(128, 128, 128, 191)},
      // A half-grey picture over grey.
      {"normal blend", "normal", halfGrey, 255, plain, true, grey, Color4B(128, 128, 128, 255)},
      {"additive blend", "additive", halfGrey, 255, plain, true, grey, Color4B(255, 255, 255, 255)},
      {"multiply blend", "multiply", halfGrey, 255, plain, true, grey, Color4B(64, 64, 64, 255)},
      {"screen blend", "screen", halfGrey, 255, plain, true, grey, Color4B(191, 191, 191, 255)},
  };
  for (const Case& c : cases) {
    page->setPremultipliedAlpha(c.premultiplied);
    SkeletonNode* node = squareShowing(c.slot);
    ASSERT_NE(node, nullptr);
    node->setPosition(30, 20);
    ASSERT_TRUE(node->setSlotColor(c.slot, c.slotColour));
    node->setOpacity(c.nodeOpacity);
    node->setColor(c.nodeColour);
    auto rt = drawInto(64, 64, c.clear, node);
    EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), 52, 30), c.expected)) << c.name;
  }
}

// Without a registry entry the page comes from the texture cache by path.
TEST_F(NodeDraw, PagesFromTheTextureCacheAndMissingPages) {
  std::ifstream in(kSquareAtlas);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  savePicture(quadrants(), "square.png");
  std::string folder = scratch();
  folder.pop_back();  // no trailing '/'
  std::unique_ptr<Atlas> atlas = Atlas::createFromText(text, folder);
  ASSERT_TRUE(atlas);
  ASSERT_NE(pageTexture(*atlas->pages()[0]), nullptr);
  EXPECT_EQ(pageTexture(*atlas->pages()[0]),
            engine::TextureCache::getInstance()->getTextureForKey(folder + "/square.png"));
  {
    engine::RefPtr<SkeletonNode> node = SkeletonNode::createWithFile(kSquareJson, atlas.get());
    ASSERT_TRUE(node);
    for (const char* other : kSlots)
      if (std::string(other) != "normal") node->setAttachment(other, "");
    node->setPosition(30, 20);
    auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), node.get());
    EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), 48, 34), RED));
  }
  // The page keeps its own reference while the cache lets go.
  engine::Texture2D* texture = pageTexture(*atlas->pages()[0]);
  const unsigned held = texture->getReferenceCount();
  engine::TextureCache::getInstance()->removeTexture(texture);
  EXPECT_EQ(texture->getReferenceCount(), held - 1);
  EXPECT_GE(texture->getReferenceCount(), 1u);
  atlas.reset();

  // No picture anywhere: one line, and the node draws nothing.
  std::unique_ptr<Atlas> lost = Atlas::createFromText(text, scratch() + "nowhere");
  ASSERT_TRUE(lost);
  EXPECT_EQ(pageTexture(*lost->pages()[0]), nullptr);
  EXPECT_TRUE(platform::log::contains("skeleton", "atlas page texture not found"));
  engine::RefPtr<SkeletonNode> node = SkeletonNode::createWithFile(kSquareJson, lost.get());
  ASSERT_TRUE(node);
  node->setPosition(30, 20);
  auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), node.get());
  EXPECT_TRUE(carnival::test::near(pixelAt(rt.get(), 48, 34), NONE));
  node.reset();
}

}  // namespace
