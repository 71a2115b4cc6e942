// The claw machine played whole in the desktop host from the splash: a
// script walks to booth 4, then spends the five coins, a coin dragged into
// the slot and the grab button tapped every few seconds (a coin or a grab
// refused while a try runs changes nothing). A doll won, the game goes on
// to the doll room, where a doll is let go and the next button tapped; the
// star dialog leads back to the hub, which lands the award in the stored
// total.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "HostRun.h"
#include "support/GLFixture.h"

namespace {

// Design points (y up). The coins' places left to right; the slot's
// middle less the coin's lift above the finger.
const float kCoinX[] = {1000, 1080, 1160, 1240, 1320};
constexpr float kCoinY = 400;
constexpr float kSlotX = 1190, kSlotY = 490;
constexpr float kGrabX = 1140, kGrabY = 100;
// The first doll's landing place in the doll room, held above its feet,
// and the next button's top edge, clear of the icon column under it.
constexpr float kRoomDollX = 360, kRoomDollY = 280;
constexpr float kNextX = 1300, kNextY = 748;

class ClawRun : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
  static int storedInt(const std::string& settings, const std::string& key) {
    const size_t at = settings.find("<key>" + key + "</key>");
    if (at == std::string::npos) return -1;
    return std::atoi(settings.c_str() + settings.find("<string>", at) + 8);
  }
};

TEST_F(ClawRun, FiveCoinsFiveGrabsTheDollRoomAndTheNextButtonLandTheStarsInTheHub) {
  std::string script =
      // Play and skip on the welcome scene, the calendar's wheel, then a
      // drag that brings booth 4 on screen once the car has come, and the
      // booth.
      "at 5 tap 900 300\n"
      "at 8 tap 1273 716\n"
      "at 12.2 drag 950 370 700 650 0.4\n"
      "at 23 drag 1100 520 400 520 0.6\n"
      "at 27 tap 900 330\n";
  // Play begins some 20 s after the booth tap. Each round drags from every
  // coin place still in use into the slot (the first coin there goes in,
  // the others are refused and fly back), then taps the grab button. The
  // two right coins go first and are left alone before the doll room can
  // have come, whose icon column stands where they were.
  char line[96];
  for (double t = 50; t < 150; t += 3) {
    for (int k = 4; k >= 0; --k) {
      if (k >= 3 && t > 100) continue;
      std::snprintf(line, sizeof line, "at %.2f drag %.0f %.0f %.0f %.0f 0.3\n", t + 0.4 * (4 - k), kCoinX[k], kCoinY,
                    kSlotX, kSlotY);
      script += line;
    }
    std::snprintf(line, sizeof line, "at %.2f tap %.0f %.0f\n", t + 2.2, kGrabX, kGrabY);
    script += line;
  }
  // In the doll room: the first new doll let go in the middle, then the
  // next button.
  for (double t = 152; t < 160; t += 4) {
    std::snprintf(line, sizeof line, "at %.2f drag %.0f %.0f 700 450 0.5\n", t, kRoomDollX, kRoomDollY);
    script += line;
    std::snprintf(line, sizeof line, "at %.2f tap %.0f %.0f\n", t + 1.5, kNextX, kNextY);
    script += line;
  }
  script += "at 185 quit\n";
  std::string scenes;
  const int code = carnival::test::runHostScript(scratch(), out(), script, scenes);
  ASSERT_EQ(code, 0);
  const size_t game = scenes.find(": P004 at ");
  ASSERT_NE(game, std::string::npos) << scenes;

  const std::string settings = slurp(out() + "data/UserSettings.xml");
  // A doll was won: the doll room came, its next button opened the star
  // dialog, which led back to the hub, and the hub stored the award. On
  // this fresh run the total is the dialog's stars.
  const size_t room = scenes.find(": P004Show at ", game);
  ASSERT_NE(room, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", room), std::string::npos) << scenes;
  EXPECT_EQ(storedInt(settings, "p022_finish_times"), 1) << scenes << settings;
  const int stars = storedInt(settings, "total_stars");
  EXPECT_GE(stars, 1) << settings;
  EXPECT_LE(stars, 3) << settings;
  // Leaving the room collected the dolls in it.
  const size_t collected = settings.find("<key>getted_items</key>");
  ASSERT_NE(collected, std::string::npos) << settings;
  EXPECT_NE(settings.find("<string>", collected), settings.find("<string></string>", collected)) << settings;
}

}  // namespace
