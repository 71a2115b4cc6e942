// The desktop host over the real application object, in-process on the
// test's GL context. No scene class is linked into this binary, so the
// splash hands over to the empty stand-in; the picture a script takes is
// the screen read back at that frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppFactory.h"
#include "app/Loading.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "host/core/Host.h"
#include "support/GLFixture.h"

namespace {

using carnival::test::near;

class AppHostRun : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
  int run(const std::string& scriptText, const std::string& size) {
    const std::string script = scratch() + "script.txt";
    std::ofstream(script) << scriptText;
    testing::internal::CaptureStdout();
    const int code =
        carnival::host::hostMain({"--resources", "resources", "--out", out(), "--size", size, "--script", script},
                                 [] { return carnival::createApplication(); });
    stdoutText = testing::internal::GetCapturedStdout();
    return code;
  }
  std::string stdoutText;
};

TEST_F(AppHostRun, TheSplashHandsOverAndTheScriptsPictureIsTheScreen) {
  ASSERT_EQ(run("at 1 screenshot splash\nat 4 screenshot after\nat 4 quit\n", "1363x768"), 0);
  EXPECT_NE(stdoutText.find("scene 1: "), std::string::npos) << stdoutText;
  EXPECT_NE(stdoutText.find("scene 2: "), std::string::npos) << stdoutText;

  engine::RefPtr<engine::Image> splash = engine::adopt(engine::Image::create());
  ASSERT_TRUE(splash->initWithImageFile(out() + "splash.png"));
  EXPECT_TRUE(near(pixelOf(splash.get(), 680, 384), engine::Color4B(0, 0, 0, 255)));

  engine::RefPtr<engine::Image> after = engine::adopt(engine::Image::create());
  ASSERT_TRUE(after->initWithImageFile(out() + "after.png"));
  ASSERT_EQ(after->getWidth(), 1363);
  ASSERT_EQ(after->getHeight(), 768);
  // The screen still holds the frame the picture was taken of.
  const std::vector<uint8_t> screen = engine::GLContext::get()->readScreen();
  ASSERT_EQ(screen.size(), size_t{1363} * 768 * 4);
  int mismatches = 0;
  for (int y = 0; y < 768 && mismatches < 5; y += 7) {
    for (int x = 0; x < 1363 && mismatches < 5; x += 7) {
      const uint8_t* p = &screen[(static_cast<size_t>(767 - y) * 1363 + x) * 4];
      if (!near(pixelOf(after.get(), x, y), engine::Color4B(p[0], p[1], p[2], 255), 0)) {
        ADD_FAILURE() << "pixel " << x << "," << y;
        ++mismatches;
      }
    }
  }
  EXPECT_TRUE(near(pixelOf(after.get(), 680, 384), Loading::kEmptySceneColor));
  const std::string log = slurp(out() + "host.log");
  EXPECT_NE(log.find("scene 13 cannot be shown, nor the hub or the welcome scene"), std::string::npos) << log;
  EXPECT_NE(log.find("createApplication: creating the application object"), std::string::npos);
}

}  // namespace
