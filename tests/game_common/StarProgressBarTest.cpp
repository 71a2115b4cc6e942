// The three-star progress bar in a test scene: its place, look and entry on
// each side, the show sound, and the stars, bursts and sounds of lightStar
// and lightToStar for each pair of flags and each count.
#include <gtest/gtest.h>

#include <vector>

#include "StarsFixture.h"
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarProgressBar.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Vec2;

// The readings go through star 1's parent, the node that also receives the bursts. Sound counts
// add up over a whole test, so cases that share one test compare against a count taken before
// their own calls.
class ProgressBar : public StarsFixture {
 protected:
  static int lightSounds() { return timesPlayed("sound/Common_007.mp3"); }
  static int bursts(const StarProgressBar* bar) { return particlesIn(bar->getStar(1)->getParent()); }
  static std::vector<float> scales(const StarProgressBar* bar) {
    return {bar->getStar(1)->getScale(), bar->getStar(2)->getScale(), bar->getStar(3)->getScale()};
  }
  // getBoundingBox answers in the parent's space, so it is the parent's transform that takes the
  // box to world. The node must therefore have a parent.
  static Rect worldBox(const engine::Node* node) {
    return node->getBoundingBox().applyTransform(node->getParent()->getNodeToWorldAffineTransform());
  }
};

TEST_F(ProgressBar, EachSideHasItsPlaceLookAndEntry) {
  // Must come before anything is created on holder(), since it replaces the scene and the holder.
  // The height fixes the scale at 1080 / 768 = 1.40625, which makes the window about 1707 design
  // units wide, so the expected edges are taken from Common and not from 0 and 1363.
  useWindow(2400, 1080);  // a play frame narrower than the window
  const Vec2 origin = Common::getVisibleOrigin();
  const float right = origin.x + Common::getVisibleSize().width;
  struct Case {
    _eDirection side;
    bool mirrored;
    // homeX is the world x of the resting bar, and startShift is one bar width (90) outward from
    // it. Top and bottom bars share the right side's numbers here; they differ only in the edge
    // they slide in from.
    float anchorX, homeX, startShift;
  } cases[] = {
      {kDirectionLeft, false, 0, origin.x, -90},
      {kDirectionRight, true, 1, right, 90},
      {kDirectionTop, false, 1, right, 90},
      {kDirectionBottom, false, 1, right, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    StarProgressBar* bar = StarProgressBar::create(holder(), c.side);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 800);
    EXPECT_EQ(bar->getContentSize(), engine::Size(90, 300));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(c.anchorX, 0.5f));
    auto* picture = dynamic_cast<engine::Sprite*>(bar->getStar(1)->getParent()->getChildByName("progress_bar"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->isFlippedX(), c.mirrored);
    const Vec2 home(c.homeX, 768 * 0.5f);
    // The saved position is a point in the holder's space. With the holder at (100, 100),
    // comparing it directly with the world point would be off by 100 on both axes.
    EXPECT_EQ(holder()->convertToWorldSpace(bar->getSavedPosition()), home);
    EXPECT_EQ(worldOf(bar), Vec2(c.homeX + c.startShift, home.y)) << "off screen by its width";
    EXPECT_EQ(scales(bar), std::vector<float>({0, 0, 0}));
    EXPECT_EQ(bar->getStarNum(), 0);

    // Outside the play frame beyond the side it enters from.
    auto beyondItsSide = [&](const Rect& box) {
      // The slack of 1e-3 absorbs float rounding in the transforms, as a bar resting exactly on
      // the edge counts as outside. Top and bottom are measured against the design height, 768 and
      // 0.
      switch (c.side) {
        case kDirectionLeft: return box.getMaxX() <= origin.x + 1e-3f;
        case kDirectionRight: return box.getMinX() >= right - 1e-3f;
        case kDirectionTop: return box.getMinY() >= 768 - 1e-3f;
        default: return box.getMaxY() <= 1e-3f;
      }
    };
    // The delay is 0.5 s, and the times below count from markActionStart. The bar has to be
    // outside already while it waits, and be home and enabled by 1.0.
    bar->show(true, 0.5f, false);
    markActionStart();
    EXPECT_TRUE(beyondItsSide(worldBox(bar)));
    EXPECT_FALSE(bar->isEnabled());
    runActionsTo(0.5);
    EXPECT_TRUE(beyondItsSide(worldBox(bar))) << "waits for its delay";
    runActionsTo(1.0);
    EXPECT_EQ(worldOf(bar), home);
    EXPECT_TRUE(bar->isEnabled());
    bar->hide(false);
    // The start mark is still the one set for show, so 1.6 leaves the hide 0.6 s after the 1.0
    // reached above.
    runActionsTo(1.6);
    EXPECT_TRUE(beyondItsSide(worldBox(bar)));
    bar->removeFromParent();
  }
}

TEST_F(ProgressBar, TheShowSoundComesWithTheSlideAndNeverWithAPlainShow) {
  StarProgressBar* bar = StarProgressBar::create(holder(), kDirectionLeft);
  // The sound flag is on but the slide is off. Advancing 2 s goes well past the 1 s delay, so a
  // sound that was merely late would be caught too.
  bar->show(false, 1.0f, true);
  EXPECT_EQ(bar->getPosition(), bar->getSavedPosition());
  advance(2);
  EXPECT_EQ(timesPlayed("sound/Common_002.mp3"), 0);
  bar->show(true, 1.0f, true);
  // 0.9 s and then 1.1 s bracket the 1 s delay: the sound may come neither at the call nor a
  // second time.
  advance(0.9);
  EXPECT_EQ(timesPlayed("sound/Common_002.mp3"), 0);
  advance(0.2);
  EXPECT_EQ(timesPlayed("sound/Common_002.mp3"), 1);
}

TEST_F(ProgressBar, LightStarPopsInOnlyWithBothFlagsAndBurstsAndSoundsByItsFlags) {
  struct Case {
    bool sound, particle;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", particle " << c.particle);
    StarProgressBar* bar = StarProgressBar::create(holder(), kDirectionLeft);
    // Taken once per bar, so after star n the difference is n with sound on and 0 with it off.
    const int soundsBefore = lightSounds();
    for (int n = 1; n <= 3; ++n) {
      const int burstsBefore = bursts(bar);
      bar->lightStar(c.sound, c.particle);
      EXPECT_EQ(bar->getStarNum(), n);
      VHSprite* star = bar->getStar(n);
      const bool popping = star->getActionByTag(KXActionHelper::kTagScaleRotateIn) != nullptr;
      EXPECT_EQ(popping, c.sound && c.particle) << n;
      // A popping star starts from scale 0 and grows, while any other flag pair puts it at full
      // scale within the call itself.
      EXPECT_EQ(star->getScale(), popping ? 0.0f : 1.0f) << n;
      EXPECT_EQ(bursts(bar) - burstsBefore, c.particle ? 1 : 0) << n;
      if (c.particle) {
        // The new burst is expected as the last child of the stars' parent; the cast gives null if
        // some other node stands there.
        auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(star->getParent()->getChildren().back());
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getPosition(), star->getPosition());
        EXPECT_EQ(burst->getLocalZOrder(), 200);
      }
      EXPECT_EQ(lightSounds() - soundsBefore, c.sound ? n : 0) << n;
      // Long enough for a pop-in to end, so each star is checked at rest before the next one is
      // lit.
      advance(0.7);
      EXPECT_FLOAT_EQ(star->getScale(), 1.0f) << n;
    }
    const int bursts3 = bursts(bar);
    // A fourth call with both flags on must change nothing: the count stays 3, and neither a burst
    // nor a sound is added.
    bar->lightStar(true, true);
    EXPECT_EQ(bar->getStarNum(), 3);
    EXPECT_EQ(bursts(bar), bursts3);
    EXPECT_EQ(lightSounds() - soundsBefore, c.sound ? 3 : 0);
    bar->removeFromParent();
  }
}

TEST_F(ProgressBar, LightToStarSetsTheCountWithOneBurstAndOneSound) {
  struct Call {
    int n;
    bool sound, particle;
  };
  // count, bursts and sounds are read after all the calls of a case, settled once the animations
  // are over. In "two more at once" the second call goes from 1 to 3 and lights two stars, yet
  // adds one burst and one sound.
  struct Case {
    const char* what;
    std::vector<Call> calls;
    int count;
    std::vector<float> settled;
    int bursts, sounds;
  } cases[] = {
      {"silent first star", {{1, false, false}}, 1, {1, 0, 0}, 0, 0},
      {"two more at once", {{1, false, false}, {3, true, true}}, 3, {1, 1, 1}, 1, 1},
      {"no count", {{2, false, false}, {0, true, true}}, 2, {1, 1, 0}, 0, 0},
      {"beyond three", {{2, false, false}, {4, true, true}}, 2, {1, 1, 0}, 0, 0},
      {"the same count", {{2, false, false}, {2, true, true}}, 2, {1, 1, 0}, 0, 0},
      {"lowered", {{3, false, false}, {1, false, false}}, 1, {1, 0, 0}, 0, 0},
      {"lowered mid pop-in", {{3, true, true}, {1, false, false}}, 1, {1, 0, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StarProgressBar* bar = StarProgressBar::create(holder(), kDirectionLeft);
    const int soundsBefore = lightSounds();
    for (const Call& call : c.calls) {
      bar->lightToStar(call.n, call.sound, call.particle);
      // Only three frames pass between calls, so in "lowered mid pop-in" the pop-ins of stars 2
      // and 3 are still under way when the count drops to 1.
      step(3);
    }
    EXPECT_EQ(bar->getStarNum(), c.count);
    EXPECT_EQ(bursts(bar), c.bursts);
    EXPECT_EQ(lightSounds() - soundsBefore, c.sounds);
    // Waiting here shows that an interrupted pop-in does not bring a removed star back: its scale
    // must still be 0 afterwards.
    advance(0.7);
    EXPECT_EQ(scales(bar), c.settled);
    bar->clearStars();
    EXPECT_EQ(bar->getStarNum(), 0);
    EXPECT_EQ(scales(bar), std::vector<float>({0, 0, 0}));
    bar->removeFromParent();
  }
}

TEST_F(ProgressBar, TwoNewStarsPopInTogetherAndTheBurstIsAtTheTopOne) {
  StarProgressBar* bar = StarProgressBar::create(holder(), kDirectionLeft);
  bar->lightToStar(1, false, false);
  EXPECT_EQ(scales(bar), std::vector<float>({1, 0, 0}));
  bar->lightToStar(3, true, true);
  for (int n : {2, 3}) EXPECT_NE(bar->getStar(n)->getActionByTag(KXActionHelper::kTagScaleRotateIn), nullptr) << n;
  // Star 1 was lit by the earlier call, so raising the count must not animate it again.
  EXPECT_EQ(bar->getStar(1)->getActionByTag(KXActionHelper::kTagScaleRotateIn), nullptr);
  auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(bar->getStar(3)->getParent()->getChildren().back());
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getPosition(), bar->getStar(3)->getPosition());
}

}  // namespace
}  // namespace carnival::test
