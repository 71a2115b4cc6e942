// The parade float's stickers: small ones on the float base, large ones
// anywhere, both carried with the base and stored with the picture.
#include <cstdio>

#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/dressup/P005.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kDecoParticles = 6;
const Vec2 kStickerAnchor(0.5f, 0.5f);
const Vec2 kPinchTipPoint(100, 100);

}  // namespace

// Read by isAddDecoEnable for a large sticker: false limits it to the marked area of the layout.
// changDeco clears it for a tap and sets it again before returning.
bool P005::s_freePlacement = true;
int P005::s_decoParticleCounter = 0;

void P005::resetForTests() {
  s_freePlacement = true;
  s_decoParticleCounter = 0;
  s_basicChangeCounter = 0;
}

namespace {
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P005", &P005::resetForTests);
}  // namespace

// Large stickers are numbered after the small ones: were kLittleDecoCount 20, large item 3 would
// end in 023 and small item 3 in 003.
std::string P005::decoFile(int item, bool large) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%03d", kDecoSkeleton, large ? item + kLittleDecoCount : item);
  return name;
}

// Call it after initBasic: without a base no layer is made, and changDeco then returns at once.
void P005::initDecoLayer() {
  if (!basic) return;
  decoLayer = DecorationLayer::create(basic, true, true);
  if (!decoLayer) return;
  decoLayer->setMaxDecorations(kDecoLimit, kBigDecoCategory);
  decoLayer->setMaxDecorations(kDecoLimit, kLittleDecoCategory);
  // Under the base, so that the stickers move and scale with it.
  KXUtils::reorderNodeToOtherParent(decoLayer, basic, -1);
  decoLayer->addEnableCallback = [this](const Vec2& world, const std::string& file) {
    return isAddDecoEnable(world, file);
  };
}

// The file name tells small from large. A small sticker must pass the layer's own test at the
// point, whatever s_freePlacement says; only the others depend on the flag.
bool P005::isAddDecoEnable(const Vec2& worldPoint, const std::string& file) {
  for (int i = 1; i <= kLittleDecoCount; ++i)
    if (file == decoFile(i, false)) return decoLayer && decoLayer->isAddDecorationEnable(worldPoint);
  if (s_freePlacement) return true;
  VHBase* area = sceneJson ? VHBase::convertToVHBase(sceneJson->getSubNode(kBigDecoAreaKey)) : nullptr;
  if (!area) {
    vhlog::warn("%s: %s", "P005::isAddDecoEnable", "the layout has no bigdeco_addlayer: anywhere");
    return true;
  }
  return area->getContentRectInWorld().containsPoint(worldPoint);
}

void P005::prepareSticker(Node* sticker) {
  auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(sticker);
  if (!skeleton) return;
  // The idle animation loops on track 0 and the click animation plays once on track 1. A click is
  // ignored while track 1 is busy, so quick taps do not restart it.
  skeleton->playAnimation("aniIdle", true, 0);
  skeleton->setOnClick([skeleton](Node*, VHTouchEvent*) {
    if (skeleton->getPlayingAnimationName(1).empty()) skeleton->playAnimation("aniClick", false, 1);
  });
}

// An item without user data was tapped, one with it was dragged. A tap on number 0 adds nothing
// and deletes the latest sticker of the category instead.
void P005::changDeco(VHSprite* item, bool large) {
  if (!item || !decoLayer) return;
  const int index = static_cast<int>(item->getUserTag());
  const char* category = large ? kBigDecoCategory : kLittleDecoCategory;
  const std::string file = decoFile(index, large);
  auto* copy = static_cast<Node*>(item->getUserData());
  Node* sticker = nullptr;
  if (!copy) {
    s_freePlacement = false;
    if (index == 0) {
      decoLayer->deleteLatestDecoration(category);
      s_freePlacement = true;
      return;
    }
    // A tap has no drop point, so both coordinates are set one below kRandomSpotBelow in place of
    // a real position.
    sticker = decoLayer->addDecoration(
        file, Vec2(DecorationLayer::kRandomSpotBelow - 1, DecorationLayer::kRandomSpotBelow - 1), true, category, true);
  } else {
    s_freePlacement = true;
    // The copy's position is relative to its parent, while the placement test takes a world point.
    const Vec2 world =
        copy->getParent() ? copy->getParent()->convertToWorldSpace(copy->getPosition()) : copy->getPosition();
    if (!isAddDecoEnable(world, file)) {
      // It flies back first: the scene takes it from the bar, which would
      // remove it at once, and removes it itself.
      engine::RefPtr<Node> held(copy);
      item->setUserData(nullptr);
      KXActionHelper::restoreNodeToSavedProperty(copy, kReturnSeconds, [held] { held->removeFromParent(); });
      return;
    }
    sticker = decoLayer->addDecoration(file, world, true, category, true);
  }
  if (!sticker) {
    if (copy && scrollMenu) scrollMenu->resumeScroll(item);
    s_freePlacement = true;
    return;
  }
  sticker->setScale(kDecoScale);
  if (large) KXUtils::setNodeJustMoveAbleInScreen(sticker, true, kStickerAnchor);
  if (Node* tip = KXTipHelper::playFingerPinchTip(GameNumber::P006, sticker, kPinchTipPoint, 0))
    tip->setScale(kPinchTipScale);
  prepareSticker(sticker);

  char particle[48];
  // Goes round the six bursts: counter 0 gives deco001, 5 gives deco006, and 6 gives deco001
  // again.
  std::snprintf(particle, sizeof particle, "particles/deco%03d.plist", s_decoParticleCounter % kDecoParticles + 1);
  ++s_decoParticleCounter;
  if (engine::ParticleSystemQuad* burst = KXUtils::playParticle(particle, sceneJson, kParticleZOrder)) {
    const Node* container = decoLayer->getDecosLayer();
    // The burst goes to the last child of the layer's container, or to the sticker itself when
    // there is no container or it is empty.
    const Node* last = container && !container->getChildren().empty() ? container->getChildren().back() : sticker;
    burst->setPosition(sceneJson->convertToNodeSpace(last->getParent()->convertToWorldSpace(last->getPosition())));
  }
  s_freePlacement = true;
  if (copy && scrollMenu) scrollMenu->resumeScroll(item);
}

// The limits depend on where the base carries the stickers, so they are set again after each touch
// on it and after loading.
void P005::recoverBigDecoMoveArea(Node*, VHTouchEvent*) {
  if (!decoLayer) return;
  for (const auto& sticker : decoLayer->getDecorations(kBigDecoCategory))
    KXUtils::setNodeJustMoveAbleInScreen(sticker.get(), true, kStickerAnchor);
}

void P005::readDecoData(DecorationLayer* layer) {
  if (!layer) return;
  // Loaded stickers have not passed through changDeco, so their idle animation and click handler
  // are set up here, and the limits of the large ones just after.
  for (const auto& sticker : layer->getDecorations(nullptr)) prepareSticker(sticker.get());
  recoverBigDecoMoveArea(nullptr, nullptr);
}
