// The parade float through the scene registry: the first visit, the star
// table of the categories used, the stored picture and its return, the
// device photo and the picture restored after its file has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParadeFixture.h"
#include "app/MainEvents.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/P005.h"
#include "java/FakeJavaSide.h"
#include "support/GLFixture.h"
#include "support/Input.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Plays the parade scene through simulated taps, drags and camera replies, then checks what it
// shows, plays and stores. Items are used by category and index through the fixture, and the next
// button stores the picture and leads to the star award. Tests with a second visit reset the run
// values and open the scene again, so what comes back is read from the user settings and the
// writable files. Each opening gives a new scene, so a pointer from the visit before must be
// replaced and not used again.
class Parade : public ParadeFixture {
 protected:
  static engine::UserSettings* settings() { return engine::UserSettings::getInstance(); }
  // The photo dialog's button `key`, tapped once the dialog has come in.
  void tapPhotoButton(const char* key) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_TRUE(parade()->photoDialog->isShowing());
    advance(0.6);
    auto* layout = dynamic_cast<VHLayerJson*>(parade()->photoDialog->getContentNode());
    ASSERT_NE(layout, nullptr);
    tapNode(layout->getSubSprite(key));
    advance(0.1);
  }
  // The camera answers with the picture at `path`.
  void scriptCamera(const std::string& path) { javaSide().setCallbacks(30, {{1, path, 30}}); }
  // Takes a photo through the photo item and lets its spin end.
  void takePhoto(const std::string& path) {
    // The reply has to be scripted before the dialog's button is tapped, because that tap is what
    // sends the request to the Java side.
    scriptCamera(path);
    // Item 1 of the backgrounds is no picture: it opens the photo dialog.
    useItem("p005_bg", 1);
    tapPhotoButton("taketogether");
    advance(1.0);
  }
  void next() {
    ASSERT_TRUE(parade()->nextButton->isVisible());
    // Earlier button sounds are dropped, so the count of 1 below can come only from this tap.
    // Callers that check sounds must read their counts before calling this.
    clearSounds();
    tapNode(parade()->nextButton);
    advance(0.1);
    EXPECT_EQ(plays("Common:button"), 1) << "next took the tap";
  }
};

TEST_F(Parade, AFirstVisitShowsTheFirstBackgroundAndFloatMarkedWhereTheyAreLaidOut) {
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->background->getUserString(), "game/03_minigame/p005/bg/001.jpg");
  // The tag is the item's index in the picker, not the picture's number. Item 1 is the photo, so
  // picture 001 belongs to item 2 and picture 004 to item 5.
  EXPECT_EQ(scene->background->getTag(), 2);
  EXPECT_EQ(picker()->getChoices("p005_bg"), std::vector<std::string>{"p005_bg_002"});
  EXPECT_EQ(scene->basic->getUserString(), "game/03_minigame/p005/basic/001.png");
  EXPECT_EQ(scene->basic->getTag(), 1);
  // The floats have no photo item before them, so here picture 001 is item 1 and the two numbers
  // agree.
  EXPECT_EQ(picker()->getChoices("p005_basic"), std::vector<std::string>{"p005_basic_001"});
  EXPECT_EQ(scene->basic->getPosition(), scene->basic->getSavedPosition());
  EXPECT_FLOAT_EQ(scene->basic->getScale(), scene->basic->getSavedScale());
  EXPECT_EQ(scene->basicShadow->getParent(), scene->basic) << "the shadow moves with the base";
  EXPECT_EQ(scene->basicShadow->getLocalZOrder(), -1);
  EXPECT_EQ(litStars(), 0);
  EXPECT_FALSE(scene->nextButton->isVisible());
  EXPECT_EQ(plays("P005:008"), 1);
}

// Stars by the order of the categories used; a category counts once and a
// star is never taken back.
TEST_F(Parade, TheFirstThirdAndFourthDistinctCategoriesLightTheStars) {
  struct Use {
    const char* category;
    int item;
  };
  // The uses are applied in order within one visit. Three uses of one category give one star, and
  // item 0 of the small decorations gives none, so a basic float after it is the first category
  // that counts.
  struct Case {
    std::vector<Use> uses;
    int stars;
  } cases[] = {
      {{{"p005_bg", 3}, {"p005_bg", 5}, {"p005_bg", 2}}, 1},
      {{{"p005_bg", 3}, {"p005_basic", 2}}, 1},
      {{{"p005_bg", 3}, {"p005_basic", 2}, {"p005_npc", 1}}, 2},
      {{{"p005_bg", 3}, {"p005_basic", 2}, {"p005_npc", 1}, {"p005_littledeco", 2}}, 3},
      {{{"p005_bg", 3}, {"p005_basic", 2}, {"p005_npc", 1}, {"p005_littledeco", 2}, {"p005_bigdeco", 1}}, 3},
      {{{"p005_littledeco", 0}}, 0},
      {{{"p005_littledeco", 0}, {"p005_basic", 2}}, 1},
      // A character taken off still counts.
      {{{"p005_basic", 2}, {"p005_npc", 1}, {"p005_npc", 1}, {"p005_bg", 3}}, 2},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(i);
    // Without the resets, a star event or run value left by one case could satisfy the next one.
    resetRunValues();
    MainEvents::clear();
    ASSERT_NE(openParade(), nullptr);
    for (const Use& use : cases[i].uses) useItem(use.category, use.item);
    EXPECT_EQ(litStars(), cases[i].stars);
    // The next button comes with the first star, so a case that lights none must leave it hidden.
    EXPECT_EQ(parade()->nextButton->isVisible(), cases[i].stars > 0);
    // The star dialog awards them (once per count, it is slow).
    if (i == 0 || i == 2 || i == 4) {
      next();
      EXPECT_EQ(untilStarsAwarded(12), cases[i].stars);
    }
  }
}

TEST_F(Parade, ABackgroundItemShowsItsPictureAndHidesThePhoto) {
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  const std::string pics = scratch() + "pics";
  // The picture is really written to disk, since the photo item has to load it from the path in
  // the camera's reply.
  ASSERT_TRUE(writePicture(pics, "camera.png", 400, 300, engine::Color4B(200, 30, 30, 255)));
  takePhoto(pics + "/camera.png");
  ASSERT_NE(scene->photo, nullptr);
  EXPECT_TRUE(scene->photo->isVisible());
  clearSounds();
  useItem("p005_bg", 5);
  EXPECT_EQ(scene->background->getUserString(), "game/03_minigame/p005/bg/004.jpg");
  EXPECT_EQ(scene->background->getTag(), 5);
  // The photo node is hidden and not removed, so the pointer is still valid here.
  EXPECT_FALSE(scene->photo->isVisible());
  EXPECT_EQ(plays("P005:007"), 1);
}

TEST_F(Parade, TheStoredPictureComesBackClampedWithNoStarLit) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  useItem("p005_bg", 5);
  useItem("p005_basic", 2);
  // The base dragged far past the left edge stops with its anchor on it.
  const Vec2 start = floatCentre();
  // The pointer goes to x = -400, well outside the screen, so only the clamp can leave the anchor
  // at x = 0.
  dragNodeTo(scene->basic, Vec2(-400, start.y), 12);
  advance(0.2);
  // The node's position is in its parent's space and must be converted before it can be compared
  // with the screen edge.
  EXPECT_FLOAT_EQ(scene->basic->getParent()->convertToWorldSpace(scene->basic->getPosition()).x, 0);
  // Back at its old place, the float has room on both sides for the two-finger spread.
  dragNodeTo(scene->basic, start, 12);
  advance(0.2);
  // Two fingers spread far apart: the scale stops at 1.5.
  const Vec2 c = floatCentre();
  // The fingers start 40 apart and end 640 apart, since the last step puts each 20 + 30 * 10 = 320
  // from the centre. That is a ratio of 16, far beyond the limit of 1.5.
  press({{0, c - Vec2(20, 0)}, {1, c + Vec2(20, 0)}});
  for (int i = 1; i <= 10; ++i) {
    move({{0, c - Vec2(20 + 30 * i, 0)}, {1, c + Vec2(20 + 30 * i, 0)}});
    step(1);
  }
  release({{0, c - Vec2(320, 0)}, {1, c + Vec2(320, 0)}});
  advance(0.2);
  EXPECT_FLOAT_EQ(scene->basic->getScale(), 1.5f);
  useItem("p005_littledeco", 4);
  useItem("p005_bigdeco", 2);
  ASSERT_EQ(scene->decoLayer->getDecorationsCount(P005::kLittleDecoCategory), 1);
  ASSERT_EQ(scene->decoLayer->getDecorationsCount(P005::kBigDecoCategory), 1);
  // Read after the last change and before leaving: both the stored values and the next visit are
  // compared with it.
  const Vec2 place = scene->basic->getPosition();
  next();

  // The store is checked right after the tap on next, before the stars are awarded, so it must not
  // wait for the star dialog.
  EXPECT_EQ(settings()->getStringForKey("p005_bg"), "game/03_minigame/p005/bg/004.jpg");
  EXPECT_EQ(settings()->getIntegerForKey("p005_bg_tag"), 5);
  EXPECT_EQ(settings()->getStringForKey("p005_basic"), "game/03_minigame/p005/basic/002.png");
  EXPECT_EQ(settings()->getIntegerForKey("p005_basic_tag"), 2);
  EXPECT_FLOAT_EQ(settings()->getFloatForKey("p005_basic_scale"), 1.5f);
  EXPECT_FLOAT_EQ(settings()->getFloatForKey("p005_basic_posX"), place.x);
  EXPECT_FLOAT_EQ(settings()->getFloatForKey("p005_basic_posY"), place.y);
  const engine::ValueVector decos = writablePlist("p005_deco.plist")["decos"].asValueVector();
  // An ASSERT, because the two lines below index the vector and would read past its end if an
  // entry were missing.
  ASSERT_EQ(decos.size(), 2u);
  // Only the part up to the # is compared. Small item 4 is stored as deco004 and big item 2 as
  // deco013, in the order they were put on.
  EXPECT_NE(decos[0].asString().find("game/skeleton/p005/deco004#"), std::string::npos) << decos[0].asString();
  EXPECT_NE(decos[1].asString().find("game/skeleton/p005/deco013#"), std::string::npos) << decos[1].asString();
  ASSERT_GE(untilStarsAwarded(12), 1);

  resetRunValues();
  scene = openParade();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->background->getUserString(), "game/03_minigame/p005/bg/004.jpg");
  EXPECT_EQ(scene->background->getTag(), 5);
  EXPECT_EQ(picker()->getChoices("p005_bg"), std::vector<std::string>{"p005_bg_005"});
  EXPECT_EQ(scene->basic->getUserString(), "game/03_minigame/p005/basic/002.png");
  EXPECT_EQ(picker()->getChoices("p005_basic"), std::vector<std::string>{"p005_basic_002"});
  EXPECT_FLOAT_EQ(scene->basic->getScale(), 1.5f);
  EXPECT_EQ(scene->basic->getPosition(), place);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(P005::kLittleDecoCategory), 1);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(P005::kBigDecoCategory), 1);
  // Restored choices do not count as categories used, although this picture earned its stars on
  // the first visit.
  EXPECT_EQ(litStars(), 0) << "restoring lights no star";
  EXPECT_FALSE(scene->nextButton->isVisible());
}

TEST_F(Parade, LeavingByHomeStoresNothing) {
  ASSERT_NE(openParade(), nullptr);
  useItem("p005_bg", 3);
  tapNode(parade()->homeButton);
  advance(0.5);
  // Asks whether the key exists, because reading its value would give a default and could not tell
  // a missing key from a stored one.
  EXPECT_FALSE(settings()->hasKey("p005_bg_tag"));
  EXPECT_FALSE(hasWritableFile("p005_deco.plist"));
}

TEST_F(Parade, APhotoCoversTheSceneSpinsInLightsAStarAndIsSavedSceneSized) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  const std::string pics = scratch() + "pics";
  ASSERT_TRUE(writePicture(pics, "camera.png", 400, 300, engine::Color4B(200, 30, 30, 255)));
  scriptCamera(pics + "/camera.png");
  useItem("p005_bg", 1);
  EXPECT_TRUE(scene->photoDialog->isShowing());
  // The item list must not scroll under the open dialog.
  EXPECT_TRUE(picker()->getItemList()->isScrollPaused());
  tapPhotoButton("taketogether");
  // An ASSERT, since front() on an empty list of calls is undefined.
  ASSERT_EQ(javaCalls(30), 1u);
  EXPECT_NE(javaSide().callsWithCode(30).front().text.find("OPEN_CAMERA,0"), std::string::npos);
  EXPECT_EQ(javaSide().callsWithCode(30).front().arg, 100);
  advance(0.1);
  ASSERT_NE(scene->photo, nullptr);
  EXPECT_FALSE(scene->photo->isVisible()) << "hidden while its copy spins in";
  // The star is lit while the copy is still spinning, so it does not wait for the photo itself to
  // show.
  EXPECT_EQ(litStars(), 1);
  EXPECT_EQ(scene->background->getTag(), 1);
  advance(0.6);
  EXPECT_TRUE(scene->photo->isVisible());
  const engine::Size size = scene->getContentSize();
  // The larger ratio makes the picture cover the scene on both axes. For a scene of 1363 by 768
  // the ratios are about 3.41 and 2.56; at 3.41 the width fits and the height runs over.
  EXPECT_FLOAT_EQ(scene->photo->getScale(), std::max(size.width / 400, size.height / 300));
  ASSERT_TRUE(hasWritableFile("p005_bg.png"));
  engine::RefPtr<engine::Image> saved = engine::adopt(engine::Image::create());
  ASSERT_TRUE(saved->initWithImageFile(writable() + "p005_bg.png"));
  // The file has the scene's size and not the camera picture's 400 by 300, so the covered view was
  // saved and not the source.
  EXPECT_EQ(saved->getWidth(), static_cast<int>(size.width));
  EXPECT_EQ(saved->getHeight(), static_cast<int>(size.height));

  next();
  ASSERT_EQ(untilStarsAwarded(12), 1);
  EXPECT_EQ(settings()->getIntegerForKey("p005_bg_tag"), 1);

  // The next visit: the photo at once, no spin, no star.
  resetRunValues();
  scene = openParade();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->photo, nullptr);
  EXPECT_TRUE(scene->photo->isVisible());
  EXPECT_EQ(scene->background->getTag(), 1);
  EXPECT_EQ(litStars(), 0);
  EXPECT_TRUE(hasWritableFile("p005_bg.png"));
  // A restored photo lights no star and the next button stays hidden, so one category must be used
  // before next can be tapped.
  useItem("p005_basic", 4);
  next();
  ASSERT_EQ(untilStarsAwarded(12), 1);
  // A restored photo keeps the stored background name.
  EXPECT_EQ(settings()->getStringForKey("p005_bg"), "game/03_minigame/p005/bg/001.jpg");

  // With the photo gone, the first game background, and a sound store.
  files->removeFile(writable() + "p005_bg.png");
  resetRunValues();
  scene = openParade();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->photo, nullptr);
  EXPECT_EQ(scene->background->getUserString(), "game/03_minigame/p005/bg/001.jpg");
  // The stored tag was 1, for the photo. Without its file the scene falls back to item 2, the
  // first real background.
  EXPECT_EQ(scene->background->getTag(), 2);
  useItem("p005_basic", 2);
  next();
  ASSERT_EQ(untilStarsAwarded(12), 1);
  EXPECT_EQ(settings()->getStringForKey("p005_bg"), "game/03_minigame/p005/bg/001.jpg");
  // The new store replaces the photo's tag 1 with 2, so name and tag agree again.
  EXPECT_EQ(settings()->getIntegerForKey("p005_bg_tag"), 2);
}

TEST_F(Parade, APhotoReplyWithoutAPathOrAfterTheSceneHasGoneChangesNothing) {
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  // The desktop's camera answers without a picture.
  useItem("p005_bg", 1);
  tapPhotoButton("load");
  EXPECT_NE(javaSide().callsWithCode(30).front().text.find("OPEN_ALBUM,0"), std::string::npos);
  advance(0.8);
  EXPECT_EQ(scene->photo, nullptr);
  // Choosing the photo item alone does not change the background: the tag stays 2 until a picture
  // arrives.
  EXPECT_EQ(scene->background->getTag(), 2);
  EXPECT_FALSE(scene->photoDialog->isShowing());

  const std::string pics = scratch() + "pics";
  // A readable picture, so that a reply wrongly acted on would have something to save and the last
  // check could notice it.
  ASSERT_TRUE(writePicture(pics, "late.png", 40, 30, engine::Color4B(0, 0, 200, 255)));
  useItem("p005_bg", 1);
  tapPhotoButton("taketogether");
  // The answer arrives when another scene has taken the stage.
  ASSERT_NE(openScene(GameNumber::P001), nullptr);
  advance(0.5);
  // Posted by hand to control the moment: the parade scene has already been replaced. Its pointer
  // must not be used from here on, so the check looks for a file.
  java::FakeJavaSide::instance().post({1, pics + "/late.png", 30});
  advance(0.5);
  EXPECT_FALSE(hasWritableFile("p005_bg.png"));
}

// A new float keeps the base's place and scale, on screen too (the drop
// mask is drawn from the base at a passing place).
TEST_F(Parade, ANewFloatIsDrawnWhereTheBaseStands) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  const Vec2 place = scene->basic->getPosition();
  clearSounds();
  useItem("p005_basic", 2);
  EXPECT_EQ(scene->basic->getPosition(), place);
  EXPECT_FLOAT_EQ(scene->basic->getScale(), 1);
  EXPECT_EQ(scene->basic->getUserString(), "game/03_minigame/p005/basic/002.png");
  EXPECT_EQ(plays("Common:014"), 1);
  const Vec2 centre = floatCentre();
  // The texture has the screen's size, so the world coordinates of the float's centre serve
  // directly as pixel coordinates.
  engine::RefPtr<engine::RenderTexture> shot = GLFixture::drawInto(1363, 768, engine::Color4F(0, 0, 0, 1), scene);
  EXPECT_TRUE(near(GLFixture::pixelAt(shot.get(), static_cast<int>(centre.x) + 150, static_cast<int>(centre.y) + 60),
                   engine::Color4B(0xff, 0xcc, 0x80, 255), 8))
      << "float 002 over its base's place";
}

}  // namespace
}  // namespace carnival::test
