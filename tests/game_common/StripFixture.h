#pragma once
// A strip scroller on stage: a view of 400 x 200 whose lower-left corner
// sits at world (100, 50), filled with plain framework layers of the given
// widths (100 high), as the hub fills it with its page layers. The finger
// is fed through the dispatcher; the clock moves by exact milliseconds
// between the moves of a drag, frames run only when a test steps them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "game/common/KXScrollLayer.h"
#include "support/EngineFixture.h"

namespace carnival::test {

class StripFixture : public EngineFixture {
 protected:
  static constexpr float kViewWidth = 400, kViewHeight = 200;
  static constexpr float kLeft = 100, kBottom = 50;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // Page layers of these widths (named "page0", "page1", ...).
  std::vector<engine::Node*> pages(const std::vector<float>& widths, float height = 100);
  // A scroller over `subNodes`, placed by its centre so that its view's
  // lower-left corner is at (kLeft, kBottom); its scroll-stopped calls are
  // counted in `stops`.
  KXScrollLayer* stage(const std::vector<engine::Node*>& subNodes, bool endless, int margin,
                       const engine::Size& view = engine::Size(kViewWidth, kViewHeight));
  KXScrollLayer* strip(const std::vector<float>& widths, bool endless, int margin) {
    return stage(pages(widths), endless, margin);
  }
  KXScrollLayer* scroller() const { return m_strip; }

  // The world point of a point in the view's own space.
  static engine::Vec2 world(float viewX, float viewY = kViewHeight / 2) {
    return engine::Vec2(kLeft + viewX, kBottom + viewY);
  }
  // The finger goes down at the view's centre and moves by `dx` in `moves`
  // even steps spread over `ms` milliseconds; hold leaves it down.
  void hold(float dx, int64_t ms = 1000, int moves = 4);
  void lift();
  void swipe(float dx, int64_t ms, int moves = 4) {
    hold(dx, ms, moves);
    lift();
  }

  // Content x: where the row's start is, relative to the view.
  float rowX() const;
  // Endless rows: how far the ring has turned since it was staged, within
  // (-ring width / 2, ring width / 2], read from the sub-node under the
  // view's centre. Also checks that the sub-nodes cover the view and 0.3
  // view width beyond each side edge to edge in ring order.
  float ringShift() const;
  // The on-screen x (view space) of sub-node i's left edge, and whether it
  // shows.
  float subNodeX(size_t i) const;
  bool subNodeShown(size_t i) const;

  // An eased move started in this frame (markActionStart was called) ends
  // exactly after `seconds` at content x `target`, with one scroll-stopped
  // call at its last frame and none before (a row already at the target
  // still waits out the duration).
  void expectSettle(float target, double seconds);

  int stops = 0;

 private:
  engine::Scene* m_scene = nullptr;
  KXScrollLayer* m_strip = nullptr;
  std::vector<float> m_startX;
  engine::Vec2 m_finger;
};

}  // namespace carnival::test
