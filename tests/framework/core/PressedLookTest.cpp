// The pressed look: colour and opacity down the tree (or left to the
// cascade), the picture variant, and the selected state.
#include <gtest/gtest.h>

#include "MixinFixture.h"

namespace carnival::test {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

using PressedLookTest = MixinFixture;

// The middle of a 100 x 100 node placed at (100, 100), where the tests below put their nodes.
const Vec2 kCentre(150, 150);
const Color3B kGrey(166, 166, 166);

// Colour and opacity are compared as one value, so a failure prints both.
struct Look {
  Color3B color;
  uint8_t opacity;
  bool operator==(const Look& o) const { return color == o.color && opacity == o.opacity; }
};
// The casts make the bytes print as numbers; a uint8_t sent to a stream would come out as a
// character.
std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "(" << int(l.color.r) << "," << int(l.color.g) << "," << int(l.color.b) << " " << int(l.opacity) << ")";
}
Look lookOf(Node* n) { return {n->getColor(), n->getOpacity()}; }

// Without the cascade the look is written into the node and its direct children, plain or mixin,
// but no deeper: the grandchild stays plain. With the cascade on, only the node's own values
// change and the children keep theirs.
TEST_F(PressedLookTest, ThePressedLookReachesTheChildrenOnlyWithoutTheOpacityCascade) {
  const Look pressed{kGrey, 200}, plain{Color3B::WHITE, 255};
  struct Case {
    bool cascade;
    Look node, plainChild, mixinChild, grandchild;
  };
  const Case cases[] = {
      {false, pressed, pressed, pressed, plain},
      {true, pressed, plain, plain, plain},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    node->setClickAble(true);
    node->setCascadeOpacityEnabled(c.cascade);
    Node* plainChild = Node::create();
    node->addChild(plainChild);
    // Hangs below the plain child to show where the spreading stops.
    Node* grandchild = Node::create();
    plainChild->addChild(grandchild);
    TouchNode* mixinChild = addTouchNode(Vec2(), node);
    press(0, kCentre);
    EXPECT_EQ(lookOf(node), c.node) << "cascade " << c.cascade;
    EXPECT_EQ(lookOf(plainChild), c.plainChild) << "cascade " << c.cascade;
    EXPECT_EQ(lookOf(mixinChild), c.mixinChild) << "cascade " << c.cascade;
    EXPECT_EQ(lookOf(grandchild), c.grandchild) << "cascade " << c.cascade;
    release(0);
    // All four nodes are checked, including those that should not have changed, so a release that
    // writes to the wrong node is caught too.
    for (Node* n : {static_cast<Node*>(node), plainChild, static_cast<Node*>(mixinChild), grandchild})
      EXPECT_EQ(lookOf(n), plain) << "cascade " << c.cascade;
    node->removeFromParent();
  }
}

// Each row changes one setting and states the whole result, look and picture together. An
// untouched node is pressed at opacity 200, while the default effect lowers that to 180. The two
// picture rows switch the colour and opacity effect off first, so the picture is all that changes.
TEST_F(PressedLookTest, EffectSwitchesDecideTheLook) {
  struct Case {
    const char* what;
    std::function<void(TouchNode*)> setUp;
    Look pressed;
    std::string picture;
  };
  const Case cases[] = {
      {"defaults", [](TouchNode*) {}, {kGrey, 200}, "doll.png"},
      {"default effect", [](TouchNode* n) { n->defaultClickMoveEffect(); }, {kGrey, 180}, "doll.png"},
      {"no effect", [](TouchNode* n) { n->noClickMoveEffect(); }, {Color3B::WHITE, 255}, "doll.png"},
      {"colour only", [](TouchNode* n) { n->setEffectOpacityEnabled(false); }, {kGrey, 255}, "doll.png"},
      {"picture variant",
       [](TouchNode* n) { n->noClickMoveEffect(), n->setSelectedSpriteSuffix("_", "on", false); },
       {Color3B::WHITE, 255},
       "doll_on.png"},
      {"pressed file",
       [](TouchNode* n) { n->noClickMoveEffect(), n->setSelectedFileName("doll_pressed.png"); },
       {Color3B::WHITE, 255},
       "doll_pressed.png"},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    node->setClickAble(true);
    // Runs after click is switched on, so the row's own settings have the last word.
    c.setUp(node);
    press(0, kCentre);
    EXPECT_EQ(lookOf(node), c.pressed) << c.what;
    // The suffix goes before the extension: "doll.png" with "_" and "on" becomes "doll_on.png". A
    // pressed file name replaces the whole name instead.
    EXPECT_EQ(node->picture, c.picture) << c.what;
    release(0);
    // Holds for each row, whether or not the press changed the picture.
    EXPECT_EQ(node->picture, TouchNode::kPicture) << c.what;
    node->removeFromParent();
  }
}

// Taking the look off sets opacity to 255 and not to the value from before the press, so the 128
// set here is lost after one tap. A caller that wants a translucent node back has to set it again.
TEST_F(PressedLookTest, RemovingTheLookRestoresFullOpacityAndASelectedNodeKeepsIt) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  recordTouch(node);
  node->setClickAble(true);
  node->setOpacity(128);
  tap(kCentre);
  EXPECT_EQ(node->getOpacity(), 255);

  node->setSelectedSpriteSuffix("_", "on", false);
  node->setIsSelected(true);
  // The two touch entries come from the tap above and "selected" from the direct call, so the tap
  // itself did not select the node.
  EXPECT_EQ(journal(), "touchAble touchEnded selected");
  // A tap normally ends by removing the look. On a selected node the release has to leave colour,
  // opacity and picture alone, until the node is deselected below.
  tap(kCentre);
  EXPECT_EQ(lookOf(node), (Look{kGrey, 200}));
  EXPECT_EQ(node->picture, "doll_on.png");
  node->setIsSelected(false);
  EXPECT_EQ(lookOf(node), (Look{Color3B::WHITE, 255}));
  EXPECT_EQ(node->picture, TouchNode::kPicture);
}

}  // namespace
}  // namespace carnival::test
