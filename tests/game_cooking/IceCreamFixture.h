#pragma once
// The ice-cream shop in tests: built through the scene registry on the
// bundled layout with the time label starting at a chosen text (12 unless a
// test asks otherwise) and the heart label at "0", the bundled pictures,
// skeletons (round durations), particles and sounds; the run-long values
// start fresh with the engine fixture's reset of the process state.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "game/cooking/P009.h"
#include "support/GameLayerFixture.h"

class Model;

namespace carnival::test {

class IceCreamFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the layout with `timeText` on the time label and opens the scene
  // on stage; null when the registry has no game 9 or the scene failed.
  P009* open(const std::string& timeText = "12");
  P009* scene() const;
  // Runs frames until the pre-game dialogue has ended (tapping its skip
  // button once it works); true when it did within `seconds`.
  bool untilDialogueEnded(double seconds = 6);
  // Runs frames until `done` holds; true when it did within `seconds`.
  bool until(const std::function<bool()>& done, double seconds);
  // open and untilDialogueEnded; null when either failed.
  P009* openStarted(const std::string& timeText = "12");

  // What the player sees.
  static engine::Vec2 worldOf(engine::Node* node);
  static engine::Vec2 worldCentre(engine::Node* node);
  engine::Node* layoutNode(const char* key) const;
  std::string signNumber(const char* sign) const;
  void tapNode(engine::Node* node);

  // The player's hands on the shop on stage.
  static bool enabled(engine::Node* node);
  static bool waiting(Model* customer);
  engine::Node* cone(int type) const;
  engine::Node* tub(int flavour) const;
  engine::Node* bottle(int topping) const;
  engine::Vec2 counter() const;
  // Presses on the item, waits for the lift, moves in ten steps to `to`
  // and lets go; then runs `afterFrames` frames for the drop's flight.
  void carry(engine::Node* item, const engine::Vec2& to, int afterFrames = 45);
  // The same over the corners of `path` (ten moves each), ending at its last.
  void carryAlong(engine::Node* item, const std::vector<engine::Vec2>& path, int afterFrames = 45);
  // Builds the wish [cone, flavours..., topping] on the counter cone.
  void build(const std::vector<int>& wish);
  // Carries the counter cone so that its copy ends `offset` from the
  // customer's serving point, lifted over the bin that stands between the
  // counter and the right customer.
  void serve(Model* customer, const engine::Vec2& offset = engine::Vec2(0, 0));
};

}  // namespace carnival::test
