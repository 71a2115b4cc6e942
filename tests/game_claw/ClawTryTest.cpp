// Whole tries of the claw machine, played through the event dispatcher: the
// claw lowered at the carriage's home (case x 300) catches the toy standing
// on the first toy place; tests choose that toy by swapping bodies. Wins off
// hook 1 and in the chute, the stuck claw, the props, the result and the
// way on through the doll room to the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ClawFixture.h"
#include "app/DataManager.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/hub/P004.h"
#include "game/hub/P004Show.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using engine::Vec2;

constexpr float kPtm = 32;
// The prop after this one comes next: 0 "boom", 1 "light", 2 "magnet".
constexpr int kBeforeBomb = 2;
constexpr int kBeforeMagnet = 1;
constexpr int kBeforeLamp = 0;
// The magnet, turned on its side, is gripped firmly a little right of the
// claw's middle.
constexpr float kMagnetRight = 0.5f;

class ClawTry : public ClawFixture {
 protected:
  VHSprite* coin(int i) const { return dynamic_cast<VHSprite*>(layoutNode("coin_" + std::to_string(i))); }
  VHSprite* icon(int i) const { return dynamic_cast<VHSprite*>(layoutNode("icon_00" + std::to_string(i))); }
  VHSprite* place(int k) const { return dynamic_cast<VHSprite*>(layoutNode("toy_00" + std::to_string(k))); }
  // `toy` goes under the claw (`right` metres right of its middle), and the
  // toy standing there (if any) to where `toy` stood.
  void underTheClaw(VHSprite* toy, float right = 0) {
    b2Body* body = P004::bodyOfNode(toy);
    if (!body) return;
    const b2Vec2 was = body->GetPosition();
    if (b2Body* there = P004::bodyOfNode(firstPlace); there && there != body) {
      there->SetTransform(b2Vec2(was.x, was.y + 0.1f), 0);
      there->SetAwake(true);
    }
    body->SetTransform(b2Vec2(firstPlaceAt.x + right, firstPlaceAt.y + 0.1f), 0);
    body->SetAwake(true);
    firstPlace = toy;
    step(30);
  }
  // Puts the toy's centre inside the chute; it is won in the next frame.
  void intoTheChute(P004* scene, VHSprite* toy) {
    b2Body* body = P004::bodyOfNode(toy);
    const Vec2 inside = scene->getBoxLayer()->convertToWorldSpace(Vec2(75, 100));
    body->SetTransform(b2Vec2(inside.x / kPtm, inside.y / kPtm), 0);
    body->SetAwake(true);
    step();
  }
  P004* start(int propBefore) {
    P004::setLastPropForTests(propBefore);
    P004* scene = playing();
    if (!scene) return nullptr;
    firstPlace = place(1);
    firstPlaceAt = P004::bodyOfNode(firstPlace)->GetPosition();
    // Right under the claw, between the hooks.
    firstPlaceAt.x = (scene->getHook1Body()->GetPosition().x + scene->getHook2Body()->GetPosition().x) / 2;
    return scene;
  }
  // A coin into the slot, the grab button, and the frames until the try is
  // over (`during(step)` runs before each frame). False when it never ends.
  bool playTry(P004* scene, const std::function<void()>& during = {}) {
    const int left = scene->getCoinsLeft();
    VHSprite* next = coin(6 - left);
    if (!next) return false;
    const Vec2 from = worldOf(next);
    const Vec2 slot = worldOf(layoutNode("coin_s"));
    drag(1, from, slot + Vec2(30, -30), 6, [this] { step(); });
    advance(1.2);
    if (scene->getCoinsLeft() != left - 1) return false;
    tap(worldOf(layoutNode("ok")));
    return until(
        [&] {
          if (during) during();
          return scene->getStep() == P004::kWaitCoin || scene->getStep() == P004::kOver;
        },
        20);
  }
  static bool contains(const std::vector<engine::RefPtr<VHSprite>>& list, const VHSprite* toy) {
    return std::any_of(list.begin(), list.end(), [toy](const auto& held) { return held.get() == toy; });
  }
  static VHSkeletonAnimation* propSkeleton(P004* scene) {
    return dynamic_cast<VHSkeletonAnimation*>(scene->getPropSprite()->getChildByName("prop"));
  }
  // The lose picture on the scene, or null.
  static VHSprite* losePicture(P004* scene) {
    for (engine::Node* child : scene->getChildren())
      if (auto* sprite = dynamic_cast<VHSprite*>(child))
        if (sprite->getSpriteFileName() == "game/03_minigame/p012/lose.png") return sprite;
    return nullptr;
  }
  QBModalDialog* starDialog() const {
    engine::Node* scene = stageLayer();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* dialog = dynamic_cast<QBModalDialog*>(child))
        if (dialog->getLocalZOrder() == PBase::kStarDialogZOrder) return dialog;
    return nullptr;
  }

  VHSprite* firstPlace = nullptr;
  b2Vec2 firstPlaceAt;
};

TEST_F(ClawTry, ADollThatFallsOffHook1OverTheChuteIsCountedTakesPrizePlace1AndTicksItsIcon) {
  P004* scene = start(kBeforeLamp);
  ASSERT_NE(scene, nullptr);
  VHSprite* doll = scene->getMachineDolls().front().get();
  ASSERT_EQ(icon(1)->getUserString(), doll->getUserString());
  underTheClaw(doll);
  engine::AudioEngine::clearCallLog();
  int wonAt = -1;
  ASSERT_TRUE(playTry(scene, [&] {
    if (wonAt < 0 && contains(scene->getWonDolls(), doll)) wonAt = scene->getStep();
  }));
  // Won during the release, by the end of its contact with hook 1.
  EXPECT_EQ(wonAt, P004::kReleasing);
  ASSERT_EQ(scene->getWonDolls().size(), 1u);
  EXPECT_EQ(scene->getWonDolls().front().get(), doll);
  EXPECT_EQ(P004::bodyOfNode(doll), nullptr);
  EXPECT_FALSE(contains(scene->getMachineDolls(), doll));
  EXPECT_EQ(scene->getToysLeft(), 5);
  EXPECT_EQ(scene->getPrizeSlot(), 1);
  EXPECT_EQ(doll->getParent(), layoutNode("back")->getParent());
  EXPECT_NEAR(doll->getPosition().distance(layoutNode("toy_001_0")->getPosition()), 0, 0.01f);
  EXPECT_FALSE(icon(1)->isSelected());
  EXPECT_TRUE(icon(2)->isSelected());
  EXPECT_EQ(plays("P004_018.mp3"), 1);
  EXPECT_EQ(plays("Common_012.mp3"), 1);
  // A try that won something has no "nothing won" voice.
  EXPECT_EQ(plays("Pirra_011.mp3"), 0);
  EXPECT_EQ(scene->getStep(), P004::kWaitCoin);
  EXPECT_EQ(scene->getCoinsLeft(), 4);

  // The next try catches nothing (the first place is empty): the voice.
  engine::AudioEngine::clearCallLog();
  ASSERT_TRUE(playTry(scene));
  EXPECT_EQ(scene->getWonDolls().size(), 1u);
  EXPECT_EQ(plays("Pirra_011.mp3"), 1);
}

TEST_F(ClawTry, AClawHeldDownOpensItsHooksFiveSecondsIntoTheLift) {
  P004* scene = start(kBeforeLamp);
  ASSERT_NE(scene, nullptr);
  b2Body* bar = nullptr;
  int liftFrame = -1;
  int openFrame = -1;
  int frameNo = 0;
  float slideAfterOpen = 0;
  ASSERT_TRUE(playTry(scene, [&] {
    ++frameNo;
    if (scene->getStep() == P004::kLifting && !bar) {
      // A shelf across the case just above the claw keeps it down.
      liftFrame = frameNo;
      b2BodyDef def;
      const float top = scene->getClawBody()->GetFixtureList()->GetAABB(0).upperBound.y + 0.3f;
      def.position = b2Vec2(0, top);
      bar = scene->getWorld()->CreateBody(&def);
      b2EdgeShape edge;
      edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(60, 0));
      bar->CreateFixture(&edge, 0);
    }
    if (bar && openFrame < 0 && scene->getHook1Joint()->GetMotorSpeed() == 10) {
      openFrame = frameNo;
      slideAfterOpen = scene->getSlideJoint()->GetMotorSpeed();
    }
    if (openFrame > 0 && frameNo == openFrame + 31) {
      // Pushed down for 0.5 s, then up again; the shelf goes and it rises.
      EXPECT_EQ(scene->getSlideJoint()->GetMotorSpeed(), 4);
      scene->getWorld()->DestroyBody(bar);
      bar = reinterpret_cast<b2Body*>(1);
    }
  }));
  ASSERT_GT(openFrame, 0);
  // 4999 ms after the lift began (the lift's frame counts from its start).
  EXPECT_NEAR((openFrame - liftFrame) / 60.0, 5.0, 2 / 60.0);
  EXPECT_EQ(slideAfterOpen, -4);
  EXPECT_EQ(scene->getHook2Joint()->GetMotorSpeed(), -20);  // opened again over the chute
  EXPECT_EQ(scene->getCoinsLeft(), 4);
}

TEST_F(ClawTry, TheMagnetTakesTheFirstTwoDollsAndTheyCountWhenTheMagnetIsWon) {
  P004* scene = start(kBeforeMagnet);
  ASSERT_NE(scene, nullptr);
  VHSprite* magnet = scene->getPropSprite();
  ASSERT_EQ(magnet->getUserString(), "magnet");
  VHSprite* first = scene->getMachineDolls()[0].get();
  VHSprite* second = scene->getMachineDolls()[1].get();
  underTheClaw(magnet, kMagnetRight);
  engine::AudioEngine::clearCallLog();
  bool pulled = false;
  ASSERT_TRUE(playTry(scene, [&] {
    if (pulled || !scene->getMagnetDoll(1)) return;
    pulled = true;
    // Parked away and hidden, asleep; their copies ride on the magnet.
    EXPECT_EQ(scene->getMagnetDoll(1), first);
    EXPECT_EQ(scene->getMagnetDoll(2), second);
    for (VHSprite* doll : {first, second}) {
      EXPECT_FALSE(doll->isVisible());
      ASSERT_NE(P004::bodyOfNode(doll), nullptr);
      EXPECT_FALSE(P004::bodyOfNode(doll)->IsAwake()) << (doll == first);
      EXPECT_GT(P004::bodyOfNode(doll)->GetPosition().x * kPtm, 62 * kPtm);
    }
    EXPECT_NE(magnet->getChildByName("doll1"), nullptr);
    EXPECT_NE(magnet->getChildByName("doll2"), nullptr);
    EXPECT_EQ(scene->getToysLeft(), 6);
  }));
  ASSERT_TRUE(pulled);
  EXPECT_EQ(plays("P004_017.mp3"), 1);
  // The magnet was won off hook 1: it and its two dolls.
  EXPECT_EQ(P004::bodyOfNode(magnet), nullptr);
  ASSERT_EQ(scene->getWonDolls().size(), 2u);
  EXPECT_EQ(scene->getWonDolls()[0].get(), first);
  EXPECT_EQ(scene->getWonDolls()[1].get(), second);
  EXPECT_EQ(scene->getToysLeft(), 3);
  EXPECT_EQ(scene->getMagnetDoll(1), nullptr);
  EXPECT_FALSE(icon(1)->isSelected());
  EXPECT_FALSE(icon(2)->isSelected());
  EXPECT_TRUE(icon(3)->isSelected());
  EXPECT_EQ(scene->getMachineDolls().size(), 3u);
}

TEST_F(ClawTry, AMagnetLiftedWithNoDollLeftTakesNoneAndTheGameEndsWithTheLosePicture) {
  P004* scene = start(kBeforeMagnet);
  ASSERT_NE(scene, nullptr);
  VHSprite* magnet = scene->getPropSprite();
  // All five dolls go down the chute: won, ticked, but not counted.
  while (!scene->getMachineDolls().empty()) intoTheChute(scene, scene->getMachineDolls().front().get());
  EXPECT_EQ(scene->getToysLeft(), 1);
  underTheClaw(magnet, kMagnetRight);
  engine::AudioEngine::clearCallLog();
  bool armed = false;
  ASSERT_TRUE(playTry(scene, [&] { armed = armed || scene->isMagnetArmed(); }));
  EXPECT_TRUE(armed);
  EXPECT_EQ(scene->getMagnetDoll(1), nullptr);
  EXPECT_EQ(plays("P004_017.mp3"), 0);
  EXPECT_EQ(magnet->getChildByName("doll1"), nullptr);
  // The magnet was the last toy: the game is over with no doll counted.
  EXPECT_EQ(scene->getToysLeft(), 0);
  EXPECT_EQ(scene->getStep(), P004::kOver);
  EXPECT_TRUE(scene->getWonDolls().empty());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(icon(i)->isSelected());
  advance(1);
  EXPECT_NE(losePicture(scene), nullptr);
  ASSERT_NE(starDialog(), nullptr);
  advance(1.5);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 1);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P004);
}

TEST_F(ClawTry, TheBombGoesOffIsNeverWonAndTheGameEndsByTheCoins) {
  P004* scene = start(kBeforeBomb);
  ASSERT_NE(scene, nullptr);
  VHSprite* bomb = scene->getPropSprite();
  ASSERT_EQ(bomb->getUserString(), "boom");
  underTheClaw(bomb);
  engine::AudioEngine::clearCallLog();
  ASSERT_TRUE(playTry(scene));
  EXPECT_EQ(P004::bodyOfNode(bomb), nullptr);
  EXPECT_NE(bomb->getParent(), nullptr);  // the sprite stays
  EXPECT_EQ(propSkeleton(scene)->getPlayingAnimationName(0), "aniBoom");
  EXPECT_EQ(plays("P004_016.mp3"), 1);
  EXPECT_EQ(scene->getToysLeft(), 6);
  EXPECT_EQ(scene->getPrizeSlot(), 0);
  for (int coins = 4; coins > 0; --coins) ASSERT_TRUE(playTry(scene)) << coins;
  EXPECT_EQ(scene->getCoinsLeft(), 0);
  EXPECT_EQ(scene->getStep(), P004::kOver);
  EXPECT_GE(scene->getToysLeft(), 1);
}

TEST_F(ClawTry, TheResultGivesStarsByCaughtTargetsAndCountedDolls) {
  // Dolls by their index in the machine's list (0 .. 2 are the targets):
  // those caught by the claw in turn, those sent down the chute first.
  struct Case {
    const char* name;
    std::vector<int> caught;
    std::vector<int> chute;
    int stars;
  } cases[] = {
      {"nothing counted, even with a target down the chute: lose", {}, {0}, 1},
      {"one target", {0}, {}, 1},
      {"one other doll", {3}, {}, 1},
      {"two other dolls", {3, 4}, {}, 2},
      {"two targets", {0, 1}, {}, 3},
      {"one doll, two targets down the chute", {3}, {0, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P004* scene = start(kBeforeLamp);
    ASSERT_NE(scene, nullptr);
    std::vector<VHSprite*> dolls;
    for (const auto& doll : scene->getMachineDolls()) dolls.push_back(doll.get());
    for (int i : c.chute) intoTheChute(scene, dolls[i]);
    // The lamp stands under the claw when nothing is to be caught.
    if (c.caught.empty()) underTheClaw(scene->getPropSprite());
    for (int tryNo = 0; tryNo < 5; ++tryNo) {
      if (tryNo < static_cast<int>(c.caught.size())) underTheClaw(dolls[c.caught[tryNo]]);
      ASSERT_TRUE(playTry(scene)) << tryNo;
    }
    ASSERT_EQ(scene->getStep(), P004::kOver);
    ASSERT_EQ(scene->getWonDolls().size(), c.caught.size());
    const int n = static_cast<int>(c.caught.size());
    if (n == 0) {
      advance(1);
      // It grows in after 0.3 s, turning once, for 0.5 s.
      VHSprite* lose = losePicture(scene);
      ASSERT_NE(lose, nullptr);
      EXPECT_EQ(lose->getLocalZOrder(), 9010);
      EXPECT_NEAR(lose->getScale(), 1, 1e-4f);
      ASSERT_NE(starDialog(), nullptr);
      advance(1.5);
      EXPECT_EQ(MainEvents::getStarEvent().stars, 1);
      EXPECT_EQ(P004Show::getStarNumber(), 0);
      continue;
    }
    EXPECT_EQ(P004Show::getStarNumber(), c.stars);
    EXPECT_EQ(starDialog(), nullptr);
    // The dialog of n dolls shows their pictures; they wait to be collected.
    QBModalDialog* dialog = nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<QBModalDialog*>(child)) dialog = found;
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContentNode();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getName(), "show_layer_" + std::to_string(n));
    for (int i = 1; i <= n; ++i) {
      VHSprite* show = dynamic_cast<VHSprite*>(content->getChildByName("show_" + std::to_string(i)));
      ASSERT_NE(show, nullptr);
      EXPECT_EQ(show->getSpriteFileName(), dolls[c.caught[i - 1]]->getSpriteFileName());
      EXPECT_TRUE(DataManager::isWaitItemGetted(dolls[c.caught[i - 1]]->getUserString()));
    }
  }
}

TEST_F(ClawTry, AfterAGameWithDollsTheDollRoomsNextButtonOpensTheStarDialogAndTheHubCountsTheStars) {
  P004* scene = start(kBeforeLamp);
  ASSERT_NE(scene, nullptr);
  std::vector<VHSprite*> dolls;
  for (const auto& doll : scene->getMachineDolls()) dolls.push_back(doll.get());
  for (int tryNo = 0; tryNo < 5; ++tryNo) {
    if (tryNo < 2) underTheClaw(dolls[tryNo]);
    ASSERT_TRUE(playTry(scene)) << tryNo;
  }
  ASSERT_EQ(scene->getWonDolls().size(), 2u);
  ASSERT_EQ(P004Show::getStarNumber(), 3);
  const int before = DataManager::getTotalStars();
  // 3 s later the doll room, through the loading scene.
  ASSERT_TRUE(until([this] { return room() != nullptr; }, 20));
  P004Show* shown = room();
  // The two new dolls jump in; one is dragged and let go.
  advance(6);
  ASSERT_FALSE(shown->getToys().empty());
  VHButton* next = shown->nextButton;
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->getUserString(), PBase::kButtonVisible);
  VHSkeletonAnimation* doll = shown->getToys().front().get();
  const Vec2 from = worldOf(doll) + Vec2(0, 40);
  drag(1, from, Vec2(700, 440), 6, [this] { step(); });
  advance(1.5);
  ASSERT_EQ(next->getUserString(), PBase::kButtonVisible);
  tap(worldOf(next));
  advance(0.1);
  ASSERT_NE(starDialog(), nullptr);
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 3));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);
  // The dialog leads back to the hub, which lands the award in the total.
  ASSERT_TRUE(until([] { return dynamic_cast<P014*>(stageLayer()) != nullptr; }, 30));
  ASSERT_TRUE(until([before] { return DataManager::getTotalStars() == before + 3; }, 30));
}

}  // namespace
}  // namespace carnival::test
