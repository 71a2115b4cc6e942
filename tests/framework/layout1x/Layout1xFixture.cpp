/*
 * Gives each layout test a running scene, log capture, and the pictures and digit font page that
 * the layouts name. Both loaders go through VHLayerJson::create and add the layer to the scene if
 * it came out as 1.x; otherwise the scene stays untouched and the test gets null.
 */
#include "Layout1xFixture.h"

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "support/PictureFiles.h"

namespace layout1xtest {

void Layout1xFixture::SetUp() {
  EngineFixture::SetUp();
  platform::log::startCapture();
  using carnival::test::writePicture;
  ASSERT_TRUE(writePicture(scratch(), "pics/red.png", 4, 4, engine::Color4B(255, 0, 0, 255)));
  ASSERT_TRUE(writePicture(scratch(), "pics/blue.png", 6, 2, engine::Color4B(0, 0, 255, 255)));
  ASSERT_TRUE(writePicture(scratch(), "digits.png", 16, 8, engine::Color4B(255, 255, 255, 255)));
  // The source path starts at the tests folder, so it is read before the search paths become the
  // scratch folder and kFolder.
  files->writeStringToFile(files->getStringFromFile("tests/fixtures/engine_nodes/fonts/digits.fnt"),
                           scratch() + "digits.fnt");
  files->setSearchPaths({scratch(), kFolder});
  scene = runScene(engine::Scene::create());
}

void Layout1xFixture::TearDown() {
  platform::log::stopCapture();
  platform::log::clearCapture();
  EngineFixture::TearDown();
}

VHLayerJson1x* Layout1xFixture::load(const std::string& name) {
  auto* layer = dynamic_cast<VHLayerJson1x*>(VHLayerJson::create(kFolder + name));
  if (layer) scene->addChild(layer);
  return layer;
}

VHLayerJson1x* Layout1xFixture::loadText(const std::string& name, const std::string& json) {
  putFile(name, json);
  auto* layer = dynamic_cast<VHLayerJson1x*>(VHLayerJson::create(name));
  if (layer) scene->addChild(layer);
  return layer;
}

}  // namespace layout1xtest
