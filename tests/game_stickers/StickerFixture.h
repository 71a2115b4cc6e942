#pragma once
// Stickers on stage: the GL context (the drop mask is rendered), a window
// of a chosen size at the 1363 x 768 fixed-height design resolution, a
// running scene, the pictures and sounds the layer uses, and a fixed seed.
//
// The mask fixture is a 200 x 100 picture drawn by code: transparent, with
// an opaque box in its upper half (columns 80..119, rows 10..49 from the
// top, so layer points x in [80, 120), y in (50, 90]) and two lone pixels
// in its lower half: alpha 4 at column 20 and alpha 5 at column 180, both
// in row 90 (layer y in (9, 10]). Its area node sits at world (400, 300)
// with the anchor in its middle, so the layer's origin is at world
// (300, 250).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "support/JavaSideFixture.h"

namespace carnival::test {

// Points equal within `tolerance` on each axis.
::testing::AssertionResult nearly(const engine::Vec2& actual, const engine::Vec2& expected, float tolerance = 1e-3f);

class StickerFixture : public JavaSideFixture {
 protected:
  static constexpr int kMaskWidth = 200, kMaskHeight = 100;
  static constexpr float kAreaX = 400, kAreaY = 300;
  // A 20 x 20 opaque picture sticker, and the toy skeleton (its 4 x 4 face
  // at (50, 50) of the node).
  static constexpr const char* kSticker = "star.png";
  static constexpr const char* kSkeleton = "toy";
  static constexpr const char* kAddSoundFile = "sound/Common_064.mp3";
  static constexpr const char* kThrowSoundFile = "sound/Common_011.mp3";

  void SetUp() override;
  void TearDown() override;

  // Replaces the window: `frame` pixels at the 768-high design resolution.
  void openWindow(const engine::Size& frame);
  engine::Scene* scene() const { return m_scene; }

  // A picture file in the search path, pixels top row first.
  void writePixels(const std::string& name, int w, int h, const std::vector<engine::Color4B>& pixels) const;
  // The mask fixture as pixels, top row first.
  static std::vector<engine::Color4B> maskPixels();
  // A sprite of the picture `name` on stage at (x, y).
  VHSprite* addArea(const std::string& name, float x, float y);
  // The mask fixture's area and a layer over it.
  DecorationLayer* maskLayer(bool rotateAble = false, bool zoomAble = false);

  // Layer space to world space and back.
  static engine::Vec2 world(DecorationLayer* layer, const engine::Vec2& local);
  // A sticker's place in world space.
  static engine::Vec2 worldOf(engine::Node* sticker);
  // The plain file text of a save file in the writable folder.
  std::string saved(const std::string& fileName) const;
  // Writes a save file by hand: `entries` under "decos".
  void writeSave(const std::string& fileName, const std::vector<std::string>& entries) const;

 private:
  engine::Scene* m_scene = nullptr;
};

// The same, with a layer over the mask fixture ready.
class OnMaskLayer : public StickerFixture {
 protected:
  void SetUp() override;
  DecorationLayer* layer = nullptr;
};

}  // namespace carnival::test
