// The touch-aware 3D model node: creation, the touch ray, animations, the
// debug box and copies.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/ActionInterval.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "framework/widgets/DrawNode3D.h"
#include "framework/widgets/VHSprite3D.h"

#include "support/EngineFixture.h"
#include "support/Input.h"

using namespace engine;

namespace carnival::test {
namespace {

// Drives a model node the way a game would: built from a file, put into a running scene, tapped,
// animated, given a debug box and cloned. Touch tests first call onStage, which installs a click
// handler that raises the shared counter, and then hits, which taps a point and compares that
// counter before and after. A hit therefore means that the whole path from input to handler
// worked. Tests about creation, cameras, copies and rectangles build the model directly and read
// its state back.
constexpr const char* kGltf = "tests/fixtures/engine_3d/cube.gltf";
constexpr const char* kObj = "tests/fixtures/engine_3d/cube.obj";
constexpr const char* kPicture = "tests/fixtures/engine_3d/cube.png";

class Model3DNode : public EngineFixture {
 protected:
  // A click-able model on stage at `at`, turned and scaled; clicks counted.
  VHSprite3D* onStage(const char* file, Camera* camera, const Vec2& at, float rotation, const Vec2& scale) {
    VHSprite3D* model = VHSprite3D::create(file, camera);
    // A failed creation is passed on before any setter runs, so the caller's ASSERT_NE reports it
    // instead of a crash in here.
    if (!model) return nullptr;
    model->setPosition(at);
    model->setRotation(rotation);
    model->setScale(scale.x, scale.y);
    // The handler captures the fixture, so the model may only be tapped while the test that made
    // it is running.
    model->setOnClick([this](Node*, VHTouchEvent*) { ++clicks; });
    Scene* scene = Scene::create();
    scene->addChild(model);
    runScene(scene);
    return model;
  }
  // Whether a tap at the world point clicks the model.
  bool hits(const Vec2& world) {
    // The result is relative to the count before the tap, so one test can call this many times.
    // The frame has to run before the count is read again.
    const int before = clicks;
    tap(world);
    step();
    return clicks > before;
  }

  // Only grows during a test. GoogleTest builds a new fixture object for every test, so each
  // starts from 0.
  int clicks = 0;
};

TEST_F(Model3DNode, CreatesFromTheModelWithItsSizeAndKind) {
  VHSprite3D* model = VHSprite3D::create(kObj, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getContentSize(), Size(100, 100));
  EXPECT_EQ(model->getModelFileName(), kObj);
  EXPECT_EQ(model->getModelTextureFileName(), "");
  EXPECT_EQ(model->getMeshByIndex(0)->getTexture(), nullptr);
  EXPECT_EQ(VHBase::nodeVHInstanceType(model), VHBase::kInstanceSprite3D);
  // A plain Sprite3D of the same file is of the other kind, so the kind depends on the node's
  // class and not on the model.
  EXPECT_EQ(VHBase::nodeVHInstanceType(Sprite3D::create(kObj)), VHBase::kInstanceOther);

  VHSprite3D* textured = VHSprite3D::create(kObj, kPicture, nullptr);
  ASSERT_NE(textured, nullptr);
  EXPECT_EQ(textured->getModelTextureFileName(), kPicture);
  // Pointer equality: the mesh has to use the very texture the cache holds for this path, not a
  // second one loaded from the same picture.
  EXPECT_EQ(textured->getMeshByIndex(0)->getTexture(), TextureCache::getInstance()->addImage(kPicture));
  // The picture operations of the mixin leave a model as it is.
  textured->loadSpriteTexture(true);
  textured->unloadSpriteTexture();
  textured->loadSpriteTextureAddSuffix("_", "on", false);
  textured->loadSpriteTextureRemoveSuffix("_", false);
  EXPECT_EQ(textured->getMeshByIndex(0)->getTexture(), TextureCache::getInstance()->addImage(kPicture));
  // Covers the two creations as well as the picture calls, which have to do nothing without
  // logging.
  EXPECT_EQ(platform::log::captured().size(), 0u);

  for (const char* bad : {"tests/fixtures/engine_3d/malformed.gltf", "tests/fixtures/engine_3d/truncated.glb"}) {
    // Cleared for each file, so the two lines expected below belong to this file's two creations,
    // with and without a picture.
    platform::log::clearCapture();
    EXPECT_EQ(VHSprite3D::create(bad, nullptr), nullptr) << bad;
    EXPECT_EQ(VHSprite3D::create(bad, kPicture, nullptr), nullptr) << bad;
    EXPECT_EQ(platform::log::captured().size(), 2u) << bad;  // one a try
  }
}

TEST_F(Model3DNode, HoldsItsCameraCounted) {
  RefPtr<Camera> first = Camera::createPerspective(60, 1, 1, 100);
  RefPtr<Camera> second = Camera::createPerspective(60, 1, 1, 100);
  step();  // only the holders above keep the cameras
  // Measured rather than taken as 1, so that the checks below count only what the model adds or
  // gives back.
  const unsigned base = first->getReferenceCount();
  {
    RefPtr<VHSprite3D> model = VHSprite3D::create(kObj, first.get());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getCamera3d(), first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    // Setting the camera the model already holds has to leave the count even: no second retain,
    // and no release that could drop the last reference.
    model->setCamera3d(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    model->setCamera3d(second.get());
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base + 1);
  }
  step();  // the pool lets go of the model, and the model of its camera
  EXPECT_EQ(second->getReferenceCount(), base);
}

struct TouchCase {
  const char* name;
  Vec2 local;  // in the model's own coordinates (its box is -50..50)
  bool hits;
};

// The points are given in the model's own space and sent through its transform, so they stay
// readable despite the turn of 30 and the uneven scale. Local (55, 0) lands 110 points from the
// centre where the half width is 100, while (0, -55) lands 27.5 away where the half height is 25,
// a margin of only 2.5 points.
TEST_F(Model3DNode, TouchRayMeetsTheTurnedScaledBox) {
  VHSprite3D* model = onStage(kGltf, nullptr, Vec2(400, 300), 30, Vec2(2, 0.5f));
  ASSERT_NE(model, nullptr);
  const TouchCase cases[] = {
      {"centre", {0, 0}, true},
      {"near a corner", {47, 47}, true},
      {"near the opposite corner", {-47, -47}, true},
      {"right of it", {55, 0}, false},
      {"below it", {0, -55}, false},
      {"beyond a corner", {53, 53}, false},
  };
  for (const TouchCase& c : cases) EXPECT_EQ(hits(model->convertToWorldSpace(c.local)), c.hits) << c.name;
  // Axis-aligned thinking would get these wrong: inside the parent-space
  // bounding box, outside the turned model.
  const Rect bounds = model->getBoundingBox();
  // Half extents of 100 by 25 turned by 30 degrees give bounds of about 99 by 72 around the
  // centre. The turned model touches the edges of these bounds but does not reach their corners.
  EXPECT_FALSE(hits(Vec2(bounds.getMaxX() - 3, bounds.getMaxY() - 3)));
}

TEST_F(Model3DNode, OwnCameraDecidesWhatATouchSees) {
  // A perspective camera straight above the model: the window's centre
  // looks at the model, wherever the model stands in the design space.
  const Size window = director()->getWinSize();
  RefPtr<Camera> camera = Camera::createPerspective(60, window.width / window.height, 1, 2000);
  // Looks straight down from 800 above the model's plane with y up, so the ray through the middle
  // of the window meets the plane at (300, 200), the model's position.
  camera->lookAt(Vec3(300, 200, 800), Vec3(300, 200, 0), Vec3(0, 1, 0));
  VHSprite3D* model = onStage(kGltf, camera.get(), Vec2(300, 200), 20, Vec2(2, 2));
  ASSERT_NE(model, nullptr);
  // The checks tell the two cameras apart only while this point is well away from (300, 200). A
  // window size that brings the two together would break them.
  const Vec2 centre(window.width / 2, window.height / 2);
  EXPECT_TRUE(hits(centre));
  EXPECT_FALSE(hits(Vec2(300, 200)));  // where the default camera would look
  // Half the window's height spans 800 * tan(30 degrees), about 462 units, at the model's plane.
  // The 150 points have to map to more than the model's reach at scale 2.
  EXPECT_FALSE(hits(centre + Vec2(150, 0)));
  // Without its own camera the scene's default camera takes over.
  model->setCamera3d(nullptr);
  EXPECT_TRUE(hits(Vec2(300, 200)));
  EXPECT_FALSE(hits(centre));
}

TEST_F(Model3DNode, WithoutAnyCameraATouchMisses) {
  VHSprite3D* model = VHSprite3D::create(kObj, nullptr);
  ASSERT_NE(model, nullptr);
  // The model was never moved, so the touch is at its own position and the miss comes from the
  // lack of a camera, not from the place.
  Touch touch(0, Vec2(0, 0));
  EXPECT_FALSE(model->containsTouchLocation(&touch));  // no scene runs yet
}

TEST_F(Model3DNode, CustomBoxWinsOverHiddenMeshesUntilCancelled) {
  VHSprite3D* model = onStage(kObj, nullptr, Vec2(300, 300), 0, Vec2(1, 1));
  ASSERT_NE(model, nullptr);
  model->getMeshByIndex(0)->setVisible(false);
  // The computed box takes in visible meshes only, so hiding the mesh leaves it empty.
  EXPECT_TRUE(model->getTouchAABB().isEmpty());
  EXPECT_FALSE(hits(Vec2(300, 300)));  // an empty box is nothing to touch
  model->setCustomizeTouchAABB(AABB(Vec3(-20, -20, -20), Vec3(20, 20, 20)));
  EXPECT_TRUE(hits(Vec2(300, 300)));
  // 30 points from the centre is outside the custom box of 20 but inside the mesh's box of 50, so
  // this one point tells which box is in use.
  EXPECT_FALSE(hits(Vec2(330, 300)));
  model->getMeshByIndex(0)->setVisible(true);  // mesh changes do not reach a custom box
  EXPECT_FALSE(hits(Vec2(330, 300)));
  model->cancelCustomizeTouchAABB();
  EXPECT_TRUE(hits(Vec2(330, 300)));
}

TEST_F(Model3DNode, TouchBoxFollowsTheAnimation) {
  VHSprite3D* model = onStage(kGltf, nullptr, Vec2(300, 300), 0, Vec2(1, 1));
  ASSERT_NE(model, nullptr);
  // The slide moves the model node to x 100 at 1 s.
  ASSERT_NE(model->playAnimation(1, 0, 1, false), nullptr);
  step(2);
  // The box of -50..50 has moved by 100 to 50..150. World x 430 is 130 in the model and hits,
  // while x 255 is -45, which was inside before the slide.
  EXPECT_EQ(model->getTouchAABB().getMin().x, 50);
  EXPECT_TRUE(hits(Vec2(430, 300)));
  EXPECT_FALSE(hits(Vec2(300 - 45, 300)));
}

TEST_F(Model3DNode, PlayAnimationRepeatsAsCounted) {
  VHSprite3D* model = onStage(kGltf, nullptr, Vec2(300, 300), 0, Vec2(1, 1));
  ASSERT_NE(model, nullptr);
  // Three runs of 2 seconds end at 6 seconds: the action still runs after 5.9 and is gone after
  // 6.1.
  Action* three = model->playAnimation(0, 2, 3, true);
  ASSERT_NE(three, nullptr);
  step();
  advance(5.9);
  EXPECT_EQ(model->getNumberOfRunningActions(), 1u);
  advance(0.2);
  EXPECT_EQ(model->getNumberOfRunningActions(), 0u);

  // Zero and negative counts both mean without end; 60 seconds would be 30 runs. The second round
  // still finds one action because it stops the first round's.
  for (int count : {0, -1}) {
    Action* forever = model->playAnimation(kGltf, "slide", 0, 2, count, true);
    ASSERT_NE(forever, nullptr) << count;
    advance(60);
    EXPECT_EQ(model->getNumberOfRunningActions(), 1u) << count;
    EXPECT_FALSE(forever->isDone()) << count;
  }
  // Stop others stops the one running for ever before the next starts.
  ASSERT_NE(model->playAnimation(0, 1, 1, true), nullptr);
  EXPECT_EQ(model->getNumberOfRunningActions(), 1u);
}

TEST_F(Model3DNode, AnimationThatDoesNotLoadChangesNothing) {
  VHSprite3D* model = onStage(kGltf, nullptr, Vec2(300, 300), 0, Vec2(1, 1));
  ASSERT_NE(model, nullptr);
  // A long action that stands for the others. Both failing calls ask to stop the others, so it
  // survives only if the animation is loaded before anything is stopped.
  Action* wait = DelayTime::create(100);
  wait->setTag(7);
  model->runAction(wait);
  platform::log::clearCapture();
  EXPECT_EQ(model->playAnimation("", "spin", 0, 1, 1, true), nullptr);
  EXPECT_EQ(model->playAnimation(kObj, "", 0, 1, 1, true), nullptr);
  EXPECT_EQ(platform::log::captured().size(), 2u);
  EXPECT_EQ(model->getActionByTag(7), wait);
  // A model without animations has no default one either.
  VHSprite3D* still = VHSprite3D::create(kObj, nullptr);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->playAnimation(0, 1, 1, false), nullptr);
}

TEST_F(Model3DNode, DebugBoxIsOneChildWhileOn) {
  VHSprite3D* model = onStage(kGltf, nullptr, Vec2(300, 300), 0, Vec2(1, 1));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getChildrenCount(), 0u);
  model->setDebugDrawEnabled(true);
  // Switching on twice must not add a second box.
  model->setDebugDrawEnabled(true);
  ASSERT_EQ(model->getChildrenCount(), 1u);
  // Held here so that the node outlives its removal. That also keeps its address taken, so the
  // later inequality proves that a new node was made.
  RefPtr<DrawNode3D> first = model->getDebugDrawNode();
  ASSERT_TRUE(first);
  EXPECT_EQ(model->getChildren()[0], first.get());
  step(3);
  // 12 edges with 2 ends each make 24 vertices.
  EXPECT_EQ(first->getVertexCount(), 24);  // redrawn, not added to, every frame
  model->setDebugDrawEnabled(false);
  EXPECT_EQ(model->getChildrenCount(), 0u);
  EXPECT_EQ(model->getDebugDrawNode(), nullptr);
  EXPECT_EQ(first->getParent(), nullptr);
  step();  // the update stays scheduled and draws nothing
  model->setDebugDrawEnabled(true);
  ASSERT_EQ(model->getChildrenCount(), 1u);
  EXPECT_NE(model->getDebugDrawNode(), first.get());
  EXPECT_TRUE(model->isDebugDrawEnabled());
}

TEST_F(Model3DNode, DrawNodeGrowsByDoublingAndClearKeepsTheRoom) {
  DrawNode3D* lines = DrawNode3D::create();
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->getCapacity(), 512);
  Vec3 corners[8];
  AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)).getCorners(corners);
  // 21 cubes need 504 vertices and fit into 512; the next one needs 528 and makes the buffer grow.
  for (int i = 0; i < 21; ++i) lines->drawCube(corners, Color4F(0, 1, 0, 1));
  EXPECT_EQ(lines->getVertexCount(), 21 * 24);
  EXPECT_EQ(lines->getCapacity(), 512);
  lines->drawCube(corners, Color4F(0, 1, 0, 1));
  EXPECT_EQ(lines->getVertexCount(), 22 * 24);
  EXPECT_EQ(lines->getCapacity(), 1024);
  lines->clear();
  EXPECT_EQ(lines->getVertexCount(), 0);
  EXPECT_EQ(lines->getCapacity(), 1024);
  // The argument is room for further vertices, not a total. Growth is by the larger of the present
  // capacity and the request: 512 + 512 gave 1024 above, and 1024 + 2000 gives 3024 here.
  lines->ensureCapacity(2000);
  EXPECT_EQ(lines->getCapacity(), 3024);
}

TEST_F(Model3DNode, CloneKeepsModelAndTextureButNoCamera) {
  RefPtr<Camera> camera = Camera::createPerspective(60, 1, 1, 100);
  VHSprite3D* model = VHSprite3D::create(kObj, kPicture, camera.get());
  ASSERT_NE(model, nullptr);
  model->setPosition(120, 80);
  model->setScale(1.5f);
  model->setOpacity(100);
  model->setColor(Color3B(10, 20, 30));
  model->setDebugDrawEnabled(true);
  // The cast checks that the copy is a touch-aware model too and not just its base class.
  auto* copy = dynamic_cast<VHSprite3D*>(model->clone(true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getModelFileName(), kObj);
  EXPECT_EQ(copy->getModelTextureFileName(), kPicture);
  EXPECT_EQ(copy->getMeshByIndex(0)->getTexture(), model->getMeshByIndex(0)->getTexture());
  // The original does hold a camera, so this shows that it is left out on purpose and has to be
  // set on the copy again.
  EXPECT_EQ(copy->getCamera3d(), nullptr);
  EXPECT_EQ(copy->getPosition(), Vec2(120, 80));
  EXPECT_EQ(copy->getScale(), 1.5f);
  EXPECT_EQ(copy->getOpacity(), 100);
  EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(copy->getChildrenCount(), 0u);  // the debug box is no part of the look
  EXPECT_FALSE(copy->isDebugDrawEnabled());
}

TEST_F(Model3DNode, ContentRectsWithAndWithoutAParent) {
  VHSprite3D* model = VHSprite3D::create(kObj, nullptr);
  ASSERT_NE(model, nullptr);
  model->setPosition(200, 100);
  model->setScale(2);
  EXPECT_EQ(model->getContentScaleSize(), Size(200, 200));
  // The content is centred on the position: 100 at scale 2 is 200 wide, so it starts at 200 - 100
  // = 100 and 100 - 100 = 0.
  EXPECT_EQ(model->getContentRectInWorld(), Rect(100, 0, 200, 200));
  // In the node's own space neither position nor scale counts, so this stays the same under a
  // parent as well.
  EXPECT_EQ(model->getContentRectInNode(), Rect(-50, -50, 100, 100));
  Node* parent = Node::create();
  parent->setPosition(10, 20);
  parent->addChild(model);
  // The parent's offset of (10, 20) is added to the rectangle from before.
  EXPECT_EQ(model->getContentRectInWorld(), Rect(110, 20, 200, 200));
  EXPECT_EQ(model->getContentRectInNode(), Rect(-50, -50, 100, 100));
}

}  // namespace
}  // namespace carnival::test
