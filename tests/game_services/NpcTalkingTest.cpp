// The pre-game dialogue through the scene base in a test scene of game 3
// with its talk index at 1 ("P003_1": the guest's 3.3-s line, then Pirra's
// 4.5-s one), on the virtual clock: the lines and the end, skip, home, the
// alternation of visits, and the talk index rules.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "ServicesFixture.h"
#include "app/KXActionHelper.h"
#include "app/Loading.h"
#include "config/ModelConfig.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "game/common/Model.h"
#include "game/common/NpcTalking.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

// Given without a resource folder, because plays() compares only the end of each played path.
constexpr const char* kGuestVoice = "sound/Ninaprincess_001.mp3";  // "P003:001"
constexpr const char* kPirraVoice = "sound/Pirra_005.mp3";         // "P003:002"

class Dialogue : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    if (IsSkipped()) return;
    // The index map is static and outlives a test. Fixing it at 1 picks "P003_1"; without a valid
    // index one of the two dialogues would be drawn at random.
    NpcTalking::s_talkIndexMap["P003"] = 1;
  }
  // Opens the scene of game 3 and shows its dialogue; the clock starts now.
  NpcTalking* open() {
    scene = openScene(GameNumber::P003);
    if (!scene) return nullptr;
    // Taken before the dialogue is shown, so all expected times count from the call to
    // showNpcTalking.
    start = frame();
    scene->showNpcTalking([this] { callbackAt = secondsSince(start); });
    return talking();
  }
  // Null once the dialogue has left the scene, which is how the tests see that it is over; a
  // pointer returned by open() must not be used after that.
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
  // Stays negative until the callback has run, so a test can tell "not yet" and "never" from a
  // real time; open() does not reset it.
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
  // Steps frame by frame until the condition holds or the limit is reached, and returns the time
  // in both cases. An event that never comes returns the limit, such as 3 for an expected 1.0, and
  // fails the comparison.
  auto until = [&](const std::function<bool()>& seen, double limit) {
    while (!seen() && secondsSince(start) < limit) step();
    return secondsSince(start);
  };
  EXPECT_NEAR(until([&] { return dialogue->getSkipButton()->isEnabled(); }, 3), 1.0, slack);
  EXPECT_TRUE(dialogue->getHomeButton()->isEnabled());
  EXPECT_NEAR(until([&] { return plays(kGuestVoice) > 0; }, 3), 1.2, slack);
  EXPECT_EQ(dialogue->getRightBubble()->getAnimationName(0), "aniStart");
  // The mouth runs on track 1 over the face on track 0, so either can change without the other.
  EXPECT_EQ(dialogue->getGuest()->skeleton->getPlayingAnimationName(1), "aniTalk");
  EXPECT_EQ(dialogue->getGuest()->skeleton->getAnimationName(0), "aniFunnyface004");
  EXPECT_EQ(dialogue->getLeftBubble()->getAnimationName(0), "");
  EXPECT_EQ(plays(kPirraVoice), 0);

  // After the bubble's opening the picture sits in it at its own size,
  // breathing.
  VHSkeletonAnimation* right = dialogue->getRightBubble();
  // The picture appears 0.4 s after the voice started at 1.2 s. Until then the bubble's user data
  // is null, so the cast below has to wait for it.
  EXPECT_NEAR(until([&] { return right->getUserData() != nullptr; }, 3), 1.6, slack);
  auto* picture = static_cast<engine::Node*>(right->getUserData());
  EXPECT_EQ(picture->getParent(), right);
  EXPECT_EQ(picture->getPosition(), engine::Vec2(-78, 76));
  // The picture is a child of a scaled bubble and has to carry the inverse scale: in a bubble
  // scaled to 0.5 it would need 2.
  EXPECT_NEAR(picture->getScaleX() * right->getScaleX(), 1, 1e-4);
  EXPECT_NEAR(picture->getScaleY() * right->getScaleY(), 1, 1e-4);
  EXPECT_NE(picture->getActionByTag(KXActionHelper::kTagBreath), nullptr);
  // 3.3 / 0.4 is 8.25, and only whole loops are played. Eight loops last 3.2 s, so the mouth that
  // started at 1.2 s rests at 4.4 s, while the line itself ends at 1.2 + 3.3 = 4.5 s.
  EXPECT_EQ(dialogue->getTalkLoops(), 8);  // 3.3 s of a 0.4-s mouth
  // The mouth stops after its eighth loop, just before the line ends.
  EXPECT_NEAR(until([&] { return dialogue->getGuest()->skeleton->getPlayingAnimationName(1).empty(); }, 6), 4.4, slack);
  EXPECT_EQ(dialogue->getRightBubble()->getAnimationName(0), "aniIdle");

  EXPECT_NEAR(until([&] { return dialogue->getRightBubble()->getAnimationName(0) == "aniEnd"; }, 6), 4.5, slack);
  EXPECT_EQ(dialogue->getGuest()->skeleton->getPlayingAnimationName(1), "");
  // Pirra's line starts 0.9 s after the guest's bubble began to close, so the two voices never
  // overlap.
  EXPECT_NEAR(until([&] { return plays(kPirraVoice) > 0; }, 7), 5.4, slack);
  EXPECT_EQ(dialogue->getLeftBubble()->getAnimationName(0), "aniStart");
  EXPECT_EQ(dialogue->getPirra()->skeleton->getPlayingAnimationName(1), "aniTalk");
  EXPECT_EQ(plays(kGuestVoice), 1);
  // The mirrored left bubble shows Pirra's picture unmirrored.
  VHSkeletonAnimation* left = dialogue->getLeftBubble();
  // The bubble is mirrored by a negative x scale, so the picture needs a negative one too for the
  // product below to be 1.
  ASSERT_LT(left->getScaleX(), 0);
  until([&] { return left->getUserData() != nullptr; }, 7);
  auto* pirraPicture = static_cast<engine::Node*>(left->getUserData());
  ASSERT_NE(pirraPicture, nullptr);
  EXPECT_EQ(pirraPicture->getPosition(), engine::Vec2(-81, 71));
  EXPECT_NEAR(pirraPicture->getScaleX() * left->getScaleX(), 1, 1e-4);
  EXPECT_NEAR(pirraPicture->getScaleY() * left->getScaleY(), 1, 1e-4);

  // Pirra's 4.5 s end at 5.4 + 4.5 = 9.9 s, and the dialogue counts as ended a second later.
  EXPECT_NEAR(until([&] { return dialogue->isEnded(); }, 13), 10.9, slack);
  EXPECT_EQ(plays("sound/button.mp3"), 0);
  // Being ended and calling back are two steps: the callback follows about 0.6 s later, at 11.5 s,
  // and by then the dialogue has left the scene.
  EXPECT_LT(callbackAt, 0);
  until([&] { return callbackAt >= 0; }, 13);
  EXPECT_NEAR(callbackAt, 11.5, slack);
  EXPECT_EQ(talking(), nullptr);
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P003"], 2);
}

TEST_F(Dialogue, SkipBeforeTheFirstLineEndsItWithTheButtonSound) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  // Falls in the short gap in which the skip button works (from 1.0 s) and the first line has not
  // started (1.2 s).
  runTo(start, 1.1);
  tap(centre(dialogue->getSkipButton()));
  EXPECT_TRUE(dialogue->isEnded());
  EXPECT_EQ(plays("sound/button.mp3"), 1);
  runTo(start, 3);
  EXPECT_EQ(plays(kGuestVoice), 0);
  EXPECT_EQ(plays(kPirraVoice), 0);
  // The same 0.6 s lie between end and callback as after a full dialogue: 1.1 + 0.6 = 1.7.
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
  // This is the centre of the scene's item, right under the dialogue.
  tap(engine::Vec2(300, 300));
  EXPECT_EQ(sceneTouches, 0);
  // By 12 s the dialogue is gone, its callback having come at 11.5 s. The same tap now reaches the
  // item, which proves that the first one was aimed well and was held back by the dialogue.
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
  // Far beyond the 11.5 s at which an undisturbed dialogue would have called back, so a late
  // callback would be caught.
  runTo(start, 16);
  EXPECT_LT(callbackAt, 0);
  // Leaving by the home button counts as a visit: the next one gets the other dialogue.
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P003"], 2);
}

TEST_F(Dialogue, VisitsAlternateBetweenTheTwoDialogues) {
  // With no index stored the first visit draws one of the two dialogues, so the checks below
  // compare the visits with each other and do not expect a fixed order.
  NpcTalking::s_talkIndexMap.clear();
  std::vector<std::string> keys;
  for (int visit = 0; visit < 3; ++visit) {
    NpcTalking* dialogue = open();
    ASSERT_NE(dialogue, nullptr);
    keys.push_back(dialogue->getDialogueKey());
    runTo(start, 0.5);
    // Called directly because the skip button is still disabled at 0.5 s. The dialogue is gone
    // about 0.6 s later, before the check at 1.5 s.
    dialogue->skipTalking(nullptr, nullptr);
    runTo(start, 1.5);
    ASSERT_EQ(talking(), nullptr);
  }
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_TRUE(keys[0] == "P003_1" || keys[0] == "P003_2") << keys[0];
  EXPECT_NE(keys[1], keys[0]);
  EXPECT_EQ(keys[2], keys[0]);
}

// The scene layout as drawn, y upwards: the blue background, the shadow box
// (black at alpha 120) under the yellow item box.
std::array<float, 3> sharpPixel(int x, int y) {
  // Tested before the shadow because the item lies on top: it covers the shadow's rows 260 to 269,
  // and only 250 to 259 stay visible.
  if (x >= 260 && x < 340 && y >= 260 && y < 340) return {250, 200, 40};
  if (x >= 260 && x < 340 && y >= 250 && y < 270) {
    // Black adds no colour of its own, so the background just keeps 135/255, about 0.53, of its
    // value: (40, 120, 200) becomes roughly (21, 64, 106).
    const float keep = 1 - 120.0f / 255;
    return {40 * keep, 120 * keep, 200 * keep};
  }
  return {40, 120, 200};
}

// The quick blur the still goes through: 5 x 5 linear samples 5/3 pixels
// apart, weighted 1 2 3 2 1 on each axis.
std::array<float, 3> blurredPixel(int x, int y) {
  // Linear filtering between the four pixels around a point: for px = 296.67 the columns 296 and
  // 297 are mixed at about 1/3 and 2/3.
  auto sample = [](float px, float py) {
    const int x0 = static_cast<int>(std::floor(px)), y0 = static_cast<int>(std::floor(py));
    const float fx = px - x0, fy = py - y0;
    std::array<float, 3> out{};
    for (int c = 0; c < 3; ++c) {
      const float top = sharpPixel(x0, y0)[c] * (1 - fx) + sharpPixel(x0 + 1, y0)[c] * fx;
      const float bottom = sharpPixel(x0, y0 + 1)[c] * (1 - fx) + sharpPixel(x0 + 1, y0 + 1)[c] * fx;
      out[c] = top * (1 - fy) + bottom * fy;
    }
    return out;
  };
  std::array<float, 3> sum{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      // Each axis weighs 1 2 3 2 1, which sums to 9, so the 25 products sum to 81 and the division
      // keeps flat areas unchanged. The middle sample counts 9/81, a corner 1/81.
      const float w = (3 - std::abs(i - 2)) * (3 - std::abs(j - 2)) / 81.0f;
      const auto s = sample(x + (i - 2) * 5.0f / 3, y + (j - 2) * 5.0f / 3);
      for (int c = 0; c < 3; ++c) sum[c] += w * s[c];
    }
  }
  return sum;
}

TEST_F(Dialogue, TheStillIsTheSceneLayoutBlurredOnce) {
  NpcTalking* dialogue = open();
  ASSERT_NE(dialogue, nullptr);
  engine::RenderTexture* still = dialogue->getBlurredTexture();
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->getPixelsWide(), 1363);
  EXPECT_EQ(still->getPixelsHigh(), 768);
  EXPECT_EQ(still->getParent(), dialogue);
  EXPECT_EQ(still->getLocalZOrder(), NpcTalking::kBlurZOrder);
  const engine::RefPtr<engine::Image> image = engine::adopt(still->newImage(true));
  ASSERT_NE(image.get(), nullptr);
  const int w = image->getWidth(), h = image->getHeight();
  const uint8_t* data = image->getData();
  int worst = 0, blurredEdge = 0;
  // The window reaches beyond the item and its shadow on all sides, so flat areas and soft edges
  // are both compared; every third pixel gives 40 x 40 points.
  for (int y = 236; y < 356; y += 3) {
    for (int x = 240; x < 360; x += 3) {
      // The image stores its top row first while y counts upwards, so y = 236 in 768 rows is row
      // 531; each pixel takes four bytes.
      const uint8_t* pixel = data + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
      const auto expected = blurredPixel(x, y);
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, static_cast<int>(std::lround(std::fabs(pixel[c] - expected[c]))));
      const auto sharp = sharpPixel(x, y);
      // Counts the points where blurring changes red clearly. Without enough of them a sharp,
      // unblurred still could pass the comparison as well.
      if (std::fabs(expected[0] - sharp[0]) > 20) ++blurredEdge;
    }
  }
  // Eight-bit steps in both passes and the premultiplied shadow round a little.
  EXPECT_LE(worst, 6);
  EXPECT_GT(blurredEdge, 10);  // the window spans the soft edges

  // The scene changing afterwards leaves the still as it was.
  scene->sceneJson->getSubSprite("item")->setVisible(false);
  // Gives a still that was drawn anew each frame the chance to lose the item before it is read
  // again.
  step(2);
  const engine::RefPtr<engine::Image> again = engine::adopt(still->newImage(true));
  ASSERT_NE(again.get(), nullptr);
  const size_t centre = (static_cast<size_t>(h - 1 - 300) * w + 300) * 4;
  EXPECT_EQ(again->getData()[centre], data[centre]);
  // The item's centre lies 40 from its edges, far outside the blur's reach of 10/3, so it keeps
  // its plain red of 250.
  EXPECT_NEAR(again->getData()[centre], 250, 3);
}

TEST_F(Dialogue, ThePreloadQueuesBothSpeakersOfTheNextDialogue) {
  NpcTalking::s_talkIndexMap["P004"] = 1;  // "P004_1": Pirra and "fguest_b"
  ModelConfig::InitData();
  const std::string pirra = ModelConfig::skeletonOf("pirra") + ".json";
  const std::string guest = ModelConfig::skeletonOf("fguest_b") + ".json";
  VHSkeletonDataCache* cache = VHSkeletonDataCache::getInstance();
  // Both must be absent at first, or the check at the end would prove nothing; the fixture's SetUp
  // empties this cache.
  ASSERT_EQ(cache->getSkeletonData(pirra), nullptr);
  ASSERT_EQ(cache->getSkeletonData(guest), nullptr);
  PBase::preloadNPCTalkingSkeletonResource(GameNumber::P004);
  // The skeletons are loaded in real time, so the loop runs the director without moving the
  // virtual clock and sleeps in between. The bound of 20000 rounds, at least 4 s, keeps a failed
  // load from hanging the test.
  for (int i = 0; i < 20000 && !(cache->getSkeletonData(pirra) && cache->getSkeletonData(guest)); ++i) {
    director()->mainLoop(0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_NE(cache->getSkeletonData(pirra), nullptr);
  EXPECT_NE(cache->getSkeletonData(guest), nullptr);
  // Preloading looks ahead without using up the index, so the dialogue shown next is the one that
  // was loaded.
  EXPECT_EQ(NpcTalking::getConfigKey(GameNumber::P004), "P004_1");
}

TEST(TalkIndex, GameCodesAndIndexSteps) {
  // Numbers below 3 all give "P002" and numbers above 12 all give "P012"; those in between keep
  // their own code.
  for (auto [game, code] : std::vector<std::pair<int, std::string>>{
           {1, "P002"}, {2, "P002"}, {0, "P002"}, {-4, "P002"}, {3, "P003"}, {11, "P011"}, {12, "P012"}, {25, "P012"}})
    EXPECT_EQ(NpcTalking::convertGameNoToString(static_cast<GameNumber>(game)), code) << game;
  NpcTalking::s_talkIndexMap.clear();
  // A missing entry becomes 1, and after that the index swings between 1 and 2.
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 1);
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 2);
  NpcTalking::setNextTalkIndex("P005");
  EXPECT_EQ(NpcTalking::s_talkIndexMap["P005"], 1);
  // An index outside 1 and 2 is replaced by a drawn one. The draw is stored, as getConfigKey has
  // to give the same number right after it.
  NpcTalking::s_talkIndexMap["P006"] = 7;
  const int drawn = NpcTalking::getTalkIndex("P006");
  EXPECT_TRUE(drawn == 1 || drawn == 2);
  EXPECT_EQ(NpcTalking::getConfigKey(GameNumber::P006), "P006_" + std::to_string(drawn));
  // The map is static, so entries left here would decide the dialogues of later tests.
  NpcTalking::s_talkIndexMap.clear();
}

}  // namespace
}  // namespace carnival::test
