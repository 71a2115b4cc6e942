#pragma once
// Characters on the hint fixture's scene, over the fixture skeletons of
// tests/fixtures/model (at the game's own paths) and pictures made here once
// per process:
// - "pirra": skins "pirra01" and "pirra02" (the hair slot), slots crown and
//   crownh, body, skirt and arml of the dress, shoesl and shoesr, a mouth
//   bone "zui" at (6, 600); page "pirra.png" 32 x 32 of 8 x 8 regions.
// - the female guests' shared skeleton: slots crown, body, skirt, shoesl,
//   shoesr, no mouth bone; page "fguest.png" 32 x 16.
// - the male guests' skeleton with a crown slot alone, page "mguest.png".
// - the pet of "bear_a" and the idea bubble ("aniStart" 0.5 s, "aniIdle"
//   1 s, "aniEnd" 0.5 s).
// Idle animations last 1 s, the others 0.5 s unless a test says otherwise.
// Pages are grey; item n of every category has the colour kItem[n] (8 x 8),
// empty pictures are transparent. Some pictures are left out on purpose
// (see ModelFixture.cpp). The process's GL context is current when there is
// one, so pictures are painted into the pages as on the device.
#include <gtest/gtest.h>

#include <string>

#include "TipFixture.h"
#include "engine/Color.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "game/common/Model.h"

namespace carnival::test {

inline const engine::Color4B kPage(128, 128, 128, 255);
inline const engine::Color4B kEmpty(0, 0, 0, 0);
// Item colours by index (0 unused).
inline const engine::Color4B kItem[] = {
    {0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
};
inline const char* const kPirraClothes = "game/03_minigame/p001/clothes/";
inline const char* const kGuestClothes = "game/03_minigame/p002/clothes/";

class ModelFixture : public TipFixture {
 protected:
  // Where make() puts models on the scene.
  static constexpr float kModelX = 400, kModelY = 100;

  void SetUp() override;

  bool hasGL() const { return m_gl; }

  // A model on the scene at (kModelX, kModelY); fails the test when null.
  Model* make(const std::string& name, bool restore = true);
  // The outfit file of a model as stored; empty when there is none.
  engine::ValueMap storedOutfit(const std::string& name) const;
  std::string outfitPath(const std::string& name) const;
  // The colour at the middle of a region of the model's atlas page, read
  // back from the GL texture. Needs GL.
  engine::Color4B pageColour(Model* model, const std::string& region) const;
  // The picture a slot shows, drawn and read back at the middle of the slot:
  // the skeleton alone, with the slot's bone moved to a spot of its own.
  // Needs GL.
  engine::Color4B slotColour(Model* model, const std::string& slot) const;

 private:
  bool m_gl = false;
};

}  // namespace carnival::test
