#pragma once
// The parade float in tests, through the scene registry, over the bundled
// layouts, pictures and sticker skeletons of resources/ (the float base
// "basic" a 520 x 240 wagon whose corners are transparent) and the small
// character skeletons of tests/fixtures/model.
#include <string>

#include "DressFixture.h"

class P005;

namespace carnival::test {

class ParadeFixture : public DressFixture {
 protected:
  void resetRunValues() override;
  ScrollDoubleLayer* picker() const override;

  // The parade float past its dialogue with its bar in.
  P005* openParade();
  P005* parade() const;
  // Opens `category` and taps its item `index`, then lets the change settle.
  void useItem(const std::string& category, int index);
  // Scrolls the item list by drags until item `index` is well inside it,
  // then taps it.
  void pickItem(int index);
  int litStars() const;
  // The world centre of the float base's body.
  engine::Vec2 floatCentre() const;
};

}  // namespace carnival::test
