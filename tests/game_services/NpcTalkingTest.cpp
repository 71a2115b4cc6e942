// The pre-game dialogue through the scene base in a test scene of game 3
// with its talk index at 1 ("P003_1": the guest's 3.3-s line, then Pirra's
// 4.5-s one), on the virtual clock: the lines and the end, skip, home, the
// alternation of visits, and the talk index rules.
#include <functional>
#include <string>

#include "ServicesFixture.h"
#include "app/Loading.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/common/Model.h"
#include "game/common/NpcTalking.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

constexpr const char* kGuestVoice = "sound/Ninaprincess_001.mp3";  // "P003:001"
constexpr const char* kPirraVoice = "sound/Pirra_005.mp3";         // "P003:002"

class Dialogue : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    if (IsSkipped()) return;
    NpcTalking::s_talkIndexMap["P003"] = 1;
  }
  // Opens the scene of game 3 and shows its dialogue; the clock starts now.
  NpcTalking* open() {
    scene = openScene(GameNumber::P003);
    if (!scene) return nullptr;
    start = frame();
    scene->showNpcTalking([this] { callbackAt = secondsSince(start); });
    return talking();
  }
  NpcTalking* talking() const {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<NpcTalking*>(child)) return found;
    return nullptr;
  }
  static engine::Vec2 centre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }

  ServiceScene* scene = nullptr;
  uint64_t start = 0;
  double callbackAt = -1;
};

TEST_F(Dialogue, TheGuestSpeaksFirstThenPirraThenItEndsAndCallsBack) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->getDialogueKey(), "P003_1");
  EXPECT_EQ(dialogue->getLocalZOrder(), NpcTalking::kDialogueZOrder);
  ASSERT_NE(dialogue->getPirra(), nullptr);
  ASSERT_NE(dialogue->getGuest(), nullptr);
  EXPECT_EQ(dialogue->getGuest()->modelName, "dudu");
  ASSERT_NE(dialogue->getSkipButton(), nullptr);
  EXPECT_FALSE(dialogue->getSkipButton()->isEnabled());

  // Each step may start up to a few frames after its time: every hand-over
  // to another node's action begins on the next frame.
  const double slack = 4.0 / 60;
  auto until = [&](const std::function<bool()>& seen, double limit) {
    while (!seen() && secondsSince(start) < limit) step();
    return secondsSince(start);
  };
  EXPECT_NEAR(until([&] { return dialogue->getSkipButton()->isEnabled(); }, 3), 1.0, slack);
  EXPECT_TRUE(dialogue->getHomeButton()->isEnabled());
  EXPECT_NEAR(until([&] { return plays(kGuestVoice) > 0; }, 3), 1.2, slack);
  EXPECT_EQ(dialogue->getRightBubble()->getAnimationName(0), "aniStart");
  EXPECT_EQ(dialogue->getGuest()->skeleton->getPlayingAnimationName(1), "aniTalk");
  EXPECT_EQ(dialogue->getGuest()->skeleton->getAnimationName(0), "aniFunnyface004");
  EXPECT_EQ(dialogue->getLeftBubble()->getAnimationName(0), "");
  EXPECT_EQ(plays(kPirraVoice), 0);

  EXPECT_NEAR(until([&] { return dialogue->getRightBubble()->getAnimationName(0) == "aniEnd"; }, 6), 4.5, slack);
  EXPECT_EQ(dialogue->getGuest()->skeleton->getPlayingAnimationName(1), "");
  EXPECT_NEAR(until([&] { return plays(kPirraVoice) > 0; }, 7), 5.4, slack);
  EXPECT_EQ(dialogue->getLeftBubble()->getAnimationName(0), "aniStart");
  EXPECT_EQ(dialogue->getPirra()->skeleton->getPlayingAnimationName(1), "aniTalk");
  EXPECT_EQ(plays(kGuestVoice), 1);

  EXPECT_NEAR(until([&] { return dialogue->isEnded(); }, 13), 10.9, slack);
  EXPECT_EQ(plays("sound/button.mp3"), 0);
  EXPECT_LT(callbackAt, 0);
  until([&] { return callbackAt >= 0; }, 13);
  EXPECT_NEAR(callbackAt, 11.5, slack);
  EXPECT_EQ(talking(), nullptr);
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P003"], 2);
}

TEST_F(Dialogue, SkipBeforeTheFirstLineEndsItWithTheButtonSound) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  runTo(start, 1.1);
  tap(centre(dialogue->getSkipButton()));
  EXPECT_TRUE(dialogue->isEnded());
  EXPECT_EQ(plays("sound/button.mp3"), 1);
  runTo(start, 3);
  EXPECT_EQ(plays(kGuestVoice), 0);
  EXPECT_EQ(plays(kPirraVoice), 0);
  EXPECT_NEAR(callbackAt, 1.7, 4.0 / 60);
  EXPECT_EQ(talking(), nullptr);
}

TEST_F(Dialogue, WhileItShowsTouchesDoNotReachTheScene) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  int sceneTouches = 0;
  auto* item = dynamic_cast<VHBase*>(scene->sceneJson->getSubNode("item"));
  ASSERT_NE(item, nullptr);
  item->setOnClick([&](engine::Node*, VHTouchEvent*) { ++sceneTouches; });
  runTo(start, 2);
  tap(engine::Vec2(300, 300));
  EXPECT_EQ(sceneTouches, 0);
  runTo(start, 12);
  tap(engine::Vec2(300, 300));
  EXPECT_EQ(sceneTouches, 1);
}

TEST_F(Dialogue, HomeLeavesForTheHubAdvancesTheIndexAndNeverCallsBack) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  runTo(start, 1.5);
  tap(centre(dialogue->getHomeButton()));
  EXPECT_TRUE(switching());
  EXPECT_TRUE(untilHub());
  runTo(start, 16);
  EXPECT_LT(callbackAt, 0);
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P003"], 2);
}

TEST_F(Dialogue, VisitsAlternateBetweenTheTwoDialogues) {
  NpcTalking::s_talkIndexMap.clear();
  std::vector<std::string> keys;
  for (int visit = 0; visit < 3; ++visit) {
    NpcTalking* dialogue = open();
    ASSERT_NE(dialogue, nullptr);
    keys.push_back(dialogue->getDialogueKey());
    runTo(start, 0.5);
    dialogue->skipTalking(nullptr, nullptr);
    runTo(start, 1.5);
    ASSERT_EQ(talking(), nullptr);
  }
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_TRUE(keys[0] == "P003_1" || keys[0] == "P003_2") << keys[0];
  EXPECT_NE(keys[1], keys[0]);
  EXPECT_EQ(keys[2], keys[0]);
}

TEST(TalkIndex, GameCodesAndIndexSteps) {
  for (auto [game, code] : std::vector<std::pair<int, std::string>>{
           {1, "P002"}, {2, "P002"}, {0, "P002"}, {-4, "P002"}, {3, "P003"}, {11, "P011"}, {12, "P012"}, {25, "P012"}})
    EXPECT_EQ(NpcTalking::convertGameNoToString(static_cast<GameNumber>(game)), code) << game;
  NpcTalking::s_talkIndexMap.clear();
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 1);
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 2);
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 1);
  NpcTalking::s_talkIndexMap["P006"] = 7;
  const int drawn = NpcTalking::getTalkIndex("P006");
  EXPECT_TRUE(drawn == 1 || drawn == 2);
  EXPECT_EQ(NpcTalking::getConfigKey(GameNumber::P006), "P006_" + std::to_string(drawn));
  NpcTalking::s_talkIndexMap.clear();
}

}  // namespace
}  // namespace carnival::test
