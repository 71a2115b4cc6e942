/*
 * Runs a picker whose buttons switch particle effects on and off. Button n and effect layer n are
 * tied together only by number, through their layout names and the button's user tag. init parks
 * the buttons above the visible area and stores their resting places as saved positions,
 * resetParticleButtonsPosition may spread them out, and show moves them to whatever is saved at
 * that moment. Clicks go through clickedIcon, which toggles the effect, remembers that it was used
 * and tells the owner.
 */
#include "game/common/ParticleLayer.h"

#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"

using engine::Vec2;

namespace {

void warn(const char* what, const std::string& detail) { vhlog::warn("ParticleLayer::%s: %s", what, detail.c_str()); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

float visibleTop() { return Common::getVisibleOrigin().y + Common::getVisibleSize().height; }

// The y in the node's parent's space of a world height.
float parentY(engine::Node* node, float worldY) {
  engine::Node* parent = node->getParent();
  // The node's own world x goes into the conversion, because under a rotated parent the local y
  // depends on both coordinates.
  const Vec2 world(node->getParent() ? parent->convertToWorldSpace(node->getPosition()).x : node->getPositionX(),
                   worldY);
  return parent ? parent->convertToNodeSpace(world).y : worldY;
}

}  // namespace

ParticleLayer* ParticleLayer::create(GameNumber game) { return engine::createObject<ParticleLayer>(game); }

ParticleLayer::ParticleLayer() = default;
ParticleLayer::~ParticleLayer() = default;

void ParticleLayer::onEnterTransitionDidFinish() { VHLayer::onEnterTransitionDidFinish(); }

bool ParticleLayer::init(GameNumber) {
  if (!VHLayer::init()) return false;
  m_layout = VHLayerJson::create(kLayoutFile);
  if (!m_layout) {
    warn("init", std::string(kLayoutFile) + " cannot be read; the picker has no buttons");
    // Still a success: getButton and getParticleLayer answer null without a layout, and their
    // callers check for it.
    return true;
  }
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_layout->setIgnoreAnchorPointForPosition(false);
  m_layout->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_layout->setPosition(Vec2(window.width / 2, window.height / 2));
  addChild(m_layout);

  for (int n = 1; n <= kButtonCount; ++n) {
    VHSprite* button = getButton(n);
    if (!button) {
      warn("init", numbered("the layout has no button particle_", n));
      continue;
    }
    // clickedIcon reads the number back from this tag to find the effect layer.
    button->setUserTag(static_cast<float>(n));
    // Starts a full turn ahead, so the turn by -360 in show ends at 0.
    button->setRotation(360);
    // The resting place is saved first, then the button is moved up by its own height beyond the
    // visible top.
    button->setSavedPosition(Vec2(button->getPositionX(), parentY(button, visibleTop() - kTopMargin)));
    button->setPositionY(parentY(button, visibleTop() + button->getContentSize().height));
    KXActionHelper::playBreathAction(button, false, 0.95f);
    button->setSelectedSpriteSuffix("_", "s", false);
    button->setIsSelected(false);
    button->noClickMoveEffect();
    button->setOnClick([this](engine::Node* node, VHTouchEvent* event) { clickedIcon(node, event); });
    setParticle(n, false, true);
    KXUtils::setNodeOutScreen(button, kDirectionTop);
  }
  return true;
}

VHSprite* ParticleLayer::getButton(int n) const {
  return m_layout ? m_layout->getSubSprite(numbered("particle_", n)) : nullptr;
}

engine::Node* ParticleLayer::getParticleLayer(int n) const {
  return m_layout ? m_layout->getSubNode(numbered("particle_layer_", n)) : nullptr;
}

void ParticleLayer::show() {
  for (int n = 1; n <= kButtonCount; ++n) {
    VHSprite* button = getButton(n);
    if (!button) continue;
    // A repeated show replaces the running one. RotateBy is relative, so a restart at 180 degrees
    // would end at -180; the closing setRotation(0) sets the button upright either way.
    button->stopAllActionsByTag(kShowActionTag);
    engine::Action* bringIn =
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::Spawn::create(engine::MoveTo::create(0.5f, button->getSavedPosition()),
                                                       engine::RotateBy::create(0.5f, -360)),
                                 engine::CallFunc::create([button] { button->setRotation(0); }));
    bringIn->setTag(kShowActionTag);
    button->runAction(bringIn);
  }
}

void ParticleLayer::resetParticleButtonsPosition(float left, float right, bool animated) {
  VHSprite* first = getButton(1);
  if (!first) {
    warn("resetParticleButtonsPosition", "no button particle_1");
    return;
  }
  const float w1 = first->getContentScaleSize().width;
  // Shares the free width equally, with a gap at both ends. Four buttons 100 wide between 0 and
  // 1000 would give (1000 - 400) / 5 = 120, with centres at 170, 390, 610 and 830. The width of
  // button 1 stands for all of them here.
  const float gap = ((right - left) - kButtonCount * w1) / (kButtonCount + 1);
  float x = left + gap;
  for (int n = 1; n <= kButtonCount; ++n) {
    VHSprite* button = getButton(n);
    if (!button) continue;
    const float w = button->getContentScaleSize().width;
    engine::Node* parent = button->getParent();
    const Vec2 world(x + w * 0.5f, 0);
    const float newX = parent ? parent->convertToNodeSpace(world).x : world.x;
    if (animated) {
      button->stopAllActionsByTag(kSpreadActionTag);
      engine::Action* spread = engine::MoveTo::create(0.3f, Vec2(newX, button->getPositionY()));
      spread->setTag(kSpreadActionTag);
      button->runAction(spread);
    } else {
      button->setPositionX(newX);
    }
    // The saved x follows in both cases, so a later show brings the button to its new place and
    // not the old one.
    button->setSavedPosition(Vec2(newX, button->getSavedPosition().y));
    x += w + gap;
  }
}

void ParticleLayer::setParticleButtonsVisible(bool visible) {
  for (int n = 1; n <= kButtonCount; ++n)
    if (VHSprite* button = getButton(n)) button->setVisible(visible);
}

void ParticleLayer::setParticle(int n, bool on, bool hideWhenOff) {
  engine::Node* layer = getParticleLayer(n);
  if (!layer) {
    warn("setParticle", numbered("no layer particle_layer_", n));
    return;
  }
  for (engine::Node* child : layer->getChildren()) {
    // The layer may hold other nodes too; those are passed over.
    auto* system = dynamic_cast<engine::ParticleSystem*>(child);
    if (!system) continue;
    if (on)
      system->resetSystem();
    else
      system->stopSystem();
  }
  if (on) {
    Common::sound.play("Common:014");
    layer->setVisible(true);
  } else if (hideWhenOff) {
    // Without hideWhenOff the layer stays visible after stopSystem, so particles already in the
    // air can live out their time. clickedIcon uses that, while init hides the layer at once.
    layer->setVisible(false);
  }
}

void ParticleLayer::clickedIcon(engine::Node* node, VHTouchEvent*) {
  // Clicks that come too soon are dropped before any sound or state change.
  if (!KXUtils::canClick(kClickKey, kClickInterval)) return;
  VHBase* button = VHBase::convertToVHBase(node);
  if (!button) return;
  Common::sound.play("Common:016");
  const bool selected = button->isSelected();
  const int n = static_cast<int>(button->getUserTag());
  // The tag is checked before it is used as an index; button 1 maps to m_used[0]. The mark is
  // never taken back here, even when the click switches the effect off.
  if (n >= 1 && n <= kButtonCount) m_used[n - 1] = true;
  setParticle(n, !selected, false);
  button->setIsSelected(!selected);
  if (onParticleClicked) onParticleClicked();
}

int ParticleLayer::clickedCountOfDifferentParticles() const {
  int count = 0;
  // Each true adds 1, so clicking the same button three times still counts as one.
  for (bool used : m_used) count += used;
  return count;
}
