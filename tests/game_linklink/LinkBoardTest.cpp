// The link-link board on its own, without an engine: the link test on small
// drawn boards, the pair search's order, dealing with its award pairs, the
// reshuffle, the plan cycle, and boards whose cell count cannot be paired.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardMarks.h"
#include "LogCapture.h"
#include "engine/Clock.h"
#include "game/hub/LinkBoard.h"
#include "support/TestEnvironment.h"

namespace carnival::test {
namespace {

using Cell = std::pair<int, int>;
// Six inner rows of ten: '.' an empty cell, 'a' ... 'm' the foods 1 ... 13,
// 'T', 'H', 'R' the awards 101 ... 103, 'x' a block of a type of its own
// that only stands in the way.
using Drawing = std::array<const char*, LinkBoard::kRowCount>;

// Puts a drawing on the board, cell by cell in row order, as the scene does.
void draw(LinkBoard& board, const Drawing& rows) {
  // Drawings index from 0 while the board's inner cells start at 1, because row 0 and column 0
  // belong to the empty ring around them. The letter at index 3 of the second string therefore
  // lands in cell (2, 4).
  for (int r = 0; r < LinkBoard::kRowCount; ++r) {
    for (int c = 0; c < LinkBoard::kColCount; ++c) {
      const char mark = rows[r][c];
      // The index is part of an 'x' type, so no two walls share one and neither the link test nor
      // the pair search can match them. The 'x' at r 0, c 3 gets type 1003.
      const int type = mark == 'x' ? 1000 + r * LinkBoard::kCols + c : boardMarkType(mark);
      if (type == 0) continue;
      // setCell answers null for a cell that is already set, so a drawing needs a fresh board. A
      // failed ASSERT here leaves draw() but not the calling test.
      BlockItem* cell = board.setCell(r + 1, c + 1, nullptr, true);
      ASSERT_NE(cell, nullptr);
      cell->type = type;
      // Awards carry their type a second time as propType. The upper bound keeps the walls, from
      // 1000 up, out of that rule, so they count as foods here.
      cell->propType = type > 100 && type < 1000 ? type : BlockItem::kFoodPropType;
    }
  }
}

// Turns the corners into (row, col) pairs through LinkResult's own accessors, so the expectations
// don't depend on which coordinate holds the row. The order is kept, since the path runs from the
// first block to the second.
std::vector<Cell> cornersOf(const LinkResult& result) {
  std::vector<Cell> cells;
  for (const engine::Vec2& corner : result.corners)
    cells.emplace_back(LinkResult::cornerRow(corner), LinkResult::cornerCol(corner));
  return cells;
}

// Positions without types, for comparing a board before and after a reshuffle.
std::set<Cell> occupied(const LinkBoard& board) {
  std::set<Cell> cells;
  for (const BlockItem* block : board.remainingBlocks()) cells.emplace(block->row, block->col);
  return cells;
}

// Every (row, col) has exactly one record, and the look-up finds it.
void expectOneRecordPerCell(const LinkBoard& board) {
  // A swap that moved a record without updating its row and col, or without updating the look-up,
  // fails here. With duplicates ruled out, the final size check proves that no cell lost its
  // record.
  std::set<Cell> seen;
  for (BlockItem* record : board.blocks()) {
    EXPECT_TRUE(seen.emplace(record->row, record->col).second) << record->row << "," << record->col;
    EXPECT_EQ(board.getBlockItem(record->row, record->col), record);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(LinkBoard::kCellCount));
}

// A board of `cells` inner cells (the first ones in row order), dealt.
void dealFirstCells(LinkBoard& board, int cells, uint32_t seed) {
  // Dealing draws on both the board's seed source and std::rand, so both are fixed before deal()
  // to make a run repeatable.
  board.setSeedSource([seed] { return seed; });
  // Cell 13 goes to row 1 + 13 / 10 = 2 and column 1 + 13 % 10 = 4. Sixty cells fill the inner
  // grid; a larger count would run into the ring, where setCell refuses.
  for (int i = 0; i < cells; ++i)
    board.setCell(1 + i / LinkBoard::kColCount, 1 + i % LinkBoard::kColCount, nullptr, true);
  std::srand(seed);
  board.deal();
}

class LinkBoardTest : public TestEnvironment {};

// One drawn board with the two cells to test, given as 1-based (row, col). The corners are
// compared only for a case that links, so an unlinked case leaves them empty.
struct LinkCase {
  const char* name;
  Drawing rows;
  Cell a, b;
  bool linked;
  std::vector<Cell> corners;
};

// The cases fix the order of the search: a straight line, then one corner, then two. Where several
// paths of one kind exist, the expected corners say which must win, so a change in scan order
// fails here even if the pair still links.
TEST_F(LinkBoardTest, LinksPairsByTheShortestPathWithItsCornersInOrder) {
  // Traced for the top row case: (1, 2) blocks the straight line, and one corner can't join cells
  // of the same row. The path goes up to ring cell (0, 1), along to (0, 3) and down to the second
  // block.
  const LinkCase cases[] = {
      {"neighbours in a row",
       {"aa........", "..........", "..........", "..........", "..........", ".........."},
       {1, 1},
       {1, 2},
       true,
       {}},
      {"neighbours in a column",
       {"xxxxxxxxxx", "xxxaxxxxxx", "xxxaxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"},
       {2, 4},
       {3, 4},
       true,
       {}},
      {"a clear row",
       {"..........", "a.......a.", "..........", "..........", "..........", ".........."},
       {2, 1},
       {2, 9},
       true,
       {}},
      {"top row with a block between: through ring row 0",
       {"axa.......", "xxx.......", "..........", "..........", "..........", ".........."},
       {1, 1},
       {1, 3},
       true,
       {{0, 1}, {0, 3}}},
      {"both corners free: (a.row, b.col) wins",
       {"..........", ".a........", "..........", "....a.....", "..........", ".........."},
       {2, 2},
       {4, 5},
       true,
       {{2, 5}}},
      {"the first corner taken: (b.row, a.col)",
       {"..........", ".a..x.....", "..........", "....a.....", "..........", ".........."},
       {2, 2},
       {4, 5},
       true,
       {{4, 2}}},
      {"rows above and below both give a path: the upper one",
       {"..........", "..........", "..axxa....", "..........", "..........", ".........."},
       {3, 3},
       {3, 6},
       true,
       {{2, 3}, {2, 6}}},
      // A corner in a's row one step away would link ((3, 6) then (5, 6)),
      // but the ring cell (0, 5) of a's column comes first.
      {"a's column beats a's row however near",
       {".....x....", ".....x....", "....a.x...", "......x...", "....x..a..", ".........."},
       {3, 5},
       {5, 8},
       true,
       {{0, 5}, {0, 8}}},
      {"a's row when its column has none",
       {"..........", "...x......", "...a...x..", "...x......", ".......a..", ".........."},
       {3, 4},
       {5, 8},
       true,
       {{3, 3}, {5, 3}}},
      {"different types never link, even side by side",
       {"ab........", "..........", "..........", "..........", "..........", ".........."},
       {1, 1},
       {1, 2},
       false,
       {}},
      {"walled in",
       {"..........", "...xxx....", "...xax....", "...xxx....", "..........", "........a."},
       {3, 5},
       {6, 9},
       false,
       {}},
      {"blocks of one type from different pairs",
       {"a.........", "..........", "..........", "..........", "..........", "a........."},
       {1, 1},
       {6, 1},
       true,
       {}},
      {"an award pair",
       {"T........T", "xxxxxxxxxx", "..........", "..........", "..........", ".........."},
       {1, 1},
       {1, 10},
       true,
       {}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinkBoard board;
    draw(board, c.rows);
    BlockItem* a = board.getBlockItem(c.a.first, c.a.second);
    BlockItem* b = board.getBlockItem(c.b.first, c.b.second);
    // The result must name the blocks in argument order, because the corners are listed from a
    // towards b.
    const LinkResult result = board.isLinkEable(a, b);
    EXPECT_EQ(result.linked, c.linked);
    if (!c.linked) continue;
    EXPECT_EQ(cornersOf(result), c.corners);
    EXPECT_EQ(result.first, a);
    EXPECT_EQ(result.second, b);
  }
}

TEST_F(LinkBoardTest, TheSubTestsAnswerForTheirKindOfPathOnly) {
  LinkBoard board;
  // The three blocks stand at (1, 1), (1, 3) and (3, 5): one pair shares a row, the other shares
  // neither row nor column.
  draw(board, {"a.a.......", "..........", "....a.....", "..........", "..........", ".........."});
  BlockItem* a = board.getBlockItem(1, 1);
  BlockItem* row = board.getBlockItem(1, 3);
  BlockItem* apart = board.getBlockItem(3, 5);
  // Straight: only a shared row or column; the ends are not examined.
  EXPECT_TRUE(board.isLinkEnableWithOneLine(a, row).linked);
  // There is no cell between a block and itself, so the straight test accepts it. The refusal has
  // to come from isLinkEable, as checked at the end.
  EXPECT_TRUE(board.isLinkEnableWithOneLine(a, a).linked);
  EXPECT_FALSE(board.isLinkEnableWithOneLine(a, apart).linked);
  // One corner never joins cells of one row or column.
  EXPECT_FALSE(board.isLinkEnableWithTwoLines(a, row).linked);
  // Either (1, 5) or (3, 1) can serve as the corner here; both are empty.
  EXPECT_TRUE(board.isLinkEnableWithTwoLines(a, apart).linked);
  // Two corners: a's column first, ring row 0 over the top.
  const LinkResult three = board.isLinkEnableWithThreeLines(a, row);
  // This pair has a clear straight line too, yet the two-corner test still answers with its
  // detour. The shortest path comes from the order in which isLinkEable tries the three tests, not
  // from the tests themselves.
  EXPECT_TRUE(three.linked);
  EXPECT_EQ(cornersOf(three), (std::vector<Cell>{{0, 1}, {0, 3}}));
  EXPECT_TRUE(board.isLinkEnableWithOneLine(a, row).corners.empty());
  // The full test never links a block with itself.
  EXPECT_FALSE(board.isLinkEable(a, a).linked);
  EXPECT_FALSE(board.isLinkEable(a, nullptr).linked);
}

TEST_F(LinkBoardTest, TwoEqualBlocksAloneAlwaysLink) {
  // Goes through all 1770 pairs of the sixty inner cells, in both directions. Index 25 is cell (3,
  // 6). Each pair needs its own board, as blocks left over from earlier pairs would stand in the
  // way.
  for (int i = 0; i < LinkBoard::kRowCount * LinkBoard::kColCount; ++i) {
    for (int j = i + 1; j < LinkBoard::kRowCount * LinkBoard::kColCount; ++j) {
      LinkBoard board;
      BlockItem* a = board.setCell(1 + i / 10, 1 + i % 10, nullptr, true);
      BlockItem* b = board.setCell(1 + j / 10, 1 + j % 10, nullptr, true);
      a->type = b->type = 4;
      ASSERT_TRUE(board.isLinkEable(a, b).linked) << i << " " << j;
      ASSERT_TRUE(board.isLinkEable(b, a).linked) << i << " " << j;
    }
  }
}

TEST_F(LinkBoardTest, ThePairSearchFindsTheFirstLinkablePairInListOrder) {
  LinkBoard board;
  // (1, 1) b cannot reach its twin in its pen; the first linkable pair is the
  // a's, and the later c pair is never reached.
  draw(board, {"bx.a..a...", "xx........", "..........", "....cc....", "......xxx.", "......xbx."});
  // The two b's at (1, 1) and (6, 8) do meet around the ring, but by way of (1, 0), (7, 0) and (7,
  // 8), which is one corner too many. The search must skip them and go on to the a's in row 1.
  BlockItem* first = nullptr;
  BlockItem* second = nullptr;
  ASSERT_TRUE(board.getLinkMatchBlocks(&first, &second));
  EXPECT_EQ(first, board.getBlockItem(1, 4));
  EXPECT_EQ(second, board.getBlockItem(1, 7));

  // Without a linkable pair the out-parameters stay as they were.
  LinkBoard stuck;
  // The a's sit in opposite corners of the grid, and the walls beside them leave just the ring.
  // That way round takes three corners, for example (0, 1), (0, 11) and (6, 11).
  draw(stuck, {"ax........", "x.........", "..........", "..........", ".........x", "........xa"});
  BlockItem* untouched = stuck.getBlockItem(1, 1);
  // A real block serves as the starting value, so that a search which clears its out-parameters on
  // failure is noticed as well.
  first = second = untouched;
  EXPECT_FALSE(stuck.getLinkMatchBlocks(&first, &second));
  EXPECT_EQ(first, untouched);
  EXPECT_EQ(second, untouched);
}

TEST_F(LinkBoardTest, DealsTwoAwardPairsAndFoodsInPairs) {
  // Two cells have room for a single award pair, four are filled by the awards alone, six add the
  // first food pair, and sixty are the whole inner grid.
  for (int cells : {2, 4, 6, 20, 60}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::to_string(cells) + " cells, seed " + std::to_string(seed));
      LinkBoard board;
      dealFirstCells(board, cells, seed);
      std::map<int, int> perType;
      int awards = 0;
      for (const BlockItem* block : board.remainingBlocks()) {
        ++perType[block->type];
        if (block->type > 100) {
          ++awards;
          EXPECT_LE(block->type, ePropTypeRefresh);
          EXPECT_EQ(block->propType, block->type);
        } else {
          EXPECT_GE(block->type, 1);
          EXPECT_LE(block->type, LinkBoard::kFoodKinds);
          EXPECT_EQ(block->propType, BlockItem::kFoodPropType);
        }
      }
      EXPECT_EQ(awards, cells >= 4 ? 4 : 2);
      // Only evenness is required: both award pairs may be of one type, and a food may come up in
      // several pairs, giving counts of 4 or more.
      for (const auto& [type, count] : perType) EXPECT_EQ(count % 2, 0) << "type " << type;
    }
  }
}

TEST_F(LinkBoardTest, DealingFollowsTheSeedAndTheCLibraryGenerator) {
  // Lists the types in the board's own block order, so two deals are equal only if they put the
  // same type in the same place.
  auto dealt = [](uint32_t seed) {
    LinkBoard board;
    dealFirstCells(board, 60, seed);
    std::vector<int> types;
    for (const BlockItem* block : board.remainingBlocks()) types.push_back(block->type);
    return types;
  };
  EXPECT_EQ(dealt(7), dealt(7));
  EXPECT_NE(dealt(7), dealt(8));
}

TEST_F(LinkBoardTest, ReshuffleKeepsTheOccupiedCellsAndEndsLinkable) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    LinkBoard board;
    // A board with holes, and some pairs already gone.
    board.setSeedSource([seed] { return seed * 7919u; });
    // Each row has two columns where r + c is a multiple of 5, which makes twelve holes and 48
    // cells to deal. That count is even, so deal() drops no cell and returns null.
    for (int r = 1; r <= LinkBoard::kRowCount; ++r)
      for (int c = 1; c <= LinkBoard::kColCount; ++c)
        if ((r + c) % 5 != 0) board.setCell(r, c, nullptr, true);
    std::srand(seed);
    ASSERT_EQ(board.deal(), nullptr);
    // Takes away up to 19 linkable pairs, so at least ten of the 48 blocks remain to reshuffle.
    // The early break leaves a board that is already stuck, which the reshuffle has to handle too.
    for (int i = 0; i < static_cast<int>(seed % 20); ++i) {
      BlockItem* a = nullptr;
      BlockItem* b = nullptr;
      if (!board.getLinkMatchBlocks(&a, &b)) break;
      board.removeBlock(a);
      board.removeBlock(b);
    }
    // Recorded after the removals: the reshuffle may not put a block into a cell that a removed
    // pair has left.
    const std::set<Cell> before = occupied(board);
    std::map<int, int> typesBefore;
    for (const BlockItem* block : board.remainingBlocks()) ++typesBefore[block->type];

    EXPECT_GE(board.reshuffle(), 1);
    EXPECT_EQ(occupied(board), before);
    std::map<int, int> typesAfter;
    for (const BlockItem* block : board.remainingBlocks()) ++typesAfter[block->type];
    // The blocks may change places, but none may be added, lost or turned into another type, or a
    // pair would be left without its twin.
    EXPECT_EQ(typesAfter, typesBefore);
    // The search accepts null out-parameters and then serves as a plain question whether a move
    // exists.
    EXPECT_TRUE(board.getLinkMatchBlocks(nullptr, nullptr));
    expectOneRecordPerCell(board);
    // Empty cells and holes kept their places.
    for (const BlockItem* record : board.blocks())
      EXPECT_TRUE(record->type != 0 || before.count({record->row, record->col}) == 0);
  }
}

TEST_F(LinkBoardTest, ReshuffleOfABoardWithoutALinkablePairMakesOne) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    LinkBoard board;
    board.setSeedSource([seed] { return seed; });
    std::srand(seed);
    // The four walls have types of their own, so the two a's are the one pair that can ever link.
    // The reshuffle has to go on until these two reach each other, since an arrangement such as
    // the drawn one is still stuck.
    draw(board, {"ax........", "x.........", "..........", "..........", ".........x", "........xa"});
    ASSERT_FALSE(board.getLinkMatchBlocks(nullptr, nullptr));
    EXPECT_GE(board.reshuffle(), 1);
    EXPECT_TRUE(board.getLinkMatchBlocks(nullptr, nullptr)) << "seed " << seed;
  }
}

TEST_F(LinkBoardTest, BoardsThatCannotBePairedNeitherSpinNorOverrun) {
  struct Case {
    int cells;
    size_t remaining;
    bool dropped;
  };
  // Expected for 0, 1 and 3 cells: an odd count gives up one cell, so one cell leaves nothing and
  // three leave a pair.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{3, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells");
    platform::log::clearCapture();
    LinkBoard board;
    board.setSeedSource([] { return 99u; });
    // Three cells stand in columns 2, 5 and 8 of row 2. The last one is the cell given up, hence
    // the column 2 + 3 * 2 = 8 checked below.
    for (int i = 0; i < c.cells; ++i) board.setCell(2, 2 + 3 * i, nullptr, true);
    std::srand(5);
    BlockItem* hole = board.deal();
    EXPECT_EQ(hole != nullptr, c.dropped);
    if (hole) {
      // The last cell in row order stays a hole.
      EXPECT_EQ(hole->col, 2 + 3 * (c.cells - 1));
      EXPECT_EQ(hole->type, 0);
    }
    EXPECT_EQ(platform::log::countContaining("VHUtils", "odd number of cells"), c.dropped ? 1u : 0u);
    // Has to be an ASSERT, because the next branch indexes the first two blocks.
    ASSERT_EQ(board.remainingBlocks().size(), c.remaining);
    if (c.remaining == 2) {
      EXPECT_EQ(board.remainingBlocks()[0]->type, board.remainingBlocks()[1]->type);
      // Two equal blocks alone link wherever they stand, so the first round already succeeds. The
      // 0 in the other branch marks a board with nothing to shuffle.
      EXPECT_EQ(board.reshuffle(), 1);
    } else {
      EXPECT_EQ(board.reshuffle(), 0);
      EXPECT_FALSE(board.getLinkMatchBlocks(nullptr, nullptr));
    }
  }
}

TEST_F(LinkBoardTest, OutsideTheGridThereIsNoCell) {
  LinkBoard board;
  // With the ring, rows run from 0 to 7 and columns from 0 to 11. The ring cells do have records,
  // which is why (7, 11) is found.
  for (const Cell& cell : {Cell{-1, 0}, Cell{0, -1}, Cell{8, 0}, Cell{0, 12}})
    EXPECT_EQ(board.getBlockItem(cell.first, cell.second), nullptr);
  EXPECT_NE(board.getBlockItem(7, 11), nullptr);
  // Pictures only go on inner cells, each once.
  EXPECT_EQ(board.setCell(0, 3, nullptr, true), nullptr);
  EXPECT_NE(board.setCell(1, 3, nullptr, true), nullptr);
  EXPECT_EQ(board.setCell(1, 3, nullptr, true), nullptr);
  // The block counts as remaining as soon as its cell is set, before any deal, and the refused
  // calls have added none.
  EXPECT_EQ(board.remainingBlocks().size(), 1u);
}

TEST_F(LinkBoardTest, PlansStartAtRandomThenCycle) {
  std::set<int> firsts;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    // The plan is shared by all boards, so it has to be forgotten before each seed or the random
    // start would not be taken again.
    LinkBoard::resetPlanForTests();
    std::srand(seed);
    // The random start is moved on once before it is handed out. A draw of 5 gives 5 % 3 = 2, then
    // 2 + 1 = 3, and 3 % 3 = 0.
    const int expectedFirst = (std::rand() % 3 + 1) % 3;
    // Working out the expectation used up a draw, so the generator is set back for nextPlanIndex()
    // to see the same one.
    std::srand(seed);
    const int first = LinkBoard::nextPlanIndex();
    EXPECT_EQ(first, expectedFirst);
    firsts.insert(first);
    int previous = first;
    for (int board = 0; board < 4; ++board) {
      const int next = LinkBoard::nextPlanIndex();
      EXPECT_EQ(next, (previous + 1) % 3);
      previous = next;
    }
  }
  EXPECT_EQ(firsts.size(), 3u);
  EXPECT_STREQ(LinkBoard::planLetter(0), "A");
  EXPECT_STREQ(LinkBoard::planLetter(1), "B");
  EXPECT_STREQ(LinkBoard::planLetter(2), "C");
  // Leaves no plan behind for the tests that run later in this process.
  LinkBoard::resetPlanForTests();
}

TEST_F(LinkBoardTest, ShufflesAreUniformPermutations) {
  // Every order of three blocks about equally often over many seeds.
  BlockItem items[3];
  std::map<std::vector<BlockItem*>, int> orders;
  const int rounds = 6000;
  for (int seed = 1; seed <= rounds; ++seed) {
    std::vector<BlockItem*> list = {&items[0], &items[1], &items[2]};
    // Neighbouring seeds are spread far apart first: 1 becomes 506952114 and 2 becomes 1013904226.
    // The product wraps at 32 bits, which is well defined for unsigned values.
    LinkBoard::shuffle(list, static_cast<uint32_t>(seed) * 2654435761u % 2147483647u);
    ++orders[list];
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    // Each order is expected 1000 times with a standard deviation of about 29, so 150 either way
    // is a wide margin. The seeds are fixed, so the counts are the same in every run.
    EXPECT_GT(count, rounds / 6 - 150);
    EXPECT_LT(count, rounds / 6 + 150);
  }
}

TEST_F(LinkBoardTest, TheClockSeedIsTheLowBitsOfTheNanoseconds) {
  // The virtual clock stands at whole milliseconds of a realistic date.
  const uint64_t nanos = static_cast<uint64_t>(engine::Clock::wallNanos());
  // The remainder can be 0, for example for low bits of 2147483647 or 4294967294, and the seed is
  // then 1. Comparing two separate readings works because the clock doesn't move between them.
  const uint32_t expected = static_cast<uint32_t>(nanos & 0xffffffffu) % 2147483647u;
  EXPECT_EQ(LinkBoard::clockSeed(), expected == 0 ? 1u : expected);
}

}  // namespace
}  // namespace carnival::test
