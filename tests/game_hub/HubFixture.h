#pragma once
// The hub in tests: built through the scene registry over the small street
// of tests/fixtures/hub (four pages of 1000, so the strip's offsets run from
// 0 down to 1363 - 4000 = -2637; booth i on page (i + 2) / 3 at x 200, 500
// or 800 of its page, y 400, 100 x 100; a car layer as wide as the window
// with a 300-wide body, so its drives stop 150 inside either edge), the
// bundled characters, pets, bubble and gift skeletons and sounds, and
// pictures made here. The statics of the hub and the scene flow start
// fresh, the calendar has given today's gift (the chain goes straight to
// the drive), and the virtual clock's date is 2026-03-14.
//
// Every number a game's booth leads to that another library will register
// (1, 2, 3, 5, 6, 7, 9, 10, 11) shows a stand-in scene in this binary.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "support/GameLayerFixture.h"

class P014;

namespace carnival::test {

// A registered stand-in for a mini-game.
class StandInScene : public VHLayer {
 public:
  GameNumber game = GameNumber::P001;
};

class HubFixture : public GameLayerFixture {
 protected:
  static constexpr float kMinOffset = 1363 - 4000;
  static constexpr float kCarHalfWidth = 150;
  static constexpr const char* kToday = "20260314";

  void SetUp() override;
  void TearDown() override;

  // Builds the hub through its registration and puts it on stage; its entry
  // sequence starts at once. Null when the registry has no hub or its
  // initialiser failed.
  P014* openHub();
  // The scene of `game` through its registration, on stage; its first
  // node, or null when the registry has none or its initialiser failed.
  engine::Node* openScene(GameNumber game);
  // The hub on stage, or null.
  P014* hub() const;
  // Runs frames until the car has first arrived (at most `seconds`); true
  // when it did.
  bool untilArrived(double seconds = 10);
  // Runs frames until `done` holds (at most `seconds`); the seconds it took.
  double until(const std::function<bool()>& done, double seconds = 20);
  // Replaces the hub by an empty scene: the hub leaves the stage.
  void leaveHub();

  // What the player sees.
  float carX() const;
  float offset() const;
  engine::Vec2 boothCentre(int game) const;
  // The stand-in scene on stage (after a switch has finished), or null.
  StandInScene* shownStandIn() const;
  // Runs frames until a scene other than the hub and the loading scene is
  // on stage (at most `seconds`).
  void untilSwitched(double seconds = 8);
  // Waits (in real time, at most 5 s) for the preloads under way.
  void finishPreloads();

  // Puts the street and the car where a test wants them, at once.
  void placeStreet(float streetOffset, float carWorldX);

  // The stored star total and the number the counter shows.
  static int storedStars();
  std::string counterShows() const;
  static void storeStars(int stars);
  static void storeGiftDate(const std::string& date);
  // Plays of a sound file (by its file name, "Common_004.mp3") since the
  // audio call log was last cleared.
  static int plays(const std::string& file);
};

}  // namespace carnival::test
