// The 2.x preload scan on a fixture: which textures, skeletons and nested
// layouts it lists, and which it leaves out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "LayoutFixture.h"
#include "framework/core/PreloadInfo.h"

using layouttest::LayoutFixture;

namespace {

class LayoutPreloadTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    // Existence is all the scan asks of a picture.
    for (const char* name :
         {"pics/back.png", "pics/editor.png", "pics/under.png", "pics/normal.png", "pics/pressed.png", "pics/frame.png",
          "pics/notTexture.png", "pics/deeper.png", "skel/hero.png"})
      putFile(name, "x");
    putFile("skel/hero.json", files->getStringFromFile("tests/fixtures/skeleton/hero.json"));
    putFile("skel/hero.atlas", files->getStringFromFile("tests/fixtures/skeleton/hero.atlas"));
  }
};

TEST_F(LayoutPreloadTest, ScanListsWhatTheLayoutWillLoad) {
  bool flag = true;
  std::unique_ptr<skeleton::Json> root = VHLayerJson::readJsonFromFile("preload.json", flag);
  ASSERT_NE(root, nullptr);
  PreloadJsonResourceInfo info;
  VHLayerJson2x::parseJsonPreloadRoot(&info, root.get());

  // Missing files, editor-only and layout-only subtrees, and texture paths
  // of tracks other than "FileData" are left out.
  EXPECT_EQ(info.textures,
            (std::set<std::string>{"digits.png", "pics/back.png", "pics/blue.png", "pics/deeper.png", "pics/frame.png",
                                   "pics/normal.png", "pics/pressed.png", "pics/red.png", "skel/hero.png"}));
  EXPECT_EQ(info.skeletons, (std::map<std::string, std::string>{{"skel/hero.json", "skel/hero.atlas"}}));
  EXPECT_EQ(info.nestedLayouts, std::set<std::string>{"nested.json"});
  EXPECT_FALSE(info.done);
}

TEST_F(LayoutPreloadTest, ScanOfNothingAddsNothing) {
  PreloadJsonResourceInfo info;
  VHLayerJson2x::parseJsonPreloadRoot(&info, nullptr);
  std::unique_ptr<skeleton::Json> empty = skeleton::Json::parse("{\"Content\": {}}", nullptr);
  ASSERT_NE(empty, nullptr);
  VHLayerJson2x::parseJsonPreloadRoot(&info, empty.get());
  EXPECT_TRUE(info.textures.empty());
  EXPECT_TRUE(info.skeletons.empty());
  EXPECT_TRUE(info.nestedLayouts.empty());
}

}  // namespace
