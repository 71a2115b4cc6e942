#include "framework/core/VHActionStopEffect.h"

#include "engine/AudioEngine.h"

VHActionStopEffect* VHActionStopEffect::create(unsigned int effectId) {
  return engine::createObject<VHActionStopEffect>(effectId);
}

bool VHActionStopEffect::init(unsigned int effectId) {
  m_effectId = effectId;
  return true;
}

void VHActionStopEffect::update(float) {
  // The audio façade's stopEffect is a plain stop of the id.
  engine::AudioEngine::stop(static_cast<int>(m_effectId));
}

VHActionStopEffect* VHActionStopEffect::clone() const { return create(m_effectId); }

VHActionStopEffect* VHActionStopEffect::reverse() const { return clone(); }
