// Slot pictures drawn and read back: a slot showing a whole image in place
// of its attachment, and new pixels written into an atlas page region. The
// square skeleton (tests/fixtures/skeleton/square.*) hangs an 8 × 8 picture
// of the 4 × 4 page "square.png" on bone "spot" at (20, 12) in five slots;
// each node here shows one slot, so the picture covers 16..24 × 8..16.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Color4F;

const char* const kSquareBase = "tests/fixtures/skeleton/square";
// squareShowing() empties every slot in this list but one. All five hang at the same place, so a
// slot missing here would stay visible and spoil the pixels read back.
const char* const kSlots[] = {"normal", "additive", "multiply", "screen", "mesh"};

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    NONE(0, 0, 0, 0), MAGENTA(255, 0, 255, 255), YELLOW(255, 255, 0, 255), CYAN(0, 255, 255, 255),
    GREY(128, 128, 128, 255);

struct Sample {
  int x, y;  // from the bottom of the target
  Color4B colour;
};

// The four quarters of the picture on screen.
const int kTopLeft[2] = {17, 14}, kTopRight[2] = {22, 14}, kBottomLeft[2] = {17, 9}, kBottomRight[2] = {22, 9};

class SkeletonSlotPictureTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // A skip in the base SetUp() returns only from that function. Without this check the lines
    // below would go on to make textures in a test that is already skipped.
    if (IsSkipped()) return;
    VHSkeletonDataCache::getInstance();  // the engine's page hooks
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    page = cache->addImage(quadrants().get(), "quadrants");
    // The 4 × 4 page is drawn at 8 × 8. Nearest sampling keeps the quarters in flat colours up to
    // their borders, where smoothing would mix them.
    page->setAliasTexParameters();
    // Page textures are looked up by name in this registry before any file is tried, so the name
    // has to be there before a node asks for its page.
    cache->addNamedTexture("square.png", page);
  }
  void TearDown() override {
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
    GLFixture::TearDown();
  }

  // A node over the square skeleton showing only `slot`, retained by the test.
  VHSkeletonAnimation* squareShowing(const char* slot) {
    VHSkeletonAnimation* node = VHSkeletonAnimation::createWithFile(kSquareBase, 1);
    EXPECT_NE(node, nullptr);
    if (!node) return nullptr;
    for (const char* other : kSlots)
      if (std::string(other) != slot) node->setAttachment(other, "");
    // These nodes are never added to a scene, so this list is what keeps them alive once the pool
    // lets go of them.
    m_nodes.emplace_back(node);
    return node;
  }

  // An 8 × 8 picture in four colours, saved in the scratch folder.
  std::string fourColourPicture(const std::string& name, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    // Rows run from the top of the image downwards, so y below 4 is the upper half, while the
    // sample points on screen count from the bottom.
    std::vector<Color4B> pixels;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) pixels.push_back(y < 4 ? (x < 4 ? tl : tr) : (x < 4 ? bl : br));
    return savePicture(picture(8, 8, pixels), name);
  }

  // Each quarter of the node's picture, top-left first.
  static void expectQuarters(engine::Node* node, const std::vector<Color4B>& colours, const std::string& what) {
    // The target is cleared to transparent, so a slot that draws nothing reads back as NONE. The
    // picture spans 16 to 24 by 8 to 16, and the sample points lie inside the quarters, away from
    // their borders.
    auto rt = drawInto(40, 24, Color4F(0, 0, 0, 0), node);
    const int* spots[] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(pixelAt(rt.get(), spots[i][0], spots[i][1]), colours[static_cast<size_t>(i)]))
          << what << " quarter " << i;
    }
  }

  engine::Texture2D* page = nullptr;

 private:
  std::vector<engine::RefPtr<VHSkeletonAnimation>> m_nodes;
};

TEST_F(SkeletonSlotPictureTest, ASlotShowsAPictureFileInPlaceOfItsAttachmentUprightOrFlipped) {
  const std::string file = fourColourPicture("four.png", MAGENTA, YELLOW, CYAN, GREY);
  VHSkeletonAnimation* node = squareShowing("normal");
  expectQuarters(node, {RED, GREEN, BLUE, WHITE}, "atlas region");

  node->setSlotTexture("normal", file, "RGBA8888", false);
  expectQuarters(node, {MAGENTA, YELLOW, CYAN, GREY}, "picture");
  // Flipping swaps the rows but not the columns: cyan and grey move to the top and each colour
  // keeps its side. The slot already shows a picture here, so this also covers replacing one.
  node->setSlotTexture("normal", file, "RGBA8888", true);
  expectQuarters(node, {CYAN, GREY, MAGENTA, YELLOW}, "flipped picture");

  // The mesh slot has no region to copy; its size is taken.
  VHSkeletonAnimation* mesh = squareShowing("mesh");
  // The format may be null.
  mesh->setSlotTexture("mesh", file, nullptr, false);
  expectQuarters(mesh, {MAGENTA, YELLOW, CYAN, GREY}, "picture over a mesh");
}

TEST_F(SkeletonSlotPictureTest, APictureThatCannotBeLoadedLeavesTheSlotAsItWas) {
  VHSkeletonAnimation* node = squareShowing("normal");
  // The attachment is compared by pointer, so even an identical replacement made on the way to a
  // failed load would be noticed.
  const skeleton::Attachment* before = node->findSlot("normal")->attachment();
  platform::log::clearCapture();
  node->setSlotTexture("normal", scratch() + "missing.png", "RGBA8888", false);
  EXPECT_EQ(node->findSlot("normal")->attachment(), before);
  EXPECT_TRUE(platform::log::contains("VHUtils", "slot picture not loaded"));
  node->setSlotTexture("normal", static_cast<engine::Texture2D*>(nullptr), false);
  EXPECT_EQ(node->findSlot("normal")->attachment(), before);
  expectQuarters(node, {RED, GREEN, BLUE, WHITE}, "unchanged");

  // A picture shown before stays too.
  node->setSlotTexture("normal", fourColourPicture("four.png", CYAN, CYAN, CYAN, CYAN), "RGBA8888", false);
  // The old picture may be let go only once the new one has loaded. Disposing it first would leave
  // the slot without the cyan checked below.
  node->setSlotTexture("normal", scratch() + "missing.png", "RGBA8888", false);
  expectQuarters(node, {CYAN, CYAN, CYAN, CYAN}, "earlier picture kept");
}

TEST_F(SkeletonSlotPictureTest, ANewPictureDisposesTheOneTheSlotShowedAndClearingShowsNothing) {
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  const std::string first = fourColourPicture("first.png", CYAN, CYAN, CYAN, CYAN);
  const std::string second = fourColourPicture("second.png", YELLOW, YELLOW, YELLOW, YELLOW);
  VHSkeletonAnimation* node = squareShowing("normal");
  node->setSlotTexture("normal", first, "RGBA8888", false);
  // The path is the cache key. The cache keeps its own reference, so the counts can still be read
  // after the slot has let go of the picture: 2 while it is shown, 1 afterwards.
  engine::Texture2D* firstTexture = cache->getTextureForKey(first);
  ASSERT_NE(firstTexture, nullptr);
  EXPECT_EQ(firstTexture->getReferenceCount(), 2u);  // the cache and the picture's page

  node->setSlotTexture("normal", second, "RGBA8888", false);
  EXPECT_EQ(firstTexture->getReferenceCount(), 1u);
  expectQuarters(node, {YELLOW, YELLOW, YELLOW, YELLOW}, "second picture");

  engine::Texture2D* secondTexture = cache->getTextureForKey(second);
  // Clearing does not bring the atlas region back: the slot has no attachment at all and draws
  // nothing, while the texture stays in the cache.
  node->clearSlotTexture("normal");
  EXPECT_EQ(node->findSlot("normal")->attachment(), nullptr);
  EXPECT_EQ(secondTexture->getReferenceCount(), 1u);
  expectQuarters(node, {NONE, NONE, NONE, NONE}, "cleared");
}

TEST_F(SkeletonSlotPictureTest, ATextureInMemoryIsShownAndTheRegistryNameIsGivenBack) {
  // adopt() takes over the reference from new, so the count starts at 1 and the picture's page
  // makes it 2. A texture left in the registry under the temporary name would hold a third.
  engine::RefPtr<engine::Texture2D> texture = engine::adopt(new engine::Texture2D());
  engine::RefPtr<engine::Image> image = picture(2, 2, {GREEN, GREEN, BLUE, BLUE});
  ASSERT_TRUE(texture->initWithImage(image.get()));
  VHSkeletonAnimation* node = squareShowing("normal");
  node->setSlotTexture("normal", texture.get(), false);
  EXPECT_EQ(engine::TextureCache::getInstance()->getNamedTexture("_slotTextureKey_"), nullptr);
  EXPECT_EQ(texture->getReferenceCount(), 2u);  // ours and the picture page's
  auto rt = drawInto(40, 24, Color4F(0, 0, 0, 0), node);
  // The outermost rows, 15 and 8, are sampled because two texel rows are stretched over eight
  // pixels and could blend in the middle. Both columns have the same colour, so any x inside the
  // picture would do.
  EXPECT_TRUE(near(pixelAt(rt.get(), 20, 15), GREEN));
  EXPECT_TRUE(near(pixelAt(rt.get(), 20, 8), BLUE));
}

TEST_F(SkeletonSlotPictureTest, PixelsWrittenIntoAPageRegionShowOnEveryNodeDrawingFromThatPage) {
  VHSkeletonAnimation* region = squareShowing("normal");
  VHSkeletonAnimation* mesh = squareShowing("mesh");
  std::vector<Color4B> yellow(16, YELLOW);
  engine::RefPtr<engine::Image> image = picture(4, 4, yellow);
  // A null attachment name means the one the slot shows. The image is 4 × 4 like the region it
  // fills, and it goes into the page texture itself, so the mesh node changes without being
  // touched.
  EXPECT_TRUE(region->setSlotAttachmentTexture("normal", nullptr, image.get()));
  expectQuarters(region, {YELLOW, YELLOW, YELLOW, YELLOW}, "region");
  expectQuarters(mesh, {YELLOW, YELLOW, YELLOW, YELLOW}, "mesh sharing the page");

  // From a file, into a named attachment.
  const std::string file = savePicture(picture(4, 4, std::vector<Color4B>(16, CYAN)), "cyan.png");
  EXPECT_TRUE(mesh->setSlotAttachmentTexture("mesh", "square", file));
  expectQuarters(region, {CYAN, CYAN, CYAN, CYAN}, "region after the file");

  // Without an image the region becomes transparent everywhere.
  EXPECT_TRUE(mesh->setSlotAttachmentTexture("mesh", nullptr, static_cast<engine::Image*>(nullptr)));
  expectQuarters(region, {NONE, NONE, NONE, NONE}, "cleared region");
  expectQuarters(mesh, {NONE, NONE, NONE, NONE}, "cleared mesh");
}

TEST_F(SkeletonSlotPictureTest, RegionPixelsAreRefusedForWhatCannotTakeThem) {
  VHSkeletonAnimation* node = squareShowing("normal");
  // The region is 4 × 4, so 8 × 8 pixels do not fit and are refused, not scaled. An unknown slot
  // and an unreadable file are refused as well.
  engine::RefPtr<engine::Image> wrongSize = picture(8, 8, std::vector<Color4B>(64, YELLOW));
  EXPECT_FALSE(node->setSlotAttachmentTexture("normal", nullptr, wrongSize.get()));
  EXPECT_FALSE(node->setSlotAttachmentTexture("tail", nullptr, wrongSize.get()));
  EXPECT_FALSE(node->setSlotAttachmentTexture("normal", nullptr, scratch() + "missing.png"));
  node->clearSlotTexture("normal");  // nothing shown now, but the setup attachment is there
  EXPECT_FALSE(node->setSlotAttachmentTexture("normal", nullptr, wrongSize.get()));
  // The first node's slot has been emptied and would draw nothing, so a fresh node from the same
  // page shows that none of the refused calls wrote to it.
  expectQuarters(squareShowing("normal"), {RED, GREEN, BLUE, WHITE}, "page unchanged");
}

TEST_F(SkeletonSlotPictureTest, RegionPixelsAreRefusedOffTheGLThread) {
  VHSkeletonAnimation* node = squareShowing("normal");
  // Starting from true means that the false below can only come from the refused call. The join
  // comes before the read, so the worker has finished writing it.
  bool written = true;
  std::thread worker(
      [&] { written = node->setSlotAttachmentTexture("normal", nullptr, static_cast<engine::Image*>(nullptr)); });
  worker.join();
  EXPECT_FALSE(written);
  expectQuarters(node, {RED, GREEN, BLUE, WHITE}, "page unchanged");
}

}  // namespace
}  // namespace carnival::test
