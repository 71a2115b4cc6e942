#pragma once
// The items of the item picker bar, keyed "<category>_<n>" ("fguest_crown_3"):
// what is dragged out of the bar, the picture the game puts in place, and
// how the player gets the item. One row set, used under every language name.
#include <string>

#include "config/ConfigDataTemplate.h"

struct ScrollItemsConfig {
  // What a drag out of the bar makes (the table's third column).
  static constexpr int kDragPicture = 0;
  static constexpr int kDragSkeleton = 1;
  static constexpr int kDragCharacter = 2;

  std::string key;
  int dragoutType = kDragPicture;
  std::string modelName;  // a character's ModelConfig key
  std::string animation;  // looped by a dragged-out skeleton or character
  std::string skin;
  float scale = 0.0f;     // of the dragged-out node
  std::string offset;     // "{x, y}" from the touch point, in the bar's space
  std::string dragFile;   // the picture or the skeleton path
  std::string applyFile;  // the picture the game puts in place; empty for dress-up and make-up
  int getType = 0;        // 0 free, 3 bought with stars, 4 daily gift, 5 won in game `getValue`
  std::string getValue;   // the price or the game number; "0" for types 0 and 4

  static void InitData();

  // The name collected items are recorded under: the model name when it is
  // longer than two characters ("bear_a"), else the item key.
  std::string collectionName() const;
};
