// Saved properties and their restore, canned fades and moves, the grey
// state, and following another node.
#include <gtest/gtest.h>

#include <functional>

#include "MixinFixture.h"
#include "engine/LayerColor.h"
#include "framework/core/VHSpriteShader.h"
#include "framework/core/VHSpriteShaderGray.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

using PropertiesTest = MixinFixture;

// A 0.5-s action gets its last update on the 31st frame after it starts.
constexpr int kHalfSecondFrames = 31;

// Each property runs with duration 0 and with 0.5 s. At 0 the saved value must be there before any
// frame passes. At 0.5 s nothing may change at the call itself, the value must still be on its way
// after 30 frames, and it must be exact on the 31st.
TEST_F(PropertiesTest, SavedValuesComeBackAtOnceOrOverTheDuration) {
  struct Case {
    const char* what;
    std::function<void(TouchNode*)> setSaveAndChange;
    std::function<void(TouchNode*, float)> restore;
    // Every property is read as a Vec2 so that one comparison serves all rows; single values leave
    // y at 0.
    std::function<Vec2(TouchNode*)> read;
    Vec2 saved, changed;
  };
  const Case cases[] = {
      {"position",
       [](TouchNode* n) { n->saveCurrentPosition(), n->setPosition(300, 40); },
       [](TouchNode* n, float d) { n->restoreSavedPosition(d); },
       [](TouchNode* n) { return n->getPosition(); },
       {100, 100},
       {300, 40}},
      {"scale",
       [](TouchNode* n) { n->setScale(1.5f, 0.5f), n->saveCurrentScale(), n->setScale(2); },
       [](TouchNode* n, float d) { n->restoreSavedScale(d); },
       [](TouchNode* n) { return Vec2(n->getScaleX(), n->getScaleY()); },
       {1.5f, 0.5f},
       {2, 2}},
      {"rotation",
       [](TouchNode* n) { n->setRotation(30), n->saveCurrentRotation(), n->setRotation(90); },
       [](TouchNode* n, float d) { n->restoreSavedRotation(d); },
       [](TouchNode* n) { return Vec2(n->getRotation(), 0); },
       {30, 0},
       {90, 0}},
      {"opacity",
       [](TouchNode* n) { n->setOpacity(128), n->saveCurrentOpacity(), n->setOpacity(255); },
       [](TouchNode* n, float d) { n->restoreSavedOpacity(d); },
       [](TouchNode* n) { return Vec2(n->getOpacity(), 0); },
       {128, 0},
       {255, 0}},
  };
  for (float duration : {0.0f, 0.5f}) {
    for (const Case& c : cases) {
      TouchNode* node = addTouchNode(Vec2(100, 100));
      c.setSaveAndChange(node);
      c.restore(node, duration);
      // Read before the first step, which is what tells an immediate restore from an animated one.
      EXPECT_EQ(c.read(node), duration > 0 ? c.changed : c.saved) << c.what << " " << duration;
      step(kHalfSecondFrames - 1);
      if (duration > 0) {
        EXPECT_NE(c.read(node), c.saved) << c.what << " still under way";
      }
      // With duration 0 these frames also show that nothing moves the value afterwards.
      step();
      EXPECT_EQ(c.read(node), c.saved) << c.what << " " << duration;
      node->removeFromParent();
    }
  }
}

TEST_F(PropertiesTest, SavingAllPropertiesAndRestoringThemOneByOne) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  TouchNode* child = addTouchNode(Vec2(), node);
  node->setLocalZOrder(3);
  node->setGlobalZOrder(7.8f);
  node->setEnabled(false, true);
  node->saveCurrentProperties();
  // The child's enabled state is saved by a call of its own, which gives the recursive restore
  // below a false to bring back.
  child->saveCurrentEnabled(false);
  // Every value is moved away from what was saved, so a restore that does nothing fails.
  node->setLocalZOrder(9);
  node->setGlobalZOrder(1);
  node->setVisible(false);
  node->setEnabled(true, true);
  node->restoreSavedZOrder();
  node->restoreSavedGlobalZOrder();
  node->restoreSavedVisible();
  node->restoreSavedEnabled(true);
  EXPECT_EQ(node->getLocalZOrder(), 3);
  // The fraction is cut off and not rounded: 7.8 comes back as 7, not 8.
  EXPECT_EQ(node->getGlobalZOrder(), 7);  // saved as a whole number
  EXPECT_TRUE(node->isVisible());
  EXPECT_FALSE(node->isEnabled());
  EXPECT_FALSE(child->isEnabled());
  // The child's saved value was false until now, so reading true shows that the recursive flag
  // reached it.
  node->setSavedEnabled(true, true);
  EXPECT_TRUE(child->getSavedEnabled());
}

// Restoring without a save does not leave the node as it is. It goes to position (0, 0), scale 1,
// rotation 0 and full opacity, so this node leaves (100, 100) for the origin.
TEST_F(PropertiesTest, ANodeNeverSavedRestoresToTheDefaults) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  node->setScale(3);
  node->setRotation(40);
  node->setOpacity(9);
  node->restoreSavedPosition(0);
  node->restoreSavedScale(0);
  node->restoreSavedRotation(0);
  node->restoreSavedOpacity(0);
  EXPECT_EQ(node->getPosition(), Vec2());
  EXPECT_EQ(node->getScaleX(), 1);
  EXPECT_EQ(node->getScaleY(), 1);
  EXPECT_EQ(node->getRotation(), 0);
  EXPECT_EQ(node->getOpacity(), 255);
  // -1 is what a user tag reads before anyone sets it.
  EXPECT_FLOAT_EQ(node->getUserTag(), -1.0f);
}

// A node on its way back must not be clicked, and must take clicks again once it has arrived. The
// callback marks the arrival.
TEST_F(PropertiesTest, AnAnimatedReturnKeepsTheNodeDisabledWhileItMoves) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  recordClicks(node);
  node->saveCurrentPosition();
  node->setPosition(300, 100);
  node->restoreSavedPosition(0.5f, false, true, false, 0, [this] { note("back"); });
  step(10);
  // The tap is aimed at the centre of where the node is now, so the empty journal means a refused
  // touch and not a miss.
  tap(node->getPosition() + Vec2(50, 50));
  EXPECT_EQ(journal(), "");
  // With the 10 frames before it this makes 41, past the 31 the move needs. "back" must be there
  // exactly once.
  step(kHalfSecondFrames);
  EXPECT_EQ(journal(), "back");
  tap(Vec2(150, 150));
  EXPECT_EQ(journal(), "click");
}

// The saved opacity of 128 belongs to the node alone. Without the cascade the plain child fades
// from 0 to its full 255 alongside it. With the cascade the child's own value stays at 255
// throughout.
TEST_F(PropertiesTest, FadingInToTheSavedOpacityReachesPlainChildrenOnlyWithoutTheCascade) {
  struct Case {
    bool cascade;
    uint8_t childStart, childEnd;
  };
  for (const Case& c : {Case{false, 0, 255}, Case{true, 255, 255}}) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    node->setCascadeOpacityEnabled(c.cascade);
    Node* child = Node::create();
    node->addChild(child);
    node->setSavedOpacity(128);
    node->runActionFadeInSavedOpacity(0.5f, 0, true, 1, true);
    // Both starting values are checked before any frame runs: the node must drop to 0 in the call
    // itself, or it would flash at its old opacity.
    EXPECT_EQ(node->getOpacity(), 0) << c.cascade;
    EXPECT_EQ(child->getOpacity(), c.childStart) << c.cascade;
    step(kHalfSecondFrames);
    EXPECT_EQ(node->getOpacity(), 128) << c.cascade;
    EXPECT_EQ(child->getOpacity(), c.childEnd) << c.cascade;
    node->removeFromParent();
  }
}

// Three kinds of children end differently. The plain one is faded and hidden, the mixin one is
// faded but keeps its own visible flag, and one that was already invisible is not touched.
TEST_F(PropertiesTest, FadingOutHidesPlainChildrenByTheFlagAndMixinChildrenByTheDepth) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  TouchNode* mixinChild = addTouchNode(Vec2(), node);
  Node* plainChild = Node::create();
  node->addChild(plainChild);
  Node* hiddenChild = Node::create();
  hiddenChild->setVisible(false);
  node->addChild(hiddenChild);
  node->runActionFadeOut(0.5f, 0, true, 0, true);
  step(kHalfSecondFrames);
  EXPECT_FALSE(node->isVisible());
  EXPECT_FALSE(plainChild->isVisible());
  EXPECT_EQ(plainChild->getOpacity(), 0);
  // It is out of sight only because its parent is hidden and its own opacity is 0.
  EXPECT_TRUE(mixinChild->isVisible());
  EXPECT_EQ(mixinChild->getOpacity(), 0);
  EXPECT_EQ(hiddenChild->getOpacity(), 255);  // invisible children are left alone
}

// The layer's own opacity stays at 255 while the plain child below it goes to 0. The layer just
// vanishes when delay and duration are over, at 0.2 + 0.5 = 0.7 s.
TEST_F(PropertiesTest, ALayerWithoutTheCascadeIsNotFadedButHiddenAfterDelayAndDuration) {
  TouchNode* layer = addTouchNode(Vec2(100, 100));
  layer->setKind(VHBase::kInstanceLayer);
  Node* child = Node::create();
  layer->addChild(child);
  EXPECT_EQ(VHBase::nodeVHInstanceType(layer), VHBase::kInstanceLayer);
  layer->runActionFadeOut(0.5f, 0.2f, true, 0, false);
  // 0.6 s is just short of that 0.7 s, and the next advance brings the total to 0.8 s.
  advance(0.6);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(layer->getOpacity(), 255);
  advance(0.2);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_EQ(child->getOpacity(), 0);
}

// A slide in jumps at once to its start, (100, 100) + (0, -100) = (100, 0), and stays hidden
// through the 0.2 s delay. It is over at 0.7 s, and the checks fall at 0.1, 0.3 and 0.9 s.
TEST_F(PropertiesTest, SlidesInAndOutEndWhereTheyShould) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  node->runActionMoveIn(0.5f, Vec2(0, -100), 0.2f);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
  EXPECT_FALSE(node->isVisible());
  advance(0.1);
  EXPECT_FALSE(node->isVisible());
  advance(0.2);
  EXPECT_TRUE(node->isVisible());
  advance(0.6);
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));

  node->runActionMoveOut(0.5f, Vec2(0, -100), 0);
  advance(0.3);
  EXPECT_TRUE(node->isVisible());
  advance(0.3);
  EXPECT_FALSE(node->isVisible());
  // After sliding out the node is hidden and back at its old place, not left at (100, 0), so it
  // can be shown again without being moved.
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(PropertiesTest, DelaysAndRepeatsCallBackAndRemoveTheNode) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  int rounds = 0, forever = 0;
  node->runActionRepeat(0.1f, 3, [&] { ++rounds; });
  node->runActionRepeatForever(0.25f, [&] { ++forever; });
  node->runActionDelay(0.5f, [this] { note("delay"); });
  // The extra hundredth lets the fourth quarter-second round, due at 1.0 s, fall inside the run.
  // The counted repeat is over after 0.3 s and must stay at 3.
  advance(1.01);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(forever, 4);
  EXPECT_EQ(journal(), "delay");
  // The endless repeat is still running and writes to this function's counters. It ends with the
  // node.
  node->runActionDelayRemoveSelf(0.2f);
  advance(0.25);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// Setting the state a node already has must not switch its program again, so two equal calls count
// as one for node and child alike.
TEST_F(PropertiesTest, GreyIsSwitchedOncePerChangeDownTheMixinTree) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  TouchNode* child = addTouchNode(Vec2(), node);
  node->setGrayEnabled(true, true);
  node->setGrayEnabled(true, true);
  EXPECT_TRUE(node->isGrayEnabled());
  EXPECT_TRUE(child->isGrayEnabled());
  EXPECT_EQ(node->grayProgramSwitches, 1);
  EXPECT_EQ(child->grayProgramSwitches, 1);
  // Without the recursive flag only the node itself returns to colour, and the child keeps its
  // grey state.
  node->setGrayEnabled(false, false);
  EXPECT_FALSE(node->grayProgram);
  EXPECT_TRUE(child->isGrayEnabled());
}

// A name is bound to its first source. Adding it again changes nothing, so a changed shader needs
// a new name.
TEST_F(PropertiesTest, TheProgramCacheKeepsTheFirstSourceOfAName) {
  VHSpriteShader::addShader("test-first", "void main() { gl_FragColor = vec4(1.0); }");
  VHSpriteShader::addShader("test-first", "not compiled");
  EXPECT_STREQ(VHSpriteShader::getShaderSource("test-first"), "void main() { gl_FragColor = vec4(1.0); }");
  EXPECT_EQ(VHSpriteShader::getShader("never-built"), nullptr);
  // Comes after the lookup on purpose: asking for an unknown name must not create an entry for it.
  EXPECT_FALSE(VHSpriteShader::hasShader("never-built"));
  // Fetching the grey program is what registers "gray", so it has to happen before its source can
  // be read.
  VHSpriteShaderGray::getShader();
  EXPECT_STREQ(VHSpriteShader::getShaderSource("gray"), vhshader_sprite_gray_frag);
}

// The leader sits inside a moved, scaled and turned holder, so its place, scale and rotation on
// screen differ from its own. The follower must take the combined values: scale 2 x 1 = 2 and
// rotation 10 + 5 = 15.
TEST_F(PropertiesTest, AFollowerTakesTheOtherNodesPlaceScaleAndRotation) {
  Node* holder = Node::create();
  holder->setPosition(50, 20);
  holder->setScale(2);
  holder->setRotation(10);
  scene()->addChild(holder);
  Node* leader = Node::create();
  leader->setPosition(10, 10);
  leader->setRotation(5);
  holder->addChild(leader);
  TouchNode* follower = addTouchNode(Vec2());
  follower->followNode(leader, Vec2(3, 4), true, true);
  step();
  // The offset is added in world units after the conversion, so the holder's scale and rotation do
  // not affect it. The follower lies directly in the scene, so its position can be compared with
  // world coordinates.
  Vec2 expected = holder->convertToWorldSpace(Vec2(10, 10)) + Vec2(3, 4);
  EXPECT_NEAR(follower->getPositionX(), expected.x, 1e-3);
  EXPECT_NEAR(follower->getPositionY(), expected.y, 1e-3);
  EXPECT_EQ(follower->getScaleX(), 2);
  EXPECT_EQ(follower->getRotationSkewX(), 15);
}

// Reports its own destruction. `gone` must be set before the object dies and point to a bool that
// outlives it, since the destructor writes through it without a check.
struct Watched : Node {
  bool* gone = nullptr;
  ~Watched() override { *gone = true; }
};

TEST_F(PropertiesTest, AFollowedNodeThatLeavesIsHeldUntilTheFollowEnds) {
  bool gone = false;
  auto* leader = new Watched;
  leader->gone = &gone;
  scene()->addChild(leader);
  // `new` starts with one reference and addChild takes another. Giving up the first means that
  // after the removal below only the follower can keep the leader alive.
  leader->release();  // the scene is its only owner
  TouchNode* follower = addTouchNode(Vec2());
  follower->followNode(leader, Vec2(1, 1));
  step();
  EXPECT_EQ(follower->getPosition(), Vec2(1, 1));
  leader->removeFromParent();
  EXPECT_FALSE(gone);
  step(3);  // off stage: the follow idles
  EXPECT_EQ(follower->getPosition(), Vec2(1, 1));
  // Following nothing ends the follow and drops the last reference, so `leader` must not be used
  // after this line.
  follower->followNode(nullptr);
  EXPECT_TRUE(gone);
  EXPECT_EQ(follower->getFollowingNode(), nullptr);
}

TEST_F(PropertiesTest, TheUserObjectIsHeldUntilReplaced) {
  bool gone = false;
  auto* object = new Watched;
  object->gone = &gone;
  TouchNode* node = addTouchNode(Vec2());
  node->setUserRef(object);
  // From here the node holds the only reference, so the object's life shows whether the node
  // really retains it.
  object->release();
  EXPECT_FALSE(gone);
  EXPECT_EQ(node->getUserRef(), object);
  node->setUserRef(nullptr);
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace carnival::test
