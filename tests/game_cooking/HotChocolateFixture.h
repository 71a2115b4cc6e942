#pragma once
// The hot-chocolate stall in tests: its steps built through the scene
// registry over the bundled resources (the placeholder layouts; skeletons
// of round durations: the milk's aniMilk01 and 02 1 s and 03 0.5 s, the
// bowl's aniInsert 1 s and aniPull1, 2 and 3 1, 1 and 0.5 s), the scene
// flow's statics fresh and the virtual clock running.
#include <functional>
#include <vector>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "support/GameLayerFixture.h"

class P011;
class P011_002;
class P011_003;
class PBase;
class ScrollBaseLayer;
class VHSprite;

namespace carnival::test {

class HotChocolateFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the scene of `game` through its registration and puts it on
  // stage; null when the registry has no such scene.
  PBase* open(GameNumber game);
  // The scene layer on stage, or null.
  PBase* onStage() const;
  // Runs frames until `done` answers true (at most `seconds`).
  bool until(const std::function<bool()>& done, double seconds);

  // ---- step 1 ----
  // Opens step 1 and runs it until the knife may be taken.
  P011* openCutting();
  P011* cutting() const;
  // Picks up the knife, puts the blade at `bladeStart`, moves it through
  // `bladeMoves` (world points of the blade), one frame each, and lifts the
  // finger unless told not to; then waits for the knife to come back.
  void knifeStroke(const engine::Vec2& bladeStart, const std::vector<engine::Vec2>& bladeMoves, bool lift = true);
  // A straight downward stroke of 25 points in five moves on the piece.
  void cutPiece(engine::Node* piece);
  // Drags a node (pressed at its world position) by `by` in ten moves.
  void dragBy(engine::Node* node, const engine::Vec2& by);
  // Cuts the sugar and carries it to its plate.
  void carrySugar();
  // Lays the bar of plate `plate` (from 1) on the board; the knife comes back.
  void chooseBar(int plate);
  // Plays step 1 to its end, choosing the bar of plate `plate`.
  void playCutting(int plate);
  // ---- step 2 ----
  // Opens step 2 and runs it until the foods may be taken.
  P011_002* openMixing();
  P011_002* mixing() const;
  // Carries food `index` of the layout (0 milk, 1 chocolate, 2 sugar) into
  // the bowl and runs until it has gone.
  void feed(int index);
  // Feeds all three in `order` and runs until stirring may start.
  void feedAll(const std::vector<int>& order);
  // Where a finger stirs.
  engine::Vec2 stirPoint() const;

  // ---- step 3 ----
  // Opens step 3 and runs it until the bowl may be taken.
  P011_003* openServing();
  P011_003* serving() const;
  // Carries the bowl from its place to `world` in ten moves and lets go.
  void carryBowl(const engine::Vec2& world);
  // The icon of item `index` in a bar, or null.
  static VHSprite* iconOf(ScrollBaseLayer* bar, int index);
  // Taps item `index` of the bar (the bar must show it).
  void tapItem(ScrollBaseLayer* bar, int index);
  // Taps the next button and runs 0.7 s.
  void pressNext();

  // Starts of the cutting sounds (every file of "P011:010" and "P011:012").
  static int cutSounds();
};

engine::Vec2 worldOf(engine::Node* node);

}  // namespace carnival::test
