// The debug box of the 3D model node, drawn through the real GL context.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLContext.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "framework/widgets/DrawNode3D.h"
#include "framework/widgets/VHSprite3D.h"

#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

const Color4B GREEN(0, 255, 0, 255), BLACK(0, 0, 0, 255);

class DebugBoxDraw : public GLFixture {
 protected:
  void frame() { drawFrame(); }
  // y from the bottom, in design points (the screen matches the design here).
  Color4B at(int x, int y) const { return screenPixel(x, y); }
  // Green at the column or a neighbour: where a line's pixels fall is the
  // rasteriser's choice within a pixel.
  bool greenNear(int x, int y) const {
    for (int dx = -1; dx <= 1; ++dx)
      if (near(at(x + dx, y), GREEN, 8)) return true;
    return false;
  }
};

TEST_F(DebugBoxDraw, GreenEdgesAroundTheTouchBoxAndAgainAfterTheForeground) {
  VHSprite3D* model = VHSprite3D::create("tests/fixtures/engine_3d/cube.obj", nullptr);
  ASSERT_NE(model, nullptr);
  model->getMeshByIndex(0)->setVisible(false);  // only the box shows
  model->setCustomizeTouchAABB(AABB(Vec3(-80, -60, -10), Vec3(80, 60, 10)));
  model->setPosition(300.5f, 200.5f);
  model->setDebugDrawEnabled(true);
  Scene* scene = Scene::create();
  scene->addChild(model);
  Director::getInstance()->runWithScene(scene);
  frame();  // the update draws the box
  frame();
  EXPECT_TRUE(greenNear(380, 200)) << "right edge";
  EXPECT_TRUE(greenNear(220, 230)) << "left edge";
  EXPECT_TRUE(near(at(300, 200), BLACK)) << "inside";
  EXPECT_TRUE(near(at(390, 200), BLACK)) << "outside";
  bool top = false;
  for (int dy = -1; dy <= 1; ++dy) top = top || near(at(300, 260 + dy), GREEN, 8);
  EXPECT_TRUE(top) << "top edge";
  EXPECT_EQ(Renderer::getInstance()->getDrawnVertices(), 24u);

  DrawNode3D* box = model->getDebugDrawNode();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->getVertexBuffer(), 0u);
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
  EXPECT_NE(box->getVertexBuffer(), 0u);
  frame();
  EXPECT_TRUE(greenNear(380, 200)) << "right edge after the foreground";
  EXPECT_TRUE(near(at(300, 200), BLACK));
}

TEST_F(DebugBoxDraw, BoxFollowsTheTurnedNode) {
  VHSprite3D* model = VHSprite3D::create("tests/fixtures/engine_3d/cube.obj", nullptr);
  ASSERT_NE(model, nullptr);
  model->getMeshByIndex(0)->setVisible(false);
  model->setCustomizeTouchAABB(AABB(Vec3(-100, -2, -10), Vec3(100, 2, 10)));
  model->setPosition(400, 300);
  model->setRotation(-90);  // the long box stands upright
  model->setDebugDrawEnabled(true);
  Scene* scene = Scene::create();
  scene->addChild(model);
  Director::getInstance()->runWithScene(scene);
  frame();
  frame();
  EXPECT_TRUE(greenNear(400, 350));
  EXPECT_TRUE(near(at(450, 300), BLACK));
  EXPECT_TRUE(near(at(360, 302), BLACK));
}

}  // namespace
}  // namespace carnival::test
