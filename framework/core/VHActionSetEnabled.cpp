/*
 * Carries an enabled flag and a reach to the target's touch mixin, which is looked up only when
 * update runs.
 */
#include "framework/core/VHActionSetEnabled.h"

#include "engine/Node.h"
#include "framework/core/VHBase.h"

VHActionSetEnabled* VHActionSetEnabled::create(bool enabled, bool recursive) {
  return engine::createObject<VHActionSetEnabled>(enabled, recursive);
}

bool VHActionSetEnabled::init(bool enabled, bool recursive) {
  m_enabled = enabled;
  m_recursive = recursive;
  return true;
}

void VHActionSetEnabled::update(float) {
  if (VHBase* base = VHBase::convertToVHBase(m_target)) base->setEnabled(m_enabled, m_recursive);
}

VHActionSetEnabled* VHActionSetEnabled::clone() const { return create(m_enabled, m_recursive); }

// Flips the flag without regard to the earlier state: reversing a disable enables even a target
// that was disabled beforehand.
VHActionSetEnabled* VHActionSetEnabled::reverse() const { return create(!m_enabled, m_recursive); }
