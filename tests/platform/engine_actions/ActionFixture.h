#pragma once
// A running scene stepped at 1/60 s, and a node that records flips, for the
// action tests. Step k is the k-th frame after runAction.
#include <functional>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace actiontest {

constexpr float kDt = 1.0f / 60;

struct FlipNode : engine::Node {
  static FlipNode* create() { return engine::createObject<FlipNode>(); }
  void setFlippedX(bool f) override { flippedX = f; }
  void setFlippedY(bool f) override { flippedY = f; }
  bool flippedX = false, flippedY = false;
};

class ActionTest : public carnival::test::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    m_scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(m_scene);
    frame();  // the scene enters
    m_step = 0;
  }
  void TearDown() override {
    engine::Director::resetInstance();
    TestEnvironment::TearDown();
  }
  engine::Scene* scene() const { return m_scene; }
  FlipNode* addNode() {
    FlipNode* n = FlipNode::create();
    m_scene->addChild(n);
    return n;
  }
  void frame() {
    ++m_step;
    engine::Director::getInstance()->mainLoop(kDt);
  }
  // Steps until the node has no running action; the number of steps, or -1
  // when it still runs after `limit`.
  int runUntilIdle(engine::Node* node, int limit = 100000) {
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (node->getNumberOfRunningActions() == 0) return i;
    }
    return -1;
  }
  int step() const { return m_step; }
  void resetSteps() { m_step = 0; }
  // A closure action that notes the step it ran on.
  engine::CallFunc* mark(std::vector<int>* log) {
    return engine::CallFunc::create([this, log] { log->push_back(m_step); });
  }

 private:
  engine::Scene* m_scene = nullptr;
  int m_step = 0;
};

}  // namespace actiontest
