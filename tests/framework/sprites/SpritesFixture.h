#pragma once
// A running scene for the framework's pictures, with pictures made by code
// in the scratch folder (a search path), the placeholder among them.
#include <string>

#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/EngineFixture.h"

namespace carnival::test {

class SpritesFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // A w x h picture of one colour at scratch()/name; answers the name.
  std::string writePicture(const std::string& name, int w, int h,
                           const engine::Color4B& colour = engine::Color4B(255, 0, 0, 255)) const;
  // The cached texture of a picture name (null when not loaded).
  static engine::Texture2D* textureOf(const std::string& name);
  // Lets background decodes finish and runs the frame that reports them.
  void finishBackgroundLoads();

 private:
  engine::Scene* m_scene = nullptr;
};

}  // namespace carnival::test
