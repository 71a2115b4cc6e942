#pragma once
// The link-link board without its pictures: 6 x 10 inner cells in a ring of
// empty cells (rows 0 to 7, columns 0 to 11), the dealing of picture types
// in pairs, the link test of two cells (a path of at most three straight
// segments through empty cells, the ring included), the search for a
// linkable pair and the reshuffle. The scene P012 owns one and puts the
// pictures on it; nothing here needs a running engine.
//
// Records: `blocks` holds one record for every (row, col) at all times, in
// creation order (row 0 to 7, within a row column 0 to 11); the board owns
// them. `remainingBlocks` lists the blocks still on the board, row by row
// until a reshuffle reorders it; its order decides which pair the search
// finds first. A reshuffle exchanges coordinates (and the sprites' saved
// positions) between records, never duplicating a cell; the board keeps a
// cell index beside the records so that a look-up does not scan them.
//
// Randomness: every shuffle of a list runs a fresh minimal-standard
// generator (16807, modulus 2^31 - 1) over a seed from the seed source (by
// default the wall clock's nanoseconds); the other draws are
// VHUtils::randomInt (the C library's rand()).
//
// Engine thread only, as the scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/hub/BlockItem.h"
#include "game/hub/LinkResult.h"

class LinkBoard {
 public:
  static constexpr int kRowCount = 6;
  static constexpr int kColCount = 10;
  static constexpr int kRows = kRowCount + 2;
  static constexpr int kCols = kColCount + 2;
  static constexpr int kCellCount = kRows * kCols;
  static constexpr int kAwardPairs = 2;
  static constexpr int kFoodKinds = 13;
  static constexpr int kAwardKinds = 3;
  // A reshuffle gives up after this many arrangements without a linkable
  // pair (one log line). Only a board whose types do not come in pairs can
  // get there; a dealt board links within a few.
  static constexpr int kMaxReshuffleAttempts = 10000;
  static constexpr int kPlanCount = 3;

  using SeedSource = std::function<uint32_t()>;

  // The 96 empty records.
  LinkBoard();
  ~LinkBoard();
  LinkBoard(const LinkBoard&) = delete;
  LinkBoard& operator=(const LinkBoard&) = delete;

  // ---- building ----
  // Gives the inner cell its layout sprite (may be null). A cell that
  // `receivesPicture` joins `remainingBlocks`; it must have a sprite in the
  // scene, but the board does not need one. Null (one log line) outside the
  // inner cells or for a cell already receiving a picture.
  BlockItem* setCell(int row, int col, VHSprite* sprite, bool receivesPicture);
  // Deals the types: the remaining blocks shuffled into a pairing list, then
  // pairs drawn from it, the first two awards (101 + randomInt(3)), the rest
  // foods (1 + randomInt(13)). An odd count cannot be paired: its last cell
  // (in row order) is taken off the board first, as a hole, with one log
  // line, and returned so that the scene hides it; null otherwise.
  BlockItem* deal();

  // ---- queries ----
  // Null outside 0 to 7 and 0 to 11.
  BlockItem* getBlockItem(int row, int col) const;
  // The straight test: the cells strictly between a and b in their row or
  // column are empty. The ends are not examined.
  LinkResult isLinkEnableWithOneLine(const BlockItem* a, const BlockItem* b) const;
  // One corner: (a.row, b.col) before (b.row, a.col).
  LinkResult isLinkEnableWithTwoLines(const BlockItem* a, const BlockItem* b) const;
  // Two corners: first a cell of a's column (rows nearest first, the upper
  // one first), then one of a's row (left first), followed by the one-corner
  // test to b.
  LinkResult isLinkEnableWithThreeLines(const BlockItem* a, const BlockItem* b) const;
  // The full test: two distinct blocks of one type, the shortest kind of
  // path first; first = a and second = b once they pass that check.
  LinkResult isLinkEable(BlockItem* a, BlockItem* b) const;
  // The first linkable pair in `remainingBlocks` order, written to the
  // out-parameters (either may be null); they are left alone without one.
  bool getLinkMatchBlocks(BlockItem** outFirst, BlockItem** outSecond) const;

  // ---- changes ----
  // Reshuffles the remaining blocks until a pair links; the occupied cells
  // stay the same. Answers the arrangements tried (0 with fewer than two
  // blocks, where nothing can link and nothing is done).
  int reshuffle();
  // The block leaves the board: type 0, out of `remainingBlocks`.
  void removeBlock(BlockItem* block);

  const std::vector<BlockItem*>& blocks() const { return m_blocks; }
  const std::vector<BlockItem*>& remainingBlocks() const { return m_remaining; }
  int rowCount() const { return kRowCount; }
  int colCount() const { return kColCount; }
  static bool isInner(int row, int col) { return row >= 1 && row <= kRowCount && col >= 1 && col <= kColCount; }

  // ---- randomness ----
  // Null restores the clock.
  void setSeedSource(const SeedSource& source) { m_seedSource = source; }
  // The wall clock's nanoseconds, low 32 bits, modulo 2^31 - 1, never 0.
  static uint32_t clockSeed();
  // A uniform permutation (Fisher-Yates) driven by a fresh generator.
  static void shuffle(std::vector<BlockItem*>& list, uint32_t seed);

  // ---- the plan of the run ----
  // The plan of the next board, 0 to 2 ("A", "B", "C"): random before the
  // first board of the run, then each the next.
  static int nextPlanIndex();
  static const char* planLetter(int index);
  // The plan index back to "no board yet". Tests only.
  static void resetPlanForTests() { s_planIndex = -1; }

 private:
  bool isEmpty(int row, int col) const;
  bool rowClear(int row, int fromCol, int toCol) const;
  bool colClear(int col, int fromRow, int toRow) const;
  bool straight(int r1, int c1, int r2, int c2) const;
  // The one-corner test between two cells by coordinates; the corner when
  // it links.
  bool oneCorner(int r1, int c1, int r2, int c2, int* cornerRow, int* cornerCol) const;
  void exchange(BlockItem* a, BlockItem* b);
  uint32_t nextSeed() const;

  std::vector<std::unique_ptr<BlockItem>> m_records;
  std::vector<BlockItem*> m_blocks;
  std::vector<BlockItem*> m_remaining;
  BlockItem* m_grid[kRows][kCols] = {};
  SeedSource m_seedSource;

  static int s_planIndex;
};
