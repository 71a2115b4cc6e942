// The colouring layer on the real GL context: a 64 x 64 layer at world
// (200, 100) with 16 x 16 categories, strokes handed on by a host node, and
// the category renders read back after the frames that compose them.
#include <gtest/gtest.h>

#include <tuple>

#include "LayersFixture.h"
#include "LogCapture.h"
#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/KXEraserLayer.h"
#include "game/common/KXPen.h"

namespace carnival::test {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

// Both coordinates differ from zero, so a mix-up of world and layer points lands strokes in the
// wrong place instead of passing unnoticed.
const Vec2 kOrigin(200, 100);  // the layer's lower-left corner in the world
// Two categories side by side, and one overlapping the first from below.
const Vec2 kCentreA(16, 32), kCentreB(48, 32), kCentreC(20, 20);
// With this size "a" covers x 8..24, y 24..40, "b" covers x 40..56 at the same height, and "c"
// covers 12..28 both ways. "a" and "c" therefore share x 12..24, y 24..28.
const Size kCell(16, 16);

// Adding the origin is enough because makeLayer leaves the layer unscaled and unturned, with its
// position at the lower-left corner.
Vec2 world(const Vec2& layerPoint) { return layerPoint + kOrigin; }

class DrawLayerTest : public LayersFixture {
 protected:
  // The check in here does not stop the calling test when creation fails, so callers assert the
  // returned pointer themselves before using it.
  KXDrawLayer* makeLayer() {
    VHLayer* templ = VHLayer::create();
    templ->setContentSize(Size(64, 64));
    templ->setPosition(kOrigin);
    // The template has to be in the tree before create(), which puts the new layer into the
    // template's parent and refuses a template that has none.
    scene()->addChild(templ, 2);
    KXDrawLayer* layer = KXDrawLayer::create(templ);
    EXPECT_NE(layer, nullptr);
    return layer;
  }
  // A host that strokes the listed categories of the layer.
  void strokeOn(KXDrawLayer* layer, const std::vector<std::string>& categories, const Vec2& offset = Vec2()) {
    // The handlers run long after this call has returned, so they capture the category list and
    // the offset by value. The layer is captured as a bare pointer and must live as long as the
    // host passes touches on.
    addHost({[=](VHTouchEvent* e) { layer->drawTouchAble(e, categories, offset); },
             [=](VHTouchEvent* e) { layer->drawTouchMove(e); }, [=](VHTouchEvent* e) { layer->drawTouchEnd(e); }});
  }
  // A horizontal stroke across the whole layer at layer height y.
  void strokeAcross(float y) { strokeLine(world(Vec2(-8, y)), world(Vec2(72, y)), 8); }
  // What a category shows at a layer point.
  static Color4B paint(KXDrawLayer* layer, const std::string& category, const Vec2& layerPoint) {
    RenderTexture* render = layer->getCateRender(category);
    // A missing category gives an odd colour here rather than a crash on a null render.
    if (!render) return Color4B(1, 2, 3, 4);
    const Size size = render->getContentSize();
    // A render's position is its centre, so half the size leads to its corner. For "a" that is
    // (16, 32) - (8, 8) = (8, 24), and layer point (16, 26) becomes texel (8, 2). Scale is left
    // out, so the result holds for categories at scale 1.
    const Vec2 corner = render->getPosition() - Vec2(size.width / 2, size.height / 2);
    const Vec2 texel = layerPoint - corner;
    return pixel(render, static_cast<int>(texel.x), static_cast<int>(texel.y));
  }
  static void penColour(KXDrawLayer* layer, const Color3B& colour, uint8_t opacity = 255) {
    layer->getCanvas()->getPen()->setPenColor(colour);
    layer->getCanvas()->getPen()->setPenOpacity(opacity);
  }
};

// ---- creation ----

TEST_F(DrawLayerTest, TakesTheTemplatesPlaceWithoutItsHandlers) {
  VHLayer* parent = VHLayer::create();
  scene()->addChild(parent);
  VHLayer* templ = VHLayer::create();
  templ->setContentSize(Size(64, 48));
  // The anchor, position, scale, rotation and name are set to values a fresh layer would not have,
  // so a property that is not carried over shows up below.
  templ->setIgnoreAnchorPointForPosition(false);
  templ->setAnchorPoint(Vec2(0.25f, 0.5f));
  templ->setPosition(300, 200);
  templ->setScale(1.5f);
  templ->setRotation(10);
  templ->setName("paint");
  bool clicked = false;
  templ->setOnClick([&](engine::Node*, VHTouchEvent*) { clicked = true; });
  // This sibling has the same order as the template and follows it. It tells a layer appended at
  // the end of the parent apart from one slipped in directly behind the template.
  VHLayer* after = VHLayer::create();
  parent->addChild(templ, 7);
  parent->addChild(after, 7);

  KXDrawLayer* layer = KXDrawLayer::create(templ);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getParent(), parent);
  EXPECT_EQ(layer->getLocalZOrder(), 7);
  EXPECT_EQ(parent->getChildren().back(), layer) << "joins after the template, so it draws above it";
  EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(layer->getPosition(), Vec2(300, 200));
  EXPECT_FLOAT_EQ(layer->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(layer->getRotation(), 10);
  EXPECT_EQ(layer->getName(), "paint");
  EXPECT_EQ(layer->getContentSize(), Size(64, 48));
  EXPECT_FALSE(static_cast<bool>(layer->getOnClick())) << "no handlers";
  EXPECT_TRUE(templ->isVisible());
  EXPECT_FALSE(clicked);

  VHCanvas* canvas = layer->getCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->getParent(), layer);
  EXPECT_EQ(canvas->getLocalZOrder(), 0);
  EXPECT_FALSE(canvas->isVisible());
  EXPECT_EQ(canvas->getCanvasSize(), Size(64, 48));
  EXPECT_EQ(canvas->getPosition(), Vec2(32, 24));
  // The canvas does not draw from touches of its own; strokes reach it through the layer's
  // drawTouchAble, drawTouchMove and drawTouchEnd.
  EXPECT_FALSE(canvas->isTouchDrawEnabled());
  ASSERT_NE(dynamic_cast<KXPen*>(canvas->getPen()), nullptr);
  EXPECT_EQ(canvas->getPen()->getPenImageFileName(), "pen/solid_brush.png");

  RenderTexture* common = layer->getCommonRender();
  ASSERT_NE(common, nullptr);
  // The orders build a stack that the other tests check too: protected paint at 10, categories at
  // 20, the common render at 30 and the coverage layer at 1000.
  EXPECT_EQ(common->getLocalZOrder(), 30);
  EXPECT_FALSE(common->isVisible());
  EXPECT_EQ(common->getContentSize(), Size(64, 48));
  EXPECT_EQ(common->getAnchorPoint(), Vec2::ZERO);
  EXPECT_EQ(common->getPosition(), Vec2(32, 24));
  EXPECT_EQ(layer->getDrawMode(), kDrawModePen);
  EXPECT_FALSE(layer->isDrawing());
}

TEST_F(DrawLayerTest, CategoriesFromTheLayerFromASpriteAndOnlyOnce) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  // Without a sprite the category takes the layer's full size and sits at its centre.
  RenderTexture* whole = layer->addRender("whole", nullptr);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getContentSize(), Size(64, 64));
  EXPECT_EQ(whole->getPosition(), Vec2(32, 32));
  EXPECT_FLOAT_EQ(whole->getScale(), 1);
  EXPECT_EQ(whole->getLocalZOrder(), 20);
  EXPECT_TRUE(whole->isVisible());
  // The copy holds the paint of finished strokes. Without the replace flag, a running stroke is
  // composed over it.
  RenderTexture* copy = layer->getTmpRender("whole");
  ASSERT_NE(copy, nullptr) << "replace false keeps a temporary copy";
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(copy->getPosition(), Vec2(32, 32));

  VHSprite* sprite = VHSprite::create(solidPicture("cheek.png", 16, 8, kRed).c_str(), true);
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(10, 20);
  sprite->setScale(0.5f);
  // With a sprite, the category takes over its size, position and scale. The last argument turns
  // replacing on, and then no copy is kept.
  RenderTexture* cheek = layer->addRender("cheek", sprite, nullptr, true);
  ASSERT_NE(cheek, nullptr);
  EXPECT_EQ(cheek->getContentSize(), Size(16, 8));
  EXPECT_EQ(cheek->getPosition(), Vec2(10, 20));
  EXPECT_FLOAT_EQ(cheek->getScale(), 0.5f);
  EXPECT_EQ(layer->getTmpRender("cheek"), nullptr);
  EXPECT_TRUE(layer->getReplaceFlag("cheek"));

  EXPECT_EQ(layer->addRender("cheek", nullptr, nullptr, false), cheek) << "the same name answers the same render";
  EXPECT_TRUE(layer->getReplaceFlag("cheek")) << "and changes nothing";
  // The offset runs from the category's lower-left corner to the common render's centre (32, 32).
  // The corner is (10, 20) minus half of 16 x 8, which is (2, 16), so the answer is (30, 16). The
  // sprite's scale of 0.5 does not enter, since the offset counts texels.
  EXPECT_EQ(layer->getPostionOfCommonRenderInCateRender(cheek), Vec2(32 - 2, 32 - 16));
}

TEST_F(DrawLayerTest, ATemplateWithoutTheMixinOrAParentGivesNoLayer) {
  engine::Node* plain = engine::Node::create();
  plain->setContentSize(Size(64, 64));
  scene()->addChild(plain);
  VHLayer* orphan = VHLayer::create();
  orphan->setContentSize(Size(64, 64));
  VHLayer* tiny = VHLayer::create();
  // A width of 0.5 leaves no whole pixel for a canvas. This node does have the mixin and a parent,
  // so it gets past those two checks and fails at the canvas.
  tiny->setContentSize(Size(0.5f, 64));
  scene()->addChild(tiny);
  struct Case {
    engine::Node* templ;
    const char* logged;
  };
  const Case cases[] = {
      {plain, "template has no touch mixin"},
      {orphan, "template has no parent"},
      {nullptr, "no template node"},
      {tiny, "no canvas of size"},
  };
  for (const Case& c : cases) {
    // The captured log is emptied for each case, so a message left by an earlier case cannot
    // satisfy the check.
    platform::log::clearCapture();
    size_t children = scene()->getChildrenCount();
    EXPECT_EQ(KXDrawLayer::create(c.templ), nullptr) << c.logged;
    EXPECT_TRUE(platform::log::contains("VHUtils", c.logged)) << c.logged;
    EXPECT_EQ(scene()->getChildrenCount(), children) << "nothing joins the parent";
  }
}

// ---- composition, queued and at once, with both replace flags ----

class ComposeTest : public DrawLayerTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    DrawLayerTest::SetUp();
    // A skip in the base class ends just that SetUp and control comes back here, so without this
    // return the layer would be built although the test is already skipped.
    if (IsSkipped()) return;
    // The queue mode is a static switch of the canvas class, not a setting of one layer. It is
    // chosen before makeLayer creates the canvas.
    VHCanvas::setUseRenderQueueMode(std::get<0>(GetParam()));
    layer = makeLayer();
    ASSERT_NE(layer, nullptr);
    const bool replace = std::get<1>(GetParam());
    ASSERT_NE(layer->addCateRender("a", kCell, kCentreA, 1, nullptr, replace), nullptr);
    ASSERT_NE(layer->addCateRender("b", kCell, kCentreB, 1, nullptr, replace), nullptr);
    ASSERT_NE(layer->addCateRender("c", kCell, kCentreC, 1, nullptr, replace), nullptr);
    green = solidPicture("green.png", 16, 16, kGreen);
    red = solidPicture("red.png", 16, 16, kRed);
  }
  bool replace() const { return std::get<1>(GetParam()); }
  // A bare pointer, as the scene tree owns the layer; it stays null when SetUp is skipped.
  KXDrawLayer* layer = nullptr;
  std::string green, red;
};

// A stroke along y = 20 paints the lower rows of "a" and "b" (within the
// brush's opaque core) and leaves their top rows (more than the brush's
// radius away); "c" lies under the stroke but is not in the stroke's list.
TEST_P(ComposeTest, PenModePaintsTheStrokesColour) {
  penColour(layer, Color3B(0, 0, 255));
  strokeOn(layer, {"a", "b"});
  strokeAcross(20);
  for (const char* category : {"a", "b"}) {
    const float x = category[0] == 'a' ? kCentreA.x : kCentreB.x;
    // At pen size 1 the brush is 32 pixels wide. Height 26 is 6 away from the stroke and well
    // inside it, while height 38 is 18 away and beyond the radius of 16.
    EXPECT_TRUE(near(paint(layer, category, Vec2(x, 26)), kBlue)) << category;
    EXPECT_TRUE(near(paint(layer, category, Vec2(x, 38)), kClear)) << category;
  }
  EXPECT_EQ(covered(layer->getCateRender("c")), 0) << "a category outside the list is not touched";
  EXPECT_FALSE(layer->isDrawing());
  EXPECT_EQ(covered(layer->getCanvas()->getRender()), 0) << "the canvas is cleared at the end";
  if (!replace()) {
    // Texel (8, 2) of the copy is the layer point (16, 26) checked above: the corner (8, 24) plus
    // (8, 2).
    EXPECT_TRUE(near(pixel(layer->getTmpRender("a"), 8, 2), kBlue)) << "the copy follows";
  }
}

TEST_P(ComposeTest, PictureModeRevealsEachCategorysPictureUnderOneStroke) {
  // Besides loading the picture this switches the layer to picture mode, so no changeMode call is
  // needed.
  layer->changeRenderFile("a", green);
  layer->changeRenderFile("b", red);
  EXPECT_EQ(layer->getDrawMode(), kDrawModePicture);
  strokeOn(layer, {"a", "b", "c"});
  strokeAcross(20);
  EXPECT_TRUE(near(paint(layer, "a", Vec2(16, 26)), kGreen));
  EXPECT_TRUE(near(paint(layer, "b", Vec2(48, 26)), kRed));
  EXPECT_TRUE(near(paint(layer, "a", Vec2(16, 38)), kClear));
  EXPECT_TRUE(near(paint(layer, "b", Vec2(48, 38)), kClear));
  // All categories receive the same common render: "c" has no picture of
  // its own, but keeps what falls within its rectangle.
  EXPECT_TRUE(near(paint(layer, "c", Vec2(16, 26)), kGreen)) << "where it overlaps the picture of a";
  // (26, 26) lies within "c" and under the stroke, but "a" ends at x = 24 and its picture with it,
  // so there is nothing to reveal here.
  EXPECT_TRUE(near(paint(layer, "c", Vec2(26, 26)), kClear)) << "beside it";
}

TEST_P(ComposeTest, EraseModeCutsTheStrokeOutOfEveryActiveCategory) {
  // Erasing needs paint to cut into. This call also leaves the layer in picture mode, so the
  // change to erase mode has to come after it.
  layer->drawFullRenderContent({"a", "b"}, {green, red});
  layer->changeMode(kDrawModeErase, 1.0f);
  strokeOn(layer, {"a", "b"});
  strokeAcross(20);
  EXPECT_TRUE(near(paint(layer, "a", Vec2(16, 26)), kClear));
  EXPECT_TRUE(near(paint(layer, "b", Vec2(48, 26)), kClear));
  EXPECT_TRUE(near(paint(layer, "a", Vec2(16, 38)), kGreen));
  EXPECT_TRUE(near(paint(layer, "b", Vec2(48, 38)), kRed));
  if (!replace()) {
    // If the copy kept the erased paint, the next stroke would be composed over it and bring the
    // paint back.
    EXPECT_TRUE(near(pixel(layer->getTmpRender("a"), 8, 2), kClear)) << "the copy follows";
  }
}

TEST_P(ComposeTest, AShapeClipsPenStrokes) {
  // "all" covers the layer; its shape is opaque on the left half only.
  VHSprite* shape =
      VHSprite::create(picture("shape.png", 64, 64, [](int x, int) { return x < 32 ? kWhite : kClear; }).c_str(), true);
  ASSERT_NE(shape, nullptr);
  shape->setPosition(32, 32);
  ASSERT_NE(layer->addRender("all", nullptr, shape, replace()), nullptr);
  ASSERT_NE(layer->getShape("all"), nullptr);
  // The shape is a mask for the composition and must not appear as a picture of its own.
  EXPECT_FALSE(layer->getShape("all")->isVisible());
  layer->drawFullRenderContent({"all"}, {solidPicture("green64.png", 64, 64, kGreen)});

  layer->changeMode(kDrawModePen, 1.0f);
  penColour(layer, Color3B(0, 0, 255));
  strokeOn(layer, {"all"});
  strokeAcross(32);
  EXPECT_TRUE(near(paint(layer, "all", Vec2(10, 32)), kBlue)) << "inside the shape";
  // Outside the shape the stroke puts nothing back: with the replace flag it
  // clears the earlier paint there, without it the paint stays.
  EXPECT_TRUE(near(paint(layer, "all", Vec2(54, 32)), replace() ? kClear : kGreen));
  // The point is 28 above the stroke and outside the shape, yet green. So drawFullRenderContent
  // fills the whole category, and the shape clips strokes but not that picture.
  EXPECT_TRUE(near(paint(layer, "all", Vec2(54, 60)), kGreen)) << "away from the stroke";
}

TEST_P(ComposeTest, ShowFullContentDuringAStrokeRevealsTheWholePictureAndBetweenStrokesNothing) {
  layer->changeRenderFile("a", green);
  strokeOn(layer, {"a"});
  strokeAcross(20);
  // The whole render is kept for comparison, because a few sampled points could miss a partial
  // change.
  const std::vector<Color4B> before = pixels(layer->getCateRender("a"));
  layer->showFullContent();
  step();
  EXPECT_EQ(pixels(layer->getCateRender("a")), before) << "between strokes";
  EXPECT_EQ(covered(layer->getCanvas()->getRender()), 0);

  // The finger goes down at height 0 and the brush reaches up to 16, while "a" starts at 24. The
  // stamp itself thus reveals nothing, and new paint in "a" can come only from showFullContent.
  press(1, world(Vec2(16, 0)));
  step();
  layer->showFullContent();
  release(1, world(Vec2(16, 0)));
  step();
  EXPECT_TRUE(near(paint(layer, "a", Vec2(16, 38)), kGreen)) << "the whole picture, kept at the end";
  // 250 is the opacity a texel must reach to count, and 16 * 16 means that no texel of the
  // category is left out.
  EXPECT_EQ(covered(layer->getCateRender("a"), 250), 16 * 16);
}

// Combine crosses the two flags, so each ComposeTest case runs four times. The first flag selects
// the queue mode, the second the replace flag.
INSTANTIATE_TEST_SUITE_P(Modes, ComposeTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           // The text becomes part of the test's name, for instance "QueuedOver".
                           // GoogleTest wants such names unique and made of letters, digits and
                           // underscores.
                           return std::string(std::get<0>(info.param) ? "Queued" : "AtOnce") +
                                  (std::get<1>(info.param) ? "Replace" : "Over");
                         });

// Here the parameter is the queue mode alone; each test picks the replace flag that its case is
// about.
class StrokeTest : public DrawLayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StrokeTest, WithoutReplaceAStrokeDoesNotDarkenFromFrameToFrameButASecondOneDoes) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->addCateRender("a", kCell, kCentreA, 1, nullptr, false), nullptr);
  penColour(layer, Color3B(0, 0, 0), 128);
  strokeOn(layer, {"a"});
  const Vec2 spot = world(kCentreA);

  press(1, spot);  // one stamp of half-transparent black
  step();
  const int first = paint(layer, "a", kCentreA).a;
  EXPECT_NEAR(first, 128, 3);
  step(5);
  // Each frame composes the running stroke afresh over the copy. Composing over the previous
  // frame's result would raise the opacity a little every frame the finger stays down.
  EXPECT_EQ(paint(layer, "a", kCentreA).a, first) << "the same after five more frames of the stroke";
  release(1, spot);
  step();
  EXPECT_EQ(paint(layer, "a", kCentreA).a, first);

  press(1, spot);
  step(3);
  release(1, spot);
  step();
  // The second stroke covers half of what the first left open: 128 + 128 * (1 - 128 / 255) is
  // about 192. For this to work, the end of the first stroke must have stored its paint in the
  // copy.
  EXPECT_NEAR(paint(layer, "a", kCentreA).a, 192, 3) << "laid over the copy of the first";
}

TEST_P(StrokeTest, ACategoryAtAnotherScaleKeepsItsOldPaintInPlace) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  // At scale 2 the 16 x 16 texels show as 32 x 32 on the layer, so old paint redrawn with the
  // category's scale applied would shift or grow.
  RenderTexture* big = layer->addCateRender("big", kCell, Vec2(32, 32), 2.0f, nullptr, false);
  ASSERT_NE(big, nullptr);
  layer->changeMode(kDrawModePen, 0.25f);  // an 8-pixel brush
  penColour(layer, Color3B(0, 0, 255));
  strokeOn(layer, {"big"});
  // Texels are layer points - (24, 24).
  stroke({world(Vec2(27, 27))});
  const std::vector<Color4B> first = pixels(big);
  stroke({world(Vec2(36, 36))});
  const std::vector<Color4B> second = pixels(big);
  // The first spot is centred on texel (3, 3), the second on (12, 12), each with a radius of 4.
  // The second stays clear of the lower-left 8 x 8 block, so a change in there means that the old
  // paint has moved.
  int changed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      changed += !(first[static_cast<size_t>(y * 16 + x)] == second[static_cast<size_t>(y * 16 + x)]);
  EXPECT_EQ(changed, 0) << "the first spot is where it was";
  // Rows are stored one after another, 16 texels each, so row 12, column 12 is at 12 * 16 + 12 =
  // 204.
  EXPECT_TRUE(near(second[static_cast<size_t>(12 * 16 + 12)], kBlue)) << "the second spot";
}

TEST_P(StrokeTest, CategoriesWithAndWithoutAShapeComposeInListOrder) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  VHSprite* shape =
      VHSprite::create(picture("shape.png", 64, 64, [](int x, int) { return x < 32 ? kWhite : kClear; }).c_str(), true);
  ASSERT_NE(shape, nullptr);
  shape->setPosition(32, 32);
  ASSERT_NE(layer->addRender("plain", nullptr, nullptr, true), nullptr);
  // On its own, a category with this shape and the replace flag stays clear at (54, 32), as
  // AShapeClipsPenStrokes shows. The blue expected there below comes from "plain" standing earlier
  // in the list.
  ASSERT_NE(layer->addRender("shaped", nullptr, shape, true), nullptr);
  penColour(layer, Color3B(0, 0, 255));
  strokeOn(layer, {"plain", "shaped"});
  strokeAcross(32);
  // The plain category puts the whole stroke into the common render; the
  // shaped one then keeps it where its shape or that stroke is opaque.
  for (const char* category : {"plain", "shaped"}) {
    EXPECT_TRUE(near(paint(layer, category, Vec2(10, 32)), kBlue)) << category;
    EXPECT_TRUE(near(paint(layer, category, Vec2(54, 32)), kBlue)) << category;
    EXPECT_TRUE(near(paint(layer, category, Vec2(54, 60)), kClear)) << category;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StrokeTest, ::testing::Bool(), queueModeName);

// ---- whole pictures ----

TEST_F(DrawLayerTest, DrawFullRenderContentRevealsWholePicturesFromEqualLists) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  layer->addCateRender("a", kCell, kCentreA, 1, nullptr, false);
  layer->addCateRender("b", kCell, kCentreB, 1, nullptr, true);
  const std::string green = solidPicture("green.png", 16, 16, kGreen), red = solidPicture("red.png", 16, 16, kRed);

  platform::log::clearCapture();
  // Two categories with one picture: the lengths are compared before anything is touched, so not
  // even the matching pair "a" and green is drawn.
  layer->drawFullRenderContent({"a", "b"}, {green});
  EXPECT_TRUE(platform::log::contains("VHUtils", "lists differ in length"));
  EXPECT_EQ(layer->getDrawMode(), kDrawModePen) << "nothing changes";
  EXPECT_EQ(layer->getPicture("a"), nullptr);
  EXPECT_EQ(covered(layer->getCateRender("a")), 0);

  layer->drawFullRenderContent({"a", "b"}, {green, red});
  EXPECT_EQ(layer->getDrawMode(), kDrawModePicture);
  EXPECT_FALSE(layer->isDrawing());
  EXPECT_EQ(layer->getCurrentCates(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(covered(layer->getCateRender("a"), 250), 16 * 16);
  // These points lie near opposite corners, texel (1, 1) of "a" and texel (15, 15) of "b", so a
  // picture that is shifted or too small would miss one of them.
  EXPECT_TRUE(near(paint(layer, "a", Vec2(9, 25)), kGreen));
  EXPECT_TRUE(near(paint(layer, "b", Vec2(55, 39)), kRed));
  EXPECT_TRUE(near(pixel(layer->getTmpRender("a"), 3, 12), kGreen)) << "kept in the copy";
  EXPECT_EQ(covered(layer->getCanvas()->getRender()), 0);
}

TEST_F(DrawLayerTest, ChangeRenderFileSetsTheModeAndLoadsOnlyANewPicture) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  layer->addCateRender("a", kCell, kCentreA, 1, nullptr, false);
  const std::string green = solidPicture("green.png", 16, 16, kGreen);
  layer->changeRenderFile("a", green);
  VHSprite* picture = layer->getPicture("a");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPosition(), kCentreA);
  // The layer keeps the picture alive itself. As a child it would be drawn on screen as well as
  // revealed by strokes.
  EXPECT_EQ(picture->getParent(), nullptr) << "held outside the tree";

  // Leaving picture mode first shows that the next call sets the mode even when the file is the
  // same and nothing is loaded.
  layer->changeMode(kDrawModePen, 1.0f);
  layer->changeRenderFile("a", green);
  EXPECT_EQ(layer->getDrawMode(), kDrawModePicture);
  EXPECT_EQ(layer->getPicture("a"), picture) << "the same file is not loaded again";

  platform::log::clearCapture();
  // A file that does not load leaves the earlier picture in place, so the category can still be
  // painted.
  layer->changeRenderFile("a", "missing.png");
  EXPECT_EQ(layer->getPicture("a"), picture);
  EXPECT_TRUE(platform::log::contains("VHUtils", "picture does not load"));
  layer->changeRenderFile("nowhere", green);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no render for category nowhere"));
  EXPECT_EQ(layer->getPicture("nowhere"), nullptr);

  layer->setPen("missing.png", 1, 2);
  EXPECT_EQ(layer->getDrawMode(), kDrawModePicture) << "a pen that does not load changes nothing";
  // A pen that loads switches the layer to pen mode. The draw step is a whole number, and 3.7 is
  // cut down to 3, not rounded to 4.
  layer->setPen("pen/solid_brush.png", 0.5f, 3.7f);
  EXPECT_EQ(layer->getDrawMode(), kDrawModePen);
  EXPECT_FLOAT_EQ(layer->getCanvas()->getPen()->getPenSize(), 0.5f);
  EXPECT_EQ(layer->getCanvas()->getPen()->getDrawStep(), 3);
  // A value that is no known mode leaves the mode alone, but the pen size that comes with it is
  // still applied.
  layer->changeMode(static_cast<_eDrawMode>(7), 2.0f);
  EXPECT_EQ(layer->getDrawMode(), kDrawModePen);
  EXPECT_FLOAT_EQ(layer->getCanvas()->getPen()->getPenSize(), 2.0f);
}

TEST_F(DrawLayerTest, ProtectRenderBakesEveryCategoryUnderThemAndClearsThem) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  layer->addCateRender("a", kCell, kCentreA, 1, nullptr, true);
  layer->addCateRender("b", kCell, kCentreB, 1, nullptr, true);
  layer->drawFullRenderContent({"a", "b"},
                               {solidPicture("green.png", 16, 16, kGreen), solidPicture("red.png", 16, 16, kRed)});
  layer->protectRender("a");
  RenderTexture* baked = layer->getProtectedRender();
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->getLocalZOrder(), 10);
  // The protected render covers the whole layer, so its texels equal layer points and the category
  // centres can be used directly.
  EXPECT_TRUE(near(pixel(baked, 16, 32), kGreen));
  EXPECT_TRUE(near(pixel(baked, 48, 32), kRed)) << "every category, whatever the name";
  // The paint has moved to the lower render, so the categories start empty again and later strokes
  // lie above what was baked.
  EXPECT_EQ(covered(layer->getCateRender("a")), 0);
  EXPECT_EQ(covered(layer->getCateRender("b")), 0);
}

// ---- hit test and coverage ----

TEST_F(DrawLayerTest, IsPointInRenderIncludesTheBorder) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  layer->addCateRender("a", kCell, kCentreA, 1, nullptr, false);  // layer x 8..24, y 24..40
  struct Case {
    Vec2 layerPoint;
    bool inside;
  };
  // The first four points are two opposite corners, the centre and a third corner; the others miss
  // one edge each by 0.1. A comparison that left out the border would fail at the corners.
  const Case cases[] = {
      {Vec2(8, 24), true},     {Vec2(24, 40), true},     {Vec2(16, 32), true},     {Vec2(8, 40), true},
      {Vec2(7.9f, 32), false}, {Vec2(24.1f, 32), false}, {Vec2(16, 23.9f), false}, {Vec2(16, 40.1f), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layer->isPointInRender(world(c.layerPoint), "a"), c.inside) << c.layerPoint.x << "," << c.layerPoint.y;
  EXPECT_FALSE(layer->isPointInRender(world(kCentreA), "b")) << "no such category";
  platform::log::clearCapture();
  EXPECT_FALSE(layer->isPointInRender(world(kCentreA), nullptr));
  EXPECT_TRUE(platform::log::contains("VHUtils", "no category named"));
}

TEST_F(DrawLayerTest, IsDrawFinishCountsOnlyStrokesAfterItsFirstCallAndHonoursTheInterval) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  layer->addRender("line", nullptr);
  // Without a picture there is nothing to measure, so the call answers false and does not create
  // the coverage layer either.
  EXPECT_FALSE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f)) << "no picture yet";
  EXPECT_EQ(layer->getEraserLayer(), nullptr);
  layer->changeRenderFile("line", solidPicture("line.png", 64, 64, kBlue));
  strokeOn(layer, {"line"});
  auto coverAll = [&] {
    // The strokes are 16 apart and the brush is 32 wide, so neighbours overlap. The outer ones at
    // 8 and 56 reach past the edges at 0 and 64, which leaves no gap.
    for (float y : {8.0f, 24.0f, 40.0f, 56.0f}) strokeAcross(y);
  };
  coverAll();  // before the coverage layer exists

  // This call creates the coverage layer, which starts empty. The paint already visible in the
  // category is therefore not counted, and the same strokes have to be made again.
  EXPECT_FALSE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f)) << "earlier strokes do not count";
  KXEraserLayer* coverage = layer->getEraserLayer();
  ASSERT_NE(coverage, nullptr);
  EXPECT_EQ(coverage->getLocalZOrder(), 1000);
  EXPECT_FALSE(coverage->isVisible());
  EXPECT_EQ(coverage->getPosition(), Vec2(32, 32));
  // A 64 x 64 layer checked in cells of 8 x 8 has 8 * 8 = 64 points.
  EXPECT_EQ(coverage->getCheckTotal(), 64);

  coverAll();  // the strokes take longer than the interval
  EXPECT_TRUE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f));
  EXPECT_FALSE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f)) << "inside the interval";
  // The interval has to be exceeded, not just reached: 300 ms still answers false and 301 ms true.
  // It also shows that a call refused inside the interval does not start the wait anew.
  engine::Clock::advanceMillis(300);
  EXPECT_FALSE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f)) << "300 ms is still inside";
  engine::Clock::advanceMillis(1);
  EXPECT_TRUE(layer->isDrawFinish(Size(8, 8), 0.97f, 0.3f));
  EXPECT_EQ(layer->getEraserLayer(), coverage) << "made once";
}

// ---- a skeleton slot ----

class SkeletonDrawLayerTest : public DrawLayerTest {
 protected:
  void SetUp() override {
    DrawLayerTest::SetUp();
    if (IsSkipped()) return;
    VHSkeletonDataCache::getInstance();  // the engine's page hooks
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The generated white picture is registered under the name "square.png", so a lookup of that
    // name finds this texture without an image file.
    cache->addNamedTexture("square.png", cache->addImage(solidPicture("square_page.png", 4, 4, kWhite)));
  }
  void TearDown() override {
    // The skeleton cache is a singleton that outlives the test, so it is emptied here, before the
    // base class takes down what it set up.
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
    DrawLayerTest::TearDown();
  }
};

TEST_F(SkeletonDrawLayerTest, ASkeletonSlotShowsItsCategorysPaint) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  // Bone "spot" at (20, 12) of a skeleton at world (210, 120): an 8 x 8
  // region centred on world (230, 132), layer (30, 32).
  VHSkeletonAnimation* skeleton = VHSkeletonAnimation::createWithFile("tests/fixtures/skeleton/square", 1);
  ASSERT_NE(skeleton, nullptr);
  // The other slots are emptied so that their pictures cannot cover or tint the "normal" slot when
  // the skeleton is read back.
  for (const char* other : {"additive", "multiply", "screen", "mesh"}) skeleton->setAttachment(other, "");
  skeleton->setPosition(210, 120);
  scene()->addChild(skeleton, 1);
  // A step of zero time places the bones without advancing an animation, so the slot's position is
  // known before a category is made from it.
  skeleton->update(0);

  RenderTexture* render = layer->addRenderFromSkeleton(skeleton, "normal", nullptr, true);
  ASSERT_NE(render, nullptr);
  EXPECT_FALSE(render->isVisible()) << "the skeleton shows its texture";
  EXPECT_EQ(render->getContentSize(), Size(8, 8));
  EXPECT_EQ(render->getPosition(), Vec2(30, 32));

  // Paint the lower half of the slot blue with an 8-pixel brush.
  layer->changeMode(kDrawModePen, 0.25f);
  penColour(layer, Color3B(0, 0, 255));
  strokeOn(layer, {"normal"});
  // The slot covers layer heights 28 to 36. A stroke at 29 with a radius of 4 reaches 33, so the
  // lower half is covered and the top rows stay free.
  strokeLine(world(Vec2(20, 29)), world(Vec2(40, 29)), 4);

  engine::RefPtr<RenderTexture> shot(RenderTexture::create(300, 200));
  shot->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(skeleton);
  shot->end();
  // The visit only queues the skeleton's drawing; the texture holds nothing to read until the
  // renderer has run.
  engine::Renderer::getInstance()->render();
  EXPECT_TRUE(near(pixel(shot.get(), 230, 129), kBlue)) << "the lower half, upright";
  // World height 135 is layer height 35, two above the stroke's reach. Together with the blue at
  // 129 this would reveal a texture shown upside down.
  EXPECT_TRUE(near(pixel(shot.get(), 230, 135), kClear)) << "the upper half is not painted";

  platform::log::clearCapture();
  EXPECT_EQ(layer->addRenderFromSkeleton(skeleton, "nothing", nullptr, true), nullptr);
  EXPECT_EQ(layer->addRenderFromSkeleton(nullptr, "normal", nullptr, true), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no such slot: nothing"));
  EXPECT_TRUE(platform::log::contains("VHUtils", "no skeleton"));
}

TEST_F(DrawLayerTest, StrokeCallsWithoutATouchAreIgnored) {
  KXDrawLayer* layer = makeLayer();
  ASSERT_NE(layer, nullptr);
  platform::log::clearCapture();
  layer->drawTouchAble(nullptr, "a", Vec2());
  EXPECT_FALSE(layer->isDrawing());
  EXPECT_TRUE(platform::log::contains("VHUtils", "drawTouchAble: no touch"));
  // An event object that carries no touch is the second way to have nothing to draw with; it must
  // be turned away just like the null event above.
  VHTouchEvent empty;
  layer->drawTouchEnd(&empty);
  EXPECT_TRUE(platform::log::contains("VHUtils", "drawTouchEnd: no touch"));
}

}  // namespace
}  // namespace carnival::test
