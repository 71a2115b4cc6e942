// The bundled placeholders the scene flow needs read with the readers the
// game uses: the loading layout's 2.x structure with its "aniLoading"
// section and pet places, the twelve pet skeletons with "aniIdle", and the
// common buttons' pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "skeleton/Json.h"
#include "skeleton/SkeletonData.h"
#include "support/EngineFixture.h"

namespace flow {
namespace {

// Loads bundled files through the engine's own file, JSON, skeleton and image readers and checks
// the names and sizes found in them. Each test starts with resources/ as the only search path, so
// the file names in the tests are relative to it. The skeleton cache is a singleton that outlasts
// a test, so it is emptied before the engine is torn down.
class Resources : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"resources/"});
  }
  void TearDown() override {
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
    EngineFixture::TearDown();
  }
};

TEST_F(Resources, TheLoadingLayoutHasItsSectionAndThreePetPlaces) {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile("game/json/loading.json");
  auto doc = skeleton::Json::parse(text);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->has("widgetTree"));  // format 2.x
  // The layout sits two levels deep, one Content inside another; a missing outer one gives null
  // here and fails the assertion below.
  const skeleton::Json* content = doc->get("Content") ? doc->get("Content")->get("Content") : nullptr;
  ASSERT_NE(content, nullptr);
  const skeleton::Json* sections = content->get("AnimationList");
  ASSERT_NE(sections, nullptr);
  ASSERT_EQ(sections->size(), 1);
  EXPECT_STREQ(sections->child()->getString("Name", ""), "aniLoading");
  const skeleton::Json* children = content->get("ObjectData")->get("Children");
  ASSERT_NE(children, nullptr);
  std::string names;
  for (const skeleton::Json* child = children->child(); child; child = child->next())
    names += std::string(child->getString("Name", "")) + " ";
  // Each name is followed by a space, hence the one at the end. Comparing the joined string fixes
  // the order as well, and an extra, missing or renamed child fails it.
  EXPECT_EQ(names, "bg title pet001 pet002 pet003 ");
}

TEST_F(Resources, TwelvePetSkeletonsWithAnIdleAnimation) {
  for (int i = 1; i <= 12; ++i) {
    char base[64];
    // The number is padded to two digits: i = 3 gives pet03 and i = 12 gives pet12.
    std::snprintf(base, sizeof base, "game/skeleton/p008/pet/pet%02d", i);
    const std::string json = engine::FileUtils::getInstance()->fullPathForFilename(std::string(base) + ".json");
    const std::string atlas = engine::FileUtils::getInstance()->fullPathForFilename(std::string(base) + ".atlas");
    VHSkeletonData* data = VHSkeletonDataCache::getInstance()->addSkeletonData(json.c_str(), atlas.c_str());
    // A pet that does not load ends the test, since its data is dereferenced next; a missing
    // animation is only recorded, and the loop goes on to the other pets.
    ASSERT_NE(data, nullptr) << base;
    EXPECT_NE(data->getSkeletonData()->findAnimation("aniIdle"), nullptr) << base;
  }
}

TEST_F(Resources, CommonButtonPictures) {
  for (const char* file : {"button/home.png", "button/back.png", "button/next.png", "button/camera.png"}) {
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    // The first picture that fails to load ends the test, as its width would mean nothing.
    ASSERT_TRUE(image->initWithImageFile(file)) << file;
    EXPECT_EQ(image->getWidth(), 96) << file;
  }
}

}  // namespace
}  // namespace flow
