// Overlap and hit tests: segments, node rectangles with their transforms,
// picture transparency, and skeleton bounding boxes.
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Checks the overlap and hit helpers of KXUtils with tables of cases, each row holding a label,
// the input and the expected answer. The segment and picture tests need only plain values, while
// the node and skeleton tests put nodes in a running scene and step a frame before they measure.
// The label is traced, so a failure names its row.
class KXGeometry : public carnival::test::KXFixture {};

TEST_F(KXGeometry, SegmentsMeetWhenTheyCrossTouchOrOverlap) {
  // One segment runs from a to b, the other from c to d. In the row where only the boxes overlap,
  // the boxes share x 1 to 2 and y 0 to 1, yet (1, 0) and (3, 1) both lie below the line y = x
  // that carries the first segment, so the two never meet.
  struct Case {
    const char* what;
    Vec2 a, b, c, d;
    bool meet;
  } cases[] = {
      {"collinear, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
      {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
      {"touching at an end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"one end on the other segment", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true},
      {"boxes overlap, no crossing", {0, 0}, {2, 2}, {1, 0}, {3, 1}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"boxes apart", {0, 0}, {1, 1}, {5, 5}, {6, 7}, false},
      // Products of cross values near 1e20 overflow nothing in double.
      {"far out, crossing", {-1e10f, -1e10f}, {1e10f, 1e10f}, {-1e10f, 1e10f}, {1e10f, -1e10f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KXUtils::isSegmentIntersect(c.a, c.b, c.c, c.d), c.meet);
    // Swapping the segments must not change the answer, so a test that checks the ends of just one
    // segment against the other would show up here.
    EXPECT_EQ(KXUtils::isSegmentIntersect(c.c, c.d, c.a, c.b), c.meet) << "either order";
  }
}

TEST_F(KXGeometry, NodesOverlapByTheirTransformedContent) {
  engine::Scene* scene = startScene();
  Node* big = Node::create();
  big->setContentSize(Size(100, 100));
  big->setPosition(200, 200);
  scene->addChild(big);

  // The big node covers 200 to 300 on both axes, and position is the small node's centre. At (196,
  // 196) its upright square reaches 201 and overlaps the corner. Turned by 45 degrees it becomes a
  // diamond reaching about 7.07 from its centre along the axes; the corner is 4 + 4 = 8 away by
  // that measure, so it stays clear. Scaled by 10 at (320, 220) it spans x 270 to 370 and
  // overlaps.
  struct Case {
    const char* what;
    Vec2 position;
    float rotation;
    float scale;
    bool overlaps;
  } cases[] = {
      {"wholly inside, no edges cross", {220, 220}, 0, 1, true},
      {"crossing an edge", {290, 250}, 0, 1, true},
      {"apart", {320, 320}, 0, 1, false},
      {"apart until scaled up", {320, 220}, 0, 10, true},
      {"over the corner", {196, 196}, 0, 1, true},
      {"turned by 45 degrees, clear of the corner", {196, 196}, 45, 1, false},
      {"holding the big node inside", {150, 150}, 0, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* small = Node::create();
    small->setContentSize(Size(10, 10));
    small->setAnchorPoint(Vec2(0.5f, 0.5f));
    small->setPosition(c.position);
    small->setRotation(c.rotation);
    small->setScale(c.scale);
    scene->addChild(small);
    step();
    EXPECT_EQ(KXUtils::isNodeIntersectsAnotherNode(small, big), c.overlaps);
    EXPECT_EQ(KXUtils::isNodeIntersectsAnotherNode(big, small), c.overlaps) << "either order";
    small->removeFromParent();
  }
  // A null node overlaps nothing.
  EXPECT_FALSE(KXUtils::isNodeIntersectsAnotherNode(nullptr, big));
}

TEST_F(KXGeometry, TransparencyReadsRowsFromTheTopWithYUpwards) {
  // 3 x 2 RGBA: the top row (first in memory) alpha 0, 200, 4; the bottom
  // row alpha 5, 255, 0.
  const uint8_t alpha[] = {0, 200, 4, 5, 255, 0};
  std::vector<uint8_t> pixels;
  for (uint8_t a : alpha) pixels.insert(pixels.end(), {10, 20, 30, a});
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 3, 2, true, false));

  // The row is the height minus y, cut to a whole number: y = 1.5 gives 0.5 and so row 0, y = 0.5
  // gives 1.5 and so row 1, and y = 0 gives row 2, which does not exist. Alpha 4 still counts as
  // transparent and alpha 5 does not, which pins the threshold between them. A point outside the
  // picture is transparent.
  struct Case {
    const char* what;
    Vec2 point;
    bool transparent;
  } cases[] = {
      {"y = 0 is the row past the bottom", {1, 0}, true},
      {"y = height reads the top row", {1, 2}, false},
      {"top row, alpha 4", {2, 1.5f}, true},
      {"top row, alpha 0", {0, 2}, true},
      {"bottom row, alpha 5", {0, 0.5f}, false},
      {"bottom row, alpha 255", {1.9f, 0.2f}, false},
      {"x just below 0 truncates to column 0", {-0.5f, 1}, false},
      {"x below -1", {-1, 1}, true},
      {"right of the picture", {3, 1}, true},
      {"above the picture", {1, 3.1f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KXUtils::isPointTransparentInImage(c.point, image.get()), c.transparent);
  }
  // Without a picture every point counts as transparent, even one that would lie inside.
  EXPECT_TRUE(KXUtils::isPointTransparentInImage(Vec2(1, 1), nullptr));
}

TEST_F(KXGeometry, ASkeletonHitsOnlyInsideTheBoundingBoxItsSlotShows) {
  files->setSearchPaths({"tests/fixtures/kxutils/"});
  engine::Scene* scene = startScene();
  Node* parent = Node::create();
  parent->setPosition(300, 100);
  // The parent's offset and scale make the test depend on the whole chain of transforms; with the
  // toy's own position alone the box would be centred on (60, 70).
  parent->setScale(2);
  scene->addChild(parent);
  VHSkeletonAnimation* toy = VHSkeletonAnimation::createWithFile("toy", 1);
  ASSERT_NE(toy, nullptr);
  toy->setPosition(10, 20);
  parent->addChild(toy);
  step();
  // The box is 20 x 20 round the body bone at (50, 50): in the world
  // (300 + 2 * 60, 100 + 2 * 70) = (420, 240), 40 x 40.
  struct Case {
    // The box spans 400 to 440 across and 220 to 260 up, so (438, 222) is 2 inside two edges and
    // (445, 240) is 5 past the right one. The last three rows use the centre, so only the slot can
    // turn the hit into a miss.
    const char* what;
    Vec2 world;
    const char* slot;
    bool hit;
  } cases[] = {
      {"centre", {420, 240}, "hit", true},           {"inside near a corner", {438, 222}, "hit", true},
      {"outside", {445, 240}, "hit", false},         {"a slot without a box", {420, 240}, "face", false},
      {"an empty slot", {420, 240}, "empty", false}, {"no such slot", {420, 240}, "nothing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KXUtils::isPointInSkeletonBoundbox(c.world, toy, c.slot), c.hit);
  }
  // The nodes go first, then the cached data the toy was created from.
  scene->removeAllChildren();
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

}  // namespace
