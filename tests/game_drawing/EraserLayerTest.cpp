// The scratch-off layer on the real GL context: taking a node's place, the
// grid and its pruning, the allowance, strokes handed on by a host node,
// the shared throttle, single erase points and erasing everything.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LayersFixture.h"
#include "LogCapture.h"
#include "app/KXUtils.h"
#include "engine/Clock.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXEraserLayer.h"
#include "game/common/KXPen.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Helpers shared by all the tests below. The ones that build something report a failure and hand
// back nullptr, so each caller asserts on the result before using it.
class EraserLayerTest : public LayersFixture {
 protected:
  // A sprite of the picture in the scene.
  VHSprite* sprite(const std::string& file, const Vec2& position) {
    // EXPECT and an early return, since the ASSERT macros of GoogleTest only work in functions
    // returning void.
    VHSprite* s = VHSprite::create(file.c_str(), true);
    EXPECT_NE(s, nullptr) << file;
    if (!s) return nullptr;
    s->setPosition(position);
    scene()->addChild(s, 3);
    return s;
  }
  // A layer over an opaque w x h picture centred on `centre`.
  KXEraserLayer* opaqueLayer(int w, int h, const Size& cells, const Vec2& centre = Vec2(300, 300)) {
    // The size alone is enough for the file name because the colour is fixed: two layers of equal
    // size share a name and also the same picture.
    const std::string name = "opaque_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    VHSprite* s = sprite(solidPicture(name, w, h, kRed), centre);
    return s ? KXEraserLayer::create(s, cells) : nullptr;
  }
  // Cuts the first `count` cells of a grid of 10 x 10 cells, `columns` to a
  // row, out of the canvas: whole rows from the bottom, then the rest of a row.
  static void cutFirstCells(KXEraserLayer* layer, int columns, int count) {
    // With 40 columns and a count of 970, rows is 24 and rest is 10: one cut of 400 x 240 from the
    // bottom, then one of 100 x 10 at y 240. A count of 0 cuts nothing. Counts start at cell 0
    // each time, so a later call with a larger count cuts the earlier cells again and adds the new
    // ones.
    engine::RenderTexture* rt = layer->getCanvas()->getRender();
    const int rows = count / columns, rest = count % columns;
    if (rows > 0) cutOut(rt, Rect(0, 0, static_cast<float>(columns * 10), static_cast<float>(rows * 10)));
    if (rest > 0) cutOut(rt, Rect(0, static_cast<float>(rows * 10), static_cast<float>(rest * 10), 10));
  }
};

// Position, scale, anchor and z order are given odd values here so that a property left at its
// default shows up. The layer must sit one above the node's z order, 5 + 1 = 6, under the same
// parent.
TEST_F(EraserLayerTest, TakesTheNodesPlaceAndHidesIt) {
  VHLayer* parent = VHLayer::create();
  scene()->addChild(parent);
  // Top half (rows from the top) red on the right, barely visible (alpha 5)
  // on the left; bottom half alpha 4 on the left, clear on the right. Alpha
  // 4 or less counts as transparent.
  VHSprite* node = VHSprite::create(picture("halves.png", 40, 40,
                                            [](int x, int y) {
                                              if (y < 20) return x >= 20 ? kRed : Color4B(255, 0, 0, 5);
                                              return x < 20 ? Color4B(255, 0, 0, 4) : kClear;
                                            })
                                        .c_str(),
                                    true);
  ASSERT_NE(node, nullptr);
  node->setAnchorPoint(Vec2(0.25f, 0.75f));
  node->setPosition(300, 200);
  node->setScale(1.5f);
  parent->addChild(node, 5);

  KXEraserLayer* layer = KXEraserLayer::create(node, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getParent(), parent);
  EXPECT_EQ(layer->getLocalZOrder(), 6);
  EXPECT_EQ(layer->getContentSize(), Size(40, 40));
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.25f, 0.75f));
  EXPECT_EQ(layer->getPosition(), Vec2(300, 200));
  EXPECT_FLOAT_EQ(layer->getScale(), 1.5f);
  EXPECT_EQ(layer->isIgnoreAnchorPointForPosition(), node->isIgnoreAnchorPointForPosition());
  EXPECT_FALSE(node->isVisible());
  // The node is back where it was after being rendered.
  EXPECT_EQ(node->getPosition(), Vec2(300, 200));
  EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.25f, 0.75f));

  VHCanvas* canvas = layer->getCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->getCanvasSize(), Size(40, 40));
  // The canvas is centred in the layer: half of 40 x 40.
  EXPECT_EQ(canvas->getPosition(), Vec2(20, 20));
  EXPECT_FALSE(canvas->isTouchDrawEnabled());
  EXPECT_TRUE(canvas->isTouchDrawOutside());
  EXPECT_FALSE(canvas->isTouchSwallowsTouches());
  ASSERT_NE(canvas->getPen(), nullptr);
  EXPECT_EQ(canvas->getPen()->getPenImageFileName(), "pen/solid_brush.png");
  EXPECT_FLOAT_EQ(canvas->getPen()->getPenSize(), 1.0f);
  // This blend keeps destination x (1 - brush alpha) and adds no brush colour, so an opaque brush
  // pixel leaves 0 in all four channels. With an ordinary blend the pen would paint over the
  // picture instead of removing it.
  EXPECT_EQ(canvas->getPen()->getPenBlendMode(),
            (engine::BlendFunc{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA}));

  // The picture, upright and unscaled (texture rows bottom-up).
  EXPECT_TRUE(near(pixel(canvas->getRender(), 30, 30), kRed));
  // Colours in the canvas are premultiplied by alpha: red 255 at alpha 5 is stored as 255 x 5 /
  // 255 = 5, and at alpha 4 as 4.
  EXPECT_TRUE(near(pixel(canvas->getRender(), 10, 30), Color4B(5, 0, 0, 5), 0));
  EXPECT_TRUE(near(pixel(canvas->getRender(), 10, 10), Color4B(4, 0, 0, 4), 0));
  EXPECT_TRUE(near(pixel(canvas->getRender(), 30, 10), kClear));
  // The cells over the upper half stay, bottom row first, left to right.
  const std::vector<Rect> expected{Rect(0, 20, 10, 10),  Rect(10, 20, 10, 10), Rect(20, 20, 10, 10),
                                   Rect(30, 20, 10, 10), Rect(0, 30, 10, 10),  Rect(10, 30, 10, 10),
                                   Rect(20, 30, 10, 10), Rect(30, 30, 10, 10)};
  // The order matters as well as the set, because a partial scan reads the cells in this order and
  // stops early.
  EXPECT_EQ(layer->getCheckCells(), expected);
  EXPECT_EQ(layer->getCheckTotal(), 8);
}

TEST_F(EraserLayerTest, ANodeWithoutAParentGetsItsCanvasAndGridButNoPlace) {
  VHSprite* node = VHSprite::create(solidPicture("free.png", 20, 20, kGreen).c_str(), true);
  ASSERT_NE(node, nullptr);
  KXEraserLayer* layer = KXEraserLayer::create(node, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getParent(), nullptr);
  EXPECT_EQ(layer->getCheckTotal(), 4);
  EXPECT_FALSE(node->isVisible());
}

// The allowance is (1 - ratio) x total in single precision, truncated: with
// `left` cells still opaque the test answers whether left <= allowance.
TEST_F(EraserLayerTest, TheAllowanceIsTakenInSinglePrecisionAndTruncated) {
  // The allowance is written out by hand for each case and not computed, so the test can't repeat
  // a rounding mistake made in the layer.
  struct Case {
    int w, h;  // picture size; cells of 10 x 10
    float ratio;
    int allowance;
  };
  // 0.95f lies just below 0.95, so 1000 cells give slightly more than 50 and truncate to 50. 0.97f
  // lies just above 0.97, so 100 cells give 2.999997 and truncate to 2. A ratio of 1 allows no
  // opaque cell at all.
  const Case cases[] = {
      {400, 250, 0.95f, 50},
      {400, 250, 0.97f, 29},  // 29.99997, not 30
      {100, 100, 0.97f, 2},
      {100, 100, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.ratio);
    KXEraserLayer* layer = opaqueLayer(c.w, c.h, Size(10, 10));
    ASSERT_NE(layer, nullptr);
    const int columns = c.w / 10, total = columns * (c.h / 10);
    ASSERT_EQ(layer->getCheckTotal(), total);
    EXPECT_FALSE(layer->isEraseFinish(true, 0, c.ratio)) << "nothing rubbed off";

    // Leaves allowance + 1 opaque cells, the smallest count that must still answer false. For 1000
    // cells at 0.97f that is 970 cut and 30 left against an allowance of 29.
    cutFirstCells(layer, columns, total - (c.allowance + 1));
    EXPECT_FALSE(layer->isEraseFinish(false, 0, c.ratio)) << "one cell over, partial scan";
    EXPECT_FALSE(layer->isEraseFinish(true, 0, c.ratio)) << "one cell over, full scan";
    EXPECT_EQ(layer->getCheckCells().size(), static_cast<size_t>(c.allowance + 1)) << "erased cells removed";

    // One more cell goes, so the count left equals the allowance, which is enough: the comparison
    // is "at most", not "less than".
    cutFirstCells(layer, columns, total - c.allowance);
    EXPECT_TRUE(layer->isEraseFinish(false, 0, c.ratio));
    // The allowance is a share of this total. If the total shrank with the list, 30 cells left at
    // 0.97f would allow 0 cells instead of 29, and the test would hardly ever turn true.
    EXPECT_EQ(layer->getCheckTotal(), total) << "the total is fixed at creation";
    layer->removeFromParent();
  }
}

TEST_F(EraserLayerTest, APartialScanStopsAtTheFirstCountOverTheAllowanceAndKeepsTheRest) {
  KXEraserLayer* layer = opaqueLayer(100, 20, Size(10, 10));  // 20 cells
  ASSERT_NE(layer, nullptr);
  // Cells 0, 1 and the whole top row erased: the partial scan at ratio 1
  // stops at cell 2 (the first opaque one) having removed only 0 and 1.
  cutOut(layer->getCanvas()->getRender(), Rect(0, 0, 20, 10));
  cutOut(layer->getCanvas()->getRender(), Rect(0, 10, 100, 10));
  EXPECT_FALSE(layer->isEraseFinish(false, 0, 1.0f));
  EXPECT_EQ(layer->getCheckCells().size(), 18u);
  EXPECT_EQ(layer->getCheckCells().front(), Rect(20, 0, 10, 10));
  // This last cell is already erased, but the partial scan never got to it. The list therefore may
  // hold erased cells, and its size is only an upper bound on what is still opaque.
  EXPECT_EQ(layer->getCheckCells().back(), Rect(90, 10, 10, 10)) << "the unread cells stay in order";
  EXPECT_FALSE(layer->isEraseFinish(true, 0, 1.0f));
  // 20 cells less the 2 in the bottom row and the 10 in the top row.
  EXPECT_EQ(layer->getCheckCells().size(), 8u) << "a full scan removes every erased cell";
}

TEST_F(EraserLayerTest, CellsWhoseCentreIsNotInsideThePictureStayAndNeverCount) {
  struct Case {
    const char* what;
    int w, h;
    Size cells;
    size_t kept;       // cells after the pruning
    bool finishedNow;  // the first test at ratio 1
  };
  // A 10 x 10 picture under one 20 x 20 cell has its only centre at (10, 10), just past the last
  // pixel at 9, so nothing counts and the test is true at once. A 30 x 30 picture has centres at
  // 10 and 30 on each axis: only (10, 10) is inside, and being opaque it exceeds the allowance of
  // 0.
  const Case cases[] = {
      {"one cell twice the picture", 10, 10, Size(20, 20), 1, true},
      {"centres on the right and top edges", 30, 30, Size(20, 20), 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KXEraserLayer* layer = opaqueLayer(c.w, c.h, c.cells);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCheckCells().size(), c.kept);
    EXPECT_EQ(layer->isEraseFinish(true, 0, 1.0f), c.finishedNow);
    layer->eraseAll();
    layer->removeFromParent();
  }
  // With the inside cell erased, the three edge cells stay for ever.
  KXEraserLayer* layer = opaqueLayer(30, 30, Size(20, 20));
  ASSERT_NE(layer, nullptr);
  cutOut(layer->getCanvas()->getRender(), Rect(0, 0, 30, 30));
  EXPECT_TRUE(layer->isEraseFinish(true, 0, 1.0f));
  EXPECT_EQ(layer->getCheckCells().size(), 3u);
}

TEST_F(EraserLayerTest, AFullyTransparentNodeLosesEveryCellAndIsFinishedAtOnce) {
  VHSprite* node = sprite(solidPicture("glass.png", 40, 40, kClear), Vec2(300, 300));
  ASSERT_NE(node, nullptr);
  KXEraserLayer* layer = KXEraserLayer::create(node, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getCheckTotal(), 0);
  // This overload takes just the interval and the ratio. With a total of 0 the allowance is 0 too,
  // and 0 cells left still passes.
  EXPECT_TRUE(layer->isEraseFinish(0, 1.0f));
}

// The parameter picks the canvas's render queue mode. That setting is static on VHCanvas, so each
// test sets it before it creates a layer.
class EraserModeTest : public EraserLayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EraserModeTest, StrokesHandedOnByAHostRubThePictureAwayUntilTheTestTurnsTrue) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  // 64 x 32 at (300, 300): the layer spans world x 268..332, y 284..316.
  KXEraserLayer* layer = opaqueLayer(64, 32, Size(8, 8));
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getCheckTotal(), 32);
  int began = 0, ended = 0;
  // The canvas doesn't draw from touches itself, so the host has to pass on begin, move and end
  // for a stroke to reach the layer.
  addHost({[&](VHTouchEvent* e) {
             ++began;
             layer->eraseTouchBegin(e, Vec2());
           },
           [&](VHTouchEvent* e) { layer->eraseTouchMove(e); },
           [&](VHTouchEvent* e) {
             ++ended;
             layer->eraseTouchEnd(e);
           }});

  // World y 292 is layer y 8, and the 32 pixel brush reaches up to about y 24, which leaves row 30
  // untouched. The stroke starts and ends 8 units outside the layer, so it also crosses both side
  // edges.
  strokeLine(Vec2(260, 292), Vec2(340, 292), 8);  // the lower half
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  engine::Image* image = layer->getCanvasImage();
  const uint8_t* buffer = image->getData();
  engine::RenderTexture* rt = layer->getCanvas()->getRender();
  EXPECT_TRUE(near(pixel(rt, 32, 8), kClear)) << "rubbed off under the stroke";
  EXPECT_TRUE(near(pixel(rt, 32, 30), kRed)) << "kept away from it";
  // 32 cells at 0.97f allow 0.96, truncated to 0, so every cell has to be gone. The top row, with
  // centres at y 28, is still opaque.
  EXPECT_FALSE(layer->isEraseFinish(300, 0.97f));

  // An interval of 300 ms still refuses at exactly 300, hence 301.
  engine::Clock::advanceMillis(301);
  strokeLine(Vec2(340, 308), Vec2(260, 308), 8);  // the upper half
  EXPECT_TRUE(layer->isEraseFinish(300, 0.97f));
  // The limit is 2048 / 20 = 102 pixels. It is checked apart from the finish test, which judges
  // cells and not single pixels.
  EXPECT_LE(covered(rt, 4), 64 * 32 / 20) << "little of the picture is left";
  EXPECT_EQ(layer->getCanvasImage(), image) << "every test reads into the image made at creation";
  EXPECT_EQ(image->getData(), buffer);
}

TEST_P(EraserModeTest, AStrokeIsShiftedByTheOffsetInCanvasCoordinates) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  KXEraserLayer* layer = opaqueLayer(64, 64, Size(8, 8));
  ASSERT_NE(layer, nullptr);
  // A tap needs no move handler, so that slot stays empty.
  addHost({[&](VHTouchEvent* e) { layer->eraseTouchBegin(e, Vec2(0, 20)); },
           {},
           [&](VHTouchEvent* e) { layer->eraseTouchEnd(e); }});
  tap(Vec2(300, 280));  // layer (32, 12), drawn at (32, 32)
  step();
  engine::RenderTexture* rt = layer->getCanvas()->getRender();
  // The brush reaches 16 pixels from its centre, so a stamp at (32, 32) clears rows 16 to 48 and
  // leaves row 8 alone. Without the offset the stamp would sit at row 12 and the two results would
  // swap.
  EXPECT_TRUE(near(pixel(rt, 32, 32), kClear));
  EXPECT_TRUE(near(pixel(rt, 32, 8), kRed));
}

TEST_F(EraserLayerTest, EveryLayerSharesTheThrottle) {
  KXEraserLayer* first = opaqueLayer(20, 20, Size(10, 10), Vec2(100, 100));
  KXEraserLayer* second = opaqueLayer(20, 20, Size(10, 10), Vec2(200, 100));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->eraseAll();
  second->eraseAll();
  EXPECT_TRUE(first->isEraseFinish(300, 0.97f));
  EXPECT_FALSE(first->isEraseFinish(300, 0.97f)) << "inside the interval, though the picture is gone";
  EXPECT_FALSE(second->isEraseFinish(300, 0.97f)) << "the key is shared";
  engine::Clock::advanceMillis(300);
  // Refused calls don't restart the interval: it still runs from the first accepted test, so 1 ms
  // more is enough below.
  EXPECT_FALSE(second->isEraseFinish(300, 0.97f)) << "300 ms is still inside";
  engine::Clock::advanceMillis(1);
  EXPECT_TRUE(second->isEraseFinish(300, 0.97f));
  EXPECT_TRUE(first->isEraseFinish(0, 0.97f)) << "no interval, no throttle";
}

TEST_P(EraserModeTest, ErasePointsAreSpacedByTheCheckWidthFromTheLastOne) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  // 100 x 100 centred on (250, 250): layer coordinates are world - (200, 200).
  // The strip x < 20 is transparent.
  VHSprite* node =
      sprite(picture("strip.png", 100, 100, [](int x, int) { return x < 20 ? kClear : kBlue; }), Vec2(250, 250));
  ASSERT_NE(node, nullptr);
  KXEraserLayer* layer = KXEraserLayer::create(node, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  engine::RenderTexture* rt = layer->getCanvas()->getRender();

  // The cases run in order and depend on each other, since each distance is measured from the last
  // point that was accepted.
  struct Case {
    Vec2 world;
    bool erased;
    const char* why;
  };
  const Case cases[] = {
      {Vec2(206, 206), false, "within one check width of the start (0, 0)"},
      {Vec2(250, 250), true, "far enough"},
      {Vec2(250, 250), false, "the same point again"},
      {Vec2(258, 256), false, "10 away: not farther than the width"},
      {Vec2(270, 250), true, "20 away"},
      {Vec2(210, 290), false, "over the transparent strip"},
  };
  // In layer coordinates (258, 256) is (58, 56), at a distance of sqrt(64 + 36) = 10 from (50,
  // 50), and the distance must exceed 10. (70, 50) lies 4 past the edge of the first stamp at x
  // 66, so there is still picture under it.
  for (const Case& c : cases) EXPECT_EQ(layer->erasePoint(c.world), c.erased) << c.why;
  // The last case, at layer (10, 90), was far enough away but refused for lack of picture, and a
  // refused point doesn't become the new last point.
  EXPECT_EQ(layer->getLastErasePoint(), Vec2(70, 50));
  EXPECT_TRUE(near(pixel(rt, 50, 50), kClear));
  EXPECT_TRUE(near(pixel(rt, 70, 50), kClear));
  EXPECT_TRUE(near(pixel(rt, 50, 80), kBlue)) << "one stamp of 32 pixels each";
}

TEST_P(EraserModeTest, EraseAllClearsTheCanvasAndTheCells) {
  VHCanvas::setUseRenderQueueMode(GetParam());
  KXEraserLayer* layer = opaqueLayer(40, 40, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  layer->eraseAll();
  EXPECT_EQ(covered(layer->getCanvas()->getRender()), 0);
  EXPECT_TRUE(layer->getCheckCells().empty());
  // At ratio 1 no opaque cell is allowed, so this holds only because the list is empty.
  EXPECT_TRUE(layer->isEraseFinish(true, 0, 1.0f));
  EXPECT_TRUE(layer->isEraseFinish(false, 0, 0.5f));
}

// Bool() runs each test of the suite twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(Modes, EraserModeTest, ::testing::Bool(), queueModeName);

TEST_F(EraserLayerTest, ACoverageReadThatFailsAnswersFalseAndKeepsTheCells) {
  KXEraserLayer* layer = opaqueLayer(20, 20, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  cutOut(layer->getCanvas()->getRender(), Rect(0, 0, 20, 20));
  // The switch is static and would outlive this test. The checks up to the switch back are
  // EXPECTs, which don't return early, so it is turned off even if one fails.
  engine::RenderTexture::failReadBacks(true);
  EXPECT_FALSE(layer->isEraseFinish(true, 0, 0.5f));
  // The picture is already gone, yet all four cells stay: a failed read must not be taken for an
  // empty picture.
  EXPECT_EQ(layer->getCheckCells().size(), 4u);
  engine::RenderTexture::failReadBacks(false);
  // The same call succeeds once reading works, so the failure left nothing behind that blocks a
  // later test.
  EXPECT_TRUE(layer->isEraseFinish(true, 0, 0.5f));
}

TEST_F(EraserLayerTest, BadInputGivesNoLayerAndOneLogLine) {
  VHSprite* node = sprite(solidPicture("node.png", 20, 20, kRed), Vec2(100, 100));
  ASSERT_NE(node, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    engine::Node* node;
    Size cells;
    const char* logged;
  };
  engine::Node* empty = engine::Node::create();
  // NaN makes every ordered comparison false, so a check written as "size <= 0" would let it
  // through. Cells of 0.001 over 20 x 20 would be 20000 a side, 400 million in all, so the count
  // has to be limited before the grid is built.
  const Case cases[] = {
      {node, Size(0, 10), "check size must be positive"},   {node, Size(10, 0), "check size must be positive"},
      {node, Size(-5, 10), "check size must be positive"},  {node, Size(nan, 10), "check size must be positive"},
      {node, Size(0.001f, 0.001f), "too many check cells"}, {nullptr, Size(10, 10), "no node"},
      {empty, Size(10, 10), "smaller than one pixel"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, otherwise a line logged by an earlier case could satisfy the check.
    platform::log::clearCapture();
    EXPECT_EQ(KXEraserLayer::create(c.node, c.cells), nullptr) << c.logged;
    EXPECT_TRUE(platform::log::contains("VHUtils", c.logged)) << c.logged;
  }
  // The same node went through all the refusals, so hiding it must wait until the input has been
  // accepted.
  EXPECT_TRUE(node->isVisible()) << "a refused layer leaves the node alone";

  platform::log::clearCapture();
  KXEraserLayer* layer = KXEraserLayer::create(node, Size(10, 10));
  ASSERT_NE(layer, nullptr);
  layer->eraseTouchBegin(nullptr, Vec2());
  EXPECT_TRUE(platform::log::contains("VHUtils", "eraseTouchBegin: no touch"));
  // Converting a NaN allowance to an integer is undefined in C++, so the ratio has to be refused
  // before that step.
  EXPECT_FALSE(layer->isEraseFinish(true, 0, nan));
  EXPECT_TRUE(platform::log::contains("VHUtils", "ratio is not a number"));
  // A brush that can't be loaded leaves the present pen in place, so the layer goes on erasing
  // with it.
  layer->setPen("missing.png", 1, 0);
  EXPECT_TRUE(platform::log::contains("VHUtils", "eraser kept"));
  EXPECT_EQ(layer->getCanvas()->getPen()->getPenImageFileName(), "pen/solid_brush.png");
}

TEST_F(EraserLayerTest, AKXPenIsAVHPenOfItsBrushFile) {
  KXPen* pen = KXPen::create("pen/solid_brush.png");
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->getPenImageFileName(), "pen/solid_brush.png");
  // The stroke and stamp tests above rely on this size: 32 across means 16 to each side of the
  // centre.
  EXPECT_EQ(pen->getPenTextureSize(), 32);
  platform::log::clearCapture();
  EXPECT_EQ(KXPen::create("missing.png"), nullptr);
  EXPECT_EQ(KXPen::create(nullptr), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no brush image named"));
}

}  // namespace
}  // namespace carnival::test
