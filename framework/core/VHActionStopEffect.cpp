/*
 * Stops one sound effect, chosen by id at creation, when update runs; the target plays no part,
 * and reversing yields another stop because a stopped effect is not restarted.
 */
#include "framework/core/VHActionStopEffect.h"

#include "bridge/VHUtils.h"

VHActionStopEffect* VHActionStopEffect::create(unsigned int effectId) {
  return engine::createObject<VHActionStopEffect>(effectId);
}

bool VHActionStopEffect::init(unsigned int effectId) {
  m_effectId = effectId;
  return true;
}

void VHActionStopEffect::update(float) { VHUtils::stopEffect(static_cast<int>(m_effectId)); }

VHActionStopEffect* VHActionStopEffect::clone() const { return create(m_effectId); }

VHActionStopEffect* VHActionStopEffect::reverse() const { return clone(); }
