#pragma once
// The hammer game in tests: built through the scene registry over the
// bundled resources (the game's placeholder layout: five holes in a row,
// the second hole's touch area reaching into the third's; the pre-game
// dialogue's and the star dialog's placeholders), with the scene flow's
// statics fresh and the virtual clock running. The game's first dialogue
// is the one shown. The system's
// generator is seeded by the scene's initialiser from the clock; tests that
// want a draw seed it themselves right before the step that draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "game/hub/PetNPC.h"
#include "support/GameLayerFixture.h"

class P008;
class QBModalDialog;

namespace carnival::test {

class HammerFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the game through its registration and puts it on stage; its
  // entry starts at once. Null when the registry has no game 8.
  P008* openGame();
  // The game on stage, or null.
  P008* game() const;
  // Runs frames until the pets have started (at most `seconds`; the
  // dialogue comes first).
  bool untilStarted(double seconds = 40);
  // Runs frames until the pre-game dialogue has ended: the home button
  // starts its flight in (at most `seconds`).
  bool untilDialogueEnded(double seconds = 30);
  // The star dialog on the scene, or null.
  QBModalDialog* starDialog() const;
  // Runs frames until `done` answers true (at most `seconds`).
  bool until(const std::function<bool()>& done, double seconds);

  // A seed of the system's generator whose second draw modulo 100 is `r`
  // (the appear step draws the hole first, then the kind).
  static unsigned seedForKind(int r);
  // Seeds the generator for `r` and runs one appear step; the new pet, or
  // null when none came.
  PetNPC* appearWithDraw(int r);

  // The pet in a hole, or null.
  PetNPC* petIn(int hole) const;
  // Where a tap lands on the pet of a hole only: the middle of its risen
  // body, clear of the neighbours' touch areas.
  engine::Vec2 holePoint(int hole) const;
  // A point in both the second and the third hole's touch areas.
  engine::Vec2 overlapPoint() const;
  // Taps the hole once the pet there is up (runs frames until it is, at
  // most 1 s); false when it never was.
  bool hitWhenUp(int hole);

  // Plays of a sound file ("P008_013.mp3") since the audio log was cleared.
  static int plays(const std::string& file);
  std::string timeShown() const;
  std::string scoreShown() const;
};

}  // namespace carnival::test
