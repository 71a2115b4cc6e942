// Pausing and resuming; pictures of pages loaded as their page comes near.
#include <gtest/gtest.h>

#include "ScrollFixture.h"
#include "framework/core/VHScrollGeometry.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Vec2;

const Rect kView(0, 0, 400, 300);
const Vec2 kFinger(200, 100);  // on the items

TEST_F(ScrollFixture, APausedViewIgnoresDragsUntilTheResumeTimerFires) {
  VHHScrollLayer* view = horizontalView(std::vector<float>(10, 100), kView);
  view->pauseScroll();
  EXPECT_TRUE(view->isScrollPaused());
  dragBy(kFinger, Vec2(-100, 0), 4);
  EXPECT_FLOAT_EQ(view->getPositionX(), 0);

  view->resumeScroll();
  advance(0.05);
  EXPECT_TRUE(view->isScrollPaused());
  dragBy(kFinger, Vec2(-100, 0), 1);
  EXPECT_FLOAT_EQ(view->getPositionX(), 0);
  advance(0.05);
  EXPECT_FALSE(view->isScrollPaused());
  dragBy(kFinger, Vec2(-100, 0), 20);
  EXPECT_FLOAT_EQ(view->getPositionX(), -100);
}

TEST_F(ScrollFixture, APausedViewDoesNotSettle) {
  VHHScrollLayer* view = horizontalView(std::vector<float>(10, 100), kView);
  view->setPositionX(-900);  // beyond the minimum of −600
  view->pauseScroll();
  view->refreshScrollContent();
  advance(0.5);
  EXPECT_FLOAT_EQ(view->getPositionX(), -900);
  view->resumeScroll();
  advance(0.2);
  view->refreshScrollContent();
  advance(0.5);
  EXPECT_FLOAT_EQ(view->getPositionX(), -600);
}

TEST_F(ScrollFixture, PausingAgainCancelsAResumeStillWaiting) {
  VHHScrollLayer* view = horizontalView(std::vector<float>(10, 100), kView);
  view->pauseScroll();
  view->resumeScroll();
  advance(0.05);
  view->pauseScroll();
  advance(0.2);
  EXPECT_TRUE(view->isScrollPaused());
  EXPECT_FALSE(view->isEnabled());
}

// Lazy pictures load on the texture cache's worker thread.
class LazyPagesThread : public ScrollFixture {
 protected:
  // Sixteen lazy items of 100 in a paged view of 400: four pages.
  VHHScrollLayer* lazyView() {
    VHHScrollLayer* view = VHHScrollLayer::create();
    view->setPaged(true);
    fill(view, true, std::vector<float>(16, 100), kView, 0, true);
    scene()->addChild(view);
    return view;
  }
  // "v" visible and loaded, "h" hidden but loaded, "-" hidden and never
  // loaded, "?" anything else.
  static std::string states(VHScrollLayer* view) {
    std::string out;
    for (const auto& item : view->getItems()) {
      auto* sprite = dynamic_cast<VHSprite*>(item->getContentNode());
      bool loaded = sprite->isSpriteLoaded();
      out += sprite->isVisible() ? (loaded ? 'v' : '?') : (loaded ? 'h' : '-');
    }
    return out;
  }
};

TEST_F(LazyPagesThread, PicturesLoadAsTheirPageComesNear) {
  VHHScrollLayer* view = lazyView();
  // On stage: the first page and its neighbour.
  EXPECT_EQ(states(view), "vvvvvvvv--------");
  dragBy(kFinger, Vec2(-150, 0), 10);
  EXPECT_FLOAT_EQ(view->getCurrentPage(), 1);
  EXPECT_EQ(states(view), "vvvvvvvvvvvv----");
  view->showPage(3, true, false);
  // The last page has no next one; nothing is unloaded.
  EXPECT_EQ(states(view), "hhhhhhhhvvvvvvvv");
  view->showPageAndHideOther(1);
  EXPECT_EQ(states(view), "hhhhvvvvhhhhhhhh");
}

TEST_F(LazyPagesThread, AFreeViewLoadsThePageAFlickRestsOn) {
  VHHScrollLayer* view = lazyView();
  view->setPaged(false);
  // 60 px in 100 ms throws 120 px further: the rest point lies on page
  // 0.45, whose next page (1.45) ends with item 9.
  dragBy(kFinger, Vec2(-60, 0), 5);
  EXPECT_EQ(states(view), "vvvvvvvvvv------");
  view->setPositionX(-500);
  dragBy(kFinger, Vec2(-100, 0), 5);  // rests at −800: page 2
  EXPECT_EQ(states(view), "hhhhvvvvvvvvvvvv");
  advance(0.4);
  EXPECT_FLOAT_EQ(view->getPositionX(), -800);
}

}  // namespace
}  // namespace carnival::test
