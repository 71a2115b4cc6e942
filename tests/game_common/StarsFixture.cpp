/*
 * Puts the star tests' files in place and builds the stage they run on. SetUp writes the files
 * before startScene, and useWindow builds a second stage over a new view.
 */
#include "StarsFixture.h"

#include "engine/GLView.h"
#include "support/SoundFiles.h"
#include "support/StarsResources.h"

namespace carnival::test {

void StarsFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "tests/fixtures/stars/"});
  ASSERT_TRUE(writeStarsResources(scratch(), {"starRank002"}));
  writeWav(scratch() + "sound/Common_002.mp3", 0.2);
  writeWav(scratch() + "sound/Common_007.mp3", 0.2);
  writeWav(scratch() + "sound/Common_003.mp3", 0.2);
  startScene();
}

void StarsFixture::startScene() {
  m_scene = runScene(engine::Scene::create());
  m_holder = VHLayer::create();
  m_holder->setPosition(kHolderX, kHolderY);
  m_scene->addChild(m_holder);
}

void StarsFixture::useWindow(float width, float height) {
  engine::GLView* view = engine::GLView::createWithRect("Tovra Game", engine::Rect(0, 0, width, height));
  director()->setOpenGLView(view);
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  // Pointers taken earlier from scene() or holder() belong to the former stage, so fetch them
  // again after this.
  startScene();
}

}  // namespace carnival::test
