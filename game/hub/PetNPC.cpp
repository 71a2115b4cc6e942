/*
 * Builds a pet beside its hole and lets one action sequence on the skeleton drive its whole life.
 * The sequence moves the state from rising to up to sinking and ends by calling the delegate.
 * hitEnable reads that state, so whether a hit counts depends on how far the sequence has come.
 * init must succeed before the pet is used, and the touch layer must be set before a hit can land.
 */
#include "game/hub/PetNPC.h"

#include <algorithm>
#include <cstdio>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/hub/PetNPCDelegate.h"
#include "skeleton/Animation.h"

PetNPC* PetNPC::create(_npcType kind, engine::Node* hole, PetNPCDelegate* delegate) {
  return engine::createObject<PetNPC>(kind, hole, delegate);
}

std::string PetNPC::skeletonFile(_npcType kind) {
  switch (kind) {
    case kNpcNotWanted: return kNotWantedSkeleton;
    case kNpcBomb: return kBombSkeleton;
    case kNpcWanted:
    default: {
      char path[64];
      // The remainder picks the file: a draw of 517 gives 2 + 1 = 3, hence pet03.
      std::snprintf(path, sizeof path, kWantedSkeleton, 2 + VHUtils::randomInt(1000) % 2);
      return path;
    }
  }
}

PetNPC::~PetNPC() {
  if (!m_skeleton) return;
  // The pet usually ends inside an action of its own skeleton: the frame's
  // pool keeps the node's memory until that step has returned.
  m_skeleton->retain();
  m_skeleton->autorelease();
  m_skeleton->removeFromParentAndCleanup(true);
}

bool PetNPC::init(_npcType kind, engine::Node* hole, PetNPCDelegate* delegate) {
  m_delegate = delegate;
  m_type = kind;
  if (!hole || !hole->getParent()) {
    vhlog::error("%s: %s", "PetNPC::init", "no hole to rise in");
    return false;
  }
  const std::string file = skeletonFile(kind);
  m_skeleton = VHSkeletonAnimation::createWithFile(file, 1.0f);
  if (!m_skeleton) {
    vhlog::error("%s: %s %s", "PetNPC::init", "no skeleton", file.c_str());
    return false;
  }
  const engine::Vec2 home = hole->getPosition();
  // A hole at y = 400 puts the start and end of the pet's path at y = 130.
  const engine::Vec2 below(home.x, home.y - kDepth);
  m_skeleton->setSavedPosition(home);
  m_skeleton->setPosition(below);
  // Sharing the hole's parent lets the hole's position be used without conversion.
  hole->getParent()->addChild(m_skeleton.get(), hole->getLocalZOrder());

  // An idle animation of 1.8 s still gives 2.5 s up; one of 3.2 s gives 3.2 s.
  const float upSeconds = std::max(kMinUpSeconds, animationSeconds(kIdleAnimation));
  // The sequence belongs to the skeleton: a hit stops it, and leaving the
  // stage cleans it up, so the pet is never told to finish twice.
  m_skeleton->runAction(engine::Sequence::create(
      engine::MoveTo::create(kMoveSeconds, home), engine::CallFunc::create([this] {
        m_skeleton->playAnimation(kIdleAnimation, true, 0);
        m_state = kNpcUp;
      }),
      engine::DelayTime::create(upSeconds), engine::CallFunc::create([this] { m_state = kNpcSinking; }),
      engine::MoveTo::create(kMoveSeconds, below), engine::CallFunc::create([this] {
        if (m_delegate) m_delegate->moveFinish(this);
      })));
  return true;
}

float PetNPC::animationSeconds(const char* name) const {
  const skeleton::Animation* animation = m_skeleton ? m_skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0.0f;
}

bool PetNPC::hitEnable(const engine::Vec2& worldPoint) const {
  // The state turns to sinking before the downward move starts, so a pet on its way down can't be
  // hit.
  if (m_state != kNpcUp || !m_touchLayer) return false;
  const engine::Vec2 local = m_touchLayer->convertToNodeSpace(worldPoint);
  const engine::Size size = m_touchLayer->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}
