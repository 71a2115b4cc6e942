// The flood fill against OpenCV's cv::floodFill (4-connectivity, zero
// differences, on a three-channel copy) from the same seed, on 1363 x 768
// pictures: a colouring page (black outlines closing many white regions),
// the same page outlined in four colours, and a maze of 3-pixel corridors
// (many short runs, so many seeds). Every picture has a black frame, which
// our fill never writes, so both fills cover the same pixels; that is
// checked once per picture.
//
// Each iteration restores both pictures from their copies (not timed) and
// times one fill of each, alternating, so load on the machine hits both
// alike. The reported time is ours; "ratio" is our total over OpenCV's.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "framework/widgets/VHGraphics.h"

namespace {

constexpr int kWidth = 1363, kHeight = 768;
const engine::Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kFill(230, 40, 90, 255);
const std::vector<engine::Color4B> kOutlines = {kBlack, {128, 0, 0, 255}, {0, 100, 0, 255}, {0, 0, 139, 255}};

struct Canvas {
  std::vector<engine::Color4B> pixels = std::vector<engine::Color4B>(kWidth * kHeight, kWhite);
  void set(int x, int y, const engine::Color4B& c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels[x + y * kWidth] = c;
  }
  void frame() {
    for (int x = 0; x < kWidth; ++x)
      for (int y : {0, 1, kHeight - 2, kHeight - 1}) set(x, y, kBlack);
    for (int y = 0; y < kHeight; ++y)
      for (int x : {0, 1, kWidth - 2, kWidth - 1}) set(x, y, kBlack);
  }
};

// About two pixels wide, so every ring closes its inside.
void ellipse(Canvas& canvas, int cx, int cy, int rx, int ry, const engine::Color4B& c) {
  for (int y = cy - ry - 2; y <= cy + ry + 2; ++y) {
    for (int x = cx - rx - 2; x <= cx + rx + 2; ++x) {
      const double u = double(x - cx) / rx, v = double(y - cy) / ry;
      const double d = (std::sqrt(u * u + v * v) - 1.0) * std::min(rx, ry);
      if (std::fabs(d) < 1.0) canvas.set(x, y, c);
    }
  }
}

void rectangle(Canvas& canvas, int x0, int y0, int w, int h, const engine::Color4B& c) {
  for (int x = x0; x < x0 + w; ++x)
    for (int t = 0; t < 2; ++t) canvas.set(x, y0 + t, c), canvas.set(x, y0 + h - 1 - t, c);
  for (int y = y0; y < y0 + h; ++y)
    for (int t = 0; t < 2; ++t) canvas.set(x0 + t, y, c), canvas.set(x0 + w - 1 - t, y, c);
}

// Islands of rings, nested rings and boxes on a white ground; the ground
// round them, reached from (3, 3), is the largest region.
Canvas colouringPage(const std::vector<engine::Color4B>& outlines) {
  Canvas canvas;
  std::minstd_rand random(20240611);
  auto between = [&](int lo, int hi) { return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)); };
  for (int i = 0; i < 140; ++i) {
    const engine::Color4B& c = outlines[i % outlines.size()];
    const int rx = between(10, 60), ry = between(10, 60);
    const int cx = between(rx + 24, kWidth - rx - 24), cy = between(ry + 24, kHeight - ry - 24);
    switch (i % 3) {
      case 0: ellipse(canvas, cx, cy, rx, ry, c); break;
      case 1:
        ellipse(canvas, cx, cy, rx, ry, c);
        ellipse(canvas, cx, cy, std::max(4, rx / 2), std::max(4, ry / 2), c);
        break;
      default: rectangle(canvas, cx - rx, cy - ry, 2 * rx, 2 * ry, c); break;
    }
  }
  canvas.frame();
  return canvas;
}

// A perfect maze on a grid of 4-pixel cells (3 open, 1 wall), dug by an
// iterative depth-first walk, so every corridor joins the start.
Canvas maze() {
  Canvas canvas;
  const int cols = (kWidth - 3) / 4, rows = (kHeight - 3) / 4;
  for (auto& p : canvas.pixels) p = kBlack;
  auto open = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) canvas.set(x, y, kWhite);
  };
  std::vector<bool> seen(cols * rows, false);
  std::vector<std::pair<int, int>> path = {{0, 0}};
  seen[0] = true;
  open(2, 2, 3, 3);
  std::minstd_rand random(7);
  while (!path.empty()) {
    const auto [cx, cy] = path.back();
    std::pair<int, int> next[4];
    int n = 0;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + dx[d], ny = cy + dy[d];
      if (nx >= 0 && ny >= 0 && nx < cols && ny < rows && !seen[nx + ny * cols]) next[n++] = {nx, ny};
    }
    if (n == 0) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[random() % n];
    seen[nx + ny * cols] = true;
    // The cell and the wall between it and the one it is dug from.
    open(2 + 4 * std::min(cx, nx), 2 + 4 * std::min(cy, ny), 3 + 4 * std::abs(nx - cx), 3 + 4 * std::abs(ny - cy));
    path.push_back({nx, ny});
  }
  canvas.frame();
  return canvas;
}

struct Picture {
  engine::RefPtr<engine::Image> original, image;
  cv::Mat cvOriginal, cvImage;
};

Picture prepare(const Canvas& canvas) {
  Picture p;
  p.original = engine::adopt(engine::Image::create());
  p.original->initWithRawData(reinterpret_cast<const uint8_t*>(canvas.pixels.data()), canvas.pixels.size() * 4, kWidth,
                              kHeight, true, true);
  p.image = engine::adopt(engine::Image::create());
  p.image->initWithRawData(p.original->getData(), p.original->getDataLen(), kWidth, kHeight, true, true);
  p.cvOriginal.create(kHeight, kWidth, CV_8UC3);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const engine::Color4B& c = canvas.pixels[i];
    uint8_t* q = p.cvOriginal.data + i * 3;
    q[0] = c.r, q[1] = c.g, q[2] = c.b;
  }
  p.cvImage = p.cvOriginal.clone();
  return p;
}

void restore(Picture& p) {
  std::memcpy(p.image->getData(), p.original->getData(), p.original->getDataLen());
  p.cvOriginal.copyTo(p.cvImage);
}

void ourFill(Picture& p, const std::vector<engine::Color4B>& borders, int tolerance) {
  VHGraphics::fillColor(p.image.get(), {3, 3}, kFill, borders, tolerance);
}
void openCvFill(Picture& p) {
  cv::floodFill(p.cvImage, cv::Point(3, 3), cv::Scalar(kFill.r, kFill.g, kFill.b), nullptr, cv::Scalar::all(0),
                cv::Scalar::all(0), 4);
}

// Whether the two fills wrote the same pixels; counts them into `filled`.
bool sameFill(const Picture& p, long& filled) {
  filled = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const uint8_t* ours = p.image->getData() + i * 4;
    const uint8_t* theirs = p.cvImage.data + i * 3;
    const bool a = engine::Color4B(ours[0], ours[1], ours[2], ours[3]) == kFill;
    const bool b = theirs[0] == kFill.r && theirs[1] == kFill.g && theirs[2] == kFill.b;
    if (a != b) return false;
    filled += a;
  }
  return true;
}

template <class F>
double seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void compare(benchmark::State& state, const Canvas& canvas, const std::vector<engine::Color4B>& borders,
             int tolerance) {
  Picture p = prepare(canvas);
  ourFill(p, borders, tolerance);
  openCvFill(p);
  long filled = 0;
  if (!sameFill(p, filled)) {
    state.SkipWithError("the two fills differ");
    return;
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    restore(p);
    const double t = seconds([&] { ourFill(p, borders, tolerance); });
    theirs += seconds([&] { openCvFill(p); });
    ours += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["filled_px"] = static_cast<double>(filled);
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["opencv_ms"] = theirs / n * 1e3;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

void BM_FillColorPage(benchmark::State& state) {
  static const Canvas page = colouringPage({kBlack});
  compare(state, page, {kBlack}, 0);
}
BENCHMARK(BM_FillColorPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillColorPageFourOutlineColours(benchmark::State& state) {
  static const Canvas page = colouringPage(kOutlines);
  compare(state, page, kOutlines, 32);
}
BENCHMARK(BM_FillColorPageFourOutlineColours)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillColorMaze(benchmark::State& state) {
  static const Canvas picture = maze();
  compare(state, picture, {kBlack}, 0);
}
BENCHMARK(BM_FillColorMaze)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
