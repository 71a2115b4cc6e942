// The photo dialog on the bundled layout with a kept screenshot: the frame
// by the window's shape, the framed photo and the album picture read back,
// the buttons' Java texts, the contest reply, the device album's throttle,
// the fly-in to the in-game album, the sparkle around the panel, the close
// and, without a screenshot, buttons that only log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "PhotoFixture.h"
#include "app/DataManager.h"
#include "bridge/VHUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/SavePhotoLayer.h"
#include "support/GLFixture.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Vec2;

// Three pure colours, so a pixel read back tells which column of the screenshot it came from.
const Color4B kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kRed(255, 0, 0, 255);
// kFrames and kBorders run in the same order, so one index picks a frame and the border that
// belongs to it.
const char* const kFrames[] = {"photo_ipad", "photo_iphone5", "photo_iphone4"};
const char* const kBorders[] = {"border_ipad", "border_iphone5", "border_iphone4"};

// The dialog works from the screenshot kept when it opens, so a test calls keepWideScreenshot()
// before open(). Then it taps buttons by their layout keys and reads the outcome from the recorded
// Java calls, the sound log and the pixels of the two render textures. Every test that uses the
// returned layer asserts it is not null first.
class SavePhotoDialog : public PhotoFixture {
 protected:
  // Opens the dialog and lets its show animation end.
  SavePhotoLayer* open() {
    SavePhotoLayer* layer = SavePhotoLayer::show([this] { ++closed; });
    // Only an EXPECT, because a gtest ASSERT cannot be used in a method that returns a value. The
    // caller has to stop on null itself.
    EXPECT_NE(layer, nullptr);
    advance(1.0);
    // Whatever opening the dialog sent or played is dropped here, so the exact counts in the tests
    // cover only what happens after open() returns.
    javaSide().clearCalls();
    engine::AudioEngine::clearCallLog();
    return layer;
  }
  // An 800 x 300 screenshot: blue, green, red columns of 150, 500, 150.
  void keepWideScreenshot() { keepScreenshot({150, 500, 150}, {kBlue, kGreen, kRed}, 300); }
  engine::Node* button(SavePhotoLayer* layer, const char* key) { return layer->getLayout()->getSubNode(key); }
  std::string photoPath() const { return files->getTemporaryPath() + "screenshot.jpg"; }
  static Color4B pixel(engine::RenderTexture* rt, int x, int y, int width) {
    const std::vector<Color4B> pixels = renderTexturePixels(rt);
    // Pixels lie row by row, so `width` must be the texture's real width. In the 216 wide album
    // picture, pixel (108, 81) is at 81 * 216 + 108 = 17604.
    const size_t at = static_cast<size_t>(y) * width + x;
    // An index past the end gives a colour that is neither one of the columns nor fully
    // transparent, so a texture that could not be read fails the alpha checks as well.
    return at < pixels.size() ? pixels[at] : Color4B(1, 2, 3, 4);
  }

  int closed = 0;
};

// First the choice by ratio alone, then the same choice through real windows and the nodes of the
// layout.
TEST_F(SavePhotoDialog, ThePhotoFrameFollowsTheWindowsShape) {
  EXPECT_STREQ(SavePhotoLayer::photoFrameKeyFor(4.0f / 3), "photo_ipad");
  EXPECT_STREQ(SavePhotoLayer::photoFrameKeyFor(16.0f / 9), "photo_iphone5");
  EXPECT_STREQ(SavePhotoLayer::photoFrameKeyFor(1.5f), "photo_iphone4");
  // Ratios beyond the named shapes still get a frame: one wider than 16:9 takes photo_iphone5, one
  // squarer than 4:3 takes photo_ipad.
  EXPECT_STREQ(SavePhotoLayer::photoFrameKeyFor(2.33f), "photo_iphone5");
  EXPECT_STREQ(SavePhotoLayer::photoFrameKeyFor(1.0f), "photo_ipad");

  // `index` points into kFrames and kBorders. All windows are 768 high, so the widths give 1024 /
  // 768 = 1.33, 1365 / 768 = 1.78, 1152 / 768 = 1.5 and 1792 / 768 = 2.33.
  struct Case {
    int width;
    int index;
  } cases[] = {{1024, 0}, {1365, 1}, {1152, 2}, {1792, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The window comes first because it brings the fresh scene that the dialog is then expected to
    // be a child of.
    window(c.width, 768);
    keepWideScreenshot();
    SavePhotoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getLocalZOrder(), SavePhotoLayer::kZOrder);
    EXPECT_EQ(layer->getPhotoFrameKey(), kFrames[c.index]);
    VHLayerJson* layout = layer->getLayout();
    for (int i = 0; i < 3; ++i) {
      // The chosen frame gives way to the framed photo drawn in its place.
      EXPECT_FALSE(layout->getSubNode(kFrames[i])->isVisible()) << kFrames[i];
      EXPECT_EQ(layout->getSubNode(kBorders[i])->isVisible(), i == c.index) << kBorders[i];
    }
    engine::RenderTexture* photo = layer->getPhotoRender();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->isVisible());
    auto* frame = layout->getSubSprite(kFrames[c.index]);
    // Same position and same size as the hidden frame, so the photo fills exactly the place the
    // layout gave to it.
    EXPECT_EQ(photo->getPosition(), frame->getSavedPosition());
    EXPECT_EQ(photo->getSprite()->getContentSize(), frame->getContentSize());
    // The dialog is taken off before the next window is made, so the passes do not share one.
    layer->removeFromParent();
  }
}

// The same 800 x 300 picture is used in two ways: the framed photo is filled and loses its sides,
// the album picture shows all of it and leaves empty bands.
TEST_F(SavePhotoDialog, AWideScreenshotIsCutInTheFrameAndWholeInTheAlbumPicture) {
  window(1024, 768);
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  // The sample points below are meant for this frame. The green column is 500 wide and 300 high,
  // so a centred cut shows only green as long as the frame is narrower than 5:3.
  ASSERT_EQ(layer->getPhotoFrameKey(), "photo_ipad");
  const engine::Size size = layer->getLayout()->getSubSprite("photo_ipad")->getContentSize();
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  // Scaled to cover the frame's height, only the middle of the green column
  // shows: no blue at the left, no red at the right, no red clear colour.
  for (int x : {3, w / 2, w - 4}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(near(pixel(layer->getPhotoRender(), x, h / 2, w), kGreen));
  }
  // The frame's rounded corner is transparent in the mask.
  EXPECT_EQ(pixel(layer->getPhotoRender(), 0, 0, w).a, 0);

  // In 216 x 162 the whole picture fits 216 x 81, between clear bands.
  engine::RenderTexture* icon = layer->getIconRender();
  ASSERT_NE(icon, nullptr);
  // The album picture is made with the dialog but stays hidden until "togame" is tapped.
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getParent(), layer->getAlbumIcon()->getParent());
  EXPECT_EQ(icon->getLocalZOrder(), SavePhotoLayer::kAlbumIconZOrder + 1);
  const int iw = SavePhotoLayer::kIconWidth;
  // The scale is 216 / 800 = 0.27, which makes the picture 300 * 0.27 = 81 high and leaves bands
  // of 40.5 above and below. Blue ends at x 40.5 and red starts at x 175.5, so x 2, 108 and 213
  // hit one column each, while y 10 and y 152 lie in the bands.
  EXPECT_TRUE(near(pixel(icon, 2, 81, iw), kBlue));
  EXPECT_TRUE(near(pixel(icon, 108, 81, iw), kGreen));
  EXPECT_TRUE(near(pixel(icon, 213, 81, iw), kRed));
  EXPECT_EQ(pixel(icon, 108, 10, iw).a, 0);
  EXPECT_EQ(pixel(icon, 108, 152, iw).a, 0);
}

TEST_F(SavePhotoDialog, ShareAndEmailSendThePhotoWithTheirTexts) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  tapOn(button(layer, "share"));
  ASSERT_EQ(sent(8).size(), 1u);
  EXPECT_EQ(sent(8)[0], "903317550236671|" + photoPath() + "|");
  // The Java side gets only a path, so the file has to be on disk by the time the call is made.
  EXPECT_TRUE(files->isFileExist(photoPath()));

  tapOn(button(layer, "email"));
  ASSERT_EQ(sent(2).size(), 1u);
  // The fields are separated by "|". This text opens with the separator, at the place where the
  // contest entry, also sent with code 2, has its address.
  EXPECT_EQ(sent(2)[0],
            "|Princess Pirra Carnival!|Look at the best app for you! \n\nIt's the funnest game for girls.\n\n"
            "Here is a link to Princess Pirra Carnival: "
            "https://play.google.com/store/apps/details?id=com.vh.pirracarnival|" +
                photoPath());
  // One button sound for each of the two taps.
  EXPECT_EQ(plays("sound/button.mp3"), 2);
}

TEST_F(SavePhotoDialog, TheContestAsksAndAYesSendsTheEntry) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  // The answer is set up before the tap, so the Java side has it ready when the question of code 3
  // arrives.
  javaSide().setCallbacks(3, {{SavePhotoLayer::kContestTag, "Y", 3}});
  tapOn(button(layer, "show"));
  const auto asked = javaSide().callsWithCode(3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arg, SavePhotoLayer::kContestTag);
  EXPECT_EQ(asked[0].text,
            "Hey~ come and take a photo for the royal friends.  Then share it with people all over the world.");
  // The answer comes back in a later frame, and only then is the entry mailed.
  step(2);
  const std::string entry =
      "contest@pirra-carnival.example|Submit for Princess Pirra Show|"
      "Tell us your story about Princess Pirra.|" +
      photoPath();
  ASSERT_EQ(sent(2), std::vector<std::string>{entry});

  // Only tag 115 with an answer beginning with "Y" sends.
  struct Reply {
    int tag;
    const char* answer;
    bool sends;
  } replies[] = {{115, "Y", true}, {115, "Yes", true},    {115, "N", false}, {115, "y", false},
                 {115, "", false}, {115, nullptr, false}, {114, "Y", false}, {0, "Y", false}};
  // The reply handler is called directly here, without the question. Calls are cleared for each
  // row so that one mail means this row sent it. The match is on a capital "Y", and a null answer
  // must be accepted quietly.
  for (const Reply& r : replies) {
    javaSide().clearCalls();
    layer->contestAlterClicked(r.tag, r.answer);
    EXPECT_EQ(sent(2).size(), r.sends ? 1u : 0u) << r.tag << " " << (r.answer ? r.answer : "null");
  }
}

// Taps fall at about 0, 1.0 and 2.5 s. The second is inside the two seconds and does nothing, not
// even play the sound. The third comes only 1.5 s after the second yet saves, so an ignored tap
// does not start the pause again.
TEST_F(SavePhotoDialog, TheDeviceAlbumSavesOncePerTwoSeconds) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  tapOn(button(layer, "toipad"));
  advance(1.0);
  tapOn(button(layer, "toipad"));
  EXPECT_EQ(sent(17).size(), 1u);
  EXPECT_EQ(plays("sound/Pirra_050.mp3"), 1);
  advance(1.5);
  tapOn(button(layer, "toipad"));
  EXPECT_EQ(sent(17).size(), 2u);
}

TEST_F(SavePhotoDialog, TheGameAlbumTakesThePictureAndItFliesIn) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  // The flag is static and outlives a dialog, so it is cleared to make sure that the tap below is
  // what sets it.
  SavePhotoLayer::setSavedPhotos(false);
  engine::RenderTexture* icon = layer->getIconRender();
  VHSprite* album = layer->getAlbumIcon();
  EXPECT_EQ(album->getOpacity(), 0);

  tapOn(button(layer, "togame"));
  EXPECT_TRUE(SavePhotoLayer::isSavedPhotos());
  EXPECT_EQ(DataManager::getPhotos(false).size(), 1u);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(plays("sound/button.mp3"), 1);
  advance(0.55);
  // Landed on the album icon's middle, small, with its sound and sparkle.
  const engine::Size iconSize = album->getContentSize();
  // The landing point is compared in screen coordinates, with the middle worked out from the album
  // icon's own size, so it does not depend on where its anchor is.
  const Vec2 middle = album->convertToWorldSpace(Vec2(iconSize.width / 2, iconSize.height / 2));
  const Vec2 at = onScreen(icon);
  EXPECT_NEAR(at.x, middle.x, 1.0f);
  EXPECT_NEAR(at.y, middle.y, 1.0f);
  EXPECT_NEAR(icon->getScale(), 0.05f, 1e-3f);
  EXPECT_EQ(album->getOpacity(), 255);
  EXPECT_EQ(plays("sound/Ninaprincess_012.mp3"), 1);
  bool sparkle = false;
  // The sparkle is added as a child of the album icon, so it is found by type among the children.
  for (engine::Node* child : album->getChildren())
    sparkle |= dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
  EXPECT_TRUE(sparkle);
  advance(1.5);
  // About two seconds after the tap the flight is over, and picture and album icon are both out of
  // sight again.
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(album->getOpacity(), 0);

  // The album takes the next photo once its own pause is over, and it flies again.
  advance(1.0);
  tapOn(button(layer, "togame"));
  EXPECT_EQ(DataManager::getPhotos(false).size(), 2u);
  EXPECT_TRUE(icon->isVisible());
  // The picture node is used again for each flight, so it must be fully opaque once more after the
  // first flight ended with it hidden.
  EXPECT_EQ(icon->getSprite()->getOpacity(), 255);
}

TEST_F(SavePhotoDialog, CancelClosesThenCallsBackAndLeaves) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  // The dialog leaves the scene on closing. This reference keeps it alive so that its parent can
  // still be read afterwards.
  engine::RefPtr<SavePhotoLayer> keep(layer);
  tapOn(button(layer, "cancel"));
  EXPECT_EQ(plays("sound/close.mp3"), 1);
  EXPECT_EQ(closed, 0);
  advance(0.6);
  // The callback waits for the closing animation, which ends between 0.6 and 0.8 s after the tap.
  // Until then the dialog stays in the scene.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(layer->getParent(), scene);
  advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(layer->getParent(), nullptr);
  // Another second shows that the callback runs once and is not repeated.
  advance(1.0);
  EXPECT_EQ(closed, 1);
}

TEST_F(SavePhotoDialog, SparklesFollowTheFingerAroundThePanel) {
  keepWideScreenshot();
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  VHLayer* sparkles = layer->getSparkleLayer();
  ASSERT_NE(sparkles, nullptr);
  // Looked up anew each time, because the emitter is created by the first touch outside the panel
  // and is held as the sparkle layer's user ref.
  auto sparkle = [&] { return dynamic_cast<engine::ParticleSystemQuad*>(sparkles->getUserRef()); };

  tap(Vec2(681, 384));  // on the panel
  step();
  EXPECT_EQ(sparkle(), nullptr);

  press(1, Vec2(100, 400));
  step();
  ASSERT_NE(sparkle(), nullptr);
  engine::ParticleSystemQuad* first = sparkle();
  EXPECT_EQ(first->getParent(), layer);
  EXPECT_TRUE(first->isActive());
  EXPECT_EQ(onScreen(first), Vec2(100, 400));
  move(1, Vec2(120, 600));
  step();
  EXPECT_EQ(onScreen(first), Vec2(120, 600));
  EXPECT_EQ(sparkles->getPosition(), Vec2()) << "the layer itself stays";
  release(1);
  step();
  // Lifting the finger stops the emitter but does not remove it. The next touch, even with another
  // id, starts the same one again at its own place.
  EXPECT_FALSE(first->isActive());
  EXPECT_EQ(first->getParent(), layer) << "kept for the next touch";

  press(2, Vec2(1300, 100));
  step();
  EXPECT_EQ(sparkle(), first);
  EXPECT_TRUE(first->isActive());
  EXPECT_EQ(onScreen(first), Vec2(1300, 100));
  release(2);
  step();
}

TEST_F(SavePhotoDialog, WithoutAScreenshotTheButtonsOnlyLog) {
  // A screenshot kept earlier would give the dialog a photo, so it is released before opening.
  VHUtils::releaseLastScreenShot();
  SavePhotoLayer::setSavedPhotos(false);
  SavePhotoLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getPhotoRender(), nullptr);
  EXPECT_EQ(layer->getIconRender(), nullptr);
  EXPECT_TRUE(layer->getLayout()->getSubNode(layer->getPhotoFrameKey())->isVisible()) << "the frame unchanged";
  // A "Y" is ready here too, so if "show" did ask its question, the entry would follow and appear
  // among the calls below.
  javaSide().setCallbacks(3, {{SavePhotoLayer::kContestTag, "Y", 3}});
  platform::log::clearCapture();
  for (const char* key : {"share", "show", "email", "toipad", "togame"}) {
    SCOPED_TRACE(key);
    tapOn(button(layer, key));
    step(2);
  }
  layer->contestAlterClicked(SavePhotoLayer::kContestTag, "Y");
  // Each unexpected call is reported with its code and text, which tells more than a wrong count
  // would.
  for (const auto& call : javaSide().calls()) ADD_FAILURE() << call.code << " " << call.text;
  for (const auto& call : engine::AudioEngine::callLog()) ADD_FAILURE() << call.op << " " << call.path;
  EXPECT_FALSE(SavePhotoLayer::isSavedPhotos());
  EXPECT_TRUE(DataManager::getPhotos(false).empty());
  // Five button taps and the direct contest reply give one line each, six in all.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "SavePhotoLayer"), 6u);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "togame: no album picture"), 1u);

  tapOn(button(layer, "cancel"));
  advance(1.0);
  EXPECT_EQ(closed, 1);
}

TEST_F(SavePhotoDialog, AMissingLayoutOpensNothing) {
  // Only the folder of the test's own pictures is left to search, so the layout file cannot be
  // found. show() then returns null, logs the path and adds nothing to the scene.
  files->setSearchPaths({pictures});
  EXPECT_EQ(SavePhotoLayer::show([] {}), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "game/json/savealbum.json"));
  EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
}  // namespace carnival::test
