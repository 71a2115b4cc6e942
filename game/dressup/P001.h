#pragma once
// The title character's dress-up, game 1: Pirra on the layout
// "game/json/p001_pirra_dress.json" with the hair, crown, dress, socks and
// shoes categories. Half a second after the entry transition the home and
// camera buttons, the star counter and Pirra come in.
//
// Ownership and threads: as DressLayer's.
#include "game/dressup/DressLayer.h"

class P001 : public DressLayer {
 public:
  static constexpr const char* kLayoutFile = "game/json/p001_pirra_dress.json";

  // The registry's factory and loader for game 1.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  GameNumber getGameNumber() override { return GameNumber::P001; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // The picker hides for the photo and comes back afterwards.
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
};
