// The hammer game played in the desktop host from the splash: a script
// walks the default tour's way to booth 8, then taps the five holes in turn
// through the game's minute. The game ends, its star dialog leads back to
// the hub, which lands the award in the stored total, and the three bear
// pets wait among the stored prizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "HostRun.h"
#include "support/GLFixture.h"

namespace {

// The holes' middles in design points (y up), a risen pet's body.
const float kHoleX[] = {230, 455, 681.5f, 908, 1133};
constexpr float kHoleY = 390;

class HammerRun : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
};

TEST_F(HammerRun, TappingTheFiveHolesInTurnForAMinuteEndsTheGameWithItsPrizes) {
  std::string script =
      // Play and skip on the welcome scene, the calendar's wheel, then
      // three drags to the third page and booth 8 once the car has come.
      "at 5 tap 900 300\n"
      "at 8 tap 1273 716\n"
      "at 13 drag 950 370 700 650 0.4\n"
      "at 25 drag 1200 450 200 450 0.5\n"
      "at 28 drag 1200 450 200 450 0.5\n"
      "at 31 drag 1200 450 200 450 0.5\n"
      "at 34 tap 440 480\n";
  // The game comes some 9 s after the booth tap (the loading scene's
  // preload takes real time, so later on a busy machine), its pets some
  // 25 s after that; the taps end before the star dialog can have led back
  // to the hub, whose booths they would open.
  char line[64];
  int n = 0;
  for (double t = 46; t < 134; t += 0.25, ++n) {
    std::snprintf(line, sizeof line, "at %.2f tap %.1f %.1f\n", t, kHoleX[n % 5], kHoleY);
    script += line;
  }
  script += "at 175 quit\n";
  std::string scenes;
  const int code = carnival::test::runHostScript(scratch(), out(), script, scenes);
  ASSERT_EQ(code, 0);
  ASSERT_NE(scenes.find(": P008 at "), std::string::npos) << scenes;

  // The star dialog counted the finish and led back to the hub, which has
  // stored the award by the end of the run.
  const size_t game = scenes.find(": P008 at ");
  EXPECT_NE(scenes.find(": P014 at ", game), std::string::npos) << scenes;
  const std::string settings = slurp(out() + "data/UserSettings.xml");
  for (const char* bear : {"bear_a", "bear_b", "bear_c"}) EXPECT_NE(settings.find(bear), std::string::npos) << bear;
  const size_t total = settings.find("<key>total_stars</key>");
  ASSERT_NE(total, std::string::npos) << settings;
  const int stars = std::atoi(settings.c_str() + settings.find("<string>", total) + 8);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_NE(settings.find("<key>p008_finish_times</key>"), std::string::npos) << settings;
}

}  // namespace
