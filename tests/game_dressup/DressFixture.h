#pragma once
// The dress-up games in tests, through the scene registry, over the small
// layouts of tests/fixtures/dressup (the character's place "model" at
// (400, 100) at scale 0.6, so Pirra's touch box is 108 x 438 from
// (346, 100); "light"; "light_mask", a 200 x 200 opaque square centred on
// (300, 400); "particleend" with one system; "particleidle"; and for the
// guests "mode_layer" with "princess" at (300, 200) and "prince" at
// (700, 200)), the small skeletons of tests/fixtures/model (Pirra with the
// slots of the hair, crown, dress and shoes; the guests) and the bundled
// resources for the rest (picker, icons, Dudu, sounds, particles, the star
// dialog).
#include <string>

#include "engine/Geometry.h"
#include "scene_support/SceneFixture.h"

class DressLayer;
class Model;
class P001;
class P002;
class ScrollDoubleLayer;
class VHSprite;

namespace carnival::test {

class DressFixture : public SceneFixture {
 protected:
  // The world centre of the mask square.
  static constexpr float kMaskX = 300, kMaskY = 400;

  void SetUp() override;
  void resetRunValues() override;

  // Pirra's dress-up, on stage with its picker in (its first display done).
  P001* openPirra();
  // The guests' dress-up after `mode` ("princess" or "prince") was tapped,
  // with the first guest, the picker and the guest column in.
  P002* openGuests(const char* mode = "princess");
  // The guests' dress-up with its mode buttons in, before a choice.
  P002* openModeChoice();

  DressLayer* dress() const;
  // The scene's two-level picker.
  virtual ScrollDoubleLayer* picker() const;
  Model* model() const;

  // Opens a category of the picker by a tap and lets its items come in.
  void openCategory(const std::string& category);
  // The icon of item `index` of the open category; null when not listed.
  VHSprite* itemIcon(int index) const;
  // Taps item `index` of the open category.
  void tapItem(int index);
  // Drags item `index` out of the picker and releases it at `to` (world),
  // then lets the drop finish.
  void dropItemAt(int index, const engine::Vec2& to);
  // Opens `category` and taps its item `index`, then lets the change's
  // effects settle.
  void dressWith(const std::string& category, int index);
  // The middle of the character's touch box, in the world.
  engine::Vec2 modelCentre() const;
  // Taps the next button and runs until the stars are awarded.
  int finish();
};

}  // namespace carnival::test
