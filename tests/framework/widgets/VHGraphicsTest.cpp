// Pixel work on images in memory: alpha, single pixels and the flood fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "engine/Image.h"
#include "framework/widgets/VHGraphics.h"

namespace {

// Four bytes in the order of RGBA8888 data, with no padding. The helpers cast between Pixel arrays
// and raw image bytes, so another field or another order would break them.
struct Pixel {
  uint8_t r, g, b, a;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// GoogleTest finds this by its name and argument type. The unary plus turns each byte into an int,
// which prints as a number and not as a character.
void PrintTo(const Pixel& p, std::ostream* os) {
  *os << "(" << +p.r << "," << +p.g << "," << +p.b << "," << +p.a << ")";
}

// The image is one row high and as wide as the list is long, so pixel i of the list is column i.
engine::RefPtr<engine::Image> rgba(const std::vector<Pixel>& pixels) {
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4,
                         static_cast<int>(pixels.size()), 1, true, true);
  return image;
}

// One pixel per case in a one-row image; `op` runs once over all of them.
struct PixelCase {
  const char* what;
  Pixel in, out;
};
void expectEachPixel(const std::vector<PixelCase>& cases, void (*op)(engine::Image*)) {
  std::vector<Pixel> in;
  for (const PixelCase& c : cases) in.push_back(c.in);
  engine::RefPtr<engine::Image> image = rgba(in);
  op(image.get());
  // The data is fetched after op has run, so the check also holds if op gave the image a new
  // buffer.
  const Pixel* out = reinterpret_cast<const Pixel*>(image->getData());
  for (size_t i = 0; i < in.size(); ++i) EXPECT_EQ(out[i], cases[i].out) << cases[i].what;
}

// The expected colours are colour / (alpha / 255), cut to a whole number and held at 255. With
// alpha 128, 64 gives 127.5 and so 127; with alpha 100, 200 would give 510 and becomes 255. With
// alpha 0, a colour above 0 goes to 255 while 0 stays 0.
TEST(VHGraphics, UnblendAlphaTurnsPremultipliedColoursStraight) {
  expectEachPixel(
      {
          {"transparent black stays", {0, 0, 0, 0}, {0, 0, 0, 0}},
          {"opaque is unchanged", {10, 200, 255, 255}, {10, 200, 255, 255}},
          // In float, 128 / (128 / 255) falls just short of 255.
          {"half cover doubles, truncated", {128, 64, 0, 128}, {254, 127, 0, 128}},
          {"colour under no alpha becomes full", {5, 0, 1, 0}, {255, 0, 255, 0}},
          {"colour above alpha is held at 255", {200, 50, 0, 100}, {255, 127, 0, 100}},
      },
      VHGraphics::unblendAlpha);
}

TEST(VHGraphics, UnblendAlphaLeavesOtherImagesAlone) {
  engine::RefPtr<engine::Image> empty = engine::adopt(engine::Image::create());
  VHGraphics::unblendAlpha(empty.get());
  VHGraphics::unblendAlpha(nullptr);
  EXPECT_TRUE(empty->isEmpty());

  // One pixel of three bytes. Code that took it for RGBA would look for the alpha one byte past
  // the end.
  const uint8_t rgb[] = {100, 50, 0};
  engine::RefPtr<engine::Image> opaque = engine::adopt(engine::Image::create());
  opaque->initWithRawData(rgb, 3, 1, 1, false, false);
  VHGraphics::unblendAlpha(opaque.get());
  EXPECT_EQ(std::vector<uint8_t>(opaque->getData(), opaque->getData() + 3), std::vector<uint8_t>(rgb, rgb + 3));
}

// Pictures as text art, one character per pixel.
const engine::Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kFill(255, 0, 0, 255), kBlue(0, 0, 255, 255);
// 30 away from black, once in the colour and once in alpha alone.
const engine::Color4B kNearBlack(10, 10, 10, 255), kFaintBlack(0, 0, 0, 225);
// Used in both directions, to draw pictures and to read them back, so no two characters may share
// a colour. The lookups do not stop at a match: the last one would win and the text would come
// back changed.
const std::pair<char, engine::Color4B> kLegend[] = {
    {'.', kWhite}, {'#', kBlack}, {'f', kFill}, {'b', kBlue}, {'n', kNearBlack}, {'a', kFaintBlack},
};

// Needs at least one row, and all rows as long as the first, which sets the width.
engine::RefPtr<engine::Image> picture(const std::vector<std::string>& rows) {
  std::vector<Pixel> pixels;
  for (const std::string& row : rows) {
    for (char c : row) {
      // A character the legend lacks keeps this colour, which no entry has, so it reads back as
      // '?' instead of passing for a real one.
      engine::Color4B colour(1, 2, 3, 4);
      for (const auto& entry : kLegend)
        if (entry.first == c) colour = entry.second;
      pixels.push_back({colour.r, colour.g, colour.b, colour.a});
    }
  }
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4,
                         static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), true, true);
  return image;
}

// '?' marks a colour the legend lacks.
std::vector<std::string> art(engine::Image* image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image->getHeight(); ++y) {
    std::string row;
    for (int x = 0; x < image->getWidth(); ++x) {
      // Rows follow each other without gaps: in an image 3 wide, pixel (2, 1) starts at byte (2 +
      // 1 * 3) * 4 = 20.
      const uint8_t* p = image->getData() + (x + y * image->getWidth()) * 4;
      char c = '?';
      for (const auto& entry : kLegend)
        if (entry.second == engine::Color4B(p[0], p[1], p[2], p[3])) c = entry.first;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

// The expected colours are colour * alpha / 255, cut and not rounded: 7 * 128 / 255 is 3.51 and
// gives 3, 254 * 51 / 255 is 50.8 and gives 50. Alpha itself stays as it was.
TEST(VHGraphics, BlendAlphaPremultipliesTruncated) {
  expectEachPixel(
      {
          {"transparent becomes black", {90, 255, 3, 0}, {0, 0, 0, 0}},
          {"opaque is unchanged", {10, 200, 255, 255}, {10, 200, 255, 255}},
          {"half cover halves, truncated", {200, 100, 7, 128}, {100, 50, 3, 128}},
          {"a fifth of cover", {254, 13, 128, 51}, {50, 2, 25, 51}},
      },
      VHGraphics::blendAlpha);
}

TEST(VHGraphics, PointColoursReadAndWriteOnePixel) {
  engine::RefPtr<engine::Image> image = picture({"...", "...", "..."});
  VHGraphics::setImagePointColor(image.get(), 2, 1, kBlue);
  // The colour is stored as given: alpha 225 does not blend it with the white below.
  VHGraphics::setImagePointColor(image.get(), 0, 2, kFaintBlack);
  EXPECT_EQ(art(image.get()), (std::vector<std::string>{"...", "..b", "a.."}));
  EXPECT_EQ(VHGraphics::getImagePointColor(image.get(), 2, 1), kBlue);
  engine::Color4B out;
  VHGraphics::getImagePointColor(image.get(), 0, 2, out);
  EXPECT_EQ(out, kFaintBlack);
  EXPECT_EQ(VHGraphics::getImagePointColor(image.get(), 1, 1), kWhite);
}

TEST(VHGraphics, PixelsOutsideReadTransparentAndAreNeverWritten) {
  // The image is 3 wide and 2 high, so {3, 0} and {0, 2} lie just past the right and bottom edges.
  // Without a check on x, {3, 0} would land on pixel (0, 1), which is inside the buffer, so
  // checking the buffer's length alone would not do.
  struct Case {
    int x, y;
  } cases[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-100000, 100000}};
  engine::RefPtr<engine::Image> image = picture({"...", "..."});
  platform::log::startCapture();
  for (const Case& c : cases) {
    platform::log::clearCapture();
    VHGraphics::setImagePointColor(image.get(), c.x, c.y, kBlue);
    // Starts as blue so that a getter which returned without setting it would be noticed.
    engine::Color4B out = kBlue;
    VHGraphics::getImagePointColor(image.get(), c.x, c.y, out);
    EXPECT_EQ(out, engine::Color4B::TRANSPARENT_BLACK) << c.x << "," << c.y;
    EXPECT_EQ(VHGraphics::getImagePointColor(image.get(), c.x, c.y), engine::Color4B::TRANSPARENT_BLACK);
    // One write and two reads, each logged once.
    EXPECT_EQ(platform::log::countContaining("VHUtils", "outside the image"), 3u) << c.x << "," << c.y;
  }
  platform::log::stopCapture();
  EXPECT_EQ(art(image.get()), (std::vector<std::string>{"...", "..."}));
}

TEST(VHGraphics, ImagesOfAnotherFormatAreLeftAlone) {
  // 3 * 2 pixels of three bytes make these 18 bytes. A walk in four-byte steps would mix up the
  // channels and run past the end.
  const uint8_t rgb[] = {100, 50, 0, 255, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<uint8_t> before(rgb, rgb + sizeof rgb);
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(rgb, sizeof rgb, 3, 2, false, false);
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"blendAlpha", [&] { VHGraphics::blendAlpha(image.get()); }},
      {"unblendAlpha", [&] { VHGraphics::unblendAlpha(image.get()); }},
      {"setImagePointColor", [&] { VHGraphics::setImagePointColor(image.get(), 1, 1, kBlue); }},
      {"getImagePointColor",
       [&] { EXPECT_EQ(VHGraphics::getImagePointColor(image.get(), 0, 0), engine::Color4B::TRANSPARENT_BLACK); }},
      {"fillColor",
       [&] {
         VHGraphics::fillColor(image.get(), {1, 0}, kBlue, std::vector<engine::Color4B>{}, 0);
       }},
      {"searchNewSeed",
       [&] {
         VHGraphics::SeedStack stack;
         VHGraphics::searchNewSeed(image.get(), stack, 0, 2, 1, kBlue, {}, 0);
         EXPECT_TRUE(stack.empty());
       }},
  };
  platform::log::startCapture();
  for (const Case& c : cases) {
    platform::log::clearCapture();
    c.call();
    // One message for a whole call: the format is refused once, not again for each pixel or row.
    EXPECT_EQ(platform::log::countContaining("VHUtils", "not an RGBA8888 image"), 1u) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen()), before) << c.what;
  }
  platform::log::stopCapture();
}

// A seed is the column that stopped the run, which may itself be a border or a filled pixel.
// fillColor can use such a seed because it also fills leftwards from the pixel before its start.
// If the walk ends inside a run, the seed is the last column walked.
TEST(VHGraphics, SearchNewSeedPushesOneSeedAtTheRightEndOfEveryRun) {
  struct Case {
    const char* what;
    std::string row;
    int left, right, y;
    std::vector<engine::Color4B> borders;
    std::vector<int> seedColumns;
  } cases[] = {
      {"a run ends at a border, at the fill colour and at the walk's end", "#..#..f.", 0, 7, 1, {kBlack}, {3, 6, 7}},
      {"the walk covers only left to right", "#..#..f.", 1, 5, 1, {kBlack}, {3, 5}},
      {"a lone pixel is a run", "#.#.#.#.", 0, 7, 1, {kBlack}, {2, 4, 6, 7}},
      {"no border colours: only the fill colour stops", "#..#..f.", 0, 7, 1, {}, {6, 7}},
      {"filled pixels give no seed", "ffffffff", 0, 7, 1, {kBlack}, {}},
      {"left and right are held inside the row", "........", -5, 20, 1, {kBlack}, {7}},
      {"the first row is never searched", "........", 0, 7, 0, {kBlack}, {}},
      {"the last row is never searched", "........", 0, 7, 2, {kBlack}, {}},
  };
  for (const Case& c : cases) {
    // Every row holds the case's pixels, so only the row rule keeps y = 0 and y = 2 out.
    engine::RefPtr<engine::Image> image = picture({c.row, c.row, c.row});
    // An entry that lies on the stack beforehand shows that the search adds on top and does not
    // clear. The loop below starts at 1 to pass over it.
    VHGraphics::SeedStack stack{{42, 42}};
    VHGraphics::searchNewSeed(image.get(), stack, c.left, c.right, c.y, kFill, c.borders, 0);
    std::vector<int> columns;
    for (size_t i = 1; i < stack.size(); ++i) {
      columns.push_back(stack[i].x);
      EXPECT_EQ(stack[i].y, c.y) << c.what;
    }
    EXPECT_EQ(stack.front().x, 42) << c.what << ": what was on the stack stays under";
    EXPECT_EQ(columns, c.seedColumns) << c.what;
    EXPECT_EQ(art(image.get()), (std::vector<std::string>{c.row, c.row, c.row})) << c.what << ": nothing written";
  }
}

// A fill colours its row to both sides of the start, then looks for new runs in the rows above and
// below. The first and last rows are coloured just when the start lies in them, column 0 just when
// the start is in it, and the last column not at all. That is why most results keep an unfilled
// frame.
TEST(VHGraphics, FillColorCoversTheRunsTheScansReach) {
  // Pictures that several cases start from.
  const std::vector<std::string> wallInTheMiddle = {"......", "......", "..#...", "..#...", "......"};
  // 'n' and 'a' both differ from black by 30 in total. They close the wall at tolerance 30 and
  // open it at 29, where the fill passes through them and colours them too.
  const std::vector<std::string> wallOfNearBlacks = {"#######", "#..n..#", "#..a..#", "#..#..#", "#######"};
  // A middle wall in the fill colour itself: whether it holds the fill back depends on whether
  // that colour is in the border list.
  const std::vector<std::string> wallOfFill = {"#######", "#..f..#", "#..f..#", "#..f..#", "#######"};
  struct Case {
    const char* what;
    std::vector<std::string> before;
    // Fractions are cut off, not rounded: {5.9, 1.2} means pixel (5, 1).
    engine::Vec2 start;
    std::vector<engine::Color4B> borders;
    // The largest sum of the four channel differences that still counts as the border colour. No
    // sum is below 0, so -1 switches the borders off.
    int tolerance;
    std::vector<std::string> after;
  } cases[] = {
      {"no border colours: all but the frame, over every colour",
       {"......", ".#....", "......", "....#.", "......"},
       {2, 2},
       {},
       0,
       {"......", ".ffff.", ".ffff.", ".ffff.", "......"}},
      {"a start in column 0 fills its row from column 0",
       {".....", ".....", ".....", ".....", "....."},
       {0, 2},
       {},
       0,
       {".....", ".fff.", "ffff.", ".fff.", "....."}},
      {"a start below and left of the image is clamped to the last row's first pixel",
       wallInTheMiddle,
       {-3, 40},
       {kBlack},
       0,
       {"......", ".ffff.", ".f#ff.", ".f#ff.", "fffff."}},
      {"a start right of the image is clamped to the last column",
       wallInTheMiddle,
       {99, 2.5f},
       {kBlack},
       0,
       {"......", ".ffff.", ".f#ff.", ".f#ff.", "......"}},
      {"a start on a border pixel fills the run to its left",
       {"#######", "#..#..#", "#..#..#", "#..#..#", "#######"},
       {3, 2},
       {kBlack},
       0,
       {"#######", "#ff#..#", "#ff#..#", "#ff#..#", "#######"}},
      {"the four channel differences add up to the tolerance",
       wallOfNearBlacks,
       {1, 2},
       {kBlack},
       30,
       {"#######", "#ffn..#", "#ffa..#", "#ff#..#", "#######"}},
      {"one less than the difference is no border",
       wallOfNearBlacks,
       {1, 2},
       {kBlack},
       29,
       {"#######", "#fffff#", "#fffff#", "#ff#ff#", "#######"}},
      {"tolerance 0: only the exact colour is a border",
       wallOfNearBlacks,
       {1, 2},
       {kBlack},
       0,
       {"#######", "#fffff#", "#fffff#", "#ff#ff#", "#######"}},
      {"a negative tolerance makes no pixel a border",
       wallOfNearBlacks,
       {1, 2},
       {kBlack},
       -1,
       {"#######", "#fffff#", "#fffff#", "#fffff#", "#######"}},
      {"a pixel near any listed colour is a border",
       {"########", "#..b...#", "#..b...#", "#..b...#", "#..b...#", "########"},
       {5.9f, 1.2f},
       {kBlack, engine::Color4B(0, 0, 250, 255)},
       5,
       {"########", "#..bfff#", "#..bfff#", "#..bfff#", "#..bfff#", "########"}},
      {"the fill colour listed as a border stops the scans",
       wallOfFill,
       {1, 2},
       {kBlack, kFill},
       0,
       {"#######", "#fff..#", "#fff..#", "#fff..#", "#######"}},
      {"the fill colour not listed: the scans run through it",
       wallOfFill,
       {1, 2},
       {kBlack},
       0,
       {"#######", "#fffff#", "#fffff#", "#fffff#", "#######"}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<engine::Image> image = picture(c.before);
    // Each case draws a new picture, since the fill changes the image in place.
    VHGraphics::fillColor(image.get(), c.start, kFill, c.borders, c.tolerance);
    EXPECT_EQ(art(image.get()), c.after) << c.what;
  }
}

TEST(VHGraphics, FillColorFollowsAMazeAndNothingElse) {
  // The closed pockets at the bottom touch the path only at corners.
  const std::vector<std::string> maze = {
      "################", "#..#.....#.....#", "#..#.###.#.###.#", "#....#...#...#.#", "####.#.#####.#.#",
      "#....#.....#.#.#", "#.####.###.#.#.#", "#.#....#.#...#.#", "#.#.####.#####.#", "#.#......#.#...#",
      "#.########.#.#.#", "#......#..#..#.#", "################",
  };
  const std::vector<std::string> filled = {
      "################", "#ff#fffff#fffff#", "#ff#f###f#f###f#", "#ffff#fff#fff#f#", "####f#f#####f#f#",
      "#ffff#fffff#f#f#", "#f####f###f#f#f#", "#f#ffff#f#fff#f#", "#f#f####f#####f#", "#f#ffffff#.#fff#",
      "#f########.#f#f#", "#ffffff#..#ff#f#", "################",
  };
  engine::RefPtr<engine::Image> image = picture(maze);
  // The start falls on pixel (8, 7), an open cell in the middle of the maze. The border is passed
  // here as a single colour instead of a list.
  VHGraphics::fillColor(image.get(), {8.5f, 7.5f}, kFill, kBlack, 0);
  EXPECT_EQ(art(image.get()), filled);
}

// The scan-line walk written plainly, one pixel at a time, for comparing
// with the fill on pictures where its shortcuts could matter.
struct PlainFill {
  // The image is borrowed: it must outlive this object, and run writes into it.
  engine::Image* image;
  engine::Color4B fill;
  std::vector<engine::Color4B> borders;
  int tolerance;

  // Has no bounds check, so callers must keep x and y inside the image.
  engine::Color4B at(int x, int y) const {
    const uint8_t* p = image->getData() + (x + y * image->getWidth()) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // With an empty list nothing is a border. The comparison includes the tolerance itself, so a
  // difference of 30 matches at 30.
  bool isBorder(const engine::Color4B& c) const {
    for (const engine::Color4B& b : borders)
      if (std::abs(c.r - b.r) + std::abs(c.g - b.g) + std::abs(c.b - b.b) + std::abs(c.a - b.a) <= tolerance)
        return true;
    return false;
  }
  void search(std::vector<std::pair<int, int>>& stack, int left, int right, int y) const {
    // Skipping the first and last rows keeps the fill from spreading into them.
    if (y <= 0 || y >= image->getHeight() - 1) return;
    bool inRun = false;
    for (int i = left; i <= right; ++i) {
      const engine::Color4B c = at(i, y);
      // Filled pixels end a run and begin none. Otherwise two neighbouring rows would go on
      // seeding each other and the loop in run would not end.
      if (c == fill || isBorder(c)) {
        // Pushes the column that stopped the run, one past its last pixel; run then fills
        // leftwards from there.
        if (inRun) stack.push_back({i, y});
        inRun = false;
      } else {
        inRun = true;
      }
    }
    if (inRun) stack.push_back({right, y});
  }
  // Takes a seed from the stack, fills its row to both sides, then searches the rows above and
  // below over the width just filled, until no seed is left.
  void run(float sx, float sy) {
    const int w = image->getWidth(), h = image->getHeight();
    // Held inside the image first, then cut to whole pixels: in a row 5 wide, -1.5 becomes 0 and
    // 6.5 becomes 4.
    std::vector<std::pair<int, int>> stack = {{static_cast<int>(std::min(std::max(sx, 0.0f), w - 1.0f)),
                                               static_cast<int>(std::min(std::max(sy, 0.0f), h - 1.0f))}};
    while (!stack.empty()) {
      // Has to be a copy, because pop_back destroys the element it is taken from.
      const auto [x, y] = stack.back();
      stack.pop_back();
      int leftCount = 0, rightCount = 0;
      // Starts beside the seed, so a seed on a border pixel still fills the run to its left.
      // Stopping at column 1 leaves column 0 alone. Both walks test for borders alone, so they
      // pass through pixels that already have the fill colour.
      for (int i = x - 1; i >= 1 && !isBorder(at(i, y)); --i, ++leftCount)
        VHGraphics::setImagePointColor(image, i, y, fill);
      // Includes the seed itself, and ends at once if that is a border. The limit w - 2 leaves the
      // last column alone.
      for (int i = x; i <= w - 2 && !isBorder(at(i, y)); ++i, ++rightCount)
        VHGraphics::setImagePointColor(image, i, y, fill);
      // The filled stretch, both ends included. A seed on a border at x = 3 with two pixels filled
      // to its left gives 1 to 2. If nothing was filled, right is less than left and the searches
      // find nothing.
      const int left = std::max(0, x - leftCount), right = std::min(w - 1, x + rightCount - 1);
      search(stack, left, right, y - 1);
      search(stack, left, right, y + 1);
    }
  }
};

// Both fills run on equal copies of the same random picture and must agree in every pixel.
TEST(VHGraphics, FillColorMatchesThePlainWalkOnStripedPictures) {
  // Stretches of one colour, some longer than the fill's four-pixel steps,
  // in colours that are borders, near borders, the fill colour or none.
  const char palette[] = {'.', '.', '#', 'f', 'n', 'b'};
  const std::vector<std::vector<engine::Color4B>> borderLists = {
      {}, {kBlack}, {kBlack, kBlue}, {kBlack, kFill}, {kBlue, kFill, kBlack}};
  // -1 makes no border at all, 30 also counts 'n' as black, and 1020 = 4 * 255 is the largest
  // possible difference, so any listed colour then makes every pixel a border.
  const int tolerances[] = {-1, 0, 5, 30, 1020};
  // The fixed seed repeats the same rounds on each run of a build, so the round number in a
  // failure is enough to find the picture again.
  std::minstd_rand random(12345);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    // Widths from 3 to 22 and heights from 3 to 11. At 3 by 3 there is just one pixel inside the
    // frame.
    const int w = 3 + below(20), h = 3 + below(9);
    std::vector<std::string> rows(h);
    // In two of three cases a stretch is 1 to 3 pixels long, otherwise 1 to 9. The last one may
    // overshoot, so the row is cut to w afterwards.
    for (std::string& row : rows) {
      while (static_cast<int>(row.size()) < w) row.append(1 + below(below(3) ? 3 : 9), palette[below(6)]);
      row.resize(w);
    }
    const std::vector<engine::Color4B>& borders = borderLists[below(5)];
    const int tolerance = tolerances[below(5)];
    // Runs from -1.5 to w + 1.5, and likewise for the height, so some starts lie outside on either
    // side and have to be clamped.
    const float sx = static_cast<float>(below(w + 4) - 2) + 0.5f, sy = static_cast<float>(below(h + 4) - 2) + 0.5f;
    engine::RefPtr<engine::Image> ours = picture(rows), plain = picture(rows);
    VHGraphics::fillColor(ours.get(), {sx, sy}, kFill, borders, tolerance);
    PlainFill{plain.get(), kFill, borders, tolerance}.run(sx, sy);
    // Stops at the first difference, since the later rounds would add little but noise.
    ASSERT_EQ(art(ours.get()), art(plain.get())) << "round " << round << " from " << sx << "," << sy;
  }
}

}  // namespace
