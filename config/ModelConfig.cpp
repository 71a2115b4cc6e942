/*
 * Holds the characters and pets as compiled rows of plain C strings and turns them into table rows
 * on demand. `InitData` copies them into the shared keyed table, where readers find them by model
 * name, while `skeletonOf` searches the compiled rows directly. The remaining methods work on a
 * single table row and convert its stored texts and times into the touch size and bubble time that
 * callers use.
 */
#include "config/ModelConfig.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Compact form of a ModelConfig row. One field may feed two fields of the table row, so giving a
// model different base and start animations, or different idle and tap animations, needs a new
// field here and a change in `InitData`.
struct Model {
  const char* key;
  bool animal;
  const char* avatar;
  const char* skeleton;
  // Models can share a skeleton and differ only here: "fguest_a" and "fguest_b" load the same path
  // with the skins "fguesta" and "fguestb".
  const char* skin;
  const char* animation;  // both the base and the start animation
  const char* bubbleScale;
  const char* bubblePosition;
  float bubbleShowSeconds;
  float bubblePauseSeconds;
  const char* animations;  // both the idle and the tap animations
  const char* touchRect;
};

const Model kModels[] = {
    {"pirra", false, "game/01_common/ui/pirra.png", "game/skeleton/p001/pirra", "", "aniIdle", "{-0.7, 0.7}",
     "{82, 638}", 101.0f, 8.0f, "aniHair#aniLookdown#aniLookup#aniNod#aniSalute#aniSmile#aniWow", "0,0,180,730"},
    {"fguest_a", false, "game/01_common/ui/fguest_a.png", "game/skeleton/p002/fguest/fguest", "fguesta", "aniIdle",
     "{0.7, 0.7}", "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,730"},
    {"fguest_b", false, "game/01_common/ui/fguest_b.png", "game/skeleton/p002/fguest/fguest", "fguestb", "aniIdle",
     "{0.7, 0.7}", "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,730"},
    {"fguest_c", false, "game/01_common/ui/fguest_c.png", "game/skeleton/p002/fguest/fguest", "fguestc", "aniIdle",
     "{0.7, 0.7}", "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,730"},
    {"mguest_a", false, "game/01_common/ui/mguest_a.png", "game/skeleton/p002/mguest/mguest", "mguesta", "aniIdle",
     "{0.7, 0.7}", "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,730"},
    {"mguest_b", false, "game/01_common/ui/mguest_b.png", "game/skeleton/p002/mguest/mguest", "mguestb", "aniIdle",
     "{0.7, 0.7}", "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,730"},
    {"dudu", false, "game/01_common/ui/Dudu.png", "game/skeleton/p002/dudu/dudu", "", "aniIdle", "{0.7, 0.7}",
     "{-143, 606}", 101.0f, 8.0f, "aniNod#aniSalute#aniSmile#aniClick#aniShock", "0,0,180,790"},
    {"bear_a", true, "", "game/skeleton/p008/pet/pet01", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-140,-10,270,330"},
    {"bear_b", true, "", "game/skeleton/p008/pet/pet02", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-140,-10,270,330"},
    {"bear_c", true, "", "game/skeleton/p008/pet/pet03", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-140,-10,270,330"},
    {"fox", true, "", "game/skeleton/p008/pet/pet04", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-190,-6,330,390"},
    {"elephant", true, "", "game/skeleton/p008/pet/pet05", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-170,-6,330,390"},
    {"deer", true, "", "game/skeleton/p008/pet/pet06", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-170,-6,330,390"},
    {"dog", true, "", "game/skeleton/p008/pet/pet07", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-170,-6,310,390"},
    {"pig", true, "", "game/skeleton/p008/pet/pet08", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-170,-6,310,390"},
    {"lion", true, "", "game/skeleton/p008/pet/pet09", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-145,-6,320,390"},
    {"cat", true, "", "game/skeleton/p008/pet/pet10", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-130,-18,320,390"},
    {"pug", true, "", "game/skeleton/p008/pet/pet11", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-150,-15,300,390"},
    {"squirrel", true, "", "game/skeleton/p008/pet/pet12", "", "aniIdle", "{-1.0, 1.0}", "{138, 202}", 101.0f, 8.0f,
     "aniHungry#aniHappy#aniWalk", "-130,-15,320,350"},
    {"bigDudu", false, "", "game/skeleton/p003/dudu/dudu", "skin001", "aniNormal", "", "", 0.0f, 0.0f, "aniTired",
     "-260,0,550,750"},
};

// Still a finite number of seconds, one below the largest 32-bit unsigned value and about 136
// years long, so in practice the icon stays until something stops the bubble.
constexpr unsigned kShownUntilStopped = 4294967294u;

}  // namespace

void ModelConfig::InitData() {
  using Table = ConfigDataTemplate<ModelConfig>;
  // The rows are the same for every language, yet a changed language name still destroys and
  // rebuilds them, so row pointers taken earlier become invalid here.
  if (!Table::beginBuild()) return;
  for (const Model& m : kModels) {
    ModelConfig row;
    row.key = m.key;
    row.animal = m.animal;
    row.avatar = m.avatar;
    row.skeleton = m.skeleton;
    row.skin = m.skin;
    row.baseAnimation = m.animation;
    row.startAnimation = m.animation;
    row.bubbleScale = m.bubbleScale;
    row.bubblePosition = m.bubblePosition;
    row.bubbleShowSeconds = m.bubbleShowSeconds;
    row.bubblePauseSeconds = m.bubblePauseSeconds;
    row.idleAnimations = m.animations;
    row.tapAnimations = m.animations;
    row.touchRect = m.touchRect;
    // The key has to be set by now, because `insert` files the row under its own `key`. The row is
    // moved from and not used again.
    Table::insert(std::move(row));
  }
}

// Leaves the shared table alone, so calling it cannot trigger a rebuild that would invalidate row
// pointers. The match is exact and case-sensitive: "dudu" and "bigDudu" are two models with
// different skeletons.
std::string ModelConfig::skeletonOf(const std::string& modelName) {
  for (const Model& m : kModels) {
    if (modelName == m.key) return m.skeleton;
  }
  return {};
}

// Splits the text at its commas and takes the last two of the four parts: "-140,-10,270,330" gives
// 270 x 330.
engine::Size ModelConfig::touchSize() const {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto comma = touchRect.find(',', start);
    // For the last part `comma` is npos, and the huge count that results makes substr take the
    // rest of the text.
    parts.push_back(touchRect.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // An empty text still yields one empty part, so it ends here too and gets the default size.
  if (parts.size() != 4) return engine::Size(300, 600);
  // atoi reads whole numbers only: a fraction is cut off, and a part that does not start with a
  // number counts as 0.
  return engine::Size(static_cast<float>(std::atoi(parts[2].c_str())), static_cast<float>(std::atoi(parts[3].c_str())));
}

// Turns the stored show time into whole seconds, testing the limits before the cast. A time of 101
// gives the until-stopped value, 8.5 gives 8, and 0.5 gives 0. The first test is written as a
// negation so that NaN, which fails every comparison, also ends as 0.
unsigned ModelConfig::bubbleShownSeconds() const {
  // The cast to unsigned is only defined for values inside its range.
  if (!(bubbleShowSeconds > 0.0f)) return 0;
  // Has to come before the cast, since a float too large for unsigned would make the conversion
  // undefined.
  if (bubbleShowSeconds >= 100.0f) return kShownUntilStopped;
  return static_cast<unsigned>(bubbleShowSeconds);
}
