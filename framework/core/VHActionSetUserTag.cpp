/*
 * Stores a user tag at creation and writes it in update, looking up the target's mixin at that
 * moment, so one action carries no link to a particular mixin.
 */
#include "framework/core/VHActionSetUserTag.h"

#include "engine/Node.h"
#include "framework/core/VHBase.h"

VHActionSetUserTag* VHActionSetUserTag::create(float userTag) {
  return engine::createObject<VHActionSetUserTag>(userTag);
}

bool VHActionSetUserTag::init(float userTag) {
  m_userTag = userTag;
  return true;
}

void VHActionSetUserTag::update(float) {
  if (VHBase* base = VHBase::convertToVHBase(m_target)) base->setUserTag(m_userTag);
}

VHActionSetUserTag* VHActionSetUserTag::clone() const { return create(m_userTag); }

VHActionSetUserTag* VHActionSetUserTag::reverse() const { return clone(); }
