/*
 * Checks how a view turns a frame in pixels into a design size, a scale, a visible area and a
 * viewport under the different resolution policies. The expected values are worked out in tables,
 * in which screen points have y pointing down and design points have y pointing up. Where a view
 * is handed to the director, the window size and new layers must follow it; without one a default
 * size applies.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ViewTest : public carnival::test::EngineFixture {};

// The tables are rounded to two decimals, so values such as 1706.67 need this tolerance.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}
void expectNear(const Size& actual, const Size& expected, const std::string& what) {
  EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
}

TEST_F(ViewTest, WithoutAViewTheWindowIsTheDefaultFrame) {
  EXPECT_EQ(director()->getWinSize(), Size(1363, 768));
  EXPECT_EQ(director()->getVisibleSize(), Size(1363, 768));
  EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1363, 768));
}

TEST_F(ViewTest, FixedHeightDesignResolution) {
  // Frame in pixels -> design (window) size, scale, and where screen points land.
  struct Case {
    Size frame;
    Size win;
    float scale;
    Vec2 screen, design;  // one screen point (y down) and its design point (y up)
  } cases[] = {
      {{1363, 768}, {1363, 768}, 1.0f, {100, 68}, {100, 700}},
      {{2400, 1080}, {1706.67f, 768}, 1.40625f, {2400, 0}, {1706.67f, 768}},
      {{2400, 1080}, {1706.67f, 768}, 1.40625f, {1200, 540}, {853.33f, 384}},
      {{2160, 1080}, {1536, 768}, 1.40625f, {0, 1080}, {0, 0}},  // a 2:1 phone
      {{1024, 768}, {1024, 768}, 1.0f, {512, 0}, {512, 768}},
      {{2048, 1536}, {1024, 768}, 2.0f, {20, 1516}, {10, 10}},
  };
  for (const Case& c : cases) {
    std::string what = std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height));
    // Starts every case with a fresh director, so no size is left over from the case before.
    // director() has to be called again after this, since a pointer kept from earlier would be
    // stale.
    Director::resetInstance();
    GLView* view = GLView::createWithRect("Tovra Game", Rect(Vec2::ZERO, c.frame));
    director()->setOpenGLView(view);
    // The width passed here doesn't bind under this policy: the 1024 x 768 frame gives a window
    // 1024 wide.
    view->setDesignResolutionSize(1363, 768, ResolutionPolicy::FIXED_HEIGHT);

    expectNear(director()->getWinSize(), c.win, what + " win");
    expectNear(director()->getVisibleSize(), c.win, what + " visible: the whole window");
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO) << what;
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale) << what;
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scale) << what;
    EXPECT_EQ(view->getViewPortRect(), Rect(Vec2::ZERO, c.frame)) << what;
    expectNear(view->convertToDesign(c.screen), c.design, what + " to design");
    expectNear(view->convertToScreen(c.design), c.screen, what + " to screen");
    expectNear(Layer::create()->getContentSize(), c.win, what + " layer");
  }
}

TEST_F(ViewTest, ResizingTheFrameKeepsThePolicy) {
  GLView* view = GLView::create("Tovra Game");
  director()->setOpenGLView(view);
  view->setDesignResolutionSize(1363, 768, ResolutionPolicy::FIXED_HEIGHT);
  // The policy is applied again to the new frame: the scale is 1.40625 and the width 2160 /
  // 1.40625 = 1536.
  view->setFrameSize(2160, 1080);
  EXPECT_EQ(director()->getWinSize(), Size(1536, 768));
  // A zero width would leave no usable design size, so the call changes nothing and the earlier
  // size stands.
  view->setFrameSize(0, 1080);  // refused
  EXPECT_EQ(director()->getWinSize(), Size(1536, 768));
  view->setDesignResolutionSize(0, 768, ResolutionPolicy::FIXED_HEIGHT);  // refused
  // Returns the size worked out by the policy, 1536 wide, and not the 1363 that was passed in.
  EXPECT_EQ(view->getDesignResolutionSize(), Size(1536, 768));
  EXPECT_TRUE(platform::log::contains("engine", "ignored"));
  EXPECT_FALSE(view->hasGLContext());
  EXPECT_EQ(view->getViewName(), "Tovra Game");
}

TEST_F(ViewTest, OtherPoliciesOnAWideFrame) {
  // A 2400 x 1080 frame over a 1363 x 768 design.
  const float sx = 2400.0f / 1363, sy = 1080.0f / 768;
  // SHOW_ALL takes the smaller scale: 1363 x 1.40625 = 1916.72 pixels, leaving (2400 - 1916.72) /
  // 2 = 241.64 at each side. NO_BORDER takes the larger, about 1.7608: the viewport is 1352.31
  // high and starts at (1080 - 1352.31) / 2 = -136.15, so 613.35 design units stay visible from y
  // = 77.32.
  struct Case {
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size design, visible;
    Vec2 visibleOrigin;
    Rect viewport;
  } cases[] = {
      {ResolutionPolicy::EXACT_FIT, sx, sy, {1363, 768}, {1363, 768}, {0, 0}, {0, 0, 2400, 1080}},
      {ResolutionPolicy::SHOW_ALL, sy, sy, {1363, 768}, {1363, 768}, {0, 0}, {241.64f, 0, 1916.72f, 1080}},
      {ResolutionPolicy::NO_BORDER, sx, sx, {1363, 768}, {1363, 613.35f}, {0, 77.32f}, {0, -136.15f, 2400, 1352.31f}},
      {ResolutionPolicy::FIXED_WIDTH, sx, sx, {1363, 613.35f}, {1363, 613.35f}, {0, 0}, {0, 0, 2400, 1080}},
  };
  for (const Case& c : cases) {
    std::string what = "policy " + std::to_string(static_cast<int>(c.policy));
    // The view isn't given to the director here, so the checks read the view's own getters.
    GLView* view = GLView::createWithRect("v", Rect(0, 0, 2400, 1080));
    view->setDesignResolutionSize(1363, 768, c.policy);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << what;
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << what;
    expectNear(view->getDesignResolutionSize(), c.design, what);
    expectNear(view->getVisibleSize(), c.visible, what);
    expectNear(view->getVisibleOrigin(), c.visibleOrigin, what);
    expectNear(view->getViewPortRect().origin, c.viewport.origin, what + " viewport");
    expectNear(view->getViewPortRect().size, c.viewport.size, what + " viewport");
    // The frame's corners map onto the viewport's edges and back.
    Vec2 corner = view->convertToDesign(Vec2(c.viewport.origin.x, 1080 - c.viewport.origin.y));
    // The viewport's bottom-left corner is the design origin even when it lies outside the frame.
    // Under NO_BORDER its screen y is 1080 + 136.15 = 1216.15, below the frame's lower edge.
    expectNear(corner, Vec2::ZERO, what + " viewport corner");
    expectNear(view->convertToDesign(view->convertToScreen(Vec2(300, 200))), Vec2(300, 200), what + " round trip");
  }
}

}  // namespace
