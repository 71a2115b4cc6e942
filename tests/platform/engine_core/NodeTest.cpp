#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

class NodeTest : public carnival::test::TestEnvironment {
 protected:
  void TearDown() override {
    Director::resetInstance();
    TestEnvironment::TearDown();
  }
};

void expectNear(const Vec2& a, const Vec2& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

TEST_F(NodeTest, WorldConversionsThroughRotatedAndScaledParents) {
  Node* outer = Node::create();
  outer->setPosition(100, 50);
  outer->setRotation(90);  // clockwise: local +x points down in the world
  Node* inner = Node::create();
  inner->setPosition(10, 0);
  inner->setScale(2);
  inner->setContentSize(Size(20, 10));
  inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  outer->addChild(inner);

  struct Case {
    Vec2 local, world;
  } cases[] = {
      {{10, 5}, {100, 40}},  // the anchor sits at the inner position
      {{20, 5}, {100, 20}},  // +10 local x, scaled 2, turned down
      {{10, 10}, {110, 40}},
  };
  for (auto& c : cases) {
    expectNear(inner->convertToWorldSpace(c.local), c.world, "to world");
    expectNear(inner->convertToNodeSpace(c.world), c.local, "to node");
  }
  expectNear(inner->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 40), "AR");
  Rect box = inner->getBoundingBox();
  EXPECT_NEAR(box.size.width, 40, 1e-3);
  EXPECT_NEAR(box.size.height, 20, 1e-3);
}

TEST_F(NodeTest, SkewAndIgnoredAnchor) {
  Node* n = Node::create();
  n->setContentSize(Size(10, 10));
  n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  n->setIgnoreAnchorPointForPosition(true);
  n->setPosition(5, 5);
  expectNear(n->convertToWorldSpace(Vec2::ZERO), Vec2(5, 5), "ignored anchor");
  n->setIgnoreAnchorPointForPosition(false);
  n->setSkewX(45);
  expectNear(n->convertToWorldSpace(Vec2(5, 10)), Vec2(10, 10), "skew x shifts by y");
}

TEST_F(NodeTest, ZOrderTiesKeepInsertionOrderAndReorderMovesToBack) {
  Node* parent = Node::create();
  std::vector<Node*> kids;
  int zs[] = {1, 0, 1, -1, 0};
  for (int i = 0; i < 5; ++i) {
    Node* k = Node::create();
    k->setName(std::to_string(i));
    parent->addChild(k, zs[i]);
    kids.push_back(k);
  }
  auto order = [&] {
    parent->sortAllChildren();
    std::string s;
    for (Node* c : parent->getChildren()) s += c->getName();
    return s;
  };
  EXPECT_EQ(order(), "31402");
  parent->reorderChild(kids[1], 0);  // re-added last among its ties
  EXPECT_EQ(order(), "34102");
}

TEST_F(NodeTest, CascadeOpacityAndColour) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setOpacity(128);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);  // cascade off by default
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 128));
  child->setColor(Color3B(128, 255, 255));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
  EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

struct Hooks : Node {
  std::vector<std::string>* log = nullptr;
  bool removeSiblingOnEnter = false;
  static Hooks* make(std::vector<std::string>* log, const std::string& name) {
    Hooks* h = createObject<Hooks>();
    h->log = log;
    h->setName(name);
    return h;
  }
  void onEnter() override {
    Node::onEnter();
    log->push_back("enter " + getName());
    if (removeSiblingOnEnter && getParent()) getParent()->removeChildByName("b");
  }
  void onExit() override {
    log->push_back("exit " + getName());
    Node::onExit();
  }
};

TEST_F(NodeTest, StageHooksSurviveStructuralChanges) {
  std::vector<std::string> log;
  Scene* scene = Scene::create();
  Hooks* a = Hooks::make(&log, "a");
  a->removeSiblingOnEnter = true;
  scene->addChild(a);
  scene->addChild(Hooks::make(&log, "b"));
  scene->addChild(Hooks::make(&log, "c"));
  Director::getInstance()->runWithScene(scene);
  Director::getInstance()->mainLoop(1.0f / 60);
  // b was removed before it entered, so it never enters nor exits.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter c"}));
  EXPECT_EQ(scene->getChildrenCount(), 2u);
  EXPECT_TRUE(a->isRunning());
  Director::resetInstance();  // exits run while `log` is alive
}

// Transforms are cached: every geometry setter on a node or on an ancestor
// must show in the next conversion, as on a node built with the new value.
TEST_F(NodeTest, CachedTransformsFollowEveryGeometryChange) {
  struct Change {
    const char* what;
    void (*apply)(Node*);
  };
  const Change changes[] = {
      {"position", [](Node* n) { n->setPosition(7, -3); }},
      {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0.25f, 1)); }},
      {"content size", [](Node* n) { n->setContentSize(Size(40, 12)); }},
      {"ignore anchor", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
      {"scale", [](Node* n) { n->setScale(1.5f, -2); }},
      {"rotation", [](Node* n) { n->setRotation(30); }},
      {"rotation skew", [](Node* n) { n->setRotationSkewY(-45); }},
      {"skew", [](Node* n) { n->setSkewX(10); }},
  };
  const auto build = [](Node*& outer, Node*& inner) {
    outer = Node::create();
    outer->setPosition(100, 50);
    outer->setContentSize(Size(10, 10));
    outer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner = Node::create();
    inner->setPosition(10, 5);
    inner->setContentSize(Size(20, 10));
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    outer->addChild(inner);
  };
  for (const Change& change : changes) {
    for (bool onAncestor : {false, true}) {
      Node *outer, *inner, *freshOuter, *freshInner;
      build(outer, inner);
      build(freshOuter, freshInner);
      const Vec2 probe(3, 4);
      inner->convertToWorldSpace(probe);  // fills the caches
      change.apply(onAncestor ? outer : inner);
      change.apply(onAncestor ? freshOuter : freshInner);
      SCOPED_TRACE(std::string(change.what) + (onAncestor ? " of the parent" : " of the node"));
      expectNear(inner->convertToWorldSpace(probe), freshInner->convertToWorldSpace(probe), "world point");
      expectNear(inner->getBoundingBox().origin, freshInner->getBoundingBox().origin, "bounding box");
    }
  }
}

// A node that records its draws and may change its parent's children while
// it draws.
struct DrawLog : Node {
  std::vector<std::string>* log = nullptr;
  std::function<void(DrawLog*)> onDraw;
  static DrawLog* make(std::vector<std::string>* log, const std::string& name) {
    auto* n = createObject<DrawLog>();
    n->log = log;
    n->setName(name);
    return n;
  }
  void draw(Renderer*, const Mat4&, uint32_t) override {
    log->push_back(getName());
    if (onDraw) onDraw(this);
  }
};

// The visit walks the children in place; one that changes the children
// while it draws must not make the walk skip, repeat or lose a node: the
// frame draws the children it started with, once each, and the next frame
// the new list.
TEST_F(NodeTest, ChildrenChangedDuringTheVisitAreDrawnAsTheyWereWhenItBegan) {
  std::vector<std::string> log;
  Scene* scene = Scene::create();
  DrawLog* a = DrawLog::make(&log, "a");
  DrawLog* b = DrawLog::make(&log, "b");
  DrawLog* c = DrawLog::make(&log, "c");
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c);
  // b removes itself (its last reference) and a, adds d in front of everything.
  b->onDraw = [&log](DrawLog* self) {
    Node* parent = self->getParent();
    self->onDraw = nullptr;
    parent->removeChildByName("a");
    parent->addChild(DrawLog::make(&log, "d"), -1);
    self->removeFromParent();
  };
  Director::getInstance()->runWithScene(scene);
  Renderer* renderer = Renderer::getInstance();  // visits without a GL context too
  renderer->visit(scene);
  renderer->clearQueues();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  log.clear();
  renderer->visit(scene);
  renderer->clearQueues();
  EXPECT_EQ(log, (std::vector<std::string>{"d", "c"}));
}

TEST_F(NodeTest, PoolFreesAtFrameEndUnlessRetained) {
  static int alive = 0;
  struct Tracked : Node {
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
  };
  Node* keep = createObject<Tracked>();
  createObject<Tracked>();
  keep->retain();
  EXPECT_EQ(alive, 2);
  Director::getInstance()->mainLoop(1.0f / 60);
  EXPECT_EQ(alive, 1);
  keep->release();
  EXPECT_EQ(alive, 0);
}

}  // namespace
