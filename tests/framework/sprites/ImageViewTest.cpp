// Nine-slice image views: their size through picture swaps, how the picture
// is fitted, and copies of views and sprites.
#include <gtest/gtest.h>

#include "SpritesFixture.h"
#include "engine/LayerColor.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHSpriteImageView.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// The three pictures differ in size, so a content size read back tells which picture a view took.
// The base SetUp has to run first, because it makes the scratch folder a search path and these
// names are later resolved through it.
class ImageViewTest : public SpritesFixture {
 protected:
  void SetUp() override {
    SpritesFixture::SetUp();
    writePicture("wide.png", 200, 100);
    writePicture("small.png", 50, 40);
    writePicture("tile.png", 30, 30);
  }
};

TEST_F(ImageViewTest, ViewTakesItsPictureSizeAndDrawsItThroughTheNineSliceSprite) {
  VHSpriteImageView* view = VHSpriteImageView::create("wide.png", true);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isSpriteLoaded());
  EXPECT_EQ(view->getContentSize(), Size(200, 100));
  engine::Scale9Sprite* inner = view->getScale9Sprite();
  ASSERT_NE(inner, nullptr);
  // Compares texture objects, not pixels: textureOf answers the cache's own texture for the name,
  // so the view has to draw that very object.
  EXPECT_EQ(inner->getTexture(), textureOf("wide.png"));
  EXPECT_EQ(inner->getAnchorPoint(), Vec2::ZERO);
  // The picture is protected content, not a child.
  EXPECT_EQ(view->getChildrenCount(), 0u);
  EXPECT_EQ(inner->getParent(), view->getProtectedNode());
  // The creator answers null for a picture it cannot load, whereas initWithFile on an existing
  // view answers false and leaves the view in use.
  EXPECT_EQ(VHSpriteImageView::create("missing.png", true), nullptr);
}

// A layout makes a plain view and then gives it its picture: one nine-slice
// sprite is left in the view each time, and a picture that cannot load takes
// the old one away.
TEST_F(ImageViewTest, ALaterPictureReplacesTheNineSliceSpriteAndAMissingOneClearsIt) {
  VHSpriteImageView* view = VHSpriteImageView::create();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->initWithFile("wide.png", true));
  // The count is taken in the protected node, where the nine-slice sprite lives. A swap that added
  // the new sprite without taking the old one out would give 2 here.
  EXPECT_EQ(view->getProtectedNode()->getChildrenCount(), 1u);
  EXPECT_EQ(view->getScale9Sprite()->getTexture(), textureOf("wide.png"));
  ASSERT_TRUE(view->initWithFile("small.png", Rect(0, 0, 20, 20), true));
  EXPECT_EQ(view->getProtectedNode()->getChildrenCount(), 1u);
  EXPECT_EQ(view->getScale9Sprite()->getTexture(), textureOf("small.png"));

  EXPECT_FALSE(view->initWithFile("missing.png", true));
  EXPECT_EQ(view->getProtectedNode()->getChildrenCount(), 1u);
  ASSERT_NE(view->getScale9Sprite(), nullptr);
  // Pins only that the old picture is gone. The sprite itself must still exist, so callers can go
  // on using getScale9Sprite after a failed load.
  EXPECT_NE(view->getScale9Sprite()->getTexture(), textureOf("small.png"));
}

TEST_F(ImageViewTest, ButtonKeepsItsFirstContentSizeThroughPictureSwaps) {
  VHButton* button = VHButton::create("wide.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getContentSize(), Size(200, 100));
  // The first size set by hand becomes final. The button starts at the picture's 200 x 100, takes
  // 300 x 100 here, and afterwards neither the 50 x 40 picture nor the call with 10 x 10 changes
  // it.
  button->setContentSize(Size(300, 100));
  EXPECT_EQ(button->getContentSize(), Size(300, 100));
  // The second argument asks for a background load and the third for premultiplied alpha, so this
  // call loads at once.
  button->loadSpriteTexture("small.png", false, true);
  EXPECT_EQ(button->getScale9Sprite()->getTexture(), textureOf("small.png"));
  EXPECT_EQ(button->getContentSize(), Size(300, 100));
  button->setContentSize(Size(10, 10));
  EXPECT_EQ(button->getContentSize(), Size(300, 100));

  // A plain view follows every picture and size.
  VHSpriteImageView* view = VHSpriteImageView::create("wide.png", true);
  view->setContentSize(Size(300, 100));
  // Two sizes in a row, because the second is the one a button would ignore.
  view->setContentSize(Size(120, 60));
  EXPECT_EQ(view->getContentSize(), Size(120, 60));
}

TEST_F(ImageViewTest, PictureIsStretchedWholeWithScale9OffAndByItsMiddleWithScale9On) {
  VHSpriteImageView* view = VHSpriteImageView::create("small.png", true);
  // The view is twice the 50 x 40 picture in both directions: 100 / 50 = 2 and 80 / 40 = 2. With
  // Scale9 off the inner sprite keeps the picture's own size and is scaled by these factors.
  view->setContentSize(Size(100, 80));
  engine::Scale9Sprite* inner = view->getScale9Sprite();
  EXPECT_FALSE(view->isScale9Enabled());
  EXPECT_FLOAT_EQ(inner->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(inner->getScaleY(), 2.0f);
  EXPECT_EQ(inner->getContentSize(), Size(50, 40));

  // The insets are given while Scale9 is still off and have to be in force once it is turned on.
  // They leave a border of 10 on each side of the 50 x 40 picture (50 - 10 - 30 and 40 - 10 - 20),
  // so at 100 x 80 the middle grows from 30 x 20 to 80 x 60.
  view->setCapInsets(Rect(10, 10, 30, 20));
  view->setScale9Enabled(true);
  // The scale must return to 1 when the sprite takes over the view's size. A leftover factor of 2
  // would draw the picture at 200 x 160.
  EXPECT_FLOAT_EQ(inner->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(inner->getScaleY(), 1.0f);
  EXPECT_EQ(inner->getContentSize(), Size(100, 80));
  EXPECT_EQ(inner->getCapInsets(), Rect(10, 10, 30, 20));

  // A reload keeps the settings; without keep content size the view takes
  // the new picture's size.
  view->loadSpriteTexture("tile.png", false, true);
  // The sprite is asked from the view again instead of through inner, since a load may leave
  // another nine-slice sprite in the view.
  EXPECT_TRUE(view->getScale9Sprite()->isScale9Enabled());
  // The insets are carried over as given, not cut to the new picture: 10 + 30 reaches past the 30
  // wide tile.
  EXPECT_EQ(view->getScale9Sprite()->getCapInsets(), Rect(10, 10, 30, 20));
  EXPECT_EQ(view->getContentSize(), Size(30, 30));
  EXPECT_EQ(view->getScale9Sprite()->getContentSize(), Size(30, 30));
}

TEST_F(ImageViewTest, LazyViewShowsPlaceholderAndLoadsAtOnceEvenWhenAskedForTheBackground) {
  VHSpriteImageView* view = VHSpriteImageView::create();
  // Setting the name loads nothing; it records what a later load without a name will fetch.
  view->setSpriteFileName("small.png");
  view->loadLazySpriteTexture();
  EXPECT_FALSE(view->isSpriteLoaded());
  EXPECT_EQ(view->getScale9Sprite()->getTexture(), textureOf(VHSprite::kPlaceholderFile));
  // The size is that of the 1 x 1 placeholder which the fixture writes.
  EXPECT_EQ(view->getContentSize(), Size(1, 1));
  // Asks for a background load, yet the checks follow with no wait and no frame in between, so the
  // picture has to be there when the call returns. A plain VHSprite shows its placeholder until
  // the loader reports.
  view->loadSpriteTexture(true);
  EXPECT_EQ(view->getScale9Sprite()->getTexture(), textureOf("small.png"));
  EXPECT_EQ(view->getContentSize(), Size(50, 40));
}

TEST_F(ImageViewTest, GreyStateReachesTheNineSliceSprite) {
  VHSpriteImageView* view = VHSpriteImageView::create("small.png", true);
  view->setGrayEnabled(true);
  // The inner sprite does the drawing, so its state is checked as well as the view's own flag; a
  // flag that stayed in the view would leave the picture coloured.
  EXPECT_EQ(view->getScale9Sprite()->getState(), engine::Scale9Sprite::State::GRAY);
  EXPECT_TRUE(view->isGrayEnabled());
  view->setGrayEnabled(false);
  EXPECT_EQ(view->getScale9Sprite()->getState(), engine::Scale9Sprite::State::NORMAL);
}

TEST_F(ImageViewTest, CopiesOfViewsLoadLikeTheirSource) {
  VHSpriteImageView* sized = VHSpriteImageView::create("small.png", true);
  sized->setContentSize(Size(100, 80));
  sized->setScale9Enabled(true);
  auto* copy = dynamic_cast<VHSpriteImageView*>(sized->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isSpriteLoaded());
  // The size set by hand wins over the picture's 50 x 40 in the copy too.
  EXPECT_EQ(copy->getContentSize(), Size(100, 80));
  EXPECT_TRUE(copy->getScale9Sprite()->isScale9Enabled());
  // The copy needs a nine-slice sprite of its own, or a later change to one view would show in the
  // other.
  EXPECT_NE(copy->getScale9Sprite(), sized->getScale9Sprite());

  // Never sized by hand: the copy keeps the picture's size, not a zero one.
  VHSpriteImageView* plain = VHSpriteImageView::create("small.png", true);
  auto* plainCopy = dynamic_cast<VHSpriteImageView*>(plain->clone(false, false));
  EXPECT_EQ(plainCopy->getContentSize(), Size(50, 40));
  // The view and the picture are both 50 wide, so the factor is 50 / 50 = 1. A copied size of zero
  // would have shrunk the picture to nothing.
  EXPECT_FLOAT_EQ(plainCopy->getScale9Sprite()->getScaleX(), 1.0f);

  // Never loaded: the copy loads on its own request.
  VHSpriteImageView* lazy = VHSpriteImageView::create();
  lazy->setSpriteFileName("tile.png");
  lazy->loadLazySpriteTexture();
  // The copy takes over the recorded name and the unloaded state, which is all that its own load
  // needs.
  auto* lazyCopy = dynamic_cast<VHSpriteImageView*>(lazy->clone(false, false));
  EXPECT_FALSE(lazyCopy->isSpriteLoaded());
  EXPECT_EQ(lazyCopy->getSpriteFileName(), "tile.png");
  lazyCopy->loadSpriteTexture(false);
  EXPECT_EQ(lazyCopy->getScale9Sprite()->getTexture(), textureOf("tile.png"));
}

// A copy of a sprite cut from a sheet shows the same frame, not the sheet.
TEST_F(ImageViewTest, CopyOfASheetFrameSpriteShowsThatFrame) {
  writePicture("sheet.png", 64, 32);
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("sheet.png");
  // The frame covers x 32 to 48 and y 0 to 8 of the 64 x 32 sheet. An offset other than zero makes
  // a copy that falls back to the sheet's origin visible.
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(sheet, Rect(32, 0, 16, 8)), "piece");
  VHSprite* sprite = VHSprite::createWithSpriteFrameName("piece");
  sprite->setFlippedX(true);
  auto* copy = dynamic_cast<VHSprite*>(sprite->clone(false, false));
  ASSERT_NE(copy, nullptr);
  // Every frame of a sheet shares its texture, so this check alone proves little; the rect and the
  // size below tell the frame from the whole sheet.
  EXPECT_EQ(copy->getTexture(), sheet);
  EXPECT_EQ(copy->getTextureRect(), Rect(32, 0, 16, 8));
  EXPECT_EQ(copy->getContentSize(), Size(16, 8));
  EXPECT_TRUE(copy->isFrameMode());
  EXPECT_TRUE(copy->isFlippedX());
  // In frame mode the file name holds the name of the frame, which is what a reload looks up.
  EXPECT_EQ(copy->getSpriteFileName(), "piece");
}

TEST_F(ImageViewTest, CopyOfASpriteClonesItsProtectedContentsAndChildren) {
  VHSprite* sprite = VHSprite::spriteWithFile("tile.png");
  // The last two arguments are the z-order and the tag. The tags 5 and 7 let each copied node be
  // found in the copy.
  sprite->getProtectedNode()->addChild(VHSprite::spriteWithFile("small.png"), 0, 5);
  sprite->addChild(VHSprite::spriteWithFile("wide.png"), 2, 7);
  auto* copy = dynamic_cast<VHSprite*>(sprite->clone(false, false));
  ASSERT_TRUE(copy->hasProtectedNode());
  auto* background = dynamic_cast<VHSprite*>(copy->getProtectedNode()->getChildByTag(5));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getSpriteFileName(), "small.png");
  // A count of 1 also shows that the protected content was not copied in among the ordinary
  // children.
  ASSERT_EQ(copy->getChildrenCount(), 1u);
  EXPECT_EQ(copy->getChildByTag(7)->getLocalZOrder(), 2);
}

}  // namespace
}  // namespace carnival::test
