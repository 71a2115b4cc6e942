// The barbecue's grilling played through the scene registry, with three
// skewers handed on and with none: the shaker seasons the skewer under its
// pour point, the return hint points at the lowest unseasoned skewer, the
// fan over the fire grills every piece on the 32nd step, and leaving by
// home drops the skewers handed on while the forward switch keeps them.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "CookingFixture.h"
#include "app/Loading.h"
#include "engine/Scene.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P007.h"
#include "game/cooking/P007Barbecue002.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Ends the test binary when the frames run inside its scope take longer
// than the budget: a handler that never returns would otherwise hang the
// suite rather than fail it.
class FrameBudget {
 public:
  explicit FrameBudget(const char* what, std::chrono::seconds budget)
      : m_watch([this, what, budget] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (!m_ended.wait_for(lock, budget, [this] { return m_done; })) {
            std::fprintf(stderr, "%s did not return within its budget\n", what);
            std::_Exit(3);
          }
        }) {}
  ~FrameBudget() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_ended.notify_one();
    m_watch.join();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_done = false;
  std::thread m_watch;
};

class Grilling : public CookingFixture {
 protected:
  void TearDown() override {
    P007::releaseStaticSticks();
    CookingFixture::TearDown();
  }
  P007Barbecue002* scene() const { return dynamic_cast<P007Barbecue002*>(stageLayer()); }

  // Three skewers as the skewering leaves them: children of a scene that
  // is gone, turned and scaled onto their slots, four pieces each.
  void handOnSticks() {
    engine::RefPtr<engine::Node> old = engine::Node::create();
    for (int k = 0; k < 3; ++k) {
      VHSprite* stick = VHSprite::create("game/03_minigame/p007/stick.png", true);
      ASSERT_NE(stick, nullptr);
      float y = 70;
      for (int n = 0; n < 4; ++n) {
        const std::string file = "game/03_minigame/p007/food/" + std::string(n % 2 ? "003" : "011") + ".png";
        VHSprite* piece = VHSprite::create(file.c_str(), true);
        ASSERT_NE(piece, nullptr);
        piece->setAnchorPoint(Vec2(0.5f, 0));
        piece->setPosition(Vec2(stick->getContentSize().width / 2, y));
        y = piece->getBoundingBox().getMaxY();
        stick->addChild(piece);
      }
      stick->setRotation(410);
      stick->setScale(0.4f);
      old->addChild(stick);
      P007::m_staticStickV.emplace_back(stick);
    }
  }

  // Opens game 15 and runs until the shaker has come in and takes touches.
  P007Barbecue002* shakerIn() {
    auto* s = dynamic_cast<P007Barbecue002*>(openGame(GameNumber::P015));
    EXPECT_NE(s, nullptr);
    if (!s || !s->getShaker()) return nullptr;
    EXPECT_TRUE(until([s] { return s->getStep() == 2 && settled(s->getShaker()); }, 8));
    return s;
  }
  static bool settled(VHSprite* node) {
    // Within the float's 15 points of its place.
    return node->isEnabled() && node->getPosition().distance(node->getSavedPosition()) < 16;
  }

  // Drags the shaker so that its pour point comes onto the middle of the
  // skewer, then one more small step (the check runs before each step).
  void pourOver(engine::Node* stick) {
    VHSprite* shaker = scene()->getShaker();
    Vec2 finger = worldOf(shaker);
    press(1, finger);
    step(15);  // the shaker has come under the finger
    const engine::Size size = stick->getContentSize();
    const Vec2 target = stick->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    finger += target - P007Barbecue002::pourPoint(shaker);
    move(1, finger);
    move(1, finger + Vec2(1, 0));
    release(1);
  }
  // The positions the drag tip's finger passes during `seconds`.
  std::vector<Vec2> tipPath(double seconds) {
    std::vector<Vec2> path;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      step();
      auto* finger = scene()->sceneJson->getChildByName(KXTipHelper::kDragTipName);
      if (finger && finger->getOpacity() > 0 && finger->isVisible()) path.push_back(finger->getPosition());
    }
    return path;
  }
  static bool passes(const std::vector<Vec2>& path, const Vec2& point) {
    for (const Vec2& p : path)
      if (p.distance(point) < 2) return true;
    return false;
  }
  Vec2 placeOf(const char* key) const {
    engine::Node* node = scene()->sceneJson->getSubNode(key);
    return scene()->sceneJson->convertToNodeSpace(worldOf(node));
  }
  int grilledOverlays(int* shown) const {
    int all = 0;
    *shown = 0;
    for (const auto& stick : scene()->getSticks())
      for (engine::Node* piece : stick->getChildren())
        if (engine::Node* overlay = piece->getChildByName(P007Barbecue002::kGrilledName)) {
          ++all;
          if (overlay->getOpacity() == 255) ++*shown;
        }
    return all;
  }
  void seasonInTurn() {
    P007Barbecue002* s = scene();
    const auto& sticks = s->getSticks();
    ASSERT_EQ(sticks.size(), 3u);
    // The third first: the return hint points at the first.
    {
      // The seasoning's end sends the shaker home once; it comes back.
      FrameBudget budget("the first seasoning", std::chrono::seconds(30));
      pourOver(sticks[2].get());
      ASSERT_TRUE(until([s] { return s->getSeasonedCount() == 1; }, 3));
      step();
    }
    EXPECT_EQ(P007Barbecue002::flavourOf(sticks[2].get())->getOpacity(), 255);
    EXPECT_LT(P007Barbecue002::flavourOf(sticks[0].get())->getOpacity(), 200);
    const std::vector<Vec2> first = tipPath(5.5);
    EXPECT_TRUE(passes(first, placeOf("flavour_1")));
    EXPECT_FALSE(passes(first, placeOf("flavour_2")));
    // A seasoned skewer is passed over.
    ASSERT_TRUE(settled(s->getShaker()));
    pourOver(sticks[2].get());
    step(60);
    EXPECT_EQ(s->getSeasonedCount(), 1);
    ASSERT_TRUE(until([s] { return settled(s->getShaker()); }, 2));
    // Then the first: the hint moves on to the second.
    pourOver(sticks[0].get());
    ASSERT_TRUE(until([s] { return s->getSeasonedCount() == 2; }, 3));
    const std::vector<Vec2> second = tipPath(5.5);
    EXPECT_TRUE(passes(second, placeOf("flavour_2")));
    EXPECT_FALSE(passes(second, placeOf("flavour_1")));
    pourOver(sticks[1].get());
    ASSERT_TRUE(until([s] { return s->getSeasonedCount() == 3; }, 3));
    // The shaker leaves and the fan's step begins.
    ASSERT_TRUE(until([s] { return s->getStep() == 3; }, 2));
  }
};

TEST_F(Grilling, HandedOnSkewersTakeTheLayoutsPlacesWithTheirPiecesAndGrilledLooks) {
  handOnSticks();
  std::vector<engine::Node*> handed;
  for (const auto& stick : P007::m_staticStickV) handed.push_back(stick.get());
  P007Barbecue002* s = dynamic_cast<P007Barbecue002*>(openGame(GameNumber::P015));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->getSticks().size(), 3u);
  EXPECT_EQ(s->getProgressBar()->getStarNum(), 1);
  for (int k = 0; k < 3; ++k) {
    engine::Node* stick = s->getSticks()[k].get();
    EXPECT_EQ(stick, handed[k]);
    EXPECT_EQ(s->sceneJson->getSubNode("stick00" + std::to_string(k + 1)), stick);
    EXPECT_FLOAT_EQ(stick->getRotation(), 0);
    EXPECT_FLOAT_EQ(stick->getScale(), 1);
    EXPECT_EQ(stick->getChildrenCount(), 4u);
    // The seasoning overlay 40 px above the skewer's middle, transparent.
    engine::Sprite* flavour = P007Barbecue002::flavourOf(stick);
    ASSERT_NE(flavour, nullptr);
    EXPECT_EQ(flavour->getOpacity(), 0);
  }
  int shown = 0;
  EXPECT_EQ(grilledOverlays(&shown), 12);
  EXPECT_EQ(shown, 0);
  auto* grilled = dynamic_cast<VHSprite*>(s->getSticks()[0]->getChildren()[0]->getChildByName("foodS"));
  ASSERT_NE(grilled, nullptr);
  EXPECT_EQ(grilled->getSpriteFileName(), "game/03_minigame/p007/food/011_s.png");
  // The skewers rise onto the shelf.
  ASSERT_TRUE(until([s] { return s->getStep() == 2; }, 6));
  for (const auto& stick : s->getSticks()) {
    auto* sprite = static_cast<VHSprite*>(stick.get());
    ASSERT_TRUE(until([&] { return sprite->getPosition().distance(sprite->getSavedPosition()) < 0.5f; }, 2));
    const engine::Size size = stick->getContentSize();
    const Vec2 middle = stick->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    engine::Sprite* flavour = P007Barbecue002::flavourOf(stick.get());
    EXPECT_LT(worldOf(flavour).distance(middle + Vec2(0, 40)), 0.5f);
  }
}

TEST_F(Grilling, SeasoningInTheOrderThreeOneTwoHintsAtTheLowestUnseasonedSkewer) {
  handOnSticks();
  ASSERT_NE(shakerIn(), nullptr);
  seasonInTurn();
}

TEST_F(Grilling, TheFanGrillsEveryPieceOnItsThirtySecondStepOverTheFire) {
  P007Barbecue002* s = shakerIn();  // with no skewers handed on
  ASSERT_NE(s, nullptr);
  seasonInTurn();
  VHSprite* fan = s->getFan();
  ASSERT_TRUE(until([&] { return settled(fan); }, 5));
  engine::Node* fire = s->sceneJson->getSubNode("fire");
  // The fan held over the fire; each step overlaps it.
  Vec2 finger = worldOf(fan);
  press(1, finger);
  step(15);
  finger += worldOf(fire) - worldOf(fan);
  move(1, finger);  // the step onto the fire does not count
  for (int i = 0; i < 15; ++i) move(1, finger += Vec2(i % 2 ? -2 : 2, 0));
  EXPECT_EQ(s->getGlow()->getOpacity(), 120);
  // Letting go keeps the glow; the next drag goes on from there.
  release(1);
  ASSERT_TRUE(until([&] { return settled(fan); }, 2));
  EXPECT_EQ(s->getGlow()->getOpacity(), 120);
  finger = worldOf(fan);
  press(1, finger);
  step(15);
  finger += worldOf(fire) - worldOf(fan);
  move(1, finger);  // it came home: this step onto the fire does not count either
  for (int i = 0; i < 16; ++i) move(1, finger += Vec2(i % 2 ? -2 : 2, 0));
  EXPECT_EQ(s->getGlow()->getOpacity(), 248);
  int shown = 0;
  EXPECT_EQ(grilledOverlays(&shown), 12);
  EXPECT_EQ(shown, 0);
  move(1, finger += Vec2(2, 0));
  EXPECT_EQ(s->getGlow()->getOpacity(), 255);
  EXPECT_EQ(grilledOverlays(&shown), 12);
  EXPECT_EQ(shown, 12);
  EXPECT_FALSE(fan->isTracking());
  release(1);
  // The fan leaves; the second star; game 16 3.5 s later, the list kept.
  ASSERT_TRUE(until([s] { return s->getProgressBar()->getStarNum() == 2; }, 2));
  step(200);
  EXPECT_FALSE(Loading::s_isLoading);
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 0.5));
}

TEST_F(Grilling, LeavingByHomeDropsTheSkewersAndTheForwardSwitchKeepsThem) {
  handOnSticks();
  P007Barbecue002* s = dynamic_cast<P007Barbecue002*>(openGame(GameNumber::P015));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(until([s] { return s->homeButton && s->homeButton->isEnabled() && worldOf(s->homeButton).y < 768; }, 3));
  step(30);
  engine::RefPtr<P007Barbecue002> held(s);
  tap(worldOf(s->homeButton));
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 2));
  ASSERT_TRUE(until([&] { return !held->isRunning(); }, 10));
  EXPECT_TRUE(P007::m_staticStickV.empty());

  runScene(engine::Scene::create());
  Loading::resetForTests();
  handOnSticks();
  s = dynamic_cast<P007Barbecue002*>(openGame(GameNumber::P015));
  ASSERT_NE(s, nullptr);
  held = s;
  s->endGame();
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 4));
  ASSERT_TRUE(until([&] { return !held->isRunning(); }, 10));
  EXPECT_EQ(P007::m_staticStickV.size(), 3u);
}

}  // namespace
}  // namespace carnival::test
