// The scene's photo: what the captured pixels show, what comes back after
// the preview, and what each preview button sends to the Java side.
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SharingFixture.h"
#include "bridge/VHUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBSnapshotLayer.h"

namespace sharing {
namespace {

using engine::Color4B;
using engine::Vec2;

const Color4B kBlue(0, 0, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kYellow(255, 255, 0, 255);
const Color4B kMagenta(255, 0, 255, 255);

// Where each part of the chrome sits, screen coordinates.
const Vec2 kHomeAt(200, 600);
const Vec2 kNextAt(400, 600);
const Vec2 kFingerAt(600, 300);
const Vec2 kStarBarAt(900, 650);

::testing::AssertionResult near(const Color4B& a, const Color4B& e) {
  // Up to 3 of 255 per channel is let through, so 128 matches 131 but not 132. Alpha is left out.
  auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
  if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") expected ("
                                       << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
}

// The pixel of an upright picture at a screen point (y from the bottom).
Color4B pixel(const engine::Image* image, const Vec2& at) {
  // Rows are stored from the top, screen points count from the bottom: for y = 600 in a 768 high
  // picture the row is 768 - 1 - 600 = 167. The point must lie inside the picture.
  const int x = static_cast<int>(at.x), y = image->getHeight() - 1 - static_cast<int>(at.y);
  const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * image->getBytesPerPixel();
  return Color4B(p[0], p[1], p[2], 255);
}

class SnapshotTest : public SharingFixture {
 protected:
  // A mini-game scene on a blue ground with its chrome: the home button, a
  // next button the scene has hidden, a hint finger two levels down, a
  // pinch-tip skeleton and a star bar.
  PBase* chromedScene() {
    // The pictures have to be written before the nodes below load them.
    picture("chrome/home.png", 80, 80, kRed);
    picture("chrome/next.png", 80, 80, kYellow);
    picture("tips/finger_001.png", 50, 50, kGreen);
    files->addSearchPath("resources/");
    PBase* scene = show<Scene<GameNumber::P003>>();
    // Behind the chrome at -1, so a spot whose chrome is hidden reads blue in the photo.
    scene->addChild(engine::LayerColor::create(kBlue), -1);

    scene->homeButton = VHButton::create("chrome/home.png");
    scene->homeButton->setPosition(kHomeAt);
    scene->uiLayer->addChild(scene->homeButton, PBase::kButtonZOrder);
    scene->nextButton = VHButton::create("chrome/next.png");
    scene->nextButton->setPosition(kNextAt);
    // Hidden before the photo, so that a close which simply shows every button again is caught.
    scene->nextButton->setVisible(false);
    scene->uiLayer->addChild(scene->nextButton, PBase::kButtonZOrder);

    // Two plain nodes deep, so a search through the scene's direct children alone would not find
    // the finger and the pinch tip.
    engine::Node* outer = engine::Node::create();
    engine::Node* inner = engine::Node::create();
    m_finger = VHSprite::create("tips/finger_001.png", true);
    m_finger->setPosition(kFingerAt);
    inner->addChild(m_finger);
    m_pinch = VHSkeletonAnimation::createWithFile("game/skeleton/p008/pet/pet01");
    EXPECT_NE(m_pinch, nullptr);
    if (m_pinch) {
      m_pinch->setName("finger_pinch_tip");
      inner->addChild(m_pinch);
    }
    outer->addChild(inner);
    scene->addChild(outer, 10);

    auto* bar = engine::LayerColor::create(kYellow, 100, 50);
    // The layer is placed by its lower left corner: half of 100 x 50 is taken off, which puts its
    // middle on kStarBarAt.
    bar->setPosition(kStarBarAt - Vec2(50, 25));
    scene->addChild(bar, 20);
    scene->starBar = bar;
    step();
    return scene;
  }
  // The photo taken and the flash over: the preview's buttons work.
  void takePhoto(PBase* scene) {
    scene->showSnapshot();
    advance(0.6);
  }
  static std::vector<std::string> fields(const std::string& text) {
    // Starts with one field, and each bar opens the next, so empty fields are kept: "|a||b" gives
    // "", "a", "", "b" and the indexes stay true.
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == '|')
        out.emplace_back();
      else
        out.back() += c;
    }
    return out;
  }

  // The scene tree holds both nodes; the pointers are good only while that scene lives. m_pinch
  // stays null when its file does not load.
  VHSprite* m_finger = nullptr;
  VHSkeletonAnimation* m_pinch = nullptr;
};

TEST_F(SnapshotTest, ThePhotoShowsThePlayAreaWithoutTheChromeAndWithTheAppMark) {
  PBase* scene = chromedScene();
  javaSide().clearCalls();
  scene->showSnapshot();

  const engine::Image* photo = VHUtils::getLastScreenShotImage();
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->getWidth(), 1363);
  EXPECT_EQ(photo->getHeight(), 768);
  for (const Vec2& at : {kHomeAt, kNextAt, kFingerAt, kStarBarAt}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    EXPECT_TRUE(near(pixel(photo, at), kBlue));
  }
  // The mark: 40 x 40 at the frame's lower right, 15 from both edges.
  EXPECT_TRUE(near(pixel(photo, Vec2(1363 - 15 - 20, 15 + 20)), kMagenta));
  // The mark's centre is (1328, 35) and it starts at x = 1308; this point at x = 1303 is 5 to the
  // left of it and must still be ground.
  EXPECT_TRUE(near(pixel(photo, Vec2(1363 - 15 - 45, 15 + 20)), kBlue));
  // ...which is only in the photo.
  for (engine::Node* child : scene->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    EXPECT_FALSE(sprite && sprite->getContentSize().width == 40) << "the mark stayed on the scene";
  }
  EXPECT_TRUE(scene->snapshotLayer->isVisible());
  // With blending off the alpha of the captured pixels cannot let the scene show through the
  // preview.
  EXPECT_EQ(scene->snapshotLayer->getSnapshotSprite()->getBlendFunc(), engine::BlendFunc::DISABLE);
  EXPECT_EQ(scene->snapshotLayer->getLocalZOrder(), 9000);
  // The platform's more-games button and banner go too.
  EXPECT_EQ(sent(20).size(), 1u);
  EXPECT_EQ(sent(13).size(), 1u);
}

TEST_F(SnapshotTest, ClosingThePreviewBringsBackWhatWasShownOnly) {
  PBase* scene = chromedScene();
  takePhoto(scene);
  // Checked hidden first, or the checks after the close would also pass for a photo that never hid
  // anything.
  EXPECT_FALSE(scene->homeButton->isVisible());
  EXPECT_FALSE(m_finger->isVisible());
  EXPECT_FALSE(scene->starBar->isVisible());
  EXPECT_FALSE(scene->adBanner->isVisible());
  // A pinch tip that did not load passes here but fails the check after the close.
  EXPECT_FALSE(m_pinch && m_pinch->isVisible());
  javaSide().clearCalls();

  tapPreviewButton(scene, PBase::kSnapshotCloseTag);
  EXPECT_FALSE(scene->snapshotLayer->isVisible());
  EXPECT_TRUE(scene->homeButton->isVisible());
  EXPECT_FALSE(scene->nextButton->isVisible()) << "hidden by the scene before the photo";
  EXPECT_TRUE(m_finger->isVisible());
  EXPECT_TRUE(scene->starBar->isVisible());
  EXPECT_TRUE(scene->adBanner->isVisible());
  EXPECT_TRUE(m_pinch && m_pinch->isVisible());
  // The interstitial of the photo's close.
  EXPECT_EQ(sent(31), std::vector<std::string>{"0"});

  // And the scene draws them again.
  ASSERT_NE(VHUtils::captureScreen(scene, engine::Rect(0, 0, 0, 0), true), nullptr);
  // The flags alone do not prove that the nodes are drawn, so a second capture looks at the
  // pixels; the next button's spot must still be blue.
  const engine::Image* again = VHUtils::getLastScreenShotImage();
  EXPECT_TRUE(near(pixel(again, kHomeAt), kRed));
  EXPECT_TRUE(near(pixel(again, kFingerAt), kGreen));
  EXPECT_TRUE(near(pixel(again, kStarBarAt), kYellow));
  EXPECT_TRUE(near(pixel(again, kNextAt), kBlue));
}

// Without a preview to close, a photo that could not be taken must not
// leave the scene without its buttons; and it asks for no interstitial.
TEST_F(SnapshotTest, APhotoThatCannotBeTakenLeavesTheChromeInPlace) {
  // The preview needs its frame picture. It must go before the scene is built, which then has no
  // snapshotLayer.
  std::filesystem::remove(m_pictures + QBSnapshotLayer::kFramePicture);
  PBase* scene = show<Scene<GameNumber::P003>>();
  ASSERT_EQ(scene->snapshotLayer, nullptr);
  scene->homeButton = VHButton::create("button/home.png");
  scene->uiLayer->addChild(scene->homeButton);
  javaSide().clearCalls();

  scene->showSnapshot();
  EXPECT_TRUE(scene->homeButton->isVisible());
  EXPECT_TRUE(scene->adBanner->isVisible());
  EXPECT_TRUE(sent(31).empty());
  EXPECT_TRUE(platform::log::contains("VHUtils", "showSnapshot: no photo was taken"));
}

TEST_F(SnapshotTest, EachPreviewButtonSendsItsRequest) {
  PBase* scene = show<Scene<GameNumber::P003>>();
  takePhoto(scene);
  const std::string photo = files->getTemporaryPath() + "screenshot.jpg";

  javaSide().clearCalls();
  tapPreviewButton(scene, PBase::kSnapshotEmailTag);
  ASSERT_EQ(sent(2).size(), 1u);
  const std::vector<std::string> mail = fields(sent(2)[0]);
  // The indexes used here rest on a count of four: an empty address first, the text at 2 and the
  // attachment last.
  ASSERT_EQ(mail.size(), 4u) << sent(2)[0];
  EXPECT_EQ(mail[0], "");
  EXPECT_NE(mail[2].find("https://play.google.com/store/apps/details?id=com.vh.pirracarnival"), std::string::npos);
  // A left-over %s would mean the store link was never filled in.
  EXPECT_EQ(mail[2].find("%s"), std::string::npos);
  EXPECT_EQ(mail[3], photo);
  EXPECT_TRUE(std::filesystem::exists(photo));

  javaSide().clearCalls();
  tapPreviewButton(scene, PBase::kSnapshotSocialTag);
  EXPECT_EQ(sent(8), std::vector<std::string>{"903317550236671|" + photo + "|"});

  javaSide().clearCalls();
  tapPreviewButton(scene, PBase::kSnapshotAlbumTag);
  ASSERT_EQ(sent(17).size(), 1u);
  const std::string album = sent(17)[0];
  EXPECT_EQ(album.rfind(files->getWritablePath() + "Album/PirraCarnival/PirraCarnival", 0), 0u) << album;
  // Only the length of the name is compared, not its digits: 32 characters from the slash on, 1 +
  // 13 + 14 + 4.
  EXPECT_EQ(album.size() - album.rfind('/'), std::string("/PirraCarnival20240101000000.jpg").size()) << album;
  EXPECT_TRUE(std::filesystem::exists(album));
  EXPECT_EQ(sent(34).size(), 1u);
  // A second album tap within 2 s is ignored.
  advance(1.0);
  tapPreviewButton(scene, PBase::kSnapshotAlbumTag);
  // Not cleared since the first album tap, so a count of 1 means the second sent nothing.
  EXPECT_EQ(sent(17).size(), 1u);

  javaSide().clearCalls();
  tapPreviewButton(scene, PBase::kSnapshotContestTag);
  EXPECT_EQ(dialogs(scene).size(), 1u) << "the contest tip";
}

TEST_F(SnapshotTest, AnUnsavedPhotoSendsNoShareWithoutAttachment) {
  javaSide().setReply(40, "");  // no temporary folder
  PBase* scene = show<Scene<GameNumber::P003>>();
  takePhoto(scene);
  // With the tip still due, the contest button would open a dialog and send nothing, and the check
  // would pass for the wrong reason.
  engine::UserSettings::getInstance()->setBoolForKey(PBase::contestTipKey(GameNumber::P003).c_str(), true);
  javaSide().clearCalls();

  for (int tag : {PBase::kSnapshotEmailTag, PBase::kSnapshotSocialTag, PBase::kSnapshotContestTag}) {
    SCOPED_TRACE(tag);
    tapPreviewButton(scene, tag);
    EXPECT_TRUE(sent(2).empty());
    EXPECT_TRUE(sent(8).empty());
  }
  // Shows that a tap was refused for want of a file and did not simply hit nothing.
  EXPECT_TRUE(platform::log::contains("VHUtils", "could not be saved; nothing is sent"));
}

}  // namespace
}  // namespace sharing
