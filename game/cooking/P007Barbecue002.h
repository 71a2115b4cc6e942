#pragma once
// The barbecue's second step, game 15: the shelf drops onto the fire, the
// skewers handed on by the skewering rise onto it, the player seasons each
// with the shaker and fans the fire until it glows, which grills every
// piece at once. Then the second star and game 16, with the skewers kept
// in `P007::m_staticStickV`.
//
// Flow, driven by the step counter: entry -> 0 shelf and skewers -> 1 the
// shaker (three seasonings) -> 2 the fan (the glow rises while it is over
// the fire) -> 3 the fan leaves, the star, game 16.
//
// Ownership: the skewer list holds one reference on each skewer. Leaving
// any way but the forward switch drops the skewers handed on. Other
// pointers are non-owning references into the node tree. Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystemQuad;
class Sprite;
}  // namespace engine
class StarProgressBar;
class VHSprite;

class P007Barbecue002 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p007_bbq_002.json";
  static constexpr const char* kFoodFormat = "game/03_minigame/p007/food/%03i.png";
  static constexpr const char* kGrilledName = "foodS";
  static constexpr int kStickCount = 3;
  static constexpr float kFlavourLift = 40;
  // Above this an overlay marks a seasoned skewer.
  static constexpr int kSeasonedOpacity = 199;
  static constexpr int kGlowStep = 8;
  static constexpr int kGlowStepLimit = 246;
  static constexpr int kGlowDone = 249;
  static constexpr int kEffectZOrder = 200;
  // Drag tips run until stopped.
  static constexpr unsigned kTipRounds = 4294967294u;
  static constexpr float kTipPause = 5.0f;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P007Barbecue002();
  ~P007Barbecue002() override;

  GameNumber getGameNumber() override { return GameNumber::P015; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initAllTool();
  void initFireAndShelf();
  void initStickS();
  void initWind();
  void initFlavor();
  void startGame();
  void nextStep();
  void showFireAndShelf();
  void showStickS();
  void showFlavor();
  void showWind();
  void hideWind();
  bool flavorTouchAble(engine::Node* node, VHTouchEvent* event);
  bool flavorWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void flavorTouchEnded(engine::Node* node, VHTouchEvent* event);
  void checkFlavor();
  bool windTouchAble(engine::Node* node, VHTouchEvent* event);
  bool windWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void windTouchEnded(engine::Node* node, VHTouchEvent* event);
  void bbqFoods();
  void endGame();

  // ---- what a player sees, for tests ----
  const std::vector<engine::RefPtr<engine::Node>>& getSticks() const { return m_sticks; }
  int getStep() const { return m_step; }
  int getSeasonedCount() const;
  VHSprite* getShaker() const { return m_flavor; }
  VHSprite* getFan() const { return m_wind; }
  engine::Sprite* getGlow() const { return m_glow; }
  StarProgressBar* getProgressBar() const { return m_progressBar; }
  // The skewer's seasoning overlay (its user data), or null.
  static engine::Sprite* flavourOf(engine::Node* stick);
  // The shaker's pour point in world space.
  static engine::Vec2 pourPoint(engine::Node* shaker);

 private:
  void seasonStick(engine::Node* stick, engine::Touch* touch);
  // The finger drag tip under the scene layout, from `from` to the
  // position of `to` (both in the layout's space).
  void dragTip(const engine::Vec2& from, engine::Node* to, float delay);
  engine::Vec2 layoutPlaceOf(engine::Node* node) const;
  void stopFanSound();
  void stopParticle(engine::ParticleSystemQuad* particle, bool hide);

  StarProgressBar* m_progressBar = nullptr;
  std::vector<engine::RefPtr<engine::Node>> m_sticks;
  engine::Sprite* m_glow = nullptr;
  engine::Node* m_fire = nullptr;
  VHSprite* m_shelf = nullptr;
  VHSprite* m_wind = nullptr;
  VHSprite* m_flavor = nullptr;
  engine::ParticleSystemQuad* m_windParticle = nullptr;
  engine::ParticleSystemQuad* m_flavorParticle = nullptr;
  engine::ParticleSystemQuad* m_smoke = nullptr;
  int m_step = 0;
  bool m_dropOnLeave = true;
};
