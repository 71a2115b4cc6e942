/*
 * Checks who keeps skeleton data alive when nodes use it, and what creating a node does when its
 * files cannot be read. Data reaches a node in three ways: through a counted shared record, as
 * data the node reads and owns, or as a plain pointer it borrows. A record subclass that sets a
 * flag in its destructor makes the moment of release visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "NodeFixture.h"
#include "engine/FileUtils.h"
#include "skeleton/EngineHooks.h"
#include "skeleton/Hooks.h"
#include "skeleton/SkeletonJson.h"

using namespace skeleton;

namespace {

class NodeData : public test::NodeFixture {};

// A record that reports its own end, read part by part as a cache would.
class TrackedData : public SharedSkeletonData {
 public:
  // The flag is held by reference, so it has to outlive the record.
  TrackedData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas,
              std::unique_ptr<AtlasAttachmentLoader> loader, bool& gone)
      : SharedSkeletonData(std::move(data), std::move(atlas), std::move(loader)), m_gone(gone) {}
  ~TrackedData() override { m_gone = true; }

 private:
  bool& m_gone;
};

// The caller receives the record with one reference of its own and has to release it. On failure
// the unique_ptrs free whatever was read so far.
TrackedData* readTracked(bool& gone) {
  std::unique_ptr<Atlas> atlas = Atlas::createFromFile(test::kHeroAtlas);
  if (!atlas) return nullptr;
  auto loader = std::make_unique<AtlasAttachmentLoader>(atlas.get());
  // Built on an explicit loader, not on the atlas, so that the loader can be handed to the record.
  // Moving the unique_ptrs leaves the objects in place, and pointers between them stay valid.
  SkeletonJson reader(*loader);
  std::unique_ptr<SkeletonData> data = reader.readSkeletonDataFile(test::kHeroJson);
  if (!data) return nullptr;
  return new TrackedData(std::move(data), std::move(atlas), std::move(loader), gone);
}

TEST_F(NodeData, SharedDataLivesWhileAnyNodeOrTheMakerHoldsIt) {
  bool gone = false;
  TrackedData* record = readTracked(gone);
  ASSERT_NE(record, nullptr);
  SkeletonNode* first = SkeletonNode::createWithData(record);
  SkeletonNode* second = SkeletonNode::createWithData(record);
  ASSERT_TRUE(first && second);
  scene->addChild(first);
  scene->addChild(second);
  EXPECT_EQ(first->getSharedData(), record);
  EXPECT_FALSE(first->ownsSkeletonData());
  EXPECT_EQ(&first->getSkeletonData(), &second->getSkeletonData());
  step();  // the create functions' deferred releases
  // One reference for the maker and one for each node.
  EXPECT_EQ(record->getReferenceCount(), 3u);

  // From here the nodes alone hold the record.
  record->release();  // the maker lets go
  first->setAnimation(0, "wave", true);
  second->setAnimation(0, "jump", true);
  step(10);
  EXPECT_FALSE(gone);

  first->removeFromParent();
  step(10);  // the second node still poses from the data
  EXPECT_FALSE(gone);
  EXPECT_EQ(second->getState()->currentAnimationName(0), "jump");
  EXPECT_GT(second->findBone("hip")->y, 0);

  second->removeFromParent();
  // The flag is set without another step: the scene held the last reference to the node, and the
  // node the last one to the record.
  EXPECT_TRUE(gone);
}

TEST_F(NodeData, NodesOwnOrBorrowDataAsTheyWereMade) {
  SkeletonNode* owning = SkeletonNode::createWithFile(test::kHeroJson, test::kHeroAtlas, 2);
  ASSERT_NE(owning, nullptr);
  EXPECT_TRUE(owning->ownsSkeletonData());
  EXPECT_EQ(owning->getSharedData(), nullptr);
  // Read at scale 2: the hip stands twice as high.
  EXPECT_NEAR(owning->findBone("hip")->worldY, 200, 1e-4);

  // Over the caller's atlas: the node owns the data only.
  std::unique_ptr<Atlas> atlas = Atlas::createFromFile(test::kHeroAtlas);
  ASSERT_TRUE(atlas);
  engine::RefPtr<SkeletonNode> overAtlas = SkeletonNode::createWithFile(test::kHeroJson, atlas.get());
  ASSERT_TRUE(overAtlas);
  EXPECT_TRUE(overAtlas->ownsSkeletonData());
  EXPECT_EQ(overAtlas->findSlot("body")->attachment()->name(), "body");

  // Borrowed: the record of the fixture outlives the node.
  SkeletonNode* borrowing = SkeletonNode::createWithData(&hero->skeletonData());
  ASSERT_NE(borrowing, nullptr);
  EXPECT_FALSE(borrowing->ownsSkeletonData());
  EXPECT_EQ(borrowing->getSharedData(), nullptr);
  // Passing the bare SkeletonData takes no reference, so the count stays at the fixture's own one.
  EXPECT_EQ(hero->getReferenceCount(), 1u);
  overAtlas.reset();  // before the atlas it points into
}

TEST_F(NodeData, MissingOrBrokenFilesGiveNoNodeAndOneLine) {
  const std::string broken = putFile("broken.json", "{ \"bones\": [ { \"name\": ");
  struct Case {
    const char* name;
    std::string json, atlas;
    const char* logged;
  };
  const Case cases[] = {
      {"missing json", "tests/fixtures/skeleton/none.json", test::kHeroAtlas, "none.json"},
      {"missing atlas", test::kHeroJson, "tests/fixtures/skeleton/none.atlas", "none.atlas"},
      {"malformed json", broken, test::kHeroAtlas, "broken.json"},
  };
  for (const Case& c : cases) {
    // The capture is emptied for each case, otherwise the count of exactly one line would add up
    // over the loop.
    platform::log::clearCapture();
    EXPECT_EQ(SkeletonNode::createWithFile(c.json, c.atlas), nullptr) << c.name;
    EXPECT_EQ(platform::log::countContaining("skeleton", "cannot read skeleton"), 1u) << c.name;
    EXPECT_TRUE(platform::log::contains("skeleton", c.logged)) << c.name;
  }
  // The casts pick the overload, as a bare nullptr would fit more than one.
  EXPECT_EQ(SkeletonNode::createWithData(static_cast<SharedSkeletonData*>(nullptr)), nullptr);
  EXPECT_EQ(SkeletonNode::createWithFile(test::kHeroJson, static_cast<const Atlas*>(nullptr)), nullptr);
}

// With the engine hooks, skeleton files are found through the search paths.
TEST_F(NodeData, EngineHooksReadThroughTheSearchPaths) {
  installEngineHooks();
  files->addSearchPath("tests/fixtures/skeleton/");
  SkeletonNode* node = SkeletonNode::createWithFile("hero.json", "hero.atlas");
  // Hooks are global, so they are reset before the ASSERT, which could leave the test early with
  // them still installed. The node has read its files by then.
  setHooks({});  // back to plain files for the other tests
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->getSkeletonData().findAnimation("wave"), nullptr);
}

}  // namespace
