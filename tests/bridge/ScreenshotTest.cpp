// Screenshots of a small fixture node on the real GL context: capture, the
// kept picture and its texture, and saving to a path, to the temporary
// folder and to the album folder the Java side names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "LogCapture.h"
#include "ServicesFixture.h"
#include "engine/GLContext.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/GLFixture.h"

using carnival::test::near;
using carnival::test::ServicesFixture;
using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);
const Color4B CLEAR(0, 0, 0, 0);

// Notes what the capture state is while it is visited.
class Probe : public Node {
 public:
  static Probe* create() { return createObject<Probe>(); }
  void visit(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
    ++visits;
    capturing = VHUtils::s_isCaptureScreen;
    frameSize = VHUtils::s_isCaptureScreenFrameSize;
    offset = VHUtils::s_isCaptureScreenOffset;
    visitOffset = ScreenCapture::getVisitOffset();
    Node::visit(renderer, transform, flags);
  }
  int visits = 0;
  bool capturing = false, frameSize = false;
  Vec2 offset, visitOffset;
};

class Screenshots : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    if (!GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  }

  static RefPtr<Image> image(int w, int h, const std::vector<Color4B>& pixels, bool premultiplied) {
    RefPtr<Image> out = adopt(Image::create());
    out->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, w, h, true, premultiplied);
    return out;
  }
  // A 4 x 4 picture: red, green / blue, white quadrants.
  static RefPtr<Image> quadrants() {
    const Color4B r = RED, g = GREEN, b = BLUE, w = WHITE;
    return image(4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w}, false);
  }
  static RefPtr<Image> load(const std::string& path) {
    RefPtr<Image> out = adopt(Image::create());
    if (!out->initWithImageFile(path)) return RefPtr<Image>();
    return out;
  }
  static Color4B pixel(const Image* picture, int x, int y) {
    int bpp = picture->getBytesPerPixel();
    const uint8_t* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x) * bpp;
    return Color4B(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
  }

  // A board of 8 x 8 placed somewhere in its scene, holding the picture's
  // sprite at (2, 2) and a probe.
  Node* makeBoard(Image* picture) {
    Texture2D* texture = TextureCache::getInstance()->addImage(picture, "board-picture");
    texture->setAliasTexParameters();
    board = Node::create();
    board->setContentSize(Size(8, 8));
    board->setAnchorPoint(Vec2(0.5f, 0.5f));
    board->setPosition(Vec2(100, 50));
    board->setScale(1.0f);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2(2, 2));
    board->addChild(sprite);
    probe = Probe::create();
    board->addChild(probe.get());
    return board.get();
  }
  void expectBoardUnchanged() {
    EXPECT_EQ(board->getPosition(), Vec2(100, 50));
    EXPECT_EQ(board->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(board->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(board->getScaleY(), 1.0f);
  }

  RefPtr<Node> board;
  RefPtr<Probe> probe;
};

TEST_F(Screenshots, CaptureDrawsTheNodeIntoTheKeptPictureAndPutsTheNodeBack) {
  makeBoard(quadrants().get());
  Texture2D* texture = VHUtils::captureScreen(board.get(), Rect(1, 1, 8, 8), false);
  ASSERT_NE(texture, nullptr);
  expectBoardUnchanged();

  // The rectangle's origin lands at the picture's lower left: the sprite is
  // drawn at (1, 1), so its red quadrant covers upright rows 3 and 4.
  Image* kept = VHUtils::getLastScreenShotImage();
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->getWidth(), 8);
  ASSERT_EQ(kept->getHeight(), 8);
  EXPECT_TRUE(near(pixel(kept, 1, 3), RED, 0));
  EXPECT_TRUE(near(pixel(kept, 3, 3), GREEN, 0));
  EXPECT_TRUE(near(pixel(kept, 1, 5), BLUE, 0));
  EXPECT_TRUE(near(pixel(kept, 4, 6), WHITE, 0));
  EXPECT_TRUE(near(pixel(kept, 0, 0), CLEAR, 0));
  EXPECT_TRUE(near(pixel(kept, 7, 7), CLEAR, 0));

  // The capture state while drawing, and after.
  EXPECT_EQ(probe->visits, 1);
  EXPECT_TRUE(probe->capturing);
  EXPECT_EQ(probe->offset, Vec2(-1, -1));
  EXPECT_EQ(probe->visitOffset, Vec2(1, 1));
  EXPECT_FALSE(VHUtils::s_isCaptureScreen);
  EXPECT_EQ(ScreenCapture::getVisitOffset(), Vec2(0, 0));
  EXPECT_EQ(VHUtils::s_isCaptureScreenOffset, Vec2(-1, -1)) << "left as it was";

  // The texture is the cache's, and is what the last screenshot shows.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(VHUtils::kScreenShotTextureKey), texture);
  EXPECT_EQ(VHUtils::getLastScreenShotTexture(), texture);
  EXPECT_EQ(texture->getPixelsWide(), 8);

  // Saved, loaded and compared.
  std::string path = scratch() + "shot.png";
  ASSERT_TRUE(VHUtils::saveLastScreenShot(path.c_str(), false, false));
  RefPtr<Image> loaded = load(path);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->getDataLen(), kept->getDataLen());
  EXPECT_EQ(0, std::memcmp(loaded->getData(), kept->getData(), kept->getDataLen()));
}

TEST_F(Screenshots, ZeroRectangleIsTheVisibleAreaAndFrameSizeIsDevicePixels) {
  useView(Size(300, 150), Size(100, 50));
  makeBoard(quadrants().get());
  VHUtils::captureScreen(board.get(), false);
  ASSERT_NE(VHUtils::getLastScreenShotImage(), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotImage()->getWidth(), 100);
  EXPECT_EQ(VHUtils::getLastScreenShotImage()->getHeight(), 50);
  EXPECT_FALSE(VHUtils::s_isCaptureScreenFrameSize);
  expectBoardUnchanged();

  VHUtils::captureScreen(board.get(), Rect(1, 1, 8, 8), true);
  Image* kept = VHUtils::getLastScreenShotImage();
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->getWidth(), 24);
  ASSERT_EQ(kept->getHeight(), 24);
  EXPECT_TRUE(probe->frameSize);
  EXPECT_TRUE(VHUtils::s_isCaptureScreenFrameSize) << "left as it was";
  EXPECT_EQ(VHUtils::s_isCaptureScreenOffset, Vec2(-3, -3));
  expectBoardUnchanged();
  // Three device pixels per design unit: the red quadrant starts at (3, 9).
  EXPECT_TRUE(near(pixel(kept, 3, 9), RED, 0));
  EXPECT_TRUE(near(pixel(kept, 8, 14), RED, 0));
  EXPECT_TRUE(near(pixel(kept, 9, 9), GREEN, 0));
  EXPECT_TRUE(near(pixel(kept, 2, 9), CLEAR, 0));
}

TEST_F(Screenshots, OnlyOnePictureIsKept) {
  makeBoard(quadrants().get());
  TextureCache* cache = TextureCache::getInstance();
  size_t before = cache->getTextureCount();
  Texture2D* first = VHUtils::captureScreen(board.get(), Rect(0, 0, 8, 8), false);
  RefPtr<Texture2D> firstHeld(first);
  Texture2D* second = VHUtils::captureScreen(board.get(), Rect(0, 0, 4, 4), false);
  EXPECT_NE(first, second);
  EXPECT_EQ(cache->getTextureCount(), before + 1);
  EXPECT_EQ(cache->getTextureForKey(VHUtils::kScreenShotTextureKey), second);
  EXPECT_EQ(VHUtils::getLastScreenShotImage()->getWidth(), 4);

  VHUtils::releaseLastScreenShot();
  VHUtils::releaseLastScreenShot();
  EXPECT_EQ(cache->getTextureCount(), before);
  EXPECT_EQ(VHUtils::getLastScreenShotImage(), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotTexture(), nullptr);
  EXPECT_FALSE(VHUtils::saveLastScreenShot((scratch() + "none.png").c_str(), false, false));
  EXPECT_EQ(VHUtils::saveLastScreenShot(true, false), "");
}

TEST_F(Screenshots, CapturesFromARenderTextureAndFromAFile) {
  makeBoard(quadrants().get());
  RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
  rt->beginWithClear(0, 0, 0, 0);
  Renderer::getInstance()->visit(board.get());
  rt->end();
  Renderer::getInstance()->render();
  ASSERT_NE(VHUtils::captureScreenFromRender(rt.get()), nullptr);
  ASSERT_NE(VHUtils::getLastScreenShotImage(), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotImage()->getWidth(), 8);

  std::string source = scratch() + "source.png";
  ASSERT_TRUE(quadrants()->saveToFile(source, false));
  Texture2D* texture = VHUtils::captureScreenFromFile(source.c_str());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotImage(), nullptr);
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(VHUtils::kScreenShotTextureKey), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotTexture(), texture);

  // Without jpg the file is copied as it is; with jpg it loses its alpha.
  std::string copy = scratch() + "copy.png";
  ASSERT_TRUE(VHUtils::saveLastScreenShot(copy.c_str(), false, false));
  EXPECT_EQ(slurp(copy), slurp(source));
  std::string flat = scratch() + "flat.png";
  ASSERT_TRUE(VHUtils::saveLastScreenShot(flat.c_str(), true, false));
  RefPtr<Image> flatImage = load(flat);
  ASSERT_TRUE(flatImage);
  EXPECT_FALSE(flatImage->hasAlpha());
  EXPECT_TRUE(near(pixel(flatImage.get(), 0, 0), RED, 0));

  // Released: the file's texture leaves the cache too.
  VHUtils::releaseLastScreenShot();
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(source), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotTexture(), nullptr);
  EXPECT_EQ(VHUtils::captureScreenFromFile((scratch() + "missing.png").c_str()), nullptr);
  EXPECT_EQ(VHUtils::getLastScreenShotTexture(), nullptr) << "a file that can't be loaded is not kept";
}

// Straight alpha is written from a copy: the kept picture stays
// premultiplied, so saving twice gives the same file.
TEST_F(Screenshots, UnblendingForASaveLeavesTheKeptPictureAlone) {
  const Color4B half(128, 0, 0, 128);  // premultiplied red at half cover
  makeBoard(image(4, 4, std::vector<Color4B>(16, half), true).get());
  VHUtils::captureScreen(board.get(), Rect(0, 0, 8, 8), false);
  Image* kept = VHUtils::getLastScreenShotImage();
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(near(pixel(kept, 2, 2), half, 1));
  std::vector<uint8_t> keptBefore(kept->getData(), kept->getData() + kept->getDataLen());

  std::string first = scratch() + "first.png", second = scratch() + "second.png";
  ASSERT_TRUE(VHUtils::saveLastScreenShot(first.c_str(), false, true));
  ASSERT_TRUE(VHUtils::saveLastScreenShot(second.c_str(), false, true));
  EXPECT_EQ(slurp(first), slurp(second));
  EXPECT_EQ(std::vector<uint8_t>(kept->getData(), kept->getData() + kept->getDataLen()), keptBefore);

  Image::setPremultipliedAlphaEnabled(false);
  RefPtr<Image> straight = load(first);
  Image::setPremultipliedAlphaEnabled(true);
  ASSERT_TRUE(straight);
  EXPECT_TRUE(near(pixel(straight.get(), 2, 2), Color4B(255, 0, 0, 128), 1));
  EXPECT_TRUE(near(pixel(straight.get(), 0, 0), CLEAR, 0));
}

TEST_F(Screenshots, SavesIntoTheTemporaryFolderTheJavaSideNames) {
  makeBoard(quadrants().get());
  VHUtils::captureScreen(board.get(), Rect(0, 0, 8, 8), false);
  std::string jpg = VHUtils::saveLastScreenShot(true, false);
  EXPECT_EQ(jpg, files->getTemporaryPath() + "screenshot.jpg");
  EXPECT_TRUE(std::filesystem::exists(jpg));
  std::string png = VHUtils::saveLastScreenShot(false, false);
  EXPECT_EQ(png, files->getTemporaryPath() + "screenshot.png");
  EXPECT_TRUE(std::filesystem::exists(png));

  // A folder that is empty or relative would put the file at the root or in
  // the working folder: refused.
  for (const char* folder : {"", "tmp/", "screens"}) {
    javaSide().setReply(40, folder);
    platform::log::clearCapture();
    EXPECT_EQ(VHUtils::saveLastScreenShot(true, false), "") << "\"" << folder << "\"";
    EXPECT_TRUE(platform::log::contains("VHUtils", "unusable folder")) << "\"" << folder << "\"";
  }
  EXPECT_FALSE(std::filesystem::exists("screenshot.jpg"));
  EXPECT_FALSE(std::filesystem::exists("tmp/screenshot.jpg"));
}

TEST_F(Screenshots, AlbumSaveNamesTheFileByAlbumAndTimeAndReportsOnlyARealWrite) {
  makeBoard(quadrants().get());
  VHUtils::captureScreen(board.get(), Rect(0, 0, 8, 8), false);
  javaSide().clearCalls();
  ASSERT_TRUE(VHUtils::saveLastScreenShotToSystemAlbum("a/b", true, false));
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0], (java::FakeJavaSide::Call{Form::RETSTRING, 5, 0, "a/b"}));
  const std::string path = calls()[1].text;
  EXPECT_EQ(calls()[1], (java::FakeJavaSide::Call{Form::VOID, 17, 0, path}));
  EXPECT_EQ(calls()[2], (java::FakeJavaSide::Call{Form::VOID, 34, 0, ""}));
  std::string name = std::filesystem::path(path).filename().string();
  ASSERT_EQ(name.size(), 2u + 14 + 4) << name;
  EXPECT_TRUE(std::all_of(name.begin() + 2, name.begin() + 16, [](char c) { return c >= '0' && c <= '9'; })) << name;
  EXPECT_EQ(name, "ab" + VHUtils::getSystemYMDHMS() + ".jpg");
  EXPECT_TRUE(std::filesystem::exists(path));

  // A folder without the last "/" gets one.
  std::string album = scratch() + "album";
  std::filesystem::create_directories(album);
  javaSide().setReply(5, album);
  javaSide().clearCalls();
  ASSERT_TRUE(VHUtils::saveLastScreenShotToSystemAlbum(nullptr, false, false));
  EXPECT_EQ(calls()[1].text, album + "/" + VHUtils::getSystemYMDHMS() + ".png");

  // A folder that can't be written to, or none at all: false, and the Java
  // side hears of no photo.
  for (std::string folder : {scratch() + "no-such-folder/", std::string(), std::string("Pictures/")}) {
    javaSide().setReply(5, folder);
    javaSide().clearCalls();
    EXPECT_FALSE(VHUtils::saveLastScreenShotToSystemAlbum("PirraCarnival", true, false)) << folder;
    EXPECT_TRUE(javaSide().callsWithCode(17).empty()) << folder;
    EXPECT_TRUE(javaSide().callsWithCode(34).empty()) << folder;
  }
  // Nothing kept: nothing written, nothing reported.
  VHUtils::releaseLastScreenShot();
  javaSide().clearScript(5);
  javaSide().clearCalls();
  EXPECT_FALSE(VHUtils::saveLastScreenShotToSystemAlbum("PirraCarnival", true, false));
  EXPECT_TRUE(javaSide().callsWithCode(17).empty());
}

TEST_F(Screenshots, AFailedWriteIsReportedAsFailure) {
  makeBoard(quadrants().get());
  VHUtils::captureScreen(board.get(), Rect(0, 0, 8, 8), false);
  std::string inMissingFolder = scratch() + "missing/shot.png";
  EXPECT_FALSE(VHUtils::saveLastScreenShot(inMissingFolder.c_str(), false, false));
  EXPECT_FALSE(VHUtils::saveLastScreenShot(inMissingFolder.c_str(), false, true));
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

  // The adopted-file paths report their writes too.
  std::string source = scratch() + "source.png";
  ASSERT_TRUE(quadrants()->saveToFile(source, false));
  ASSERT_NE(VHUtils::captureScreenFromFile(source.c_str()), nullptr);
  EXPECT_FALSE(VHUtils::saveLastScreenShot(inMissingFolder.c_str(), false, false)) << "copy";
  EXPECT_FALSE(VHUtils::saveLastScreenShot(inMissingFolder.c_str(), true, false)) << "conversion";

  // The temporary folder that the Java side names but that is not there.
  javaSide().setReply(40, scratch() + "gone/");
  EXPECT_EQ(VHUtils::saveLastScreenShot(true, false), "");
}

}  // namespace
