#pragma once
// The scratch-off and colouring layers on the process's real GL context: a
// running scene on a fresh engine, pictures made from code in a scratch
// folder searched before the bundled resources (which hold the brush), the
// game utilities' throttles cleared, and the render-queue switch and the
// read-back switch put back after every test.
//
// A host node, as the scenes have, takes the player's touches from the
// dispatcher and hands them on to a layer (support/Input.h injects them);
// `stroke` drags a finger with one frame after every step, so the layers'
// per-frame work runs between the moves.
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHTouchEvent.h"
#include "support/EngineFixture.h"
#include "support/GLFixture.h"
#include "support/Input.h"

namespace engine {
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace engine

namespace carnival::test {

// What a host node does with the touches it accepted.
struct TouchHandlers {
  std::function<void(VHTouchEvent*)> began, moved, ended;
};

class LayersFixture : public EngineFixture {
 protected:
  static const engine::Color4B kRed, kGreen, kBlue, kWhite, kClear;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }

  // A w x h picture under the pictures folder, straight alpha, the colour of
  // each pixel given by (x, y) with y from the top; answers the name.
  std::string picture(const std::string& name, int w, int h,
                      const std::function<engine::Color4B(int x, int y)>& colourAt);
  std::string solidPicture(const std::string& name, int w, int h, const engine::Color4B& colour);

  // A full-window host node in front of everything that accepts every touch
  // and hands it on.
  VHLayer* addHost(const TouchHandlers& handlers);
  // Press at the first point, move through the others, release at the last;
  // one frame after each.
  void stroke(const std::vector<engine::Vec2>& points);
  // `steps` even moves from `from` to `to`, as one stroke.
  void strokeLine(const engine::Vec2& from, const engine::Vec2& to, int steps);

  // Pixels of a render texture as it holds them now, bottom row first.
  static std::vector<engine::Color4B> pixels(engine::RenderTexture* rt);
  // The pixel at (x, y), y from the bottom.
  static engine::Color4B pixel(engine::RenderTexture* rt, int x, int y);
  // How many pixels have alpha above `threshold`.
  static int covered(engine::RenderTexture* rt, int threshold = 0);

  // Clears the rect (texture pixels, y from the bottom) out of a render
  // texture at once, as a finished stroke would.
  static void cutOut(engine::RenderTexture* rt, const engine::Rect& rect);

 private:
  engine::Scene* m_scene = nullptr;
  std::string m_pictures;
};

// Queue mode on (true) and at once (false) as a test parameter.
std::string queueModeName(const ::testing::TestParamInfo<bool>& info);

}  // namespace carnival::test
