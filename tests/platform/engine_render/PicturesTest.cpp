// Images, textures, the texture cache, render textures and programs.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LogCapture.h"
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/PlistReader.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

// Channels of only 0 or 255 with full alpha come through premultiplying and 8-bit storage
// unchanged, which is why many checks below can ask for a tolerance of 0.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);

class Pictures : public GLFixture {
 protected:
  // Gives an empty RefPtr when the file cannot be read or decoded, so a caller can test the result
  // directly.
  RefPtr<Image> load(const std::string& path) {
    RefPtr<Image> image = adopt(Image::create());
    if (!image->initWithImageFile(path)) return RefPtr<Image>();
    return image;
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on return.
  // Binary mode keeps the bytes of the crafted pictures as they are, and an existing file is
  // replaced.
  void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(Pictures, RenderTextureRoundTripKeepsThePixels) {
  Texture2D* texture = TextureCache::getInstance()->addImage(quadrants().get(), "quadrants");
  // Nearest-pixel sampling keeps the quadrants from blending at their borders, so the colours can
  // be compared exactly.
  texture->setAliasTexParameters();
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(2, 2);
  auto rt = drawInto(8, 8, Color4F(0, 0, 0, 1), sprite);

  // The flag chooses the row order: true puts the top row first, false keeps the bottom row first.
  // In a picture 8 high, row y of one is row 7 - y of the other.
  RefPtr<Image> upright = adopt(rt->newImage(true));
  RefPtr<Image> bottomUp = adopt(rt->newImage(false));
  // The sprite's top-left quadrant: upright row 2, bottom-up row 5.
  EXPECT_TRUE(near(pixelOf(upright.get(), 2, 2), RED, 0));
  EXPECT_TRUE(near(pixelOf(bottomUp.get(), 2, 5), RED, 0));
  EXPECT_TRUE(near(pixelOf(upright.get(), 0, 0), Color4B(0, 0, 0, 255), 0));

  // Reading into an existing image keeps its buffer.
  RefPtr<Image> reused = picture(8, 8, std::vector<Color4B>(64, WHITE));
  const uint8_t* buffer = reused->getData();
  ASSERT_TRUE(rt->readImage(reused.get()));
  EXPECT_EQ(reused->getData(), buffer);
  // readImage fills the buffer bottom row first, so the match is with bottomUp and not with
  // upright.
  EXPECT_EQ(0, std::memcmp(reused->getData(), bottomUp->getData(), bottomUp->getDataLen()));
  // The image has to have the size of the texture: a 4 x 4 image is refused for 8 x 8 pixels.
  EXPECT_FALSE(rt->readImage(picture(4, 4, std::vector<Color4B>(16, WHITE)).get()));

  // PNG into the writable folder and back.
  ASSERT_TRUE(rt->saveToFile("round.png"));
  RefPtr<Image> loaded = load(files->getWritablePath() + "round.png");
  ASSERT_TRUE(loaded);
  // Equal lengths are asserted first because memcmp below reads that many bytes from both buffers.
  ASSERT_EQ(loaded->getDataLen(), upright->getDataLen());
  // An exact match is possible because PNG is lossless and the picture is opaque, so
  // premultiplying on load changes nothing.
  EXPECT_EQ(0, std::memcmp(loaded->getData(), upright->getData(), upright->getDataLen()));
  // JPEG has no alpha and loses a little.
  ASSERT_TRUE(rt->saveToFile("round.jpg", false));
  RefPtr<Image> jpeg = load(files->getWritablePath() + "round.jpg");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->getPixelFormat(), Image::PixelFormat::RGB888);
  // Lossy compression shifts the values near a colour border, so only the clear lead of red over
  // green is checked.
  Color4B reddish = pixelOf(jpeg.get(), 2, 2);
  EXPECT_GT(reddish.r, reddish.g + 100);
  // A folder that cannot be written gives a false answer.
  files->setWritablePath(scratch() + "file-not-folder");
  // A plain file now stands where the writable folder should be, so no file can be created beneath
  // it.
  writeBytes(scratch() + "file-not-folder", "x");
  EXPECT_FALSE(rt->saveToFile("nope.png"));
}

TEST_F(Pictures, RenderTextureClearsAndShowsItsPictureUpright) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->clear(0, 0, 1, 1);
  // A clear in the default mode is only queued; the renderer has to run before the texture holds
  // the colour.
  Renderer::getInstance()->render();
  EXPECT_TRUE(near(pixelAt(rt.get(), 1, 1), BLUE, 0));
  // The render texture has no size of its own as a node, so its position marks the middle of the
  // picture.
  EXPECT_EQ(rt->getContentSize(), Size::ZERO);
  // Paint the lower half red, then show the render texture through its sprite.
  Sprite* half = Sprite::createWithTexture(
      TextureCache::getInstance()->addImage(picture(4, 2, std::vector<Color4B>(8, RED)).get(), "half"));
  // With its anchor in the corner, the 4 x 2 sprite covers rows 0 and 1, the lower half of the
  // texture.
  half->setAnchorPoint(Vec2::ZERO);
  rt->begin();
  Renderer::getInstance()->visit(half);
  rt->end();
  rt->setPosition(4, 4);  // centred on its origin: covers 2..6
  auto shown = drawInto(8, 8, Color4F(0, 0, 0, 0), rt.get());
  // The picture starts at (2, 2), so this pixel is its own (1, 0), in the red half, and the next
  // one is (1, 3), in the blue half. A flipped picture would swap the two.
  EXPECT_TRUE(near(pixelAt(shown.get(), 3, 2), RED, 0));
  EXPECT_TRUE(near(pixelAt(shown.get(), 3, 5), BLUE, 0));
}

TEST_F(Pictures, AutoDrawRendersChildrenIntoTheTexture) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->setAutoDraw(true);
  // Both the flag and the colour are needed: the green expected at (2, 2) comes from this clear,
  // which has to run before the child is drawn.
  rt->setClearFlags(RenderTexture::CLEAR_COLOR);
  rt->setClearColor(Color4F(0, 1, 0, 1));
  Sprite* dot = Sprite::createWithTexture(TextureCache::getInstance()->addImage(picture(1, 1, {RED}).get(), "dot"));
  dot->setAnchorPoint(Vec2::ZERO);
  rt->addChild(dot);
  // The outer target matters only because drawing into it visits rt, and that visit is what fills
  // rt's own texture.
  auto unused = drawInto(4, 4, Color4F(0, 0, 0, 0), rt.get());
  EXPECT_TRUE(near(pixelAt(rt.get(), 0, 0), RED, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), GREEN, 0));
}

// A node drawn once at a passing place (as into a mask) and put back is
// drawn where it is now, even when a world conversion has rebuilt its local
// transform before the next draw under the same parent transform.
TEST_F(Pictures, ANodeMovedBackDrawsWhereItIsAfterAWorldConversion) {
  RefPtr<Node> parent(Node::create());
  Sprite* dot = Sprite::createWithTexture(TextureCache::getInstance()->addImage(picture(1, 1, {RED}).get(), "dot"));
  dot->setAnchorPoint(Vec2::ZERO);
  parent->addChild(dot);
  dot->setPosition(Vec2(3, 3));
  auto first = drawInto(4, 4, Color4F(0, 0, 0, 0), parent.get());
  EXPECT_TRUE(near(pixelAt(first.get(), 3, 3), RED, 0));
  // The move, the conversion and the second draw must stay in this order: the conversion has to
  // fall between the change of position and the draw that uses it.
  dot->setPosition(Vec2(0, 0));
  (void)dot->convertToWorldSpace(Vec2::ZERO);
  auto second = drawInto(4, 4, Color4F(0, 0, 0, 0), parent.get());
  EXPECT_TRUE(near(pixelAt(second.get(), 0, 0), RED, 0));
  // A world transform left over from the first draw would put the dot here again.
  EXPECT_FALSE(near(pixelAt(second.get(), 3, 3), RED, 0));
}

TEST_F(Pictures, ImmediateModeDrawsAtEnd) {
  RefPtr<RenderTexture> rt(RenderTexture::create(2, 2));
  // With queueing off, the clear reaches the texture without a call to render().
  rt->setQueueMode(false);
  rt->clear(1, 0, 0, 1);
  EXPECT_TRUE(near(pixelAt(rt.get(), 0, 0), RED, 0));
}

TEST_F(Pictures, APassAtOnceBindsAtBeginAfterEarlierWorkLandedInItsOwnTarget) {
  Renderer* renderer = Renderer::getInstance();
  RefPtr<RenderTexture> queued(RenderTexture::create(2, 2));
  queued->clear(0, 0, 1, 1);  // still queued
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  // Remembered so that the last checks can show that end() gives back the framebuffer bound before
  // the pass.
  const unsigned target = GLContext::currentFramebuffer();
  rt->setQueueMode(false);
  // Beginning an immediate pass first runs what is already queued. Otherwise the blue clear would
  // still be waiting when queued is read below.
  rt->beginWithClear(0, 1, 0, 1);
  // Changing the mode in the middle of a pass must not turn the running pass into a queued one.
  rt->setQueueMode(true);  // the mode is taken when the pass begins
  EXPECT_TRUE(near(pixelAt(queued.get(), 1, 1), BLUE, 0));
  // Bound now: GL drawn directly lands in the texture.
  EXPECT_TRUE(near(pixelAt(rt.get(), 3, 3), GREEN, 0));
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits the direct clear to pixel (0, 0), leaving the rest green. It is switched
  // off again so that the later drawing is not clipped to that pixel.
  glScissor(0, 0, 1, 1);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // A node visited into the pass draws at its end.
  Sprite* dot = Sprite::createWithTexture(TextureCache::getInstance()->addImage(picture(1, 1, {WHITE}).get(), "white"));
  // The default anchor is the centre, so a 1 x 1 sprite at 2.5 covers exactly the pixel from 2 to
  // 3.
  dot->setPosition(2.5f, 2.5f);
  renderer->visit(dot);
  // Still green: visiting only queues the sprite, and end() draws it.
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), GREEN, 0));
  rt->end();
  EXPECT_TRUE(near(pixelAt(rt.get(), 0, 0), RED, 0));
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), WHITE, 0));
  EXPECT_EQ(GLContext::currentFramebuffer(), target);
  // An end without a begin is logged and changes nothing.
  rt->end();
  EXPECT_TRUE(platform::log::contains("engine", "end without begin"));
}

TEST_F(Pictures, ReadBacksCanBeMadeToFail) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  RefPtr<Image> image = picture(4, 4, std::vector<Color4B>(16, WHITE));
  RenderTexture::failReadBacks(true);
  EXPECT_EQ(rt->newImage(false), nullptr);
  EXPECT_FALSE(rt->readImage(image.get()));
  // The switch is static and affects every render texture, so it has to be turned back before the
  // test ends.
  RenderTexture::failReadBacks(false);
  EXPECT_TRUE(rt->readImage(image.get()));
  // One line for each of the two refused reads; the successful one adds none.
  EXPECT_EQ(platform::log::countContaining("engine", "cannot read the pixels back"), 2u);
}

TEST_F(Pictures, FramebufferFollowsATextureWhosePixelsWereReplaced) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->clear(1, 0, 0, 1);
  Renderer::getInstance()->render();
  ASSERT_TRUE(rt->getTexture()->updateWithImage(picture(4, 4, std::vector<Color4B>(16, GREEN)).get()));
  // The framebuffer is rebuilt after the update so that it refers to the texture's present pixels.
  // Green shows that the read reaches them and not the earlier red clear.
  ASSERT_TRUE(rt->rebuildFramebuffer());
  EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), GREEN, 0));
}

TEST_F(Pictures, PremultiplyingOnLoadCanBeSwitchedOff) {
  std::string path = savePicture(picture(1, 1, {Color4B(200, 100, 50, 128)}), "half.png");
  RefPtr<Image> premultiplied = load(path);
  ASSERT_TRUE(premultiplied);
  EXPECT_TRUE(premultiplied->isPremultipliedAlpha());
  // Each colour is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 50 becomes 25. The
  // tolerance of 1 covers rounding.
  EXPECT_TRUE(near(pixelOf(premultiplied.get(), 0, 0), Color4B(100, 50, 25, 128), 1));

  Image::setPremultipliedAlphaEnabled(false);
  RefPtr<Image> straight = load(path);
  // Another thread's decode meanwhile waits for the switch and premultiplies.
  RefPtr<Image> other = adopt(Image::create());
  std::thread worker([&] { other->initWithImageFile(path); });
  // Loaded on the thread that turned premultiplying off, so this texture holds straight alpha and
  // carries the flag that the sprite's blend function is chosen by.
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  // This has to come before the join: the worker is waiting for the switch, so joining first would
  // block both threads for good.
  Image::setPremultipliedAlphaEnabled(true);
  // Fatal assertions wait until after this line, since returning with an unjoined thread ends the
  // whole process. The join also makes it sound to read other, which the worker writes.
  worker.join();

  ASSERT_TRUE(straight);
  EXPECT_FALSE(straight->isPremultipliedAlpha());
  EXPECT_TRUE(near(pixelOf(straight.get(), 0, 0), Color4B(200, 100, 50, 128), 0));
  EXPECT_TRUE(other->isPremultipliedAlpha());
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->hasPremultipliedAlpha());
  EXPECT_EQ(Sprite::createWithTexture(texture)->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(Image::isPremultipliedAlphaEnabled());
  // An unpaired "on" is logged and changes nothing.
  Image::setPremultipliedAlphaEnabled(true);
  EXPECT_TRUE(platform::log::contains("engine", "without being turned off"));
}

TEST_F(Pictures, AsyncLoadsCallBackOnceOnTheEngineThread) {
  std::string path = savePicture(quadrants(), "async.png");
  struct Result {
    int calls = 0;
    Texture2D* texture = nullptr;
    std::thread::id thread;
  };
  Result found, missing;
  // Makes a callback that writes into the given Result by reference, so the Result has to live
  // until the callback has run. Counting the calls reveals a result delivered twice.
  auto record = [](Result& r) {
    return [&r](Texture2D* t) {
      ++r.calls;
      r.texture = t;
      r.thread = std::this_thread::get_id();
    };
  };
  TextureCache* cache = TextureCache::getInstance();
  cache->addImageAsync(path, record(found));
  cache->addImageAsync(scratch() + "missing.png", record(missing));
  EXPECT_EQ(found.calls + missing.calls, 0);  // never inside the call for a new file
  // Once the workers' count is down, the very next frame delivers every
  // result (the desktop host runs its frames on that).
  ASSERT_TRUE(BackgroundWork::waitIdle(10));
  EXPECT_EQ(BackgroundWork::inFlight(), 0);
  // Results are handed over by the frame and not by the workers, which is why the callback's
  // thread is the one running this test.
  Director::getInstance()->mainLoop(1 / 60.0f);
  EXPECT_EQ(found.calls, 1);
  ASSERT_NE(found.texture, nullptr);
  EXPECT_EQ(found.texture->getPixelsWide(), 4);
  EXPECT_EQ(found.texture, cache->getTextureForKey(path));
  EXPECT_EQ(found.thread, std::this_thread::get_id());
  // A failed load still calls back, once and with null, so a caller waiting for a number of
  // pictures can count on an answer.
  EXPECT_EQ(missing.calls, 1);
  EXPECT_EQ(missing.texture, nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "missing.png"));
  // Cached now: answered at once.
  Result again;
  cache->addImageAsync(path, record(again));
  EXPECT_EQ(again.calls, 1);
  EXPECT_EQ(again.texture, found.texture);
}

TEST_F(Pictures, TheCacheDropsWhatNothingElseUses) {
  TextureCache* cache = TextureCache::getInstance();
  std::string kept = savePicture(quadrants(), "kept.png");
  std::string loose = savePicture(quadrants(), "loose.png");
  // The sprite holds the texture of kept, while loose is held by the cache alone. That difference
  // decides which one survives the purge.
  RefPtr<Sprite> holder(Sprite::create(kept));
  ASSERT_TRUE(cache->addImage(loose));
  EXPECT_EQ(cache->getTextureCount(), 2u);
  Director::getInstance()->purgeCachedData();
  EXPECT_NE(cache->getTextureForKey(kept), nullptr);
  EXPECT_EQ(cache->getTextureForKey(loose), nullptr);
  // Removing a key gives up only the cache's hold, so it works even while a sprite uses the
  // texture.
  cache->removeTextureForKey(kept);
  EXPECT_EQ(cache->getTextureForKey(kept), nullptr);
  EXPECT_EQ(holder->getTexture()->getPixelsWide(), 4);  // the sprite still holds it

  Texture2D* page = cache->addImage(quadrants().get(), "page-a");
  Texture2D* other = cache->addImage(picture(1, 1, {RED}).get(), "page-b");
  EXPECT_EQ(cache->addNamedTexture("atlas.png", page), page);
  // The answer is the texture registered under the name, not the one passed in, so a caller has to
  // go on with the returned pointer.
  EXPECT_EQ(cache->addNamedTexture("atlas.png", other), page);  // keeps the first
  EXPECT_EQ(cache->getNamedTexture("atlas.png"), page);
  cache->removeNamedTexture("atlas.png");
  EXPECT_EQ(cache->getNamedTexture("atlas.png"), nullptr);
}

TEST_F(Pictures, CorruptInputsGiveALogLineAndNull) {
  // The PNG signature is intact, so the data is recognised as a PNG and fails only in what
  // follows.
  writeBytes(scratch() + "corrupt.png", "\x89PNG\r\n\x1a\nthis is not a picture");
  writeBytes(scratch() + "empty.jpg", "");
  EXPECT_FALSE(load(scratch() + "corrupt.png"));
  EXPECT_TRUE(platform::log::contains("engine", "corrupt.png"));
  EXPECT_FALSE(load(scratch() + "empty.jpg"));
  EXPECT_EQ(TextureCache::getInstance()->addImage(scratch() + "corrupt.png"), nullptr);
  EXPECT_EQ(Sprite::create(scratch() + "corrupt.png"), nullptr);
  EXPECT_EQ(Sprite::create(scratch() + "nowhere.png"), nullptr);
  RefPtr<Image> raw = adopt(Image::create());
  const uint8_t few[3] = {1, 2, 3};
  // Three bytes cannot fill 2 x 2 pixels even at one byte each, so the length has to be checked
  // before anything is copied.
  EXPECT_FALSE(raw->initWithRawData(few, 3, 2, 2, true, false));

  struct Shader {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* logged;
  };
  // In the third case both shaders compile on their own; the vertex shader's v_colour is a vec4
  // and the fragment's a vec3, so the failure comes at linking.
  const Shader shaders[] = {
      {"vertex syntax", "void main() { gl_Position = ; }", GLProgramCache::kPositionTextureColourFragment,
       "vertex shader does not compile"},
      {"fragment syntax", GLProgramCache::kPositionTextureColourVertex, "void main() { gl_FragColor = vec4(1) }",
       "fragment shader does not compile"},
      {"varying types differ", GLProgramCache::kPositionTextureColourVertex,
       "varying lowp vec3 v_colour;\nvoid main() { gl_FragColor = vec4(v_colour, 1.0); }", "does not"},
  };
  for (const auto& s : shaders) {
    // Each shader gets its own capture, so a message from the one before cannot satisfy its check.
    platform::log::startCapture();
    EXPECT_EQ(GLProgram::createWithByteArrays(s.vertex, s.fragment), nullptr) << s.name;
    EXPECT_TRUE(platform::log::contains("engine", s.logged)) << s.name;
  }
  EXPECT_EQ(GLProgram::createWithFilenames(scratch() + "none.vsh", scratch() + "none.fsh"), nullptr);
}

// A header that claims a huge picture is refused on its size before the
// decoder asks for memory: a 16384 x 16384 PNG of under 200 bytes would have
// it ask for 2 GiB.
std::string pngClaiming(uint32_t width, uint32_t height) {
  // PNG stores numbers with the high byte first: 258 becomes 0, 0, 1, 2. The braces build a string
  // of exactly four characters, zeros included.
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length 13 covers the width, the height and the five bytes after them, but not the chunk's
  // name or checksum. Strings holding zero bytes are given an explicit length, as they would
  // otherwise end at the first zero.
  png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
  png += be32(10) + "IDAT" + std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10) + be32(0);
  png += be32(0) + "IEND" + be32(0xae426082);
  return png;
}

std::string jpegClaiming(uint16_t width, uint16_t height) {
  std::string jpeg = "\xff\xd8\xff\xc0";
  // The 0x11 is the segment's length, 17, which counts itself: these 3 bytes, 4 for the size and
  // the 10 that follow.
  jpeg += std::string("\x00\x11\x08", 3);
  // JPEG stores the height before the width, both with the high byte first.
  jpeg += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
           static_cast<char>(width)};
  jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  jpeg += "\xff\xd9";
  return jpeg;
}

TEST_F(Pictures, PicturesClaimingMoreThanATextureHoldsAreRefusedOnTheirSize) {
  struct Case {
    const char* what;
    std::string bytes;
    bool tooLarge;
  } cases[] = {
      {"PNG of 16384 x 16384", pngClaiming(16384, 16384), true},
      {"PNG one side too long", pngClaiming(Image::kMaxSide + 1, 1), true},
      {"PNG of too many pixels", pngClaiming(8193, 8193), true},
      {"JPEG of 65000 x 65000", jpegClaiming(65000, 65000), true},
      {"PNG of the longest side", pngClaiming(Image::kMaxSide, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.bytes.size(), 200u);
    platform::log::clearCapture();
    RefPtr<Image> image(Image::create());
    // create() hands over a reference and the RefPtr takes one more. Releasing the first leaves
    // the RefPtr as sole owner; doing it before the RefPtr existed would destroy the image.
    image->release();
    EXPECT_FALSE(image->initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    EXPECT_TRUE(image->isEmpty());
    // The picture of the longest side passes the size check and fails for another reason, so its
    // log line must be a different one. This pins the limit from both sides.
    EXPECT_EQ(platform::log::contains("engine", "more than a texture can hold"), c.tooLarge);
    // Each failure is reported once, whichever check refuses the data.
    EXPECT_EQ(platform::log::countContaining("engine", "Image:"), 1u);
  }
  // A chunk that claims more bytes than the file holds would have the decoder
  // size its buffer by the claim.
  std::string longChunk = pngClaiming(4, 4);
  // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so the next chunk's length
  // starts at 33. It now claims 2147483647 bytes in a file of 67.
  longChunk.replace(33, 4, std::string("\x7f\xff\xff\xff", 4));  // the IDAT's length
  platform::log::clearCapture();
  RefPtr<Image> chunked(Image::create());
  chunked->release();
  EXPECT_FALSE(chunked->initWithImageData(reinterpret_cast<const uint8_t*>(longChunk.data()), longChunk.size()));
  EXPECT_TRUE(platform::log::contains("engine", "a PNG chunk longer than the file"));

  writeBytes(scratch() + "huge.png", pngClaiming(16384, 16384));
  EXPECT_EQ(TextureCache::getInstance()->addImage(scratch() + "huge.png"), nullptr);
  // The cache's message has to carry the file name and the claimed size, because the data alone
  // does not say which picture to replace.
  EXPECT_TRUE(platform::log::contains("engine", "huge.png claims 16384x16384 pixels"));
}

// A JPEG Huffman table holds at most 256 codes; the decoder would build a
// longer one past the end of its arrays, so such a file is refused first,
// wherever the decoder would find the table.
TEST_F(Pictures, AJpegWithAnOverlongHuffmanTableIsRefused) {
  // fill: bytes 0xFF before the start of image; declared: the segment's
  // length as written (0: the table's own length).
  auto withTable = [](int codes, int fill, size_t declared) {
    std::string table = std::string("\x00", 1);  // class 0, table 0
    std::string counts(16, '\0');
    // The 16 bytes count the codes of each length, and one byte holds 255 at most, so the total is
    // split over the last two: 300 is 45 + 255 and 256 is 1 + 255.
    counts[14] = static_cast<char>(codes - 255);
    counts[15] = static_cast<char>(255);
    table += counts + std::string(static_cast<size_t>(codes), '\x01');
    // The length counts its own two bytes: for 300 codes, 1 + 16 + 300 + 2 = 319. A declared
    // length of 3 leaves room for the first table byte only, so the counts lie beyond the segment.
    const size_t length = declared ? declared : table.size() + 2;
    std::string jpeg = std::string(static_cast<size_t>(fill), '\xff') + "\xff\xd8\xff\xc4";
    jpeg += {static_cast<char>(length >> 8), static_cast<char>(length)};
    // substr(2) drops the start-of-image marker of the second JPEG, as the combined file already
    // has one.
    return jpeg + table + jpegClaiming(8, 8).substr(2);
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"300 codes", withTable(300, 0, 0), true},
      {"300 codes after fill bytes", withTable(300, 3, 0), true},
      {"300 codes counted past a short segment", withTable(300, 0, 3), true},
      {"256 codes", withTable(256, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::log::clearCapture();
    RefPtr<Image> image(Image::create());
    image->release();
    const bool read = image->initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    // 256 codes is the largest table allowed, so that case guards against a check that is one too
    // strict.
    EXPECT_EQ(platform::log::contains("engine", "a JPEG Huffman table of more than 256 codes"), c.refused);
    // Without a scan the decoder gives a blank picture of the frame's size.
    if (c.refused) EXPECT_FALSE(read);
  }
  // A whole JPEG still reads.
  RefPtr<Image> good(Image::create());
  good->release();
  ASSERT_TRUE(good->initWithImageFile("fuzz/corpus/image/rgb.jpg"));
  EXPECT_EQ(good->getWidth(), 8);
  EXPECT_EQ(good->getHeight(), 6);
}

TEST_F(Pictures, ProgramStatesSendTheirUniforms) {
  GLProgram* standard = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR);
  ASSERT_NE(standard, nullptr);
  EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_COLOR), nullptr);
  EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("no such program"), nullptr);
  EXPECT_GE(standard->getUniformLocation(GLProgram::UNIFORM_NAME_MVP_MATRIX), 0);
  EXPECT_EQ(standard->getUniformLocation("u_absent"), -1);
  // The attribute sits at a fixed index, so vertex data can be set up with the constant and
  // without asking each program.
  EXPECT_EQ(standard->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), GLProgram::VERTEX_ATTRIB_TEX_COORD);

  // A tint from a vec4 uniform and a second texture from a sampler uniform.
  const char* fragment =
      "varying lowp vec4 v_colour;\n"
      "varying mediump vec2 v_texCoord;\n"
      "uniform vec4 u_tint;\n"
      "uniform float u_mix;\n"
      "uniform sampler2D u_mask;\n"
      "void main() {\n"
      "  vec4 base = texture2D(u_texture, v_texCoord) * u_tint;\n"
      "  gl_FragColor = mix(base, texture2D(u_mask, v_texCoord), u_mix);\n"
      "}\n";
  // The fragment source uses u_texture without declaring it, so this succeeds only if the
  // declaration is added when the program is built.
  GLProgram* program = GLProgram::createWithByteArrays(GLProgramCache::kPositionTextureColourVertex, fragment);
  ASSERT_NE(program, nullptr);
  TextureCache* cache = TextureCache::getInstance();
  Sprite* sprite = Sprite::createWithTexture(cache->addImage(picture(2, 2, std::vector<Color4B>(4, WHITE)).get(), "w"));
  sprite->setAnchorPoint(Vec2::ZERO);
  GLProgramState* state = GLProgramState::create(program);
  state->setUniformVec4("u_tint", Vec4(0, 0, 1, 1));
  // At 0 the result is the sprite's white times the tint, which is blue; at 1 it is the mask
  // alone, which is green.
  state->setUniformFloat("u_mix", 0);
  state->setUniformTexture("u_mask", cache->addImage(picture(2, 2, std::vector<Color4B>(4, GREEN)).get(), "g"));
  sprite->setGLProgramState(state);
  EXPECT_TRUE(near(pixelAt(drawInto(2, 2, Color4F(0, 0, 0, 0), sprite).get(), 1, 1), BLUE, 0));
  // Changed after the state was given to the sprite, yet the next draw shows it, so the sprite
  // goes on using this same object.
  state->setUniformFloat("u_mix", 1);
  EXPECT_TRUE(near(pixelAt(drawInto(2, 2, Color4F(0, 0, 0, 0), sprite).get(), 1, 1), GREEN, 0));
}

// A sheet of an 8x4 picture: the quadrant picture as it is (left) and turned
// 90 degrees clockwise (right).
class Sheets : public Pictures {
 protected:
  void SetUp() override {
    Pictures::SetUp();
    // A skip in the base SetUp returns only from that function. Without this check the sheet would
    // be loaded although the test is already skipped.
    if (IsSkipped()) return;
    const Color4B r = RED, g = GREEN, b = BLUE, w = WHITE;
    // Each text line holds two pixel rows, top first. Turning red, green over blue, white
    // clockwise gives blue, red over white, green, which is the right half.
    savePicture(picture(8, 4, {r, r, g, g, b, b, r, r, r, r, g, g, b, b, r, r,  //
                               b, b, w, w, w, w, g, g, b, b, w, w, w, w, g, g}),
                "sheet.png");
    // The trimmed frame keeps 2 x 2 of a 4 x 4 source. Its offset of (-1, 1) moves its centre one
    // left and one up from the source's centre, so it fills the top left quadrant.
    putFile("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>turned</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{4,4}</string></dict>
  <key>trimmed</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{-1,1}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    TextureCache::getInstance();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(scratch() + "sheet.plist"));
    // The texture is in the cache only once the sheet has loaded, so this comes after it. Nearest
    // sampling keeps the enlarged pixels in drawFrame sharp.
    TextureCache::getInstance()->getTextureForKey(scratch() + "sheet.png")->setAliasTexParameters();
  }
  // Gives an empty RefPtr for an unknown frame; the failure is recorded with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  RefPtr<RenderTexture> drawFrame(const std::string& name) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    EXPECT_NE(sprite, nullptr) << name;
    if (!sprite) return RefPtr<RenderTexture>();
    sprite->setAnchorPoint(Vec2::ZERO);
    // At scale 4 the 4 x 4 frame fills the 16 x 16 target and each quadrant is 8 pixels wide, so
    // the tests sample the quadrant centres at 4 and 12.
    sprite->setScale(4);
    return drawInto(16, 16, Color4F(0, 0, 0, 0), sprite);
  }
};

TEST_F(Sheets, RotatedAndTrimmedFramesDrawAsTheirPictures) {
  // Both names must give the same picture: the turned frame is stored on its side and has to be
  // turned back while drawing.
  for (const char* name : {"plain", "turned"}) {
    auto rt = drawFrame(name);
    ASSERT_TRUE(rt);
    EXPECT_TRUE(near(pixelAt(rt.get(), 4, 12), RED, 0)) << name;
    EXPECT_TRUE(near(pixelAt(rt.get(), 12, 12), GREEN, 0)) << name;
    EXPECT_TRUE(near(pixelAt(rt.get(), 4, 4), BLUE, 0)) << name;
    EXPECT_TRUE(near(pixelAt(rt.get(), 12, 4), WHITE, 0)) << name;
  }
  Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getContentSize(), Size(4, 4));  // the untrimmed size
  auto rt = drawFrame("trimmed");
  EXPECT_TRUE(near(pixelAt(rt.get(), 4, 12), RED, 0));
  // This corner belongs to the part that was trimmed away, so the transparent clear colour shows
  // through.
  EXPECT_TRUE(near(pixelAt(rt.get(), 12, 4), Color4B(0, 0, 0, 0), 0));
}

TEST_F(Sheets, ASpriteSwitchesFramesAndKeepsItsChildren) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
  sprite->addChild(Node::create());
  // Changing the frame replaces only what the sprite shows; the child added above stays attached.
  sprite->setSpriteFrame("trimmed");
  EXPECT_EQ(sprite->getChildrenCount(), 1u);
  EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed")));
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nothing"), nullptr);
}

TEST_F(Sheets, BrokenSheetsAreLoggedAndLoadNothing) {
  // The three files fail at different stages: this one is cut off in its XML, noframes.plist
  // parses but has no frames, and absent.plist does not exist.
  putFile("broken.plist", "<plist><dict><key>frames</key>");
  putFile("noframes.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict><key>metadata</key><dict>
<key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)");
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  size_t before = frames->getSpriteFrameCount();
  EXPECT_FALSE(frames->addSpriteFramesWithFile(scratch() + "broken.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile(scratch() + "noframes.plist"));
  EXPECT_FALSE(frames->addSpriteFramesWithFile(scratch() + "absent.plist"));
  EXPECT_TRUE(platform::log::contains("engine", "noframes.plist"));
  EXPECT_TRUE(platform::log::contains("engine", "absent.plist"));
  // A sheet that fails must not leave some of its frames behind.
  EXPECT_EQ(frames->getSpriteFrameCount(), before);

  // A format number beyond any int is no format the cache reads.
  Texture2D* texture =
      TextureCache::getInstance()->addImage(picture(4, 4, std::vector<Color4B>(16, RED)).get(), "sheet-format.png");
  ASSERT_NE(texture, nullptr);
  // Converting a floating value outside the range of int is undefined in C++, so the range has to
  // be tested before the conversion. The 7 is an ordinary integer that is simply not a known
  // format.
  for (const char* format : {"<real>1e39</real>", "<real>-1e39</real>", "<integer>7</integer>"}) {
    SCOPED_TRACE(format);
    ValueMap sheet;
    std::string error;
    const std::string text = std::string(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>
<key>metadata</key><dict><key>format</key>)") +
                             format + "</dict></dict></plist>";
    // The text itself has to parse, and its frame is well formed, so the format is the reason for
    // the refusal that follows.
    ASSERT_TRUE(PlistReader::readMap(text.data(), text.size(), sheet, error)) << error;
    platform::log::clearCapture();
    EXPECT_FALSE(frames->addSpriteFramesWithDictionary(sheet, texture));
    EXPECT_TRUE(platform::log::contains("engine", "not supported"));
    // The format is judged before frames are registered, so the name stays unknown.
    EXPECT_EQ(frames->getSpriteFrameByName("a.png"), nullptr);
  }
}

}  // namespace
}  // namespace carnival::test
