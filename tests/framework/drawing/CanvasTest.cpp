// The canvas in the running scene: finger strokes through the dispatcher,
// its render textures, undo, reads and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DrawingFixture.h"
#include "LogCapture.h"
#include "bridge/VHUtils.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/widgets/VHCanvas.h"
#include "framework/widgets/VHPenDouble.h"
#include "support/GLFixture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

namespace carnival::test {
namespace {

// Where the canvases sit in the scene: touches at world = corner + canvas point.
const Vec2 kCorner(100, 50);

// Shared helpers for the canvas tests. The callbacks they install write into the two members at
// the end of the class, so a test can compare the order of events as one string or one list.
class CanvasTest : public DrawingFixture {
 protected:
  // A canvas of w x h at kCorner, with finger drawing on and a 4 x 4 red pen.
  VHCanvas* canvas(int w = 64, int h = 48, VHPen* pen = nullptr) {
    VHCanvas* c = VHCanvas::create(static_cast<float>(w), static_cast<float>(h));
    c->setPosition(kCorner);
    // Without a pen from the caller the canvas gets the red one.
    c->setPen(pen ? pen : redPen());
    // The four flags are, in order: finger drawing on, stroke only temporary, stroke smoothed on
    // lifting, and no drawing on moves. Tests that need another mix call this again.
    c->setTouchDrawEnabled(true, false, false, false);
    scene()->addChild(c);
    return c;
  }
  // One stamp of this brush covers 4 x 4 = 16 pixels, the count that many tests expect after a
  // single tap.
  VHPen* redPen() { return VHPen::create(brush("red.png", 4, 4, kRed)); }
  // Holds only for an unscaled canvas placed at kCorner; a scaled one has to multiply the point
  // first.
  static Vec2 world(const Vec2& inCanvas) { return kCorner + inCanvas; }

  void journalCallbacks(VHCanvas* c) {
    c->setOnTouchDrawBegan([this](VHCanvas*, engine::Touch* t) { m_journal += t ? "began " : "began(null) "; });
    c->setOnTouchDrawBeganAfter([this](VHCanvas*, engine::Touch*) { m_journal += "began-after "; });
    c->setOnTouchDrawing([this](VHCanvas*, engine::Touch*) { m_journal += "drawing "; });
    c->setOnTouchDrawEnd([this](VHCanvas*, engine::Touch*) { m_journal += "end "; });
  }
  void journalUndo(VHCanvas* c) {
    // The event types are kept as plain numbers. As the undo tests show, 0 is a cleared stack, 1 a
    // picture pushed, 2 an undo and 3 a push that first dropped the oldest picture.
    c->setOnUndoChanged([this](VHCanvas*, CanvasUndoType type) { m_undoEvents.push_back(static_cast<int>(type)); });
  }
  // Taps at each point, keeping the picture as it was before each tap.
  std::vector<std::vector<Color4B>> picturesBeforeTaps(VHCanvas* c, std::initializer_list<Vec2> points) {
    std::vector<std::vector<Color4B>> before;
    for (const Vec2& at : points) {
      // The picture is read before the tap, so entry i shows what an undo of tap i has to bring
      // back.
      before.push_back(pixels(c->getRender()));
      tap(world(at));
    }
    return before;
  }
  // A stroke from `from` to `to` in canvas points, in `steps` moves.
  static void stroke(const Vec2& from, const Vec2& to, int steps = 4) { drag(0, world(from), world(to), steps); }

  std::string m_journal;
  std::vector<int> m_undoEvents;
};

// Runs its tests once with the render queue mode off and once with it on; the expected pixels are
// the same in both.
class CanvasModes : public CanvasTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The mode is a static switch of the canvas class, set here before the test body creates its
    // first canvas.
    VHCanvas::setUseRenderQueueMode(GetParam());
  }
};

// ---- size and render textures ----

TEST_F(CanvasTest, CreateTruncatesTheSizeAndMakesItsRenderTextures) {
  VHCanvas* c = VHCanvas::create(1363.9f, 768);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getCanvasSize(), Size(1363, 768));
  EXPECT_EQ(c->getContentSize(), Size(1363, 768));
  EXPECT_EQ(c->getTouchRect(), Rect(0, 0, 1363, 768));
  RenderTexture* picture = c->getRender();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPixelsWide(), 1363);
  EXPECT_EQ(picture->getParent(), c);
  EXPECT_EQ(picture->getLocalZOrder(), 0);
  // The centre is halved in whole numbers: 1363 / 2 gives 681, not 681.5.
  EXPECT_EQ(picture->getPosition(), Vec2(681, 384));
  EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(picture->getTexture()->isAntiAlias());
  EXPECT_EQ(picture->getTexture()->getPixelFormat(), engine::Image::PixelFormat::RGBA8888);
  EXPECT_EQ(c->getCanvasSprite(), picture->getSprite());
  ASSERT_NE(c->getTempRender(), nullptr);
  // The layers stack as picture 0, temporary render 10 and pen 100, so a temporary stroke shows
  // above the finished picture.
  EXPECT_EQ(c->getTempRender()->getLocalZOrder(), 10);
  EXPECT_FALSE(c->getTempRender()->isVisible());
  // The two pen renders do not exist for a canvas without a double pen.
  EXPECT_EQ(c->getPenRender1(), nullptr);
  VHPen* pen = redPen();
  c->setPen(pen);
  EXPECT_EQ(pen->getParent(), c);
  EXPECT_EQ(pen->getLocalZOrder(), 100);
  c->setPen(nullptr);
  EXPECT_EQ(pen->getParent(), nullptr);
  EXPECT_EQ(coveredPixels(picture), 0);
}

TEST_F(CanvasTest, ASizeWithoutPixelsGivesNoCanvas) {
  // The size is cut to whole pixels before it is checked, so a width of 0.9 becomes 0 and no
  // canvas is made.
  EXPECT_EQ(VHCanvas::create(0.9f, 10), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no canvas of size"));
  VHCanvas* c = VHCanvas::create(8, 8);
  // A bad size on an existing canvas is ignored and the canvas keeps its size and its picture.
  c->setCanvasSize(-4, 8);
  EXPECT_EQ(c->getCanvasSize(), Size(8, 8));
  EXPECT_NE(c->getRender(), nullptr);
}

TEST_P(CanvasModes, AResizeKeepsThePictureUprightCentredAndUnscaled) {
  VHCanvas* c = canvas(8, 8);
  c->setCustomizeTouchRect(Rect(1, 1, 2, 2));
  // Setting the size it already has changes nothing, so the custom touch rect survives. The real
  // resize further down puts the rect back to the whole canvas.
  c->setCanvasSize(8, 8);
  EXPECT_EQ(c->getTouchRect(), Rect(1, 1, 2, 2));
  // Red in the top-left corner, blue in the bottom-right one.
  c->drawSprite(engine::Sprite::create(brush("r2.png", 2, 2, kRed)), Vec2(1, 7));
  c->drawSprite(engine::Sprite::create(brush("b2.png", 2, 2, kBlue)), Vec2(7, 1));
  // Growing from 8 x 8 to 12 x 10 adds a border of 2 columns and 1 row on each side. The red
  // square from (0, 6) to (1, 7) therefore lands on (2, 7) to (3, 8), and the blue one on (8, 1)
  // to (9, 2).
  c->setCanvasSize(12, 10);
  EXPECT_EQ(c->getTouchRect(), Rect(0, 0, 12, 10));
  EXPECT_EQ(c->getContentSize(), Size(12, 10));
  RenderTexture* picture = c->getRender();
  ASSERT_EQ(picture->getPixelsWide(), 12);
  EXPECT_EQ(pixel(picture, 2, 8), kRed);
  EXPECT_EQ(pixel(picture, 3, 7), kRed);
  EXPECT_EQ(pixel(picture, 9, 1), kBlue);
  // Two squares of 4 pixels each: a scaled or cropped copy would give another count.
  EXPECT_EQ(coveredPixels(picture), 8);
  EXPECT_EQ(pixel(picture, 0, 0), kClear);
  EXPECT_EQ(c->getTempRender()->getPixelsWide(), 12);
}

// ---- finger strokes ----

TEST_P(CanvasModes, ATapLeavesOneStampAndRunsBeganBeganAfterAndEnd) {
  VHCanvas* c = canvas();
  journalCallbacks(c);
  tap(world(Vec2(20, 20)));
  EXPECT_EQ(m_journal, "began began-after end ");
  // In the picture as soon as the touch handler returned.
  RenderTexture* picture = c->getRender();
  // The 4 x 4 stamp is centred on (20, 20) and fills columns and rows 18 to 21, so column 22 is
  // the first one left clear.
  EXPECT_EQ(coveredPixels(picture), 16);
  EXPECT_EQ(pixel(picture, 18, 18), kRed);
  EXPECT_EQ(pixel(picture, 21, 21), kRed);
  EXPECT_EQ(pixel(picture, 22, 20), kClear);
  EXPECT_FALSE(c->isTouchDrawing());
  EXPECT_FALSE(c->getTempRender()->isVisible());
}

TEST_P(CanvasModes, AStrokeRunsDrawingAfterEveryMoveAndLeavesAnEvenLine) {
  VHCanvas* c = canvas();
  journalCallbacks(c);
  // A step of 2 is less than the brush's width of 4, so neighbouring stamps overlap and the line
  // has no gaps.
  c->getPen()->setDrawStep(2);
  stroke(Vec2(10, 20), Vec2(50, 20), 4);
  EXPECT_EQ(m_journal, "began began-after drawing drawing drawing drawing end ");
  RenderTexture* picture = c->getRender();
  // The brush reaches 2 pixels past each end of the stroke, so the line from 10 to 50 covers
  // columns 8 to 51.
  for (int x = 8; x < 52; ++x) EXPECT_EQ(pixel(picture, x, 20), kRed) << x;
  EXPECT_EQ(pixel(picture, 7, 20), kClear);
  EXPECT_EQ(pixel(picture, 20, 23), kClear);
}

TEST_P(CanvasModes, TheTemporaryOptionShowsTheStrokeAndThrowsItAway) {
  VHCanvas* c = canvas();
  c->setTouchDrawEnabled(true, true, false, false);
  int shown = 0;
  bool visible = true;
  // The last argument looks at the canvas while the finger is still down. After the lift the
  // temporary render is hidden again, so checking only at the end could not show that the stroke
  // was ever visible.
  drag(0, world(Vec2(10, 10)), world(Vec2(40, 30)), 3, [&] {
    // One hidden moment turns this false for good, so the render must be visible at every look.
    visible = visible && c->getTempRender()->isVisible();
    shown = coveredPixels(c->getTempRender());
  });
  EXPECT_TRUE(visible);
  EXPECT_GT(shown, 40);
  EXPECT_EQ(coveredPixels(c->getRender()), 0);
  EXPECT_FALSE(c->getTempRender()->isVisible());
}

TEST_P(CanvasModes, TheSmoothedOptionIgnoresSmallMovesAndReplacesTheRawStroke) {
  VHCanvas* c = canvas(96, 64);
  c->setTouchDrawEnabled(true, false, true, false);
  c->getPen()->setDrawStep(2);
  press(0, world(Vec2(10, 10)));
  move(0, world(Vec2(12, 11)));  // under 5 points: ignored
  EXPECT_EQ(c->getTouchDrawPoints().size(), 1u);
  EXPECT_EQ(coveredPixels(c->getTempRender()), 16);
  const Vec2 zigzag[] = {{30, 40}, {50, 12}, {70, 45}, {85, 15}};
  for (const Vec2& p : zigzag) move(0, world(p));
  EXPECT_EQ(coveredPixels(c->getRender()), 0);  // built in the temporary render
  release(0, world(zigzag[3]));
  // The start and the four zigzag points. The ignored small move is missing, and lifting at the
  // last point does not add it twice.
  ASSERT_EQ(c->getTouchDrawPoints().size(), 5u);
  EXPECT_EQ(*c->getTouchDrawPoints()[1], Vec2(30, 40));
  const auto& keys = c->getTouchDrawSmoothPoints();
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(*keys.front(), Vec2(10, 10));
  EXPECT_EQ(*keys.back(), Vec2(85, 15));

  // The same curve through the key points, drawn straight into a picture.
  VHCanvas* reference = VHCanvas::create(96, 64);
  reference->setPen(redPen());
  reference->getPen()->setDrawStep(2);
  // The continuous line is opened before the drawing and closed after it, the order the reference
  // needs to carry the pen's stamp spacing across the whole curve.
  reference->getPen()->beginDrawContinuousLine();
  reference->beginDraw();
  reference->drawSmoothLine(keys, 0);
  reference->endDraw();
  reference->getPen()->endDrawContinuousLine();
  VHCanvas* raw = VHCanvas::create(96, 64);
  raw->setPen(redPen());
  raw->getPen()->setDrawStep(2);
  raw->getPen()->beginDrawContinuousLine();
  raw->beginDraw();
  raw->drawLine(Vec2(10, 10), zigzag[0]);
  for (int i = 0; i < 3; ++i) raw->drawLine(zigzag[i], zigzag[i + 1]);
  raw->endDraw();
  raw->getPen()->endDrawContinuousLine();
  std::vector<Color4B> got = pixels(c->getRender());
  // Matching the smooth reference shows that the curve was drawn, and differing from the raw lines
  // below shows that the raw stroke was not simply kept. A bare comparison also spares a failure
  // from printing every pixel.
  EXPECT_TRUE(got == pixels(reference->getRender()));
  EXPECT_FALSE(got == pixels(raw->getRender()));
}

TEST_F(CanvasTest, TheSmoothRedrawStartsFromTheColourStateTheStrokeStartedWith) {
  RecordingPen* pen = RecordingPen::create(brush("dot.png", 1, 1, kWhite));
  VHCanvas* c = canvas(96, 64, pen);
  c->setTouchDrawEnabled(true, false, true, false);
  pen->setDrawStep(3);
  pen->setPenColorArray({Color3B(250, 0, 0), Color3B(0, 0, 250), Color3B(0, 250, 0)});
  pen->setSmoothPenColorEveryPoint(true, 5);
  pen->setSmoothPenColor(1, 2);
  press(0, world(Vec2(10, 10)));
  move(0, world(Vec2(40, 30)));
  move(0, world(Vec2(80, 12)));
  // The stamps up to this count belong to the raw stroke under the finger, and those after it to
  // the smooth redraw on lifting.
  const size_t raw = pen->stamps.size();
  release(0, world(Vec2(80, 12)));
  ASSERT_GT(pen->stamps.size(), raw + 2);
  EXPECT_EQ(pen->stamps[raw].position, Vec2(10, 10));
  // The raw stroke has already moved the pen on through its colours. The redraw has to go back to
  // the starting state, or its first stamps would carry on from the colour where the finger
  // stopped.
  EXPECT_EQ(pen->stamps[raw].colour, pen->stamps[0].colour);
  EXPECT_EQ(pen->stamps[raw + 1].colour, pen->stamps[1].colour);
}

// Around (16, 16) the wide brush fills 13 to 18 on both axes and the core 15 to 16. The core lies
// inside the wide stamp, so the covered count stays at 6 x 6 = 36.
TEST_P(CanvasModes, ADoublePenShowsTheSecondBrushOverTheFirst) {
  VHPenDouble* pen = VHPenDouble::create(brush("wide.png", 6, 6, kRed), 255, brush("core.png", 2, 2, kGreen));
  VHCanvas* c = canvas(32, 32, pen);
  tap(world(Vec2(16, 16)));
  RenderTexture* picture = c->getRender();
  EXPECT_EQ(pixel(picture, 15, 15), kGreen);
  EXPECT_EQ(pixel(picture, 16, 16), kGreen);
  EXPECT_EQ(pixel(picture, 13, 13), kRed);
  EXPECT_EQ(pixel(picture, 18, 18), kRed);
  EXPECT_EQ(coveredPixels(picture), 36);
  ASSERT_NE(c->getPenRender1(), nullptr);
  // The renders for the two brushes sit just below the pen at 100, the second brush above the
  // first.
  EXPECT_EQ(c->getPenRender1()->getLocalZOrder(), 98);
  EXPECT_EQ(c->getPenRender2()->getLocalZOrder(), 99);
  // The helper renders are needed only during a stroke; afterwards they are hidden and the pen no
  // longer refers to one.
  EXPECT_FALSE(c->getPenRender1()->isVisible());
  EXPECT_FALSE(c->getTempRender()->isVisible());
  EXPECT_EQ(pen->getDrawContinuousLineRender(), nullptr);
  // A stroke: the green core runs down the middle of the red line.
  stroke(Vec2(4, 6), Vec2(28, 6), 3);
  // The stroke runs along y = 6, so the core fills rows 5 and 6 while the red line spans rows 3 to
  // 8.
  for (int x = 4; x < 28; ++x) {
    EXPECT_EQ(pixel(picture, x, 5), kGreen) << x;
    EXPECT_EQ(pixel(picture, x, 3), kRed) << x;
  }
}

TEST_P(CanvasModes, ASecondFingerDuringAStrokeIsRefused) {
  VHCanvas* c = canvas();
  journalCallbacks(c);
  press(0, world(Vec2(10, 10)));
  press(1, world(Vec2(40, 30)));
  move(1, world(Vec2(45, 30)));
  release(1, world(Vec2(45, 30)));
  // Lifting the refused finger must not end the stroke of the first one.
  EXPECT_TRUE(c->isTouchDrawing());
  release(0, world(Vec2(10, 10)));
  EXPECT_EQ(m_journal, "began began-after end ");
  // The first finger never moved, so its single stamp is the whole picture.
  EXPECT_EQ(coveredPixels(c->getRender()), 16);
  EXPECT_EQ(pixel(c->getRender(), 41, 30), kClear);
}

// Bool supplies false and true, so each of the suite's tests runs in both modes.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasModes, ::testing::Bool(), queueModeName);

// The same tap at (20, 20) is refused for three different reasons in turn. Each setting is put
// back before the next, so that only one reason applies at a time.
TEST_F(CanvasTest, TouchesAreRefusedWhenOffDisabledOrOutsideTheTouchRect) {
  VHCanvas* c = canvas();
  journalCallbacks(c);
  c->setTouchDrawEnabled(false, false, false, false);
  tap(world(Vec2(20, 20)));
  c->setTouchDrawEnabled(true, false, false, false);
  c->setEnabled(false);
  tap(world(Vec2(20, 20)));
  c->setEnabled(true);
  c->setCustomizeTouchRect(Rect(0, 0, 10, 10));
  tap(world(Vec2(20, 20)));
  EXPECT_EQ(m_journal, "");
  EXPECT_EQ(coveredPixels(c->getRender()), 0);
  tap(world(Vec2(5, 5)));
  EXPECT_EQ(m_journal, "began began-after end ");
  // With drawing outside allowed, a tap beyond the 10 x 10 touch rect starts a stroke after all.
  c->setTouchDrawOutside(true);
  tap(world(Vec2(30, 30)));
  EXPECT_EQ(pixel(c->getRender(), 30, 30), kRed);
  // Off the stage the listener goes.
  c->removeFromParent();
  // The tap outside the rect left its notes in the journal, so it is emptied before the check that
  // the removed canvas hears nothing.
  m_journal.clear();
  scene()->addChild(VHCanvas::create(4, 4));
  tap(world(Vec2(30, 30)));
  EXPECT_EQ(m_journal, "");
}

// One tap with its settings and the place where the stamp must land. Both points are in canvas
// coordinates, whatever space the offset is given in.
struct TouchPointCase {
  const char* name;
  Vec2 offset;
  bool inNode;
  bool flipY;
  Vec2 touchInCanvas;
  Vec2 expected;
};

class TouchPoints : public CanvasTest, public ::testing::WithParamInterface<TouchPointCase> {};

// The offset is applied first and the flip second. On a canvas 48 high, a tap at y 12 with an
// offset of 3 lands at 48 - 15 = 33; flipping first would give 39.
TEST_P(TouchPoints, OffsetAndFlipMoveWhereTheStrokeLands) {
  const TouchPointCase& tc = GetParam();
  VHCanvas* c = canvas(64, 48);
  // At this scale a world offset of (4, -2) is only (2, -1) on the canvas, so the two kinds of
  // offset give different results: (12, 11) against (14, 10).
  c->setScale(2);  // node space and world space differ
  c->setTouchDrawOffset(tc.offset, tc.inNode);
  c->setTouchDrawFlipY(tc.flipY);
  RecordingPen* pen = RecordingPen::create(brush("dot.png", 1, 1, kWhite));
  c->setPen(pen);
  // The canvas is drawn at double size from its corner, so a canvas point lies twice as far away
  // in the world.
  Vec2 at = kCorner + tc.touchInCanvas * 2;
  tap(at);
  ASSERT_EQ(pen->stamps.size(), 1u);
  EXPECT_EQ(pen->stamps[0].position, tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, TouchPoints,
    ::testing::Values(TouchPointCase{"Plain", {0, 0}, true, false, {10, 12}, {10, 12}},
                      TouchPointCase{"OffsetInNodeSpace", {4, -2}, true, false, {10, 12}, {14, 10}},
                      TouchPointCase{"OffsetInWorldSpace", {4, -2}, false, false, {10, 12}, {12, 11}},
                      TouchPointCase{"FlipY", {0, 0}, true, true, {10, 12}, {10, 36}},
                      TouchPointCase{"OffsetThenFlip", {0, 3}, true, true, {10, 12}, {10, 33}}),
    [](const ::testing::TestParamInfo<TouchPointCase>& info) { return info.param.name; });

TEST_F(CanvasTest, AStrokeEndsEvenWhenFingerDrawingWentOffMeanwhile) {
  VHCanvas* c = canvas();
  journalCallbacks(c);
  press(0, world(Vec2(10, 10)));
  // Switching off stops the drawing on moves, so no drawing note follows, but the lift must still
  // close the open stroke. Otherwise the canvas would stay busy and refuse the next finger.
  c->setTouchDrawEnabled(false, false, false, false);
  move(0, world(Vec2(30, 10)));
  release(0, world(Vec2(30, 10)));
  EXPECT_FALSE(c->isTouchDrawing());
  c->setTouchDrawEnabled(true, false, false, false);
  tap(world(Vec2(40, 40)));
  EXPECT_EQ(m_journal, "began began-after end began began-after end ");
}

TEST_F(CanvasTest, NoDrawOnMoveDrawsOnlyTheTap) {
  VHCanvas* c = canvas();
  c->setTouchDrawEnabled(true, false, false, true);
  stroke(Vec2(10, 10), Vec2(40, 10));
  // The four moves leave nothing behind; these 16 pixels are the stamp from the press.
  EXPECT_EQ(coveredPixels(c->getRender()), 16);
}

// ---- key points ----

struct KeyCase {
  const char* name;
  std::vector<Vec2> points;
  std::vector<Vec2> keys;
};

class KeyPoints : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPoints, KeysAreTheEndsAndOnePointPerTurn) {
  // A copy is needed because the parameter is const and the function takes pointers to changeable
  // points. The list below only points into this copy, which must outlive it.
  std::vector<Vec2> points = GetParam().points;
  std::vector<Vec2*> list;
  for (Vec2& p : points) list.push_back(&p);
  std::vector<Vec2*> keys = {new Vec2(99, 99)};  // emptied first
  VHCanvas::computeBezierCurveKeyPoint(list, keys);
  std::vector<Vec2> got;
  // The values are copied out before clearCcpArray takes the points away, so the comparison can
  // come last.
  for (Vec2* k : keys) got.push_back(*k);
  for (Vec2* k : keys) EXPECT_TRUE(std::find(list.begin(), list.end(), k) == list.end()) << "a new copy";
  VHUtils::clearCcpArray(&keys);
  EXPECT_EQ(got, GetParam().keys);
}

// Both ends are included when the step divides the distance: row(3, 0, 60, 4) gives 16 points,
// from x 0 to x 60.
std::vector<Vec2> row(float y, int from, int to, int step) {
  std::vector<Vec2> out;
  for (int x = from; x <= to; x += step) out.emplace_back(static_cast<float>(x), y);
  return out;
}

std::vector<Vec2> corner() {
  std::vector<Vec2> out = row(0, 0, 50, 5);
  // Starts at 5 because the row above already ends in (50, 0); the corner must not appear twice in
  // the input.
  for (int y = 5; y <= 50; y += 5) out.emplace_back(50.0f, static_cast<float>(y));
  return out;
}

INSTANTIATE_TEST_SUITE_P(Canvas, KeyPoints,
                         ::testing::Values(KeyCase{"Straight", row(3, 0, 60, 4), {{0, 3}, {60, 3}}},
                                           KeyCase{"TwoPoints", {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
                                           KeyCase{"None", {}, {}},
                                           KeyCase{"ARightAngleKeepsItsCorner", corner(), {{0, 0}, {50, 0}, {50, 50}}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// ---- undo ----

class UndoModes : public CanvasModes {};

// The third tap finds the stack full at two, so the picture from before the first tap is dropped
// and the event is 3 instead of 1. Two undos then bring back the pictures before taps three and
// two, and a third has nothing left.
TEST_P(UndoModes, ALimitOfTwoKeepsTheLastTwoPicturesBeforeEachStroke) {
  VHCanvas* c = canvas();
  journalUndo(c);
  c->setEnableUndo(true, 2);
  RenderTexture* picture = c->getRender();
  auto before = picturesBeforeTaps(c, {Vec2(10, 10), Vec2(30, 20), Vec2(50, 30)});
  EXPECT_EQ(m_undoEvents, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(c->getUndoSize(), 2u);
  EXPECT_TRUE(c->isUndoAble());
  EXPECT_TRUE(c->undo());
  EXPECT_TRUE(pixels(picture) == before[2]);
  EXPECT_TRUE(c->undo());
  EXPECT_TRUE(pixels(picture) == before[1]);  // the picture before the second stroke
  // The first tap's stamp remains, since the picture from before it is no longer on the stack.
  EXPECT_EQ(coveredPixels(picture), 16);
  EXPECT_FALSE(c->undo());
  EXPECT_EQ(m_undoEvents, (std::vector<int>{1, 1, 3, 2, 2}));
  EXPECT_FALSE(c->isUndoAble());
  EXPECT_TRUE(platform::log::contains("VHUtils", "pushUndo: pop first: 1"));
  EXPECT_TRUE(platform::log::contains("VHUtils", "pushUndo: push undo: 2"));
  EXPECT_TRUE(platform::log::contains("VHUtils", "undo: undo: 2"));
  // The picture keeps drawing after an undo.
  tap(world(Vec2(50, 30)));
  EXPECT_EQ(pixel(picture, 50, 30), kRed);
}

TEST_P(UndoModes, APictureOfAnotherSizeIsDroppedNotWrittenBack) {
  VHCanvas* c = canvas(32, 32);
  journalUndo(c);
  c->setEnableUndo(true, 3);
  tap(world(Vec2(8, 8)));
  // The stack still holds the 32 x 32 picture from before the tap, which no longer fits the
  // canvas.
  c->setCanvasSize(40, 36);
  std::vector<Color4B> resized = pixels(c->getRender());
  m_undoEvents.clear();
  // A dropped picture counts as a failed undo: the result is false and no event is sent, yet the
  // entry is gone from the stack.
  EXPECT_FALSE(c->undo());
  EXPECT_TRUE(m_undoEvents.empty());
  EXPECT_EQ(c->getUndoSize(), 0u);
  EXPECT_TRUE(pixels(c->getRender()) == resized);
  EXPECT_TRUE(platform::log::contains("VHUtils", "picture of another size dropped"));
  // Handed-in pictures are checked the same way; a fitting one restores.
  RefPtr<engine::Image> small = adopt(engine::Image::create());
  // The buffers hold one colour per pixel: 16 for a 4 x 4 image and 40 x 36 for one that fits the
  // resized canvas.
  std::vector<Color4B> green(16, kGreen), blue(40 * 36, kBlue);
  small->initWithRawData(reinterpret_cast<const uint8_t*>(green.data()), 64, 4, 4, true, true);
  RefPtr<engine::Image> fits = adopt(engine::Image::create());
  fits->initWithRawData(reinterpret_cast<const uint8_t*>(blue.data()), blue.size() * 4, 40, 36, true, true);
  // The last picture handed in is the top of the stack, so the small one is tried and dropped
  // first, and the fitting one is restored by the second undo.
  VHCanvas::Pictures given = {fits, small};
  c->setEnableUndo(true, 3, &given);
  EXPECT_EQ(c->getUndoSize(), 2u);
  EXPECT_FALSE(c->undo());
  EXPECT_TRUE(c->undo());
  EXPECT_EQ(pixel(c->getRender(), 20, 20), kBlue);
  EXPECT_EQ(m_undoEvents, (std::vector<int>{2}));
}

TEST_P(UndoModes, AReadThatFailsLeavesTheStackAsItWas) {
  VHCanvas* c = canvas();
  journalUndo(c);
  c->setEnableUndo(true, 2);
  RenderTexture* picture = c->getRender();
  auto before = picturesBeforeTaps(c, {Vec2(10, 10), Vec2(30, 20)});
  m_undoEvents.clear();
  // The failure is switched on for this one stroke and off again before the pictures are compared,
  // since the comparison has to read back as well.
  RenderTexture::failReadBacks(true);
  tap(world(Vec2(50, 30)));
  RenderTexture::failReadBacks(false);
  EXPECT_TRUE(m_undoEvents.empty());
  EXPECT_EQ(c->getUndoSize(), 2u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "pushUndo: get render image failed."));
  // The stack was already full, so the new picture must be read before the oldest is dropped. The
  // other order would lose an undo step for a picture that never arrived.
  EXPECT_FALSE(platform::log::contains("VHUtils", "pop first"));
  EXPECT_TRUE(c->undo());
  // The third stroke has no entry of its own, so this one undo takes back both the third and the
  // second stroke.
  EXPECT_TRUE(pixels(picture) == before[1]);
  EXPECT_TRUE(c->undo());
  EXPECT_TRUE(pixels(picture) == before[0]);
}

INSTANTIATE_TEST_SUITE_P(Canvas, UndoModes, ::testing::Bool(), queueModeName);

TEST_F(CanvasTest, ClearUndoReportsEvenAnEmptyStackButNothingWhenOff) {
  VHCanvas* c = canvas();
  journalUndo(c);
  c->setEnableUndo(true, 0);  // below 1 acts as 1
  EXPECT_EQ(c->getUndoLimit(), 1);
  // Clearing an enabled but empty stack still sends event 0.
  c->clearUndo(true);
  EXPECT_EQ(m_undoEvents, (std::vector<int>{0}));
  tap(world(Vec2(10, 10)));
  tap(world(Vec2(20, 10)));
  EXPECT_EQ(c->getUndoSize(), 1u);
  EXPECT_EQ(m_undoEvents, (std::vector<int>{0, 1, 3}));
  // Switching off empties the stack without an event and ignores the limit that comes with it, so
  // the limit stays at 1.
  c->setEnableUndo(false, 5);
  EXPECT_FALSE(c->isEnableUndo());
  EXPECT_EQ(c->getUndoLimit(), 1);
  EXPECT_EQ(c->getUndoSize(), 0u);
  c->clearUndo(true);
  tap(world(Vec2(30, 10)));
  EXPECT_FALSE(c->undo());
  EXPECT_EQ(m_undoEvents, (std::vector<int>{0, 1, 3}));
}

// ---- clearing, reading and copies ----

TEST_F(CanvasTest, ClearWithRandomColorUsesTheListOrThreeDraws) {
  VHCanvas* c = canvas(8, 8);
  const std::vector<Color3B> list = {Color3B(255, 0, 0), Color3B(0, 0, 255), Color3B(0, 255, 0)};
  c->setRandomCanvasColorArray(list);
  std::srand(4);
  // The same seed is set again before the call, so the canvas draws the number that was drawn here
  // and the pick can be predicted.
  size_t pick = static_cast<size_t>(std::rand() % 3);
  std::srand(4);
  c->clearWithRandomColor();
  // The clear is only queued, so the renderer has to run before the pixel is looked at.
  engine::Renderer::getInstance()->render();
  const Color3B& want = list[pick];
  EXPECT_EQ(pixel(c->getRender(), 3, 3), Color4B(want.r, want.g, want.b, 255));
  c->setRandomCanvasColorArray({});
  std::srand(6);
  // The declarations are evaluated from left to right, so the three draws go to red, green and
  // blue in that order. Dividing by 2 to the power of 31 brings each close to the range from 0 to
  // 1.
  float r = std::rand() / 2147483648.0f, g = std::rand() / 2147483648.0f, b = std::rand() / 2147483648.0f;
  std::srand(6);
  c->clearWithRandomColor();
  engine::Renderer::getInstance()->render();
  Color4B got = pixel(c->getRender(), 3, 3);
  // One step of difference per channel is allowed for rounding to eight bits.
  EXPECT_TRUE(near(got,
                   Color4B(static_cast<uint8_t>(r * 255 + 0.5f), static_cast<uint8_t>(g * 255 + 0.5f),
                           static_cast<uint8_t>(b * 255 + 0.5f), 255),
                   1));
}

TEST_F(CanvasTest, ReadsSeeAQueuedClearAndComeUprightOrBottomUp) {
  VHCanvas* c = canvas(4, 4);
  c->clear(0, 0, 1, 1);
  c->drawSprite(engine::Sprite::create(brush("r2.png", 2, 2, kRed)), Vec2(1, 3));  // top-left
  c->clear(0, 1, 0, 1);                                                            // queued, not flushed
  // The caller owns the returned image, and adopt takes over that reference without adding
  // another.
  RefPtr<engine::Image> upright = adopt(c->getCanvasImageNew());
  ASSERT_TRUE(upright);
  const auto* top = reinterpret_cast<const Color4B*>(upright->getData());
  // The queued clear came after the red sprite, so a read that missed it would still find red
  // here.
  EXPECT_EQ(top[0], kGreen);
  c->drawSprite(engine::Sprite::create(brush("r2.png", 2, 2, kRed)), Vec2(1, 3));
  upright = c->getCanvasImageNew();
  // The plain assignment adds a reference to the one the call already handed over. Releasing one
  // leaves the pointer as the only owner; without this the image would leak.
  upright->release();
  top = reinterpret_cast<const Color4B*>(upright->getData());
  EXPECT_EQ(top[0], kRed);        // row 0 is the top
  EXPECT_EQ(top[3 * 4], kGreen);  // the bottom row
  // Bottom-up into the caller's image, in its own buffer.
  std::vector<Color4B> blank(16, kWhite);
  RefPtr<engine::Image> mine = adopt(engine::Image::create());
  mine->initWithRawData(reinterpret_cast<const uint8_t*>(blank.data()), 64, 4, 4, true, true);
  // The address is kept to show that the read fills the existing buffer and does not replace it.
  const uint8_t* buffer = mine->getData();
  ASSERT_TRUE(c->readCanvasImage(mine.get()));
  EXPECT_EQ(mine->getData(), buffer);
  const auto* bottomUp = reinterpret_cast<const Color4B*>(mine->getData());
  // The canvas's top row comes last here: index 12 is the first pixel of the fourth row in an
  // image 4 pixels wide.
  EXPECT_EQ(bottomUp[3 * 4], kRed);
  EXPECT_EQ(bottomUp[0], kGreen);
  // Another size is refused and the image left alone.
  RefPtr<engine::Image> other = adopt(engine::Image::create());
  // The row length matches and only the height differs: 4 x 2 pixels of 4 bytes are 32 bytes.
  other->initWithRawData(reinterpret_cast<const uint8_t*>(blank.data()), 32, 4, 2, true, true);
  EXPECT_FALSE(c->readCanvasImage(other.get()));
  EXPECT_EQ(reinterpret_cast<const Color4B*>(other->getData())[0], kWhite);
  EXPECT_TRUE(platform::log::contains("VHUtils", "readCanvasImage: needs an RGBA image of 4 x 4"));
}

TEST_F(CanvasTest, ACloneCopiesPictureAndSettingsButStartsWithAnEmptyStack) {
  VHCanvas* c = canvas(32, 24);
  journalCallbacks(c);
  c->setEnableUndo(true, 4);
  c->getPen()->setDrawStep(3);
  tap(world(Vec2(6, 6)));
  // Temporary drawing is switched on only after the tap, because a temporary stroke would be
  // thrown away and leave no picture to copy.
  c->setTouchDrawEnabled(true, true, false, false);
  c->setTouchDrawFlipY(true);
  c->setTouchDrawOffset(Vec2(2, 3), false);
  c->setCustomizeTouchRect(Rect(1, 2, 20, 10));
  // Drops the notes of the tap on the source, so whatever appears later comes from the copies.
  m_journal.clear();

  auto* copy = dynamic_cast<VHCanvas*>(c->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getCanvasSize(), Size(32, 24));
  EXPECT_EQ(coveredPixels(copy->getRender()), 16);
  EXPECT_TRUE(pixels(copy->getRender()) == pixels(c->getRender()));
  ASSERT_NE(copy->getPen(), nullptr);
  EXPECT_NE(copy->getPen(), c->getPen());
  EXPECT_EQ(copy->getPen()->getPenImageFileName(), "red.png");
  EXPECT_EQ(copy->getPen()->getDrawStep(), 3);
  EXPECT_TRUE(copy->isTouchDrawEnabled());
  EXPECT_TRUE(copy->isTouchDrawTemporary());
  EXPECT_TRUE(copy->isTouchDrawFlipY());
  EXPECT_EQ(copy->getTouchDrawOffset(), Vec2(2, 3));
  EXPECT_TRUE(copy->isTouchDrawOffsetInNode());
  EXPECT_EQ(copy->getTouchRect(), Rect(1, 2, 20, 10));
  EXPECT_TRUE(copy->isEnableUndo());
  EXPECT_EQ(copy->getUndoLimit(), 4);
  EXPECT_EQ(copy->getUndoSize(), 0u);
  // No callbacks came along; with copy callbacks on they do.
  engine::Touch touch(5, world(Vec2(6, 6)));
  // The copy is not in the scene, so its touch handlers are called directly instead of through the
  // dispatcher.
  copy->doTouchBegan(&touch);
  copy->doTouchEnded(&touch);
  EXPECT_EQ(m_journal, "");
  auto* withCallbacks = dynamic_cast<VHCanvas*>(c->clone(true, false));
  withCallbacks->doTouchBegan(&touch);
  withCallbacks->doTouchEnded(&touch);
  // The copied callbacks still write into this test's journal, which is how their arrival can be
  // seen.
  EXPECT_EQ(m_journal, "began began-after end ");
}

TEST_F(CanvasTest, CloneToWithoutAPenLeavesTheOtherWithout) {
  VHCanvas* c = VHCanvas::create(8, 8);
  c->clear(1, 0, 0, 1);
  VHCanvas* other = canvas(8, 8);
  other->clear(0, 0, 1, 1);
  // The target starts with a red pen and a blue picture. It loses the pen because the source has
  // none, and its picture is overwritten with the source's red.
  c->cloneTo(other);
  EXPECT_EQ(other->getPen(), nullptr);
  EXPECT_EQ(pixel(other->getRender(), 4, 4), kRed);
}

}  // namespace
}  // namespace carnival::test
