// The blend-equation sprite on real GL: its picture and its children under
// subtract or reverse subtract, with its own blend factors, and the
// equation in force before it back for whatever draws next.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShaderFixture.h"
#include "engine/Renderer.h"
#include "framework/core/VHSpriteBlendEquation.h"

namespace carnival::test {
namespace {

using BlendEquation = ShaderFixture;

// Picks the expected arithmetic in expected(). It is separate from Scene's int mode, and the case
// table pairs the two.
enum class Eq { ADD, SUBTRACT, REVERSE };

// The texel (200, 100, 0, 128), premultiplied, blended with the sprite's
// (ONE, ONE_MINUS_SRC_ALPHA) over (100, 100, 100, 255).
engine::Color4B expected(Eq eq) {
  // In bytes, the premultiplied source is about (100.4, 50.2, 0, 128) and the background times 1 -
  // a is (49.8, 49.8, 49.8, 127). ADD gives (150, 100, 50, 255), SUBTRACT (51, 0, 0, 255) and
  // REVERSE (0, 0, 50, 0), so red, blue and alpha tell the three equations apart.
  const double a = 128 / 255.0;
  const double src[4] = {200 / 255.0 * a, 100 / 255.0 * a, 0, a};
  const double dst[4] = {100 / 255.0, 100 / 255.0, 100 / 255.0, 1};
  double out[4];
  for (int i = 0; i < 4; ++i) {
    double s = src[i], d = dst[i] * (1 - a);
    out[i] = eq == Eq::ADD ? s + d : eq == Eq::SUBTRACT ? s - d : d - s;
  }
  // Negative differences are clamped to 0 here, as GL clamps them when it writes to a normalized
  // colour buffer.
  return reference::toBytes(reference::Rgba{out[0], out[1], out[2], out[3]});
}

// Owns the root through a RefPtr and hands out raw pointers to nodes in its tree, so those
// pointers must not be used after the Scene is gone.
class Scene {
 public:
  explicit Scene(std::string file) : m_file(std::move(file)), m_root(engine::Node::create()) {}

  VHSpriteBlendEquation* blendSprite(engine::Node* parent, float x, int mode) {
    VHSpriteBlendEquation* s = VHSpriteBlendEquation::create(m_file.c_str());
    // Mode 0 calls neither setter, so the sprite keeps the state create() gave it, which the test
    // expects to add.
    if (mode == 1) s->setBlendGlFuncSubtract();
    if (mode == 2) s->setBlendGlFuncReverseSutract();
    place(parent ? parent : m_root.get(), s, x);
    return s;
  }
  void plainSprite(engine::Node* parent, float x) {
    place(parent ? parent : m_root.get(), VHSprite::create(m_file.c_str(), true), x);
  }
  engine::Node* root() { return m_root.get(); }

 private:
  static void place(engine::Node* parent, engine::Node* child, float x) {
    // With the anchor at the corner, a 1 x 1 picture at whole x covers exactly pixel column x, so
    // each node can be read back alone.
    child->setAnchorPoint(engine::Vec2::ZERO);
    child->setPosition(engine::Vec2(x, 0));
    parent->addChild(child);
  }
  std::string m_file;
  engine::RefPtr<engine::Node> m_root;
};

TEST_F(BlendEquation, SpriteAndChildrenBlendUnderItsEquationAndLaterNodesAdd) {
  std::string file = pictureFile("half.png", 1, 1, {engine::Color4B(200, 100, 0, 128)});
  struct Case {
    int mode;
    Eq eq;
  };
  const Case cases[] = {{0, Eq::ADD}, {1, Eq::SUBTRACT}, {2, Eq::REVERSE}};
  for (const Case& c : cases) {
    // A new tree for each mode, so no sprite carries an equation over from the case before.
    Scene scene(file);
    // The child sits one pixel right of its parent; the sibling after it.
    VHSpriteBlendEquation* sprite = scene.blendSprite(nullptr, 0, c.mode);
    scene.plainSprite(sprite, 1);
    scene.plainSprite(nullptr, 2);
    // The clear colour has to stay equal to dst in expected().
    auto rt = drawInto(3, 1, engine::Color4F(100 / 255.f, 100 / 255.f, 100 / 255.f, 1), scene.root());
    EXPECT_TRUE(near(pixelAt(rt.get(), 0, 0), expected(c.eq))) << "sprite, mode " << c.mode;
    EXPECT_TRUE(near(pixelAt(rt.get(), 1, 0), expected(c.eq))) << "child, mode " << c.mode;
    EXPECT_TRUE(near(pixelAt(rt.get(), 2, 0), expected(Eq::ADD))) << "next sprite, mode " << c.mode;
    // The pixels show what was drawn; this also checks that the renderer's own record is back at
    // add.
    EXPECT_EQ(engine::Renderer::getInstance()->getBlendEquation(), engine::gl::FUNC_ADD) << c.mode;
  }
}

TEST_F(BlendEquation, ANestedSpriteGivesBackTheOuterEquation) {
  std::string file = pictureFile("half.png", 1, 1, {engine::Color4B(200, 100, 0, 128)});
  Scene scene(file);
  // Positions add up down the tree. Outer sits at 0 and reverses, its child at 1 subtracts, its
  // second child at 2 must reverse again, and the root's sprite at 3 adds. Resetting to add after
  // the inner sprite, instead of to the outer equation, would fail at pixel 2.
  VHSpriteBlendEquation* outer = scene.blendSprite(nullptr, 0, 2);
  scene.blendSprite(outer, 1, 1);
  scene.plainSprite(outer, 2);
  scene.plainSprite(nullptr, 3);
  auto rt = drawInto(4, 1, engine::Color4F(100 / 255.f, 100 / 255.f, 100 / 255.f, 1), scene.root());
  EXPECT_TRUE(near(pixelAt(rt.get(), 0, 0), expected(Eq::REVERSE)));
  EXPECT_TRUE(near(pixelAt(rt.get(), 1, 0), expected(Eq::SUBTRACT)));
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 0), expected(Eq::REVERSE)));
  EXPECT_TRUE(near(pixelAt(rt.get(), 3, 0), expected(Eq::ADD)));
  EXPECT_EQ(engine::Renderer::getInstance()->getBlendEquation(), engine::gl::FUNC_ADD);
}

}  // namespace
}  // namespace carnival::test
