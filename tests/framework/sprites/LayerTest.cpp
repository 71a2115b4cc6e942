// The framework layer's rects, protected node and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpritesFixture.h"
#include "engine/LayerColor.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

using LayerTest = SpritesFixture;

// Answers a layer that has no parent yet; the caller adds it where the test needs it.
VHLayer* sizedLayer(float w, float h) {
  VHLayer* layer = VHLayer::create();
  layer->setContentSize(Size(w, h));
  return layer;
}

TEST_F(LayerTest, ContentRectUnitesMixinChildrenAndFallsBackToTheLayersOwnRect) {
  writePicture("tile.png", 10, 10);
  VHLayer* layer = sizedLayer(100, 50);
  layer->setPosition(20, 30);
  scene()->addChild(layer);
  EXPECT_EQ(layer->getContentRectInWorld(), Rect(20, 30, 100, 50));

  // Plain children do not count.
  engine::Node* plain = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 500, 500);
  // Far larger than the layer, so counting it would widen the rect to 500 x 500.
  layer->addChild(plain);
  EXPECT_EQ(layer->getContentRectInWorld(), Rect(20, 30, 100, 50));

  VHSprite* a = VHSprite::spriteWithFile("tile.png");
  a->setAnchorPoint(Vec2::ZERO);
  a->setPosition(-5, 0);
  VHSprite* b = VHSprite::spriteWithFile("tile.png");
  b->setAnchorPoint(Vec2::ZERO);
  b->setPosition(200, 100);
  b->setScale(2);
  layer->addChild(a);
  layer->addChild(b);
  // In the layer's space a covers (-5, 0) to (5, 10), and b, doubled, covers (200, 100) to (220,
  // 120). Together they span 225 x 120 from (-5, 0), and the layer's position of (20, 30) moves
  // that origin to (15, 30).
  EXPECT_EQ(layer->getContentRectInWorld(), Rect(15, 30, 225, 120));
  EXPECT_EQ(layer->getContentRectInNode(), Rect(-5, 0, 225, 120));
  EXPECT_EQ(layer->getContentScaleSize(), Size(225, 120));
  // The layer's own rect stays as it was, whatever its children cover.
  EXPECT_EQ(layer->getSelfRectInWorld(), Rect(20, 30, 100, 50));
}

TEST_F(LayerTest, ProtectedNodeFollowsStageAndCascadesButIsNoChild) {
  VHLayer* layer = sizedLayer(10, 10);
  engine::Node* background = engine::Node::create();
  layer->getProtectedNode()->addChild(background, 0, 32020);
  EXPECT_TRUE(layer->hasProtectedNode());
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // Lookups on the layer do not reach into the protected node, so the background has to be asked
  // for through getProtectedNode.
  EXPECT_EQ(layer->getChildByTag(32020), nullptr);

  scene()->addChild(layer);
  EXPECT_TRUE(background->isRunning());
  layer->setOpacity(100);
  // The background's own opacity is never touched. The displayed one is what cascades down: 255 *
  // 100 / 255 = 100.
  EXPECT_EQ(background->getDisplayedOpacity(), 100);
  layer->setColor(engine::Color3B(0, 128, 255));
  EXPECT_EQ(background->getDisplayedColor(), engine::Color3B(0, 128, 255));
  layer->setCascadeOpacityEnabled(false);
  // The layer still has opacity 100, but with the cascade off the background must go back to its
  // own 255 at once, not at the next change of opacity.
  EXPECT_EQ(background->getDisplayedOpacity(), 255);
  layer->setCascadeColorEnabled(false);
  EXPECT_EQ(background->getDisplayedColor(), engine::Color3B::WHITE);
  layer->setCameraMask(4);
  EXPECT_EQ(background->getCameraMask(), 4);

  layer->removeFromParent();
  EXPECT_FALSE(background->isRunning());

  // Made while the owner runs: enters at once.
  VHSprite* sprite = VHSprite::create();
  scene()->addChild(sprite);
  // The scene already runs when the protected node is first asked for, so there is no later enter
  // of the owner that could start it.
  EXPECT_TRUE(sprite->getProtectedNode()->isRunning());
}

TEST_F(LayerTest, NodesInsideTheProtectedNodeSitInTheWorldAndHearTapsInDrawingOrder) {
  writePicture("tile.png", 10, 10);
  // A tap-able picture at (x, y) of its parent, named for the record.
  std::vector<std::string> clicked;
  auto target = [&](const char* name, float x, float y) {
    VHSprite* s = VHSprite::spriteWithFile("tile.png");
    s->setName(name);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(x, y);
    // The handler writes to clicked by reference, so the list is declared outside the loop and
    // outlives the sprites that record into it.
    s->setOnClick([&clicked](engine::Node* node, VHTouchEvent*) { clicked.push_back(node->getName()); });
    // A target that swallows the touch keeps it from those beneath, so the list names just the one
    // that was asked first.
    s->setTouchSwallowsTouches(true);
    return s;
  };
  struct Case {
    const char* what;
    int otherZ;  // z-order of a plain child of the layer over the same spot; 0: none
    const char* heard;
  };
  // Both targets cover the same spot, so the z-order alone decides. Protected content is hit
  // before a child at -1 and after a child at 1, matching the order in which they are drawn.
  const Case cases[] = {
      {"alone", 0, "inner"},
      {"under a child drawn above it", 1, "child"},
      {"over a child drawn below it", -1, "inner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VHLayer* layer = sizedLayer(40, 40);
    layer->setPosition(100, 50);
    layer->setScale(2);
    // With a zero anchor the scale grows from the layer's origin, which keeps the sums below
    // simple: 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60.
    layer->setAnchorPoint(Vec2::ZERO);
    VHSprite* inner = target("inner", 5, 5);
    layer->getProtectedNode()->addChild(inner);
    if (c.otherZ != 0) layer->addChild(target("child", 5, 5), c.otherZ);
    scene()->addChild(layer);
    EXPECT_EQ(inner->convertToWorldSpace(Vec2::ZERO), Vec2(110, 60)) << "through the layer's position and scale";
    // The way back undoes position, scale and offset in turn: (120 - 100) / 2 - 5 = 5 and (80 -
    // 50) / 2 - 5 = 10.
    EXPECT_EQ(inner->convertToNodeSpace(Vec2(120, 80)), Vec2(5, 10));
    clicked.clear();
    // The doubled 10 x 10 picture covers (110, 60) to (130, 80) in the world, so this point lies
    // inside it.
    tap(Vec2(115, 65));
    step(2);
    EXPECT_EQ(clicked, std::vector<std::string>{c.heard});
    // The next case puts its layer in the same place; one left behind would compete for the tap.
    layer->removeFromParent();
  }
}

TEST_F(LayerTest, CopyHasItsOwnProtectedNodeWithCopiedBackgroundAndNoClip) {
  VHLayer* layer = sizedLayer(60, 40);
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setClipArea(Rect(0, 0, 5, 5), true);
  layer->getProtectedNode()->addChild(engine::LayerColor::create(engine::Color4B(1, 2, 3, 255), 60, 40), 0, 32020);
  layer->addChild(sizedLayer(5, 5), 3, 9);
  layer->setUserTag(7);

  auto* copy = dynamic_cast<VHLayer*>(layer->clone(false, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getContentSize(), Size(60, 40));
  EXPECT_FALSE(copy->isIgnoreAnchorPointForPosition());
  // The clip area set on the source is left out of the copy on purpose of this contract, while
  // size, anchor handling and user tag are taken over.
  EXPECT_FALSE(copy->isClipAreaEnabled());
  EXPECT_FLOAT_EQ(copy->getUserTag(), 7);
  ASSERT_TRUE(copy->hasProtectedNode());
  EXPECT_NE(copy->getProtectedNode(), layer->getProtectedNode());
  // The cast checks that the copied background is still a colour layer and not a bare node that
  // merely carries the tag.
  auto* background = dynamic_cast<engine::LayerColor*>(copy->getProtectedNode()->getChildByTag(32020));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getColor(), engine::Color3B(1, 2, 3));
  ASSERT_NE(copy->getChildByTag(9), nullptr);
  EXPECT_EQ(copy->getChildByTag(9)->getLocalZOrder(), 3);
  EXPECT_EQ(VHBase::nodeVHInstanceType(copy), VHBase::kInstanceLayer);
}

}  // namespace
}  // namespace carnival::test
