/*
 * Sets up mask game scenes for the tests and drives them with simulated touches and clock steps.
 * The openers start a scene and run it until it takes input; the mask number reaches mask making
 * through the user settings, so it is stored before that scene opens. The picker helpers find an
 * icon by its index and then tap or drag it.
 */
#include "MaskFixture.h"

#include <filesystem>
#include <vector>

#include "app/KXActionHelper.h"
#include "engine/Image.h"
#include "engine/UserSettings.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/P006.h"
#include "game/dressup/P006_Menu.h"
#include "game/dressup/P006_Show.h"
#include "support/Input.h"

namespace carnival::test {

void MaskFixture::SetUp() {
  SceneFixture::SetUp();
  searchPaths({"resources/"});
}

P006_Menu* MaskFixture::openMenu() {
  openScene(GameNumber::P006);
  // EXPECT rather than ASSERT, because googletest's fatal assertions need a function returning
  // void; callers check the returned pointer instead.
  EXPECT_TRUE(skipDialogue());
  // The loop's first step runs with the next frame.
  step();
  return sceneAs<P006_Menu>();
}

// Gives 0 when no mask has been stored.
int MaskFixture::storedMaskNum() {
  return engine::UserSettings::getInstance()->getIntegerForKey(P006_Menu::kMaskNumKey, 0);
}

void MaskFixture::storeMaskNum(int n) {
  engine::UserSettings::getInstance()->setIntegerForKey(P006_Menu::kMaskNumKey, n);
}

P006* MaskFixture::openMaking(int n) {
  storeMaskNum(n);
  openScene(GameNumber::P023);
  // In after 0.5 s for 0.5 s, enabled 0.5 s after arriving.
  advance(1.6);
  return making();
}

P006* MaskFixture::making() const { return sceneAs<P006>(); }

// A failed ASSERT leaves only this function, so the calling test still runs on.
void MaskFixture::toColourStage() {
  P006* scene = making();
  ASSERT_NE(scene, nullptr);
  for (VHBase* tool : {static_cast<VHBase*>(scene->pen), static_cast<VHBase*>(scene->scissors)})
    if (tool) tool->nodeInstance()->removeFromParent();
  // The nodes have left the scene, so the scene's pointers to them are cleared before the next
  // stage begins.
  scene->pen = nullptr;
  scene->scissors = nullptr;
  // As the finished tracing leaves it.
  scene->maskPicture->setVisible(true);
  scene->beginColorStage();
  advance(1.5);
}

// The index is matched against the frame's user tag, not the position in the list. Null also
// covers a missing picker and an icon that is not a VHSprite.
VHSprite* MaskFixture::itemIcon(ScrollBaseLayer* picker, int index) {
  if (!picker) return nullptr;
  for (const auto& item : picker->getCategoryItems()) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (frame && static_cast<int>(frame->getUserTag()) == index)
      return dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
  }
  return nullptr;
}

void MaskFixture::tapItem(ScrollBaseLayer* picker, int index) {
  VHSprite* icon = itemIcon(picker, index);
  ASSERT_NE(icon, nullptr) << "item " << index;
  advance(0.35);
  tapNode(icon);
}

void MaskFixture::dropItemAt(ScrollBaseLayer* picker, int index, const engine::Vec2& to) {
  VHSprite* icon = itemIcon(picker, index);
  ASSERT_NE(icon, nullptr) << "item " << index;
  advance(0.35);
  dragNodeTo(icon, to, 20);
  advance(0.6);
}

void MaskFixture::stroke(const std::vector<engine::Vec2>& points, int stepsPerLeg) {
  if (points.empty()) return;
  press(1, points.front());
  step();
  for (size_t i = 1; i < points.size(); ++i) {
    for (int k = 1; k <= stepsPerLeg; ++k) {
      // Interpolates within the leg: from x 440 to 590 in 8 steps, each move adds 18.75, and k = 8
      // lands exactly on the point.
      move(1, points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(k) / stepsPerLeg));
      step();
    }
  }
  release(1, points.back());
  step();
}

bool MaskFixture::writeBarPicture(const std::string& path, int w, int h, const engine::Rect& rect,
                                  const engine::Color4B& colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
  for (int row = 0; row < h; ++row) {
    // Image rows run downwards while `rect` has y up, so the row is flipped and sampled at the
    // pixel's centre. With h = 360 and a rect from y 170 to 190, rows 170 to 189 are filled (y
    // 189.5 down to 170.5).
    const float y = static_cast<float>(h - 1 - row) + 0.5f;
    for (int x = 0; x < w; ++x) {
      if (!rect.containsPoint(engine::Vec2(x + 0.5f, y))) continue;
      uint8_t* p = &pixels[(static_cast<size_t>(row) * w + x) * 4];
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
    }
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  return image->initWithRawData(pixels.data(), pixels.size(), w, h, true, false) && image->saveToFile(path, false);
}

}  // namespace carnival::test
