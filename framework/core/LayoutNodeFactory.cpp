#include "framework/core/LayoutNodeFactory.h"

#include <climits>

#include "android/log.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace layoutnodes {

namespace {

constexpr int kBackgroundTag = 32020;
// Until panels have their protected node, the background is a child drawn
// below every other child.
constexpr int kBackgroundZ = INT_MIN / 2;

}  // namespace

engine::Node* makePanel() { return engine::Layer::create(); }

engine::Node* makeSprite() { return engine::Sprite::create(); }

engine::Node* makeImageView() { return engine::Sprite::create(); }

engine::Node* makeButton() { return engine::Sprite::create(); }

engine::Node* makeSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
  if (jsonFile.empty()) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "layout skeleton without a skeleton file");
    return nullptr;
  }
  if (VHSkeletonData* record = VHSkeletonDataCache::getInstance()->getSkeletonData(jsonFile)) {
    VHSkeletonAnimation* node = VHSkeletonAnimation::createWithData(record);
    if (node) {
      node->setSkeletonDataFile(jsonFile);
      node->setAtlasFile(atlasFile);
    }
    return node;
  }
  return engine::createObject<VHSkeletonAnimation>(jsonFile, atlasFile, 1.0f);
}

engine::Node* makeScrollLayer(bool) { return engine::Layer::create(); }

bool loadSpriteFile(engine::Node* node, const std::string& file) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) return false;
  // A texture swap keeps what the reader already set (flips, blend).
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
  if (!texture) return false;
  sprite->setTexture(texture);
  sprite->setTextureRect(engine::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  return true;
}

void setImageViewSize(engine::Node* imageView, const engine::Size& size) { imageView->setContentSize(size); }

void setImageViewScale9(engine::Node*, const engine::Rect&) {}

void setPanelClipping(engine::Node*, const engine::Rect&) {}

void addPanelBackground(engine::Node* panel, engine::Node* background) {
  panel->addChild(background, kBackgroundZ, kBackgroundTag);
}

bool hasPanelBackground(engine::Node* panel) { return panel->getChildByTag(kBackgroundTag) != nullptr; }

bool isPanelBackground(const engine::Node* node) { return node->getTag() == kBackgroundTag; }

void scrollTakeItems(engine::Node*, bool) {}

void scrollLockBackground(engine::Node*) {}

void scrollSetPaged(engine::Node*, bool) {}

void setButtonTitle(engine::Node*, const std::string&, const std::string&, int, const engine::Color3B&) {}

}  // namespace layoutnodes
