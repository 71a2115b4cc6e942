// The small helpers: layout nodes shown by key, a walk over a copy of the
// children, the red extent layer, and a sprite's picture replaced at once.
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"

using engine::Node;

namespace {

// Each test begins with the fixture folder as its search path and a running scene. The base SetUp
// goes first because it makes the `files` object and engine state that the next two lines use.
class KXMechanics : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    files->setSearchPaths({"tests/fixtures/kxutils/"});
    scene = startScene();
  }
  engine::Scene* scene = nullptr;
};

TEST_F(KXMechanics, LayoutNodesAreShownOrHiddenByKeyAndMissingKeysSkipped) {
  VHLayerJson* layout = VHLayerJson::create("pair.json");
  ASSERT_NE(layout, nullptr);
  scene->addChild(layout);
  Node* left = layout->getSubNode("left");
  Node* right = layout->getSubNode("right");
  ASSERT_TRUE(left && right);
  // The 3 is the number of names that follow. The missing key sits between the two real ones, so
  // "right" ends up hidden only if the call goes on past a name it can't find.
  KXUtils::setIsShowLayerJsonNodes(layout, false, 3, "left", "nothing", "right");
  EXPECT_FALSE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  // Just "right" is named here, so "left" has to keep the hidden state from the call before.
  KXUtils::setIsShowLayerJsonNodes(layout, true, 1, "right");
  EXPECT_FALSE(left->isVisible());
  EXPECT_TRUE(right->isVisible());
}

TEST_F(KXMechanics, TheWalkVisitsTheChildrenThereWereWhateverTheCallbackChanges) {
  Node* parent = Node::create();
  scene->addChild(parent);
  for (int tag : {1, 2, 3}) parent->addChild(Node::create(), 0, tag);
  std::vector<int> visited;
  // Each turn takes a child away and adds a new one tagged 11, 12 or 13. A walk over the live list
  // would skip children or reach the new ones; the expected 1, 2, 3 rules out both.
  KXUtils::makeNodeChildrenPerformCallback(parent, [&](Node* child) {
    visited.push_back(child->getTag());
    child->removeFromParent();  // the walk's copy keeps it alive
    parent->addChild(Node::create(), 0, 10 + child->getTag());
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  // Three children went and three came, so the count is back at 3 although none of the first ones
  // is left.
  EXPECT_EQ(parent->getChildrenCount(), 3u);
}

TEST_F(KXMechanics, TheExtentLayerIsTranslucentRedOverTheContent) {
  Node* node = Node::create();
  node->setContentSize(engine::Size(40, 30));
  scene->addChild(node);
  KXUtils::addTestLayerColorToNode(node);
  ASSERT_EQ(node->getChildrenCount(), 1u);
  auto* layer = dynamic_cast<engine::LayerColor*>(node->getChildren()[0]);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), 100);
  EXPECT_EQ(layer->getContentSize(), engine::Size(40, 30));
  EXPECT_EQ(layer->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(layer->getOpacity(), 100);
}

TEST_F(KXMechanics, AReplacedPictureLoadsAtOnceAndUnusedTexturesGo) {
  VHSprite* sprite = VHSprite::create("dot.png", true);
  ASSERT_NE(sprite, nullptr);
  scene->addChild(sprite);
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  // The cache is asked by full path, so the key is worked out while the old picture is still in
  // use.
  const std::string dot = files->fullPathForFilename("dot.png");
  ASSERT_NE(cache->getTextureForKey(dot), nullptr);
  KXUtils::replaceSpritePic(sprite, "toy.png");
  EXPECT_EQ(sprite->getSpriteFileName(), "toy.png");
  // No frame is stepped between the replacement and this check, so the new size shows that the
  // picture was loaded inside the call.
  EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
  EXPECT_EQ(cache->getTextureForKey(dot), nullptr) << "nothing uses the old picture";
  KXUtils::replaceSpritePic(nullptr, "toy.png");  // logged, nothing else
}

}  // namespace
