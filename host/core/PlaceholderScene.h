#pragma once
// What the placeholder application shows: a coloured backdrop over the
// visible area, a lighter panel in its middle, and a marker that jumps to
// every finger down or move, so scripted input shows in the screenshots.
#include "engine/Color.h"
#include "engine/Scene.h"

namespace engine {
class LayerColor;
}

namespace carnival::host {

class PlaceholderScene : public engine::Scene {
 public:
  static constexpr float kMarkerSide = 40;
  static const engine::Color4B kBackdrop;
  static const engine::Color4B kPanel;
  static const engine::Color4B kMarker;

  static PlaceholderScene* create();
  bool init() override;

 private:
  void showMarker(const engine::Vec2& location);

  engine::LayerColor* m_marker = nullptr;  // a child
};

}  // namespace carnival::host
