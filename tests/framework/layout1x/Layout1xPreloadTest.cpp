// The 1.x preload scan: what a layout file will need, as the preloader
// reads it on a worker, without building anything.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Layout1xFixture.h"
#include "engine/FileUtils.h"
#include "framework/core/VHLayerJsonPreload.h"

using layout1xtest::kFolder;
using layout1xtest::Layout1xFixture;

namespace {

class Layout1xPreloadTest : public Layout1xFixture {
 protected:
  PreloadJsonResourceInfo scan(const std::string& file) {
    PreloadJsonResourceInfo info;
    info.task.file = file;
    bool flag = false;
    std::unique_ptr<skeleton::Json> json = VHLayerJson::readJsonFromFile(file, flag);
    EXPECT_NE(json, nullptr) << file;
    VHLayerJson1x::parseJsonPreloadRoot(&info, json.get());
    return info;
  }
};

const std::string kHeroJson = "tests/fixtures/skeleton/hero.json";
const std::string kHeroAtlas = "tests/fixtures/skeleton/hero.atlas";

TEST_F(Layout1xPreloadTest, SheetModeCountsOnlyTheSheetsPicturesAndTheSkeletons) {
  PreloadJsonResourceInfo info = scan(std::string(kFolder) + "main.json");
  // Pictures of widgets are frame names; a skeleton nested in a skeleton
  // counts as well; the widget without an atlas does not.
  EXPECT_EQ(info.textures, (std::set<std::string>{std::string(kFolder) + "sheet.png"}));
  EXPECT_EQ(info.skeletons, (std::map<std::string, std::string>{
                                {kHeroJson, kHeroAtlas},
                                {"tests/fixtures/skeleton/square.json", "tests/fixtures/skeleton/square.atlas"}}));
  EXPECT_TRUE(info.nestedLayouts.empty());
}

TEST_F(Layout1xPreloadTest, FileModeCountsTheWidgetsPicturesThatExist) {
  // The atlas pages exist here, so the atlas scan adds them too.
  putFile("tests/fixtures/skeleton/hero.png", "");
  files->setSearchPaths({scratch(), kFolder, ""});
  PreloadJsonResourceInfo info = scan(std::string(kFolder) + "files.json");
  // "pics/none.png" (pressed) does not exist; the font's page stands in for
  // the ".fnt".
  EXPECT_EQ(info.textures,
            (std::set<std::string>{"digits.png", "pics/blue.png", "pics/red.png", "tests/fixtures/skeleton/hero.png"}));
  EXPECT_EQ(info.skeletons, (std::map<std::string, std::string>{{kHeroJson, kHeroAtlas}}))
      << "the first atlas stored for a skeleton file stays";
}

TEST_F(Layout1xPreloadTest, ThePreloadersScanReadsFormat1xWithThisScan) {
  PreloadJsonResourceInfo direct = scan(std::string(kFolder) + "main.json");
  PreloadJsonResourceInfo info;
  info.task.file = std::string(kFolder) + "main.json";
  VHLayerJsonPreload::scanLayoutFile(info.task.file, &info);
  EXPECT_EQ(info.textures, direct.textures);
  EXPECT_EQ(info.skeletons, direct.skeletons);
  EXPECT_FALSE(info.textures.empty());
}

// The preloader runs the scan on its workers: two threads at once give what
// the engine thread gets.
TEST_F(Layout1xPreloadTest, ThreadScansAgreeWithTheEngineThreadsScan) {
  const std::vector<std::string> layouts = {std::string(kFolder) + "main.json", std::string(kFolder) + "files.json"};
  std::vector<PreloadJsonResourceInfo> expected;
  for (const std::string& file : layouts) expected.push_back(scan(file));
  std::vector<PreloadJsonResourceInfo> results(4);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < results.size(); ++i)
    workers.emplace_back([&, i] {
      results[i].task.file = layouts[i % 2];
      VHLayerJsonPreload::scanLayoutFile(results[i].task.file, &results[i]);
    });
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].textures, expected[i % 2].textures);
    EXPECT_EQ(results[i].skeletons, expected[i % 2].skeletons);
  }
}

TEST_F(Layout1xPreloadTest, OddDocumentsScanWithoutHarm) {
  const char* documents[] = {
      "{}",
      R"({"textures": ["a.plist"], "texturesPng": [], "widgetTree": 3})",
      R"({"widgetTree": {"classname": "QBSpineView", "options": {"customProperty": "[1]"}}})",
      R"({"widgetTree": {"classname": "ImageView", "options": {"fileNameData": "pics/red.png"}}})",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    std::unique_ptr<skeleton::Json> json = skeleton::Json::parse(text);
    ASSERT_NE(json, nullptr);
    PreloadJsonResourceInfo info;
    VHLayerJson1x::parseJsonPreloadRoot(&info, json.get());
    EXPECT_TRUE(info.textures.empty());
    EXPECT_TRUE(info.skeletons.empty());
  }
  VHLayerJson1x::parseJsonPreloadRoot(nullptr, nullptr);
}

}  // namespace
