/*
 * Stages one strip scroller, drives it with a single finger and measures where its row comes to
 * rest. stage has to run first, because the measuring methods read the scroller it stores and
 * ringShift compares with the positions it records. expectSettle relies on stops, which the
 * callback set in stage raises; a test that sets its own callback has to count there itself.
 */
#include "StripFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHLayer.h"
#include "support/Input.h"

namespace carnival::test {

using engine::Node;
using engine::Vec2;

namespace {
constexpr int kFinger = 1;
}

void StripFixture::SetUp() {
  EngineFixture::SetUp();
  m_scene = runScene(engine::Scene::create());
}

void StripFixture::TearDown() {
  EngineFixture::TearDown();
  // This static outlives the test, and hold may leave a finger down, so it is reset for the next
  // test.
  VHBase::globalMovingTouchId = -1;
}

std::vector<Node*> StripFixture::pages(const std::vector<float>& widths, float height) {
  std::vector<Node*> nodes;
  for (size_t i = 0; i < widths.size(); ++i) {
    VHLayer* page = VHLayer::create();
    page->setContentSize(engine::Size(widths[i], height));
    page->setName("page" + std::to_string(i));
    nodes.push_back(page);
  }
  return nodes;
}

KXScrollLayer* StripFixture::stage(const std::vector<Node*>& subNodes, bool endless, int margin,
                                   const engine::Size& view) {
  m_strip = KXScrollLayer::create(view, subNodes, endless, margin);
  EXPECT_NE(m_strip, nullptr);
  if (!m_strip) return nullptr;
  m_strip->setPosition(kLeft + view.width / 2, kBottom + view.height / 2);
  m_strip->setOnScrollStop([this] { ++stops; });
  m_scene->addChild(m_strip);
  m_startX.clear();
  // Read after create has laid the row out; ringShift measures from these positions.
  for (const auto& node : m_strip->getSubNodes()) m_startX.push_back(node->getPositionX());
  return m_strip;
}

void StripFixture::hold(float dx, int64_t ms, int moves) {
  m_finger = world(kViewWidth / 2);
  press(kFinger, m_finger);
  const Vec2 start = m_finger;
  for (int i = 1; i <= moves; ++i) {
    // Differences of rounded totals add up to exactly ms: 299 ms in 4 moves gives 74, 75, 75 and
    // 75. With moves at 0 the finger only goes down.
    engine::Clock::advanceMillis(ms * i / moves - ms * (i - 1) / moves);
    m_finger = start + Vec2(dx * static_cast<float>(i) / static_cast<float>(moves), 0);
    move(kFinger, m_finger);
  }
}

void StripFixture::lift() { release(kFinger, m_finger); }

float StripFixture::rowX() const { return m_strip->getContentLayer()->getPositionX(); }

float StripFixture::subNodeX(size_t i) const {
  return rowX() + m_strip->getSubNodes().at(i)->getBoundingBox().getMinX();
}

bool StripFixture::subNodeShown(size_t i) const { return m_strip->getSubNodes().at(i)->isVisible(); }

float StripFixture::ringShift() const {
  const auto& ring = m_strip->getSubNodes();
  const size_t n = ring.size();
  float ringWidth = 0;
  for (const auto& node : ring) ringWidth += node->getContentSize().width * node->getScaleX();
  size_t centre = n;
  // centre == n means not found yet, and the loop ends at the first hit.
  for (size_t i = 0; i < n && centre == n; ++i) {
    const float x = subNodeX(i);
    if (x <= kViewWidth / 2 && kViewWidth / 2 <= x + ring[i]->getContentSize().width) centre = i;
  }
  EXPECT_LT(centre, n) << "nothing under the view's centre";
  if (centre == n) return NAN;

  const float reach = KXScrollLayer::kRingReach * kViewWidth;
  float left = subNodeX(centre);
  // Walks left round the ring from the centre node, wrapping from 0 to n - 1, until the reach is
  // covered or the ring is used up.
  for (size_t i = (centre + n - 1) % n; i != centre && left > -reach; i = (i + n - 1) % n) {
    EXPECT_NEAR(subNodeX(i) + ring[i]->getContentSize().width, left, 1e-2) << "gap before sub-node " << i;
    left = subNodeX(i);
  }
  EXPECT_LE(left, -reach);
  float right = subNodeX(centre) + ring[centre]->getContentSize().width;
  for (size_t i = (centre + 1) % n; i != centre && right < kViewWidth + reach; i = (i + 1) % n) {
    EXPECT_NEAR(subNodeX(i), right, 1e-2) << "gap before sub-node " << i;
    right = subNodeX(i) + ring[i]->getContentSize().width;
  }
  EXPECT_GE(right, kViewWidth + reach);

  // fmod keeps the sign, so the result is folded into half a ring either way: with a ring of 1000,
  // 950 becomes -50 and -500 becomes 500.
  float shift = std::fmod(subNodeX(centre) - m_startX[centre], ringWidth);
  if (shift > ringWidth / 2) shift -= ringWidth;
  if (shift <= -ringWidth / 2) shift += ringWidth;
  return shift;
}

void StripFixture::expectSettle(float target, double seconds) {
  const int before = stops;
  // A row already at its target would fail the check for arriving too early, so that check is left
  // out for it.
  const bool moves = std::fabs(rowX() - target) > 1e-3;
  runActionsTo(seconds - kFrameSeconds);
  EXPECT_EQ(stops, before) << "stopped before " << seconds << " s";
  if (moves) {
    EXPECT_GT(std::fabs(rowX() - target), 1e-3) << "arrived before " << seconds << " s";
  }
  runActionsTo(seconds);
  EXPECT_NEAR(rowX(), target, 1e-3);
  EXPECT_EQ(stops, before + 1);
}

}  // namespace carnival::test
