// Sprites, clipping and blending, read back from render textures.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

// Builds small sprites from pictures in memory, draws them through the engine and compares single
// pixels with colours worked out by hand. A typical test sets up a node, passes it to drawInto
// with a target size and a clear colour, and samples the returned render texture with pixelAt,
// whose y counts from the bottom. Captures of the screen or of a node are read with pixelOf
// instead, whose y counts from the top. A last argument of 0 to near asks for an exact match;
// blended colours are compared with its default tolerance.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    NONE(0, 0, 0, 0), BLACK(0, 0, 0, 255);

class SpriteDraw : public GLFixture {
 protected:
  // A sprite of the quadrant picture, sampled without filtering.
  Sprite* quadrantSprite() {
    // The quadrant picture is 4 x 4 pixels: red top left, green top right, blue bottom left, white
    // bottom right. At scale 4 each quadrant therefore fills a block of 8 x 8 pixels.
    Texture2D* texture = TextureCache::getInstance()->addImage(quadrants().get(), "quadrants");
    // Linear filtering would mix neighbouring colours along the quadrant edges when the sprite is
    // scaled, and exact comparisons close to them could fail.
    texture->setAliasTexParameters();
    return Sprite::createWithTexture(texture);
  }
  // A 4 x 4 sprite of one colour, so scale s gives a square of 4 * s pixels. Keep each key tied to
  // one colour, because the texture cache is addressed by key and a second colour under the same
  // key would make the result depend on what was cached before.
  Sprite* solidSprite(const Color4B& colour, const std::string& key) {
    Texture2D* texture =
        TextureCache::getInstance()->addImage(picture(4, 4, std::vector<Color4B>(16, colour)).get(), key);
    texture->setAliasTexParameters();
    return Sprite::createWithTexture(texture);
  }
};

// One row of the transform table. Rotation is in degrees and clockwise when positive; the samples
// keep some distance from the edges, so they test placement and not rounding at a border.
struct Placement {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  float rotation;
  float scale;
  bool flipX, flipY;
  // Samples (x, y from the bottom) and the colour expected there.
  std::vector<std::pair<Vec2, Color4B>> samples;
};

TEST_F(SpriteDraw, LandsWhereItsTransformSays) {
  // Centred at 32 and scaled 4, the 4-pixel picture covers 24 to 40 on both axes, hence red at
  // (28, 36) and nothing at 20 or 44. With the anchor at its lower left and position 8 it covers 8
  // to 24. A quarter turn clockwise carries the red top-left quadrant to the top right, (36, 36).
  const Placement cases[] = {
      {"centred, scaled 4",
       {32, 32},
       {0.5f, 0.5f},
       0,
       4,
       false,
       false,
       {{{28, 36}, RED}, {{36, 36}, GREEN}, {{28, 28}, BLUE}, {{36, 28}, WHITE}, {{20, 20}, NONE}, {{44, 44}, NONE}}},
      {"anchor at the lower left",
       {8, 8},
       {0, 0},
       0,
       4,
       false,
       false,
       {{{12, 20}, RED}, {{20, 20}, GREEN}, {{12, 12}, BLUE}, {{20, 12}, WHITE}, {{4, 4}, NONE}}},
      {"turned 90 degrees clockwise",
       {32, 32},
       {0.5f, 0.5f},
       90,
       4,
       false,
       false,
       {{{36, 36}, RED}, {{36, 28}, GREEN}, {{28, 36}, BLUE}, {{28, 28}, WHITE}}},
      {"scaled 2",
       {32, 32},
       {0.5f, 0.5f},
       0,
       2,
       false,
       false,
       {{{30, 34}, RED}, {{34, 34}, GREEN}, {{30, 30}, BLUE}, {{34, 30}, WHITE}, {{26, 26}, NONE}}},
      {"flipped in x",
       {32, 32},
       {0.5f, 0.5f},
       0,
       4,
       true,
       false,
       {{{28, 36}, GREEN}, {{36, 36}, RED}, {{28, 28}, WHITE}, {{36, 28}, BLUE}}},
      {"flipped in y",
       {32, 32},
       {0.5f, 0.5f},
       0,
       4,
       false,
       true,
       {{{28, 36}, BLUE}, {{36, 36}, WHITE}, {{28, 28}, RED}, {{36, 28}, GREEN}}},
  };
  for (const auto& c : cases) {
    Sprite* sprite = quadrantSprite();
    sprite->setPosition(c.position);
    sprite->setAnchorPoint(c.anchor);
    sprite->setRotation(c.rotation);
    sprite->setScale(c.scale);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    // Clearing to transparent black lets a sample outside the sprite be told from a black pixel
    // that was drawn: NONE has alpha 0.
    auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), sprite);
    for (const auto& [at, colour] : c.samples) {
      EXPECT_TRUE(near(pixelAt(rt.get(), int(at.x), int(at.y)), colour, 0)) << c.name << " at " << at.x << "," << at.y;
    }
  }
}

TEST_F(SpriteDraw, ChildrenAreDrawnInTheirParentsSpace) {
  Node* parent = Node::create();
  parent->setPosition(16, 16);
  parent->setScale(2);
  Sprite* sprite = quadrantSprite();
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(4, 4);  // lands at 16 + 2 * 4 = 24, 8 pixels wide
  parent->addChild(sprite);
  auto rt = drawInto(64, 64, Color4F(0, 0, 0, 0), parent);
  // The sprite spans 24 to 32 with quadrants of 4 pixels, so (25, 30) is in the upper left one and
  // (31, 25) in the lower right one. (23, 23) is one pixel outside the corner.
  EXPECT_TRUE(near(pixelAt(rt.get(), 25, 30), RED, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 31, 25), WHITE, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 23, 23), NONE, 0));
}

TEST_F(SpriteDraw, OpacityAndColourReachThePixels) {
  struct Case {
    const char* name;
    Color3B colour;
    uint8_t opacity;
    // Chooses which node gets the opacity: the parent, with cascading switched on, or the sprite
    // itself. In the first case the sprite's own opacity is left alone, so a darker pixel proves
    // that the parent's value came down.
    bool cascadeFromParent;
    Color4B expected;  // over opaque black
  };
  // White times a tint gives the tint, and the opacity then scales it over black: 255 * 128 / 255
  // + 0 = 128.
  const Case cases[] = {
      {"tinted green", Color3B(0, 255, 0), 255, false, GREEN},
      {"red at half opacity", Color3B(255, 0, 0), 128, false, Color4B(128, 0, 0, 255)},
      {"half opacity from a cascading parent", Color3B(255, 255, 255), 128, true, Color4B(128, 128, 128, 255)},
  };
  for (const auto& c : cases) {
    Node* parent = Node::create();
    Sprite* sprite = solidSprite(WHITE, "white");
    sprite->setAnchorPoint(Vec2::ZERO);
    // 4 * 4 = 16 pixels, the whole target, so the sample at (8, 8) is certain to be covered.
    sprite->setScale(4);
    parent->addChild(sprite);
    sprite->setColor(c.colour);
    if (c.cascadeFromParent) {
      parent->setCascadeOpacityEnabled(true);
      parent->setOpacity(c.opacity);
    } else {
      sprite->setOpacity(c.opacity);
    }
    auto rt = drawInto(16, 16, Color4F(0, 0, 0, 1), parent);
    Color4B got = pixelAt(rt.get(), 8, 8);
    // The sample's alpha is replaced by 255, so the comparison covers red, green and blue alone.
    EXPECT_TRUE(near(Color4B(got.r, got.g, got.b, 255), c.expected)) << c.name;
  }
}

TEST_F(SpriteDraw, BlendFunctionsAndEquationsGiveTheExpectedColours) {
  struct Case {
    const char* name;
    BlendFunc blend;
    unsigned equation;
    uint8_t grey;  // the sprite's colour, over grey 128
    uint8_t expected;
  };
  // The sprite is opaque and the background grey is 128. Additive gives 64 + 128 = 192, and the
  // eraser multiplies the background by 1 - 1 = 0. Subtract takes source minus destination, 200 -
  // 128 = 72, while 64 - 128 is negative and clamps to 0. Reverse subtract takes destination minus
  // source, 128 - 64 = 64.
  const Case cases[] = {
      {"replace", {gl::ONE, gl::ZERO}, gl::FUNC_ADD, 64, 64},
      {"additive", {gl::ONE, gl::ONE}, gl::FUNC_ADD, 64, 192},
      {"eraser", {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}, gl::FUNC_ADD, 200, 0},
      {"subtract", {gl::ONE, gl::ONE}, gl::FUNC_SUBTRACT, 200, 72},
      {"subtract clamps at zero", {gl::ONE, gl::ONE}, gl::FUNC_SUBTRACT, 64, 0},
      {"reverse subtract", {gl::ONE, gl::ONE}, gl::FUNC_REVERSE_SUBTRACT, 64, 64},
  };
  for (const auto& c : cases) {
    // The root holds both sprites but is not visited itself. Each sprite is visited separately, so
    // that a change of the blend equation can be queued between them.
    Node* root = Node::create();
    Sprite* sprite = solidSprite(WHITE, "white");
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setScale(2);  // covers 0..8
    sprite->setColor(Color3B(c.grey, c.grey, c.grey));
    sprite->setBlendFunc(c.blend);
    // A plain sprite after the equation is restored blends normally.
    Sprite* after = solidSprite(WHITE, "white");
    after->setAnchorPoint(Vec2::ZERO);
    after->setPosition(8, 0);
    after->setColor(Color3B(c.grey, c.grey, c.grey));
    after->setOpacity(255);
    root->addChild(sprite);
    root->addChild(after);
    Renderer* renderer = Renderer::getInstance();
    RefPtr<RenderTexture> rt(RenderTexture::create(16, 8));
    rt->beginWithClear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
    unsigned mode = c.equation;
    // The equation is changed by a queued callback and not by a direct call, so that it takes
    // effect between draws when the queue runs. The order of the next four calls matters: set the
    // equation, draw the first sprite, restore the equation, draw the second.
    renderer->addCustomCommand(0, [mode](const Mat4&, uint32_t) { Renderer::getInstance()->setBlendEquation(mode); });
    renderer->visit(sprite);
    renderer->addCustomCommand(0,
                               [](const Mat4&, uint32_t) { Renderer::getInstance()->setBlendEquation(gl::FUNC_ADD); });
    renderer->visit(after);
    rt->end();
    // Runs what was queued for the texture; the pixels are read after this, since sampling earlier
    // would miss the draws.
    renderer->render();
    Color4B got = pixelAt(rt.get(), 4, 4);
    EXPECT_TRUE(near(Color4B(got.r, got.g, got.b, 255), Color4B(c.expected, c.expected, c.expected, 255))) << c.name;
    // The second sprite covers 8 to 12, beyond the first one, which ends at 8. Being opaque, it
    // must show its own grey. A reverse subtraction left in force would give 128 * 0 - 64, clamped
    // to 0, in place of 64.
    EXPECT_TRUE(near(pixelAt(rt.get(), 10, 2), Color4B(c.grey, c.grey, c.grey, 255))) << c.name << " (after)";
  }
}

TEST_F(SpriteDraw, NestedClipsIntersectAndEndWithTheirNode) {
  Node* root = Node::create();
  auto* outer = ClippingRectangleNode::create(Rect(0, 0, 40, 40));
  // The outer clip covers 0 to 40. The inner one has the same rect but is moved by 20, so the two
  // share just 20 to 40.
  auto* inner = ClippingRectangleNode::create(Rect(0, 0, 40, 40));
  inner->setPosition(20, 20);  // its clip is 20..60 in the outer's space
  Sprite* cover = solidSprite(WHITE, "white");
  cover->setAnchorPoint(Vec2::ZERO);
  // Cancels the inner node's offset: 20 - 20 = 0. At 4 * 16 = 64 pixels the cover then fills the
  // target, so a black sample can come from clipping alone.
  cover->setPosition(-20, -20);
  cover->setScale(16);  // all of the target
  inner->addChild(cover);
  outer->addChild(inner);
  root->addChild(outer);
  Sprite* sibling = solidSprite(GREEN, "green");
  sibling->setAnchorPoint(Vec2::ZERO);
  // Covers x 56 to 60 and y 0 to 4, which lies outside both clips, so a clip still in force would
  // hide it.
  sibling->setPosition(56, 0);
  root->addChild(sibling);
  auto rt = drawInto(64, 64, Color4F(0, 0, 0, 1), root);
  EXPECT_TRUE(near(pixelAt(rt.get(), 30, 30), WHITE, 0));
  // 20 and 39 are the first and last pixels of the shared area, 19 and 40 the ones just beyond it.
  // (50, 50) is inside the inner clip alone and (10, 10) inside the outer alone, and both must
  // stay black.
  EXPECT_TRUE(near(pixelAt(rt.get(), 20, 20), WHITE, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 39, 39), WHITE, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 19, 30), BLACK, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 30, 40), BLACK, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 50, 50), BLACK, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 10, 10), BLACK, 0));
  // Drawn after the clips: no scissor left over.
  EXPECT_TRUE(near(pixelAt(rt.get(), 58, 2), GREEN, 0));
}

TEST_F(SpriteDraw, GlobalZOrderBeatsTheOrderOfTheTree) {
  Node* root = Node::create();
  Sprite* red = solidSprite(RED, "red");
  Sprite* blue = solidSprite(BLUE, "blue");
  for (Sprite* s : {red, blue}) {
    s->setAnchorPoint(Vec2::ZERO);
    root->addChild(s);
  }
  // The sprites cover the same 4 x 4 pixels and blue comes later in the tree, so without this line
  // blue would hide red at (2, 2).
  red->setGlobalZOrder(1);  // added first, drawn last
  auto rt = drawInto(8, 8, Color4F(0, 0, 0, 0), root);
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), RED, 0));
}

TEST_F(SpriteDraw, NineSliceKeepsItsCornersOnlyWhenEnabled) {
  // 6x6: a 2-pixel red border around a green centre.
  std::vector<Color4B> px(36, RED);
  // Turns rows and columns 2 and 3 green: y * 6 + x gives the indices 14, 15, 20 and 21. The
  // picture is symmetric, so it does not matter which row comes first.
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) px[y * 6 + x] = GREEN;
  Texture2D* texture = TextureCache::getInstance()->addImage(picture(6, 6, px).get(), "frame");
  texture->setAliasTexParameters();
  auto* nine =
      Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 6, 6)), Rect(2, 2, 2, 2));
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->getOriginalSize(), Size(6, 6));
  nine->setAnchorPoint(Vec2::ZERO);
  // The corners keep their 2 pixels and the middle stretches to 30 - 2 * 2 = 26, covering 2 to 28.
  // So (3, 15) is already green, and (28, 28) is the first red pixel of the far corner.
  nine->setContentSize(Size(30, 30));
  auto on = drawInto(32, 32, Color4F(0, 0, 0, 0), nine);
  EXPECT_TRUE(near(pixelAt(on.get(), 1, 1), RED, 0));
  EXPECT_TRUE(near(pixelAt(on.get(), 28, 28), RED, 0));
  EXPECT_TRUE(near(pixelAt(on.get(), 3, 15), GREEN, 0));
  EXPECT_TRUE(near(pixelAt(on.get(), 15, 15), GREEN, 0));
  nine->setScale9Enabled(false);  // the whole picture stretched 5 times
  // Each picture pixel now takes 30 / 6 = 5 pixels, which makes the border 10 wide. (3, 15) turns
  // red, (15, 15) stays green, and 31 is past the node's 30 pixels.
  auto off = drawInto(32, 32, Color4F(0, 0, 0, 0), nine);
  EXPECT_TRUE(near(pixelAt(off.get(), 3, 15), RED, 0));
  EXPECT_TRUE(near(pixelAt(off.get(), 15, 15), GREEN, 0));
  EXPECT_TRUE(near(pixelAt(off.get(), 31, 31), NONE, 0));
}

TEST_F(SpriteDraw, ReplacingATexturesPixelsShowsOnTheNextDraw) {
  // Has a key of its own, because the texture's pixels are rewritten below and a sprite sharing
  // the texture would change with it.
  Sprite* sprite = solidSprite(RED, "changing");
  sprite->setAnchorPoint(Vec2::ZERO);
  // The render texture is a temporary that lives until the full expression ends, which is long
  // enough for pixelAt to read through the raw pointer.
  EXPECT_TRUE(near(pixelAt(drawInto(4, 4, Color4F(0, 0, 0, 0), sprite).get(), 1, 1), RED, 0));
  EXPECT_TRUE(sprite->getTexture()->updateWithImage(picture(4, 4, std::vector<Color4B>(16, BLUE)).get()));
  EXPECT_TRUE(near(pixelAt(drawInto(4, 4, Color4F(0, 0, 0, 0), sprite).get(), 1, 1), BLUE, 0));
  // Another size is refused and changes nothing.
  EXPECT_FALSE(sprite->getTexture()->updateWithImage(picture(2, 2, std::vector<Color4B>(4, GREEN)).get()));
  // The refusal must be logged as well as returned, and the draw after it must still show the
  // earlier blue, not green.
  EXPECT_TRUE(platform::log::contains("engine", "refused"));
  EXPECT_TRUE(near(pixelAt(drawInto(4, 4, Color4F(0, 0, 0, 0), sprite).get(), 1, 1), BLUE, 0));
}

TEST_F(SpriteDraw, SettingATextureOnALiveSpriteKeepsItsChildren) {
  Sprite* sprite = solidSprite(RED, "red");
  sprite->addChild(Node::create());
  sprite->setFlippedX(true);
  // The flip and the child are set before this call, so the checks below show that changing the
  // texture keeps the sprite's other state.
  sprite->setTexture(TextureCache::getInstance()->addImage(quadrants().get(), "quadrants"));
  EXPECT_EQ(sprite->getChildrenCount(), 1u);
  EXPECT_TRUE(sprite->isFlippedX());
  sprite->setTextureRect(Rect(0, 0, 2, 2));
  // The content size follows the new rect, 2 x 2, and the child survives this change too.
  EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
  EXPECT_EQ(sprite->getChildrenCount(), 1u);
}

TEST_F(SpriteDraw, TheDirectorDrawsTheRunningSceneOnTheScreen) {
  Scene* scene = Scene::create();
  Sprite* sprite = solidSprite(GREEN, "green");
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(100, 200);
  sprite->setScale(5);
  scene->addChild(sprite);
  Director::getInstance()->runWithScene(scene);
  // A single pass of the main loop has to be enough to bring the scene to the screen.
  Director::getInstance()->mainLoop(1 / 60.0f);
  RefPtr<Image> screen = adopt(ScreenCapture::captureScreen());
  ASSERT_TRUE(screen);
  Size win = Director::getInstance()->getWinSize();
  ASSERT_EQ(Size(float(screen->getWidth()), float(screen->getHeight())), win);  // frame = design size here
  int top = screen->getHeight() - 1;
  // At scale 5 the sprite covers x 100 to 120 and y 200 to 220. Captured rows count from the top,
  // so a height y in the scene is row top - y. At x = 90 the same row is left of the sprite and
  // shows the black background.
  EXPECT_TRUE(near(pixelOf(screen.get(), 110, top - 210), GREEN, 0));
  EXPECT_TRUE(near(pixelOf(screen.get(), 90, top - 210), BLACK, 0));
}

TEST_F(SpriteDraw, AFrameKeptOffTheScreenStillDrawsItsRenderTextures) {
  Scene* scene = Scene::create();
  Sprite* backdrop = solidSprite(WHITE, "white");
  backdrop->setAnchorPoint(Vec2::ZERO);
  // 4 * 100 = 400 pixels square, so the screen sample at (200, 200) lies well inside it.
  backdrop->setScale(100);
  backdrop->setColor(Color3B(255, 0, 0));
  scene->addChild(backdrop);
  // A texture drawn through the renderer's queue on every visit.
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->setAutoDraw(true);
  rt->setClearFlags(RenderTexture::CLEAR_COLOR);
  rt->setClearColor(Color4F(0, 1, 0, 1));
  scene->addChild(rt.get());
  Director* director = Director::getInstance();
  bool wanted = true;
  // The filter decides whether a frame goes to the screen. It reads the local by reference, so
  // assigning to it switches the following frames, and the local must stay alive for as long as
  // the filter can be called.
  director->setScreenFrameFilter([&wanted] { return wanted; });
  director->runWithScene(scene);
  director->mainLoop(1 / 60.0f);
  EXPECT_TRUE(director->isScreenFrameWhole());
  EXPECT_TRUE(near(pixelAt(rt.get(), 1, 1), GREEN, 0));

  // Both colours change before the withheld frame, so each sample shows which pass ran: the
  // texture must have the new white while the screen keeps the old red.
  backdrop->setColor(Color3B(0, 0, 255));
  rt->setClearColor(Color4F(1, 1, 1, 1));
  wanted = false;
  director->mainLoop(1 / 60.0f);
  EXPECT_FALSE(director->isScreenFrameWhole());
  EXPECT_TRUE(near(pixelAt(rt.get(), 1, 1), WHITE, 0));  // the texture's pass ran
  RefPtr<Image> kept = adopt(ScreenCapture::captureScreen());
  ASSERT_TRUE(kept);
  int top = kept->getHeight() - 1;
  EXPECT_TRUE(near(pixelOf(kept.get(), 200, top - 200), RED, 0));  // the screen kept the last whole frame

  // The filter would still answer false here, yet this call draws the screen, and the blue set
  // earlier finally shows.
  director->drawScreenNow();
  EXPECT_TRUE(director->isScreenFrameWhole());
  RefPtr<Image> now = adopt(ScreenCapture::captureScreen());
  EXPECT_TRUE(near(pixelOf(now.get(), 200, top - 200), BLUE, 0));
}

TEST_F(SpriteDraw, CaptureDrawsANodeIntoAnUprightPictureOfARect) {
  Sprite* sprite = quadrantSprite();
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(100, 100);
  sprite->setScale(2);
  // The rect matches the sprite exactly: 4 pixels at scale 2 cover 100 to 108. Each quadrant takes
  // 4 pixels of the shot, so (1, 1) and (6, 6) fall in opposite ones.
  RefPtr<Image> shot = adopt(ScreenCapture::captureNode(sprite, Rect(100, 100, 8, 8)));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->getWidth(), 8);
  EXPECT_TRUE(near(pixelOf(shot.get(), 1, 1), RED, 0));    // top-left
  EXPECT_TRUE(near(pixelOf(shot.get(), 6, 6), WHITE, 0));  // bottom-right
  // Double size: 16 x 16 pixels of the same rect.
  RefPtr<Image> big = adopt(ScreenCapture::captureNode(sprite, Rect(100, 100, 8, 8), 2));
  EXPECT_EQ(big->getWidth(), 16);
  // At double size a quadrant takes 8 pixels, so x = 14 in row 1 from the top is in the top right
  // one.
  EXPECT_TRUE(near(pixelOf(big.get(), 14, 1), GREEN, 0));
}

}  // namespace
}  // namespace carnival::test
