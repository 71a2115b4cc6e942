#pragma once
// The debug menu: every scene number by name in four columns, and "Back".
// A tap on a registered scene opens it through the loading scene; the
// dialog goes with the old scene.
//
// Its body is compiled in only when the build flag DEBUG_APP is set (the
// CMake option CARNIVAL_DEBUG_APP); otherwise show() only logs, and
// isCompiledIn() answers false, so the hub's more-games button opens the
// store's page instead.
//
// Ownership: show() adds a self-removing modal dialog holding the menu to
// the running scene; the scene holds both. Engine thread only.
#include "app/GameNumber.h"
#include "framework/core/VHLayer.h"

class TestGameMenu : public VHLayer {
 public:
  static constexpr int kGames = 25;
  static constexpr float kColumnStep = 250;
  static constexpr float kRowStep = 60;
  static constexpr const char* kFont = "Arial";
  static constexpr float kTitleFontSize = 28;
  static constexpr float kItemFontSize = 32;

  static bool isCompiledIn();
  static void show();

  using VHLayer::init;
  bool init() override;
  void onMenuItemClick(engine::Node* item, GameNumber game);
  void onMenuItemBackClick(engine::Node* item);
};
