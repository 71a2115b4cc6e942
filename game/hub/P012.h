#pragma once
// The link-link puzzle, game 12: pairs of equal pictures on a board of 6 x
// 10 cells (LinkBoard.h), removed two by two when a path of at most three
// straight segments joins them, against a clock that starts at 45 s.
//
// Flow: built (pictures at scale 0, props and timer above the screen, tip
// hidden) -> pre-game dialogue -> buttons, props and timer fly in, the
// pictures pop in column by column -> the tip (7 s, or until "cancle") ->
// play, 1 s after the tip closed -> over (board cleared, time up, or no
// pair and no refresh left): the result picture, then the star dialog.
//
// `inputEnabled` is the one guard against overlapping work: off from the
// second pick until the pair is gone or its failed-pair pause has ended,
// and during a hint's flight. The game ends once; a line's removal or a
// hint that completes after the end only takes its blocks away, and input
// stays off.
//
// Ownership: the board (and its 96 records) belongs to the scene; every
// node pointer is a non-owning reference into the scene's tree. Closures
// of actions capture the scene or a node of it, which own those actions.
// Engine thread only.
#include <cstdint>
#include <vector>

#include "app/PBase.h"
#include "game/hub/BlockItem.h"
#include "game/hub/LinkBoard.h"
#include "game/hub/LinkResult.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
}  // namespace engine
class QBModalDialog;
class VHCanvas;
class VHSprite;

class P012 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p012_linklink.json";
  static constexpr const char* kFoodPicture = "game/03_minigame/p012/food/%03i.png";
  static constexpr const char* kFoodHighlight = "game/03_minigame/p012/food/%03i_c.png";
  static constexpr const char* kHintPicture = "game/03_minigame/p012/hint_%i.png";
  static constexpr const char* kPenFile = "pen/solid_8.png";
  static constexpr const char* kTimeTick = "updateTime";
  static constexpr float kCanvasWidth = 1363;
  static constexpr float kCanvasHeight = 768;
  static constexpr float kPenSize = 0.8f;
  static constexpr float kCellPitch = 106;
  static constexpr float kStartSeconds = 45;
  static constexpr float kMaxSeconds = 60;
  static constexpr float kFoodBonus = 3;
  static constexpr float kTimeAward = 5;
  static constexpr float kTickSeconds = 0.2f;
  static constexpr float kIdleSeconds = 12;
  static constexpr float kLineSeconds = 0.5f;
  static constexpr float kFailedPairPause = 0.5f;
  static constexpr float kFailedPairRest = 0.2f;
  static constexpr float kTipOpenSeconds = 7;
  static constexpr float kHintFlightSeconds = 1;
  static constexpr float kAwardFlightSeconds = 0.3f;
  static constexpr int kStartProps = 3;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kAwardZOrder = 10;
  static constexpr int kResultZOrder = 9010;
  static constexpr int64_t kPropClickMs = 1000;

  // The registry's factory and loader for game 12.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P012();
  ~P012() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  GameNumber getGameNumber() override { return GameNumber::P012; }
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- set-up (the initialiser's steps) ----
  void initGameplayTipDialog();
  // The board of the next plan: cells from its visible sprites, pictures
  // dealt, reshuffled when no pair links.
  void initGame();
  void initLinesCanvas();
  void initProps();
  void initTimer();

  // ---- the board ----
  BlockItem* getBlockItem(int row, int col) const { return m_board.getBlockItem(row, col); }
  LinkResult isLinkEnableWithOneLine(BlockItem* a, BlockItem* b) const { return m_board.isLinkEnableWithOneLine(a, b); }
  LinkResult isLinkEnableWithTwoLines(BlockItem* a, BlockItem* b) const {
    return m_board.isLinkEnableWithTwoLines(a, b);
  }
  LinkResult isLinkEnableWithThreeLines(BlockItem* a, BlockItem* b) const {
    return m_board.isLinkEnableWithThreeLines(a, b);
  }
  LinkResult isLinkEable(BlockItem* a, BlockItem* b) const { return m_board.isLinkEable(a, b); }
  bool getLinkMatchBlocks(BlockItem** outFirst, BlockItem** outSecond) const {
    return m_board.getLinkMatchBlocks(outFirst, outSecond);
  }
  // Reshuffles until a pair links and animates every remaining block to its
  // new cell (0.2 s down, placed, 0.2 s up).
  void resetGame();
  // The centre of a cell in world space, ring cells 106 px beyond the outer
  // inner cells; (0, 0) for a null block.
  engine::Vec2 getBlockWorldCenter(BlockItem* block) const;
  const std::vector<BlockItem*>& blocks() const { return m_board.blocks(); }
  const std::vector<BlockItem*>& remainingBlocks() const { return m_board.remainingBlocks(); }
  LinkBoard& board() { return m_board; }

  // ---- the start ----
  // What follows the pre-game dialogue (once): sounds, buttons, props and
  // timer in, then the pop-in.
  void onDialogueEnded();
  void showAllFoods();
  void startGame();

  // ---- taps, links and removal ----
  void foodClicked(engine::Node* node, VHTouchEvent* event);
  void setBlockIsSelected(BlockItem* block, bool on);
  void linkBlocks(LinkResult& result);
  void connectBlocks(const std::vector<BlockItem*>& path);
  engine::Vec2 validatePosition(const engine::Vec2& point) const;
  void deleteBlock(BlockItem* block);

  // ---- the clock and the end ----
  void updateTime(float dt);
  void updateTimeProgress(float delta);
  void gameOver();
  // The stars of the end: 1 unless cleared, else 2 when either counter is 2
  // or less, else 3.
  int starsForEnd() const;

  // ---- props and awards (P012Props.cpp) ----
  void refreshClicked(engine::Node* node, VHTouchEvent* event);
  void hintClicked(engine::Node* node, VHTouchEvent* event);
  // Kinds other than hint and refresh do nothing.
  void updatePropNumber(ePropType kind, int delta);
  void propDelteAward(BlockItem* block);

  // ---- what tests read ----
  QBModalDialog* getTipDialog() const { return m_tipDialog; }
  VHCanvas* getLinesCanvas() const { return m_linesCanvas; }
  engine::ProgressTimer* getTimeBar() const { return m_timeBar; }
  engine::Label* getTimeLabel() const { return m_timeLabel; }
  VHSprite* getRefreshButton() const { return m_refreshButton; }
  VHSprite* getHintButton() const { return m_hintButton; }
  BlockItem* getFirstBlock() const { return m_firstBlock; }
  bool isInputEnabled() const { return m_inputEnabled; }
  bool isGameOver() const { return m_isOver; }
  bool isDialogueEnded() const { return m_dialogueEnded; }
  bool isPlaying() const { return m_playing; }
  float getTimeLeft() const { return m_timeLeft; }
  int getEndResult() const { return m_endResult; }
  int getRefreshCount() const { return m_refreshCount; }
  int getHintCount() const { return m_hintCount; }
  // The times gameOver has ended the game (at most 1) and the stars handed
  // to the star dialog (0 before).
  int getGameOverCount() const { return m_gameOverCount; }
  int getStarsShown() const { return m_starsShown; }

 private:
  // The food picture of a block's sprite, or null.
  static engine::Node* foodOf(const BlockItem* block);
  // A particle system of `name` on the scene at z-order 200, centred on the
  // world point.
  void playParticleAt(const char* name, const engine::Vec2& worldPoint);
  void flyIn(engine::Node* node);
  // The removal step of a drawn or hinted pair: the award or the time of the
  // second block, then both blocks go. After the end only the blocks go.
  void removePair(BlockItem* first, BlockItem* second);
  void showResultStars();
  void hintArrived(BlockItem* a, BlockItem* b);

  LinkBoard m_board;
  QBModalDialog* m_tipDialog = nullptr;
  engine::ProgressTimer* m_timeBar = nullptr;
  VHSprite* m_refreshButton = nullptr;
  VHSprite* m_hintButton = nullptr;
  VHLayer* m_timerLayer = nullptr;
  BlockItem* m_firstBlock = nullptr;
  BlockItem* m_secondBlock = nullptr;
  bool m_inputEnabled = false;
  bool m_isOver = false;
  bool m_dialogueEnded = false;
  bool m_playing = false;
  VHCanvas* m_linesCanvas = nullptr;
  int m_refreshCount = kStartProps;
  int m_hintCount = kStartProps;
  engine::Label* m_timeLabel = nullptr;
  float m_timeLeft = kStartSeconds;
  int m_endResult = 0;
  int m_gameOverCount = 0;
  int m_starsShown = 0;
};
