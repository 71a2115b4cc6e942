// The background particle picker on the bundled layout: its buttons parked
// above the top, brought in and spread, clicks that switch the effects
// (500 ms apart at most once), the used count and the visibility switches.
#include <gtest/gtest.h>

#include <cmath>

#include "PhotoFixture.h"
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "game/common/ParticleLayer.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Each test gets a fresh picker in the fixture's scene, still parked and not shown; tests that
// click call bringIn() first.
class ParticlePicker : public PhotoFixture {
 protected:
  void SetUp() override {
    PhotoFixture::SetUp();
    // A skip in the base returns from the base's SetUp() alone, before window() has made the scene
    // that the picker is added to.
    if (IsSkipped()) return;
    picker = ParticleLayer::create(GameNumber::P005);
    ASSERT_NE(picker, nullptr);
    scene->addChild(picker);
    step();
  }
  // Spread over the middle of the screen and brought in.
  void bringIn() {
    // The span is centred on the 1363 wide design: (300 + 1063) / 2 = 681.5.
    picker->resetParticleButtonsPosition(300, 1063, false);
    picker->show();
    advance(1.1);
    // The entry's own sounds are dropped here, so that plays() counts from the first click on.
    engine::AudioEngine::clearCallLog();
  }
  static float top() { return Common::getVisibleOrigin().y + Common::getVisibleSize().height; }
  // Whether every particle system of layer n emits.
  bool emitting(int n) const {
    // A layer with no particle system among its direct children counts as not emitting, because
    // `all` alone would be true for it. This is not the opposite of stopped(): a layer with some
    // systems active and some not fails both.
    bool any = false, all = true;
    for (engine::Node* child : picker->getParticleLayer(n)->getChildren())
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
        any = true;
        all &= system->isActive();
      }
    return any && all;
  }
  bool stopped(int n) const {
    for (engine::Node* child : picker->getParticleLayer(n)->getChildren())
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child))
        if (system->isActive()) return false;
    return true;
  }

  ParticleLayer* picker = nullptr;
};

TEST_F(ParticlePicker, StartsParkedAboveTheTopWithEveryEffectOff) {
  for (int n = 1; n <= ParticleLayer::kButtonCount; ++n) {
    SCOPED_TRACE(n);
    VHSprite* button = picker->getButton(n);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getUserTag(), static_cast<float>(n));
    EXPECT_EQ(button->getRotation(), 360);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isSelected());
    EXPECT_NE(button->getActionByTag(KXActionHelper::kTagBreath), nullptr);
    // The button's position is parked one button height above the top edge, while its saved
    // position already holds the place below the edge where show() will bring it.
    EXPECT_NEAR(onScreen(button).y, top() + button->getContentSize().height, 0.01f);
    EXPECT_NEAR(button->getParent()->convertToWorldSpace(button->getSavedPosition()).y,
                top() - ParticleLayer::kTopMargin, 0.01f);
    EXPECT_FALSE(picker->getParticleLayer(n)->isVisible());
    EXPECT_TRUE(stopped(n));
  }
  EXPECT_EQ(picker->clickedCountOfDifferentParticles(), 0);
  EXPECT_EQ(plays("sound/Common_014.mp3"), 0);
}

TEST_F(ParticlePicker, ShowAfterAnUnanimatedSpreadBringsTheButtonsToTheirNewPlaces) {
  const float w = picker->getButton(1)->getContentScaleSize().width;
  // The spread happens while the buttons are still parked, so show() has to bring them to the new
  // x positions and not to those of the layout.
  picker->resetParticleButtonsPosition(100, 1200, false);
  // Four buttons leave five equal gaps, counting the two outer ones. If a button were 100 wide,
  // the gap would be (1100 - 400) / 5 = 140 and the first two centres would lie at 100 + 140 + 50
  // = 290 and 290 + 240 = 530.
  const float gap = (1100 - 4 * w) / 5;
  picker->show();
  advance(0.5);
  EXPECT_GT(onScreen(picker->getButton(1)).y, top()) << "still waiting";
  advance(0.6);
  for (int n = 1; n <= ParticleLayer::kButtonCount; ++n) {
    SCOPED_TRACE(n);
    VHSprite* button = picker->getButton(n);
    EXPECT_NEAR(onScreen(button).x, 100 + gap + w / 2 + (n - 1) * (w + gap), 0.5f);
    EXPECT_NEAR(onScreen(button).y, top() - ParticleLayer::kTopMargin, 0.01f);
    EXPECT_EQ(button->getRotation(), 0);
  }
}

TEST_F(ParticlePicker, SpreadingLeavesEqualGapsAndOverlapsInANarrowSpan) {
  // `extra` is the room left beside the four buttons, so the gap is a fifth of it: 20, 0, -12 and
  // 50 in these cases. The cases run one after another on the same picker, each starting from the
  // positions the last one left.
  struct Case {
    const char* what;
    float left, extra;  // right = left + 4 w + extra
    bool animated;
  } cases[] = {{"gaps of 20", 100, 100, false},
               {"no room", 400, 0, false},
               {"narrower than the buttons", 300, -60, false},
               {"animated", 200, 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float w = picker->getButton(1)->getContentScaleSize().width;
    const float savedY = picker->getButton(3)->getSavedPosition().y;
    picker->resetParticleButtonsPosition(c.left, c.left + 4 * w + c.extra, c.animated);
    if (c.animated) {
      EXPECT_NE(picker->getButton(1)->getActionByTag(ParticleLayer::kSpreadActionTag), nullptr);
      // The animated spread has to be finished after 0.35 s, since the checks below are the same
      // as for the immediate one.
      advance(0.35);
    }
    const float gap = c.extra / 5;
    for (int n = 1; n <= ParticleLayer::kButtonCount; ++n) {
      VHSprite* button = picker->getButton(n);
      const float x = c.left + gap + w / 2 + (n - 1) * (w + gap);
      EXPECT_NEAR(onScreen(button).x, x, 0.5f) << n;
      // The saved x must move with the button, or a later return to the saved position would undo
      // the spread.
      EXPECT_NEAR(button->getParent()->convertToWorldSpace(button->getSavedPosition()).x, x, 0.5f) << n;
    }
    EXPECT_EQ(picker->getButton(3)->getSavedPosition().y, savedY) << "the saved height stays";
    const float apart = onScreen(picker->getButton(2)).x - onScreen(picker->getButton(1)).x;
    // Neighbouring centres are one button width plus one gap apart, so they come closer than a
    // width just when the gap is negative: with -60 to share they overlap by 12.
    EXPECT_EQ(apart < w, c.extra < 0) << apart;
  }
}

TEST_F(ParticlePicker, ASecondClickWithin500msIsIgnored) {
  bringIn();
  int calls = 0;
  picker->onParticleClicked = [&calls] { ++calls; };
  tapOn(picker->getButton(1));
  advance(0.3);
  // This tap comes about 0.3 s after the accepted one, so button 2 must keep its plain picture,
  // its effect stays off and neither the callback nor a sound may run again.
  tapOn(picker->getButton(2));
  EXPECT_TRUE(picker->getButton(1)->isSelected());
  EXPECT_EQ(picker->getButton(1)->getSpriteFileName(), "game/01_common/ui/bgparticle1_s.png");
  EXPECT_EQ(picker->getButton(2)->getSpriteFileName(), "game/01_common/ui/bgparticle2.png");
  EXPECT_TRUE(picker->getParticleLayer(1)->isVisible());
  EXPECT_TRUE(emitting(1));
  EXPECT_FALSE(picker->getButton(2)->isSelected());
  EXPECT_FALSE(picker->getParticleLayer(2)->isVisible());
  EXPECT_TRUE(stopped(2));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(plays("sound/Common_016.mp3"), 1);
  EXPECT_EQ(plays("sound/Common_014.mp3"), 1);
  EXPECT_EQ(picker->clickedCountOfDifferentParticles(), 1);

  advance(0.3);
  // Now about 0.6 s have passed since the accepted click but only 0.3 s since the ignored one.
  // That this tap works shows that an ignored click does not start the wait anew.
  tapOn(picker->getButton(2));
  EXPECT_TRUE(picker->getButton(2)->isSelected());
  EXPECT_TRUE(emitting(2));
  EXPECT_EQ(calls, 2);
}

TEST_F(ParticlePicker, AnEffectSwitchedOffByAClickKeepsItsLayerVisible) {
  bringIn();
  tapOn(picker->getButton(3));
  advance(0.6);
  tapOn(picker->getButton(3));
  EXPECT_FALSE(picker->getButton(3)->isSelected());
  EXPECT_EQ(picker->getButton(3)->getSpriteFileName(), "game/01_common/ui/bgparticle3.png");
  EXPECT_TRUE(stopped(3));
  EXPECT_TRUE(picker->getParticleLayer(3)->isVisible()) << "its last particles live out their time";
  EXPECT_EQ(plays("sound/Common_014.mp3"), 1) << "only switching on sounds";

  // The effect is already off here; with true as the last argument the call also hides the layer,
  // which the click had left visible.
  picker->setParticle(3, false, true);
  EXPECT_FALSE(picker->getParticleLayer(3)->isVisible());
}

TEST_F(ParticlePicker, TheUsedCountCountsButtonsNotClicks) {
  bringIn();
  // The second tap on 1 switches it off and the count stays at 1; 4 makes it 2, the third tap on 1
  // adds nothing, then 2 and 3 bring it to 4. The last two taps switch 3 and 2 off without
  // lowering it.
  const int order[] = {1, 1, 4, 1, 2, 3, 3, 2};
  const int expected[] = {1, 1, 2, 2, 3, 4, 4, 4};
  for (size_t i = 0; i < sizeof(order) / sizeof(order[0]); ++i) {
    tapOn(picker->getButton(order[i]));
    EXPECT_EQ(picker->clickedCountOfDifferentParticles(), expected[i]) << i;
    advance(0.6);
  }
}

TEST_F(ParticlePicker, HidingTheButtonsLeavesTheEffects) {
  bringIn();
  tapOn(picker->getButton(4));
  picker->setParticleButtonsVisible(false);
  for (int n = 1; n <= ParticleLayer::kButtonCount; ++n) EXPECT_FALSE(picker->getButton(n)->isVisible());
  EXPECT_TRUE(picker->getParticleLayer(4)->isVisible());
  EXPECT_TRUE(emitting(4));
  // A hidden button takes no tap.
  advance(0.6);
  // The wait has outlasted the 500 ms limit, so a tap that reached the button would switch effect
  // 4 off and fail the check below.
  tap(onScreen(picker->getButton(4)));
  step();
  EXPECT_TRUE(picker->getButton(4)->isSelected());
  picker->setParticleButtonsVisible(true);
  for (int n = 1; n <= ParticleLayer::kButtonCount; ++n) EXPECT_TRUE(picker->getButton(n)->isVisible());
}

TEST_F(ParticlePicker, AMissingLayoutMakesAnEmptyPicker) {
  // Without "resources/" in the search paths the layout can't be found. create() still answers
  // with a picker, its buttons are null, and the calls below must do nothing instead of crashing.
  files->setSearchPaths({pictures});
  ParticleLayer* empty = ParticleLayer::create(GameNumber::P006);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getButton(1), nullptr);
  empty->show();
  empty->resetParticleButtonsPosition(0, 100, true);
  empty->setParticle(1, true, false);
  empty->setParticleButtonsVisible(false);
  EXPECT_EQ(empty->clickedCountOfDifferentParticles(), 0);
}

}  // namespace
}  // namespace carnival::test
