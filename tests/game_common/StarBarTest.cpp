// The star counter in a test scene: where it is built and homed on plain and
// wide windows, the stored total it shows before it slides in, the plain
// slide of show, the notice it hears only while on stage, and a layout
// without its nodes.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "StarsFixture.h"
#include "app/Common.h"
#include "app/DataManager.h"
#include "engine/Label.h"
#include "engine/UserSettings.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarBar.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Compares within a hundredth of a unit, since positions pass through float conversions between
// spaces. The result object lets a failure print both points.
testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
  if (actual.distance(expected) < 1e-2f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                     << expected.y << ")";
}

class StarCounter : public StarsFixture {
 protected:
  // Has to run before StarBar::create for the counter to start with this number.
  static void storeTotal(int stars) {
    engine::UserSettings::getInstance()->setIntegerForKey("total_stars", stars);
    engine::UserSettings::getInstance()->flush();
  }
  // A counter without a label gives "-", which no expected number matches, so a missing label
  // fails a comparison instead of dereferencing null.
  static std::string shown(const StarBar* bar) { return bar->getStarLabel() ? bar->getStarLabel()->getString() : "-"; }
  // The counter's home in the world: 10 + slot x 130 right of the visible
  // left edge, 65 below the visible top.
  static Vec2 home(float slot) {
    // With the visible origin at (0, 0) and a height of 768, slot 1 gives (140, 703) and slot 2
    // gives (270, 703).
    const Vec2 origin = Common::getVisibleOrigin();
    return Vec2(origin.x + 10 + slot * 130, origin.y + Common::getVisibleSize().height - 65);
  }
};

TEST_F(StarCounter, ItIsBuiltAboveTheScreenShowingTheStoredTotalAndHomedAtItsSlot) {
  struct Case {
    float frameWidth, frameHeight;
    float slot;
  } cases[] = {{1363, 768, 1}, {2400, 1080, 1}, {2400, 1080, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " slot " << c.slot);
    // The window must be set before the counter is created, because its home is already fixed when
    // create returns. The home is compared in world space, as the saved position is relative to
    // the holder.
    useWindow(c.frameWidth, c.frameHeight);
    storeTotal(42);
    StarBar* bar = StarBar::create(holder(), c.slot);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), holder());
    EXPECT_EQ(bar->getLocalZOrder(), 100);
    EXPECT_EQ(bar->getContentSize(), engine::Size(180, 70));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(shown(bar), "42");
    const Vec2 homeWorld = home(c.slot);
    EXPECT_TRUE(near(holder()->convertToWorldSpace(bar->getSavedPosition()), homeWorld));
    // Parked with its lower edge on the visible top, right above its home.
    EXPECT_TRUE(near(worldOf(bar), Vec2(homeWorld.x, 768 + 70)));
    ASSERT_NE(bar->getStarSprite(), nullptr);
    EXPECT_EQ(bar->getStarSprite()->getSpriteFileName(), "pics/star.png");
    EXPECT_TRUE(bar->getStarSprite()->getParent() && bar->getStarSprite()->getParent()->getParent() == bar);
    // Time passes without a call to show, and the counter must not start to slide by itself.
    step(30);
    EXPECT_TRUE(near(worldOf(bar), Vec2(homeWorld.x, 768 + 70))) << "it waits for show";
  }
}

TEST_F(StarCounter, ShowSlidesInAfterItsDelayWithoutEasingWhateverItsFlag) {
  for (bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    StarBar* bar = StarBar::create(holder(), 1);
    const Vec2 parked = bar->getPosition();
    const Vec2 saved = bar->getSavedPosition();
    bar->show(flag, 0.5f);
    markActionStart();
    runActionsTo(0.5);
    EXPECT_TRUE(near(bar->getPosition(), parked));
    // The slide takes 0.5 s after the 0.5 s delay, so 0.75 s is its middle. A linear move is
    // exactly half way there, while one that only eases in or out would be short of or past that
    // point.
    runActionsTo(0.75);
    EXPECT_TRUE(near(bar->getPosition(), (parked + saved) * 0.5f)) << "half way at half time";
    runActionsTo(1.0);
    EXPECT_TRUE(near(bar->getPosition(), saved));
    bar->removeFromParent();
  }
}

TEST_F(StarCounter, AMovedHomeAndHideKeepTheNewX) {
  StarBar* bar = StarBar::create(holder(), 1);
  const float savedY = bar->getSavedPosition().y;
  // The new x applies at once and also becomes the target of show. It is in the holder's space, so
  // the world checks below add kHolderX.
  bar->setOffsetX(300);
  EXPECT_EQ(bar->getPositionX(), 300);
  bar->show(true, 0);
  advance(0.6);
  EXPECT_TRUE(near(bar->getPosition(), Vec2(300, savedY)));
  bar->hide(true);
  advance(0.35);
  EXPECT_TRUE(near(worldOf(bar), Vec2(300 + kHolderX, 768 + 70)));
  bar->show(false, 0);
  // Hiding without animation has to cancel the slide that show has just started. The 0.6 s wait
  // below would be enough for a surviving 0.5 s slide to bring the counter home again.
  bar->hide(false);
  EXPECT_TRUE(near(worldOf(bar), Vec2(300 + kHolderX, 768 + 70))) << "at once, the slide stopped";
  advance(0.6);
  EXPECT_TRUE(near(worldOf(bar), Vec2(300 + kHolderX, 768 + 70)));
}

// Only notices that come while the counter is on stage change its number.
TEST_F(StarCounter, ItHearsTheStarNoticeOnlyBetweenEnteringAndLeaving) {
  storeTotal(7);
  // The reference keeps the layer, and with it the counter, alive while it is off the stage;
  // without it, removeFromParent would free both and leave bar dangling.
  engine::RefPtr<VHLayer> offstage(VHLayer::create());
  StarBar* bar = StarBar::create(offstage.get(), 1);
  ASSERT_NE(bar, nullptr);
  DataManager::addStars(5, true);
  EXPECT_EQ(shown(bar), "7") << "posted before entering";

  holder()->addChild(offstage.get());
  // Entering does not reread the total. The store holds 12 by now, but the label stays at 7 until
  // the next notice, which brings it to 12 + 3 = 15.
  EXPECT_EQ(shown(bar), "7");
  DataManager::addStars(3, true);
  EXPECT_EQ(shown(bar), "15") << "posted on stage";
  DataManager::addStars(2, false);
  EXPECT_EQ(shown(bar), "15") << "added without notice";

  offstage->removeFromParent();
  DataManager::addStars(1, true);
  EXPECT_EQ(shown(bar), "15") << "posted after leaving";

  holder()->addChild(offstage.get());
  // The store went from 15 to 17 without a notice and to 18 while the counter was away. This star
  // makes 19, so the label catches up with the whole total rather than adding 1 to its old 15.
  DataManager::addStars(1, true);
  EXPECT_EQ(shown(bar), "19") << "on stage again";
  // Shows the number it is given, whatever total is stored.
  bar->refresh(3);
  EXPECT_EQ(shown(bar), "3");
}

TEST_F(StarCounter, ALayoutWithoutItsNodesGivesAnEmptyCounterWithAnIcon) {
  struct Case {
    const char* layout;
    const char* logged;
  } cases[] = {
      {nullptr, "sroll_double.json"},
      {R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "x"}}}})",
       "lacks the layer star_bar_layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Drops the earlier messages, so that each case is judged by what its own create logs.
    platform::log::clearCapture();
    files->setSearchPaths({scratch()});
    if (c.layout) putFile("game/json/sroll_double.json", c.layout);
    StarBar* bar = StarBar::create(holder(), 1);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getStarSprite(), nullptr);
    EXPECT_EQ(bar->getStarLabel(), nullptr);
    EXPECT_TRUE(platform::log::contains("", c.logged));
    // With no label to write to, a refresh and a notice must still pass without harm, and show
    // must still bring the counter home.
    bar->refresh(4);
    DataManager::addStars(1, true);
    bar->show(true, 0);
    advance(0.6);
    EXPECT_TRUE(near(bar->getPosition(), bar->getSavedPosition()));
  }
}

}  // namespace
}  // namespace carnival::test
