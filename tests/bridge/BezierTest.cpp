// Bézier path files read into sampled points and into actions.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "LogCapture.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using carnival::test::BridgeFixture;
using engine::Vec2;

namespace {

const char* const kSquare = "tests/fixtures/bridge/bezier/square.plist";
const char* const kHandles = "tests/fixtures/bridge/bezier/handles.plist";

class BezierPaths : public BridgeFixture {
 protected:
  // Runs a curve's actions as one sequence on a node in the running scene.
  engine::Node* runCurve(const std::vector<engine::RefPtr<engine::FiniteTimeAction>>& actions) {
    if (!director()->getRunningScene()) runScene(engine::Scene::create());
    engine::Node* node = engine::Node::create();
    node->setPosition(Vec2(-50, -50));
    director()->getRunningScene()->addChild(node);
    std::vector<engine::FiniteTimeAction*> parts;
    for (const auto& action : actions) parts.push_back(action.get());
    node->runAction(engine::Sequence::createWithVector(parts));
    return node;
  }
  // Where a move takes its node halfway, started from `from`.
  static Vec2 halfway(engine::FiniteTimeAction* action, const Vec2& from) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setPosition(from);
    engine::RefPtr<engine::FiniteTimeAction> copy(action->clone());
    copy->startWithTarget(node.get());
    copy->update(0.5f);
    return node->getPosition();
  }
};

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(BezierPaths, RecordsInIndexOrderPerCurve) {
  VHUtils::BezierCurves curves = VHUtils::preReadBezierPlist(kHandles);
  ASSERT_EQ(curves.size(), 4u);
  ASSERT_EQ(curves[0].size(), 3u);
  expectNear(curves[0][0].anchor, Vec2(0, 0), "anchor");
  expectNear(curves[0][0].incoming, Vec2(-10, -10), "incoming");
  expectNear(curves[0][0].outgoing, Vec2(0, 80), "outgoing");
  expectNear(curves[0][2].anchor, Vec2(200.5f, 0), "spaces inside the brackets");
  ASSERT_EQ(curves[1].size(), 1u);
  ASSERT_EQ(curves[3].size(), 3u);
  expectNear(curves[3][0].anchor, Vec2(100, 0), "records follow the indices");
  expectNear(curves[3][1].anchor, Vec2(0, 0), "records follow the indices");
  // Indices outside the points are skipped, with one line for the file.
  ASSERT_EQ(curves[2].size(), 3u);
  expectNear(curves[2][1].anchor, Vec2(100, 0), "after the skipped ones");
  EXPECT_TRUE(platform::log::contains("VHUtils", "3 index(es) outside the points skipped"));
}

TEST_F(BezierPaths, SquareSampledEveryTenUnits) {
  VHUtils::BezierPointLists lists = VHUtils::readBezierPonitsFromPlist(kSquare, 10, 20);
  ASSERT_EQ(lists.size(), 2u) << "one list per curve, in file order";
  // Each side's estimate stops at t = 19/20: about 99.3, so nine points a
  // side, and the last anchor closes the list.
  const std::vector<Vec2>& open = lists[0];
  ASSERT_EQ(open.size(), 28u);
  expectNear(open[0], Vec2(0, 0), "start");
  expectNear(open[9], Vec2(100, 0), "second side starts on its anchor");
  expectNear(open[18], Vec2(100, 100), "third side");
  EXPECT_EQ(open[27], Vec2(0, 100)) << "exactly the last anchor";
  // Handles on their anchors: t = 1/9 lies at 3t^2 - 2t^3 of the side.
  float t = 1.0f / 9;
  expectNear(open[1], Vec2(100 * (3 * t * t - 2 * t * t * t), 0), "eased along the side");

  const std::vector<Vec2>& loop = lists[1];
  ASSERT_EQ(loop.size(), 37u);
  EXPECT_EQ(loop.back(), Vec2(0, 0));

  // Spacing 0 counts as 1; samples below 2 as 2.
  EXPECT_EQ(VHUtils::readBezierPonitsFromPlist(kSquare, 0, 20)[0].size(), 3u * 99 + 1);
  std::vector<Vec2> segment;
  VHUtils::getPointVector(segment, Vec2(0, 0), Vec2(0, 0), Vec2(100, 0), Vec2(100, 0), 10, 1);
  EXPECT_EQ(segment.size(), 5u) << "two samples reach t = 1/2: a length of 50";
}

TEST_F(BezierPaths, ShortCurvesAndBadFilesGiveEmptyResults) {
  VHUtils::BezierPointLists points = VHUtils::readBezierPonitsFromPlist(kHandles, 10, 8);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(points[1].empty()) << "one record: no segment";
  EXPECT_EQ(points[2], points[0]) << "the same records once the bad indices are skipped";
  EXPECT_EQ(points[0].back(), Vec2(200.5f, 0));

  EXPECT_TRUE(VHUtils::readBezierPonitsFromPlist("tests/fixtures/bridge/bezier/missing.plist", 10, 8).empty());
  EXPECT_TRUE(VHUtils::readBezierActionPlist(nullptr, 0.15f, false).empty());
  EXPECT_TRUE(VHUtils::preReadBezierPlist("tests/fixtures/bridge/bezier/no_curves.plist").empty());

  // A curve over a missing record list skips every index.
  engine::ValueMap onlyCurves;
  onlyCurves["curves"] = engine::Value(engine::ValueVector{engine::Value("0,1")});
  VHUtils::BezierActionLists actions = VHUtils::readBezierActionPlist(onlyCurves, 0.15f, true);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_TRUE(actions[0].empty());
}

TEST_F(BezierPaths, ActionsPlaceThenMoveAlongEachCurve) {
  VHUtils::BezierActionLists open = VHUtils::readBezierActionPlist(kSquare, 0.15f, false);
  ASSERT_EQ(open.size(), 2u);
  ASSERT_EQ(open[0].size(), 4u) << "one placement and three moves";
  EXPECT_NE(dynamic_cast<engine::Place*>(open[0][0].get()), nullptr);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_NE(dynamic_cast<engine::BezierTo*>(open[0][i].get()), nullptr) << "absolute moves";
    EXPECT_FLOAT_EQ(open[0][i]->getDuration(), 0.15f);
  }
  engine::Node* node = runCurve(open[0]);
  advance(0.6);
  expectNear(node->getPosition(), Vec2(0, 100), "the last anchor");

  VHUtils::BezierActionLists closed = VHUtils::readBezierActionPlist(kSquare, 0.15f, true);
  ASSERT_EQ(closed[1].size(), 5u) << "one placement and four moves";
  node = runCurve(closed[1]);
  advance(0.8);
  expectNear(node->getPosition(), Vec2(0, 0), "back on the first record");

  // A lone index is a placement alone.
  VHUtils::BezierActionLists handles = VHUtils::readBezierActionPlist(kHandles, 0.15f, false);
  ASSERT_EQ(handles[1].size(), 1u);
  EXPECT_NE(dynamic_cast<engine::Place*>(handles[1][0].get()), nullptr);
}

// A move runs from the outgoing handle of the record before its target to
// the target's incoming handle.
TEST_F(BezierPaths, MovesTakeTheirHandlesFromTheRecordsAroundTheTarget) {
  VHUtils::BezierActionLists lists = VHUtils::readBezierActionPlist(kHandles, 0.15f, false);
  ASSERT_EQ(lists.size(), 4u);
  ASSERT_EQ(lists[0].size(), 3u);
  // (0,0) -> (100,0) over (0,80) and (100,80): halfway at (50, 60).
  expectNear(halfway(lists[0][1].get(), Vec2(0, 0)), Vec2(50, 60), "first move");
  // (100,0) -> (200.5,0) over (100,-80) and (200,-80).
  expectNear(halfway(lists[0][2].get(), Vec2(100, 0)), Vec2(150.0625f, -60), "second move");

  // Bad indices skipped: the same placement and moves as the first curve.
  ASSERT_EQ(lists[2].size(), 3u);
  expectNear(halfway(lists[2][1].get(), Vec2(0, 0)), Vec2(50, 60), "after skipped indices");
  // Record 0 cannot be a move's target: it has no record before it.
  ASSERT_EQ(lists[3].size(), 2u);
  expectNear(halfway(lists[3][1].get(), Vec2(100, 0)), Vec2(150.0625f, -60), "1 then 2, the 0 skipped");
  EXPECT_TRUE(platform::log::contains("VHUtils", "4 index(es) outside the points skipped"));

  // Closing: the last index is not read; the move returns to record 0 from
  // the last record of the array, whose handles read (0, 0).
  VHUtils::BezierActionLists closed = VHUtils::readBezierActionPlist(kHandles, 0.15f, true);
  ASSERT_EQ(closed[0].size(), 3u);
  // (100,0) -> (0,0) over (0,0) and (-10,-10).
  expectNear(halfway(closed[0][2].get(), Vec2(100, 0)), Vec2(12.5f - 3.75f, -3.75f), "closing move");
}

}  // namespace
