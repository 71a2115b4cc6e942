// The daily gift calendar in a test scene: when it is offered, the draw among
// the gifts not yet received and where the wheel stops, the wheel under the
// finger and its spin, a star gift and an item gift handed over, and a gift
// that is never lost whatever closes the calendar and when.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "CalendarFixture.h"
#include "LogCapture.h"
#include "app/DataManager.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarBar.h"
#include "game/hub/DailyBonus.h"
#include "support/Input.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// The wheel's rotation folded into [0, 360).
float folded(float degrees) {
  // fmod keeps the sign of its first argument, so a negative angle needs one more turn: -80
  // becomes 280, while 466 becomes 106.
  const float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360 : r;
}

// A point at `degrees` (counter-clockwise from the right) `radius` from `centre`.
Vec2 onCircle(const Vec2& centre, float degrees, float radius = 60) {
  const float a = degrees * 3.14159265f / 180;
  return centre + Vec2(std::cos(a) * radius, std::sin(a) * radius);
}

// Shared state for the tests below. The settings outlive a calendar, so a test that opens several
// in a loop calls forgetGifts() before it marks gifts again.
class Calendar : public CalendarFixture {
 protected:
  // Opens the calendar and waits out the wheel's lock. The calendar is held
  // until the next one, so a test can ask it after it has gone.
  DailyBonus* openUnlocked() {
    DailyBonus* calendar = open();
    // A failed opening is only recorded here, because ASSERT cannot be used in a function that
    // returns a value. Callers get the null and must check it.
    EXPECT_NE(calendar, nullptr);
    held = calendar;
    advance(1.6);
    return calendar;
  }
  engine::RefPtr<DailyBonus> held;
  // Leaves only the day's gift, stores 20 stars, opens the calendar past its
  // lock, counts its closings in `closed` and taps the wheel.
  DailyBonus* spinFor(int day) {
    // The order matters: leaveOnly() only adds received gifts, so the old lists have to go first,
    // and the total must be stored before the spin so that the tests can count up from 20.
    forgetGifts();
    leaveOnly(day);
    storeTotal(20);
    closed = 0;
    DailyBonus* calendar = openUnlocked();
    if (!calendar) return nullptr;
    // Set before the tap, so that a closing at any moment of the spin or the gift is counted.
    calendar->onClosed = [this] { ++closed; };
    tap(wheelCentre(calendar));
    return calendar;
  }
  int closed = 0;

  static void forgetGifts() {
    auto* store = engine::UserSettings::getInstance();
    for (const char* key : {"gift_last_date", "getted_items", "waitget_items"}) store->deleteValueForKey(key);
    store->flush();
  }
};

TEST_F(Calendar, TheOfferFollowsTheStoredDateAndTheGiftsLeft) {
  struct Case {
    const char* stored;
    bool allReceived;
    bool offered;
    const char* storedAfter;
  } cases[] = {
      {"0", false, true, "0"},
      {kToday, false, false, kToday},
      {"20260313", false, true, "20260313"},  // yesterday
      {"20260315", false, false, kToday},     // tomorrow: the clock was set back
      {"0", true, false, "0"},
      {"not a date", false, true, "not a date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + std::string(c.allReceived ? ", all received" : ""));
    forgetGifts();
    storeDate(c.stored);
    if (c.allReceived) receive({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(DailyBonus::isDailyBonusEnable(), c.offered);
    EXPECT_EQ(storedDate(), c.storedAfter);

    // The check above may rewrite the date, as it does for tomorrow's, which becomes today's.
    // Storing it again lets the opening be judged from the same starting point.
    storeDate(c.stored);
    DailyBonus* calendar = open();
    EXPECT_EQ(calendar != nullptr, c.offered);
    if (!calendar) continue;
    EXPECT_EQ(calendar->getParent(), scene());
    EXPECT_EQ(calendar->getLocalZOrder(), 10000);
    calendar->removeFromParent();
  }
  EXPECT_EQ(DailyBonus::showInNode(nullptr, counter()), nullptr);
}

TEST_F(Calendar, TheDrawIsEvenAmongTheGiftsNotReceived) {
  receive({1, 2, 3});
  // A fixed seed makes the C generator repeat the same sequence in every run.
  std::srand(7);
  std::map<int, int> days;
  for (int i = 0; i < 7000; ++i) {
    int day = 0;
    const std::string key = DailyBonus::getGiftName(&day);
    ASSERT_EQ(key, DailyBonus::itemsKeys[day - 1]);
    ++days[day];
  }
  ASSERT_EQ(days.size(), 4u);
  for (const auto& [day, count] : days) {
    EXPECT_GE(day, 4);
    // 7000 draws over 4 gifts give 1750 each. The standard deviation is about 36, so a margin of
    // 200 leaves an even draw ample room.
    EXPECT_NEAR(count, 1750, 200) << day;
  }
  // Together with days 1 to 3 this makes all seven received. The draw then returns an empty key
  // and leaves the day argument as it was.
  receive({4, 5, 6, 7});
  int untouched = -1;
  EXPECT_EQ(DailyBonus::getGiftName(&untouched), "");
  EXPECT_EQ(untouched, -1);
}

// With days 1 to 3 received the wheel only ever stops on days 4 to 7, at the
// gift's sector, and the stop restarts that day's two particle systems.
TEST_F(Calendar, TheWheelStopsOnlyOnGiftsNotReceived) {
  std::set<int> stops;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    forgetGifts();
    receive({1, 2, 3});
    std::srand(seed);
    DailyBonus* calendar = openUnlocked();
    ASSERT_NE(calendar, nullptr);
    for (int day = 1; day <= 7; ++day) {
      char expected[32];
      std::snprintf(expected, sizeof expected, day <= 3 ? "pics/gift%03i_s.png" : "pics/gift%03i.png", day);
      EXPECT_EQ(calendar->getGiftSprite(day)->getSpriteFileName(), expected);
    }
    // The day is settled when the calendar opens, before any touch, so it can be read here and
    // compared with where the wheel stops.
    const int day = calendar->getGiftDay();
    EXPECT_GE(day, 4);
    stops.insert(day);

    // The play count runs on across the seeds, so each pass compares with the count just before
    // its own tap. The loop below gives the stop at most 200 frames, a little over 3 s.
    const int stopSounds = timesPlayed("sound/Common_09.mp3");
    tap(wheelCentre(calendar));
    for (int frames = 0; frames < 200 && timesPlayed("sound/Common_09.mp3") == stopSounds; ++frames) step();
    ASSERT_EQ(timesPlayed("sound/Common_09.mp3"), stopSounds + 1) << "the stop step ran";
    // Both sides are folded because the wheel makes several turns and some targets exceed 360: 518
    // and 158 are the same position.
    EXPECT_NEAR(folded(calendar->getWheel()->getRotation()), folded(DailyBonus::targetAngle(day)), 1.0f);
    for (int d = 1; d <= 7; ++d)
      for (const char* format : {"day%03i_particle_1", "day%03i_particle_2"}) {
        char key[32];
        std::snprintf(key, sizeof key, format, d);
        EXPECT_EQ(calendar->getLayout()->getSubParticle(key)->isActive(), d == day) << key;
      }
    calendar->removeFromParent();
  }
  EXPECT_EQ(stops, std::set<int>({4, 5, 6, 7}));
}

TEST_F(Calendar, TheTargetsAndTheSpinArithmetic) {
  // Neighbouring targets lie 51 or 52 degrees apart, one seventh of a turn in whole degrees.
  const int targets[] = {518, 466, 415, 364, 312, 261, 209};
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(DailyBonus::targetAngle(day), targets[day - 1]) << day;
  // The expected angles are the remainder by 360 of target minus the rotation cut to whole
  // degrees, plus five turns clockwise or minus five the other way. For target 209 at 300.5
  // clockwise: 209 - 300 = -91, and -91 + 1800 = 1709. For 466 at 2000 counter-clockwise: -1534
  // leaves -94, and -94 - 1800 = -1894.
  struct Case {
    int target;
    float rotation;
    bool clockwise;
    int angle;
  } cases[] = {
      {518, 0, true, 1958},        {518, 0, false, -1642},    {209, 300.5f, true, 1709},
      {209, -1000.7f, true, 1929}, {466, 2000, false, -1894}, {364, 364, true, 1800},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyBonus::spinAngle(c.target, c.rotation, c.clockwise), c.angle) << c.target << " " << c.rotation;
}

TEST_F(Calendar, TheWheelIsLockedForItsFirstSecondAndAHalf) {
  leaveOnly(2);
  DailyBonus* calendar = open();
  ASSERT_NE(calendar, nullptr);
  VHSprite* arrow = calendar->getLayout()->getSubSprite("arrow");
  advance(1.0);
  tap(wheelCentre(calendar));
  // Long enough for a whole spin, so a tap that had been accepted or merely delayed would show in
  // the rotation.
  advance(3.5);
  EXPECT_EQ(calendar->getWheel()->getRotation(), 0);
  EXPECT_EQ(timesPlayed("sound/Common_19.mp3"), 0);
  EXPECT_GT(arrow->getNumberOfRunningActions(), 0u) << "still blinking";
  tap(wheelCentre(calendar));
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(timesPlayed("sound/Common_19.mp3"), 1);
}

// Day 2 alone is left: its target is 466, 106 past a full turn.
TEST_F(Calendar, TheWheelFollowsTheFingerAndSpinsTheWayItWasLastTurned) {
  struct Case {
    const char* what;
    std::vector<float> steps;  // finger angles, counter-clockwise from the right; empty: a plain tap
    float rotationAfterDrag;
    bool clockwise;
  } cases[] = {
      {"a plain tap", {}, 0, true},
      {"turned clockwise", {90, 60, 30}, 60, true},
      {"turned counter-clockwise", {0, 40, 80}, -80, false},
      {"a last tiny step keeps the direction", {0, 40, 80, 79.95f}, -79.95f, false},
      {"across the line left of the centre", {170, 179, -179}, -9 + 358, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forgetGifts();
    leaveOnly(2);
    DailyBonus* calendar = openUnlocked();
    ASSERT_NE(calendar, nullptr);
    VHSprite* wheel = calendar->getWheel();
    const Vec2 centre = wheelCentre(calendar);
    if (c.steps.empty()) {
      tap(centre + Vec2(3, 2));
    } else {
      // The press only sets the reference angle; the moves after it turn the wheel. Rotation grows
      // clockwise while the finger angles grow counter-clockwise, so going from 90 to 30 turns the
      // wheel by +60.
      press(1, onCircle(centre, c.steps[0]));
      for (size_t i = 1; i < c.steps.size(); ++i) move(1, onCircle(centre, c.steps[i]));
      EXPECT_NEAR(wheel->getRotation(), c.rotationAfterDrag, 0.05f);
      EXPECT_EQ(worldOf(wheel), centre) << "the wheel itself never moves";
      release(1);
    }
    EXPECT_EQ(calendar->isClockwise(), c.clockwise);
    // Read before another frame runs, so it is the rotation the spin starts from. The end position
    // is checked against it.
    const float start = wheel->getRotation();
    const int angle = DailyBonus::spinAngle(466, start, c.clockwise);
    EXPECT_EQ(angle > 0, c.clockwise);
    // The remainder is less than one turn either way, so five turns plus or minus it always exceed
    // four, which is 1440 degrees.
    EXPECT_GT(std::abs(angle), 1440);
    advance(1.0);
    EXPECT_FALSE(wheel->isEnabled()) << "no touch while it spins";
    advance(1.1);
    EXPECT_NEAR(wheel->getRotation(), start + angle, 1e-2f);
    // From 60 the spin is 46 + 1800 = 1846 and ends at 1906, which folds to 106. The margin of a
    // degree covers the cut to whole degrees: from -79.95 the wheel ends at -1694.95, which folds
    // to 105.05.
    EXPECT_NEAR(folded(wheel->getRotation()), 106, 1.0f);
    calendar->removeFromParent();
  }
}

TEST_F(Calendar, AStarGiftAddsItsStarsWithNoticeWhenItLands) {
  DailyBonus* calendar = spinFor(6);
  ASSERT_NE(calendar, nullptr);
  ASSERT_EQ(calendar->getGiftKey(), "stars6_15");
  ASSERT_TRUE(runUntilDateStored(3.5));
  EXPECT_EQ(storedDate(), kToday);
  // The date is stored before the star lands, so for the length of the flight the counter still
  // shows the old total.
  EXPECT_EQ(counterShows(), "20") << "the star is still on its way";
  VHSprite* gift = calendar->getGiftSprite(6);
  EXPECT_EQ(gift->getParent(), calendar);
  // Just past the 2 s flight; 20 plus the 15 of day 6 makes 35.
  advance(2.05);
  EXPECT_EQ(counterShows(), "35");
  EXPECT_EQ(DataManager::getTotalStars(), 35);
  EXPECT_TRUE(DataManager::isItemGetted("stars6_15"));
  EXPECT_FALSE(DataManager::isWaitItemGetted("stars6_15"));
  EXPECT_EQ(timesPlayed("sound/Common_007.mp3"), 1) << "Common:022";
  EXPECT_GE(particlesIn(counter()->getStarSprite()), 1) << "the burst on the counter's icon";
  advance(1.0);
  EXPECT_EQ(calendar->getParent(), nullptr);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(DailyBonus::isDailyBonusEnable());
}

TEST_F(Calendar, AnItemGiftWaitsToBeCollectedAndOutlivesTheCalendar) {
  DailyBonus* calendar = spinFor(4);
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(runUntilDateStored(3.5));
  // An item goes to the waiting list and not to the received one, and it leaves the star total
  // alone.
  EXPECT_TRUE(DataManager::isWaitItemGetted("pirra_dress_11"));
  EXPECT_FALSE(DataManager::isItemGetted("pirra_dress_11"));
  EXPECT_EQ(DataManager::getTotalStars(), 20);
  // Holds the sprite so that it can still be asked for its parent after it has been removed.
  engine::RefPtr<VHSprite> gift(calendar->getGiftSprite(4));
  EXPECT_EQ(gift->getParent(), scene());
  // One above the calendar's own order of 10000. As a child of the scene, the gift does not go
  // away with the calendar.
  EXPECT_EQ(gift->getLocalZOrder(), 10001);
  const int sceneParticles = particlesIn(scene());
  advance(0.55);
  EXPECT_GE(particlesIn(scene()), sceneParticles + 2) << "the magic burst and the closing effect";
  EXPECT_NEAR(worldOf(gift.get()).distance(Vec2(1363 / 2.0f, 768 / 2.0f)), 0, 0.5f);
  advance(1.4);
  // 1.95 s after the date was stored the gift is gone but the calendar has not closed yet; the
  // next 0.2 s brings the closing.
  EXPECT_EQ(gift->getParent(), nullptr) << "gone after its fade";
  EXPECT_EQ(closed, 0);
  advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(calendar->getParent(), nullptr);
  EXPECT_EQ(counterShows(), "20");
}

// Whatever closes the calendar and whenever: a stored date comes with its
// gift, and the counter ends up showing it.
TEST_F(Calendar, AStarGiftIsNeverLost) {
  struct Case {
    const char* what;
    double backKeyAt;  // seconds after the date was stored; below 0: never
  } cases[] = {{"the back key 0.2 s into the gift", 0.2}, {"the plain path", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DailyBonus* calendar = spinFor(3);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(runUntilDateStored(3.5));
    bool pressed = false;
    int landedAtFrame = -1;
    // 300 frames are 5 s. The checks come before step(), so frame 0 is the very moment the date
    // was found, and total and gift must already be stored then.
    for (int frame = 0; frame < 300; ++frame) {
      EXPECT_EQ(storedDate(), kToday);
      EXPECT_EQ(DataManager::getTotalStars(), 30) << frame;
      EXPECT_TRUE(DataManager::isItemGetted("stars3_10")) << frame;
      if (landedAtFrame < 0 && counterShows() == "30") landedAtFrame = frame;
      // 0.2 s is frame 12, well before the landing at about frame 120, so here the calendar is
      // closed with the star still in flight.
      if (!pressed && c.backKeyAt >= 0 && frame >= static_cast<int>(c.backKeyAt * 60)) {
        pressBack();
        pressed = true;
      }
      step();
    }
    EXPECT_EQ(calendar->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(counterShows(), "30");
    if (c.backKeyAt < 0) {
      EXPECT_NEAR(landedAtFrame, 120, 2) << "as the star lands, 2 s into its flight";
    }
    EXPECT_FALSE(DailyBonus::isDailyBonusEnable());
  }
}

TEST_F(Calendar, TheBackKeyDuringTheSpinGivesNothingAndTheWheelIsOfferedAgain) {
  DailyBonus* calendar = spinFor(3);
  ASSERT_NE(calendar, nullptr);
  advance(0.5);
  pressBack();
  // Covers the rest of the spin and the time a gift would take, so anything still delivered after
  // the closing would show up below.
  advance(4);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(calendar->getParent(), nullptr);
  EXPECT_EQ(storedDate(), "0");
  EXPECT_EQ(DataManager::getTotalStars(), 20);
  EXPECT_FALSE(DataManager::isItemGetted("stars3_10"));
  EXPECT_TRUE(DailyBonus::isDailyBonusEnable());
}

TEST_F(Calendar, AMissingLayoutOffersNoCalendarAndOneWithoutAWheelStillCloses) {
  // Drops the fixture folder from the search, so the layout cannot be found until the test writes
  // its own.
  files->setSearchPaths({scratch()});
  EXPECT_EQ(open(), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "dailybonus.json"));

  putFile("game/json/dailybonus.json", R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData"}}}})");
  // Cleared so that the count below covers this opening alone.
  platform::log::clearCapture();
  DailyBonus* calendar = openUnlocked();
  ASSERT_NE(calendar, nullptr);
  calendar->onClosed = [this] { ++closed; };
  EXPECT_EQ(platform::log::countContaining("VHUtils", "lacks the wheel bg"), 1u);
  pressBack();
  advance(1.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(calendar->getParent(), nullptr);
  EXPECT_EQ(storedDate(), "0");
}

}  // namespace
}  // namespace carnival::test
