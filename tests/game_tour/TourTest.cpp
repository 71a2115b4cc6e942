// The desktop host's default tour over the real application object and the
// bundled resources, with the game libraries linked as the host links them:
// the scenes' registrations arrive, and the tour reaches the hub, sees its
// car arrive, plays into the guest dress-up and Pirra's dress-up from their
// booths and comes back to the hub from each.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFactory.h"
#include "engine/Image.h"
#include "host/core/Host.h"
#include "support/GLFixture.h"

namespace {

using carnival::test::near;

class Tour : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
  engine::RefPtr<engine::Image> picture(const std::string& name) const {
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    EXPECT_TRUE(image->initWithImageFile(out() + name)) << name;
    return image;
  }
};

TEST_F(Tour, TheDefaultTourReachesTheHubSeesTheCarArriveAndComesBackFromTheDressUpBooths) {
  testing::internal::CaptureStdout();
  const int code = carnival::host::hostMain({"--resources", "resources", "--out", out(), "--size", "1363x768"},
                                            [] { return carnival::createApplication(); });
  const std::string scenes = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  // The splash, the hub (standing in for the welcome scene), the loading
  // scene after each booth tap, the two dress-up games and the hub again
  // after each.
  EXPECT_NE(scenes.find("scene 1: Splash at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 2: P014 at 3.02 s"), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 3: Loading at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 4: P002 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 6: P014 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 8: P001 at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 10: P014 at "), std::string::npos) << scenes;

  // The car (its red body) stands in the middle of the street once it has
  // arrived, and again where it was left when the hub comes back.
  const engine::Color4B body(0xe9, 0x4f, 0x4f, 255);
  EXPECT_TRUE(near(pixelOf(picture("hub-car-arrived.png").get(), 681, 600), body, 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-again.png").get(), 700, 600), body, 8));
  // The first princess guest stands in the middle with the guest column at
  // the left edge (its top picture, "fguest_b", orange), and Pirra in hers.
  const engine::Color4B skin(0xf2, 0xc9, 0xa0, 255);
  EXPECT_TRUE(near(pixelOf(picture("p002-princess.png").get(), 80, 190), engine::Color4B(0xf5, 0xb9, 0x71, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("p002-princess.png").get(), 519, 215), skin, 8));
  EXPECT_TRUE(near(pixelOf(picture("p001-pirra.png").get(), 519, 215), skin, 8));
  // The hub's first frame: the car still waits off the left edge.
  EXPECT_FALSE(near(pixelOf(picture("scene-02-P014.png").get(), 681, 600), body, 8));
}

}  // namespace
