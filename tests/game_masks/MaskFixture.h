#pragma once
// The mask game in tests, through the scene registry, over the bundled
// resources (layouts, pictures, skeletons, sounds), with pictures a case
// writes into the scratch folder taking precedence. The bundled making
// layout puts the 500 x 360 mask picture at (470, 400) (lower left corner
// at (220, 220), the play frame and the world agree), the pen at
// (960, 470), the scissors at (960, 260), the clean tool at (960, 160) and
// the paper pieces at (195, 400), (745, 400), (470, 605), (470, 195).
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "scene_support/SceneFixture.h"

class P006;
class P006_Menu;
class P006_Show;
class ScrollBaseLayer;
class VHSprite;

namespace carnival::test {

class MaskFixture : public SceneFixture {
 protected:
  static constexpr float kMaskLeft = 220, kMaskBottom = 220;

  void SetUp() override;

  // The menu past its dialogue, its invitation loop started.
  P006_Menu* openMenu();
  static int storedMaskNum();
  static void storeMaskNum(int n);
  // Mask making of mask `n`, the pen in and enabled.
  P006* openMaking(int n = 1);
  P006* making() const;
  // Skips tracing and cutting: the tools go, the colour stage begins and
  // its picker is in.
  void toColourStage();
  // The icon of item `index` in a one-level picker; null when not listed.
  static VHSprite* itemIcon(ScrollBaseLayer* picker, int index);
  // Taps the item (after the picker's own 300-ms tap throttle).
  void tapItem(ScrollBaseLayer* picker, int index);
  // Drags item `index` out of the picker and releases it at `to` (world).
  void dropItemAt(ScrollBaseLayer* picker, int index, const engine::Vec2& to);
  // Press, moves along the points with a frame after each, release.
  void stroke(const std::vector<engine::Vec2>& points, int stepsPerLeg = 8);
  // A picture of w x h, transparent but for the rectangle of `rect` (y up).
  bool writeBarPicture(const std::string& path, int w, int h, const engine::Rect& rect, const engine::Color4B& colour);
};

}  // namespace carnival::test
