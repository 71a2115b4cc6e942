#pragma once
// The hot-chocolate stall, step 2 (game 17): the player drags the milk, the
// cut chocolate and the cut sugar into the bowl in any order; the milk
// pours through its animations and each plate's pieces hop in one by one.
// With all three in, the bowl turns the chosen chocolate's colour and the
// stirring bowl comes up; holding a finger on the stirring area fills the
// bar by 23 % a second (and for half a second after each lift). At 95 % the
// second star lights and step 3 (game 18) opens 3 s later.
//
// Ownership: the food list holds one reference per food still to go in,
// dropped when the food has gone or in the destructor; the stirring area
// keeps its particle as a raw pointer in its user data while a finger
// stirs. Every other pointer is a non-owning reference into the layout.
// Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class ProgressTimer;
}
namespace skeleton {
class TrackEntry;
}
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P011_002 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p011_chocolate_002.json";
  static constexpr int kFoodTipTag = 1121;
  static constexpr int kHandTag = 1122;
  static constexpr int kStopStirTag = 1123;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kPercentPerSecond = 23;
  static constexpr float kDonePercent = 95;

  // The mix picture of a kind (kind 1 shows the C mix, 2 the A and 3 the B).
  static std::string mixPicture(int kind);

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P011_002();
  ~P011_002() override;

  GameNumber getGameNumber() override { return GameNumber::P017; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  void update(float dt) override;

  void initFood();
  void initMixFood();
  void initProgress();
  void beginAnimation();
  void setFoodEnable(bool enabled);
  void foodTip();
  void stopFoodTip();
  void handTip(bool on);

  bool onFoodTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onFoodTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onStickTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onStickTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onStickTouchEnd(engine::Node* node, VHTouchEvent* event);

  void foodInBowlAnimation(engine::Node* food);
  void milkAnimation(VHSkeletonAnimation* milk);
  void pieceAnimation(engine::Node* plate);
  void pieceInBowAnimation(engine::Node* plate);
  void foodInBowlParticle();
  void foodAniFinish(engine::Node* food);
  void stickInBowAnimation();

  // ---- what a player sees, for tests ----
  int getKind() const { return m_kind; }
  const std::vector<engine::RefPtr<engine::Node>>& getFoods() const { return m_foods; }
  engine::ProgressTimer* getProgress() const { return m_progress; }
  VHSprite* getMixBowl() const { return m_mixBowl; }
  VHSprite* getMixMask() const { return m_mixMask; }
  VHLayer* getBigBowl() const { return m_bigBowl; }
  VHLayer* getStickLayer() const { return m_stickLayer; }
  VHSkeletonAnimation* getStirringBowl() const { return m_bowl; }
  StarProgressBar* getProgressBar() const { return m_progressBar; }
  // The bowl effects started so far, in order ("magic.plist" ...).
  const std::vector<std::string>& getBowlEffects() const { return m_bowlEffects; }

 private:
  void finishStirring();
  void stopStirParticle();

  int m_kind = 1;
  std::vector<engine::RefPtr<engine::Node>> m_foods;
  skeleton::TrackEntry* m_workTrack = nullptr;
  engine::ProgressTimer* m_progress = nullptr;
  VHSprite* m_mixBowl = nullptr;
  VHSprite* m_mixMask = nullptr;
  VHLayer* m_foodLayer = nullptr;
  VHLayer* m_bigBowl = nullptr;
  VHLayer* m_stickLayer = nullptr;
  VHLayer* m_barLayer = nullptr;
  VHLayer* m_handLayer = nullptr;
  VHSkeletonAnimation* m_bowl = nullptr;
  StarProgressBar* m_progressBar = nullptr;
  std::vector<std::string> m_bowlEffects;
  bool m_stirring = false;
};
