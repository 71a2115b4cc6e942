// The link-link props, refresh and hint, with their counters, labels and
// particle effects, and the flights of the award pictures.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/hub/P012.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// A node's own position is in its parent's space, so the conversion goes through the parent. A
// node without a parent gives its raw position, and null gives (0, 0).
Vec2 worldPosition(const engine::Node* node) {
  if (!node) return Vec2();
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

void P012::initProps() {
  struct Prop {
    const char* key;
    VHSprite** button;
    int* count;
    void (P012::*onClick)(engine::Node*, VHTouchEvent*);
  };
  // Each row ties a layout key to the members that take its button and count and to its handler,
  // so both props go through the same steps in the loop.
  const Prop props[] = {{"refresh", &m_refreshButton, &m_refreshCount, &P012::refreshClicked},
                        {"hint", &m_hintButton, &m_hintCount, &P012::hintClicked}};
  for (const Prop& prop : props) {
    *prop.count = kStartProps;
    VHSprite* button = sceneJson ? sceneJson->getSubSprite(prop.key) : nullptr;
    *prop.button = button;
    // By now the count is set and the member holds null, so a prop without a button still has a
    // valid counter, and updatePropNumber skips its button steps.
    if (!button) {
      vhlog::warn("%s: %s %s", "P012::initProps", "the layout has no prop button", prop.key);
      continue;
    }
    button->defaultClickMoveEffect();
    button->setEffectColor(engine::Color3B(216, 216, 216));
    button->setEffectOpacity(255);
    auto onClick = prop.onClick;
    button->setOnClick([this, onClick](engine::Node* node, VHTouchEvent* event) { (this->*onClick)(node, event); });
    // The layout place is saved before the button is moved above the screen; the other way round,
    // the saved place would be the hidden one.
    button->saveCurrentPosition();
    KXUtils::setNodeOutScreen(button, kDirectionTop);
  }
}

void P012::updatePropNumber(ePropType kind, int delta) {
  if (kind != ePropTypeHint && kind != ePropTypeRefresh) return;
  const bool hint = kind == ePropTypeHint;
  int& count = hint ? m_hintCount : m_refreshCount;
  VHSprite* button = hint ? m_hintButton : m_refreshButton;
  // The count stops at 0 but has no upper limit: 0 with delta -1 stays 0, while an award at 3
  // gives 4.
  count = std::max(0, count + delta);
  char text[16];
  std::snprintf(text, sizeof text, "%i", count);
  if (engine::Label* label = sceneJson ? sceneJson->getSubLabel(hint ? "hint_lbl" : "refresh_lbl") : nullptr)
    label->setString(text);
  if (button) {
    button->setEnabled(count > 0, true);
    button->setIsSelected(count == 0);
    if (hint) {
      char picture[96];
      // The picture number is capped at kStartProps: a count of 5 still shows hint_3.png, and a
      // count of 0 shows hint_0.png.
      std::snprintf(picture, sizeof picture, kHintPicture, std::min(count, kStartProps));
      button->loadSpriteTexture(picture, false, true);
    }
  }
  // The hint's particle system may be missing from the layout.
  if (engine::ParticleSystemQuad* particles =
          sceneJson ? sceneJson->getSubParticle(hint ? "hinit_particle" : "refresh_particle") : nullptr) {
    // The system is touched only when it has to change state. Resetting one that already runs
    // would restart its effect at each change of the count.
    if (count > 0 && !particles->isActive())
      particles->resetSystem();
    else if (count == 0 && particles->isActive())
      particles->stopSystem();
  }
  if (delta > 0 && button) KXUtils::playParticle("icon.plist", button, kParticleZOrder);
}

void P012::refreshClicked(engine::Node*, VHTouchEvent*) {
  // canClick stands last, so a tap refused by the state checks never reaches the click interval.
  if (!m_inputEnabled || m_isOver || m_refreshCount <= 0 || !KXUtils::canClick("click_prop", kPropClickMs)) return;
  Common::sound.play("P012:006");
  Common::sound.play("P012:011");
  KXActionHelper::playBounceAction(m_refreshButton, 1, false);
  resetGame();
  updatePropNumber(ePropTypeRefresh, -1);
  KXUtils::playParticle("bgchange.plist", this, kParticleZOrder);
}

void P012::hintClicked(engine::Node*, VHTouchEvent*) {
  if (!m_inputEnabled || m_isOver || m_hintCount <= 0 || !KXUtils::canClick("hint_prop", kPropClickMs)) return;
  Common::sound.play("P012:006");
  KXActionHelper::playBounceAction(m_hintButton, 1, false);
  BlockItem* a = nullptr;
  BlockItem* b = nullptr;
  // Without a linkable pair the method ends before input is locked and before the count drops, so
  // such a tap costs no hint.
  if (!getLinkMatchBlocks(&a, &b)) return;
  // The delayed arrival below holds a and b, so input stays off during the flight; otherwise a
  // refresh or a second hint could rearrange or remove them first.
  m_inputEnabled = false;
  updatePropNumber(ePropTypeHint, -1);
  const Vec2 from = worldPosition(m_hintButton);
  for (BlockItem* target : {a, b}) {
    engine::ParticleSystemQuad* wand = KXUtils::playParticle("wandwalk.plist", this, kParticleZOrder);
    if (target == a) Common::sound.play("P012:014");
    if (!wand) continue;
    wand->setPosition(convertToNodeSpace(from));
    // Stops emitting on arrival and goes once its particles have died.
    wand->runAction(
        Sequence::create(engine::MoveTo::create(kHintFlightSeconds, convertToNodeSpace(worldPosition(target->sprite))),
                         engine::CallFuncN::create([](engine::Node* node) {
                           if (auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(node))
                             particles->stopSystem();
                         })));
  }
  // The arrival runs on the scene, so that it comes also without the wands.
  runAction(
      Sequence::create(DelayTime::create(kHintFlightSeconds), CallFunc::create([this, a, b] { hintArrived(a, b); })));
}

// Ends the flight that hintClicked started. The link is computed again here because the search
// returned just the two blocks, while linkBlocks needs the whole LinkResult.
void P012::hintArrived(BlockItem* a, BlockItem* b) {
  if (m_isOver) {
    // The game ended during the flight: the pair only goes.
    deleteBlock(a);
    deleteBlock(b);
    return;
  }
  LinkResult result = isLinkEable(a, b);
  // The player may have picked one block of the pair before asking for the hint. It is forgotten
  // here, so the next pick is not matched with a removed block; a pick outside the pair stays.
  if (m_firstBlock == a || m_firstBlock == b) m_firstBlock = nullptr;
  if (!result.linked) {
    // Nothing can change the board during the flight; kept as a guard.
    vhlog::warn("%s: %s", "P012::hintClicked", "the hinted pair no longer links");
    // linkBlocks is not reached on this path, so input has to be turned on again here.
    m_inputEnabled = true;
    return;
  }
  linkBlocks(result);
}

void P012::propDelteAward(BlockItem* block) {
  if (!block) return;
  const int kind = block->propType;
  if (kind != ePropTypeTime && kind != ePropTypeHint && kind != ePropTypeRefresh) return;
  Vec2 target;
  // For a time award this holds the refresh button, but `arrive` returns before using it.
  VHSprite* button = kind == ePropTypeHint ? m_hintButton : m_refreshButton;
  if (kind == ePropTypeTime)
    target = worldPosition(m_timeLabel);
  else
    target = worldPosition(button);
  // The closure may run after this method has returned, so it captures copies. The target stays in
  // world space and is converted to the scene's space where it is used.
  auto arrive = [this, kind, target, button] {
    if (engine::ParticleSystemQuad* stars = KXUtils::playParticle("starRank002.plist", this, kParticleZOrder))
      stars->setPosition(convertToNodeSpace(target));
    if (kind == ePropTypeTime) {
      Common::sound.play("P012:018");
      updateTimeProgress(kTimeAward);
      return;
    }
    KXActionHelper::playBounceAction(button, 1, false);
    updatePropNumber(static_cast<ePropType>(kind), 1);
  };
  engine::Node* picture = block->sprite ? block->sprite->getChildByName("food") : nullptr;
  // A block without a picture has nothing to fly, so its award is paid at once instead of being
  // lost.
  if (!picture) {
    arrive();
    return;
  }
  // Under the scene the picture outlives the block's hidden sprite.
  KXUtils::reorderNodeToOtherParent(picture, this, kAwardZOrder);
  // The picture moves and shrinks together, then the award is paid, and last of all the picture
  // removes itself, since it is the node that runs this sequence.
  picture->runAction(
      Sequence::create(engine::Spawn::create(engine::MoveTo::create(kAwardFlightSeconds, convertToNodeSpace(target)),
                                             engine::ScaleTo::create(kAwardFlightSeconds, 0.5f)),
                       CallFunc::create(arrive), engine::RemoveSelf::create()));
}
