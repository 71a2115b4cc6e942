// Creation through the cache, cloning, bone and slot geometry, content rects
// and the touch area of framework skeleton nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogCapture.h"
#include "SkeletonFixture.h"
#include "engine/Node.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

using SkeletonNodeTest = SkeletonFixture;

void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The origin goes through the Vec2 overload above, so a mismatch in any of the four numbers is
// reported under the same label and with the same tolerance of 0.001.
void expectNear(const Rect& actual, const Rect& expected, const char* what) {
  expectNear(actual.origin, expected.origin, what);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << what;
}

// Both heroes ask for the same base path, and the cache files its record under that path plus
// ".json", which is why looking that name up must give the very pointer the nodes hold. The node
// takes its data from the cache, so it does not own it.
TEST_F(SkeletonNodeTest, NodesFromOneBasePathShareOneCachedRecord) {
  VHSkeletonAnimation* first = addHero();
  VHSkeletonAnimation* second = addHero();
  VHSkeletonData* record = first->getSkeletonDataRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(second->getSkeletonDataRecord(), record);
  EXPECT_EQ(VHSkeletonDataCache::getInstance()->getSkeletonData(std::string(kHeroBase) + ".json"), record);
  EXPECT_EQ(record->getReferenceCount(), 3u);  // the cache and two nodes
  EXPECT_FALSE(first->isOwnsSkeletonData());
  EXPECT_EQ(first->getSkeletonDataFile(), "");  // the cache forms record no paths
  EXPECT_EQ(first->getVHInstanceType(), VHBase::kInstanceSkeleton);
  EXPECT_TRUE(first->isCascadeOpacityEnabled());
  EXPECT_TRUE(first->isCascadeColorEnabled());

  // Leaving the parent drops only the scene's reference. The count can fall from 3 to 2 only once
  // the step has destroyed the node, so `second` must not be used after it.
  second->removeFromParent();
  step();  // the frame's pool lets go of the new nodes
  EXPECT_EQ(record->getReferenceCount(), 2u);

  // Emptying the capture first ties the message found below to this failing creation and to
  // nothing logged earlier.
  platform::log::clearCapture();
  EXPECT_EQ(VHSkeletonAnimation::createWithFile("tests/fixtures/skeleton/missing", 1), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "create spine atlas failed"));
}

TEST_F(SkeletonNodeTest, ANodeReadingItsOwnFilesOwnsItsDataAndRecordsThePaths) {
  const std::string json = std::string(kHeroBase) + ".json", atlas = std::string(kHeroBase) + ".atlas";
  // Building the node from two explicit paths goes round the cache: there is no shared record to
  // point at, and the paths are remembered instead. This is the reverse of what addHero() gives.
  VHSkeletonAnimation* own = engine::createObject<VHSkeletonAnimation>(json, atlas, 1.0f);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isOwnsSkeletonData());
  EXPECT_EQ(own->getSkeletonDataRecord(), nullptr);
  EXPECT_EQ(own->getSkeletonDataFile(), json);
  EXPECT_EQ(own->getAtlasFile(), atlas);

  // A copy of an owning node draws from the cache instead.
  auto* copy = static_cast<VHSkeletonAnimation*>(own->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->getSkeletonDataRecord(), nullptr);
  EXPECT_EQ(copy->getSkeletonDataFile(), "");
  // The two ways of copying part here: clone() turned to a cache record and came back without a
  // path, while cloneWithSkeletonData() on an owning node still carries the json path.
  VHSkeletonAnimation* twin = own->cloneWithSkeletonData(false, false);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->getSkeletonDataFile(), json);
}

TEST_F(SkeletonNodeTest, ClonesShareTheRecordAndCopyPathsLooksAndChildren) {
  VHSkeletonAnimation* hero = addHero();
  // These paths are only text on a node that is already built. Finding them on the copy, together
  // with the same record pointer, shows that they are carried over and that the skeleton still
  // comes from the shared record.
  hero->setSkeletonDataFile("a.json");
  hero->setAtlasFile("a.atlas");
  hero->setOpacity(120);
  hero->setColor(engine::Color3B(10, 20, 30));
  hero->setPosition(Vec2(7, 9));
  hero->addChild(VHSkeletonAnimation::createWithFile(kHeroBase, 1));
  hero->playAnimation("wave", true, 0);
  VHSkeletonData* record = hero->getSkeletonDataRecord();
  // By now the cache, the hero and its child each hold the record, so this is 3. Cloning with
  // children adds two more holders and makes it 5.
  const unsigned before = record->getReferenceCount();

  auto* copy = static_cast<VHSkeletonAnimation*>(hero->clone(true, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getSkeletonDataRecord(), record);
  EXPECT_EQ(record->getReferenceCount(), before + 2);  // the copy and its copied child
  EXPECT_EQ(copy->getSkeletonDataFile(), "a.json");
  EXPECT_EQ(copy->getAtlasFile(), "a.atlas");
  EXPECT_EQ(copy->getOpacity(), 120);
  EXPECT_EQ(copy->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(copy->getPosition(), Vec2(7, 9));
  EXPECT_EQ(copy->getChildrenCount(), 1u);
  EXPECT_EQ(copy->getPlayingAnimationName(0), "");  // animations are not copied

  // The first flag decides whether looks and children come along. With false the clone starts at
  // opacity 255 without children; with true it takes the hero's 120, as the last line checks.
  VHSkeletonAnimation* bare = hero->cloneWithSkeletonData(false, false);
  EXPECT_EQ(bare->getSkeletonDataRecord(), record);
  EXPECT_EQ(bare->getChildrenCount(), 0u);
  EXPECT_EQ(bare->getOpacity(), 255);
  EXPECT_EQ(hero->cloneWithSkeletonData(true, false)->getOpacity(), 120);
}

TEST_F(SkeletonNodeTest, BoneAndSlotPositionsInNodeAndWorldSpace) {
  engine::Node* holder = engine::Node::create();
  holder->setPosition(Vec2(100, 50));
  scene()->addChild(holder);
  VHSkeletonAnimation* hero = addHero(holder);
  hero->setPosition(Vec2(20, 10));
  hero->setScale(2);
  hero->updateWorldTransform();

  // Bone and slot positions are in the node's own space, so neither the scale of 2 nor the two
  // offsets show: the hand is at 50 + 40 = 90 across and at the hip's height of 100.
  expectNear(hero->getBonePosition("hip"), Vec2(0, 100), "hip");
  expectNear(hero->getBonePosition("hand"), Vec2(90, 100), "hand");
  expectNear(hero->getSlotPosition("hat"), Vec2(50, 100), "hat slot");
  // A world position scales the node-space point and then adds both offsets. For the hand, x is
  // 100 + 20 + 2 × 90 = 300 and y is 50 + 10 + 2 × 100 = 260.
  expectNear(hero->getBoneWorldPosition("hand"), Vec2(100 + 20 + 180, 50 + 10 + 200), "hand in the world");
  expectNear(hero->getSlotWorldPosition("body"), Vec2(120, 260), "body in the world");
  expectNear(hero->getBonePosition("missing"), Vec2(), "missing bone");

  Vec2 anchor, position;
  Size size;
  // Starting from -1 shows that the 0 expected below was written by getSlotInfo() and was not just
  // left over.
  float rotation = -1;
  hero->getSlotInfo("body", anchor, position, size, rotation);
  expectNear(anchor, Vec2(0.5f, 0.5f), "body anchor");  // the region is centred on the hip
  // The position adds the hero's own (20, 10) to the hip's (0, 100) but applies neither the scale
  // of 2 nor the holder's offset. It is therefore neither the node-space nor the world position
  // checked above.
  expectNear(position, Vec2(20, 110), "body position");
  EXPECT_EQ(size, Size(24, 32));
  EXPECT_EQ(rotation, 0.0f);
  // An unknown slot still writes its outputs: the size falls from the 24 × 32 of the call before
  // to an empty one.
  hero->getSlotInfo("missing", anchor, position, size, rotation);
  EXPECT_EQ(size, Size());
}

TEST_F(SkeletonNodeTest, ANodeWithoutAParentAnswersWorldQueriesInItsOwnTransform) {
  VHSkeletonAnimation* loose = VHSkeletonAnimation::createWithFile(kHeroBase, 1);
  ASSERT_NE(loose, nullptr);
  loose->setPosition(Vec2(10, 20));
  expectNear(loose->getBoneWorldPosition("hip"), Vec2(10, 120), "hip");
  expectNear(loose->getSlotWorldPosition("hat"), Vec2(60, 120), "hat");
  // An unknown bone counts as the node-space origin, so its world position is simply where the
  // node stands, (10, 20).
  expectNear(loose->getBoneWorldPosition("missing"), Vec2(10, 20), "missing bone");
  expectNear(loose->getContentRectInWorld(), loose->getBoundingBox(), "content rect");
  EXPECT_EQ(loose->getContentScaleSize(), loose->getBoundingBox().size);
}

TEST_F(SkeletonNodeTest, ContentRectInNodeUndoesPositionAndScaleEvenWhenMirrored) {
  VHSkeletonAnimation* hero = addHero();
  // Taken before the node is moved or scaled, this is the rect that every case below must come
  // back to. A mirrored axis must not turn the width or height negative.
  const Rect plain = hero->getContentRectInNode();
  EXPECT_GT(plain.size.width, 0);
  struct Case {
    float sx, sy;
  };
  for (const Case& c : {Case{-1, 1}, Case{2, 2}, Case{-3, 0.5f}, Case{1, -2}}) {
    hero->setPosition(Vec2(40, 30));
    hero->setScale(c.sx, c.sy);
    expectNear(hero->getContentRectInNode(), plain, (std::to_string(c.sx) + " " + std::to_string(c.sy)).c_str());
  }
}

// Each round taps the same two points and expects one click, so the geometry decides which tap
// counts. At first it is the body's picture, x 288 to 312 and y 284 to 316, which holds (306, 306)
// but not (303, 203).
TEST_F(SkeletonNodeTest, ATouchableSizeNarrowsTheTouchAreaToARectAroundTheAnchor) {
  VHSkeletonAnimation* hero = addHero();
  hero->setPosition(Vec2(300, 200));
  int clicks = 0;
  hero->setOnClick([&clicks](engine::Node*, VHTouchEvent*) { ++clicks; });
  step();
  // The body's picture covers the hip (300, 300) in the world.
  const Vec2 onBody(306, 306), nearOrigin(303, 203);
  tap(onBody);
  step(30);
  tap(nearOrigin);
  step(30);
  EXPECT_EQ(clicks, 1);

  hero->setAnchorPoint(Vec2(0.5f, 0.5f));
  // With the anchor in the middle, 10 × 10 around the node's position (300, 200) spans 295 to 305
  // by 195 to 205. Now (303, 203) is inside and the point on the body is outside.
  hero->setTouchAbleSize(Size(10, 10));
  EXPECT_TRUE(hero->isCustomizeTouchRect());
  clicks = 0;
  tap(onBody);
  step(30);
  tap(nearOrigin);
  step(30);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace carnival::test
