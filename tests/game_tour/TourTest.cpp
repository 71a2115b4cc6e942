// The desktop host's default tour over the real application object and the
// bundled resources, with the game libraries linked as the host links them:
// the scenes' registrations arrive, and the tour reaches the hub, sees its
// car arrive, opens a booth and comes back to the hub, plays the hammer
// game's start and goes home, tries the claw machine and goes home, then
// opens the link-link booth at the street's far end, sees its board and a
// hint, comes home again, opens the ice-cream shop's tutorial, then the
// barbecue's skewering, then plays into the guests' and Pirra's dress-up,
// and comes home from each, opens the hot-chocolate stall and the panini's
// first step, plays into the spa, opens the mask menu and the parade float,
// and goes home; last it plays the link-link puzzle until its clock runs out
// and its star dialog leads home.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppFactory.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Value.h"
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

// Where each of the scenes named follows the one before it in the host's
// scene lines (npos from the first that is missing on): the walk's order,
// whatever number each scene has.
std::vector<size_t> inTurn(const std::string& scenes, const std::vector<std::string>& names) {
  std::vector<size_t> found;
  size_t from = 0;
  for (const std::string& name : names) {
    from = from == std::string::npos ? from : scenes.find(": " + name + " at ", from);
    found.push_back(from);
    if (from != std::string::npos) ++from;
  }
  return found;
}

class Tour : public carnival::test::GLFixture {
 protected:
  std::string out() const { return scratch() + "out/"; }
  engine::RefPtr<engine::Image> picture(const std::string& name) const {
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    EXPECT_TRUE(image->initWithImageFile(out() + name)) << name;
    return image;
  }
  // Runs the host on the script `text` at a quarter of the pixels (a play
  // is read from what is stored, and from half-size pictures); answers the
  // scene lines, empty (the test fails) when the host did not end well.
  std::string runScript(const char* name, const char* text) {
    const std::string script = scratch() + name;
    std::FILE* file = std::fopen(script.c_str(), "w");
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    std::fputs(text, file);
    std::fclose(file);
    testing::internal::CaptureStdout();
    const int code =
        carnival::host::hostMain({"--resources", "resources", "--out", out(), "--size", "682x384", "--script", script},
                                 [] { return carnival::createApplication(); });
    const std::string scenes = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return code == 0 ? scenes : std::string();
  }
  // A setting the run stored, "<none>" when it has none.
  std::string stored(const char* key) const {
    const engine::ValueMap settings =
        engine::FileUtils::getInstance()->getValueMapFromFile(out() + "data/UserSettings.xml");
    auto found = settings.find(key);
    return found == settings.end() ? std::string("<none>") : found->second.asString();
  }
};

TEST_F(Tour, TheDefaultTourGoesFromTheWelcomeSceneToTheHubAndThroughItsBooths) {
  testing::internal::CaptureStdout();
  const int code = carnival::host::hostMain({"--resources", "resources", "--out", out(), "--size", "1363x768"},
                                            [] { return carnival::createApplication(); });
  const std::string scenes = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  // The splash, the welcome scene (with the hub inside it), then each booth
  // through the loading scene and home to the hub: the claw machine, the
  // hammer game, the link-link puzzle, the ice-cream shop, the skewering, the
  // guests' and Pirra's dress-up, the hot-chocolate stall, the panini, the
  // spa, the mask menu.
  EXPECT_NE(scenes.find("scene 1: Splash at "), std::string::npos) << scenes;
  EXPECT_NE(scenes.find("scene 2: P013 at 3.02 s"), std::string::npos) << scenes;
  const std::vector<std::string> walk = {
      "Loading", "P004",      "Loading", "P014", "Loading", "P008", "Loading", "P014", "Loading", "P012",
      "Loading", "P014",      "Loading", "P009", "Loading", "P014", "Loading", "P007", "Loading", "P014",
      "Loading", "P002",      "Loading", "P014", "Loading", "P001", "Loading", "P014", "Loading", "P011",
      "Loading", "P014",      "Loading", "P010", "Loading", "P014", "Loading", "P003", "Loading", "P014",
      "Loading", "P006_Menu", "Loading", "P014", "Loading", "P005", "Loading", "P014"};
  const std::vector<size_t> at = inTurn(scenes, walk);
  for (size_t i = 0; i < walk.size(); ++i) {
    EXPECT_NE(at[i], std::string::npos) << "step " << i << " (" << walk[i] << ") of the walk is missing:\n" << scenes;
    if (at[i] == std::string::npos) break;
  }

  // The car (its red body) stands in the middle of the street once it has
  // arrived, and again where it was left when the hub comes back.
  const engine::Color4B body(0xe9, 0x4f, 0x4f, 255);
  EXPECT_TRUE(near(pixelOf(picture("hub-car-arrived.png").get(), 681, 600), body, 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-from-guests.png").get(), 700, 600), body, 8));
  // The title screen with its play button, then the first story page.
  EXPECT_TRUE(near(pixelOf(picture("scene-02-P013.png").get(), 900, 468), engine::Color4B(0x4c, 0xaf, 0x50, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("welcome-story.png").get(), 681, 300), engine::Color4B(0xff, 0xd7, 0xa8, 255), 8));
  // The first princess guest stands in the middle with the guest column at
  // the left edge (its top picture, "fguest_b", orange), and Pirra in hers.
  const engine::Color4B skin(0xf2, 0xc9, 0xa0, 255);
  EXPECT_TRUE(near(pixelOf(picture("p002-princess.png").get(), 80, 190), engine::Color4B(0xf5, 0xb9, 0x71, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("p002-princess.png").get(), 519, 215), skin, 8));
  EXPECT_TRUE(near(pixelOf(picture("p001-pirra.png").get(), 519, 215), skin, 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-from-pirra.png").get(), 700, 600), body, 8));
  // The spa's customer: her face in the middle of the screen.
  EXPECT_TRUE(near(pixelOf(picture("spa-customer.png").get(), 560, 300), engine::Color4B(0xf6, 0xd2, 0xb4, 255), 8));
  // The mask menu: mask 1 (pink) at the top left, after the spa.
  const size_t masks = scenes.find(": P006_Menu at ", scenes.find(": P003 at "));
  ASSERT_NE(masks, std::string::npos) << scenes;
  EXPECT_TRUE(near(pixelOf(picture("masks-menu.png").get(), 330, 180), engine::Color4B(0xf2, 0x9b, 0xb8, 255), 8));
  // The parade float after its dialogue: the first background around the
  // first float (pink), the item bar at the right edge.
  engine::RefPtr<engine::Image> parade = picture("p005-parade.png");
  EXPECT_TRUE(near(pixelOf(parade.get(), 681, 250), engine::Color4B(0xbf, 0xe3, 0xf5, 255), 12));
  EXPECT_TRUE(near(pixelOf(parade.get(), 700, 430), engine::Color4B(0xf4, 0x8f, 0xb1, 255), 8));
  EXPECT_TRUE(near(pixelOf(picture("hub-from-parade.png").get(), 681, 600), body, 8));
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

  // Booth 011 after the skewering: the hot-chocolate stall's board
  // has flown in under the sugar bar, then the hub again.
  const size_t hotchoc = scenes.find(": P011 at ", skewering);
  ASSERT_NE(hotchoc, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", hotchoc), std::string::npos) << scenes;
  EXPECT_TRUE(near(pixelOf(picture("hotchoc-cutting.png").get(), 340, 438), engine::Color4B(0xc8, 0x95, 0x5c, 255), 8));

  // Booth 010 after the hot-chocolate stall: the panini's first step with both pots
  // up on the stove after its dialogue, then the hub again.
  const size_t panini = scenes.find(": P010 at ", hotchoc);
  ASSERT_NE(panini, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", panini), std::string::npos) << scenes;
  EXPECT_TRUE(near(pixelOf(picture("panini-oil.png").get(), 310, 568), engine::Color4B(0x54, 0x6e, 0x7a, 255), 8));

  // Booth 012 again after the panini's, played until its clock ran out:
  // the star dialog's purple panel below its first star's gold, then the
  // hub, which the dialog opened by itself.
  const size_t linklinkToTheEnd = scenes.find(": P012 at ", panini);
  ASSERT_NE(linklinkToTheEnd, std::string::npos) << scenes;
  EXPECT_NE(scenes.find(": P014 at ", linklinkToTheEnd), std::string::npos) << scenes;
  engine::RefPtr<engine::Image> stars = picture("linklink-stars.png");
  EXPECT_TRUE(near(pixelOf(stars.get(), 440, 560), engine::Color4B(0x7a, 0x4b, 0xd0, 255), 8));
  // The time ran out: the first star lit, the second and third unlit.
  EXPECT_TRUE(near(pixelOf(stars.get(), 550, 280), engine::Color4B(0xff, 0xd2, 0x3c, 255), 12));
  EXPECT_FALSE(near(pixelOf(stars.get(), 680, 280), engine::Color4B(0xff, 0xd2, 0x3c, 255), 12));
  EXPECT_FALSE(near(pixelOf(stars.get(), 810, 280), engine::Color4B(0xff, 0xd2, 0x3c, 255), 12));
}

}  // namespace

namespace {

// The hub's booth 001, then four categories of Pirra's outfit, each by a tap
// on its category icon and on its second item (the picker shows a new
// category's scroll demonstration first), then the next button; the star
// dialog then goes back to the hub by itself.
const char* const kFourCategoriesScript = R"(
at 5 tap 900 300
at 8 tap 1273 716
at 12.2 drag 950 370 700 650 0.4
at 22 tap 130 490
at 29.5 tap 1293 482
at 32.5 tap 1148 475
at 33.5 tap 1293 370
at 36.5 tap 1148 475
at 37.5 tap 1293 146
at 40.5 tap 1148 475
at 41.5 tap 1293 594
at 44.5 tap 1148 475
at 46 tap 1298 703
at 70 quit
)";

TEST_F(Tour, AScriptedPlayDressingFourCategoriesOfPirraEndsWithThreeStars) {
  const std::string scenes = runScript("four.txt", kFourCategoriesScript);
  ASSERT_FALSE(scenes.empty());
  const size_t game = scenes.find(": P001 at ");
  ASSERT_NE(game, std::string::npos) << scenes;
  // The star dialog sent the game back to the hub, which stored the award.
  EXPECT_NE(scenes.find(": P014 at ", game), std::string::npos) << scenes;
  EXPECT_EQ(stored("p001_finish_times"), "1");
  EXPECT_EQ(stored("total_stars"), "3");
  const engine::ValueMap outfit =
      engine::FileUtils::getInstance()->getValueMapFromFile(out() + "data/dress_pirra.plist");
  for (const char* category : {"pirra_crown", "pirra_dress", "pirra_shoes", "pirra_hair"}) {
    auto found = outfit.find(category);
    EXPECT_TRUE(found != outfit.end() && found->second.asInt() == 2) << category;
  }
}

}  // namespace

namespace {

// The hub's booth 005: after the dialogue, a background (item 3), a float
// (item 2), two characters (items 1 and 2), a small and a large sticker
// (item 1 of each, after the remove item), each by a tap on its category
// icon and its item; the next button; the star dialog goes back to the hub,
// which shows the booth again in the middle, and the booth's second visit.
const char* const kParadeScript = R"(
at 5 tap 900 300
at 8 tap 1273 716
at 12.2 drag 950 370 700 650 0.4
at 22 drag 1200 450 200 450 0.5
at 25 tap 1100 490
at 35 tap 1283 721
at 38 tap 1293 595
at 41 tap 1148 364
at 42 tap 1293 482
at 45 tap 1148 475
at 46 tap 1293 370
at 49 tap 1148 586
at 50 tap 1148 475
at 51 tap 1293 258
at 54 tap 1148 475
at 55 tap 1293 146
at 58 tap 1148 475
at 60 tap 1298 703
at 77 tap 680 490
at 89 tap 1283 721
at 93 screenshot parade-restored
at 94 quit
)";

TEST_F(Tour, AScriptedParadeFloatEndsWithThreeStarsAndComesBackAsItWasLeft) {
  const std::string scenes = runScript("parade.txt", kParadeScript);
  ASSERT_FALSE(scenes.empty());
  const std::vector<size_t> at = inTurn(scenes, {"P005", "Loading", "P014", "Loading", "P005"});
  EXPECT_NE(at.back(), std::string::npos) << scenes;
  EXPECT_EQ(stored("total_stars"), "3");
  EXPECT_EQ(stored("p005_bg"), "game/03_minigame/p005/bg/002.jpg");
  EXPECT_EQ(stored("p005_bg_tag"), "3");
  EXPECT_EQ(stored("p005_basic"), "game/03_minigame/p005/basic/002.png");
  EXPECT_EQ(stored("p005_basic_tag"), "2");
  engine::ValueMap decos = engine::FileUtils::getInstance()->getValueMapFromFile(out() + "data/p005_deco.plist");
  const engine::ValueVector& list = decos["decos"].asValueVector();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].asString().rfind("game/skeleton/p005/deco001#", 0), 0u) << list[0].asString();
  EXPECT_EQ(list[1].asString().rfind("game/skeleton/p005/deco012#", 0), 0u) << list[1].asString();
  // The second visit shows the stored background and float (half-size
  // picture).
  engine::RefPtr<engine::Image> restored = picture("parade-restored.png");
  EXPECT_TRUE(near(pixelOf(restored.get(), 340, 125), engine::Color4B(0xf6, 0xd7, 0xb0, 255), 12));
  EXPECT_TRUE(near(pixelOf(restored.get(), 350, 215), engine::Color4B(0xff, 0xcc, 0x80, 255), 8));
}

}  // namespace
