// The link-link board on full 60-block boards from fixed seeds: the pair
// search that runs after every removed pair (when the first pair links
// early, when only the last one links, and when none does; goal 50 µs),
// one full link test, and the reshuffle of a full and of a four-block
// board (arrangements tried and time, median and worst over many seeds).
//
// Peer, timed in the same process: the bare pair scan, every pair of the
// remaining blocks compared by type alone (what a search that found no
// pair would do without a single link test). Reported: microseconds, the
// ratio to the peer ("x_scan") and to the 50-µs goal ("of_50us").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "game/hub/LinkBoard.h"

namespace {

constexpr double kGoalMicros = 50;
constexpr int kPeerRounds = 2000;
constexpr int kReshuffleSeeds = 400;

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The 60 inner cells of a fresh board, in row order.
void fillInner(LinkBoard& board) {
  for (int row = 1; row <= LinkBoard::kRowCount; ++row)
    for (int col = 1; col <= LinkBoard::kColCount; ++col) board.setCell(row, col, nullptr, true);
}

// A dealt full board.
void dealFull(LinkBoard& board, uint32_t seed) {
  board.setSeedSource([seed] { return seed; });
  fillInner(board);
  std::srand(seed);
  board.deal();
}

// A full board of 30 pairs (more kinds than the game's 16, so that a
// random arrangement can have no linkable pair at all) with no linkable pair: the first random
// arrangement from the seed that has none.
void dealStuck(LinkBoard& board, uint32_t seed) {
  fillInner(board);
  std::vector<int> types;
  for (int t = 0; t < 60; ++t) types.push_back(1 + t / 2);
  std::srand(seed);
  do {
    for (size_t i = types.size(); i > 1; --i) std::swap(types[i - 1], types[static_cast<size_t>(std::rand()) % i]);
    for (size_t i = 0; i < types.size(); ++i) board.remainingBlocks()[i]->type = types[i];
  } while (board.getLinkMatchBlocks(nullptr, nullptr));
}

// The bare scan: the pairs of equal types among all pairs.
double peerScanMicros(const LinkBoard& board) {
  const std::vector<BlockItem*>& list = board.remainingBlocks();
  const auto start = Clock::now();
  for (int round = 0; round < kPeerRounds; ++round) {
    int equal = 0;
    for (size_t i = 0; i + 1 < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) equal += list[i]->type == list[j]->type;
    benchmark::DoNotOptimize(equal);
    benchmark::ClobberMemory();
  }
  return microsSince(start) / kPeerRounds;
}

void report(benchmark::State& state, double micros, double peerMicros) {
  state.counters["us"] = micros;
  state.counters["x_scan"] = peerMicros > 0 ? micros / peerMicros : 0;
  state.counters["of_50us"] = micros / kGoalMicros;
}

enum Search { kEarly, kLate, kNone };

void BM_PairSearch(benchmark::State& state) {
  platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
  const Search kind = static_cast<Search>(state.range(0));
  LinkBoard board;
  dealStuck(board, 11);
  std::vector<BlockItem*> list = board.remainingBlocks();
  if (kind == kEarly) {
    // The first two blocks, side by side, of a type of their own.
    list[0]->type = list[1]->type = 99;
  } else if (kind == kLate) {
    // Only the last two blocks, side by side at the bottom right, link.
    list[58]->type = list[59]->type = 99;
  }
  BlockItem* first = nullptr;
  BlockItem* second = nullptr;
  if (board.getLinkMatchBlocks(&first, &second) != (kind != kNone)) {
    state.SkipWithError("the board does not answer as built");
    return;
  }
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(board.getLinkMatchBlocks(&first, &second));
  if (state.iterations() == 0) return;
  report(state, microsSince(start) / static_cast<double>(state.iterations()), peerScanMicros(board));
}
BENCHMARK(BM_PairSearch)->Arg(kEarly)->Arg(kLate)->Arg(kNone)->ArgNames({"early0_late1_none2"});

void BM_FullLinkTest(benchmark::State& state) {
  platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
  // Every pair of equal types on a few dealt boards: linked ones and not.
  std::vector<std::unique_ptr<LinkBoard>> boards;
  struct Pair {
    const LinkBoard* board;
    BlockItem* a;
    BlockItem* b;
  };
  std::vector<Pair> pairs;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    boards.push_back(std::make_unique<LinkBoard>());
    dealFull(*boards.back(), seed);
    const std::vector<BlockItem*>& list = boards.back()->remainingBlocks();
    for (size_t i = 0; i + 1 < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (list[i]->type == list[j]->type) pairs.push_back({boards.back().get(), list[i], list[j]});
  }
  size_t next = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    const Pair& pair = pairs[next];
    benchmark::DoNotOptimize(pair.board->isLinkEable(pair.a, pair.b).linked);
    next = next + 1 == pairs.size() ? 0 : next + 1;
  }
  if (state.iterations() == 0) return;
  report(state, microsSince(start) / static_cast<double>(state.iterations()), peerScanMicros(*boards.front()));
}
BENCHMARK(BM_FullLinkTest);

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_Reshuffle(benchmark::State& state) {
  platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
  const int blocks = static_cast<int>(state.range(0));
  std::vector<double> attempts, micros;
  double peer = 0;
  for (auto _ : state) {
    attempts.clear();
    micros.clear();
    for (uint32_t seed = 1; seed <= kReshuffleSeeds; ++seed) {
      LinkBoard board;
      dealFull(board, seed);
      // Pairs go until `blocks` remain, first linkable first.
      while (static_cast<int>(board.remainingBlocks().size()) > blocks) {
        BlockItem* a = nullptr;
        BlockItem* b = nullptr;
        if (!board.getLinkMatchBlocks(&a, &b)) {
          board.reshuffle();
          continue;
        }
        board.removeBlock(a);
        board.removeBlock(b);
      }
      uint32_t next = seed * 48271u;
      board.setSeedSource([&next] { return ++next; });
      const auto start = Clock::now();
      attempts.push_back(board.reshuffle());
      micros.push_back(microsSince(start));
      if (seed == 1 && peer == 0) peer = peerScanMicros(board);
    }
  }
  state.counters["attempts_median"] = median(attempts);
  state.counters["attempts_worst"] = *std::max_element(attempts.begin(), attempts.end());
  state.counters["us_median"] = median(micros);
  state.counters["us_worst"] = *std::max_element(micros.begin(), micros.end());
  report(state, median(micros), peer);
}
BENCHMARK(BM_Reshuffle)->Arg(60)->Arg(4)->ArgNames({"blocks"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
