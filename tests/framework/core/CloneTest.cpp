// Copies of a mixin node, with and without its behaviour and plain
// children, and into another parent.
#include <gtest/gtest.h>

#include "MixinFixture.h"
#include "engine/LayerColor.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

using CloneTest = MixinFixture;

// Builds a source whose settings differ from the defaults, so that each value on a copy tells
// whether it was copied or left alone. It has one plain child and one mixin child, because clone
// treats the two kinds differently.
class CloneSource : public MixinFixture {
 protected:
  void SetUp() override {
    MixinFixture::SetUp();
    source = addTouchNode(Vec2(100, 100));
    source->setName("doll");
    source->setUserString("fguest_crown_3");
    source->setUserTag(4.5f);
    source->setScale(1.5f, 0.5f);
    source->setRotation(20);
    recordClicks(source, "src");
    source->setOnTouchCancelled([this](Node*, VHTouchEvent*) { note("src:cancelled"); });
    source->setMoveAble(true);
    source->setClickEffect(false);
    source->setZoomAble(true);
    source->setZoomMaxScale(3);
    source->setDoubleClickSpeed(900);
    source->setMoveAbleRect(Rect(0, 0, 10, 10));
    source->setCustomizeTouchRect(Rect(0, 0, 40, 40), true);
    // Together with the name "doll" these parts make "doll_on.png", the picture a selected copy is
    // expected to show.
    source->setSelectedSpriteSuffix("_", "on", false);
    source->setCascadeOpacityEnabled(true);  // the selected look stays on the node
    source->setIsSelected(true);
    layerChild = engine::LayerColor::create(engine::Color4B(10, 20, 30, 40), 5, 6);
    layerChild->setPosition(7, 8);
    // Order 2 and tag 77 are both checked on the copy, and the tag is also how the test finds it.
    source->addChild(layerChild, 2, 77);
    mixinChild = addTouchNode(Vec2(1, 2), source);
    mixinChild->setUserTag(9);
  }

  TouchNode* source = nullptr;
  engine::LayerColor* layerChild = nullptr;
  TouchNode* mixinChild = nullptr;
};

TEST_F(CloneSource, ACopyTakesTheBehaviourAndPlainChildrenOnlyWhenAsked) {
  struct Case {
    bool withBehaviour, withPlainChildren;
    const char* tapped;
    // The mixin child is copied whatever the flags say, so the count is 1, or 2 when plain
    // children are asked for.
    size_t children;
  };
  const Case cases[] = {
      {true, true, "src:click", 2},
      {true, false, "src:click", 1},
      {false, true, "", 2},
      {false, false, "", 1},
  };
  for (const Case& c : cases) {
    auto* copy = dynamic_cast<TouchNode*>(source->clone(c.withBehaviour, c.withPlainChildren));
    ASSERT_NE(copy, nullptr);
    // Moves the copy well away from the source at (100, 100). The handlers of both write the same
    // "src" text, so a tap that reached the source could not be told apart.
    copy->setPosition(500, 100);
    scene()->addChild(copy);
    // Its look and data, whatever the flags.
    EXPECT_EQ(copy->getName(), "doll");
    EXPECT_EQ(copy->getUserString(), "fguest_crown_3");
    EXPECT_FLOAT_EQ(copy->getUserTag(), 4.5f);
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getRotation(), 20);
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(copy->picture, "doll_on.png");
    EXPECT_TRUE(copy->isCustomizeTouchRect());
    // What the flags decide.
    EXPECT_EQ(copy->isMoveAble(), c.withBehaviour);
    EXPECT_EQ(copy->isZoomAble(), c.withBehaviour);
    // The source has the effect off and a new node has it on, so the expected value is the flag
    // reversed. In the same way a maximum scale of 3 comes from the source and 2 is the default.
    EXPECT_EQ(copy->getClickEffect(), !c.withBehaviour);
    EXPECT_EQ(copy->getZoomMaxScale(), c.withBehaviour ? 3 : 2);
    // Never copied.
    EXPECT_EQ(copy->getDoubleClickSpeed(), 250);
    EXPECT_EQ(copy->getMoveAbleRect(), Rect());
    ASSERT_EQ(copy->getChildrenCount(), c.children);
    // The mixin child was added last, so its copy is expected at the back with or without the
    // layer in front of it.
    auto* mixinCopy = dynamic_cast<TouchNode*>(copy->getChildren().back());
    ASSERT_NE(mixinCopy, nullptr);
    EXPECT_FLOAT_EQ(mixinCopy->getUserTag(), 9);
    if (c.withPlainChildren) {
      auto* layerCopy = dynamic_cast<engine::LayerColor*>(copy->getChildByTag(77));
      ASSERT_NE(layerCopy, nullptr);
      EXPECT_EQ(layerCopy->getLocalZOrder(), 2);
      EXPECT_EQ(layerCopy->getColor(), engine::Color3B(10, 20, 30));
      // The fourth part of the layer's Color4B comes back as opacity, apart from the colour.
      EXPECT_EQ(layerCopy->getOpacity(), 40);
      EXPECT_EQ(layerCopy->getContentSize(), engine::Size(5, 6));
      EXPECT_EQ(layerCopy->getPosition(), Vec2(7, 8));
    }
    // Lands (10, 5) away from the copy's position. A copy without behaviour looks the same but has
    // no handlers, so nothing is written to the journal.
    tap(Vec2(510, 105));
    EXPECT_EQ(journal(), c.tapped) << c.withBehaviour << c.withPlainChildren;
    // The next copy is put in the same place, and this one would still be there to take its tap.
    copy->removeFromParent();
  }
}

TEST_F(CloneSource, ACopyIntoAnotherParentStaysWhereTheSourceIsOnScreen) {
  source->setLocalZOrder(4);
  Node* other = Node::create();
  other->setPosition(50, 50);
  other->setScale(2);
  scene()->addChild(other);
  // The special value takes over the source's order, here 4, while any other number, such as 9, is
  // used as it is.
  for (int z : {VHBase::kSourceZOrder, 9}) {
    VHBase* copy = source->cloneToNode(other, z, true, false);
    ASSERT_NE(copy, nullptr);
    Node* n = copy->nodeInstance();
    EXPECT_EQ(n->getParent(), other);
    EXPECT_EQ(n->getLocalZOrder(), z == VHBase::kSourceZOrder ? 4 : 9);
    // The new parent sits at (50, 50) with scale 2, so the source's (100, 100) becomes (100 - 50)
    // / 2 = 25 on both axes. The scale is divided too: 1.5 / 2 = 0.75 and 0.5 / 2 = 0.25. The
    // rotation stays at 20, as the parent has none.
    EXPECT_EQ(n->getPosition(), Vec2(25, 25));
    EXPECT_EQ(n->getScaleX(), 0.75f);
    EXPECT_EQ(n->getScaleY(), 0.25f);
    EXPECT_EQ(n->getRotation(), 20);
    EXPECT_EQ(copy->getPositionWorld(), source->getPositionWorld());
  }
}

}  // namespace
}  // namespace carnival::test
