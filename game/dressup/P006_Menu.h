#pragma once
// The mask game's first scene, game 6: six mask pictures "001" ... "006".
// After the pre-game dialogue they bounce one at a time in a shuffled order
// (every mask once per round of six, a new order every round) to invite a
// choice; a tap stores the mask's number as "maskNum" and, 1.3 s later,
// opens mask making (game 23), which builds everything from that number.
//
// Ownership: the mask pointers are non-owning references into the layout;
// the invitation loop is an action on the scene (tag 21831) and the switch
// a timer on the chosen mask, so both end with their nodes. Engine thread
// only.
#include <vector>

#include "app/PBase.h"

class VHSprite;

class P006_Menu : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p006_mask_menu.json";
  static constexpr const char* kMaskNumKey = "maskNum";
  static constexpr int kMaskCount = 6;
  static constexpr int kLoopTag = 21831;
  static constexpr float kLoopSeconds = 2.4f;
  static constexpr float kIdleSeconds = 10;
  static constexpr float kSwitchDelay = 1.3f;
  static constexpr int kParticleZOrder = 200;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P006_Menu();
  ~P006_Menu() override;

  GameNumber getGameNumber() override { return GameNumber::P006; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void enableItemClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initMaskMenu();
  void setMaskEnable(bool enabled);
  // One step of the invitation: the next mask of the round bounces.
  void maskAnimation();
  void replaceSceneToMask(VHSprite* mask);

  // Mask n (1 to 6), or null when the layout lacks it.
  VHSprite* getMask(int n) const;
  const std::vector<int>& getBounceOrder() const { return m_bounceOrder; }
  int getBounceCount() const { return m_bounceCount; }

 private:
  void onDialogueEnded();

  std::vector<int> m_bounceOrder;
  int m_bounceCount = 0;
  VHSprite* m_masks[kMaskCount] = {};
};
