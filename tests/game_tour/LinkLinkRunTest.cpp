// The link-link puzzle played in the desktop host from the splash: a script
// walks the default tour's way to booth 12 at the street's far end, lets the
// dialogue and the tip run their course, presses the hint button through
// the game and then leaves the clock to run out. The star dialog shows one
// lit star, then leads back to the hub, which lands it in the stored total.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HostRun.h"
#include "engine/Image.h"
#include "support/GLFixture.h"

namespace {

using carnival::test::near;

// Pictures are taken each second over the window in which the clock can
// run out (the game's arrival varies with the loading scene's real-time
// preload; the hints add up to 15 s to the clock).
constexpr int kFirstPicture = 100;
constexpr int kLastPicture = 140;

class LinkLinkRun : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
};

TEST_F(LinkLinkRun, HintsPressedAndTheClockLeftToRunOutEndInOneStarLandedByTheHub) {
  std::string script =
      // Play and skip on the welcome scene, the calendar's wheel, then four
      // drags to the street's far end once the car has come, and booth 12.
      "at 5 tap 900 300\n"
      "at 8 tap 1273 716\n"
      "at 12.2 drag 950 370 700 650 0.4\n"
      "at 24 drag 1250 400 150 400 0.3\n"
      "at 24.6 drag 1250 400 150 400 0.3\n"
      "at 25.2 drag 1250 400 150 400 0.3\n"
      "at 25.8 drag 1250 400 150 400 0.3\n"
      "at 27.5 tap 1113 490\n";
  // The game comes some 3 to 10 s after the booth tap, its dialogue, tip
  // and start take some 27 s more; the hint button is pressed every 2 s
  // from then on (a press while input is off does nothing, so the hints go
  // to the first presses once play has begun) and the presses stop before
  // the 45 s on the clock can have run out.
  char line[64];
  for (int t = 58; t <= 100; t += 2) {
    std::snprintf(line, sizeof line, "at %i tap 1310 290\n", t);
    script += line;
  }
  for (int t = kFirstPicture; t <= kLastPicture; ++t) {
    std::snprintf(line, sizeof line, "at %i screenshot t%i\n", t, t);
    script += line;
  }
  script += "at 150 quit\n";
  std::string scenes;
  const int code = carnival::test::runHostScript(scratch(), out(), script, scenes);
  ASSERT_EQ(code, 0) << scenes;
  const size_t game = scenes.find(": P012 at ");
  ASSERT_NE(game, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", game), std::string::npos) << scenes;

  // Some of the pictures show the star dialog over the board: its purple
  // panel below the first star's gold, the second and third star unlit
  // (pixels at half the design size, the stars 65 apart).
  const engine::Color4B panel(0x7a, 0x4b, 0xd0, 255);
  const engine::Color4B gold(0xff, 0xd2, 0x3c, 255);
  int shown = 0;
  for (int t = kFirstPicture; t <= kLastPicture; ++t) {
    engine::RefPtr<engine::Image> shot = engine::adopt(engine::Image::create());
    const std::string name = out() + "t" + std::to_string(t) + ".png";
    ASSERT_TRUE(shot->initWithImageFile(name)) << name;
    if (!near(pixelOf(shot.get(), 220, 280), panel, 8) || !near(pixelOf(shot.get(), 275, 140), gold, 12)) continue;
    ++shown;
    EXPECT_FALSE(near(pixelOf(shot.get(), 340, 140), gold, 12)) << name;
    EXPECT_FALSE(near(pixelOf(shot.get(), 405, 140), gold, 12)) << name;
  }
  EXPECT_GE(shown, 2) << scenes;

  // The clock ran out with the board not cleared: one star, stored by the
  // hub with the game's finish.
  EXPECT_EQ(carnival::test::storedNumber(out(), "total_stars"), 1) << scenes;
  EXPECT_EQ(carnival::test::storedNumber(out(), "p012_finish_times"), 1) << scenes;
}

}  // namespace
