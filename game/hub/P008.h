#pragma once
// The hammer game, game 8: pets pop up from five holes and the player taps
// them with a toy hammer for 60 seconds. A wanted pet scores a point and
// sends a heart to the heart icon; the pet not to be hit costs a point and
// makes the pets come faster; a bomb explodes and blocks the hammer while
// it burns. At the end a time-up picture, three bear pets put on the list
// of prizes waiting to be collected, and one to three stars by the score.
//
// Flow: built (labels "60 s" and "0") -> the pre-game dialogue -> home and
// camera buttons, the tip dialog -> 1 s -> a pet every appear interval ->
// 1 s later the countdown ticks every second -> at 0 the end.
//
// Ownership: the scene holds one reference on each pet in `pets`; every
// other pointer member is a non-owning reference into the scene's node
// tree (the hammer, the marks and the explosion are moved under the scene
// itself, the tip dialog lives in the layout). Closures of actions and
// timers capture the scene or one of its nodes, which own them. Engine
// thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/hub/PetNPC.h"
#include "game/hub/PetNPCDelegate.h"

namespace engine {
class Label;
class ParticleSystemQuad;
}  // namespace engine
class VHSprite;

class P008 : public PBase, public PetNPCDelegate {
 public:
  static constexpr const char* kLayoutFile = "game/json/p008_hit.json";
  static constexpr int kHoleCount = 5;
  static constexpr float kGameSeconds = 60;
  static constexpr float kFirstInterval = 1.2f;
  static constexpr float kShortestInterval = 0.7f;
  static constexpr float kIntervalStep = 0.1f;
  static constexpr int kHammerZOrder = 10;
  static constexpr int kMarkZOrder = 1;
  static constexpr float kMarkScale = 0.8f;
  static constexpr int kTipDialogZOrder = 1001;
  static constexpr int kBombZOrder = 1000;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kBurstRaise = 150;
  static constexpr float kHeartRaise = 120;
  static constexpr float kHeartSeconds = 0.5f;
  static constexpr float kMarkRise = 40;
  static constexpr float kMarkSeconds = 0.5f;
  static constexpr float kSwingStepSeconds = 0.05f;
  static constexpr float kSwingDegrees = 20;
  static constexpr float kTickFrom = 10;
  static constexpr float kStarDialogDelay = 0.5f;
  static constexpr const char* kAppearKey = "appearPet";
  static constexpr const char* kCountdownKey = "updateGame";
  static constexpr const char* kTipAnimation = "hanmmertips";
  static constexpr const char* kRightMark = "game/03_minigame/p008/right.png";
  static constexpr const char* kWrongMark = "game/03_minigame/p008/wrong.png";
  static constexpr const char* kTimeUpPicture = "game/03_minigame/p012/timeup.png";

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  // The kind of the pet a draw r (0 to 99) brings: wanted below 60, not
  // wanted below 90, else the bomb; the first pet of a game is wanted.
  static _npcType kindForDraw(int r, bool firstPet);
  // The stars of a score: 3 from 20, 2 from 6, else 1.
  static int starsForScore(int score);

  P008();
  ~P008() override;

  GameNumber getGameNumber() override { return GameNumber::P008; }
  bool init() override;
  void initSceneJson(const char* file) override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initDialogTip();
  void initSceneTouch();
  // After the pre-game dialogue: the buttons, the entry sound, the tip.
  void onDialogueEnded();
  void showDialogTip();
  void startGame();
  // (Re)schedules the appear step every appear interval after `delay`.
  void setPetAppearFrequency(float delay);
  void appearPet(float dt);
  void hitPet(PetNPC* pet);
  void updateGame(float dt);
  void endGame();
  void moveFinish(PetNPC* pet) override;
  // The tap handler: a click on the whole layout.
  void onFieldClick(engine::Node* node, VHTouchEvent* event);

  // ---- what a player sees, for the scene's owners and tests ----
  int getScore() const { return m_score; }
  float getTimeLeft() const { return m_timeLeft; }
  float getAppearInterval() const { return m_appearInterval; }
  bool isStarted() const { return m_started; }
  bool isEnded() const { return m_ended; }
  const std::vector<engine::RefPtr<PetNPC>>& getPets() const { return m_pets; }
  QBModalDialog* getTipDialog() const { return m_tipDialog.get(); }
  VHSprite* getHammer() const { return m_hammer; }
  engine::ParticleSystemQuad* getExplosion() const { return m_explosion; }
  engine::Label* getScoreLabel() const { return m_scoreLabel; }
  engine::Label* getTimeLabel() const { return m_timeLabel; }
  VHSprite* getMark(int hole) const;

 private:
  // Takes the pet off the field: out of the list, its reference dropped.
  void dropPet(PetNPC* pet);
  void closeTipAndStart();
  // A heart from the world point to the heart icon; its arrival scores.
  void flyHeart(const engine::Vec2& fromWorld);
  void scheduleCountdown();
  void refreshLabels();

  // Held: the dialog removes itself from the layout once closed.
  engine::RefPtr<QBModalDialog> m_tipDialog;
  float m_appearInterval = kFirstInterval;
  std::vector<engine::RefPtr<PetNPC>> m_pets;
  engine::ParticleSystemQuad* m_explosion = nullptr;
  VHSprite* m_hammer = nullptr;
  int m_score = 0;
  float m_timeLeft = kGameSeconds;
  engine::Label* m_scoreLabel = nullptr;
  engine::Label* m_timeLabel = nullptr;
  engine::ParticleSystemQuad* m_heartEffect = nullptr;
  bool m_firstPet = true;
  bool m_started = false;
  // The tip's close button and its timeout lead to one start.
  bool m_startRequested = false;
  // Set by endGame: a photo then leaves the clock stopped.
  bool m_ended = false;
  VHSprite* m_marks[kHoleCount] = {};
};
