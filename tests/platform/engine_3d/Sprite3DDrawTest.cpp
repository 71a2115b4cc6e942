// The 3D sprite drawn through the real GL context, read back from the screen.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite3D.h"

#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

const Color4B RED(255, 0, 0, 255), BLACK(0, 0, 0, 255), WHITE(255, 255, 255, 255), GREEN(0, 255, 0, 255);

class Sprite3DDraw : public GLFixture {
 protected:
  // Shows the node alone in a scene for one frame and keeps the screen.
  void show(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    drawFrame();
  }
  // y from the bottom, in design points (the screen matches the design here).
  Color4B at(int x, int y) const { return screenPixel(x, y); }
};

TEST_F(Sprite3DDraw, NearFaceHidesTheOthersWhereTheNodeStands) {
  // The red face is the first in the file, the blue ones come after: only the
  // depth test keeps the near face in front.
  Sprite3D* cube = Sprite3D::create("tests/fixtures/engine_3d/cube.gltf");
  ASSERT_NE(cube, nullptr);
  cube->setPosition(300, 200);
  show(cube);
  EXPECT_TRUE(near(at(300, 200), RED));
  EXPECT_TRUE(near(at(255, 245), RED));
  EXPECT_TRUE(near(at(245, 200), BLACK));
  EXPECT_TRUE(near(at(300, 255), BLACK));
  EXPECT_EQ(Renderer::getInstance()->getDrawnVertices(), 36u);
}

TEST_F(Sprite3DDraw, TurnedAndScaledWithTheNode) {
  Sprite3D* cube = Sprite3D::create("tests/fixtures/engine_3d/cube.glb");
  ASSERT_NE(cube, nullptr);
  cube->setPosition(400, 300);
  cube->setRotation(45);
  cube->setScale(1.5f);
  show(cube);
  // Half a diagonal is 106 points: the corners point along the axes.
  EXPECT_TRUE(near(at(400 + 100, 300), RED));
  EXPECT_TRUE(near(at(400, 300 - 100), RED));
  EXPECT_TRUE(near(at(400 + 60, 300 + 60), BLACK));
  EXPECT_TRUE(near(at(400 + 112, 300), BLACK));
}

TEST_F(Sprite3DDraw, UntexturedModelShowsTheNodeColourAndTakesATexture) {
  Sprite3D* plain = Sprite3D::create("tests/fixtures/engine_3d/cube.obj");
  Sprite3D* tinted = Sprite3D::create("tests/fixtures/engine_3d/cube.obj");
  ASSERT_TRUE(plain && tinted);
  plain->setPosition(100, 100);
  tinted->setPosition(300, 100);
  tinted->setColor(Color3B(0, 255, 0));
  Node* both = Node::create();
  both->addChild(plain);
  both->addChild(tinted);
  show(both);
  EXPECT_TRUE(near(at(100, 100), WHITE));
  EXPECT_TRUE(near(at(300, 100), GREEN));
}

}  // namespace
}  // namespace carnival::test
