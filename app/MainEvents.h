#pragma once
// The one pending star award between the star dialog that ends a game and
// the hub, which flies the stars to its counter. Memory only: it lasts for
// the run, and a second finished game before the hub opens replaces it.
// Engine thread only.
#include <cstdint>

#include "app/GameNumber.h"

// A star award; stars of 0 or less mean there is nothing to award.
struct EventAddStar {
  GameNumber gameNumber{};  // the star game number of the finished scene
  int32_t stars = 0;        // the stars won
};

class MainEvents {
 public:
  MainEvents() = delete;

  // Replaces the pending award by a copy.
  static void setStarEvent(const EventAddStar& event);
  // A copy of the pending award.
  static EventAddStar getStarEvent();
  // Sets both fields to 0.
  static void clear();

 private:
  static EventAddStar s_starEvent;
};
