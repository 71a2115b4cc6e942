// The node kinds drawn for real and read back from render textures.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"
#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

// Opaque colours are the same straight or premultiplied, so they can be compared with pixels
// directly. NONE is what draw() clears to, so it stands for a pixel nothing was drawn on.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    YELLOW(255, 255, 0, 255), NONE(0, 0, 0, 0);

// A drawn frame: pixels with y from the bottom.
struct Frame {
  RefPtr<Image> image;
  int w = 0, h = 0;
  Color4B at(int x, int y) const { return GLFixture_pixel(image.get(), x, y); }
  static Color4B GLFixture_pixel(const Image* image, int x, int y) {
    // Four bytes per pixel, rows without padding: in a picture 64 wide, pixel (2, 1) starts at
    // byte (1 * 64 + 2) * 4 = 264. There is no bounds check, so x and y must lie inside the
    // picture.
    const uint8_t* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
  // Bounds of the pixels with any alpha (x from the left, y from the bottom).
  Rect ink() const {
    // The bounds start inside out, so the first inked pixel sets all four. If maxX is still -1
    // after the loop, nothing was drawn and the result is an empty rect.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y).a > 0) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < 0) return Rect();
    // The bounds are inclusive, hence the + 1: pixels 16 to 31 make a width of 16.
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1));
  }
};

// Tests here render a node offscreen with draw() and judge the pixels, either singly through at()
// or by their extent through ink(). The two packing helpers produce the text form in which a
// particle description embeds its picture.
class NodesDraw : public GLFixture {
 protected:
  // The target is cleared to transparent black, so alpha in the result comes from the node alone.
  // Anything outside w x h is cut off, so the node must be placed to fit.
  Frame draw(Node* node, int w = 64, int h = 64) {
    RefPtr<RenderTexture> rt = drawInto(w, h, Color4F(0, 0, 0, 0), node);
    Frame f;
    f.image = adopt(rt->newImage(false));
    f.w = w;
    f.h = h;
    return f;
  }
  static std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
      // Three bytes form one 24-bit group that is cut into four 6-bit letters. Bytes past the end
      // count as zero here and become '=' below: the single byte 0x4D gives 19 and 16, so "TQ==".
      uint32_t v =
          bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
      out += abc[(v >> 18) & 63];
      out += abc[(v >> 12) & 63];
      out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
      out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
  }
  static std::vector<uint8_t> zlibPacked(const std::vector<uint8_t>& bytes) {
    // compressBound gives the worst-case size to allocate. compress then overwrites size with the
    // length really used, and the resize cuts off the unused tail, which would otherwise be packed
    // into the data.
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, bytes.data(), bytes.size());
    out.resize(size);
    return out;
  }
};

TEST_F(NodesDraw, ALabelDrawsGlyphPixelsInsideItsBox) {
  Label* label = Label::createWithSystemFont("Hi 你", "Arial", 20);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getFontFileInUse(), Label::kDefaultSystemFontFile) << "a family name falls back";
  // A zero anchor puts the lower left corner of the box at the position, so the ink can be
  // compared directly with 10 and 20.
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 20);
  label->setTextColor(Color4B(0, 255, 0, 255));
  Size box = label->getContentSize();
  ASSERT_GT(box.width, 20);
  Frame f = draw(label, 128, 64);
  Rect ink = f.ink();
  ASSERT_GT(ink.size.width, 0) << "no glyph pixels";
  EXPECT_GE(ink.getMinX(), 10);
  EXPECT_GE(ink.getMinY(), 20);
  EXPECT_LE(ink.getMaxX(), 10 + box.width);
  EXPECT_LE(ink.getMaxY(), 20 + box.height);
  // Ink over more than half of the box width rules out a label that shows only a fragment of its
  // text.
  EXPECT_GT(ink.size.width, box.width / 2);
  // The brightest pixel is the text colour.
  int best = 0;
  Color4B brightest;
  // Glyph edges are smoothed and only partly opaque, so the pixel with the highest alpha is
  // sought: it shows the text colour with the least blending.
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if (f.at(x, y).a > best) best = f.at(x, y).a, brightest = f.at(x, y);
  EXPECT_TRUE(near(brightest, Color4B(0, 255, 0, 255), 3));

  label->setString("");
  EXPECT_EQ(draw(label, 128, 64).ink().size.width, 0) << "an empty text draws nothing";
}

TEST_F(NodesDraw, LabelOpacityAndColourTintTheText) {
  Label* label = Label::createWithTTF("I", Label::kDefaultSystemFontFile, 40);
  ASSERT_TRUE(label);
  label->setPosition(32, 32);
  label->setOpacity(128);
  label->setColor(Color3B(255, 0, 0));
  Frame f = draw(label);
  Rect ink = f.ink();
  ASSERT_GT(ink.size.width, 0);
  // The stem of an "I" runs through the middle of its ink, so this pixel is fully covered. White
  // text tinted red at opacity 128 is stored premultiplied: red 255 * 128 / 255 = 128 with alpha
  // 128.
  Color4B mid = f.at(static_cast<int>(ink.getMidX()), static_cast<int>(ink.getMidY()));
  EXPECT_TRUE(near(mid, Color4B(128, 0, 0, 128), 3));
}

TEST_F(NodesDraw, ABitmapFontLabelDrawsItsCharactersFromThePage) {
  // Page: '0' red on the left 8x8, '1' green on the right.
  std::vector<Color4B> page(16 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) page[y * 16 + x] = x < 8 ? RED : GREEN;
  // The page picture and the font description are put side by side in the scratch folder, because
  // the page is looked up there when the label is created.
  savePicture(picture(16, 8, page), "digits.png");
  std::string fnt = FileUtils::getInstance()->getStringFromFile(nodesFixture("fonts/digits.fnt"));
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(fnt, scratch() + "digits.fnt"));

  Label* label = Label::createWithBMFont(scratch() + "digits.fnt", "01");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
  // '0' advances 9, kerning -2, then '1' advances 7: 14 wide, one line of 10.
  EXPECT_EQ(label->getContentSize(), Size(14, 10));
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 10);
  Frame f = draw(label, 32, 32);
  // '0' at x 10..17, '1' from 10 + 9 - 2 - 1 = 16 (its xoffset is -1) over it.
  EXPECT_TRUE(near(f.at(12, 14), RED));
  // '1' is 8 wide and covers x 16 to 23, so 20 lies well inside it and 24 is the first free
  // column.
  EXPECT_TRUE(near(f.at(20, 14), GREEN));
  EXPECT_TRUE(near(f.at(24, 14), NONE));
  // yoffset 1 below the line top (20): glyph rows 11..18.
  EXPECT_TRUE(near(f.at(12, 10), NONE));
  EXPECT_TRUE(near(f.at(12, 11), RED));
  EXPECT_TRUE(near(f.at(12, 18), RED));
  EXPECT_TRUE(near(f.at(12, 19), NONE));
}

TEST_F(NodesDraw, BitmapFontWithAMissingPageIsRefused) {
  std::string fnt = FileUtils::getInstance()->getStringFromFile(nodesFixture("fonts/digits.fnt"));
  // Only the description is copied, without its page picture, so creation must return null instead
  // of a label that draws nothing.
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(fnt, scratch() + "lonely.fnt"));
  EXPECT_EQ(Label::createWithBMFont(scratch() + "lonely.fnt", "0"), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "cannot be loaded"));
}

TEST_F(NodesDraw, ADrawNodeRectFillsItsPixels) {
  DrawNode* node = DrawNode::create();
  node->drawSolidRect(Vec2(10, 10), Vec2(30, 20), Color4F(1, 0, 0, 1));
  node->drawDot(Vec2(50, 50), 5, Color4F(0, 0, 1, 0.5f));
  Frame f = draw(node);
  // The rect covers 10 to 29 by 10 to 19 and the dot of radius 5 around 50 covers 45 to 54, so
  // together they span 10 to 54, which is 45 pixels both ways.
  EXPECT_EQ(f.ink(), Rect(10, 10, 45, 45));
  // The far corner is exclusive: a rect to (30, 20) ends with pixel (29, 19).
  for (auto [x, y] : {std::pair{10, 10}, {29, 19}, {20, 15}}) EXPECT_TRUE(near(f.at(x, y), RED)) << x << "," << y;
  // One pixel just outside each side of the rect: left, right, above and below.
  for (auto [x, y] : {std::pair{9, 15}, {30, 15}, {20, 20}, {20, 9}})
    EXPECT_TRUE(near(f.at(x, y), NONE)) << x << "," << y;
  // Blue 1 at alpha 0.5 is multiplied by its alpha on the way out, so both channels read 128.
  EXPECT_TRUE(near(f.at(50, 50), Color4B(0, 0, 128, 128))) << "straight colours drawn premultiplied";
  node->clear();
  EXPECT_EQ(draw(node).ink(), Rect());
}

TEST_F(NodesDraw, ProgressTimerShowsItsShare) {
  Texture2D* texture =
      TextureCache::getInstance()->addImage(picture(4, 4, std::vector<Color4B>(16, YELLOW)).get(), "y");
  texture->setAliasTexParameters();
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setScale(1);
  ProgressTimer* timer = ProgressTimer::create(sprite);
  ASSERT_TRUE(timer);
  timer->setScale(8);  // 32 x 32 on screen
  // Centred at 32 and 32 wide, the timer covers pixels 16 to 47 on both axes, and the expected
  // rects below are cut from that square.
  timer->setPosition(32, 32);
  struct Case {
    const char* what;
    ProgressTimer::Type type;
    float percentage;
    Vec2 midpoint, rate;
    Rect ink;
  };
  // For the bar from the top, a quarter of 32 is 8 rows, starting at 48 - 8 = 40. The radial
  // quarter starts at twelve o'clock and fills the upper right, from the centre at 32 up to 47.
  const Case cases[] = {
      {"bar from the left, half", ProgressTimer::Type::BAR, 50, {0, 0}, {1, 0}, Rect(16, 16, 16, 32)},
      {"bar from the top, quarter", ProgressTimer::Type::BAR, 25, {0, 1}, {0, 1}, Rect(16, 40, 32, 8)},
      {"radial, a quarter clockwise", ProgressTimer::Type::RADIAL, 25, {0.5f, 0.5f}, {1, 1}, Rect(32, 32, 16, 16)},
      {"nothing at 0", ProgressTimer::Type::RADIAL, 0, {0.5f, 0.5f}, {1, 1}, Rect()},
  };
  for (const Case& c : cases) {
    // One timer serves all the cases, so they also show that changed settings replace the previous
    // shape.
    timer->setType(c.type);
    timer->setPercentage(c.percentage);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    Frame f = draw(timer);
    EXPECT_EQ(f.ink(), c.ink) << c.what;
    // An empty expected box has no middle to sample.
    if (c.ink.size.width > 0) {
      EXPECT_TRUE(near(f.at(static_cast<int>(c.ink.getMidX()), static_cast<int>(c.ink.getMidY())), YELLOW)) << c.what;
    }
  }
}

TEST_F(NodesDraw, ParticlesEmittedOverTimeAllShow) {
  // Particles leave the emitter rightwards at 60 px/s, ten a second: after a
  // second they lie 6 px apart, each a 2 px square.
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(50);
  ASSERT_TRUE(p);
  // A life of 10 seconds outlasts the one simulated, so the count depends on emission alone.
  p->setLife(10);
  p->setEmissionRate(10);
  p->setSpeed(60);
  p->setStartSize(2);
  p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  p->setStartColor(Color4F(1, 1, 1, 1));
  p->setEndColor(Color4F(1, 1, 1, 1));
  p->setPositionType(ParticleSystem::PositionType::GROUPED);
  p->setPosition(2, 32);
  // The emitter is stepped by hand, as it has not been put on a running stage. Sixty steps of 1/60
  // at ten a second give ten particles.
  for (int i = 0; i < 60; ++i) p->update(1.0f / 60);
  EXPECT_EQ(p->getParticleCount(), 10);
  Frame f = draw(p, 80, 64);
  int blobs = 0;
  bool inside = false;
  for (int x = 0; x < f.w; ++x) {
    // A 2 px square centred on y 32 covers rows 31 and 32, so a column counts as lit if either row
    // has ink.
    bool lit = f.at(x, 32).a > 0 || f.at(x, 31).a > 0;
    // A blob is counted where an unlit column turns lit. Squares 2 wide at a pitch of 6 leave 4
    // unlit columns between them, so neighbours do not merge.
    if (lit && !inside) ++blobs;
    inside = lit;
  }
  EXPECT_EQ(blobs, 10);
}

TEST_F(NodesDraw, EmbeddedParticleTextureIsUnpackedAndDrawn) {
  std::string png = savePicture(picture(2, 2, std::vector<Color4B>(4, BLUE)), "spark.png");
  std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(png);
  ValueMap d;
  d["maxParticles"] = Value(1);
  d["particleLifespan"] = Value(10.0f);
  d["startParticleSize"] = Value(16.0f);
  d["finishParticleSize"] = Value(16.0f);
  for (const char* c : {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
                        "finishColorGreen", "finishColorBlue", "finishColorAlpha"})
    d[c] = Value(1.0f);
  // The named file does not exist, so a texture can only come from the embedded data.
  d["textureFileName"] = Value(std::string("not-here.png"));
  // The picture file is compressed first and then turned into text, so the loader has to undo the
  // two steps in the opposite order.
  d["textureImageData"] = Value(base64(zlibPacked(bytes)));
  d["blendFuncSource"] = Value(static_cast<int>(gl::SRC_ALPHA));
  d["blendFuncDestination"] = Value(static_cast<int>(gl::ONE_MINUS_SRC_ALPHA));
  ParticleSystemQuad* p = ParticleSystemQuad::create(d);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->getTexture());
  // The description asks for SRC_ALPHA, but the texture's colours are already multiplied by alpha.
  // Keeping that factor would apply alpha twice and darken translucent pixels, so the
  // premultiplied blend is expected instead.
  EXPECT_EQ(p->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED) << "premultiplied texture, default blend";
  p->setPositionType(ParticleSystem::PositionType::GROUPED);
  p->setPosition(32, 32);
  // The default rate is particles per lifespan, here 1 / 10 a second, which would emit nothing in
  // one frame. At 60 a second, a step of 1/60 emits exactly one.
  p->setEmissionRate(60);
  p->update(1.0f / 60);
  ASSERT_EQ(p->getParticleCount(), 1);
  Frame f = draw(p);
  EXPECT_TRUE(near(f.at(32, 32), BLUE));
  // A particle of size 16 centred on 32 covers pixels 24 to 39.
  EXPECT_EQ(f.ink(), Rect(24, 24, 16, 16));
}

TEST_F(NodesDraw, CorruptEmbeddedTexturesLeaveWhiteParticles) {
  struct Case {
    const char* what;
    std::string data;
    const char* logged;
  };
  // The three inputs fail one stage later each time: decoding the text, inflating the bytes, then
  // reading a picture from bytes that inflate correctly.
  const Case cases[] = {
      {"not base64", "@@@", "not base64"},
      {"broken zlib", base64({0x78, 0x9c, 1, 2, 3}), "does not inflate"},
      {"no picture", base64(zlibPacked({1, 2, 3, 4})), "no picture"},
  };
  for (const Case& c : cases) {
    ValueMap d;
    d["maxParticles"] = Value(1);
    d["textureImageData"] = Value(c.data);
    // Emptied for each case, so a message logged by an earlier one cannot satisfy the check.
    platform::log::clearCapture();
    ParticleSystemQuad* p = ParticleSystemQuad::create(d);
    // A bad texture is not fatal: the system is still created, just without a texture.
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->getTexture(), nullptr) << c.what;
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what;
  }
}

TEST_F(NodesDraw, ATileMapDrawsEveryLayerCell) {
  // Tile set 31 x 21, tiles 8 x 8, margin 1, spacing 2: gids 1..6 in two rows.
  const Color4B colours[6] = {RED, GREEN, BLUE, WHITE, YELLOW, Color4B(255, 0, 255, 255)};
  std::vector<Color4B> set(31 * 21, NONE);
  // Tiles repeat every 10 pixels, 8 of tile and 2 of spacing, after the margin of 1. For t = 4,
  // which is gid 5, column 1 and row 1 give a start at (11, 11).
  for (int t = 0; t < 6; ++t)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) set[(1 + (t / 3) * 10 + y) * 31 + 1 + (t % 3) * 10 + x] = colours[t];
  savePicture(picture(31, 21, set), "ground.png");
  std::string tmx = FileUtils::getInstance()->getStringFromFile(nodesFixture("maps/zlib.tmx"));
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(tmx, scratch() + "map.tmx"));

  TMXTiledMap* map = TMXTiledMap::create(scratch() + "map.tmx");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->getContentSize(), Size(32, 24));
  EXPECT_EQ(map->getProperty("theme").asString(), "fair");
  TMXLayer* floor = map->getLayer("floor");
  ASSERT_TRUE(floor);
  // Tile coordinates count rows from the top, so (3, 2) is the last cell of the bottom row.
  EXPECT_EQ(floor->getTileGIDAt(Vec2(3, 2)), 5u);
  EXPECT_EQ(floor->getOpacity(), 128);
  // The file gives the layer opacity 128. It is raised to full so the cells can be compared with
  // the plain colours.
  floor->setOpacity(255);
  Frame f = draw(map, 32, 24);
  // Rows of the file top first: 1 2 0 3 / 4 1 2 0 / 1 0 0 5.
  const int gids[3][4] = {{1, 2, 0, 3}, {4, 1, 2, 0}, {1, 0, 0, 5}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      int gid = gids[row][col];
      // Gid 0 is an empty cell and must stay transparent; other gids count from 1, hence the - 1.
      Color4B expected = gid ? colours[gid - 1] : NONE;
      // The middle of the cell is sampled. File rows run down while frame rows run up, so row 0 is
      // read at y (2 - 0) * 8 + 4 = 20.
      EXPECT_TRUE(near(f.at(col * 8 + 4, (2 - row) * 8 + 4), expected)) << "cell " << col << "," << row;
    }
}

TEST_F(NodesDraw, ATileMapWithoutItsPictureIsRefused) {
  std::string tmx = FileUtils::getInstance()->getStringFromFile(nodesFixture("maps/csv.tmx"));
  // The map is copied without its tile picture, and a map that cannot draw its tiles must not be
  // created at all.
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(tmx, scratch() + "bare.tmx"));
  EXPECT_EQ(TMXTiledMap::create(scratch() + "bare.tmx"), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "cannot be loaded"));
}

}  // namespace
}  // namespace carnival::test
