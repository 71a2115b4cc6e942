/*
 * Drives one full-stage colour layer from the base class's progress: opacity rises to the half,
 * the shown scene is switched under full cover, and opacity falls again. The layer is a child, so
 * TransitionScene::visit draws it over the scene.
 */
#include "engine/TransitionFade.h"

#include <cmath>

#include "engine/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
  return create(duration, incoming, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
  return createObject<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming) {
  return initWithDuration(duration, incoming, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, incoming)) return false;
  m_color = color;
  // Starts at alpha 0, so nothing is covered before the first progress call.
  m_layer = LayerColor::create(Color4B(color, 0));
  if (!m_layer) return false;
  addChild(m_layer);
  return true;
}

void TransitionFade::onProgress(float progress) {
  // Up to full cover at the half, back to clear at the end.
  float cover = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
  // Progress 0.25 gives cover 0.5, or 127.5, rounded to 128; progress 0.5 gives 255.
  m_layer->setOpacity(static_cast<uint8_t>(std::lround(cover * 255.0f)));
  m_showIncoming = progress >= 0.5f;
}

}  // namespace engine
