#pragma once
// The panini kitchen's first step, game 10: the player pours oil from a
// bottle into two pots, turns on the knob under each, drops the bacon into
// one pot and the egg into the other; both fry to their cooked pictures,
// the first star lights and the filling step (game 19) follows. The only
// panini step with the pre-game dialogue.
//
// Ownership: the entry list holds one reference on each of its nodes; every
// other pointer is a non-owning reference into the scene's layout (the
// bacon's is cleared when the bacon leaves it). Closures of actions capture
// the scene or one of its nodes, which own them. Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P010 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p010_panini.json";
  static constexpr int kBaconTipTag = 1001;
  static constexpr int kEggTipTag = 1002;
  static constexpr int kBottleTipTag = 1003;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kTipRepeatSeconds = 7.7f;
  static constexpr float kTipAgainSeconds = 5;
  // Where the pouring bottle stands beside an oil area's origin.
  static constexpr float kPourOffsetX = 205.54f;
  static constexpr float kPourOffsetY = 110.17f;
  // Where the egg cracks above its pot's origin.
  static constexpr float kEggOffsetX = 13.01f;
  static constexpr float kEggOffsetY = 451.33f;
  // The pouring sound's share of "aniOil".
  static constexpr float kPourSoundStart = 30.0f / 110;
  static constexpr float kPourSoundEnd = 75.0f / 110;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P010();
  ~P010() override;

  GameNumber getGameNumber() override { return GameNumber::P010; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initPanini();
  void initFood();

  // ---- the steps ----
  void beginAnimation();
  void oilInPotAnimation();
  void oilInPotCallBack();
  void offAnimationTip();
  void oilChangeAnimation(VHSprite* knob);
  void foodInPotAnimation(engine::Node* food);
  void baconAnimation(engine::Node* food);
  void eggAnimation(engine::Node* food);
  void foodChangeAnimation(VHSprite* pot);

  // ---- touch ----
  bool onBottleTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onBottleTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onBottleTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onFoodTouchEnd(engine::Node* node, VHTouchEvent* event);
  void onClickOff(engine::Node* node, VHTouchEvent* event);

  // ---- the tips ----
  void bottleTip();
  void stopBottleTip();
  void baconTip();
  void stopBaconTip();
  void eggTip();
  void stopEggTip();
  void foodTip(engine::Node* food);
  void stopFoodTip(engine::Node* food);

  // ---- what a player sees, for tests ----
  VHSprite* getPot(int n) const { return n >= 1 && n <= 2 ? m_pots[n - 1] : nullptr; }
  VHLayer* getBottle() const { return m_bottle; }
  VHSprite* getHand() const { return m_hand; }
  VHLayer* getBacon() const { return m_bacon; }
  VHSkeletonAnimation* getEgg() const { return m_egg; }
  StarProgressBar* getStarProgressBar() const { return m_starBar; }
  int getCurrentPot() const { return m_currentPot; }
  int getPourCount() const { return m_pourCount; }
  // The layout node `prefix` + n (width 3 or 1), e.g. ("oil", 1, 3) -> "oil001".
  engine::Node* numbered(const char* prefix, int n, int width) const;

 private:
  // Which pot (1 or 2) a node at `world` hits among the drop zones named
  // `prefix` + N, testing only the current pot when one is chosen; 0 for none.
  int hitPot(const char* prefix, int width, const engine::Vec2& world) const;
  void tipOn(engine::Node* node, engine::Node* aim, int tag, void (P010::*again)());
  void stopTipOn(engine::Node* node, int tag);
  void liftToFinger(engine::Node* node, VHTouchEvent* event);
  // The hand's place above the visible area.
  engine::Vec2 handAway() const;
  void cookedLook(engine::Node* copy, engine::Node* source, bool lastChildCallsBack);

  VHLayer* m_bottle = nullptr;
  VHSprite* m_pots[2] = {};
  VHSprite* m_hand = nullptr;
  VHLayer* m_bacon = nullptr;
  VHSkeletonAnimation* m_egg = nullptr;
  StarProgressBar* m_starBar = nullptr;
  std::vector<engine::RefPtr<engine::Node>> m_entry;
  int m_currentPot = 0;
  int m_pourCount = 0;
  int m_progress = 0;
};
