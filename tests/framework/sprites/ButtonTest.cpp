// Buttons clicked through the dispatcher: click bounce, press feedback,
// idle animations, click sound and title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpritesFixture.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "framework/core/VHButton.h"
#include "support/Input.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// An action's first frame only starts it: one of duration d is done d × 60
// + 1 frames after it began.
constexpr int kStartFrame = 1;
// This path is relative: SetUp writes the file under scratch(), and soundsPlayed looks for it as a
// substring, so a logged full path matches as well.
constexpr const char* kClickSound = "sounds/click.wav";
const Vec2 kCentre(300, 300);
// Placed buttons are 200 wide and centred on x 300. Even at scale 2 and a 1.2 bounce they reach
// only x 540, so a touch at x 600 misses them.
const Vec2 kOutside(600, 300);

class ButtonTest : public SpritesFixture {
 protected:
  void SetUp() override {
    SpritesFixture::SetUp();
    engine::AudioEngine::end();
    // Clearing after end() gives each test an empty log, so soundsPlayed can be compared with
    // plain totals.
    engine::AudioEngine::clearCallLog();
    writeWav(scratch() + kClickSound, 0.2);
    VHUtils::addEffect("click", kClickSound);
    writePicture("button.png", 200, 100);
  }
  void TearDown() override {
    // Effects are registered through static calls, so they would outlast the fixture object if
    // they were not removed here.
    VHUtils::clearAllEffect();
    engine::AudioEngine::end();
    SpritesFixture::TearDown();
  }

  // A 200 x 100 button centred on kCentre, at scale `scale`, counting its
  // clicks, put on stage (which saves its scale).
  VHButton* placed(VHButton::ClickAniType click, VHButton::NormalAniType idle, float scale = 1.0f) {
    VHButton* button = VHButton::create("button.png");
    button->setPosition(kCentre);
    // The scale has to be set before addChild, because the animations work from the scale saved on
    // entering the stage.
    button->setScale(scale);
    button->setClickAniType(click);
    button->setNormalAniType(idle);
    button->setClickSoundName("click");
    // The callback captures the fixture, so all buttons made in one test share the same counter.
    button->setOnClick([this](engine::Node*, VHTouchEvent*) { ++clicks; });
    scene()->addChild(button);
    return button;
  }
  // Returns the total since SetUp, not since the last call. Log entries for operations other than
  // play are skipped.
  static int soundsPlayed() {
    int n = 0;
    for (const auto& call : engine::AudioEngine::callLog())
      if (call.op == "play" && call.path.find(kClickSound) != std::string::npos) ++n;
    return n;
  }
  // An action leaves its node when it finishes, so a null lookup means it has ended, was stopped
  // or was not started.
  static bool running(VHButton* button, int tag) { return button->getActionByTag(tag) != nullptr; }

  // GoogleTest builds a new fixture object for each test, so this starts at zero every time.
  int clicks = 0;
};

TEST_F(ButtonTest, ClickBounceScalesFromTheSavedScaleAndDropsClicksWhileItRuns) {
  VHButton* button = placed(VHButton::kClickAniScale, VHButton::kNormalAniNone, 2.0f);
  EXPECT_FLOAT_EQ(button->getSavedScale(), 2.0f);
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(soundsPlayed(), 1);
  EXPECT_TRUE(running(button, VHButton::kTagClickAni));
  // Six frames are 0.1 s, the length of the first upward step, and the extra frame is the one that
  // only starts the action.
  step(6 + kStartFrame);
  // The peak is 1.2 times the saved scale: 2.0 × 1.2 = 2.4. A bounce that ignored the saved scale
  // would head for 1.2 instead.
  EXPECT_NEAR(button->getScaleX(), 2.4f, 0.01f);

  advance(0.3);  // the second lift comes 0.4 s after the first
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(soundsPlayed(), 1);

  // About 0.7 s after the first lift the bounce is over, so the button is back at its saved scale
  // and accepts clicks again.
  advance(0.3);
  EXPECT_FALSE(running(button, VHButton::kTagClickAni));
  EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
  tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(soundsPlayed(), 2);
}

TEST_F(ButtonTest, DefaultButtonClicksWithoutSoundOrAnimation) {
  VHButton* button = VHButton::create("button.png");
  button->setPosition(kCentre);
  button->setOnClick([this](engine::Node*, VHTouchEvent*) { ++clicks; });
  scene()->addChild(button);
  tap(kCentre);
  step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(soundsPlayed(), 0);
  // Counts actions under any tag, so it also catches an animation that running() would not be
  // asked about.
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(ButtonTest, DefaultsApplyToButtonsCreatedAfterwards) {
  VHButton::setDefaultClickAniType(VHButton::kClickAniScale);
  VHButton::setDefaultNormalAniType(VHButton::kNormalAniBreathe);
  VHButton::setDefaultClickSoundName("click");
  VHButton* button = VHButton::create();
  // The defaults are static, so they are reset before the checks: later tests start from none, and
  // the checks show that the button kept the values it was created with.
  VHButton::setDefaultClickAniType(VHButton::kClickAniNone);
  VHButton::setDefaultNormalAniType(VHButton::kNormalAniNone);
  VHButton::setDefaultClickSoundName(nullptr);
  EXPECT_EQ(button->getClickAniType(), VHButton::kClickAniScale);
  EXPECT_EQ(button->getNormalAniType(), VHButton::kNormalAniBreathe);
  EXPECT_EQ(button->getClickSoundName(), "click");
  EXPECT_EQ(VHButton::create()->getClickSoundName(), "");
}

TEST_F(ButtonTest, UnknownSoundKeyPlaysNothingButTheClickStillCounts) {
  VHButton* button = placed(VHButton::kClickAniNone, VHButton::kNormalAniNone);
  // Replaces the key set by placed() with one that was not registered through addEffect. The
  // failed lookup must not keep the click callback from running.
  button->setClickSoundName("no-such-key");
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(soundsPlayed(), 0);
}

TEST_F(ButtonTest, PressFeedbackSquashesBouncesAndNeverMoves) {
  VHButton* button = placed(VHButton::kClickAniPress, VHButton::kNormalAniBreathe);
  // The button may be moved, which gives the position checks below their meaning: the drag could
  // have shifted it, yet must not.
  EXPECT_TRUE(button->isMoveAble());
  EXPECT_TRUE(running(button, VHButton::kTagNormalAni));

  press(1, kCentre);
  // The idle and press animations both drive the scale, so the press has to stop the idle one
  // first.
  EXPECT_FALSE(running(button, VHButton::kTagNormalAni));
  EXPECT_TRUE(running(button, VHButton::kTagPressAni));
  EXPECT_TRUE(button->isPressed());
  step(6 + kStartFrame);
  // The squash widens X to 1.1 and flattens Y to 0.8 of the saved scale, here 1.0.
  EXPECT_NEAR(button->getScaleX(), 1.1f, 0.01f);
  EXPECT_NEAR(button->getScaleY(), 0.8f, 0.01f);

  // Leaving the button ends the pressed state and starts the lift bounce although the finger is
  // still down.
  move(1, kOutside);
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(running(button, VHButton::kTagLiftAni));
  advance(0.6);
  step(kStartFrame);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);

  // The same touch comes back to (305, 300), inside the button, and presses it again without a new
  // touch beginning.
  move(1, kCentre + Vec2(5, 0));
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(running(button, VHButton::kTagPressAni));
  step(6);
  release(1);
  EXPECT_TRUE(running(button, VHButton::kTagLiftAni));
  // The idle animation waits for the lift bounce to end. Starting it at once would put two
  // animations on the same scale.
  EXPECT_FALSE(running(button, VHButton::kTagNormalAni));
  advance(0.54);
  step(kStartFrame);
  EXPECT_FALSE(running(button, VHButton::kTagLiftAni));
  EXPECT_TRUE(running(button, VHButton::kTagNormalAni));
  EXPECT_EQ(button->getPosition(), kCentre);
  // The finger strayed: no click.
  EXPECT_EQ(clicks, 0);

  // A fresh touch clicks normally, so straying spoils only the touch that strayed.
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(soundsPlayed(), 1);
}

// The bounce after a finger leaves the button and the one after it lifts
// differ in their third step: 1.12 and 1.1 times the saved scale.
TEST_F(ButtonTest, EachPressBounceReachesItsOwnHeights) {
  struct Case {
    const char* what;
    bool lift;  // lifted on the button, else dragged off it
    // Successive highest X scales for a saved scale of 2.0. The dragged case's 2.4, 2.24 and 2.1
    // are 1.2, 1.12 and 1.05 times that scale.
    float peaks[3];
  } cases[] = {
      {"dragged off", false, {2.4f, 2.24f, 2.1f}},
      {"lifted", true, {2.4f, 2.2f, 2.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VHButton* button = placed(VHButton::kClickAniPress, VHButton::kNormalAniNone, 2.0f);
    press(1, kCentre);
    // Lets the squash finish, so that both cases start their bounce from the same scale.
    step(6 + kStartFrame);
    if (c.lift) {
      release(1);
    } else {
      move(1, kOutside);
    }
    std::vector<float> scales;
    // 45 frames are 0.75 s, longer than the whole bounce. Single steps are needed because a peak
    // can only be found from the scale of every frame.
    for (int i = 0; i < 45; ++i) {
      step();
      scales.push_back(button->getScaleX());
    }
    std::vector<float> peaks;
    // A peak must be higher than the sample before it and no lower than the one after it. A
    // plateau such as 2.0, 2.1, 2.1, 2.0 therefore counts once, at its first sample.
    for (size_t i = 1; i + 1 < scales.size(); ++i)
      if (scales[i] > scales[i - 1] && scales[i] >= scales[i + 1]) peaks.push_back(scales[i]);
    // Has to be an ASSERT, since the lines below index three elements.
    ASSERT_EQ(peaks.size(), 3u);
    // The first and last peaks fall between frames on the lift's times.
    EXPECT_NEAR(peaks[0], c.peaks[0], 0.03f);
    // The tolerance is tight because this peak tells the cases apart: 2.24 and 2.2 differ by just
    // 0.04.
    EXPECT_NEAR(peaks[1], c.peaks[1], 0.005f);
    EXPECT_NEAR(peaks[2], c.peaks[2], 0.02f);
    // In the dragged case touch 1 is still down and must end before the next case presses with the
    // same id.
    if (!c.lift) release(1);
    // Every case places its button at the same spot, so a leftover one could take the next case's
    // touches.
    button->removeFromParent();
  }
}

TEST_F(ButtonTest, PressFeedbackDraggedOffAndLiftedStaysWithoutIdleAnimation) {
  VHButton* button = placed(VHButton::kClickAniPress, VHButton::kNormalAniBreathe);
  press(1, kCentre);
  move(1, kOutside);
  release(1);
  // One second outlasts the lift bounce, so the idle animation is really absent and not merely
  // waiting. It returned in the previous press test because the finger came back before lifting.
  advance(1.0);
  EXPECT_FALSE(running(button, VHButton::kTagNormalAni));
  EXPECT_EQ(button->getPosition(), kCentre);
}

TEST_F(ButtonTest, IdleAnimationsRunRelativeToTheSavedScale) {
  struct Case {
    VHButton::NormalAniType type;
    double at;  // seconds after entering
    // Expected scales for a saved scale of 2.0. Breathing shrinks both axes to 0.8 (1.6) after 1
    // s. Squashing takes X to 0.95 (1.9) after 1 s and Y after 2 s.
    float scaleX, scaleY;
  };
  // The bounce rests for about 5 s, peaks at 1.2 times the saved scale and is back at rest by 5.6
  // s. The sample at 10.7 is 5.1 + 5.6, the same peak one cycle later.
  const Case cases[] = {
      {VHButton::kNormalAniBounce, 4.9, 2.0f, 2.0f},  {VHButton::kNormalAniBounce, 5.1, 2.4f, 2.4f},
      {VHButton::kNormalAniBounce, 5.6, 2.0f, 2.0f},  {VHButton::kNormalAniBounce, 10.7, 2.4f, 2.4f},
      {VHButton::kNormalAniBreathe, 1.0, 1.6f, 1.6f}, {VHButton::kNormalAniBreathe, 2.0, 2.0f, 2.0f},
      {VHButton::kNormalAniSquash, 1.0, 1.9f, 2.0f},  {VHButton::kNormalAniSquash, 2.0, 2.0f, 1.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.at));
    VHButton* button = placed(VHButton::kClickAniNone, c.type, 2.0f);
    EXPECT_TRUE(running(button, VHButton::kTagNormalAni));
    advance(c.at);
    step(kStartFrame);
    EXPECT_NEAR(button->getScaleX(), c.scaleX, 0.02f);
    EXPECT_NEAR(button->getScaleY(), c.scaleY, 0.02f);
    button->removeFromParent();
  }
}

TEST_F(ButtonTest, ChangingTheIdleTypeOnARunningButtonRestartsIt) {
  VHButton* button = placed(VHButton::kClickAniNone, VHButton::kNormalAniBreathe);
  // The setter acts at once on a button already on stage: this type stops the running animation,
  // and the next call starts another without re-entering.
  button->setNormalAniType(VHButton::kNormalAniNone);
  EXPECT_FALSE(running(button, VHButton::kTagNormalAni));
  button->setNormalAniType(VHButton::kNormalAniSquash);
  EXPECT_TRUE(running(button, VHButton::kTagNormalAni));
  // The jump replaces the idle animation and runs under its own tag.
  button->playJumpAni();
  EXPECT_FALSE(running(button, VHButton::kTagNormalAni));
  EXPECT_TRUE(running(button, VHButton::kTagJumpAni));
}

TEST_F(ButtonTest, TitleShowsOnlyWithTextAndAFontedTitleComesOnlyOnce) {
  VHButton* button = placed(VHButton::kClickAniNone, VHButton::kNormalAniNone);
  button->setTitle("Go");
  engine::Label* label = button->getTitleControl();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Go");
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getParent(), button->getProtectedNode());
  EXPECT_EQ(label->getLocalZOrder(), 1);
  // The title sits in the middle of the 200 x 100 content, given in the button's own coordinates.
  EXPECT_EQ(label->getPosition(), Vec2(100, 50));

  // With a title already present, this overload leaves it untouched: same label, same text.
  button->setTitle("Other", engine::Label::kDefaultSystemFontFile, 30, engine::Color3B(255, 0, 0));
  EXPECT_EQ(button->getTitleControl(), label);
  EXPECT_EQ(label->getString(), "Go");
  button->setTitle("");
  EXPECT_FALSE(label->isVisible());

  // A second button is needed because the font overload takes effect only while no title exists.
  VHButton* fonted = placed(VHButton::kClickAniNone, VHButton::kNormalAniNone);
  fonted->setTitle("Hi", engine::Label::kDefaultSystemFontFile, 30, engine::Color3B(255, 0, 0));
  ASSERT_NE(fonted->getTitleControl(), nullptr);
  EXPECT_EQ(fonted->getTitleControl()->getTextColor(), engine::Color4B(255, 0, 0, 255));
  // The fraction is cut off, not rounded: 21.7 gives 21, where rounding would give 22.
  fonted->setTitleFontSize(21.7f);
  EXPECT_FLOAT_EQ(fonted->getTitleControl()->getTTFConfig().fontSize, 21.0f);
}

}  // namespace
}  // namespace carnival::test
