#pragma once
// The guests' dress-up, game 2. The player first chooses the princess or
// the prince mode; the scene then shows the next guest of that mode's
// rotation (princess: "fguest_b", "fguest_c", "dudu", "fguest_a", again;
// prince: "mguest_b", "mguest_a", again), with the item picker of the mode
// and a column of guest pictures to switch between the mode's guests. Every
// guest is created once per visit and keeps what it was given.
//
// The rotation counters live for the run; the guest shown last lives in
// DressUpShared for the run, which the hub reads.
//
// Ownership: as DressLayer's; the guest pictures are children of the scene
// and are also held by `guestIcons` until the scene goes. Engine thread
// only.
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/dressup/DressLayer.h"

class VHSprite;

class P002 : public DressLayer {
 public:
  static constexpr const char* kLayoutFile = "game/json/p002_guest_dress.json";
  static constexpr const char* kPrincessKey = "princess";
  static constexpr const char* kPrinceKey = "prince";
  static constexpr const char* kModeLayerKey = "mode_layer";
  static constexpr const char* kGuestPicture = "game/03_minigame/p002/%s.png";
  static constexpr const char* kPictureSizeGuest = "fguest_b";
  static constexpr float kModeSelectDelay = 1.5f;
  static constexpr float kButtonFlySeconds = 0.3f;
  static constexpr float kBreathFactor = 0.95f;
  static constexpr float kModeLayerWait = 1.0f;
  static constexpr float kModeLayerFadeSeconds = 0.3f;
  static constexpr float kPictureGap = 30;
  static constexpr float kPictureMargin = 20;
  static constexpr float kPictureFirstDelay = 0.5f;
  static constexpr float kPictureStepDelay = 0.3f;
  static constexpr float kPictureFlySeconds = 0.3f;
  static constexpr int kPictureZOrder = 1;

  // The registry's factory and loader for game 2.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  // "fguest_a" until a guest has been shown in this run, then the guest
  // shown last.
  static std::string getCurrentModelName();
  // The guests of a mode in picker order (index 0 is the lowest picture).
  static const std::vector<std::string>& guestsOf(eDressMode mode);
  // Steps the mode's rotation and answers the guest it comes to.
  static std::string nextGuest(eDressMode mode);
  // The rotation counters back to their start. Tests only.
  static void resetForTests();
  static int s_princessCounter;
  static int s_princeCounter;

  P002();
  ~P002() override;

  GameNumber getGameNumber() override { return GameNumber::P002; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  // The picker and the guest pictures hide for the photo.
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  // The guest pictures: built once, at the first display.
  void showModelChangeUI() override;

  // Shows the guest `name` (created on first use); a tap on the guest
  // shown only plays a sound.
  void setSelectedModel(const char* name);
  void initModeSelect();
  void showModeSelect(float delay);
  void modeClicked(engine::Node* node, VHTouchEvent* event);

  // ---- fields (see the class comment for ownership) ----
  VHSprite* princessButton = nullptr;
  VHSprite* princeButton = nullptr;
  std::map<std::string, Model*> guestModels;
  std::vector<engine::RefPtr<VHSprite>> guestIcons;

 private:
  // Set by the first mode tap: later taps do nothing.
  bool m_modeChosen = false;
};
