// The common helpers: the play frame and the wide-screen test on real views,
// the scene names, and the rating settings out of the Java side's JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogCapture.h"
#include "app/Common.h"
#include "engine/GLView.h"
#include "engine/UserSettings.h"
#include "support/EngineFixture.h"

using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

class CommonFrame : public carnival::test::EngineFixture {
 protected:
  // A window of `frame` pixels with the launch's fixed-height policy at the
  // given design height (the frame's own height keeps the ratio exact).
  void openWindow(Size frame, float designHeight) {
    // The reset comes before director() is asked for again, so each window starts from a fresh
    // director. Tests call this several times, and a view left from the previous case would
    // otherwise still be in place.
    engine::Director::resetInstance();
    GLView* view = GLView::createWithRect("Tovra Game", engine::Rect(Vec2::ZERO, frame));
    director()->setOpenGLView(view);
    // FIXED_HEIGHT keeps the height and derives the width from the frame's ratio, so the 1363
    // given here does not survive: a 2160 x 1080 frame at height 768 becomes 2160 * 768 / 1080 =
    // 1536 wide.
    view->setDesignResolutionSize(1363, designHeight, ResolutionPolicy::FIXED_HEIGHT);
  }
};

// The ratio is taken long side over short, so an upright frame gets the same answer as the same
// frame lying down. The cases at the limit pass the frame's own height as design height: the scale
// is then 1 and no rounding from the scaling can push the ratio over the limit.
TEST_F(CommonFrame, WideScreenIsTheLongSideOverTheShortAboveTheLimit) {
  struct Case {
    Size frame;
    float designHeight;
    bool wide;
  } cases[] = {
      {{1920, 1080}, 768, false},  // 16:9
      {{2160, 1080}, 768, true},   // 2:1
      {{1080, 2160}, 768, true},   // 2:1 held upright
      {{1024, 768}, 768, false},
      {{1363, 768}, 768, false},
      // 1974 / 1080 = 1.82777...: rounds to the limit itself in single
      // precision (not wide), lies above it in double.
      {{1974, 1080}, 1080, false},
      {{1080, 1974}, 1974, false},
      {{1975, 1080}, 1080, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    openWindow(c.frame, c.designHeight);
    EXPECT_EQ(Common::isWideScreenDevice(), c.wide);
  }
}

TEST(CommonWideScreen, TheLimitItselfIsNotWide) {
  const float limit = 1.8277777f;
  // These are the neighbouring floats, one step up and one step down. With 1 as the short side the
  // division returns the long side unchanged, so the cases test the comparison itself: it must be
  // strictly greater, and it must be done in single precision.
  const float above = std::nextafter(limit, 2.0f), below = std::nextafter(limit, 1.0f);
  struct Case {
    Size size;
    bool wide;
  } cases[] = {
      {{limit, 1}, false}, {{above, 1}, true},  {{below, 1}, false}, {{1, limit}, false},
      {{1, above}, true},  {{1, below}, false}, {{1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
    EXPECT_EQ(Common::isWideScreenSize(c.size), c.wide);
  }
}

TEST_F(CommonFrame, WideScreensPlayInACentredFrame) {
  openWindow({2160, 1080}, 768);  // design width 1536
  // The ratio 2 is above the limit, so the visible area is cut to 1363 wide and centred: (1536 -
  // 1363) / 2 = 86.5 is left free on each side.
  EXPECT_EQ(Common::getVisibleSize(), Size(1363, 768));
  EXPECT_EQ(Common::getVisibleOrigin(), Vec2(86.5f, 0));

  // At 16:9 the ratio is about 1.78, below the limit, so both calls pass on the director's own
  // values. The width is then 1920 * 768 / 1080 = 1365.33, slightly more than the 1363 of the play
  // frame.
  openWindow({1920, 1080}, 768);
  EXPECT_EQ(Common::getVisibleSize(), director()->getVisibleSize());
  EXPECT_EQ(Common::getVisibleOrigin(), director()->getVisibleOrigin());
  EXPECT_NEAR(Common::getVisibleSize().width, 1365.33f, 0.01f);
}

TEST(CommonNames, EveryGameHasItsName) {
  // The position in this table is the enum value minus one, not the number in the name: "P006Mask"
  // stands at index 22 and is game 23. A name put in the middle would shift all those after it.
  const char* const names[] = {
      "P001PirraDress",  "P002GuestDress",   "P003DuduSpa",      "P004CatchDolls", "P005Parade",
      "P006Mask_Menu",   "P007Barbecue",     "P008Hit",          "P009Icecream",   "P010Panini",
      "P011Chocolate",   "P012LinkLink",     "P013Welcome",      "P014Main",       "P007Barbecue002",
      "P007Barbecue003", "P011Chocolate002", "P011Chocolate003", "P010Panini002",  "P010Panini003",
      "P010Panini004",   "P004DollShow",     "P006Mask",         "P006Mask_Show",  "CommonEat",
  };
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Common::getGameName(static_cast<GameNumber>(n)), names[n - 1]);
    EXPECT_EQ(Common::getGameNumber(names[n - 1]), static_cast<GameNumber>(n));
  }
  // Values outside 1 to 25 have no name and get "P" with the number padded to three digits. 0
  // gives "P000", 26 gives "P026", and 1234 keeps its four digits.
  EXPECT_EQ(Common::getGameName(GameNumber{}), "P000");
  EXPECT_EQ(Common::getGameName(static_cast<GameNumber>(26)), "P026");
  EXPECT_EQ(Common::getGameName(static_cast<GameNumber>(1234)), "P1234");
}

TEST(CommonNames, UnknownNamesGiveTheNumberAfterTheFirstCharacter) {
  struct Case {
    const char* name;
    int number;
  } cases[] = {
      {"P019", 19},      {"P026", 26}, {"P006Mask", 23},  // the exact name wins over its digits
      {"P014MainX", 14}, {"Pxyz", 0},  {"P", 0},         {"", 0}, {"X-3", -3},
  };
  // A name from the table is looked up first. Otherwise the first character is skipped unchecked
  // and the leading integer of the rest is read: "P014MainX" stops at the M and gives 14, "X-3"
  // gives -3. Where no digits follow, and for an empty name, the result is 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Common::getGameNumber(c.name), static_cast<GameNumber>(c.number));
  }
}

class CommonRating : public carnival::test::TestEnvironment {};

// Repeats the opening text, adds the inner text and then repeats the closing one: depth 2 with
// "[", "]" and "1" gives [[1]]. An empty closing text leaves all levels open.
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The defaults are false for the button and 7 for the close time. Each key falls back on its own,
// so a missing or wrongly typed value does not disturb the other. A number that is no int, such as
// 3.5 or 99999999999, counts as the wrong type. The last case has 31 arrays inside the object, 32
// levels in all, and must still be read.
TEST_F(CommonRating, SettingsOutOfTheJavaReply) {
  struct Case {
    std::string reply;
    bool showButton;
    int closeTime;
    bool malformed;
  } cases[] = {
      {R"({"ifButtShow":true,"buttCloseCountdown":3})", true, 3, false},
      {R"({"ifButtShow":false,"buttCloseCountdown":0})", false, 0, false},
      {R"({ "buttCloseCountdown" : 12 , "ifButtShow" : true , "other": [1,2] })", true, 12, false},
      // partial
      {R"({"ifButtShow":true})", true, 7, false},
      {R"({"buttCloseCountdown":3})", false, 3, false},
      {"{}", false, 7, false},
      // present, of the wrong kind
      {R"({"ifButtShow":1,"buttCloseCountdown":3.5})", false, 7, false},
      {R"({"ifButtShow":"true","buttCloseCountdown":"3"})", false, 7, false},
      {R"({"ifButtShow":null,"buttCloseCountdown":99999999999})", false, 7, false},
      {R"({"IfButtShow":true,"ButtCloseCountdown":3})", false, 7, false},  // keys match exactly
      // not a JSON object
      {"", false, 7, true},
      {"true", false, 7, true},
      {R"([{"ifButtShow":true}])", false, 7, true},
      {R"({"ifButtShow":true)", false, 7, true},
      {R"({"ifButtShow":true} trailing)", false, 7, true},
      {R"({'ifButtShow':true})", false, 7, true},
      {"\xff\xfe{", false, 7, true},
      // nested deeper than any settings object: refused without recursing
      // through it (a recursive read of 150,000 levels overflows the stack)
      {nested(150000, "[", "]", ""), false, 7, true},
      {nested(20000, "{\"a\":", "}", "1"), false, 7, true},
      {nested(150000, "[", "", ""), false, 7, true},
      {R"({"ifButtShow":true,"buttCloseCountdown":4,"x":)" + nested(31, "[", "]", "") + "}", true, 4, false},
  };
  for (const Case& c : cases) {
    // The trace takes only the first 60 characters, since some replies are hundreds of thousands
    // long.
    SCOPED_TRACE(c.reply.substr(0, 60));
    platform::log::clearCapture();
    EXPECT_EQ(Common::parseShow5RateButton(c.reply), c.showButton);
    EXPECT_EQ(Common::parse5StarsRateCloseButtonTime(c.reply), c.closeTime);
    // Both functions parse the reply for themselves, so a malformed one is logged twice. A
    // well-formed object with missing or mistyped values falls back without a log line.
    EXPECT_EQ(platform::log::countContaining("VHUtils", "rating settings"), c.malformed ? 2u : 0u);
  }
}

class CommonRated : public carnival::test::FilesFixture {};

TEST_F(CommonRated, TheRatedFlagIsStoredWithoutAFlush) {
  // A kill replaces the store: ask for it afresh after each one.
  auto store = [] { return engine::UserSettings::getInstance(); };
  EXPECT_FALSE(Common::isRate5());
  Common::setRate5(true);
  EXPECT_TRUE(Common::isRate5());
  // The flag can be read back at once, but it is still listed as unflushed, so setRate5 leaves the
  // flush to somebody else.
  EXPECT_EQ(store()->unflushedKeys(), (std::set<std::string>{"Is_Reviewed_Store"}));
  engine::UserSettings::simulateKill();
  EXPECT_FALSE(Common::isRate5());
  // The same write again, this time with a flush before the kill: only the flush makes the
  // difference between losing and keeping the flag.
  Common::setRate5(true);
  store()->flush();
  engine::UserSettings::simulateKill();
  EXPECT_TRUE(Common::isRate5());
}

}  // namespace
