#pragma once
// A running scene stepped at 1/60 s, and a node that records flips, for the
// action tests, on the engine fixture. Step k is the k-th tick after
// runAction (or after resetSteps).
#include <functional>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace actiontest {

constexpr float kDt = 1.0f / 60;

struct FlipNode : engine::Node {
  static FlipNode* create() { return engine::createObject<FlipNode>(); }
  void setFlippedX(bool f) override { flippedX = f; }
  void setFlippedY(bool f) override { flippedY = f; }
  bool flippedX = false, flippedY = false;
};

class ActionTest : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_scene = runScene(engine::Scene::create());
  }
  engine::Scene* scene() const { return m_scene; }
  FlipNode* addNode() {
    FlipNode* n = FlipNode::create();
    m_scene->addChild(n);
    return n;
  }
  void tick() {
    ++m_step;
    step(1);
  }
  // Steps until the node has no running action; the number of steps, or -1
  // when it still runs after `limit`.
  int runUntilIdle(engine::Node* node, int limit = 100000) {
    for (int i = 1; i <= limit; ++i) {
      tick();
      if (node->getNumberOfRunningActions() == 0) return i;
    }
    return -1;
  }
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
