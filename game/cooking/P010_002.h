#pragma once
// The panini's second step, game 19: the lower bread comes in with three
// dishes; the player drags the fillings onto the bread as lifted copies,
// then squeezes sauce onto it from a bottle; the upper bread closes the
// sandwich and the press step (game 20) follows. No star is earned here.
//
// Ownership: the entry list and the food list hold one reference on each
// of their nodes (a placed filling leaves the food list); every other
// pointer is a non-owning reference into the layout. While the bottle is
// held its user data points at its sauce particles, its own child.
// Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

class StarProgressBar;
class VHSprite;

class P010_002 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p010_panini_002.json";
  static constexpr int kFoodTipTag = 1021;
  static constexpr int kBottleTipTag = 1022;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kTipRepeatSeconds = 7.7f;
  static constexpr float kTipAgainSeconds = 5;
  static constexpr int kSqueezeOpacity = 50;
  static constexpr int kSauceDone = 200;
  static constexpr long kSqueezeMs = 1000;
  static constexpr const char* kSqueezeKey = "jam";

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P010_002();
  ~P010_002() override;

  GameNumber getGameNumber() override { return GameNumber::P019; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initPanini();
  void beginAnimation();
  void foodInBreakAnimation(engine::Node* filling);
  void bottleAnimation();
  void gameFinish();

  bool onFoodTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onFoodTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onBottleTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onBottleTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onBottleTouchEnd(engine::Node* node, VHTouchEvent* event);

  void foodTip();
  void stopFoodTip();
  void bottleTip();
  void stopBottleTip();

  // ---- what a player sees, for tests ----
  VHSprite* getBread() const { return m_down; }
  VHSprite* getBottle() const { return m_bottle; }
  VHSprite* getSauce() const { return m_jam; }
  StarProgressBar* getStarProgressBar() const { return m_starBar; }
  const std::vector<engine::RefPtr<engine::Node>>& getFoods() const { return m_foods; }
  int getPlacedCount() const { return m_placed; }

 private:
  bool overBread(engine::Node* node) const;
  void stopSauce();

  VHSprite* m_down = nullptr;
  VHSprite* m_bottle = nullptr;
  VHSprite* m_jam = nullptr;
  StarProgressBar* m_starBar = nullptr;
  std::vector<engine::RefPtr<engine::Node>> m_entry;
  std::vector<engine::RefPtr<engine::Node>> m_foods;
  int m_placed = 0;
};
