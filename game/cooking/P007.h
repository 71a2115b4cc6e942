#pragma once
// The barbecue's first step, game 7: pieces of food fly across the screen
// on random curves and the player drags a skewer so that its tip catches
// them. A skewer takes four pieces and flies to its slot; after the third
// the scene keeps the three skewers in `m_staticStickV` for the grilling
// (game 15) and the plating (game 16).
//
// Flow: the pre-game dialogue -> the board slides in -> play (a throw every
// 0.5 s, the tip 2 s later; the skewers take touches once it has closed) ->
// a full skewer flies to the centre and to its slot -> the next skewer, or
// after the third the first star and game 15.
//
// Ownership: the flying, slot and skewer lists hold one reference on each
// node listed; `m_staticStickV` holds one on each skewer handed on. The tip
// dialog is held. Other pointers are non-owning references into the node
// tree. Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

class QBModalDialog;
class StarProgressBar;
class VHSprite;
namespace engine {
class Touch;
}

class P007 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p007_bbq.json";
  static constexpr const char* kFoodFormat = "game/03_minigame/p007/food/%03d.png";
  static constexpr const char* kThrowKey = "throwFood";
  static constexpr float kThrowInterval = 0.5f;
  static constexpr float kThrowSeconds = 3.5f;
  static constexpr int kFoodKinds = 15;
  static constexpr int kPiecesPerStick = 4;
  static constexpr int kStickCount = 3;
  static constexpr float kLandingStart = 70;
  static constexpr int kEffectZOrder = 200;
  static constexpr int kFrameZOrder = 10;
  static constexpr int kTipZOrder = 1;

  // The skewers handed on to the grilling and the plating, each held.
  static std::vector<engine::RefPtr<engine::Node>> m_staticStickV;
  // Drops every skewer handed on.
  static void releaseStaticSticks();

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P007();
  ~P007() override;

  GameNumber getGameNumber() override { return GameNumber::P007; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initDialogTip();
  void showDialogTip();
  void initStickSp();
  void initIconSp();
  void startGame();
  void showStickSp();
  void throwFood(float dt);
  void throwFromLeftupToRightup();
  void throwFromRightupToLeftup();
  void throwFromLeftupToLeftdown();
  void throwFromRightupToRightdown();
  bool stickTouchAble(engine::Node* node, VHTouchEvent* event);
  bool stickWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void stickTouchEnded(engine::Node* node, VHTouchEvent* event);
  void foodPushStick(VHSprite* piece, engine::Touch* touch);
  void changeStickSp();
  void endGame();
  void saveStickRender();

  // ---- what a player sees, for tests ----
  const std::vector<engine::RefPtr<VHSprite>>& getFlying() const { return m_flying; }
  const std::vector<engine::RefPtr<VHSprite>>& getSticks() const { return m_sticks; }
  const std::vector<engine::RefPtr<VHSprite>>& getSlots() const { return m_slots; }
  VHSprite* getCurrentStick() const { return m_stick; }
  int getStickIndex() const { return m_stickIndex; }
  int getPieceCount() const { return m_pieceCount; }
  bool isReady() const { return m_ready; }
  bool isTipClosed() const { return m_tipClosed; }
  const engine::Vec2& getLanding() const { return m_landing; }
  QBModalDialog* getTipDialog() const { return m_tipDialog.get(); }
  StarProgressBar* getProgressBar() const { return m_progressBar; }
  // The skewer's tip in world space.
  static engine::Vec2 tipPoint(engine::Node* stick);

 private:
  void throwPiece(VHSprite* piece, const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& control1,
                  const engine::Vec2& control2);
  // Takes a piece off the flying list (its path has ended).
  void dropFlying(VHSprite* piece);
  void startThrowing();
  void stopThrowing();
  void landStick(VHSprite* stick);
  void closeTip();

  engine::RefPtr<QBModalDialog> m_tipDialog;
  StarProgressBar* m_progressBar = nullptr;
  std::vector<engine::RefPtr<VHSprite>> m_flying;
  std::vector<engine::RefPtr<VHSprite>> m_slots;
  std::vector<engine::RefPtr<VHSprite>> m_sticks;
  int m_stickIndex = 0;
  VHSprite* m_stick = nullptr;
  int m_pieceCount = 0;
  engine::Vec2 m_landing;
  bool m_ready = true;
  bool m_tipClosed = false;
};
