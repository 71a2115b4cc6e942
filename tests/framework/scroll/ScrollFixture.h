#pragma once
// A running scene for scroll views: pictures made by code in the scratch
// folder (a search path, the placeholder among them), views filled with
// sprite items, and drags fed through the dispatcher with one frame run
// after the press and after every move (so a drag of n moves lasts n + 1
// frames of 1/60 s).
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "framework/core/VHScrollLayer.h"
#include "support/EngineFixture.h"
#include "support/Input.h"

namespace carnival::test {

class ScrollFixture : public EngineFixture {
 protected:
  // Items stand on this line across the axis.
  static constexpr float kAcross = 100.0f;
  static constexpr float kItemThickness = 50.0f;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // The name of a w x h picture, written on first use.
  std::string picture(int w, int h);
  // One sprite item per extent (along the axis; kItemThickness across),
  // anchored at its centre. Lazy items show the placeholder until loaded.
  VHScrollItem::Items spriteItems(bool horizontal, const std::vector<float>& extents, bool lazy = false);
  // A view filled with spriteItems by initWithItems (no touch rectangle,
  // no pressed effect, items not click-able, clip on), put on stage; its
  // stop reports are counted in `stops`.
  VHHScrollLayer* horizontalView(const std::vector<float>& widths, const engine::Rect& viewRect, float spacing = 0,
                                 bool lazy = false);
  VHVScrollLayer* verticalView(const std::vector<float>& heights, const engine::Rect& viewRect, float spacing = 0,
                               bool lazy = false);
  void fill(VHScrollLayer* view, bool horizontal, const std::vector<float>& extents, const engine::Rect& viewRect,
            float spacing, bool lazy);

  // Drags from `from` by `by` in `moves` even moves, a frame after each.
  void dragBy(const engine::Vec2& from, const engine::Vec2& by, int moves);
  // Fills `view` and puts it on stage.
  VHScrollLayer* staged(VHScrollLayer* view, const std::vector<float>& extents, const engine::Rect& viewRect,
                        float spacing, bool lazy);
  // The view's coordinate along its axis.
  static float along(VHScrollLayer* view);

  int stops = 0;

 private:
  engine::Scene* m_scene = nullptr;
};

}  // namespace carnival::test
