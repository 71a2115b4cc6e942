// The generated placeholder pack read through the game's own readers: every
// layout, skeleton, picture, particle list and sound that the manifest of
// tools/placeholders.py promises must load and hold what it promises, and the
// models it names must match their rows in the compiled-in tables. A
// placeholder that a reader would refuse or that lacks a promised node,
// animation or slot fails here rather than in a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "audio/SoundTemplate.h"
#include "config/DressConfig.h"
#include "config/ModelConfig.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson2x.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHSpriteImageView.h"
#include "skeleton/Atlas.h"
#include "skeleton/Json.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "support/EngineFixture.h"

namespace resources {
namespace {

using skeleton::Json;

// Prefix for paths in the source tree. With the variable unset or empty the paths stay relative to
// the working directory.
std::string sourceDir() {
  const char* dir = std::getenv("CARNIVAL_SOURCE_DIR");
  return dir && *dir ? std::string(dir) + "/" : std::string();
}

std::string str(const Json& item, const char* member) { return item.getString(member, ""); }

// A null array gives an empty list, so a manifest entry may leave out a list of names and nothing
// is checked for it.
std::vector<std::string> texts(const Json* array) {
  std::vector<std::string> out;
  if (array)
    for (const Json& item : *array) out.emplace_back(item.stringValue());
  return out;
}

// Warnings and errors logged since the last clear, one per line.
std::string loggedTrouble() {
  // Reading also clears the capture, so a caller sees what was logged since the last call and
  // trouble is reported for the item that caused it.
  std::string out;
  for (const auto& entry : platform::log::captured())
    if (entry.priority >= ANDROID_LOG_WARN) out += entry.tag + ": " + entry.message + "\n";
  platform::log::clearCapture();
  return out;
}

// Whether the node is of the class the layout kind builds.
bool isOfKind(engine::Node* node, const std::string& kind) {
  // dynamic_cast also accepts derived classes, so the plainer kinds rule out the more special
  // ones: a button that passes for an image view is refused as "image". A kind not listed here
  // ends in false and fails the check.
  if (kind == "sprite") return dynamic_cast<VHSprite*>(node) && !dynamic_cast<VHSpriteImageView*>(node);
  if (kind == "image") return dynamic_cast<VHSpriteImageView*>(node) && !dynamic_cast<VHButton*>(node);
  if (kind == "button") return dynamic_cast<VHButton*>(node) != nullptr;
  if (kind == "label") return dynamic_cast<engine::Label*>(node) != nullptr;
  if (kind == "skeleton") return dynamic_cast<VHSkeletonAnimation*>(node) != nullptr;
  if (kind == "particle") return dynamic_cast<engine::ParticleSystemQuad*>(node) != nullptr;
  if (kind == "nested") return dynamic_cast<VHLayerJson2x*>(node) != nullptr;
  if (kind == "scroll" || kind == "list" || kind == "page") return dynamic_cast<VHScrollLayer*>(node) != nullptr;
  if (kind == "panel" || kind == "node")
    return dynamic_cast<VHLayer*>(node) && !dynamic_cast<VHScrollLayer*>(node) && !dynamic_cast<VHLayerJson*>(node);
  return false;
}

// Starts at the parent, so a node does not count as its own ancestor, and goes up to the root, so
// the named node may be at any depth above.
bool hasAncestorNamed(engine::Node* node, const std::string& name) {
  for (engine::Node* up = node->getParent(); up; up = up->getParent())
    if (up->getName() == name) return true;
  return false;
}

// Holds the parsed manifest for the tests, which walk its sections and load what is named there.
// File names in the manifest are resolved through the search path set in SetUp, and skeletons are
// shared through the data cache, which TearDown empties.
class Placeholders : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({sourceDir() + "resources/"});
    std::ifstream in(sourceDir() + "tools/placeholders/manifest.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    m_manifest = Json::parse(text.str(), &error);
    ASSERT_NE(m_manifest, nullptr) << "tools/placeholders/manifest.json: " << error;
    // Messages from the engine's start must not count as trouble of the first item a test loads.
    platform::log::clearCapture();
  }
  void TearDown() override {
    // The cache is a singleton that outlives the test, so it is emptied while the engine is still
    // up; data left in it would carry over into the next test.
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
    EngineFixture::TearDown();
  }

  // A section the manifest lacks comes back as a shared empty value, so a loop over it runs zero
  // times. The static keeps the returned reference valid after the call.
  const Json& section(const char* name) {
    static const Json kEmpty;
    const Json* found = m_manifest ? m_manifest->get(name) : nullptr;
    return found ? *found : kEmpty;
  }

  std::string full(const std::string& file) { return engine::FileUtils::getInstance()->fullPathForFilename(file); }

  // Skeleton and atlas share one base name and differ in the extension. The tests use the result
  // as a borrowed pointer and never release it; it must not be used after TearDown has emptied the
  // cache.
  VHSkeletonData* skeletonData(const std::string& base) {
    return VHSkeletonDataCache::getInstance()->addSkeletonData(full(base + ".json").c_str(),
                                                               full(base + ".atlas").c_str());
  }

  std::unique_ptr<Json> m_manifest;
};

TEST_F(Placeholders, EveryGeneratedFileIsInThePack) {
  auto* files = engine::FileUtils::getInstance();
  int count = 0;
  for (const Json& file : section("files")) {
    EXPECT_TRUE(files->isFileExist(std::string(file.stringValue())))
        << file.stringValue() << " is missing: run tools/placeholders.py";
    ++count;
  }
  // Without this an empty or absent "files" section would pass with nothing checked.
  EXPECT_GT(count, 0);
}

TEST_F(Placeholders, LayoutsHoldTheirNodesAndSections) {
  for (const Json& layout : section("layouts")) {
    const std::string file = str(layout, "file");
    engine::RefPtr<VHLayerJson> root(VHLayerJson::create(file));
    ASSERT_NE(root, nullptr) << file;
    EXPECT_EQ(root->getName(), str(layout, "name")) << file;
    // Nodes by name, in the registry's document order; names may repeat.
    std::map<std::string, std::vector<engine::Node*>> byName;
    // The layout's flat registry is grouped by name here, keeping its order within a name, so that
    // repeated names can be matched one to one below.
    for (int i = 0; i < root->getSubNodeCount(); ++i)
      byName[root->getSubKeyByIndex(i)].push_back(root->getSubNodeByIndex(i));
    std::map<std::string, size_t> seen;
    for (const Json& promised : *layout.get("nodes")) {
      const std::string name = str(promised, "name"), kind = str(promised, "kind");
      // The nth promise of a name is matched with the nth node built under it: two promised nodes
      // called "star" take index 0 and then index 1. The manifest must therefore list repeated
      // names in document order.
      const size_t index = seen[name]++;
      // Has to stop the test, since the next line indexes the vector.
      ASSERT_LT(index, byName[name].size()) << file << ": node " << name << " was not built";
      engine::Node* node = byName[name][index];
      EXPECT_TRUE(isOfKind(node, kind)) << file << ": node " << name << " is no " << kind;
      EXPECT_TRUE(hasAncestorNamed(node, str(promised, "parent")))
          << file << ": node " << name << " is not inside " << str(promised, "parent");
      // Present just for nodes whose picture decides their size; a picture that was not found
      // would leave another content size.
      if (const Json* size = promised.get("size")) {
        EXPECT_EQ(node->getContentSize(), engine::Size(size->at(0)->floatValue(), size->at(1)->floatValue()))
            << file << ": node " << name << " does not show its picture";
      }
      if (promised.has("animation")) {
        auto* skeletonNode = dynamic_cast<VHSkeletonAnimation*>(node);
        ASSERT_NE(skeletonNode, nullptr);
        EXPECT_NE(skeletonNode->getSkeleton()->data().findAnimation(str(promised, "animation")), nullptr)
            << file << ": node " << name;
      }
    }
    // The empty name asks for the whole timeline. Frames are counted at 60 a second, so 90 frames
    // must give 1.5 s. A layout with no frames is not asked.
    if (layout.getInt("frames", 0) > 0) {
      EXPECT_FLOAT_EQ(root->getAnimationDuration(""), layout.getFloat("frames", 0) / 60.0f) << file << ": timeline";
    }
    for (const Json& s : *layout.get("sections")) {
      EXPECT_FLOAT_EQ(root->getAnimationDuration(str(s, "name").c_str()), s.getFloat("frames", 0) / 60.0f)
          << file << ": section " << str(s, "name");
    }
    // A layout may still be built when something inside it could not be loaded, so warnings and
    // errors logged on the way fail the test as well.
    EXPECT_EQ(loggedTrouble(), "") << file;
  }
}

TEST_F(Placeholders, SkeletonsHoldTheirBonesSlotsSkinsAndAnimations) {
  for (const Json& promised : section("skeletons")) {
    const std::string base = str(promised, "base");
    VHSkeletonData* cached = skeletonData(base);
    ASSERT_NE(cached, nullptr) << base;
    // The cached object stays owned by the cache, so this reference holds for the whole pass over
    // the skeleton.
    const skeleton::SkeletonData& data = *cached->getSkeletonData();
    for (const std::string& bone : texts(promised.get("bones")))
      EXPECT_NE(data.findBone(bone), nullptr) << base << " bone " << bone;
    for (const std::string& slot : texts(promised.get("slots")))
      EXPECT_NE(data.findSlot(slot), nullptr) << base << " slot " << slot;
    for (const std::string& skin : texts(promised.get("skins")))
      EXPECT_NE(data.findSkin(skin), nullptr) << base << " skin " << skin;
    for (const std::string& event : texts(promised.get("events")))
      EXPECT_NE(data.findEvent(event), nullptr) << base << " event " << event;
    for (const Json& animation : *promised.get("animations")) {
      const skeleton::Animation* found = data.findAnimation(str(animation, "name"));
      // Stops the test when the animation is missing, because its duration is read next.
      ASSERT_NE(found, nullptr) << base << " animation " << str(animation, "name");
      EXPECT_NEAR(found->duration(), animation.getFloat("duration", 0), 1e-4) << base << " " << str(animation, "name");
    }
    // Region sizes, so that a painted picture of that size is taken.
    std::map<std::string, const skeleton::RegionAttachment*> regions;
    for (const Json& a : *promised.get("attachments")) {
      const skeleton::Skin* skin = data.findSkin(str(a, "skin"));
      const int slot = data.findSlotIndex(str(a, "slot"));
      // Both lookups must succeed before the attachment is asked for: the skin is dereferenced and
      // the slot index, negative when unknown, is passed on.
      ASSERT_TRUE(skin && slot >= 0) << base << " " << str(a, "skin") << "/" << str(a, "slot");
      const skeleton::Attachment* attachment = skin->getAttachment(slot, str(a, "name"));
      ASSERT_NE(attachment, nullptr) << base << " attachment " << str(a, "name") << " of slot " << str(a, "slot");
      // A bounding box has no picture, so it is done after the type check and never enters the
      // regions map.
      if (str(a, "type") == "boundingbox") {
        EXPECT_EQ(attachment->type(), skeleton::AttachmentType::BoundingBox) << base << " " << str(a, "name");
        continue;
      }
      // The type check has to come before the static_cast below, which does no checking of its
      // own.
      ASSERT_EQ(attachment->type(), skeleton::AttachmentType::Region) << base << " " << str(a, "name");
      const auto* region = static_cast<const skeleton::RegionAttachment*>(attachment);
      ASSERT_NE(region->region, nullptr) << base << " " << str(a, "name");
      EXPECT_EQ(region->region->width, a.get("size")->at(0)->intValue()) << base << " " << str(a, "name");
      EXPECT_EQ(region->region->height, a.get("size")->at(1)->intValue()) << base << " " << str(a, "name");
      // The key leaves out the skin. When two skins hold an attachment of the same name in the
      // same slot, the one listed last is the one that paints are compared with.
      regions[str(a, "slot") + "|" + str(a, "name")] = region;
    }
    for (const Json& paint : *promised.get("paints")) {
      const std::string key = str(paint, "slot") + "|" + str(paint, "attachment");
      // Must stop the test: operator[] on an unknown key would insert a null pointer, which the
      // size checks below would then dereference.
      ASSERT_TRUE(regions.count(key)) << base << " paints over unknown " << key;
      engine::Image picture;
      ASSERT_TRUE(picture.initWithImageFile(str(paint, "picture"))) << str(paint, "picture");
      // The picture has to match the region pixel for pixel in width and height, as the region's
      // size was itself checked against the manifest above.
      EXPECT_EQ(picture.getWidth(), regions[key]->region->width) << str(paint, "picture") << " over " << key;
      EXPECT_EQ(picture.getHeight(), regions[key]->region->height) << str(paint, "picture") << " over " << key;
    }
    EXPECT_EQ(loggedTrouble(), "") << base;
  }
}

TEST_F(Placeholders, PicturesParticlesSoundsAndPropertyListsLoad) {
  for (const Json& p : section("pictures")) {
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(str(p, "file"))) << str(p, "file");
    EXPECT_EQ(image.getWidth(), p.get("size")->at(0)->intValue()) << str(p, "file");
    EXPECT_EQ(image.getHeight(), p.get("size")->at(1)->intValue()) << str(p, "file");
  }
  for (const Json& p : section("particles")) {
    engine::RefPtr<engine::ParticleSystemQuad> particles(engine::ParticleSystemQuad::create(str(p, "file")));
    ASSERT_NE(particles, nullptr) << str(p, "file");
    EXPECT_FLOAT_EQ(particles->getDuration(), p.getFloat("duration", 0)) << str(p, "file");
    EXPECT_NE(particles->getTexture(), nullptr) << str(p, "file");
  }
  for (const Json& s : section("sounds")) {
    // A sound is checked by playing it: -1 means it did not start, and the duration is asked by
    // the id of the running sound, so stop comes last. The tolerance is 10 ms.
    const int id = engine::AudioEngine::play2d(str(s, "file"));
    ASSERT_NE(id, -1) << str(s, "file");
    EXPECT_NEAR(engine::AudioEngine::getDuration(id), s.getFloat("seconds", 0), 0.01) << str(s, "file");
    engine::AudioEngine::stop(id);
  }
  for (const Json& p : section("plists")) {
    // Just the presence of the top-level keys is checked, not their values.
    const engine::ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(str(p, "file"));
    for (const std::string& key : texts(p.get("keys"))) EXPECT_TRUE(map.count(key)) << str(p, "file") << ": " << key;
  }
  // Asked once for all four kinds of file, so the logged text itself has to tell which one caused
  // the trouble.
  EXPECT_EQ(loggedTrouble(), "");
}

// The sound keys a description asked for name exactly the files it wrote.
TEST_F(Placeholders, SoundKeysFindTheirFilesInTheSoundTable) {
  for (const Json& s : section("sounds")) {
    for (const std::string& key : texts(s.get("keys"))) {
      auto row = ConfigDataTemplate<SoundTemplate>::find(key);
      ASSERT_TRUE(row.has_value()) << key;
      // Colons around both the list and the file make the search match whole names. In
      // "a.ogg:bb.ogg" the text "b.ogg" occurs, but ":b.ogg:" does not.
      EXPECT_NE((":" + row->fileList + ":").find(":" + str(s, "file") + ":"), std::string::npos)
          << key << " does not name " << str(s, "file");
    }
  }
}

// Each model's row: its skeleton with the skin, idle and start animations and
// both animation lists; a human's mouth bone; its dress categories' slots, or
// for a skin category the numbered skins of every item.
TEST_F(Placeholders, ModelsMatchTheirTableRows) {
  for (const Json& model : section("models")) {
    const std::string key = str(model, "key");
    auto row = ConfigDataTemplate<ModelConfig>::find(key);
    ASSERT_TRUE(row.has_value()) << key;
    // The row's skeleton column is a base name without extension, used for both the json and the
    // atlas.
    VHSkeletonData* cached = skeletonData(row->skeleton);
    ASSERT_NE(cached, nullptr) << key << ": " << row->skeleton;
    const skeleton::SkeletonData& data = *cached->getSkeletonData();
    // An empty skin column means the model names no skin, so there is nothing to look up.
    if (!row->skin.empty()) {
      EXPECT_NE(data.findSkin(row->skin), nullptr) << key << " skin " << row->skin;
    }
    // These two are looked up whatever they hold, so both columns must name an animation; empty
    // names are skipped just in the lists below.
    std::vector<std::string> animations = {row->baseAnimation, row->startAnimation};
    // The lists are split at '#'. "a##b" gives "a", an empty piece and "b", and the empty piece is
    // dropped.
    for (const std::string* list : {&row->idleAnimations, &row->tapAnimations}) {
      std::stringstream names(*list);
      for (std::string name; std::getline(names, name, '#');)
        if (!name.empty()) animations.push_back(name);
    }
    for (const std::string& name : animations)
      EXPECT_NE(data.findAnimation(name), nullptr) << key << " animation " << name;
    if (!row->animal) {
      EXPECT_NE(data.findBone("zui"), nullptr) << key;
    }
    for (const Json& category : *model.get("categories")) {
      auto dress = ConfigDataTemplate<DressConfig>::find(str(category, "key"));
      ASSERT_TRUE(dress.has_value()) << str(category, "key");
      // A category dresses the model in one of two ways: by changing the whole skin or by filling
      // slots. For the first, items count from 1, so a category with 3 items needs the skins for
      // 1, 2 and 3, and its slots are not looked at.
      if (dress->switchesSkin()) {
        for (int item = 1; item <= category.getInt("items", 0); ++item)
          EXPECT_NE(data.findSkin(dress->skinName(item)), nullptr) << key << " skin " << dress->skinName(item);
        continue;
      }
      // Split at '#' like the animation lists, but empty pieces are looked up too. An empty column
      // gives no pieces, and a '#' at the very end adds none.
      std::stringstream slots(dress->slots);
      for (std::string slot; std::getline(slots, slot, '#');)
        EXPECT_NE(data.findSlot(slot), nullptr) << key << ": slot " << slot << " of " << dress->key;
    }
  }
}

}  // namespace
}  // namespace resources
