// Saving a photo into "alter" from the kept screenshot and a render texture:
// both files must be written before the photo is listed, and saves are
// throttled to one per 2.5 s.
#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/GLFixture.h"

namespace {

using Names = std::vector<std::string>;

class PhotoSave : public carnival::test::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // The kept screenshot is shared by the whole process. One left by an earlier test would make
    // the first save below succeed instead of fail.
    VHUtils::releaseLastScreenShot();
  }
  void TearDown() override {
    // Released while the base fixture is still up, in the reverse order of the setup.
    VHUtils::releaseLastScreenShot();
    GLFixture::TearDown();
  }
  bool written(const std::string& name) const { return files->isFileExist(writable() + name); }
};

TEST_F(PhotoSave, ScreenshotAndIconAreWrittenThenListedOncePerTwoAndAHalfSeconds) {
  // The holder keeps its own reference to the texture for the whole test, while the raw pointer
  // below only borrows it.
  engine::RefPtr<engine::Texture2D> holder = engine::adopt(new engine::Texture2D());
  ASSERT_TRUE(holder->initWithImage(quadrants().get()));
  engine::Texture2D* texture = holder.get();
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  sprite->setPosition(2, 2);
  engine::RefPtr<engine::RenderTexture> icon = drawInto(4, 4, engine::Color4F(0, 0, 0, 1), sprite);

  EXPECT_FALSE(DataManager::savePhotoToAlter(icon.get())) << "no kept screenshot yet";
  EXPECT_TRUE(DataManager::getPhotos(false).empty());

  ASSERT_NE(VHUtils::captureScreen(sprite, engine::Rect(0, 0, 4, 4), false), nullptr);
  // The virtual clock is moved just past the 2500 ms limit, so the test does not have to wait.
  engine::Clock::advanceMillis(2501);
  EXPECT_TRUE(DataManager::savePhotoToAlter(icon.get()));
  EXPECT_TRUE(written("alter_1.jpg"));
  EXPECT_TRUE(written("alter_1_icon.png"));
  EXPECT_EQ(DataManager::getPhotos(false), Names{"alter_1.jpg"});

  EXPECT_FALSE(DataManager::savePhotoToAlter(icon.get())) << "throttled";
  engine::Clock::advanceMillis(2501);
  EXPECT_TRUE(DataManager::savePhotoToAlter(icon.get()));
  // The new photo is alter_2, so the throttled call in between neither listed a photo nor used up
  // a number.
  EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_1.jpg", "alter_2.jpg"}));
}

}  // namespace
