// Loading models and animations, meshes and boxes of the 3D sprite.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/AABB.h"
#include "engine/ActionInterval.h"
#include "engine/Animate3D.h"
#include "engine/Animation3D.h"
#include "engine/Sprite3D.h"
#include "engine/Texture2D.h"

#include "support/EngineFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

// Loads one cube from three model formats and checks what the sprite reports about it: meshes,
// textures, boxes and animations. The loading tests read the result of a create call at once,
// while the two that play an animation first put the sprite in a running scene, because its action
// advances as that scene is stepped. The captured log is part of the result: a good load must
// leave it empty and a failed one must leave a single line.
constexpr const char* kGltf = "tests/fixtures/engine_3d/cube.gltf";
constexpr const char* kGlb = "tests/fixtures/engine_3d/cube.glb";
constexpr const char* kObj = "tests/fixtures/engine_3d/cube.obj";

class Model3D : public EngineFixture {
 protected:
  // The scene's only node, kept running.
  Sprite3D* onStage(const std::string& file) {
    // A failed load hands its null back before any scene is built, so the calling test can assert
    // on it.
    Sprite3D* sprite = Sprite3D::create(file);
    if (!sprite) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    runScene(scene);
    return sprite;
  }
};

TEST_F(Model3D, ReadsGltfGlbAndObj) {
  for (const char* file : {kGltf, kGlb, kObj}) {
    Sprite3D* sprite = Sprite3D::create(file);
    ASSERT_NE(sprite, nullptr) << file;
    ASSERT_EQ(sprite->getMeshCount(), 1u) << file;
    Mesh* mesh = sprite->getMeshByIndex(0);
    EXPECT_EQ(mesh->getVertexCount(), 36u) << file;
    EXPECT_TRUE(mesh->isVisible());
    AABB box = sprite->getAABB();
    // The cube spans -50 to 50 around the node's origin, so its flat box starts at (-50, -50) and
    // measures 100 by 100.
    EXPECT_EQ(box.getMin().x, -50) << file;
    EXPECT_EQ(box.getMax().z, 50) << file;
    EXPECT_EQ(sprite->getBoundingBox(), Rect(-50, -50, 100, 100)) << file;
  }
  // Checked after the loop, so a line logged by any of the three loads fails the test.
  EXPECT_EQ(platform::log::captured().size(), 0u);
}

TEST_F(Model3D, TexturesComeFromTheFileOrFromTheCaller) {
  Sprite3D* gltf = Sprite3D::create(kGltf);
  Sprite3D* glb = Sprite3D::create(kGlb);
  Sprite3D* obj = Sprite3D::create(kObj);
  ASSERT_TRUE(gltf && glb && obj);
  ASSERT_NE(gltf->getMeshByIndex(0)->getTexture(), nullptr);
  EXPECT_EQ(gltf->getMeshByIndex(0)->getTexture()->getPixelsWide(), 2);
  ASSERT_NE(glb->getMeshByIndex(0)->getTexture(), nullptr);  // embedded in the binary file
  EXPECT_EQ(glb->getMeshByIndex(0)->getTexture()->getPixelsHigh(), 1);
  EXPECT_EQ(obj->getMeshByIndex(0)->getTexture(), nullptr);
  obj->setTexture("tests/fixtures/engine_3d/cube.png");
  // Pointers are compared, not pixels: naming the picture by path must give the same texture
  // object that the glTF model holds.
  EXPECT_EQ(obj->getMeshByIndex(0)->getTexture(), gltf->getMeshByIndex(0)->getTexture());
  // A picture that does not load leaves the texture as it was.
  obj->setTexture("tests/fixtures/engine_3d/none.png");
  EXPECT_EQ(obj->getMeshByIndex(0)->getTexture(), gltf->getMeshByIndex(0)->getTexture());
}

TEST_F(Model3D, BadModelFilesGiveNullAndOneLogLine) {
  const std::string empty = putFile("empty.obj", "# nothing but a comment\n");
  const std::string other = putFile("cube.fbx", "not read");
  for (const std::string& file :
       {std::string("tests/fixtures/engine_3d/malformed.gltf"), std::string("tests/fixtures/engine_3d/truncated.glb"),
        std::string("tests/fixtures/engine_3d/missing.gltf"), empty, other}) {
    // Emptied for each file, so the count below belongs to this load alone.
    platform::log::clearCapture();
    EXPECT_EQ(Sprite3D::create(file), nullptr) << file;
    auto lines = platform::log::captured();
    // Asserted rather than expected, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u) << file;
    EXPECT_NE(lines[0].message.find(file), std::string::npos) << lines[0].message;
  }
}

TEST_F(Model3D, BoundingBoxFollowsTheNode) {
  Sprite3D* sprite = Sprite3D::create(kObj);
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(200, 100);
  sprite->setScale(2, 0.5f);
  Rect box = sprite->getBoundingBox();
  // Scaled to 200 by 50 around (200, 100), the box starts at 200 - 100 = 100 and 100 - 25 = 75.
  EXPECT_EQ(box, Rect(100, 75, 200, 50));
  sprite->setScale(1);
  sprite->setRotation(45);
  box = sprite->getBoundingBox();
  // A square of side 100 turned by 45 degrees is as wide as its diagonal, 100 * 1.4142, and keeps
  // its centre.
  EXPECT_NEAR(box.size.width, 141.42f, 0.01f);
  EXPECT_NEAR(box.getMidX(), 200, 0.01f);
}

TEST_F(Model3D, HiddenMeshesLeaveTheBox) {
  Sprite3D* sprite = Sprite3D::create(kGltf);
  ASSERT_NE(sprite, nullptr);
  sprite->getMeshByName("box")->setVisible(false);
  // The file has a single mesh, so hiding it leaves nothing to measure, and the flat box becomes
  // the zero rectangle.
  EXPECT_TRUE(sprite->getAABB().isEmpty());
  EXPECT_EQ(sprite->getBoundingBox(), Rect::ZERO);
  EXPECT_EQ(sprite->getMeshByName("lid"), nullptr);
}

TEST_F(Model3D, AnimationsLoadByNameOrAsTheFirst) {
  Animation3D* first = Animation3D::create(kGltf);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getName(), "slide");
  EXPECT_FLOAT_EQ(first->getDuration(), 2);
  ASSERT_EQ(first->getChannelCount(), 1u);
  EXPECT_EQ(first->getChannelNode(0), "cube");
  ASSERT_NE(Animation3D::create(kGlb, "slide"), nullptr);
  EXPECT_EQ(platform::log::captured().size(), 0u);
  // Three ways to fail: a clip name the file lacks, a model format that gives no animation here,
  // and a file that is missing.
  for (auto [file, name] :
       {std::pair{kGltf, "spin"}, std::pair{kObj, ""}, std::pair{"tests/fixtures/engine_3d/missing.gltf", ""}}) {
    platform::log::clearCapture();
    EXPECT_EQ(Animation3D::create(file, name), nullptr) << file << " " << name;
    EXPECT_EQ(platform::log::captured().size(), 1u) << file << " " << name;
  }
}

TEST_F(Model3D, AnimateMovesTheModelNodesAndTheBox) {
  Sprite3D* sprite = onStage(kGltf);
  ASSERT_NE(sprite, nullptr);
  Animation3D* animation = Animation3D::create(kGltf, "slide");
  ASSERT_NE(animation, nullptr);
  // From 0.5 s for one second: x goes 50 -> 100 (at 1 s) -> 50.
  sprite->runAction(Animate3D::create(animation, 0.5f, 1));
  step(1);  // the first step poses the start
  // The left side of the box is x - 50, so the clip's 50, 100 and 50 read as 0, 50 and 0 in the
  // three checks.
  EXPECT_NEAR(sprite->getAABB().getMin().x, 0, 0.01f);
  advance(0.5);
  EXPECT_NEAR(sprite->getAABB().getMin().x, 50, 0.01f);
  advance(0.5);
  EXPECT_NEAR(sprite->getAABB().getMin().x, 0, 0.01f);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  // The node itself still stands at 0: the shift comes from the model's inner node, whose last
  // pose stays after the action has ended.
  EXPECT_EQ(sprite->getBoundingBox().origin.x, -50 + 50);
}

TEST_F(Model3D, AnimateRepeatsLikeAnyFiniteAction) {
  Sprite3D* sprite = onStage(kGltf);
  ASSERT_NE(sprite, nullptr);
  // Held by a RefPtr because it is cloned below, after the Repeat that played it has finished.
  RefPtr<Animate3D> whole = Animate3D::create(Animation3D::create(kGltf));
  ASSERT_TRUE(whole);
  EXPECT_FLOAT_EQ(whole->getDuration(), 2);
  sprite->runAction(Repeat::create(whole.get(), 3));
  step(1);
  // Three plays of 2 s last 6 s, so the action still runs at 5.9 s and is gone by 6.1 s.
  advance(5.9);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  advance(0.2);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  // A copy plays the same span.
  Animate3D* copy = whole->clone();
  // The clone shares the animation object instead of loading it again.
  EXPECT_EQ(copy->getAnimation(), whole->getAnimation());
  EXPECT_FLOAT_EQ(copy->getDuration(), 2);
  // On a node without a model it does nothing, and no harm.
  Node* plain = Node::create();
  director()->getRunningScene()->addChild(plain);
  plain->runAction(copy);
  advance(2.1);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace carnival::test
