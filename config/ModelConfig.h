#pragma once
// The dressable characters and pets: skeleton, skin, animations, idea bubble
// and touch size, keyed by model name ("pirra", "fguest_a", "bear_a", ...).
// One row set, used under every language name.
#include <string>

#include "config/ConfigDataTemplate.h"
#include "engine/Geometry.h"

struct ModelConfig {
  std::string key;
  bool animal = false;   // the twelve pets
  std::string avatar;    // portrait picture; nothing reads it
  std::string skeleton;  // base path: ".json" and ".atlas" are appended
  std::string skin;      // empty: the skeleton's default skin
  std::string baseAnimation;
  std::string startAnimation;  // looped at creation; two characters or fewer play nothing
  std::string bubbleScale;     // "{x, y}"; a negative x mirrors the bubble
  std::string bubblePosition;  // "{x, y}" in the skeleton node's space
  float bubbleShowSeconds = 0.0f;
  float bubblePauseSeconds = 0.0f;
  std::string idleAnimations;  // names joined by "#"
  std::string tapAnimations;   // names joined by "#"
  std::string touchRect;       // "x,y,w,h": only w and h are read

  static void InitData();

  // The skeleton path of a model from the compiled rows, without building the
  // table (the item picker's character rows repeat it); "" for unknown names.
  static std::string skeletonOf(const std::string& modelName);

  // Width and height from `touchRect`; 300 x 600 unless it has exactly four
  // parts at ",".
  engine::Size touchSize() const;
  // How long the icon stays up in each pop of the idea bubble: the show time
  // cut to whole seconds, and 4294967294 (until the bubble is stopped) from
  // 100 on. Negative times count as 0.
  unsigned bubbleShownSeconds() const;
};
