#pragma once
// The mask game in tests, through the scene registry, over the bundled
// resources (layouts, pictures, skeletons, sounds), with pictures a case
// writes into the scratch folder taking precedence.
#include "scene_support/SceneFixture.h"

class P006_Menu;

namespace carnival::test {

class MaskFixture : public SceneFixture {
 protected:
  void SetUp() override;

  // The menu past its dialogue, its invitation loop started.
  P006_Menu* openMenu();
  static int storedMaskNum();
};

}  // namespace carnival::test
