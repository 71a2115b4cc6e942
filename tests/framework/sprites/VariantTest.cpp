// File-name variants: the pressed and disabled looks swap a sprite's file,
// and layers pass picture requests on to their children.
#include <gtest/gtest.h>

#include "SpritesFixture.h"
#include "engine/Layer.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Gives each test five 20 x 20 pictures on disk: plain files beside marked ones whose names differ
// only by "_s" before the extension. Tests make a sprite, change its look through touches, suffix
// calls, the enabled flag or a parent layer, then compare both its file name and its texture.
class VariantTest : public SpritesFixture {
 protected:
  void SetUp() override {
    SpritesFixture::SetUp();
    for (const char* name : {"button/next.png", "button/next_s.png", "b.png", "c.png", "c_s.png"})
      writePicture(name, 20, 20);
  }
  // Name and texture are compared separately because they can drift apart: setSpriteFileName
  // changes the name and leaves the picture. The leading test keeps a sprite without a texture
  // from matching a name that has none either.
  static bool shows(VHSprite* sprite, const std::string& name) {
    return sprite->getTexture() && sprite->getTexture() == textureOf(name) && sprite->getSpriteFileName() == name;
  }
  // A sprite of `file` on stage, lower left corner at `corner`.
  VHSprite* placed(const char* file, const Vec2& corner, engine::Node* parent = nullptr) {
    VHSprite* sprite = VHSprite::spriteWithFile(file);
    // With the anchor at zero, `corner` is the lower left corner, so a 20 x 20 sprite at (100,
    // 100) has its middle at (110, 110), where the press test touches.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(corner);
    (parent ? parent : scene())->addChild(sprite);
    return sprite;
  }
};

TEST_F(VariantTest, PressingShowsTheMarkedVariantAndLiftingTheFileAgain) {
  VHSprite* sprite = placed("button/next.png", Vec2(100, 100));
  sprite->setOnClick([](engine::Node*, VHTouchEvent*) {});
  sprite->setSelectedSpriteSuffix("_", "s", false);
  press(1, Vec2(110, 110));
  EXPECT_TRUE(shows(sprite, "button/next_s.png"));
  release(1);
  EXPECT_TRUE(shows(sprite, "button/next.png"));
}

TEST_F(VariantTest, SuffixCallsSwapOnlyWhenTheNameChanges) {
  struct Case {
    const char* start;
    const char* marker;
    const char* suffix;  // null: remove the marked suffix
    const char* shown;
  };
  // The third row uses the marker "|": there the suffix replaces the whole name, so "c.png" with
  // "b.png" gives "b.png", not "c|b.png".
  const Case cases[] = {
      {"c.png", "_", "s", "c_s.png"},
      {"c_s.png", "_", nullptr, "c.png"},
      {"c.png", "|", "b.png", "b.png"},
      // Nothing to remove: no load.
      {"c.png", "_", nullptr, "c.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.marker + (c.suffix ? c.suffix : "-"));
    VHSprite* sprite = VHSprite::spriteWithFile(c.start);
    // A null suffix selects the remove call, so one table drives both directions.
    if (c.suffix)
      sprite->loadSpriteTextureAddSuffix(c.marker, c.suffix, false);
    else
      sprite->loadSpriteTextureRemoveSuffix(c.marker, false);
    EXPECT_TRUE(shows(sprite, c.shown));
  }
}

TEST_F(VariantTest, AMarkedVariantEqualToTheCurrentNameLoadsNothing) {
  VHSprite* sprite = VHSprite::spriteWithFile("c.png");
  // The name already carries the variant; the picture is another one.
  sprite->setSpriteFileName("c_s.png");
  sprite->loadSpriteTextureAddSuffix("_", "s", false);
  // A load would have brought in the texture of c_s.png to match the name. The old texture still
  // being there shows that the call stopped at the name comparison.
  EXPECT_EQ(sprite->getTexture(), textureOf("c.png"));
}

TEST_F(VariantTest, DisabledFileShowsWhileDisabledAndTheNormalFileOnceEnabled) {
  VHSprite* sprite = placed("c.png", Vec2());
  // Both looks are given as whole file names here, so b.png needs no naming relation to c.png.
  sprite->setNormalFileName("c.png");
  sprite->setDisabledFileName("b.png");
  sprite->setEnabled(false);
  EXPECT_TRUE(shows(sprite, "b.png"));
  EXPECT_FALSE(sprite->isEnabled());
  sprite->setEnabled(true);
  EXPECT_TRUE(shows(sprite, "c.png"));

  // Marked disabled variant.
  VHSprite* marked = placed("c.png", Vec2());
  marked->setDisabledSpriteSuffix("_", "s");
  marked->setEnabled(false);
  EXPECT_TRUE(shows(marked, "c_s.png"));
  // This sprite was given no normal file name, so enabling has to find the way back from c_s.png
  // to c.png by itself.
  marked->setEnabled(true);
  EXPECT_TRUE(shows(marked, "c.png"));
}

// Builds scene > layer > (direct, inner > nested, plain). Calls go to the outer layer alone, so a
// change on `nested` proves that `inner` handed the request on.
TEST_F(VariantTest, LayersPassPictureRequestsToTheirMixinChildrenAndOnDown) {
  VHLayer* layer = VHLayer::create();
  VHLayer* inner = VHLayer::create();
  scene()->addChild(layer);
  layer->addChild(inner);
  VHSprite* direct = placed("c.png", Vec2(), layer);
  VHSprite* nested = placed("c.png", Vec2(), inner);
  // A bare engine node has no picture methods; it sits among the children so that each pass down
  // the tree has to cope with one.
  engine::Node* plain = engine::Node::create();
  layer->addChild(plain);

  layer->loadSpriteTextureAddSuffix("_", "s", false);
  EXPECT_TRUE(shows(direct, "c_s.png"));
  EXPECT_TRUE(shows(nested, "c_s.png"));
  layer->loadSpriteTextureRemoveSuffix("_", false);
  EXPECT_TRUE(shows(direct, "c.png"));
  EXPECT_TRUE(shows(nested, "c.png"));

  // Unloading hides the layers as well as dropping the pictures, and the sprites fall back to the
  // placeholder texture.
  layer->unloadSpriteTexture();
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(inner->isVisible());
  EXPECT_FALSE(direct->isSpriteLoaded());
  EXPECT_FALSE(nested->isSpriteLoaded());
  EXPECT_EQ(direct->getTexture(), textureOf(VHSprite::kPlaceholderFile));

  // The layers are visible again at once, but the pictures arrive in the background, so the
  // sprites can be checked only after finishBackgroundLoads(). They return to c.png, the name they
  // had before the unload.
  layer->loadSpriteTexture(true);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_TRUE(inner->isVisible());
  finishBackgroundLoads();
  EXPECT_TRUE(shows(direct, "c.png"));
  EXPECT_TRUE(shows(nested, "c.png"));
}

}  // namespace
}  // namespace carnival::test
