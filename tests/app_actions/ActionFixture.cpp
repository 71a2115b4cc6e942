/*
 * Builds and clears the stage on which the animation tests run. Setup makes the scratch folder a
 * search path, puts two short sound files there and then runs an empty scene. The sprites and
 * nodes are added to that scene, so they can be made only after setup. Teardown clears the sounds
 * and ends the audio engine before the base fixture is taken down.
 */
#include "ActionFixture.h"

#include "app/CommonSound.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "support/PictureFiles.h"
#include "support/SoundFiles.h"

namespace carnival::test {

void ActionFixture::SetUp() {
  EngineFixture::SetUp();
  engine::AudioEngine::end();
  files->addSearchPath(scratch());
  writeWav(scratch() + "sound/Common_001.mp3", 0.2);
  writeWav(scratch() + "sound/Common_003.mp3", 0.2);
  m_scene = runScene(engine::Scene::create());
}

void ActionFixture::TearDown() {
  CommonSound::sound.clearAllExcept(nullptr);
  engine::AudioEngine::end();
  EngineFixture::TearDown();
}

VHSprite* ActionFixture::savedSprite() {
  VHSprite* sprite = VHSprite::create(picture(20, 10).c_str(), true);
  EXPECT_NE(sprite, nullptr);
  m_scene->addChild(sprite, kSavedZOrder);
  sprite->setPosition(kSavedX, kSavedY);
  sprite->setScale(kSavedScale);
  sprite->setRotation(kSavedRotation);
  sprite->setOpacity(kSavedOpacity);
  // This must stand between the two groups of setters, since it saves the values the sprite has at
  // that moment.
  sprite->saveCurrentProperties();
  sprite->setPosition(0, 0);
  sprite->setScale(1);
  sprite->setRotation(0);
  sprite->setOpacity(255);
  sprite->setLocalZOrder(9);
  return sprite;
}

engine::Node* ActionFixture::plainNode(const engine::Vec2& at) {
  engine::Node* node = engine::Node::create();
  node->setPosition(at);
  m_scene->addChild(node);
  return node;
}

std::string ActionFixture::picture(int w, int h) {
  const std::string name = "pic_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  // The size is part of the name, so a file already there has the right size and is used again.
  if (!files->isFileExist(scratch() + name)) {
    EXPECT_TRUE(writePicture(scratch(), name, w, h)) << name;
  }
  return name;
}

}  // namespace carnival::test
