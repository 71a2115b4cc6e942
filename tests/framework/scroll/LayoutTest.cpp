// Laying items out: slots, page counts, bounds and the pages' items.
#include <gtest/gtest.h>

#include "ScrollFixture.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Vec2;

// One row of the table below. The bounds are limits for the view's position, not for the items: a
// row scrolls towards negative x, a column towards positive y.
struct LayoutCase {
  const char* name;
  bool horizontal;
  std::vector<float> extents;
  float spacing;
  // The content length over 400, rounded up, except that a small rest opens no page: 820 / 400 =
  // 2.05 still counts as 2, while 824 / 400 = 2.06 counts as 3.
  float pages;
  // For a row they are 400 minus the content and 0, as in 400 - 820 = -420. For a column they are
  // 0 and the content minus 400, as in 900 - 400 = 500. Content that fits leaves both at 0.
  float minimum, maximum;
  // The items' positions along the axis.
  std::vector<float> positions;
};

class ScrollLayoutTest : public ScrollFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Columns fill downwards from the top edge at 400, so items of 300 have their centres at 250, -50
// and -350. With spacing the position is the leading edge instead: 400 and 200 for two slots of
// 200.
TEST_P(ScrollLayoutTest, SlotsPagesAndBounds) {
  const LayoutCase& c = GetParam();
  // The two view classes are siblings, so one branch needs the cast to give the conditional
  // expression a common type.
  VHScrollLayer* view = c.horizontal
                            ? static_cast<VHScrollLayer*>(horizontalView(c.extents, Rect(0, 0, 400, 300), c.spacing))
                            : verticalView(c.extents, Rect(0, 0, 300, 400), c.spacing);
  EXPECT_FLOAT_EQ(view->getPageCount(), c.pages);
  EXPECT_FLOAT_EQ(view->getMinPosition(), c.minimum);
  EXPECT_FLOAT_EQ(view->getMaxPosition(), c.maximum);
  // Stops the test on a wrong count, since the loop uses the item index to read the expected
  // positions.
  ASSERT_EQ(view->getItemCount(), static_cast<int>(c.positions.size()));
  for (int i = 0; i < view->getItemCount(); ++i) {
    engine::Node* node = view->getItem(i)->getContentNode();
    EXPECT_EQ(node->getParent(), view);
    EXPECT_EQ(node->getTag(), i);
    EXPECT_FLOAT_EQ(c.horizontal ? node->getPositionX() : node->getPositionY(), c.positions[i]) << "item " << i;
    // The cross coordinate is the item's own.
    EXPECT_FLOAT_EQ(c.horizontal ? node->getPositionY() : node->getPositionX(), kAcross);
  }
}

// Views of 400 along the axis. Spacing above 0 re-anchors the items on
// their leading edge; a negative spacing counts as none.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScrollLayoutTest,
    ::testing::Values(LayoutCase{"ShortRow", true, {100, 100, 100}, 0, 1, 0, 0, {50, 150, 250}},
                      LayoutCase{"TwoPointZeroFiveViews", true, {400, 400, 20}, 0, 2, -420, 0, {200, 600, 810}},
                      LayoutCase{"TwoPointZeroSixViews", true, {400, 400, 24}, 0, 3, -424, 0, {200, 600, 812}},
                      LayoutCase{"Spaced", true, {190, 190, 190}, 10, 2, -200, 0, {0, 200, 400}},
                      LayoutCase{
                          "NegativeSpacing", true, {100, 100, 100, 100, 100}, -5, 2, -100, 0, {50, 150, 250, 350, 450}},
                      LayoutCase{"ShortColumn", false, {100, 100, 100}, 0, 1, 0, 0, {350, 250, 150}},
                      LayoutCase{"LongColumn", false, {300, 300, 300}, 0, 3, 0, 500, {250, -50, -350}},
                      LayoutCase{"SpacedColumn", false, {190, 190}, 10, 1, 0, 0, {400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first space widens the bound where the content starts, the last space the opposite one. The
// row's range of -200 to 0 becomes -230 to 20. A column starts at its minimum, so 0 to 500 becomes
// -20 to 530.
TEST_F(ScrollFixture, FirstAndLastSpacesWidenTheBounds) {
  VHHScrollLayer* row = horizontalView({190, 190, 190}, Rect(0, 0, 400, 300), 10);
  row->setScrollFirstLastSpace(20, 30);
  EXPECT_FLOAT_EQ(row->getMinPosition(), -230);
  EXPECT_FLOAT_EQ(row->getMaxPosition(), 20);
  VHVScrollLayer* column = verticalView({300, 300, 300}, Rect(0, 0, 300, 400));
  column->setScrollFirstLastSpace(20, 30);
  EXPECT_FLOAT_EQ(column->getMinPosition(), -20);
  EXPECT_FLOAT_EQ(column->getMaxPosition(), 530);
}

// Nine items of 100 fill two pages of four and leave item 8 alone on the third. Page 2 is shown at
// -800 although the minimum is 400 - 900 = -500, so showPage does not limit the position to the
// bounds here.
TEST_F(ScrollFixture, PagesKnowTheirFirstAndLastItems) {
  VHHScrollLayer* view = horizontalView({100, 100, 100, 100, 100, 100, 100, 100, 100}, Rect(0, 0, 400, 300));
  struct Expect {
    float page;
    int first, last;
    float position;
  } table[] = {{0, 0, 3, 0}, {1, 4, 7, 400}, {2, 8, 8, 800}};
  for (const Expect& e : table) {
    // Start values that no row of the table expects, so an output left unwritten fails the check.
    int first = -9, last = -9;
    float position = -1;
    view->getPageItems(e.page, &first, &last, &position);
    EXPECT_EQ(first, e.first) << "page " << e.page;
    EXPECT_EQ(last, e.last) << "page " << e.page;
    EXPECT_FLOAT_EQ(position, e.position) << "page " << e.page;
    view->showPage(e.page, true, false);
    EXPECT_FLOAT_EQ(view->getPositionX(), -e.position);
    EXPECT_EQ(view->getCurrentPageFirstItem(), view->getItem(e.first));
  }
}

// With page animation on, a page outside 0 to 2 is clamped to the nearest end. With it off it
// wraps round, so -1 leads to page 2 and 3 leads to page 0.
TEST_F(ScrollFixture, PagesOutsideTheRangeClampOrWrap) {
  VHHScrollLayer* view = horizontalView({400, 400, 400}, Rect(0, 0, 400, 300));
  view->setPaged(true);
  struct Case {
    bool pageAnimation;
    float asked, shown;
  } table[] = {{true, -1, 0}, {true, 3, 2}, {false, -1, 2}, {false, 3, 0}};
  for (const Case& c : table) {
    view->setIsPageScrollAni(c.pageAnimation);
    // Each case starts from the middle page, which none of them expects, so a request that is
    // ignored cannot pass.
    view->showPage(1, true, false);
    view->showPage(c.asked, true, false);
    EXPECT_FLOAT_EQ(view->getCurrentPage(), c.shown) << c.pageAnimation << " " << c.asked;
    EXPECT_FLOAT_EQ(view->getPositionX(), -400 * c.shown);
  }
}

// Neighbouring slots meet in the middle of the gap between two children. In the row the gaps 100
// to 140 and 240 to 300 are split at 120 and 270, giving 120, 150 and 130. In the column, from the
// top at 500, the splits lie at 375 and 175, giving 125, 200 and 175.
TEST_F(ScrollFixture, AdoptedChildrenTakeSlotsHalfwayToTheirNeighbours) {
  struct Case {
    const char* name;
    bool horizontal;
    // Leading edge along the axis of each 100-long child; true: a mixin.
    std::vector<std::pair<float, bool>> children;
    // Holds one entry per mixin. The plain child gets no item, yet the first slot is then 150,
    // halfway between 100 and the plain child's edge at 200. The slots of that case add up to 350
    // while the content length stays 400.
    std::vector<float> slots;
    float contentLength;
  } table[] = {
      {"Row", true, {{0, true}, {140, true}, {300, true}}, {120, 150, 130}, 400},
      {"RowWithPlainChild", true, {{0, true}, {200, false}, {300, true}}, {150, 200}, 400},
      // Bottom edges; the topmost child comes first.
      {"Column", false, {{0, true}, {250, true}, {400, true}}, {125, 200, 175}, 500},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    VHScrollLayer* view =
        c.horizontal ? static_cast<VHScrollLayer*>(VHHScrollLayer::create()) : VHVScrollLayer::create();
    view->setContentSize(c.horizontal ? engine::Size(500, 200) : engine::Size(200, 500));
    std::vector<engine::Node*> mixins;
    for (const auto& [edge, mixin] : c.children) {
      engine::Node* child;
      if (mixin) {
        child = VHSprite::create(picture(100, 100).c_str(), true);
        // With the anchor in the corner, the position set below is the child's leading edge in a
        // row and its bottom edge in a column.
        child->setAnchorPoint(Vec2(0, 0));
        mixins.push_back(child);
      } else {
        child = engine::Node::create();
        child->setContentSize(engine::Size(60, 60));
      }
      child->setPosition(c.horizontal ? Vec2(edge, 0) : Vec2(0, edge));
      view->addChild(child);
    }
    scene()->addChild(view);
    view->initWithSubNodes(false);
    ASSERT_EQ(view->getItemCount(), static_cast<int>(c.slots.size()));
    for (int i = 0; i < view->getItemCount(); ++i) {
      VHScrollItem* item = view->getItem(i);
      EXPECT_FLOAT_EQ(c.horizontal ? item->getWidth() : item->getHeight(), c.slots[i]) << "slot " << i;
      // Across the axis an item takes the view's own 200, not the 100 of its picture.
      EXPECT_FLOAT_EQ(c.horizontal ? item->getHeight() : item->getWidth(), 200);
      EXPECT_EQ(item->getContentNode()->getTag(), i);
    }
    // Adopted in content order: left to right, top to bottom.
    EXPECT_EQ(view->getItem(0)->getContentNode(), c.horizontal ? mixins.front() : mixins.back());
    EXPECT_FLOAT_EQ(c.horizontal ? view->getContentWidth() : view->getContentHeight(), c.contentLength);
    EXPECT_FLOAT_EQ(view->getPageCount(), 1);
  }
}

// The page count of 2 is left over from the 800 of the earlier fill, so it cannot tell whether a
// view is empty; the item count can.
TEST_F(ScrollFixture, AnEmptyListClearsTheViewAndKeepsItsPages) {
  VHHScrollLayer* view = horizontalView({400, 400}, Rect(0, 0, 400, 300));
  view->initWithItems({}, Rect(0, 0, 400, 300), nullptr, false, 255, engine::Color3B::WHITE, false, false, true, 0, 0);
  EXPECT_EQ(view->getChildrenCount(), 0u);
  EXPECT_EQ(view->getItemCount(), 0);
  EXPECT_FLOAT_EQ(view->getPageCount(), 2);
}

TEST_F(ScrollFixture, RefillingWithItsOwnListKeepsTheItems) {
  VHHScrollLayer* view = horizontalView({100, 100, 100}, Rect(0, 0, 400, 300));
  // Taken before the refill, so the pointers are compared with the items as they were and not with
  // the refilled list.
  VHScrollItem::Items same = view->getItems();
  // The view gets its own list back, so clearing the old items must not lose the ones being handed
  // in.
  view->initWithItems(view->getItems(), Rect(0, 0, 400, 300), nullptr, false, 255, engine::Color3B::WHITE, false, false,
                      true, 0, 0);
  step();
  ASSERT_EQ(view->getItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view->getItem(i), same[i].get());
    EXPECT_EQ(view->getItem(i)->getContentNode()->getParent(), view);
  }
}

}  // namespace
}  // namespace carnival::test

namespace carnival::test {
namespace {

// The position follows the item's far edge: index 2 ends at 300, which gives -300 in the row and
// 300 in the column. Index 9 ends at 1000 and is held at the bound of 1000 - 400 = 600; index -1
// gives the start.
TEST_F(ScrollFixture, ItemScrollPositionsStayWithinTheBounds) {
  // Parentheses make ten elements of 100; braces would make a list of the two numbers.
  const std::vector<float> ten(10, 100);
  VHHScrollLayer* row = horizontalView(ten, engine::Rect(0, 0, 400, 300));
  VHVScrollLayer* column = verticalView(ten, engine::Rect(0, 0, 300, 400));
  struct Case {
    int index;
    float x, y;
  } table[] = {{-1, 0, 0}, {2, -300, 300}, {9, -600, 600}};
  for (const Case& c : table) {
    EXPECT_FLOAT_EQ(row->getItemScrollPosition(c.index), c.x) << c.index;
    EXPECT_FLOAT_EQ(column->getItemScrollPosition(c.index), c.y) << c.index;
  }
  EXPECT_EQ(row->getLastPagePosition(), engine::Vec2(-600, 0));
  EXPECT_EQ(column->getLastPagePosition(), engine::Vec2(0, 600));
}

}  // namespace
}  // namespace carnival::test
