/*
 * Poses a sprite's model nodes from an animation's channels. Starting resolves each channel's node
 * name to an index once; each update then samples the channels at the current time and writes the
 * poses through those indices.
 */
#include "engine/Animate3D.h"

#include "engine/Animation3D.h"
#include "engine/InitCreate.h"
#include "engine/ModelLoader.h"
#include "engine/Sprite3D.h"

namespace engine {

Animate3D* Animate3D::create(Animation3D* animation) {
  // Checked here because the duration is read from the animation before init can refuse a null
  // one.
  return animation ? create(animation, 0, animation->getDuration()) : nullptr;
}

Animate3D* Animate3D::create(Animation3D* animation, float from, float duration) {
  return createInitialised<Animate3D>([&](Animate3D* a) { return a->init(animation, from, duration); });
}

bool Animate3D::init(Animation3D* animation, float from, float duration) {
  if (!animation) return false;
  m_animation = animation;
  m_from = from;
  return initWithDuration(duration);
}

Animate3D* Animate3D::clone() const { return create(m_animation.get(), m_from, getDuration()); }

Animate3D* Animate3D::reverse() const { return clone(); }

void Animate3D::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // A rerun would otherwise append a second set of indices. Position i must stay the index for
  // channel i, because update() uses i for both.
  m_nodes.clear();
  auto* sprite = dynamic_cast<Sprite3D*>(target);
  for (size_t i = 0; i < m_animation->getChannelCount(); ++i)
    m_nodes.push_back(sprite ? sprite->getModelNodeIndex(m_animation->getChannelNode(i)) : -1);
}

void Animate3D::update(float t) {
  auto* sprite = dynamic_cast<Sprite3D*>(m_target);
  if (!sprite) return;
  // With a start of 2 and a duration of 3, t = 0.5 samples at 3.5 seconds.
  const float time = m_from + t * getDuration();
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    const ModelNodeData* rest = sprite->getModelNodeRest(m_nodes[i]);
    // Channels without a rest pose to start from are skipped, and the others still play.
    if (!rest) continue;
    // Sampling leaves parts without keys as they are, so the rest pose fills them in instead of
    // the last frame's values.
    Vec3 translation = rest->translation, scale = rest->scale;
    Quaternion rotation = rest->rotation;
    m_animation->sample(i, time, &translation, &rotation, &scale);
    sprite->setModelNodePose(m_nodes[i], translation, rotation, scale);
  }
}

}  // namespace engine
