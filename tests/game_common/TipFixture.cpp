/*
 * Brackets each test with resets of state that lives outside the fixture object. SetUp clears
 * first and builds last, so nothing left by an earlier test reaches the new scene and its offset
 * layer. TearDown clears sounds and audio while the base fixture still stands, and drops the
 * skeleton data only after the base has been torn down.
 */
#include "TipFixture.h"

#include "app/CommonSound.h"
#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/widgets/QBToolbar.h"
#include "game/common/KXTipHelper.h"
#include "support/SoundFiles.h"

namespace carnival::test {

void TipFixture::SetUp() {
  JavaSideFixture::SetUp();
  Loading::resetForTests();
  QBToolbar::resetKeyStateForTests();
  VHUtils::resetForTests();
  VHUtils::resetServicesForTests();
  engine::AudioEngine::end();
  VHUtils::resetAudioForTests();
  KXTipHelper::clearFingerPinchTipsState();
  // Skeleton data outlives the engine: each test reads its own files.
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  files->setSearchPaths({"resources/", scratch()});
  writeWav(scratch() + "sound/Common_001.mp3", 0.2);
  writeWav(scratch() + "sound/Common_003.mp3", 0.2);
  m_scene = runScene(engine::Scene::create());
  m_parent = VHLayer::create();
  m_parent->setPosition(kParentX, kParentY);
  m_scene->addChild(m_parent);
}

void TipFixture::TearDown() {
  CommonSound::sound.clearAllExcept(nullptr);
  VHUtils::resetAudioForTests();
  engine::AudioEngine::end();
  Loading::resetForTests();
  JavaSideFixture::TearDown();
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

}  // namespace carnival::test
