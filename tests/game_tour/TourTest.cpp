// The desktop host's default tour over the real application object and the
// bundled resources, with the game libraries linked as the host links them:
// the scenes' registrations arrive, and the tour reaches the hub, sees its
// car arrive, opens a booth and comes back to the hub, plays the hammer
// game's start and goes home, tries the claw machine and goes home, then
// opens the link-link booth at the street's far end, sees its board and a
// hint, comes home again, opens the ice-cream shop's tutorial, then the
// barbecue's skewering, and goes home.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFactory.h"
#include "engine/Image.h"
#include "host/core/Host.h"
#include "support/GLFixture.h"

namespace {

using carnival::test::near;

// The cells of the link-link board (6 x 10 at a pitch of 106 around
// (681.5, 352), y up) that show nothing but the black background, sampled
// off the picture's middle where its name is written.
int emptyCells(const engine::Image* shot) {
  int empty = 0;
  for (int row = 1; row <= 6; ++row) {
    for (int col = 1; col <= 10; ++col) {
      const int x = static_cast<int>(681.5 + (col - 5.5) * 106);
      const int y = static_cast<int>(768 - (352 - (row - 3.5) * 106)) + 30;
      if (near(carnival::test::GLFixture::pixelOf(shot, x, y), engine::Color4B(0, 0, 0, 255), 8)) ++empty;
    }
  }
  return empty;
}

class Tour : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
  engine::RefPtr<engine::Image> picture(const std::string& name) const {
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    EXPECT_TRUE(image->initWithImageFile(out() + name)) << name;
    return image;
  }
};

TEST_F(Tour, TheDefaultTourGoesFromTheWelcomeSceneToTheHubAndThroughItsBooths) {
  testing::internal::CaptureStdout();
  const int code = carnival::host::hostMain({"--resources", "resources", "--out", out(), "--size", "1363x768"},
                                            [] { return carnival::createApplication(); });
  const std::string scenes = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  // The splash, the welcome scene (with the hub inside it), the loading
  // scene after the booth tap, and the hub again.
  EXPECT_NE(scenes.find("scene 1: Splash at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 2: P013 at 3.02 s"), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 3: Loading at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 4: P014 at "), std::string::npos) << scenes;
  // Booth 4 and home to the hub, then booth 8 and home, each through the
  // loading scene.
  EXPECT_NE(scenes.find("scene 5: Loading at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 6: P004 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 8: P014 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 10: P008 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 12: P014 at "), std::string::npos) << scenes;

  // The car (its red body) stands in the middle of the street once it has
  // arrived, and again where it was left when the hub comes back.
  const engine::Color4B body(0xe9, 0x4f, 0x4f, 255);
  EXPECT_TRUE(near(pixelOf(picture("hub-car-arrived.png").get(), 681, 600), body, 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-again.png").get(), 700, 600), body, 8));
  // The title screen with its play button, then the first story page.
  EXPECT_TRUE(near(pixelOf(picture("scene-02-P013.png").get(), 900, 468), engine::Color4B(0x4c, 0xaf, 0x50, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("welcome-story.png").get(), 681, 300), engine::Color4B(0xff, 0xd7, 0xa8, 255), 8));
  // The hub revealed after the skip: the car still waits off the left edge.
  EXPECT_FALSE(near(pixelOf(picture("hub-revealed.png").get(), 681, 600), body, 8));

  // The pre-game dialogue over the hammer field: its skip button at the top
  // right.
  EXPECT_TRUE(near(pixelOf(picture("hammer-dialogue.png").get(), 1235, 35), engine::Color4B(0xff, 0xd0, 0x70, 255), 8));
  // The hammer game's field with its tip gone: the ground in front of the
  // holes, no tip board in the middle, and the hub's car after it.
  engine::RefPtr<engine::Image> hammer = picture("hammer-pets.png");
  EXPECT_TRUE(near(pixelOf(hammer.get(), 300, 650), engine::Color4B(0x8f, 0xc4, 0x6a, 255), 8));
  EXPECT_FALSE(near(pixelOf(hammer.get(), 900, 560), engine::Color4B(0xfd, 0xf6, 0xe3, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-after-hammer.png").get(), 681, 600), body, 8));

  // Booth 004: the claw machine, a try, and the home button back to the hub.
  const size_t claw = scenes.find(": P004 at ");
  ASSERT_NE(claw, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", claw), std::string::npos) << scenes;
  // The glass case above the carriage's path is clear once the opening's
  // cover has gone; after the grab the claw head has sunk from y 501 to the
  // toys (its picture gone from its starting place).
  const engine::Color4B glass(0xdc, 0xec, 0xf5, 255);
  const engine::Color4B head(0x78, 0x90, 0x9c, 255);
  EXPECT_TRUE(near(pixelOf(picture("claw-machine.png").get(), 700, 400), glass, 8));
  EXPECT_TRUE(near(pixelOf(picture("claw-machine.png").get(), 340, 267), head, 12));
  EXPECT_FALSE(near(pixelOf(picture("claw-grab.png").get(), 340, 267), head, 12));
  EXPECT_TRUE(near(pixelOf(picture("hub-from-claw.png").get(), 681, 600), body, 8));

  // Booth 012 at the street's far end: the link-link board, then the hub.
  const size_t linklink = scenes.find(": P012 at ");
  ASSERT_NE(linklink, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", linklink), std::string::npos) << scenes;
  // The board popped in: every cell of its plan shows; the hinted pair has
  // left two more empty cells once it was linked.
  const int emptyOnBoard = emptyCells(picture("linklink-board.png").get());
  EXPECT_LE(emptyOnBoard, 8);  // the most holes a plan has
  EXPECT_EQ(emptyCells(picture("linklink-hint-linked.png").get()), emptyOnBoard + 2);

  // Booth 009 after the link-link puzzle: the ice-cream shop's tutorial,
  // its shade darkening the shop's wall, then the hub.
  const size_t icecream = scenes.find(": P009 at ", linklink);
  ASSERT_NE(icecream, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", icecream), std::string::npos) << scenes;
  const engine::Color4B wall(0xfd, 0xe7, 0xf0, 255);
  const engine::Color4B shaded(wall.r * 65 / 255, wall.g * 65 / 255, wall.b * 65 / 255, 255);
  EXPECT_TRUE(near(pixelOf(picture("icecream-tutorial.png").get(), 60, 300), shaded, 10));

  // Booth 007 after the ice-cream shop: the skewering, then the hub.
  const size_t skewering = scenes.find(": P007 at ", icecream);
  ASSERT_NE(skewering, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", skewering), std::string::npos) << scenes;
  // The board has slid in at the top and the first skewer stands in the
  // middle (a flying piece may hide one of the two places on it).
  engine::RefPtr<engine::Image> skewers = picture("skewering.png");
  EXPECT_TRUE(near(pixelOf(skewers.get(), 380, 108), engine::Color4B(0x8d, 0x6e, 0x63, 255), 8));
  const engine::Color4B stick(0xc4, 0x9a, 0x6c, 255);
  EXPECT_TRUE(near(pixelOf(skewers.get(), 681, 400), stick, 8) || near(pixelOf(skewers.get(), 681, 620), stick, 8));
}

}  // namespace
