/*
 * Builds the nodes of a layout and applies the readers' settings to them. A reader first calls a
 * make function, then hands the same node back to the loading and setting functions, which recover
 * its concrete class through the checked cast in `as` and skip a node of another class. Picture
 * loading has to come before setSpriteLook, because the file initialiser would wipe the flips and
 * blend function again. The three background functions agree on one tag and one fallback z-order,
 * so a change to either constant affects them together.
 */
#include "framework/core/LayoutNodeFactory.h"

#include <climits>

#include "bridge/VHLog.h"
#include "engine/InitCreate.h"
#include "engine/Label.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHCast.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace layoutnodes {

namespace {

// Taken from the scroll layer's own constant, so that the tag written here and the one known there
// cannot drift apart.
constexpr int kBackgroundTag = VHScrollLayer::kFixedBackgroundTag;
// A node without a protected node keeps its background as a child drawn
// below every other child.
constexpr int kFallbackBackgroundZ = INT_MIN / 2;

// Callers test the result for null; that test is what makes the setters below pass over nodes of
// another class.
template <typename T>
T* as(engine::Node* node) {
  return vhDynamicCast<T>(node);
}

}  // namespace

engine::Node* makePanel() { return VHLayer::create(); }

engine::Node* makeSprite() { return VHSprite::create(); }

engine::Node* makeImageView() { return VHSpriteImageView::create(); }

engine::Node* makeButton() { return VHButton::create(); }

namespace {
template <typename View>
engine::Node* makeForPicture() {
  // View has to offer initWithoutPicture(); it runs here in place of the initialiser that the
  // plain create() uses.
  return engine::createInitialised<View>([](View* view) { return view->initWithoutPicture(); });
}
}  // namespace

engine::Node* makeImageViewForPicture() { return makeForPicture<VHSpriteImageView>(); }

engine::Node* makeButtonForPicture() { return makeForPicture<VHButton>(); }

void keepPlainScale9(engine::Node* node) {
  auto* view = as<VHSpriteImageView>(node);
  // The test for an existing nine-slice sprite keeps one that a picture has already supplied from
  // being replaced.
  if (view && !view->getScale9Sprite()) view->initScale9Sprite();
}

engine::Node* makeSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
  if (jsonFile.empty()) {
    vhlog::warn("layout skeleton without a skeleton file");
    return nullptr;
  }
  // The lookup goes by the skeleton file alone; the atlas name plays no part in finding a cached
  // record.
  if (VHSkeletonData* record = VHSkeletonDataCache::getInstance()->getSkeletonData(jsonFile)) {
    VHSkeletonAnimation* node = VHSkeletonAnimation::createWithData(record);
    if (node) {
      // createWithData receives only the record, so both file names have to be given to the node
      // afterwards.
      node->setSkeletonDataFile(jsonFile);
      node->setAtlasFile(atlasFile);
    }
    // If creation from the cached record fails, null is returned here; the two files are not tried
    // as a second chance.
    return node;
  }
  return engine::createObject<VHSkeletonAnimation>(jsonFile, atlasFile, 1.0f);
}

engine::Node* makeScrollLayer(bool horizontal) {
  if (horizontal) return VHHScrollLayer::create();
  return VHVScrollLayer::create();
}

bool loadSpriteFile(engine::Node* node, const std::string& file) {
  auto* sprite = as<VHSprite>(node);
  // An empty path is turned away before the initialiser runs, so the node keeps its flips and
  // blend function in that case.
  if (!sprite || file.empty()) return false;
  return sprite->initWithFile(file.c_str(), true);
}

void setSpriteLook(engine::Node* node, bool flipX, bool flipY, const engine::BlendFunc& blend) {
  // The cast is to the engine's sprite, wider than the VHSprite that loadSpriteFile asks for, so a
  // plain engine sprite takes flips and blending too.
  auto* sprite = as<engine::Sprite>(node);
  if (!sprite) return;
  sprite->setFlippedX(flipX);
  sprite->setFlippedY(flipY);
  sprite->setBlendFunc(blend);
}

void setImageViewSize(engine::Node* node, const engine::Size& size) {
  if (auto* view = as<VHSpriteImageView>(node)) view->setContentSize(size);
}

void setImageViewScale9(engine::Node* node, const engine::Rect& capInsets) {
  auto* view = as<VHSpriteImageView>(node);
  if (!view) return;
  view->setCapInsets(capInsets);
  view->setScale9Enabled(true);
}

void setPanelClipping(engine::Node* node, const engine::Rect& rect) {
  if (auto* panel = as<VHLayer>(node)) panel->setClipArea(rect, false);
}

bool isPanelClipping(engine::Node* node) {
  auto* panel = as<VHLayer>(node);
  return panel && panel->isClipAreaEnabled();
}

void addPanelBackground(engine::Node* node, engine::Node* background) {
  if (!node || !background) return;
  // Both branches use the same tag, by which hasPanelBackground finds the node again; only the
  // parent and the z-order differ.
  if (auto* panel = as<VHLayer>(node))
    panel->getProtectedNode()->addChild(background, 0, kBackgroundTag);
  else
    node->addChild(background, kFallbackBackgroundZ, kBackgroundTag);
}

bool hasPanelBackground(engine::Node* node) {
  if (!node) return false;
  auto* panel = as<VHLayer>(node);
  if (!panel) return node->getChildByTag(kBackgroundTag) != nullptr;
  // hasProtectedNode is asked first, so a mere query does not reach for a protected node the panel
  // does not have yet.
  return panel->hasProtectedNode() && panel->getProtectedNode()->getChildByTag(kBackgroundTag) != nullptr;
}

bool isPanelBackground(const engine::Node* node) {
  // Tag and z-order must both match, so a content child that merely carries the same tag still
  // counts as content. A background inside a protected node has z-order 0 and gives false here.
  return node && node->getTag() == kBackgroundTag && node->getLocalZOrder() == kFallbackBackgroundZ;
}

void scrollTakeItems(engine::Node* node, bool clip) {
  if (auto* scroll = as<VHScrollLayer>(node)) scroll->initWithSubNodes(clip);
}

void scrollLockBackground(engine::Node* node) {
  if (auto* scroll = as<VHScrollLayer>(node)) scroll->lockLayerJsonBackground();
}

void scrollSetPaged(engine::Node* node, bool paged) {
  if (auto* scroll = as<VHScrollLayer>(node)) scroll->setPaged(paged);
}

void setButtonTitle(engine::Node* node, const std::string& text, const std::string& fontFile, int fontSize,
                    const engine::Color3B& color) {
  auto* button = as<VHButton>(node);
  if (!button) return;
  // Without a font file the title is set piece by piece, and no font is named.
  if (!fontFile.empty()) {
    button->setTitle(text.c_str(), fontFile.c_str(), static_cast<float>(fontSize), color);
    return;
  }
  button->setTitle(text.c_str());
  button->setTitleFontSize(static_cast<float>(fontSize));
  button->setTitleColor(color);
}

void alignListToTop(engine::Node* list, const std::vector<engine::Node*>& items) {
  if (items.empty()) return;
  engine::Node* first = items.front();
  // The height by which the first item's top edge sticks out above the list. With y 90, height 40
  // and anchor 0.5 the top is at 110; in a list 100 high h is 10, and every item moves down by 10.
  // The content height is taken unscaled.
  float h = first->getPositionY() + first->getContentSize().height * (1 - first->getAnchorPoint().y) -
            list->getContentSize().height;
  if (h <= 0) return;
  // h was fixed before the loop, so moving the first item does not alter the shift of the rest,
  // and the gaps between items stay as they were.
  for (engine::Node* item : items) {
    item->setPositionY(item->getPositionY() - h);
    // Saving has to follow the move, or the mixin would remember the old position.
    if (VHBase* base = VHBase::convertToVHBase(item)) base->saveCurrentPosition();
  }
}

}  // namespace layoutnodes
