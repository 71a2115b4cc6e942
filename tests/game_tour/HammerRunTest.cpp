// The hammer game played in the desktop host from the splash: a script
// walks the default tour's way to booth 8, then taps the five holes in turn
// for more than the game's minute. The game ends on its time-up picture
// and the three bear pets wait among the stored prizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/AppFactory.h"
#include "engine/Image.h"
#include "host/core/Host.h"
#include "support/GLFixture.h"

namespace {

using carnival::test::near;

// The holes' middles in design points (y up), a risen pet's body.
const float kHoleX[] = {230, 455, 681.5f, 908, 1133};
constexpr float kHoleY = 390;

class HammerRun : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
};

TEST_F(HammerRun, TappingTheFiveHolesInTurnForAMinuteEndsTheGameWithItsPrizes) {
  std::string script =
      "at 7 drag 950 370 700 650 0.4\n"
      "at 19 drag 1200 450 200 450 0.5\n"
      "at 22 drag 1200 450 200 450 0.5\n"
      "at 25 drag 1200 450 200 450 0.5\n"
      "at 28 tap 440 480\n";
  // The game comes some 8 s after the booth tap (the loading scene's
  // preload takes real time, so later on a busy machine) and starts some
  // 8 s after that; the taps run well past its minute.
  char line[64];
  int n = 0;
  for (double t = 40; t < 140; t += 0.25, ++n) {
    std::snprintf(line, sizeof line, "at %.2f tap %.1f %.1f\n", t, kHoleX[n % 5], kHoleY);
    script += line;
  }
  script += "at 145 screenshot end\nat 145 quit\n";
  const std::string path = scratch() + "script.txt";
  std::ofstream(path) << script;

  testing::internal::CaptureStdout();
  const int code = carnival::host::hostMain(
      {"--resources", "resources", "--out", out(), "--size", "682x384", "--script", path},
      [] { return carnival::createApplication(); });
  const std::string scenes = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  ASSERT_NE(scenes.find(": P008 at "), std::string::npos) << scenes;

  // The time-up picture stands in the middle (its text at the very centre).
  engine::RefPtr<engine::Image> end = engine::adopt(engine::Image::create());
  ASSERT_TRUE(end->initWithImageFile(out() + "end.png"));
  EXPECT_TRUE(near(pixelOf(end.get(), 260, 165), engine::Color4B(0xff, 0xca, 0x28, 255), 8));
  const std::string settings = slurp(out() + "data/UserSettings.xml");
  for (const char* bear : {"bear_a", "bear_b", "bear_c"}) EXPECT_NE(settings.find(bear), std::string::npos) << bear;
}

}  // namespace
