/*
 * Writes plain pictures, a font and a map into the scratch folder, starts the log capture and runs
 * an empty scene, so that layouts load with those files in reach. The base SetUp comes first
 * because the later steps use its scratch folder and file access.
 */
#include "LayoutFixture.h"

#include <vector>

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace layouttest {

namespace {

void savePicture(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  engine::Image image;
  // A failed ASSERT leaves this helper alone; SetUp carries on.
  ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), width, height, true, false));
  ASSERT_TRUE(image.saveToFile(path, false));
}

}  // namespace

void LayoutFixture::SetUp() {
  EngineFixture::SetUp();
  platform::log::startCapture();
  files->createDirectory(scratch() + "pics");
  files->createDirectory(scratch() + "maps");
  savePicture(scratch() + "pics/red.png", 4, 4, 255, 0, 0);
  savePicture(scratch() + "pics/blue.png", 4, 4, 0, 0, 255);
  savePicture(scratch() + "digits.png", 16, 8, 255, 255, 255);
  savePicture(scratch() + "maps/ground.png", 31, 21, 0, 255, 0);
  // The font goes beside digits.png and the map beside ground.png, copied before the search paths
  // are replaced.
  files->writeStringToFile(files->getStringFromFile("tests/fixtures/engine_nodes/fonts/digits.fnt"),
                           scratch() + "digits.fnt");
  files->writeStringToFile(files->getStringFromFile("tests/fixtures/engine_nodes/maps/csv.tmx"),
                           scratch() + "maps/csv.tmx");
  files->setSearchPaths({scratch(), "tests/fixtures/layouts/"});
  scene = runScene(engine::Scene::create());
}

void LayoutFixture::TearDown() {
  platform::log::stopCapture();
  platform::log::clearCapture();
  EngineFixture::TearDown();
}

VHLayerJson2x* LayoutFixture::load(const std::string& file) {
  // A null from create stays null through the cast.
  auto* layer = dynamic_cast<VHLayerJson2x*>(VHLayerJson::create(file));
  if (layer) scene->addChild(layer);
  return layer;
}

void LoadedLayoutFixture::SetUp() {
  LayoutFixture::SetUp();
  layout = load(layoutFile());
  // A fatal failure here keeps the test body from running, so tests may use layout unchecked.
  ASSERT_NE(layout, nullptr) << layoutFile();
}

}  // namespace layouttest
