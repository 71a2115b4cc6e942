#pragma once
// The hot-chocolate stall, step 1 (game 11): the player saws the sugar bar
// with the knife and drops the cut sugar on its plate, picks one of the
// chocolate bars, lays it on the board, saws it three times along and once
// across after the board turns, and drops the cut chocolate on its plate.
// The chosen kind is stored under "chocoColor" and step 2 (game 17) opens
// 2.5 s later. The cross cut lights the game's first star.
//
// A stroke of the knife cuts the current piece when the blade, started
// within 10 points of the piece's centre line and on the piece, gets 20
// points above or below where it started without leaving the piece or the
// line on the way; any other stroke is thrown away whole.
//
// Ownership: the two node lists hold one reference per node, released in
// the destructor; every other pointer is a non-owning reference into the
// scene's layout. Timers are actions on the scene or a node and die with
// it. Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

class StarProgressBar;
class VHLayer;
class VHSprite;

class P011 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p011_chocolate.json";
  static constexpr const char* kKnifePicture = "game/03_minigame/p011/knife.png";
  static constexpr int kKnifeTipTag = 1101;
  static constexpr int kSugarTipTag = 1102;
  static constexpr int kChocoPlateTipTag = 1103;
  static constexpr int kCutChocoTipTag = 1104;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kLineReach = 10;     // blade to the piece's centre line
  static constexpr float kStrokeLength = 20;  // travel that completes a stroke
  static constexpr float kCutShift = 12;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P011();
  ~P011() override;

  GameNumber getGameNumber() override { return GameNumber::P011; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initSugar();
  void initChololate();
  void beginAnimation();

  void knifeTip();
  void stopKnifeTip();
  void sugarTip();
  void stopSugarTip();
  void chocoPlateTip();
  void stopChocoPlateTip();
  void cutChocoPlateTip();
  void stopCutChocoPlateTip();

  bool onKnifeTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onKnifeTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onKnifeTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onSugarTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onSugarTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onSugarTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onChocoTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onChocoTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onChocoTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onCutChocoTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onCutChocoTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onCutChocoTouchEnd(engine::Node* node, VHTouchEvent* event);

  void cutFood(VHSprite* knifeCopy, VHTouchEvent* event);
  void cutFoodFinishData(VHSprite* piece, VHTouchEvent* event);
  void cutFoodFinishAnimation(VHSprite* piece);
  void cutFoodIsFinished(VHTouchEvent* event);
  void resetKnifeData();
  void cutChocoStepTwoAni();
  void sugarPlateMoveInAni(VHSprite* knifeCopy);
  void chocoPlateMoveInAni();
  void chocoMoveToBoardAni(VHLayer* bar);
  void chocoPlateMoveOutAni();
  void cutChocoPlateMoveInAni(VHSprite* knifeCopy);
  void FoodInPlateAnimation(engine::Node* food, VHSprite* plate);
  void gameFinish();

  // Sugar piece n and chocolate piece n (keys "sugar%03d", "choco%03d");
  // null when the layout lacks it or the board has gone.
  VHSprite* sugarPiece(int n) const;
  VHSprite* chocoPiece(int n) const;

  // ---- what a player sees, for tests ----
  int getStage() const { return m_stage; }
  int getCutsLeft() const { return m_cutsLeft; }
  int getChocoKind() const { return m_chocoKind; }
  VHSprite* getKnife() const { return m_knife; }
  VHLayer* getSugar() const { return m_sugar; }
  VHLayer* getBoard() const { return m_board; }
  VHLayer* getFinishedBlock() const { return m_finished; }
  VHSprite* getSugarPlate() const { return m_sugarPlate; }
  VHSprite* getChocoPlate() const { return m_chocoPlate; }
  const std::vector<engine::RefPtr<engine::Node>>& getChocoPlates() const { return m_chocoPlates; }
  engine::Node* getReference() const { return m_reference; }
  StarProgressBar* getProgressBar() const { return m_progressBar; }

 private:
  // Plays a drag hint from one node to another on the layout, again every
  // 7.7 s, under `tag` on the scene.
  void playDragTip(int tag, engine::Node* from, engine::Node* to);
  void stopDragTip(int tag);
  void particleAt(const char* file, engine::Node* where);
  // Moves the arrow over the piece to cut next.
  void pointArrowAt(VHSprite* piece);
  VHSprite* currentPiece() const;
  void knifeArrivedForChocolate();
  // A carried food that meets its plate goes onto it.
  void dropFoodWhenOnPlate(VHLayer* food, VHSprite* plate, VHTouchEvent* event);
  // A food let go elsewhere flies back; its hint returns 5 s later.
  void returnFood(VHLayer* food, int tipTag, void (P011::*tip)());

  int m_stage = 0;
  int m_cutsLeft = 3;
  int m_chocoKind = 0;
  bool m_cutDone = false;
  float m_strokeStartY = 0;
  std::vector<float> m_strokeOffsets;
  std::vector<int> m_strokeOverlaps;
  std::vector<engine::RefPtr<engine::Node>> m_beginNodes;
  std::vector<engine::RefPtr<engine::Node>> m_chocoPlates;

  VHSprite* m_knife = nullptr;
  VHSprite* m_arrow = nullptr;
  VHSprite* m_bigArrow = nullptr;
  VHSprite* m_sugarPlate = nullptr;
  VHSprite* m_chocoPlate = nullptr;
  VHLayer* m_sugar = nullptr;
  VHLayer* m_board = nullptr;
  VHLayer* m_finished = nullptr;
  engine::Node* m_reference = nullptr;
  StarProgressBar* m_progressBar = nullptr;
};
