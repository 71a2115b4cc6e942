#pragma once
// A running scene and the layout fixtures: layout files are found in
// tests/fixtures/layouts/, the pictures, font page and tile set they name are
// drawn into the scratch folder, which is searched first.
#include <string>

#include "engine/Scene.h"
#include "framework/core/VHLayerJson2x.h"
#include "support/EngineFixture.h"

namespace layouttest {

class LayoutFixture : public carnival::test::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds a fixture layout and puts it on the scene; null when it failed.
  VHLayerJson2x* load(const std::string& file);

  engine::Scene* scene = nullptr;
};

// A LayoutFixture with one fixture layout built and on the scene.
class LoadedLayoutFixture : public LayoutFixture {
 protected:
  void SetUp() override;
  // The fixture layout file the test works on.
  virtual const char* layoutFile() const = 0;

  VHLayerJson2x* layout = nullptr;
};

}  // namespace layouttest
