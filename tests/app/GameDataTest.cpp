// The game data over the settings store: star clamp, item lists, gift date,
// counters, photo lists, and what survives the process being killed.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "app/Common.h"
#include "app/DataManager.h"
#include "app/MainEvents.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/UserSettings.h"
#include "support/EngineFixture.h"

using engine::UserSettings;
using Items = std::vector<std::string>;

namespace {

class GameData : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Counts the notices instead of only noting that one came, so a test can tell a single post
    // from a double one. The event name must match the one addStars posts, or the count stays at
    // 0.
    director()->getEventDispatcher()->addCustomEventListener("star_change_notify",
                                                             [this](engine::EventCustom*) { ++starNotices; });
  }
  static UserSettings* store() { return UserSettings::getInstance(); }
  // Puts a value on disk as an earlier run would have left it.
  static void storeFlushed(const char* key, const std::string& text) {
    // Flushing here matters to the callers that check unflushedKeys afterwards: any key found
    // there was then left by the call under test and not by the preparation.
    store()->setStringForKey(key, text);
    store()->flush();
  }
  static std::string stored(const char* key) { return store()->getStringForKey(key, "<none>"); }
  int starNotices = 0;
};

// ---------------------------------------------------------------- stars

TEST_F(GameData, StoredTotalsOutsideTheRangeAreClampedAndWrittenBack) {
  struct Case {
    const char* stored;
    int read;
  } cases[] = {
      {nullptr, 0}, {"0", 0}, {"9999", 9999}, {"12000", 9999}, {"-5", 0}, {"2147483647", 9999}, {"-2147483648", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
    store()->deleteValueForKey("total_stars");
    if (c.stored) storeFlushed("total_stars", c.stored);
    // Reading is what repairs the stored value: with "12000" on disk this call returns 9999 and
    // also writes 9999 back.
    EXPECT_EQ(DataManager::getTotalStars(), c.read);
    EXPECT_TRUE(store()->unflushedKeys().empty());
    // The kill drops whatever is only in memory, so the next read shows what really reached the
    // disk. The -1 default would expose a missing key, as it is no valid total.
    UserSettings::simulateKill();
    if (c.stored) {
      EXPECT_EQ(store()->getIntegerForKey("total_stars", -1), c.read) << "the clamp reached the disk";
    }
  }
}

// The total stays within 0 to 9999. Too large a sum is clamped and accepted, while a negative one
// is refused and leaves the total alone. The sum needs more than an int: 5000 + (INT_MAX - 4000)
// is INT_MAX + 1000, which would come out negative in 32 bits and be taken for a refusal.
TEST_F(GameData, AddingStarsStaysWithinTheRangeAndNeverWraps) {
  struct Case {
    int before, delta;
    bool accepted;
    int after;
  } cases[] = {
      {0, 5, true, 5},
      {2, -2, true, 0},
      {2, -3, false, 2},            // a negative total is refused
      {9998, 5, true, 9999},        // clamped on the write, not only on the next read
      {9999, INT_MAX, true, 9999},  // a sum past INT_MAX must not wrap negative
      {5000, INT_MAX - 4000, true, 9999},
      {0, INT_MIN, false, 0},
      {9999, INT_MIN, false, 9999},
      {9999, -9999, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.delta));
    storeFlushed("total_stars", std::to_string(c.before));
    // Reset for each case, because the listener keeps counting over the whole test.
    starNotices = 0;
    EXPECT_EQ(DataManager::addStars(c.delta, true), c.accepted);
    EXPECT_TRUE(store()->unflushedKeys().empty());
    EXPECT_EQ(stored("total_stars"), std::to_string(c.after));
    // An accepted call posts exactly one notice, even when the total does not move, as with 9999 +
    // INT_MAX. A refused call posts none.
    EXPECT_EQ(starNotices, c.accepted ? 1 : 0);
  }
}

TEST_F(GameData, StarsWithoutNoticePostNothing) {
  EXPECT_TRUE(DataManager::addStars(4, false));
  EXPECT_EQ(starNotices, 0);
  // Leaving out the notice must not leave out the flush: the 4 stars are still there after the
  // kill.
  UserSettings::simulateKill();
  EXPECT_EQ(DataManager::getTotalStars(), 4);
}

// ---------------------------------------------------------------- items

TEST_F(GameData, ItemListsRoundTripThroughAKill) {
  DataManager::setItemWaitGet("fox", true);
  DataManager::setItemWaitGet("bear_a", true);
  DataManager::setItemWaitGet("fguest_crown_8", true);
  DataManager::setItemGetted("p005_bg_4");
  // "bear_a" was put on the waiting list above, and collecting it removes it there. The two lists
  // keep the order in which items were added.
  DataManager::setItemGetted("bear_a");
  EXPECT_TRUE(store()->unflushedKeys().empty());

  // Everything below is read from disk again, so it covers both the joining of the lists on
  // writing and the splitting on reading.
  UserSettings::simulateKill();
  EXPECT_EQ(DataManager::getWaitGetItems(), (Items{"fox", "fguest_crown_8"}));
  EXPECT_EQ(stored("getted_items"), "p005_bg_4#bear_a");
  EXPECT_TRUE(DataManager::isItemGetted("bear_a"));
  EXPECT_FALSE(DataManager::isWaitItemGetted("bear_a"));
  EXPECT_TRUE(DataManager::isWaitItemGetted("fox"));
  EXPECT_FALSE(DataManager::isItemGetted("fox"));
}

TEST_F(GameData, ListTextsAreJoinedWithHashes) {
  EXPECT_TRUE(DataManager::getWaitGetItems().empty());
  DataManager::setItemGetted("a");
  DataManager::setItemGetted("b");
  DataManager::setItemGetted("a");  // already there: nothing changes
  EXPECT_EQ(stored("getted_items"), "a#b");
  DataManager::setItemWaitGet("c", true);
  DataManager::setItemWaitGet("c", false);
  // Removing the last item stores an empty text under the key. Splitting that text must give an
  // empty list, not a list with one empty item.
  EXPECT_EQ(stored("waitget_items"), "");
  EXPECT_TRUE(DataManager::getWaitGetItems().empty());
}

TEST_F(GameData, ACollectedItemNeverWaits) {
  // Whatever spelling the item was earned under, collecting it takes it off
  // the waiting list, and a collected item is not put back on it.
  struct Case {
    const char* earned;     // stored as waiting, through the data manager
    const char* collected;  // then collected
  } cases[] = {
      {"fox", "fox"},
      {"p003_pattern_07", "p003_pattern_7"},
      {"p003_pattern_7", "p003_pattern_07"},
      {"p003_pattern_007", "p003_pattern_07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.earned) + " / " + c.collected);
    // Both lists are emptied for each case, because several cases share the item p003_pattern_7,
    // which would otherwise count as collected already.
    storeFlushed("waitget_items", "");
    storeFlushed("getted_items", "");
    DataManager::setItemWaitGet(c.earned, true);
    // The question is asked in the other spelling: "p003_pattern_007" and "p003_pattern_07" both
    // come down to p003_pattern_7 and so name the same item.
    EXPECT_TRUE(DataManager::isWaitItemGetted(c.collected));
    DataManager::setItemGetted(c.collected);
    EXPECT_FALSE(DataManager::isWaitItemGetted(c.earned));
    EXPECT_TRUE(DataManager::getWaitGetItems().empty());
    EXPECT_TRUE(DataManager::isItemGetted(c.earned));
    DataManager::setItemWaitGet(c.earned, true);
    EXPECT_TRUE(DataManager::getWaitGetItems().empty()) << "collected items are not earned again";
  }
}

// For pattern keys the number at the end is read and written again without leading zeros, so "07"
// becomes "7" and "12" stays. Without a number there the result is 0. Keys of other kinds keep
// their zeros, as "p003_paster_07" shows.
TEST_F(GameData, PatternKeysAreStoredNormalised) {
  struct Case {
    const char* key;
    const char* stored;
  } cases[] = {
      {"p003_pattern_07", "p003_pattern_7"},  {"p003_pattern_12", "p003_pattern_12"},
      {"p003_pattern", "p003_pattern_0"},                                            // no number at the end
      {"p003_pattern_x", "p003_pattern_0"},   {"p003_paster_07", "p003_paster_07"},  // other keys as given
      {"fguest_crown_08", "fguest_crown_08"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    storeFlushed("getted_items", "");
    storeFlushed("waitget_items", "");
    DataManager::setItemWaitGet(c.key, true);
    EXPECT_EQ(stored("waitget_items"), c.stored);
    DataManager::setItemGetted(c.key);
    EXPECT_EQ(stored("getted_items"), c.stored);
    EXPECT_EQ(stored("waitget_items"), "");
  }
  storeFlushed("getted_items", "");
  DataManager::setItemGetted("p003_pattern_07");
  // The spelling is normalised on lookup too, so "007" finds the stored 7. The comparison is still
  // exact afterwards: 70 is a different item, although it begins with the same digit.
  EXPECT_TRUE(DataManager::isItemGetted("p003_pattern_007"));
  EXPECT_FALSE(DataManager::isItemGetted("p003_pattern_70"));
}

TEST_F(GameData, WaitingEntriesOfEarlierRunsAreClearedWhenCollected) {
  // Earlier runs stored waiting pattern keys as given.
  storeFlushed("waitget_items", "p003_pattern_07#fox");
  storeFlushed("getted_items", "p003_pattern_7");
  // The stored entry still reads "p003_pattern_07", so normalising only the key asked for would
  // miss it. The entries of the list must be normalised for the comparison as well.
  EXPECT_TRUE(DataManager::isWaitItemGetted("p003_pattern_7"));
  // The item is already in the collected list, so a return before the waiting list is cleaned
  // would leave the old entry there for good. The collected list must not gain a second copy
  // either.
  DataManager::setItemGetted("p003_pattern_7");  // collected already: heals the waiting list
  EXPECT_EQ(DataManager::getWaitGetItems(), (Items{"fox"}));
  EXPECT_EQ(stored("getted_items"), "p003_pattern_7");
}

TEST_F(GameData, KeysThatWouldBreakTheListAreRefused) {
  storeFlushed("waitget_items", "fox");
  // Lists are joined with "#", so "a#b" stored as one key would come back as two items, "a" and
  // "b", and an empty key would leave an empty entry.
  for (const char* key : {"", "a#b", "#"}) {
    SCOPED_TRACE(key);
    platform::log::clearCapture();
    DataManager::setItemWaitGet(key, true);
    DataManager::setItemGetted(key);
    EXPECT_EQ(stored("waitget_items"), "fox");
    EXPECT_EQ(stored("getted_items"), "<none>");
    EXPECT_TRUE(platform::log::contains("VHUtils", "refused"));
  }
}

// ---------------------------------------------------------------- what is flushed

TEST_F(GameData, OnlyTheSkipCounterAndTheRatingFlagAreLeftUnflushed) {
  struct Case {
    const char* what;
    void (*write)();
    const char* key;
    bool flushed;
  } cases[] = {
      {"stars", [] { DataManager::addStars(3, false); }, "total_stars", true},
      {"waiting", [] { DataManager::setItemWaitGet("fox", true); }, "waitget_items", true},
      {"collected", [] { DataManager::setItemGetted("fox"); }, "getted_items", true},
      {"gift", [] { DataManager::setCurrentGiftDate(); }, "gift_last_date", true},
      {"finish", [] { DataManager::minigameFinish(GameNumber::P003); }, "p003_finish_times", true},
      {"intro", [] { DataManager::playStartAnimation(); }, "start_animation_times", true},
      {"photos", [] { DataManager::saveVectorValue({"x"}, "alter"); }, "alter", true},
      {"skip", [] { DataManager::skipStartAnimation(); }, "skip_times", false},
      {"rated", [] { Common::setRate5(true); }, "Is_Reviewed_Store", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    // The whole set is compared, so a write that leaves some other key unflushed fails as well.
    EXPECT_EQ(store()->unflushedKeys(), c.flushed ? std::set<std::string>{} : std::set<std::string>{c.key});
    const bool stored = store()->hasKey(c.key);
    EXPECT_TRUE(stored);
    // The kill also separates the cases: without it the unflushed "skip_times" would still be in
    // the set when the rating flag is checked.
    UserSettings::simulateKill();
    EXPECT_EQ(store()->hasKey(c.key), c.flushed) << "after the kill";
  }
}

TEST_F(GameData, SkipCountsUntilTheProcessDies) {
  DataManager::skipStartAnimation();
  DataManager::skipStartAnimation();
  EXPECT_EQ(DataManager::getSkipTimes(), 2);
  // A flush writes the whole store and not just the key that asked for it, so the two skips reach
  // the disk here.
  DataManager::playStartAnimation();  // a later flush takes the skips along
  UserSettings::simulateKill();
  EXPECT_EQ(DataManager::getSkipTimes(), 2);
  // The third skip has no flush after it, so the kill takes the count from 3 back to 2.
  DataManager::skipStartAnimation();
  UserSettings::simulateKill();
  EXPECT_EQ(DataManager::getSkipTimes(), 2);
}

// ---------------------------------------------------------------- gift and counters

TEST_F(GameData, GiftDateIsTodaysLocalDate) {
  EXPECT_EQ(DataManager::getGiftLastDate(), 0);
  // Tests run in UTC; the default virtual clock reads 2026-03-14 09:26:53.
  DataManager::setCurrentGiftDate();
  // The date is kept as one number, year * 10000 + month * 100 + day, so 14 March 2026 is 20260314
  // and later dates are larger numbers.
  EXPECT_EQ(DataManager::getGiftLastDate(), 20260314);
  engine::Clock::setWallMillis(1798761599000LL);  // 2026-12-31 23:59:59
  DataManager::setCurrentGiftDate();
  EXPECT_EQ(stored("gift_last_date"), "20261231");
  // One second takes the clock over midnight and into the new year, so day, month and year must
  // all change together.
  engine::Clock::advanceSeconds(1);
  DataManager::setCurrentGiftDate();
  UserSettings::simulateKill();
  EXPECT_EQ(DataManager::getGiftLastDate(), 20270101);
  // Text that is no number reads as 0, the same value as when no gift date has been stored.
  storeFlushed("gift_last_date", "not a date");
  EXPECT_EQ(DataManager::getGiftLastDate(), 0);
}

// The key is made from the game's number, in lower case and with three digits: P007 counts under
// "p007_finish_times". The call returns the new count, so the first finish gives 1, and finishing
// one game leaves the others' counts alone.
TEST_F(GameData, EachGameCountsItsFinishesUnderItsOwnKey) {
  EXPECT_EQ(DataManager::minigameFinish(GameNumber::P012), 1);
  EXPECT_EQ(DataManager::minigameFinish(GameNumber::P012), 2);
  EXPECT_EQ(DataManager::minigameFinish(GameNumber::P007), 1);
  EXPECT_EQ(DataManager::minigameFinish(GameNumber::P025), 1);
  UserSettings::simulateKill();
  EXPECT_EQ(stored("p012_finish_times"), "2");
  EXPECT_EQ(stored("p007_finish_times"), "1");
  EXPECT_EQ(stored("p025_finish_times"), "1");
  EXPECT_EQ(DataManager::playStartAnimation(), 1);
  EXPECT_EQ(DataManager::playStartAnimation(), 2);
}

TEST_F(GameData, DressFlagLastsForTheRunOnly) {
  DataManager::setPirraDressIsChanged(true);
  EXPECT_TRUE(DataManager::isPirraDressChanged());
  // Neither value of the flag goes through the settings store as a pending write, unlike the
  // counters above.
  EXPECT_TRUE(store()->unflushedKeys().empty());
  DataManager::setPirraDressIsChanged(false);
  EXPECT_FALSE(DataManager::isPirraDressChanged());
}

// ---------------------------------------------------------------- pending award

TEST(MainEvents, PendingAwardIsReplacedAndCleared) {
  // The pending award is shared by the whole process, so one set by an earlier test must be
  // cleared before the empty state can be checked. Empty means 0 stars and the enum value 0, which
  // is no game.
  MainEvents::clear();
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber{});

  EventAddStar award{GameNumber::P009, 3};
  MainEvents::setStarEvent(award);
  award.stars = 100;  // the pending award is a copy
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P009);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);

  // Setting an award replaces the pending one instead of adding to it: the 3 stars of P009 are
  // gone and 2 remain, not 5.
  MainEvents::setStarEvent({GameNumber::P007, 2});  // a second game before the hub opens
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P007);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 2);

  MainEvents::clear();
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber{});
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
}

}  // namespace
