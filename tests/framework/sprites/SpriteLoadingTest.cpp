// Loading a framework sprite's picture at once, lazily and in the
// background, and what a load that finds nothing leaves.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SpritesFixture.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {
namespace {

using engine::Color3B;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// Tells whether the object it rides on (as a user object) is gone.
class Witness : public engine::Ref {
 public:
  // The flag is written from the destructor, so it must outlive the object that carries this
  // witness.
  explicit Witness(bool* gone) : m_gone(gone) {}
  ~Witness() override { *m_gone = true; }

 private:
  bool* m_gone;
};

class SpriteLoadingTest : public SpritesFixture {
 protected:
  // A sprite that reports its destruction into `gone`.
  static VHSprite* watched(VHSprite* sprite, bool* gone) {
    // A new object starts with one reference, and the sprite takes its own in setUserRef.
    // Releasing the first leaves the sprite as sole owner, so the witness dies with the sprite and
    // sets the flag.
    auto* witness = new Witness(gone);
    sprite->setUserRef(witness);
    witness->release();
    return sprite;
  }
  static bool shows(VHSprite* sprite, const std::string& name) {
    // The null check matters: textureOf answers null for a name that is not cached, and a sprite
    // without a texture would then seem to show it.
    return sprite->getTexture() && sprite->getTexture() == textureOf(name);
  }
};

TEST_F(SpriteLoadingTest, LazySpriteShowsPlaceholderUntilLoadedAndKeepsWhatWasSetMeanwhile) {
  writePicture("pics/a.png", 8, 4);
  VHSprite* sprite = VHSprite::spriteWithoutLoad("pics/a.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, VHSprite::kPlaceholderFile));
  EXPECT_EQ(sprite->getSpriteFileName(), "pics/a.png");

  // These are set while the placeholder is on show. The load swaps the texture and the size, from
  // 1 x 1 to 8 x 4, and must leave everything else alone.
  sprite->setAnchorPoint(Vec2(0, 1));
  sprite->setOpacity(90);
  sprite->setColor(Color3B(10, 20, 30));
  sprite->setFlippedX(true);
  sprite->setFlippedY(true);
  sprite->loadSpriteTexture(false);

  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, "pics/a.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(sprite->getOpacity(), 90);
  EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_TRUE(sprite->isFlippedY());
}

TEST_F(SpriteLoadingTest, UnloadShowsPlaceholderKeepsAnchorAndOnlyActsWhenLoaded) {
  writePicture("a.png", 8, 4);
  VHSprite* sprite = VHSprite::spriteWithFile("a.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setAnchorPoint(Vec2(1, 0));
  sprite->unloadSpriteTexture();
  EXPECT_FALSE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, VHSprite::kPlaceholderFile));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(1, 0));
  EXPECT_EQ(sprite->getContentSize(), Size(1, 1));

  // The sprite is already unloaded, so the second call has to do nothing, and the anchor set in
  // between must survive it.
  sprite->setAnchorPoint(Vec2(0.25f, 0.25f));
  sprite->unloadSpriteTexture();
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.25f));
  // The file name outlives the unload, so a load without a name brings the same picture back.
  sprite->loadSpriteTexture(false);
  EXPECT_TRUE(shows(sprite, "a.png"));
}

TEST_F(SpriteLoadingTest, CreatorsAnswerNullForMissingPicturesAndFrames) {
  EXPECT_EQ(VHSprite::create("missing.png", true), nullptr);
  EXPECT_EQ(VHSprite::spriteWithFile(nullptr), nullptr);
  EXPECT_EQ(VHSprite::createWithSpriteFrameName("no-such-frame"), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no-such-frame"));
  EXPECT_EQ(VHSprite::createWithSpriteFrame(nullptr), nullptr);
  // Nothing is loaded here, so a null name is no failure: the sprite is made and its file name is
  // empty.
  VHSprite* lazy = VHSprite::spriteWithoutLoad(nullptr);
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(lazy->getSpriteFileName(), "");
}

TEST_F(SpriteLoadingTest, SynchronousLoadOfMissingFileKeepsPlaceholderAndALaterLoadTriesAgain) {
  VHSprite* sprite = VHSprite::spriteWithoutLoad("later.png");
  sprite->loadSpriteTexture(false);
  // The flag tells that a load was carried out, not that it found a picture.
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, VHSprite::kPlaceholderFile));

  writePicture("later.png", 3, 3);
  // The overload that takes a name loads again even though the flag is already set.
  sprite->loadSpriteTexture("later.png", false, true);
  EXPECT_TRUE(shows(sprite, "later.png"));
}

TEST_F(SpriteLoadingTest, NonPremultipliedLoadDecodesStraightAlphaAndTurnsTheSwitchBackOn) {
  writePicture("straight.png", 2, 2, engine::Color4B(200, 100, 50, 128));
  // A second file is needed because the texture of the first is cached by now, and a cached
  // texture is not decoded again.
  writePicture("straight2.png", 2, 2, engine::Color4B(200, 100, 50, 128));
  VHSprite* sprite = VHSprite::create("straight.png", false);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->getTexture()->hasPremultipliedAlpha());
  // The switch is shared by all image decoding. Left off, it would make pictures loaded later by
  // other code come out with straight alpha.
  EXPECT_TRUE(engine::Image::isPremultipliedAlphaEnabled());

  sprite->loadSpriteTexture("straight2.png", false, false);
  EXPECT_FALSE(sprite->getTexture()->hasPremultipliedAlpha());
  EXPECT_TRUE(engine::Image::isPremultipliedAlphaEnabled());
}

TEST_F(SpriteLoadingTest, BackgroundLoadThreadShowsPlaceholderUntilTheTextureArrives) {
  writePicture("bg.png", 6, 2);
  VHSprite* sprite = VHSprite::spriteWithoutLoad("bg.png");
  scene()->addChild(sprite);
  sprite->setOpacity(77);
  sprite->loadSpriteTexture(true);
  // The flag is set as soon as the background load is requested, while the placeholder is still on
  // show.
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, VHSprite::kPlaceholderFile));
  // Waits for the decode and then runs one frame, because the texture reaches the sprite on a
  // frame and not from the loader's thread.
  finishBackgroundLoads();
  EXPECT_TRUE(shows(sprite, "bg.png"));
  EXPECT_EQ(sprite->getContentSize(), Size(6, 2));
  EXPECT_EQ(sprite->getOpacity(), 77);
}

TEST_F(SpriteLoadingTest, SecondBackgroundLoadThreadCallStartsNothing) {
  writePicture("first.png", 2, 2);
  writePicture("second.png", 4, 4);
  VHSprite* sprite = VHSprite::spriteWithoutLoad("first.png");
  scene()->addChild(sprite);
  sprite->loadSpriteTexture(true);
  sprite->setSpriteFileName("second.png");
  // The sprite already counts as loaded, so this call returns without work although the name has
  // changed. The request for first.png goes on, and second.png never enters the cache.
  sprite->loadSpriteTexture(true);
  finishBackgroundLoads();
  EXPECT_TRUE(shows(sprite, "first.png"));
  EXPECT_EQ(textureOf("second.png"), nullptr);
}

TEST_F(SpriteLoadingTest, BackgroundLoadThreadKeepsARemovedSpriteAliveUntilItReports) {
  struct Case {
    const char* file;
    bool exists;
  };
  const Case cases[] = {{"kept.png", true}, {"gone.png", false}};
  writePicture("kept.png", 2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    bool gone = false;
    // Both outcomes are tried, since a request that fails must give up its hold on the sprite just
    // as one that succeeds.
    VHSprite* sprite = watched(VHSprite::spriteWithoutLoad(c.file), &gone);
    scene()->addChild(sprite);
    sprite->loadSpriteTexture(true);
    sprite->removeFromParent();
    // Only the pool drain, not a frame: a frame could already run the
    // worker's report and rightly let the sprite go.
    engine::AutoreleasePool::current().clear();
    // The parent and the pool have let go by now, so the pending request is what keeps the sprite
    // alive. Without that hold the report would reach a destroyed sprite.
    EXPECT_FALSE(gone);
    finishBackgroundLoads();
    // Success and failure both let go: nothing leaks.
    EXPECT_TRUE(gone);
  }
}

TEST_F(SpriteLoadingTest, FailedBackgroundLoadThreadLeavesPlaceholderAndALaterLoadTriesAgain) {
  VHSprite* sprite = VHSprite::spriteWithoutLoad("absent.png");
  scene()->addChild(sprite);
  sprite->loadSpriteTexture(true);
  finishBackgroundLoads();
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_TRUE(shows(sprite, VHSprite::kPlaceholderFile));

  writePicture("absent.png", 2, 2);
  // The name is passed again because the flag is set after the failure, and a load without a name
  // would start nothing.
  sprite->loadSpriteTexture("absent.png", true, true);
  finishBackgroundLoads();
  EXPECT_TRUE(shows(sprite, "absent.png"));
}

// A background load that reports after a later picture request must not
// put its older picture over the newer one.
TEST_F(SpriteLoadingTest, StaleBackgroundLoadThreadDoesNotOverwriteALaterPicture) {
  struct Case {
    const char* name;
    // What happens while "slow.png" is decoding; answers the picture that
    // must show at the end.
    std::string (*later)(VHSprite*);
  };
  const Case cases[] = {
      {"sync load",
       [](VHSprite* s) {
         s->loadSpriteTexture("later.png", false, true);
         return std::string("later.png");
       }},
      {"cached background load",
       [](VHSprite* s) {
         s->loadSpriteTexture("later.png", true, true);
         return std::string("later.png");
       }},
      {"unload",
       [](VHSprite* s) {
         s->unloadSpriteTexture();
         return std::string(VHSprite::kPlaceholderFile);
       }},
      {"init from file",
       [](VHSprite* s) {
         s->initWithFile("later.png", true);
         return std::string("later.png");
       }},
  };
  writePicture("later.png", 3, 3);
  // Cached beforehand so that the background case completes at once: its picture is expected
  // before any loader has been waited for.
  engine::TextureCache::getInstance()->addImage("later.png");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh name (slow0.png, slow1.png and so on). A picture cached by an
    // earlier case would load at once and leave no stale report to test.
    std::string slow = writePicture("slow" + std::to_string(n++) + ".png", 5, 5);
    bool gone = false;
    VHSprite* sprite = watched(VHSprite::spriteWithoutLoad(slow.c_str()), &gone);
    scene()->addChild(sprite);
    sprite->loadSpriteTexture(true);
    std::string expected = c.later(sprite);
    // Checked before and after the old decode reports: the first check shows that the later
    // request took effect, the second that the old picture did not replace it.
    EXPECT_TRUE(shows(sprite, expected));
    finishBackgroundLoads();
    EXPECT_TRUE(shows(sprite, expected));
    // The stale report still let go of its reference.
    sprite->removeFromParent();
    // The frame lets pending releases happen. The sprite can be destroyed here only if the
    // outdated request has dropped its reference too.
    step();
    EXPECT_TRUE(gone);
  }
}

TEST_F(SpriteLoadingTest, FrameModeSpritesReloadTheirFrameByName) {
  writePicture("sheet.png", 4, 4);
  engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("sheet.png");
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(sheet, engine::Rect(2, 0, 2, 2)), "corner");

  VHSprite* named = VHSprite::createWithSpriteFrameName("corner");
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->isFrameMode());
  EXPECT_EQ(named->getSpriteFileName(), "corner");
  named->setAnchorPoint(Vec2(0, 0));
  named->unloadSpriteTexture();
  // No file is called corner, so the reload has to look the name up among the sprite frames.
  named->loadSpriteTexture(false);
  EXPECT_EQ(named->getTexture(), sheet);
  EXPECT_EQ(named->getTextureRect(), engine::Rect(2, 0, 2, 2));
  EXPECT_EQ(named->getAnchorPoint(), Vec2(0, 0));

  // Made without a frame, but already in frame mode, so the name given to the later load is taken
  // as a frame's and not as a file's.
  VHSprite* later = VHSprite::createWithSpriteFrame();
  ASSERT_NE(later, nullptr);
  later->loadSpriteTexture("corner", false, true);
  EXPECT_EQ(later->getTextureRect(), engine::Rect(2, 0, 2, 2));
}

}  // namespace
}  // namespace carnival::test
