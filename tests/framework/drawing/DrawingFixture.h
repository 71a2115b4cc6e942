#pragma once
// Pens and canvases on the process's real GL context: a running scene on a
// fresh engine, brush pictures made from code (found through a search path
// into the scratch folder, with the bundled resources behind it), pixels
// read back from render textures, and the render-queue switch put back on
// after every test. Touches go through the dispatcher (support/Input.h).
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/widgets/VHPen.h"
#include "support/EngineFixture.h"
#include "support/Input.h"

namespace engine {
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace engine

namespace carnival::test {

// A pen that records every stamp and every curve it is asked to draw.
class RecordingPen : public VHPen {
 public:
  struct Stamp {
    engine::Vec2 position;
    float rotation;
    engine::Color3B colour;
    float scale;
  };
  struct Curve {
    std::vector<engine::Vec2> points;  // 3 for a quadratic, 4 for a cubic
  };

  static RecordingPen* create(const std::string& file);

  std::vector<Stamp> stamps;
  std::vector<Curve> curves;
  std::vector<float> xs() const;

  void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                  const engine::Vec2& p3) override;
  void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2) override;

 protected:
  void _visitSprite(const engine::Vec2& position, const engine::Vec2& from, const engine::Vec2& to) override;
};

class DrawingFixture : public EngineFixture {
 protected:
  static const engine::Color4B kRed, kGreen, kBlue, kWhite, kClear;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // A w x h picture of one colour under the pictures folder; answers the name.
  std::string brush(const std::string& name, int w, int h, const engine::Color4B& colour);
  // The pixel at (x, y), y from the bottom, of what a render texture holds
  // now (queued passes are not flushed first).
  static engine::Color4B pixel(engine::RenderTexture* rt, int x, int y);
  // The pixels of a render texture, bottom row first.
  static std::vector<engine::Color4B> pixels(engine::RenderTexture* rt);
  // How many pixels have alpha above `threshold`.
  static int coveredPixels(engine::RenderTexture* rt, int threshold = 0);

 private:
  engine::Scene* m_scene = nullptr;
  std::string m_pictures;
};

// Queue mode on (true) and at once (false) as a test parameter.
std::string queueModeName(const ::testing::TestParamInfo<bool>& info);

}  // namespace carnival::test
