// The bridge's particle shortcut on plain engine nodes and on framework
// nodes: where the particles sit, their name, order, scale and turn, and
// whether they leave when they finish.
#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "SpritesFixture.h"
#include "bridge/VHUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// A burst: emits for 0.2 s, each particle lives 0.2 s.
constexpr const char* kBurst = "burst.plist";

class ParticleHelperTest : public SpritesFixture {
 protected:
  void SetUp() override {
    SpritesFixture::SetUp();
    writePicture("spark.png", 4, 4);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test reads it. The name is appended to scratch() directly, which relies on that
    // path ending in a separator.
    std::ofstream(scratch() + kBurst) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>10</integer>
  <key>particleLifespan</key><real>0.2</real>
  <key>duration</key><real>0.2</real>
  <key>emitterType</key><integer>0</integer>
  <key>speed</key><real>10</real>
  <key>startParticleSize</key><real>4</real>
  <key>finishParticleSize</key><real>4</real>
  <key>startColorAlpha</key><real>1</real>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";
  }

  // A layer whose touch rectangle (its framework children) lies apart from
  // its content size: content (0, 0, 100, 50), touch rectangle (200, 100,
  // 40, 20).
  VHLayer* layerWithTouchAreaApart() {
    writePicture("tile.png", 20, 10);
    VHLayer* layer = VHLayer::create();
    layer->setContentSize(Size(100, 50));
    VHSprite* child = VHSprite::spriteWithFile("tile.png");
    child->setAnchorPoint(Vec2::ZERO);
    child->setPosition(200, 100);
    // The doubled 20 x 10 picture gives the 40 x 20 touch rectangle. It lies clear of the layer's
    // content, so the two possible centres cannot be confused.
    child->setScale(2);
    layer->addChild(child);
    scene()->addChild(layer);
    return layer;
  }
};

TEST_F(ParticleHelperTest, PlacesNamesOrdersScalesAndTurnsTheParticles) {
  engine::Node* plain = engine::Node::create();
  plain->setContentSize(Size(100, 50));
  scene()->addChild(plain);
  VHLayer* framework = layerWithTouchAreaApart();
  // The expected points below rest on this rectangle: its centre is (200 + 40 / 2, 100 + 20 / 2) =
  // (220, 110), while the centre of the content would be (50, 25).
  ASSERT_EQ(framework->getContentRectInNode(), Rect(200, 100, 40, 20));

  struct Case {
    const char* what;
    engine::Node* parent;
    bool atCentre;
    // Has no effect when atCentre is set. It is not zero in those cases, so adding it to the
    // centre would show, as (57, 33) instead of (50, 25).
    Vec2 given;
    Vec2 expected;
  } cases[] = {
      {"plain node, centred on its content", plain, true, Vec2(7, 8), Vec2(50, 25)},
      {"plain node, at the point given", plain, false, Vec2(7, 8), Vec2(7, 8)},
      {"framework node, centred on its touch rectangle", framework, true, Vec2(7, 8), Vec2(220, 110)},
      {"framework node, at the point given", framework, false, Vec2(-3, 4), Vec2(-3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The false after the z-order keeps the particles in their parent when they finish.
    engine::ParticleSystemQuad* particles =
        VHUtils::playParticle(kBurst, c.parent, 200, false, c.atCentre, c.given, 1.5f, 30);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), c.parent);
    EXPECT_EQ(particles->getPosition(), c.expected);
    EXPECT_EQ(particles->getLocalZOrder(), 200);
    EXPECT_EQ(particles->getName(), kBurst);
    EXPECT_EQ(c.parent->getChildByName(kBurst), particles);
    EXPECT_FLOAT_EQ(particles->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(particles->getRotation(), 30);
    // Each parent serves two cases, and the lookup by name would otherwise find the particles of
    // the earlier one.
    particles->removeFromParent();
  }
}

TEST_F(ParticleHelperTest, ParticlesLeaveWhenTheyFinishOnlyWhenAsked) {
  engine::Node* parent = engine::Node::create();
  scene()->addChild(parent);
  // The references held here keep both systems alive after they leave the parent; without them the
  // checks on a removed system would read a destroyed object.
  engine::RefPtr<engine::ParticleSystemQuad> leaving(
      VHUtils::playParticle(kBurst, parent, 1, true, true, Vec2(), 1, 0));
  engine::RefPtr<engine::ParticleSystemQuad> staying(
      VHUtils::playParticle(kBurst, parent, 1, false, true, Vec2(), 1, 0));
  ASSERT_TRUE(leaving && staying);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  advance(0.1);
  EXPECT_EQ(leaving->getParent(), parent) << "still emitting";
  // By now 1.1 s have passed. The last particle is gone after at most about 0.2 + 0.2 = 0.4 s, so
  // both systems have finished.
  advance(1.0);
  EXPECT_EQ(leaving->getParent(), nullptr);
  EXPECT_EQ(staying->getParent(), parent);
  // Finishing and leaving are separate: this system has stopped as well, but stays attached until
  // someone removes it.
  EXPECT_FALSE(staying->isActive());
}

TEST_F(ParticleHelperTest, NothingIsAddedForAMissingListOrParent) {
  engine::Node* parent = engine::Node::create();
  scene()->addChild(parent);
  struct Case {
    const char* what;
    const char* file;
    engine::Node* parent;
  } cases[] = {
      {"missing list", "particles/none.plist", parent},
      {"no list", nullptr, parent},
      {"no parent", kBurst, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check
    // below.
    platform::log::clearCapture();
    EXPECT_EQ(VHUtils::playParticle(c.file, c.parent, 200, true, true, Vec2(), 1, 0), nullptr);
    // Counts the children of the outer parent, also in the case that passes a null one.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(platform::log::contains("VHUtils", "playParticle")) << "one line says why";
  }
}

}  // namespace
}  // namespace carnival::test
