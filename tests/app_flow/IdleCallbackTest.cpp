// The scene base's idle callback in a test scene with one button: the
// interval's runs on the virtual clock, a touch on the button pausing it and
// restarting it when the finger lifts, touches on empty background leaving
// it alone, and the ways to stop it.
#include <vector>

#include "SceneFlowFixture.h"
#include "app/PBase.h"
#include "support/Input.h"

namespace flow {
namespace {

constexpr float kInterval = 5;
const engine::Vec2 kOnButton(150, 150);
const engine::Vec2 kOnBackground(900, 400);

class IdleScene : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P003; }
  bool init() override {
    if (!PBase::init()) return false;
    button = VHLayer::create();
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(100, 100);
    button->setOnClick([this](engine::Node*, VHTouchEvent*) { ++clicks; });
    addChild(button, 10);
    return true;
  }
  VHLayer* button = nullptr;
  int clicks = 0;
};

class IdleCallback : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    scene = static_cast<IdleScene*>(PBase::createSceneNode<IdleScene>(nullptr));
    ASSERT_NE(scene, nullptr);
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(scene);
    runScene(holder);
  }
  // Arms the callback now; runs are noted in seconds since arming.
  void arm(float interval) {
    armedAt = frame();
    scene->setNoOperationCallback(interval, [this] { runs.push_back(secondsSinceArming()); });
  }
  double secondsSinceArming() const { return static_cast<double>(frame() - armedAt) / 60.0; }
  // Runs frames until `seconds` after arming.
  void runTo(double seconds) {
    while (secondsSinceArming() < seconds - 1e-9) step();
  }
  void expectRuns(const std::vector<double>& expected) {
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(runs[i], expected[i], 1.0 / 60 + 1e-6) << i;
  }

  IdleScene* scene = nullptr;
  uint64_t armedAt = 0;
  std::vector<double> runs;
};

TEST_F(IdleCallback, RunsAfterTheIntervalAndEveryIntervalAfterThat) {
  arm(kInterval);
  runTo(4.9);
  EXPECT_TRUE(runs.empty());
  runTo(15.1);
  expectRuns({5, 10, 15});
}

TEST_F(IdleCallback, ATouchOnAButtonPausesItUntilTheFullIntervalAfterTheFingerLifts) {
  arm(kInterval);
  runTo(4);
  carnival::test::press(1, kOnButton);
  runTo(9);  // held 5 s: no run while a node holds the touch
  EXPECT_TRUE(runs.empty());
  carnival::test::release(1, kOnButton);
  EXPECT_EQ(scene->clicks, 1);
  runTo(13.9);
  EXPECT_TRUE(runs.empty());
  runTo(19.1);
  expectRuns({14, 19});
}

TEST_F(IdleCallback, AShortTapOnAButtonRestartsTheInterval) {
  // The check comes 0.1 s into a touch; a tap shorter than that still counts
  // when it ends.
  arm(kInterval);
  runTo(3);
  carnival::test::tap(kOnButton);
  runTo(7.9);
  EXPECT_TRUE(runs.empty());
  runTo(8.1);
  expectRuns({8});
}

TEST_F(IdleCallback, TouchesOnEmptyBackgroundDoNotDelayIt) {
  arm(kInterval);
  runTo(2);
  carnival::test::press(1, kOnBackground);
  runTo(3);
  carnival::test::release(1, kOnBackground);
  runTo(4);
  carnival::test::tap(kOnBackground);
  runTo(10.1);
  expectRuns({5, 10});
}

TEST_F(IdleCallback, AnEmptyCallbackOrAnIntervalOfZeroStopsItAndKeepsTheCatchers) {
  struct Case {
    const char* name;
    bool empty;
    float interval;
  };
  for (const Case& c : {Case{"empty callback", true, 5}, Case{"interval 0", false, 0}, Case{"empty, 0", true, 0},
                        Case{"negative interval", false, -1}}) {
    SCOPED_TRACE(c.name);
    runs.clear();
    arm(kInterval);
    engine::Node* back = scene->touchCatcherBack;
    engine::Node* front = scene->touchCatcherFront;
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    runTo(3);
    if (c.empty)
      scene->setNoOperationCallback(c.interval, {});
    else
      scene->setNoOperationCallback(c.interval, [this] { runs.push_back(secondsSinceArming()); });
    runTo(12);
    // A touch on the button that ends restarts nothing either, and the tick
    // never spins frame by frame.
    carnival::test::tap(kOnButton);
    runTo(20);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(scene->isScheduled(PBase::kIdleTickKey));
    EXPECT_EQ(scene->touchCatcherBack, back);
    EXPECT_EQ(scene->touchCatcherFront, front);
    EXPECT_EQ(back->getParent(), scene);
    EXPECT_EQ(front->getParent(), scene);
  }
}

TEST_F(IdleCallback, ACallbackThatReArmsItselfRunsOnTheNewInterval) {
  armedAt = frame();
  scene->setNoOperationCallback(2, [this] {
    runs.push_back(secondsSinceArming());
    scene->setNoOperationCallback(3, [this] { runs.push_back(secondsSinceArming()); });
  });
  runTo(8.1);
  expectRuns({2, 5, 8});
}

}  // namespace
}  // namespace flow
