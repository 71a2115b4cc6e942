// The whole barbecue played from the hub on the bundled resources, through
// the scene registry and the loading scene: the barbecue booth's tap, the
// skewering (the skewer's tip follows the pieces where they fly, since the
// game throws at random), the grilling (three seasonings and the fan), the
// plating (ten stickers and the next button) and the feeding scene, whose
// star dialog awards the three stars under the barbecue's number.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/GLContext.h"
#include "engine/Scene.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/NpcTalking.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/common/VScrollLayer.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P007.h"
#include "game/cooking/P007Barbecue002.h"
#include "game/cooking/P007Barbecue003.h"
#include "game/hub/P014.h"
#include "support/GameLayerFixture.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Plays the game by touches alone and moves a virtual clock by hand, 60 steps to the second. There
// is one group of helpers per scene, called in the order of play. An ASSERT that fails inside a
// helper ends that helper, and the test goes on from there.
class BarbecueRun : public GameLayerFixture {
 protected:
  void SetUp() override {
    GameLayerFixture::SetUp();
    if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
    files->setSearchPaths({scratch(), "resources/"});
    DataManager::setCurrentGiftDate();  // no daily gift in the way
    // Starts the feeding scene's source off as another game, so that the three stars and the
    // barbecue's number checked at the end must have been set by this run.
    CommonEat::setFromScene(GameNumber::P010, 1, 1);
    runScene(engine::Scene::create());
  }
  void TearDown() override {
    // The workers must be done before the loading state is reset. The empty scene then takes the
    // game's layers off the stage, and the statics are cleared after that.
    finishPreloads();
    runScene(engine::Scene::create());
    step(2);
    Loading::resetForTests();
    P014::resetForTests();
    // The skewers sit in a static list that outlives the scenes, so they need a release of their
    // own.
    P007::releaseStaticSticks();
    GameLayerFixture::TearDown();
  }

  // The loading scene's preload workers take real time; the virtual clock
  // waits for them, as a device's frames would.
  void finishPreloads() {
    // Gives up after 5000 rounds of at least a millisecond each. The loop runs with a time step of
    // 0, so waiting for a worker uses up no game time.
    for (int i = 0; i < 5000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) {
      director()->mainLoop(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The limit is game time: 3 seconds are 180 steps. The condition is asked before each step and
  // once more after the last, so one that comes true in the final step still counts.
  bool until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Runs until the scene of type T is on stage and the switch has ended.
  template <class T>
  T* arrive(double seconds) {
    T* scene = nullptr;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      // While loading is under way the stage is not looked at, so a scene is not handed out in the
      // middle of a switch. A layer of another type casts to null and the wait continues.
      scene = Loading::s_isLoading ? nullptr : dynamic_cast<T*>(stageLayer());
      if (scene) return scene;
      // Preloads are drained before each step, so slow disk work does not eat into the limit.
      finishPreloads();
      step();
    }
    return nullptr;
  }
  // Gives the node's position, which is where its anchor sits, and needs a parent. centre() gives
  // the middle of its box wherever the anchor is.
  static Vec2 worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
  static Vec2 centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  }
  // Near its saved place is enough: up to 16 units off counts as arrived.
  static bool settled(VHSprite* node) {
    return node->isEnabled() && node->getPosition().distance(node->getSavedPosition()) < 16;
  }

  // ---- the hub ----
  void openBarbecueBooth(P014* hub) {
    engine::Node* booth = hub->sceneJson->getSubLayer("007");
    ASSERT_NE(booth, nullptr);
    for (int i = 0; i < 5 && (centre(booth).x < 250 || centre(booth).x > 1110); ++i) {
      // Drags the booth towards the middle, x = 681.5, by at most 900 units a time. With the booth
      // at 1500, dx is -818.5 and the finger goes from 1090.75 to 272.25. The cap keeps both ends
      // of the drag on screen, and a booth further away takes several of the five rounds.
      const float dx = std::max(-900.0f, std::min(900.0f, 681.5f - centre(booth).x));
      drag(1, Vec2(681.5f - dx / 2, 450), Vec2(681.5f + dx / 2, 450), 12);
      step(120);
    }
    tap(centre(booth));
  }

  // ---- the skewering ----
  void skipDialogue() {
    NpcTalking* talk = nullptr;
    // The search leaves its find in `talk`, which is valid once this wait has succeeded.
    ASSERT_TRUE(until(
        [&] {
          for (engine::Node* child : stageLayer()->getChildren())
            if ((talk = dynamic_cast<NpcTalking*>(child))) return true;
          return false;
        },
        3));
    ASSERT_TRUE(until([&] { return talk->getSkipButton() && talk->getSkipButton()->isEnabled(); }, 3));
    step(30);
    tap(worldOf(talk->getSkipButton()));
  }
  static bool onScreen(engine::Node* node) {
    const Vec2 at = worldOf(node);
    return at.x > 60 && at.x < 1300 && at.y > 60 && at.y < 700;
  }
  // Holds the skewer in turn and brings its tip onto the oldest piece on
  // screen whenever it may take one, until the third skewer is full.
  void catchEverything(P007* s) {
    // Null means the finger is up. Otherwise this is the skewer under it, which may differ from
    // the current one once the game has moved on.
    VHSprite* held = nullptr;
    Vec2 finger;
    // Ends with the first star or after 90 seconds of game time; the caller checks which it was.
    for (int frame = 0; frame < 60 * 90 && s->getProgressBar()->getStarNum() < 1; ++frame) {
      VHSprite* stick = s->getCurrentStick();
      if (held && held != stick) {
        release(1);
        held = nullptr;
      }
      // A skewer is picked up when it is enabled, at rest in its place and no piece is left in the
      // air.
      if (!held && stick && stick->isEnabled() && stick->getPosition().distance(stick->getSavedPosition()) < 0.5f &&
          s->getPieceCount() == 0) {
        finger = worldOf(stick);
        press(1, finger);
        step(15);  // the skewer has come under the finger
        held = stick;
        // The 15 steps above have moved the clock, so this round skips the step at the end.
        continue;
      }
      if (held && s->isReady()) {
        for (const auto& piece : s->getFlying()) {
          if (!onScreen(piece.get())) continue;
          // Moves the finger by the gap between piece and tip, not onto the piece, since the tip
          // is away from the finger. With the tip at (470, 430) and a piece at (500, 400) the
          // finger goes by (30.5, -30). The gap is measured anew in each frame because the piece
          // flies on.
          finger += worldOf(piece.get()) - P007::tipPoint(held) + Vec2(0.5f, 0);
          move(1, finger);
          break;
        }
      }
      step();
    }
    if (held) release(1);
  }

  // ---- the grilling ----
  void pourOver(P007Barbecue002* s, engine::Node* stick) {
    VHSprite* shaker = s->getShaker();
    Vec2 finger = worldOf(shaker);
    press(1, finger);
    step(15);
    // Measured after the shaker has come under the finger; the gap from its pour point to the
    // skewer is then the way the finger has to go.
    finger += centre(stick) - P007Barbecue002::pourPoint(shaker);
    move(1, finger);
    move(1, finger + Vec2(1, 0));
    release(1);
  }
  void grill(P007Barbecue002* s) {
    ASSERT_TRUE(until([s] { return s->getStep() == 2 && settled(s->getShaker()); }, 10));
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      pourOver(s, s->getSticks()[k].get());
      ASSERT_TRUE(until([s, k] { return s->getSeasonedCount() == k + 1; }, 3));
      // After the third seasoning the shaker is not waited for; the game goes on to the fan.
      if (k < 2) {
        ASSERT_TRUE(until([s] { return settled(s->getShaker()); }, 3));
      }
    }
    VHSprite* fan = s->getFan();
    ASSERT_TRUE(until([s, fan] { return s->getStep() == 3 && settled(fan); }, 8));
    Vec2 finger = worldOf(fan);
    press(1, finger);
    step(15);
    finger += worldOf(s->sceneJson->getSubNode("fire")) - worldOf(fan);
    move(1, finger);
    // Fans to and fro by 2 units until the glow is full. After 40 moves it stops, and the check
    // below reports a glow that stayed short.
    for (int i = 0; i < 40 && s->getGlow()->getOpacity() < 255; ++i) move(1, finger += Vec2(i % 2 ? -2 : 2, 0));
    release(1);
    EXPECT_EQ(s->getGlow()->getOpacity(), 255);
  }

  // ---- the plating ----
  void decorate(P007Barbecue003* s) {
    ScrollDoubleLayer* bar = s->getPicker();
    ASSERT_TRUE(until([bar] { return bar->getCategoryList() && !bar->getCategoryList()->getItems().empty(); }, 3));
    step(60 * 4);
    VHSprite* decoIcon = nullptr;
    // Finds the category by its user string, not by its place in the list, so the order of the
    // rows does not matter.
    for (const auto& row : bar->getCategoryList()->getItems())
      for (engine::Node* child : row->getContentNode()->getChildren())
        if (auto* icon = dynamic_cast<VHSprite*>(child); icon && icon->getUserString() == "p007_deco") decoIcon = icon;
    ASSERT_NE(decoIcon, nullptr);
    tap(centre(decoIcon));
    step(40);
    for (int n = 0; n < P007Barbecue003::kUsesForStar; ++n) {
      // A tap waits until the list scrolls freely again after the one before.
      ASSERT_TRUE(until([bar] { return !bar->getItemList()->isScrollPaused(); }, 3));
      VHSprite* sticker = nullptr;
      // The sticker with tag 1 is looked up again in each round, so no pointer is kept across a
      // tap.
      for (const auto& row : bar->getCategoryItems()) {
        auto* frame = dynamic_cast<VHSprite*>(row->getContentNode());
        if (frame && static_cast<int>(frame->getUserTag()) == 1)
          sticker = dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
      }
      ASSERT_NE(sticker, nullptr);
      tap(centre(sticker));
      step(25);
    }
    EXPECT_EQ(s->getUseCount(), P007Barbecue003::kUsesForStar);
    VHButton* next = s->nextButton;
    // The button must be fully faded in as well as enabled before it is tapped.
    ASSERT_TRUE(until([next] { return next->isVisible() && next->isEnabled() && next->getOpacity() == 255; }, 3));
    tap(worldOf(next));
  }

  // ---- the feeding ----
  void feed(CommonEat* s, int k, Model* eater) {
    VHSprite* plate = s->getPlate(k);
    const Vec2 start = worldOf(plate);
    press(1, start);
    step(20);
    Vec2 finger = start;
    // Aims a little beside and below the mouth first; ten equal moves with a frame between them
    // bring the plate there, the fifth being halfway.
    const Vec2 goal = s->mouthPoint(eater) + Vec2(30, -30);
    for (int i = 1; i <= 10; ++i) {
      move(1, finger = start + (goal - start) * (i / 10.0f));
      step();
    }
    // The last move closes the gap between the plate itself and the mouth, so the release happens
    // on target even if the plate trails the finger.
    move(1, finger += s->mouthPoint(eater) - worldOf(plate));
    release(1);
  }
};

TEST_F(BarbecueRun, FromTheHubTheWholeBarbecueEndsInTheFeedingSceneWithThreeStarsForTheBarbecue) {
  engine::Scene* holder = registeredScene(GameNumber::P014);
  ASSERT_NE(holder, nullptr);
  runScene(holder);
  auto* hub = dynamic_cast<P014*>(stageLayer());
  ASSERT_NE(hub, nullptr);
  // The hub's first arrival has to be over before the booth is looked for and tapped.
  ASSERT_TRUE(until([hub] { return !hub->isFirstArrival(); }, 15));
  step(60);
  openBarbecueBooth(hub);

  P007* skewering = arrive<P007>(20);
  ASSERT_NE(skewering, nullptr);
  skipDialogue();
  ASSERT_TRUE(until([skewering] { return skewering->isTipClosed(); }, 10));
  step(45);
  catchEverything(skewering);
  ASSERT_EQ(skewering->getProgressBar()->getStarNum(), 1);
  // This static list carries the skewers out of the scene; the grilling and plating scenes are
  // checked for the same three.
  ASSERT_EQ(P007::m_staticStickV.size(), 3u);

  P007Barbecue002* grilling = arrive<P007Barbecue002>(20);
  ASSERT_NE(grilling, nullptr);
  for (const auto& stick : grilling->getSticks()) EXPECT_EQ(stick->getChildrenCount(), 4u);
  grill(grilling);

  P007Barbecue003* plating = arrive<P007Barbecue003>(20);
  ASSERT_NE(plating, nullptr);
  ASSERT_EQ(plating->getSticks().size(), 3u);
  EXPECT_EQ(plating->getSticks()[0]->getParent(), plating->getPlate());
  decorate(plating);
  // Set by the plating scene before the feeding scene arrives, replacing the values from SetUp.
  EXPECT_EQ(CommonEat::getSourceStars(), 3);

  CommonEat* feeding = arrive<CommonEat>(20);
  ASSERT_NE(feeding, nullptr);
  ASSERT_TRUE(until([feeding] { return feeding->getPlate(1)->isVisible(); }, 8));
  step(2);
  // The dish saved by the plating, at half its plate's size.
  EXPECT_FLOAT_EQ(feeding->getPlate(1)->getContentSize().width, 350);
  EXPECT_FLOAT_EQ(feeding->getPlate(1)->getContentSize().height, 250);
  feed(feeding, 1, feeding->getPirra());
  step(10);
  // The guest is asked for after the first plate has been fed, and must be there before the second
  // is carried to it.
  ASSERT_NE(feeding->getGuest(), nullptr);
  feed(feeding, 2, feeding->getGuest());
  // A star count other than 0 marks the award, which may take up to 12 seconds after the second
  // plate.
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 12));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P007);
}

}  // namespace
}  // namespace carnival::test
