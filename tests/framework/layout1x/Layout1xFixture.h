#pragma once
// A running scene and the 1.x layout fixtures of tests/fixtures/layout1x/:
// the pictures and the font page that files name are drawn into the scratch
// folder, which is searched first; the sheet and its picture sit beside the
// layouts, whose folder the reader finds them in.
#include <string>

#include "engine/Scene.h"
#include "framework/core/VHLayerJson1x.h"
#include "support/EngineFixture.h"

namespace layout1xtest {

constexpr const char* kFolder = "tests/fixtures/layout1x/";

class Layout1xFixture : public carnival::test::EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds a fixture layout (a name inside kFolder) through the format
  // choice of VHLayerJson::create and puts it on the scene; null when it
  // failed or was not read as 1.x.
  VHLayerJson1x* load(const std::string& name);
  // Writes a layout text into the scratch folder and loads it from there.
  VHLayerJson1x* loadText(const std::string& name, const std::string& json);

  engine::Scene* scene = nullptr;
};

}  // namespace layout1xtest
