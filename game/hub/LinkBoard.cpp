/*
 * Runs the link-link board on fixed cell records, where type 0 is what makes a cell passable.
 * Setting up takes two steps in order: setCell collects the cells that get pictures, then deal
 * gives them types in pairs. The link tests build on each other, from clear runs in a row or
 * column up to paths with two corners, and both the pair search and the reshuffle rest on them.
 * The grid index and each record's own row and col must agree, because the tests read coordinates
 * from the record and emptiness from the grid.
 */
#include "game/hub/LinkBoard.h"

#include <algorithm>
#include <random>
#include <utility>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/ProcessState.h"
#include "framework/core/VHSprite.h"

int LinkBoard::s_planIndex = -1;
namespace {
// Hands the reset over during static initialisation. s_planIndex starts from a constant, so it
// already holds -1 by then.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("LinkBoard", &LinkBoard::resetPlanForTests);
}  // namespace

namespace {

constexpr uint32_t kGeneratorModulus = 2147483647u;

}  // namespace

LinkBoard::LinkBoard() {
  m_records.reserve(kCellCount);
  m_blocks.reserve(kCellCount);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      m_records.push_back(std::make_unique<BlockItem>());
      // The vector may move its unique_ptrs but not the records, so the raw pointers in m_blocks
      // and m_grid stay valid for the board's lifetime.
      BlockItem* record = m_records.back().get();
      record->row = row;
      record->col = col;
      m_blocks.push_back(record);
      m_grid[row][col] = record;
    }
  }
}

LinkBoard::~LinkBoard() = default;

// ------------------------------------------------------------ building

BlockItem* LinkBoard::setCell(int row, int col, VHSprite* sprite, bool receivesPicture) {
  // Refusing the outer ring keeps it at type 0, which leaves a way round the pictures. The log
  // packs the cell into one number: row 3, col 7 gives 307.
  if (!isInner(row, col)) {
    vhlog::warn("%s: %s %d", "LinkBoard::setCell", "no inner cell at row/col", row * 100 + col);
    return nullptr;
  }
  BlockItem* cell = m_grid[row][col];
  // A cell listed twice could be paired with itself in deal, and its partner elsewhere would be
  // missing.
  if (receivesPicture && std::find(m_remaining.begin(), m_remaining.end(), cell) != m_remaining.end()) {
    vhlog::warn("%s: %s %d", "LinkBoard::setCell", "cell already on the board", row * 100 + col);
    return nullptr;
  }
  cell->sprite = sprite;
  if (receivesPicture) m_remaining.push_back(cell);
  return cell;
}

BlockItem* LinkBoard::deal() {
  BlockItem* dropped = nullptr;
  if (m_remaining.size() % 2 != 0) {
    // The pairing takes two at a time: an odd cell would leave the last
    // pair's second picture past the end of the list.
    dropped = m_remaining.back();
    m_remaining.pop_back();
    vhlog::warn("%s: %s %d", "LinkBoard::deal", "odd number of cells; the last one stays a hole, row/col",
                dropped->row * 100 + dropped->col);
  }
  // Pairing works on a shuffled copy, so m_remaining keeps its order for the search.
  std::vector<BlockItem*> pairing = m_remaining;
  shuffle(pairing, nextSeed());
  int pairs = 0;
  while (pairing.size() >= 2) {
    const int n = static_cast<int>(pairing.size());
    // The offset of 1 keeps the partner apart from index 0: with n = 2 the draw is randomInt(1)
    // and the partner is index 1.
    const size_t second = 1 + static_cast<size_t>(VHUtils::randomInt(n - 1));
    BlockItem* a = pairing[0];
    BlockItem* b = pairing[second];
    int32_t type = 0, propType = 0;
    if (pairs < kAwardPairs) {
      type = ePropTypeTime + VHUtils::randomInt(kAwardKinds);
      propType = type;
    } else {
      type = 1 + VHUtils::randomInt(kFoodKinds);
      propType = BlockItem::kFoodPropType;
    }
    a->type = b->type = type;
    a->propType = b->propType = propType;
    // The later index goes first. Erasing the front first would shift a partner at index 3 down to
    // 2, and the wrong cell would be removed.
    pairing.erase(pairing.begin() + static_cast<std::ptrdiff_t>(second));
    pairing.erase(pairing.begin());
    ++pairs;
  }
  return dropped;
}

// ------------------------------------------------------------- queries

BlockItem* LinkBoard::getBlockItem(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return nullptr;
  return m_grid[row][col];
}

// Does no range check, so callers must pass coordinates inside the grid.
bool LinkBoard::isEmpty(int row, int col) const { return m_grid[row][col]->type == 0; }

bool LinkBoard::rowClear(int row, int fromCol, int toCol) const {
  // Both ends are left out, so neighbours such as columns 4 and 5 give an empty loop and count as
  // clear.
  for (int col = std::min(fromCol, toCol) + 1; col < std::max(fromCol, toCol); ++col)
    if (!isEmpty(row, col)) return false;
  return true;
}

bool LinkBoard::colClear(int col, int fromRow, int toRow) const {
  for (int row = std::min(fromRow, toRow) + 1; row < std::max(fromRow, toRow); ++row)
    if (!isEmpty(row, col)) return false;
  return true;
}

bool LinkBoard::straight(int r1, int c1, int r2, int c2) const {
  if (r1 == r2) return rowClear(r1, c1, c2);
  if (c1 == c2) return colClear(c1, r1, r2);
  return false;
}

bool LinkBoard::oneCorner(int r1, int c1, int r2, int c2, int* cornerRow, int* cornerCol) const {
  // In a shared row or column both candidate corners would fall on the two ends themselves.
  if (r1 == r2 || c1 == c2) return false;
  // (r1, c2) before (r2, c1).
  const int corners[2][2] = {{r1, c2}, {r2, c1}};
  for (const auto& corner : corners) {
    const int row = corner[0], col = corner[1];
    // The corner needs its own check because straight does not look at the ends of a run.
    if (isEmpty(row, col) && straight(r1, c1, row, col) && straight(r2, c2, row, col)) {
      *cornerRow = row;
      *cornerCol = col;
      return true;
    }
  }
  return false;
}

LinkResult LinkBoard::isLinkEnableWithOneLine(const BlockItem* a, const BlockItem* b) const {
  LinkResult result;
  if (a && b) result.linked = straight(a->row, a->col, b->row, b->col);
  return result;
}

LinkResult LinkBoard::isLinkEnableWithTwoLines(const BlockItem* a, const BlockItem* b) const {
  LinkResult result;
  int row = 0, col = 0;
  if (a && b && oneCorner(a->row, a->col, b->row, b->col, &row, &col)) {
    result.linked = true;
    result.corners.emplace_back(static_cast<float>(row), static_cast<float>(col));
  }
  return result;
}

LinkResult LinkBoard::isLinkEnableWithThreeLines(const BlockItem* a, const BlockItem* b) const {
  LinkResult result;
  if (!a || !b) return result;
  // Candidates at distance 1, 2, ...: before, then after a on the axis,
  // skipping those off the grid, until both directions have left it.
  auto tryAxis = [&](bool inColumn) {
    const int origin = inColumn ? a->row : a->col;
    const int limit = inColumn ? kRows : kCols;
    // For a in row 1 of 8, distance 1 tries rows 0 and 2, distance 2 skips row -1 and tries row 3,
    // and the loop ends at distance 7, where both sides are off the grid.
    for (int distance = 1; origin - distance >= 0 || origin + distance < limit; ++distance) {
      for (int value : {origin - distance, origin + distance}) {
        if (value < 0 || value >= limit) continue;
        const int row = inColumn ? value : a->row;
        const int col = inColumn ? a->col : value;
        int cornerRow = 0, cornerCol = 0;
        // A candidate in line with b is turned down by oneCorner; such a path has fewer corners
        // and belongs to the earlier tests.
        if (isEmpty(row, col) && straight(row, col, a->row, a->col) &&
            oneCorner(row, col, b->row, b->col, &cornerRow, &cornerCol)) {
          result.linked = true;
          result.corners = {engine::Vec2(static_cast<float>(row), static_cast<float>(col)),
                            engine::Vec2(static_cast<float>(cornerRow), static_cast<float>(cornerCol))};
          return true;
        }
      }
    }
    return false;
  };
  if (!tryAxis(true)) tryAxis(false);
  return result;
}

LinkResult LinkBoard::isLinkEable(BlockItem* a, BlockItem* b) const {
  // The type 0 check matters because two empty cells have equal types and would otherwise pass as
  // a pair.
  if (!a || !b || a == b || a->type != b->type || a->type == 0) return LinkResult();
  LinkResult result = isLinkEnableWithOneLine(a, b);
  if (!result.linked) result = isLinkEnableWithTwoLines(a, b);
  if (!result.linked) result = isLinkEnableWithThreeLines(a, b);
  result.first = a;
  result.second = b;
  return result;
}

bool LinkBoard::getLinkMatchBlocks(BlockItem** outFirst, BlockItem** outSecond) const {
  const size_t n = m_remaining.size();
  if (n < 2) return false;
  for (size_t i = 0; i + 1 < n; ++i) {
    // Starting j after i tests each pair once and never a block against itself.
    for (size_t j = i + 1; j < n; ++j) {
      if (!isLinkEable(m_remaining[i], m_remaining[j]).linked) continue;
      if (outFirst) *outFirst = m_remaining[i];
      if (outSecond) *outSecond = m_remaining[j];
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------- changes

void LinkBoard::exchange(BlockItem* a, BlockItem* b) {
  // Types and sprites stay with their records; only the places change. The grid is written after
  // the swap, using the new coordinates, to keep index and records in step. Sprites get new saved
  // positions here but are not moved.
  std::swap(a->row, b->row);
  std::swap(a->col, b->col);
  m_grid[a->row][a->col] = a;
  m_grid[b->row][b->col] = b;
  if (a->sprite && b->sprite) {
    const engine::Vec2 saved = a->sprite->getSavedPosition();
    a->sprite->setSavedPosition(b->sprite->getSavedPosition());
    b->sprite->setSavedPosition(saved);
  }
}

int LinkBoard::reshuffle() {
  const int n = static_cast<int>(m_remaining.size());
  // Below two blocks no pair can ever link.
  if (n < 2) return 0;
  for (int attempt = 1; attempt <= kMaxReshuffleAttempts; ++attempt) {
    // This changes the search order and which blocks lead the exchanges below; the cells
    // themselves change in exchange.
    shuffle(m_remaining, nextSeed());
    for (int i = 0; i < n / 2; ++i) {
      int j = VHUtils::randomInt(n);
      while (j == i) j = VHUtils::randomInt(n);
      exchange(m_remaining[static_cast<size_t>(i)], m_remaining[static_cast<size_t>(j)]);
    }
    // Attempts build on one another: a failed arrangement is the starting point of the next.
    if (getLinkMatchBlocks(nullptr, nullptr)) return attempt;
  }
  vhlog::warn("%s: %s %d", "LinkBoard::reshuffle", "no linkable arrangement found; blocks left", n);
  return kMaxReshuffleAttempts;
}

void LinkBoard::removeBlock(BlockItem* block) {
  if (!block) return;
  // The record stays in m_blocks and m_grid as an empty cell that paths may cross. Removing the
  // same block again changes nothing.
  block->type = 0;
  m_remaining.erase(std::remove(m_remaining.begin(), m_remaining.end(), block), m_remaining.end());
}

// ---------------------------------------------------------- randomness

uint32_t LinkBoard::clockSeed() {
  const uint32_t seed = static_cast<uint32_t>(engine::Clock::wallNanos()) % kGeneratorModulus;
  // A multiplicative generator cannot leave state 0. Both 0 and 2147483647 reduce to 0 and become
  // 1.
  return seed == 0 ? 1 : seed;
}

void LinkBoard::shuffle(std::vector<BlockItem*>& list, uint32_t seed) {
  std::minstd_rand0 generator(seed);
  for (size_t i = list.size(); i > 1; --i) {
    // The range includes i - 1, so an element may stay where it is; leaving that out would make
    // the permutation uneven. Lists of zero or one element skip the loop.
    std::uniform_int_distribution<size_t> pick(0, i - 1);
    std::swap(list[i - 1], list[pick(generator)]);
  }
}

// A fixed source makes the list shuffles repeatable, but not the randomInt draws in deal and
// reshuffle.
uint32_t LinkBoard::nextSeed() const { return m_seedSource ? m_seedSource() : clockSeed(); }

// ---------------------------------------------------------------- plans

int LinkBoard::nextPlanIndex() {
  // The drawn index is advanced before use: a draw of 2 makes the first plan 0, followed by 1, 2
  // and 0 again.
  if (s_planIndex < 0) s_planIndex = VHUtils::randomInt(kPlanCount);
  s_planIndex = (s_planIndex + 1) % kPlanCount;
  return s_planIndex;
}

const char* LinkBoard::planLetter(int index) {
  static const char* const letters[kPlanCount] = {"A", "B", "C"};
  // An index out of range falls back to "A".
  return index >= 0 && index < kPlanCount ? letters[index] : letters[0];
}
