// Parking nodes just outside the play frame, and calls run after a delay on
// the node's own actions.
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "LogCapture.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

class KXPlacement : public carnival::test::KXFixture {};

// A 2400 x 1080 window is wide: the design is 1706.67 x 768 and the play
// frame's 1363 start 171.83 in.
constexpr float kWideOriginX = (2400.0f * 768 / 1080 - 1363) / 2;

TEST_F(KXPlacement, OutScreenMovesOnlyTheCoordinateOfItsSideIntoTheParentsSpace) {
  openWindow(Size(2400, 1080));
  engine::Scene* scene = startScene();
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);

  struct Case {
    const char* what;
    int side;
    Size content;
    Vec2 expected;  // in the parent, which starts at (100, 50) and scales 2
  } cases[] = {
      {"left", 0, {40, 30}, {(kWideOriginX - 40 - 100) / 2, 20}},
      {"right", 1, {40, 30}, {(kWideOriginX + 1363 + 40 - 100) / 2, 20}},
      {"top", 2, {40, 30}, {10, (768 + 30 - 50) / 2.0f}},
      {"bottom", 3, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"any other side is bottom", 7, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"the above-right direction is bottom", 4, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"narrow content counts as 600 wide", 1, {2, 30}, {(kWideOriginX + 1363 + 600 - 100) / 2, 20}},
      {"and as 600 high", 2, {4.9f, 30}, {10, (768 + 600 - 50) / 2.0f}},
      {"width 5 is its own", 2, {5, 30}, {10, (768 + 30 - 50) / 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setContentSize(c.content);
    node->setPosition(10, 20);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(3);  // neither anchor nor scale is taken into account
    node->setVisible(false);
    node->setOpacity(0);
    parent->addChild(node);
    KXUtils::setNodeOutScreen(node, c.side);
    EXPECT_NEAR(node->getPositionX(), c.expected.x, 0.01);
    EXPECT_NEAR(node->getPositionY(), c.expected.y, 0.01);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
  }
}

TEST_F(KXPlacement, OutScreenWithoutAParentWorksInWorldCoordinates) {
  openWindow(Size(2400, 1080));
  Node* node = Node::create();
  node->setContentSize(Size(40, 30));
  node->setPosition(10, 20);
  KXUtils::setNodeOutScreen(node, 0);
  EXPECT_NEAR(node->getPositionX(), kWideOriginX - 40, 0.01);
  EXPECT_EQ(node->getPositionY(), 20);
  KXUtils::setNodeOutScreen(nullptr, 0);  // logged, nothing else
}

class KXDelay : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    engine::Scene* scene = startScene();  // runs a frame: make the node after it
    node = Node::create();
    scene->addChild(node);
  }
  engine::CallFunc* count() {
    return engine::CallFunc::create([this] { ++calls; });
  }
  Node* node = nullptr;
  int calls = 0;
};

TEST_F(KXDelay, TheCallRunsOnceWhenTheDelayHasPassed) {
  KXUtils::delayExecuteWithNode(node, 0.5f, count());
  advance(0.45);
  EXPECT_EQ(calls, 0);
  advance(0.1);
  EXPECT_EQ(calls, 1);
  advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(KXDelay, StoppingTheNodesActionsOrCleaningItUpCancelsTheCall) {
  struct Case {
    const char* what;
    std::function<void(Node*)> interrupt;
  } cases[] = {
      {"actions stopped", [](Node* n) { n->stopAllActions(); }},
      {"removed with cleanup", [](Node* n) { n->removeFromParentAndCleanup(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls = 0;
    engine::RefPtr<Node> held = Node::create();
    director()->getRunningScene()->addChild(held.get());
    KXUtils::delayExecuteWithNode(held.get(), 0.5f, count());
    advance(0.25);
    c.interrupt(held.get());
    advance(1);
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(KXDelay, ANullNodeOrActionIsLoggedAndIgnored) {
  platform::log::startCapture();
  KXUtils::delayExecuteWithNode(nullptr, 0.1f, count());
  KXUtils::delayExecuteWithNode(node, 0.1f, nullptr);
  advance(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "delayExecuteWithNode"), 2u);
  platform::log::stopCapture();
}

}  // namespace
