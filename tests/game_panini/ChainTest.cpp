// The whole panini kitchen from a tap on its booth on the hub: the four
// steps, each opening the next through the loading scene (whose preloaded
// textures arrive in real time), then the feeding scene with the saved panini, whose star dialog
// awards the three stars under the panini's game number. The last step is
// drawn on the process's GL context (its drop mask and picture are
// rendered).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PaniniFixture.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "bridge/VHUtils.h"
#include "engine/GLContext.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXScrollLayer.h"
#include "game/common/Model.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P010.h"
#include "game/cooking/P010_002.h"
#include "game/cooking/P010_003.h"
#include "game/cooking/P010_004.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Chain : public PaniniFixture {
 protected:
  void SetUp() override {
    PaniniFixture::SetUp();
    P010_004::resetRunValues();
    // Today's gift taken: the hub's calendar stays shut.
    engine::UserSettings::getInstance()->setStringForKey("gift_last_date", VHUtils::getSystemYMD());
    engine::UserSettings::getInstance()->flush();
  }
  void TearDown() override {
    PaniniFixture::TearDown();
    P014::resetForTests();
  }
  // Runs frames until the step of type T is on stage and its buttons come.
  template <class T>
  T* arrive(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !shown<T>(); ++i) {
      finishPreloads();
      // The textures it preloads arrive in real time.
      if (loadingTo() != -1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      step();
    }
    if (!shown<T>()) return nullptr;
    return untilButtonsCome(seconds) ? shown<T>() : nullptr;
  }
  void kitchen(P010* s) {
    ASSERT_TRUE(until([s] { return s->getBottle() && s->getBottle()->isEnabled(); }, 4));
    for (int pot : {1, 2}) {
      dragAlong(worldOf(s->getBottle()), centreOf(s->numbered("oil", pot, 3)));
      if (pot == 1) {
        ASSERT_TRUE(until([s] { return s->getBottle()->isEnabled(); }, 4));
      }
    }
    auto* second = dynamic_cast<VHSprite*>(s->numbered("off", 2, 3));
    ASSERT_TRUE(until([second] { return second->isEnabled(); }, 5));
    tap(worldOf(s->numbered("off", 1, 3)));
    step(10);
    tap(worldOf(second));
    ASSERT_TRUE(until([s] { return s->getBacon()->isEnabled(); }, 4));
    dragAlong(worldOf(s->getBacon()), centreOf(s->numbered("egg_", 1, 1)));
    ASSERT_TRUE(until([s] { return s->getEgg()->isEnabled(); }, 4));
    dragAlong(worldOf(s->getEgg()), centreOf(s->numbered("egg_", 2, 1)));
  }
  void filling(P010_002* s) {
    for (const char* key : {"dishlayer001", "egg", "dishlayer003"}) {
      VHBase* food = s->sceneJson->getSubBase(key);
      ASSERT_TRUE(until([food] { return food->isEnabled(); }, 4));
      dragAlong(worldOf(food->nodeInstance()), centreOf(s->getBread()));
    }
    ASSERT_TRUE(until([s] { return s->getBottle()->isEnabled(); }, 4));
    step(30);
    press(1, worldOf(s->getBottle()));
    step(12);
    Vec2 finger = centreOf(s->getBread());
    for (int i = 0; i < 5 && s->getBottle()->isEnabled(); ++i) {
      finger += Vec2(i % 2 ? -2 : 2, 0);
      move(1, finger);
      step(66);
    }
    release(1);
  }
  void startPress(P010_003* s) {
    ASSERT_TRUE(until([s] { return s->getSwitch()->isEnabled(); }, 2));
    tap(worldOf(s->getSwitch()));
  }
  void decorate(P010_004* s) {
    step(60 * 5);
    for (int i = 0; i < 10; ++i) {
      for (const auto& item : s->getItemBar()->getCategoryItems()) {
        auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
        if (frame && static_cast<int>(frame->getUserTag()) == 1 + i % 4)
          tap(centreOf(frame->getChildByName(ScrollBaseLayer::kIconName)));
      }
      step(30);
    }
    ASSERT_EQ(s->getStarProgressBar()->getStarNum(), 3);
    tap(worldOf(s->nextButton));
  }
  // Carries plate k to the eater's mouth, as a finger would.
  void feed(CommonEat* s, int k, Model* eater) {
    VHSprite* plate = s->getPlate(k);
    const Vec2 start = worldOf(plate);
    press(1, start);
    step(20);
    Vec2 finger = start;
    for (int i = 1; i <= 10; ++i) {
      finger = start + (s->mouthPoint(eater) - start) * (i / 10.0f);
      move(1, finger);
      step();
    }
    finger += s->mouthPoint(eater) - worldOf(plate);
    move(1, finger);
    release(1);
    step(10);
  }
};

TEST_F(Chain, TheFourStepsAndTheFeedingSceneAwardThreeStarsForThePanini) {
  // The hub, its car arrived, the street scrolled to the panini booth: a tap.
  auto* hub = static_cast<P014*>(open(GameNumber::P014));
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(until([hub] { return !hub->isFirstArrival(); }, 15));
  engine::Node* booth = hub->sceneJson->getSubNode("010");
  ASSERT_NE(booth, nullptr);
  hub->getStrip()->scrollWithOffset(681 - centreOf(booth).x, 0, false);
  step(2);
  tap(centreOf(booth));
  P010* first = arrive<P010>(40);
  ASSERT_NE(first, nullptr);
  kitchen(first);
  if (HasFatalFailure()) return;
  P010_002* second = arrive<P010_002>(20);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getStarProgressBar()->getStarNum(), 1);
  filling(second);
  if (HasFatalFailure()) return;
  P010_003* third = arrive<P010_003>(20);
  ASSERT_NE(third, nullptr);
  startPress(third);
  if (HasFatalFailure()) return;
  // The decorating step draws its drop mask from the panini's pixels.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  P010_004* fourth = arrive<P010_004>(20);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->getStarProgressBar()->getStarNum(), 2);
  decorate(fourth);
  if (HasFatalFailure()) return;

  CommonEat* eat = arrive<CommonEat>(20);
  ASSERT_NE(eat, nullptr);
  EXPECT_EQ(eat->getStarGameNumber(), GameNumber::P010);
  ASSERT_TRUE(until([eat] { return eat->getPlate(1)->isVisible(); }, 6));
  step(2);
  EXPECT_FLOAT_EQ(eat->getPlate(1)->getScale(), 0.5f);
  EXPECT_FLOAT_EQ(eat->getPlate(1)->getContentSize().width, 450);
  feed(eat, 1, eat->getPirra());
  if (eat->getGuest()) feed(eat, 2, eat->getGuest());
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 15));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P010);
}

}  // namespace
}  // namespace carnival::test
