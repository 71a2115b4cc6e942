#pragma once
// The panini's third step, game 20: the filled sandwich lies in a press;
// one tap on its switch closes the press, which works while a bar fills;
// when the bar is full the second star lights and decorating (game 21)
// follows.
//
// Ownership: every pointer is a non-owning reference into the scene's
// layout (the progress timer belongs to the bar frame). Engine thread only.
#include "app/PBase.h"

namespace engine {
class ProgressTimer;
}
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P010_003 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p010_panini_003.json";
  static constexpr const char* kPressedPicture = "game/03_minigame/p010/machine002.png";
  static constexpr int kStartTag = 1031;
  static constexpr int kEffectZOrder = 200;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P010_003();
  ~P010_003() override;

  GameNumber getGameNumber() override { return GameNumber::P020; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initOff();
  void onClickOff(engine::Node* node, VHTouchEvent* event);
  void offTip();
  void stopOffTip();

  // ---- what a player sees, for tests ----
  VHSprite* getSwitch() const { return m_switch; }
  VHSkeletonAnimation* getMachine() const { return m_machine; }
  engine::ProgressTimer* getTimer() const { return m_timer; }
  VHLayer* getBarFrame() const { return m_barFrame; }
  StarProgressBar* getStarProgressBar() const { return m_starBar; }

 private:
  // The switch's particle system (its first child), or null.
  engine::Node* spark() const;

  VHSprite* m_switch = nullptr;
  VHSkeletonAnimation* m_machine = nullptr;
  VHLayer* m_barFrame = nullptr;
  engine::ProgressTimer* m_timer = nullptr;
  StarProgressBar* m_starBar = nullptr;
};
