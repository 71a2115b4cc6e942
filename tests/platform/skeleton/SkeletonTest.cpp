/*
 * Poses a live Skeleton built over the hero data and checks the numbers that come out: world
 * positions, shown attachments, bounds and hit polygons. Tests change bones or slots directly and
 * then call updateWorldTransform() where world values matter, because local edits do not reach
 * them by themselves. The expected figures come from the setup pose, with hip at (0, 100), arm 50
 * further along x and hand another 40.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonBounds.h"

using namespace skeleton;

namespace {

class SkeletonTest : public test::HeroFixture {
 protected:
  // The ASSERT leaves this helper only, so the calling test goes on to its next check even when
  // the bone is missing.
  void expectWorld(const char* bone, float x, float y) {
    const Bone* b = skeleton->findBone(bone);
    ASSERT_NE(b, nullptr) << bone;
    EXPECT_NEAR(b->worldX, x, 1e-4) << bone;
    EXPECT_NEAR(b->worldY, y, 1e-4) << bone;
  }
  void SetUp() override {
    HeroFixture::SetUp();
    // The base SetUp may have stopped early with no data, and dereferencing it here would crash
    // instead of reporting the failure.
    if (data) skeleton = std::make_unique<Skeleton>(*data);
  }
  void TearDown() override {
    // The skeleton goes first because it points into the data, for instance with its current skin.
    skeleton.reset();
    HeroFixture::TearDown();
  }
  std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonTest, WorldTransformsFollowTheParentChain) {
  // No update has been called yet, so construction itself has to leave valid world transforms.
  expectWorld("hip", 0, 100);
  expectWorld("arm", 50, 100);
  expectWorld("hand", 90, 100);

  Bone* hip = skeleton->findBone("hip");
  hip->rotation = 90;
  skeleton->updateWorldTransform();
  // A quarter turn carries the arm's offset (50, 0) to (0, 50), so it lands at 100 + 50 = 150; the
  // hand's 40 adds up to 190.
  expectWorld("arm", 0, 150);
  expectWorld("hand", 0, 190);
  EXPECT_NEAR(skeleton->findBone("hand")->worldRotationX(), 90, 1e-4);

  hip->scaleX = 2;
  skeleton->updateWorldTransform();
  // The hip's x axis points up now, so its scale doubles distances along y: 100 + 2 * 50 = 200,
  // then 200 + 2 * 40 = 280.
  expectWorld("arm", 0, 200);
  expectWorld("hand", 0, 280);
  EXPECT_NEAR(skeleton->findBone("hand")->worldScaleX(), 2, 1e-4);

  // The badge inherits only its parent's translation.
  const Bone* badge = skeleton->findBone("badge");
  expectWorld("badge", 0, 120);
  EXPECT_NEAR(badge->worldRotationX(), 0, 1e-4);
  EXPECT_NEAR(badge->worldScaleX(), 1, 1e-4);

  // The skeleton's position moves the root.
  skeleton->x = 5;
  skeleton->setBonesToSetupPose();
  skeleton->updateWorldTransform();
  // Resetting the bones undoes the turn and the stretch but keeps the skeleton's own x, hence 90 +
  // 5.
  expectWorld("hand", 95, 100);
}

TEST_F(SkeletonTest, LocalAndWorldConvertBothWays) {
  Bone* arm = skeleton->findBone("arm");
  skeleton->findBone("hip")->rotation = 30;
  // The uneven scale matters: with a pure rotation, a wrong inverse that merely transposes the
  // matrix would pass too.
  skeleton->findBone("hip")->scaleY = 3;
  skeleton->updateWorldTransform();
  float wx, wy, lx, ly;
  arm->localToWorld(12, -7, wx, wy);
  arm->worldToLocal(wx, wy, lx, ly);
  EXPECT_NEAR(lx, 12, 1e-3);
  EXPECT_NEAR(ly, -7, 1e-3);
  arm->localToWorld(0, 0, wx, wy);
  EXPECT_NEAR(wx, arm->worldX, 1e-4);
  EXPECT_NEAR(wy, arm->worldY, 1e-4);
}

TEST_F(SkeletonTest, SkinSwitchReplacesShownAttachments) {
  Slot* hat = skeleton->findSlot("hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->attachment(), nullptr) << "the default skin has no hat";
  EXPECT_EQ(skeleton->findSlot("body")->attachment()->name(), "body");

  ASSERT_TRUE(skeleton->setSkin("boy"));
  const Attachment* boyHat = skeleton->getAttachment("hat", "hat");
  ASSERT_NE(boyHat, nullptr);
  EXPECT_EQ(hat->attachment(), boyHat) << "the setup attachment is taken from the first skin";
  EXPECT_EQ(static_cast<const RegionAttachment*>(boyHat)->path, "hat-boy");

  ASSERT_TRUE(skeleton->setSkin("girl"));
  EXPECT_EQ(static_cast<const RegionAttachment*>(hat->attachment())->path, "hat-girl");
  EXPECT_EQ(skeleton->findSlot("body")->attachment()->name(), "body") << "default-skin attachments stay";

  // A slot the old skin did not fill is left alone.
  ASSERT_TRUE(skeleton->setAttachment("hat", ""));
  // The girl skin's hat was taken off by hand, so the switch finds nothing of the old skin to
  // replace and must not bring a hat back.
  ASSERT_TRUE(skeleton->setSkin("boy"));
  EXPECT_EQ(hat->attachment(), nullptr);

  EXPECT_FALSE(skeleton->setSkin("nobody"));
  EXPECT_EQ(skeleton->skin(), data->findSkin("boy"));
  EXPECT_TRUE(skeleton->setSkin(""));
  EXPECT_EQ(skeleton->skin(), nullptr);
  EXPECT_EQ(skeleton->getAttachment("hat", "hat"), nullptr);
  EXPECT_NE(skeleton->getAttachment("body", "cape"), nullptr) << "the default skin still answers";
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
  skeleton->findBone("arm")->rotation = 45;
  skeleton->findSlot("hat")->color.a = 0.1f;
  ASSERT_TRUE(skeleton->setAttachment("body", "cape"));
  std::swap(skeleton->drawOrder()[0], skeleton->drawOrder()[1]);

  // Covers colour, attachment and draw order together, and leaves the arm's rotation for the bone
  // reset further down.
  skeleton->setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(skeleton->findBone("arm")->rotation, 45) << "slots only";
  EXPECT_NEAR(skeleton->findSlot("hat")->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(skeleton->findSlot("body")->attachment()->name(), "body");
  EXPECT_EQ(skeleton->drawOrder()[0]->data.name, "body");

  skeleton->setBonesToSetupPose();
  EXPECT_FLOAT_EQ(skeleton->findBone("arm")->rotation, 0);

  EXPECT_FALSE(skeleton->setAttachment("body", "nothing"));
  EXPECT_FALSE(skeleton->setAttachment("tail", "body"));
}

TEST_F(SkeletonTest, BoundsCoverTheShownAttachments) {
  float x, y, w, h;
  ASSERT_TRUE(skeleton->getBounds(x, y, w, h));
  EXPECT_NEAR(x, -10, 1e-4);
  EXPECT_NEAR(y, 85, 1e-4);
  EXPECT_NEAR(w, 20, 1e-4);
  EXPECT_NEAR(h, 30, 1e-4);

  skeleton->setSkin("boy");  // adds the 16x8 hat on the arm at (50, 100)
  ASSERT_TRUE(skeleton->getBounds(x, y, w, h));
  EXPECT_NEAR(x, -10, 1e-4);
  // The hat spans 50 - 8 = 42 to 58, so the width is 58 + 10 = 68. Its height lies within the
  // body's, which is why y and h are not checked again.
  EXPECT_NEAR(w, 68, 1e-4);

  // A weighted mesh: the last vertex is shared half and half by hip and hand.
  ASSERT_TRUE(skeleton->setAttachment("body", "cape"));
  skeleton->setAttachment("hat", "");
  ASSERT_TRUE(skeleton->getBounds(x, y, w, h));
  EXPECT_NEAR(x, -16, 1e-4);
  EXPECT_NEAR(y, 92, 1e-4);
  // The shared vertex averages hip x 0 and hand x 90 to 45, and its own offset of 16 brings the
  // right edge to 61.
  EXPECT_NEAR(w, 16 + 61, 1e-4);
  EXPECT_NEAR(h, 16, 1e-4);

  skeleton->setAttachment("body", "");
  EXPECT_FALSE(skeleton->getBounds(x, y, w, h));
}

TEST_F(SkeletonTest, BoundingBoxPolygonsAnswerPointTests) {
  SkeletonBounds bounds;
  bounds.update(*skeleton);
  // The body slot shows a region at first, and only bounding boxes give polygons.
  EXPECT_TRUE(bounds.polygons().empty());
  EXPECT_EQ(bounds.containsPoint(0, 100), nullptr);

  ASSERT_TRUE(skeleton->setAttachment("body", "hit"));
  // The polygons have to be collected again after the attachment changes.
  bounds.update(*skeleton);
  ASSERT_EQ(bounds.polygons().size(), 1u);
  // Points lie one unit inside or outside an edge, so a box that is slightly off is noticed.
  const struct {
    float x, y;
    bool inside;
  } points[] = {{0, 100, true}, {-9, 91, true}, {9, 109, true}, {11, 100, false}, {0, 89, false}, {0, 0, false}};
  for (const auto& p : points) EXPECT_EQ(bounds.containsPoint(p.x, p.y) != nullptr, p.inside) << p.x << "," << p.y;
  float minX, minY, maxX, maxY;
  ASSERT_TRUE(bounds.aabb(minX, minY, maxX, maxY));
  EXPECT_FLOAT_EQ(minY, 90);
  EXPECT_FLOAT_EQ(maxX, 10);
}

}  // namespace
