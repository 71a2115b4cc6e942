// A layout of 300 nodes naming 40 textures: preloaded in the background
// (two workers, the texture cache's loader, frames on this thread until the
// completion event) and then built. Every preload starts from an empty
// texture cache, so each run decodes the 40 pictures again.
//
// The build alone, from a warm texture cache, stands beside RapidJSON's read
// and parse of the same file (`--benchmark_filter=BuildWarm` selects the
// pair); its `ratio_to_rapidjson` counter is the build's thread CPU over the
// parse's, measured in alternating rounds in the same process.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"

namespace {

constexpr int kTextures = 40;
constexpr int kPanels = 23;
constexpr int kLeavesPerPanel = 12;  // 1 root + 23 panels + 276 leaves = 300 nodes
const char* kLayout = "bench_layout.json";

std::string picture(int i) { return "pics/p" + std::to_string(i) + ".png"; }

std::string fileData(const std::string& member, const std::string& path) {
  return "\"" + member + "\": { \"Type\": \"Normal\", \"Path\": \"" + path + "\" }";
}

std::string layoutText() {
  std::ostringstream out;
  out << "{ \"Content\": { \"Content\": { \"ObjectData\": { \"Name\": \"Layer\", \"ctype\": \"GameLayerObjectData\","
         " \"Size\": { \"X\": 1363, \"Y\": 768 }, \"Children\": [\n";
  int leaf = 0;
  for (int p = 0; p < kPanels; ++p) {
    out << (p ? ",\n" : "") << "{ \"Name\": \"panel" << p << "\", \"ctype\": \"PanelObjectData\", \"ActionTag\": " << p
        << ", \"Position\": { \"X\": " << p * 50
        << ", \"Y\": 100 }, \"Size\": { \"X\": 200, \"Y\": 200 }, \"Children\": [\n";
    for (int c = 0; c < kLeavesPerPanel; ++c, ++leaf) {
      const std::string name = "\"Name\": \"node" + std::to_string(leaf) +
                               "\", \"Position\": { \"X\": " + std::to_string(c * 10) +
                               ", \"Y\": " + std::to_string(c * 7) + " }, ";
      out << (c ? ",\n" : "") << "  { " << name;
      switch (leaf % 3) {
        case 0: out << "\"ctype\": \"SpriteObjectData\", " << fileData("FileData", picture(leaf % kTextures)); break;
        case 1: out << "\"ctype\": \"ImageViewObjectData\", " << fileData("FileData", picture(leaf % kTextures)); break;
        default:
          out << "\"ctype\": \"ButtonObjectData\", " << fileData("NormalFileData", picture(leaf % kTextures)) << ", "
              << fileData("PressedFileData", picture((leaf + 1) % kTextures));
          break;
      }
      out << " }";
    }
    out << "] }";
  }
  out << "] } } } }\n";
  return out.str();
}

// The files, once per process, in a folder of their own on the search path.
const std::string& folder() {
  static const std::string path = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "carnival-bench-preloader/").string();
    std::filesystem::create_directories(dir + "pics");
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int i = 0; i < kTextures; ++i) {
      for (size_t b = 0; b < pixels.size(); ++b) pixels[b] = static_cast<uint8_t>(b * 7 + i * 13);
      engine::Image image;
      image.initWithRawData(pixels.data(), pixels.size(), 64, 64, true, true);
      image.saveToFile(dir + picture(i), false);
    }
    std::ofstream(dir + kLayout) << layoutText();
    platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
    engine::FileUtils::getInstance()->setSearchPaths({dir});
    return dir;
  }();
  return path;
}

// Frames on this thread until the preload of `file` has completed.
void preload(const char* file) {
  engine::Director* director = engine::Director::getInstance();
  bool complete = false;
  auto* listener = director->getEventDispatcher()->addCustomEventListener(
      VHLayerJsonPreload::kCompleteNotification, [&](engine::EventCustom*) { complete = true; });
  VHLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, {});
  while (!complete) {
    director->mainLoop(1.0f / 60);
    std::this_thread::yield();
  }
  director->getEventDispatcher()->removeEventListener(listener);
}

// The preload of the layout from an empty texture cache; the emptying is not timed.
void preloadCold(benchmark::State& state) {
  state.PauseTiming();
  engine::TextureCache::getInstance()->removeAllTextures();
  state.ResumeTiming();
  preload(kLayout);
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The baseline: the file read and parsed into a RapidJSON document.
void rapidJsonParse(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  benchmark::DoNotOptimize(doc.HasParseError());
}

// The layout built from the warm cache; null when it did not build whole.
engine::RefPtr<VHLayerJson> build() {
  engine::RefPtr<VHLayerJson> layout(VHLayerJson::create(kLayout));
  if (layout && layout->getSubNodeCount() < 299) layout.reset();
  return layout;
}

// Drops a built layout and drains the release pool (not timed).
void dispose(engine::RefPtr<VHLayerJson>& layout) {
  layout.reset();
  engine::Director::getInstance()->mainLoop(0);
}

// The layout's textures preloaded into the cache (the cold benchmarks empty it).
void warmCache() {
  folder();
  preload(kLayout);
}

void BM_BuildWarmRapidJson(benchmark::State& state) {
  const std::string path = folder() + kLayout;
  for (auto _ : state) rapidJsonParse(path);
}
BENCHMARK(BM_BuildWarmRapidJson)->Unit(benchmark::kMicrosecond);

void BM_BuildWarm(benchmark::State& state) {
  warmCache();
  for (auto _ : state) {
    engine::RefPtr<VHLayerJson> layout = build();
    if (!layout) state.SkipWithError("layout not built");
    state.PauseTiming();
    dispose(layout);
    state.ResumeTiming();
  }
  // Median over alternating rounds of (builds' thread CPU) / (parses' thread CPU).
  constexpr int kRounds = 11, kRuns = 10;
  const std::string path = folder() + kLayout;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    double buildSeconds = 0;
    for (int run = 0; run < kRuns; ++run) {
      const double start = threadCpuSeconds();
      engine::RefPtr<VHLayerJson> layout = build();
      buildSeconds += threadCpuSeconds() - start;
      dispose(layout);
    }
    const double start = threadCpuSeconds();
    for (int run = 0; run < kRuns; ++run) rapidJsonParse(path);
    const double parseSeconds = threadCpuSeconds() - start;
    ratios.push_back(parseSeconds > 0 ? buildSeconds / parseSeconds : 0);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio_to_rapidjson"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_BuildWarm)->Unit(benchmark::kMicrosecond);

void BM_Preload(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    preloadCold(state);
  }
}
BENCHMARK(BM_Preload)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PreloadAndBuild(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    preloadCold(state);
    engine::RefPtr<VHLayerJson> layout(VHLayerJson::create(kLayout));
    if (!layout || layout->getSubNodeCount() < 299) state.SkipWithError("layout not built");
    state.PauseTiming();
    layout.reset();
    engine::Director::getInstance()->mainLoop(0);  // drains the release pool
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreloadAndBuild)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
