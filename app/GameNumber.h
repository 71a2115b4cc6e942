#pragma once
// The number of every scene of the game. Scenes are reached by number only
// (the scene registry ties each number to its scene's factory); the names of
// the scenes as texts come from Common::getGameName.
#include <cstdint>

enum class GameNumber : int32_t {
  P001 = 1,   // dressing up the title character
  P002 = 2,   // dressing up a guest
  P003 = 3,   // spa makeover
  P004 = 4,   // claw machine
  P005 = 5,   // parade float
  P006 = 6,   // mask menu
  P007 = 7,   // barbecue, first step
  P008 = 8,   // hammer game with pets
  P009 = 9,   // ice-cream shop
  P010 = 10,  // panini, first step
  P011 = 11,  // hot chocolate, first step
  P012 = 12,  // link-link puzzle
  P013 = 13,  // welcome scene
  P014 = 14,  // hub map
  P015 = 15,  // barbecue, second step
  P016 = 16,  // barbecue, third step
  P017 = 17,  // hot chocolate, second step
  P018 = 18,  // hot chocolate, third step
  P019 = 19,  // panini, second step
  P020 = 20,  // panini, third step
  P021 = 21,  // panini, fourth step
  P022 = 22,  // doll room
  P023 = 23,  // mask making
  P024 = 24,  // mask show
  P025 = 25,  // shared feeding scene
};
