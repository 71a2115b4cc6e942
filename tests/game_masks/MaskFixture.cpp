#include "MaskFixture.h"

#include "engine/UserSettings.h"
#include "game/dressup/P006_Menu.h"

namespace carnival::test {

void MaskFixture::SetUp() {
  SceneFixture::SetUp();
  searchPaths({"resources/"});
}

P006_Menu* MaskFixture::openMenu() {
  openScene(GameNumber::P006);
  EXPECT_TRUE(skipDialogue());
  // The loop's first step runs with the next frame.
  step();
  return sceneAs<P006_Menu>();
}

int MaskFixture::storedMaskNum() {
  return engine::UserSettings::getInstance()->getIntegerForKey(P006_Menu::kMaskNumKey, 0);
}

}  // namespace carnival::test
