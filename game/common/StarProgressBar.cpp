/*
 * Shows a row of stars at one side of the screen and keeps m_starNum as the count of lit ones. The
 * lighting methods change that count first and then call updateStarLight, which brings the sprites
 * above a given index into line with it, and celebrate, which adds the burst and sound. As in the
 * star counter, init saves the resting place before shifting the bar out, and show moves back to
 * it.
 */
#include "game/common/StarProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "engine/Director.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarLayers.h"

StarProgressBar* StarProgressBar::create(engine::Node* parent, _eDirection side) {
  return engine::createObject<StarProgressBar>(parent, side);
}

StarProgressBar::StarProgressBar() = default;
StarProgressBar::~StarProgressBar() = default;

bool StarProgressBar::init(engine::Node* parent, _eDirection side) {
  if (!VHLayer::init()) return false;
  m_side = side;
  m_starNum = 0;

  VHLayerJson* layout = VHLayerJson::create(starlayers::kLayoutFile);
  setIgnoreAnchorPointForPosition(false);
  const bool left = side == kDirectionLeft;
  // The anchor sits on the edge that touches the screen side, so the bar extends inward from x on
  // either side.
  setAnchorPoint(engine::Vec2(left ? 0 : 1, 0.5f));

  const engine::Vec2 origin = Common::getVisibleOrigin();
  const float x = left ? origin.x : origin.x + Common::getVisibleSize().width;
  const float y = engine::Director::getInstance()->getWinSize().height * 0.5f;
  if (parent) parent->addChild(this, kZOrder);
  setPosition(starlayers::worldToParent(this, engine::Vec2(x, y)));

  if (starlayers::adoptLayer(layout, kLayerKey, this, "StarProgressBar::init")) {
    if (VHSprite* bar = starlayers::findSprite(layout, kBarKey, "StarProgressBar::init"))
      bar->setFlippedX(side == kDirectionRight);
    for (int i = 1; i <= kStarCount; ++i) {
      char key[32];
      std::snprintf(key, sizeof key, kStarKeyFormat, i);
      // Layout keys and star numbers count from 1, the array from 0.
      m_stars[i - 1] = starlayers::findSprite(layout, key, "StarProgressBar::init");
    }
  }
  updateStarLight(0, false);

  saveCurrentProperties();
  const float width = getContentSize().width;
  // Must follow the save above, or show would return to the hidden place. With a width of 100, a
  // left bar saved at x 0 waits at -100 and a right bar saved at 800 waits at 900.
  setPositionX(left ? getPositionX() - width : getPositionX() + width);
  return true;
}

VHSprite* StarProgressBar::getStar(int i) const { return i >= 1 && i <= kStarCount ? m_stars[i - 1] : nullptr; }

void StarProgressBar::show(bool animated, float delay, bool sound) {
  // The plain form jumps at once and uses neither the delay nor the sound.
  if (!animated) {
    setPosition(getSavedPosition());
    return;
  }
  KXActionHelper::playEaseMoveInScreenAction(this, m_side, getSavedPosition(), delay, nullptr, false);
  if (sound) Common::sound.play(kShowSound, 0, delay, false, nullptr, 1.0f);
}

void StarProgressBar::hide(bool) { KXActionHelper::playEaseMoveOutScreenAction(this, m_side, 0, nullptr); }

// Stars up to `from` are left as they are. With from 2 and a count of 3, star 3 pops in or is set
// to full scale, and later ones go to scale 0.
void StarProgressBar::updateStarLight(int from, bool animated) {
  for (int i = std::max(from, 0) + 1; i <= kStarCount; ++i) {
    VHSprite* star = m_stars[i - 1];
    if (!star) continue;
    if (m_starNum >= i && animated) {
      KXActionHelper::playScaleRotateInAction(star, 0);
      continue;
    }
    // A pop-in still running would undo the plain look.
    star->stopActionByTag(KXActionHelper::kTagScaleRotateIn);
    star->setRotation(0);
    star->setScale(m_starNum >= i ? 1 : 0);
  }
}

void StarProgressBar::lightStar(bool sound, bool particle) {
  if (m_starNum >= kStarCount) return;
  const int old = m_starNum;
  ++m_starNum;
  // Passing the old count limits the change to the new star and those above it. The pop-in plays
  // only when both sound and particle are asked for.
  updateStarLight(old, sound && particle);
  celebrate(m_starNum, sound, particle);
}

// Going from 1 to 3 updates stars 2 and 3 but celebrates only star 3. An unchanged or out-of-range
// number does nothing, so clearing to zero goes through clearStars.
void StarProgressBar::lightToStar(int n, bool sound, bool particle) {
  if (n < 1 || n > kStarCount || n == m_starNum) return;
  const int old = m_starNum;
  m_starNum = n;
  // From the lower of the two counts, so that lowering hides what is above.
  updateStarLight(std::min(old, n), sound && particle);
  celebrate(n, sound, particle);
}

void StarProgressBar::clearStars() {
  m_starNum = 0;
  updateStarLight(0, false);
}

void StarProgressBar::celebrate(int star, bool sound, bool particle) {
  VHSprite* sprite = getStar(star);
  if (particle && sprite) {
    // The burst shares the star's parent, so the star's position can be used without conversion.
    if (engine::ParticleSystemQuad* burst = KXUtils::playParticle(kParticleFile, sprite->getParent(), kParticleZOrder))
      burst->setPosition(sprite->getPosition());
  }
  if (sound) Common::sound.play(kLightSound);
}
