// The photo preview: frame, photo and buttons laid out for portrait and
// landscape windows, the camera flash, closing, and what it lets through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "WidgetFixture.h"
#include "engine/Sprite.h"
#include "framework/core/VHButton.h"
#include "framework/widgets/QBSnapshotLayer.h"
#include "framework/widgets/QBToolbar.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// The tag that makes a button the close button: pressing it hides the preview. It reads as 3104 in
// the journal.
constexpr int kClose = QBSnapshotLayer::kCloseButtonTag;

// Builds a preview from a frame picture, a photo file and buttons, and checks the layout that
// snapShow() computes from their sizes. Tests write the pictures first, then make the preview, add
// buttons, put it on stage and show a photo. Later checks use the journal, which empties when
// read, to see which touches and back key presses reached the preview.
class SnapshotLayerTest : public WidgetFixture {
 protected:
  // The frame and flash pictures, and a photo file of the size.
  void pictures(int frameW, int frameH, int photoW, int photoH) {
    // Has to be written before preview() is called, because without this file create() returns
    // null.
    picture(QBSnapshotLayer::kFramePicture, frameW, frameH);
    picture(QBSnapshotLayer::kFlashPicture, 16, 16);
    picture("photo.png", photoW, photoH);
  }
  // A preview at its z-order whose clicks are noted as "<tag>" or
  // "<tag>:null", with ":hidden" when the preview is already hidden.
  QBSnapshotLayer* preview() {
    // The callback reads m_preview when a click comes, not when it is created, so the assignment
    // that follows is early enough. The ":hidden" part shows whether hiding came before the
    // report.
    QBSnapshotLayer* layer = QBSnapshotLayer::create([this](Node* node, VHTouchEvent* event) {
      note(std::to_string(node->getTag()) + (event ? "" : ":null") + (m_preview->isVisible() ? "" : ":hidden"));
    });
    m_preview = layer;
    return layer;
  }
  VHButton* addButton(int tag, int w, int h) {
    std::string file = "button/share" + std::to_string(tag) + ".png";
    picture(file, w, h);
    // The pressed look's name is the file's name with "_selected" added, matching the marker and
    // suffix passed below. Both files must exist, or a press would look for a missing picture.
    picture("button/share" + std::to_string(tag) + "_selected.png", w, h);
    return m_preview->addButton(file.c_str(), tag, 1.0f, 0, 0, "_", "selected", 0);
  }
  void onStage() {
    // Buttons are added and hidden before this call, since the visibility they have on first entry
    // is the one later shows restore.
    scene()->addChild(m_preview, QBSnapshotLayer::kZOrder);
    step();
  }
  Rect box(Node* node) const { return node->getBoundingBox(); }
  Rect frame() const { return box(m_preview->getFrameSprite()); }
  Rect photo() const { return box(m_preview->getSnapshotSprite()); }
  // Into the layer's parent (the scene), where taps land.
  Vec2 world(Node* node) const { return m_preview->convertToWorldSpace(node->getPosition()); }

  QBSnapshotLayer* m_preview = nullptr;
};

TEST_F(SnapshotLayerTest, LandscapeLayoutSpansTheVisibleHeight) {
  // Frame and photo both match the window, so the scales in the checks can be read straight from
  // the window's size.
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  std::vector<VHButton*> row;
  for (int tag : {101, 102, 103, 104}) row.push_back(addButton(tag, 100, 60));
  VHButton* close = addButton(kClose, 50, 50);
  onStage();
  layer->snapShow("photo.png", false);

  // The frame: 1343 x 768 around the window's centre.
  EXPECT_FLOAT_EQ(layer->getFrameSprite()->getScaleX(), 1343.0f / 1363);
  EXPECT_NEAR(frame().getMidX(), 681.5f, 1e-3);
  EXPECT_NEAR(frame().size.width, 1343, 1e-2);
  EXPECT_NEAR(frame().size.height, 768, 1e-3);
  // The button is placed by its centre here, unlike the portrait layout, which places it by its
  // top right corner.
  EXPECT_NEAR(close->getPosition().x, 1287.97f, 1e-2);
  EXPECT_NEAR(close->getPosition().y, 726, 1e-3);
  EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The photo at 0.775, 40 % of the free height above it.
  EXPECT_FLOAT_EQ(layer->getSnapshotSprite()->getScale(), 0.775f);
  EXPECT_NEAR(photo().size.width, 1056.325f, 1e-2);
  // The photo is 768 x 0.775 = 595.2 high, leaving 172.8 free. 40 % of that is 69.12, and 768 -
  // 69.12 = 698.88.
  EXPECT_NEAR(photo().getMaxY(), 698.88f, 1e-2);
  EXPECT_NEAR(photo().getMinY(), 103.68f, 1e-2);
  EXPECT_NEAR(photo().getMidX(), 681.5f, 1e-3);
  // Four buttons of width w leave five gaps of (p - 4w) / 5.
  float gap = (photo().size.width - 4 * 100) / 5;
  // Walks from the photo's left edge to each button's right edge, so the same gap of (1056.325 -
  // 400) / 5 = 131.265 is checked before each button and once more after the last.
  float edge = photo().getMinX();
  for (VHButton* b : row) {
    EXPECT_NEAR(box(b).getMinX() - edge, gap, 1e-2) << b->getTag();
    // Halfway between the photo's lower edge at 103.68 and a line at 34: (103.68 + 34) / 2 =
    // 68.84.
    EXPECT_NEAR(b->getPosition().y, 68.84f, 1e-2) << b->getTag();
    edge = box(b).getMaxX();
  }
  EXPECT_NEAR(photo().getMaxX() - edge, gap, 1e-2);
  EXPECT_FLOAT_EQ(layer->getScale(), 1) << "a frame that fits keeps the layer's scale";
}

TEST_F(SnapshotLayerTest, PortraitLayoutSpansTheVisibleWidth) {
  // Comes before the preview is made, because its scales are taken from the window: 600 / 300 = 2
  // and 1000 / 400 = 2.5.
  useWindow(600, 1000);
  pictures(300, 400, 600, 1000);
  QBSnapshotLayer* layer = preview();
  EXPECT_FLOAT_EQ(layer->getScaleToWidth(), 2);
  EXPECT_FLOAT_EQ(layer->getScaleToHeight(), 2.5f);
  VHButton* left = addButton(101, 100, 40);
  VHButton* right = addButton(102, 100, 40);
  VHButton* close = addButton(kClose, 50, 50);
  onStage();
  layer->snapShow("photo.png", false);

  // x scale 2 over the width; the height follows the photo, 15 shorter.
  EXPECT_FLOAT_EQ(layer->getFrameSprite()->getScaleY(), 985.0f / 400);
  EXPECT_NEAR(frame().size.width, 600, 1e-3);
  EXPECT_NEAR(frame().size.height, 985, 1e-3);
  EXPECT_NEAR(frame().getMinY(), 7.5f, 1e-3);
  EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 1));
  // Anchored at its top right corner, the button ends 5 inside the window's right edge and level
  // with the frame's top, 7.5 + 985 = 992.5.
  EXPECT_NEAR(close->getPosition().x, 595, 1e-3);
  EXPECT_NEAR(close->getPosition().y, 992.5f, 1e-3);
  // The photo at 0.8 of the width, its top margin the side margin less
  // 8 x the frame's x scale.
  EXPECT_NEAR(photo().size.width, 480, 1e-3);
  // The side margin is (600 - 480) / 2 = 60, so the top margin is 60 - 8 x 2 = 44, and 992.5 - 44
  // = 948.5.
  EXPECT_NEAR(photo().getMaxY(), 948.5f, 1e-3);
  EXPECT_NEAR(photo().getMinX(), 60, 1e-3);
  // Halfway between the photo and 34 x the y scale above the frame's bottom.
  EXPECT_NEAR(left->getPosition().y, 119.8625f, 1e-3);
  // Two buttons of 100 leave 280 of the photo's 480 for three gaps. The first centre is one gap
  // and half a button in from the photo's left edge at 60.
  EXPECT_NEAR(left->getPosition().x, 60 + 280.0f / 3 + 50, 1e-3);
  EXPECT_NEAR(right->getPosition().x, 60 + 2 * 280.0f / 3 + 150, 1e-3);
  EXPECT_FLOAT_EQ(layer->getScale(), 1);
}

TEST_F(SnapshotLayerTest, ASingleButtonSitsTwentyPointsInsideThePhotosRightEdge) {
  pictures(1363, 768, 800, 600);
  QBSnapshotLayer* layer = preview();
  // One button is a case of its own: even gaps would centre it under the photo, but it is aligned
  // to the right edge.
  VHButton* share = addButton(101, 120, 60);
  onStage();
  layer->snapShow("photo.png", false);
  EXPECT_NEAR(box(share).getMaxX(), photo().getMaxX() - 20, 1e-3);
}

TEST_F(SnapshotLayerTest, AFrameTooLargeShrinksTheLayerAndALaterFittingShowKeepsTheShrink) {
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  onStage();
  layer->setScaleToHeight(1.2f);
  layer->snapShow("photo.png", false);
  // The height scale of 1.2 makes the frame 1363 x 1.2 - 20 = 1615.6 wide, more than the window's
  // 1363, so the whole layer shrinks to about 0.844.
  float frameWidth = 768 * 1.2f * 1363 / 768 - 20;
  EXPECT_NEAR(layer->getScale(), 1363 / frameWidth, 1e-4);
  // This frame would fit at full size, yet the layer's scale is not raised again by a show.
  layer->setScaleToHeight(1);
  layer->snapShow("photo.png", false);
  EXPECT_NEAR(layer->getScale(), 1363 / frameWidth, 1e-4);
}

TEST_F(SnapshotLayerTest, TheFlashKeepsTheControlsHiddenAndDisabledFor055Seconds) {
  for (bool flash : {true, false}) {
    pictures(1363, 768, 1363, 768);
    QBSnapshotLayer* layer = preview();
    VHButton* share = addButton(101, 100, 60);
    addButton(kClose, 50, 50);
    onStage();
    layer->snapShow("photo.png", flash);
    EXPECT_TRUE(layer->isVisible());
    // Taken after snapShow(), which lays the buttons out. The position holds during the flash too,
    // so both taps below use it.
    Vec2 shareAt = world(share);
    if (flash) {
      engine::Sprite* light = layer->getFlashSprite();
      ASSERT_NE(light, nullptr);
      EXPECT_TRUE(light->isVisible());
      EXPECT_FLOAT_EQ(light->getScale(), 1000);
      EXPECT_EQ(light->getLocalZOrder(), QBSnapshotLayer::kFlashZOrder);
      for (Node* n : {static_cast<Node*>(share), static_cast<Node*>(layer->getCloseButton()),
                      static_cast<Node*>(layer->getFrameSprite()), static_cast<Node*>(layer->getSnapshotSprite())})
        EXPECT_FALSE(n->isVisible());
      // Still 0.05 s short of the flash's end, so the tap must find the controls unusable and not
      // merely unseen.
      advance(0.5);
      tap(shareAt);
      EXPECT_EQ(journal(), "") << "not usable during the flash";
      EXPECT_FALSE(share->isEnabled());
      step(4);  // through the frame that ends the 0.55 s of the flash
      EXPECT_FALSE(light->isVisible());
    }
    EXPECT_TRUE(share->isVisible()) << flash;
    EXPECT_TRUE(layer->getFrameSprite()->isVisible()) << flash;
    EXPECT_TRUE(layer->getSnapshotSprite()->isVisible()) << flash;
    // The same spot as the tap that did nothing during the flash; now the button answers in both
    // cases.
    tap(shareAt);
    EXPECT_EQ(journal(), "101") << flash;
    layer->removeFromParent();
  }
}

TEST_F(SnapshotLayerTest, TheBackKeyHidesAShownPreviewAndReportsItsCloseButton) {
  pictures(1363, 768, 1363, 768);
  QBToolbar* sceneBar = QBToolbar::createBackKey([this] { note("scene:back"); });
  scene()->addChild(sceneBar, 0);
  QBSnapshotLayer* layer = preview();
  addButton(kClose, 50, 50);
  onStage();
  pressBack();
  EXPECT_EQ(journal(), "scene:back") << "a hidden preview does not answer";
  // Lets the waiting time after the answered press run out, so the next one is not ignored.
  passMillis(1000);

  layer->snapShow("photo.png", false);
  pressBack();
  // The preview presses its own close button, hence the null event, and is already hidden when the
  // report arrives.
  EXPECT_EQ(journal(), "3104:null:hidden");
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(layer->getCloseButton()->isEnabled());
}

TEST_F(SnapshotLayerTest, WithoutACloseButtonTheBackKeyHidesWithoutReporting) {
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  onStage();
  layer->snapShow("photo.png", false);
  pressBack();
  EXPECT_FALSE(layer->isVisible());
  // The report is the close button's click, so without that button the preview hides and the
  // callback does not run.
  EXPECT_EQ(journal(), "");
}

TEST_F(SnapshotLayerTest, TheCloseButtonHidesThePreviewBeforeReporting) {
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  VHButton* close = addButton(kClose, 50, 50);
  onStage();
  layer->snapShow("photo.png", false);
  // A real touch this time, so the note has no ":null", but the order of hiding and then reporting
  // is the same as for the back key.
  tap(world(close));
  EXPECT_EQ(journal(), "3104:hidden");
}

TEST_F(SnapshotLayerTest, AButtonHiddenBeforeTheFirstEntryStaysHidden) {
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  VHButton* contest = addButton(101, 100, 60);
  VHButton* share = addButton(102, 100, 60);
  // Hidden before onStage(), so the preview takes it as a button to leave out and not as one it
  // hid itself.
  contest->setVisible(false);
  onStage();
  // Both ways of revealing the controls are covered: at once, and at the end of the flash, where a
  // blanket "show all" would bring the hidden button back.
  for (bool flash : {false, true}) {
    layer->snapShow("photo.png", flash);
    // Longer than the 0.55 s of the flash, so the controls have been revealed in either round.
    advance(0.6);
    EXPECT_FALSE(contest->isVisible()) << flash;
    EXPECT_TRUE(share->isVisible()) << flash;
    layer->hide(false);
  }
}

TEST_F(SnapshotLayerTest, ACompletePreviewTakesEveryTouchAndAHiddenOneNone) {
  pictures(1363, 768, 1363, 768);
  VHButton* below = button("below", 60, 60, Vec2(40, 40), 7);
  below->setOnClick([this](Node*, VHTouchEvent*) { note("below"); });
  scene()->addChild(below, 0);
  // No buttons are added, so it is the preview itself that takes the touch while shown.
  QBSnapshotLayer* layer = preview();
  onStage();
  tap(Vec2(40, 40));
  EXPECT_EQ(journal(), "below");
  layer->snapShow("photo.png", false);
  tap(Vec2(40, 40));
  EXPECT_EQ(journal(), "");
  layer->hide(false);
  tap(Vec2(40, 40));
  EXPECT_EQ(journal(), "below");
}

TEST_F(SnapshotLayerTest, APhotoThatCannotLoadShowsNothing) {
  pictures(1363, 768, 1363, 768);
  QBSnapshotLayer* layer = preview();
  onStage();
  layer->snapShow("no-such-photo.png", false);
  EXPECT_FALSE(layer->isVisible());
  // The preview stays hidden and holds no photo sprite, so a caller that uses getSnapshotSprite()
  // after a failed show has to expect null.
  EXPECT_EQ(layer->getSnapshotSprite(), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no photo to show"));
}

TEST_F(SnapshotLayerTest, WithoutItsFramePictureThePreviewIsNotMade) {
  // pictures() is not called here, so the frame's file is missing. The log check below ties the
  // null result to that file and not to the missing callback.
  EXPECT_EQ(QBSnapshotLayer::create(nullptr), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "snapshotBg.png"));
}

}  // namespace
}  // namespace carnival::test
