// The every-frame work of VHSkeletonAnimation: nodes bound to bones and
// slot opacity fades.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bridge/VHLog.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonAnimationParts.h"
#include "skeleton/Skeleton.h"

using engine::Node;
using engine::Vec2;

namespace {

float rotationAbove(const Node* node) {
  float sum = 0;
  for (const Node* n = node; n; n = n->getParent()) sum += n->getRotation();
  return sum;
}

Vec2 scaleAbove(const Node* node) {
  Vec2 product(1, 1);
  for (const Node* n = node; n; n = n->getParent()) {
    product.x *= n->getScaleX();
    product.y *= n->getScaleY();
  }
  return product;
}

uint8_t opacityOf(const skeleton::Slot& slot) { return static_cast<uint8_t>(static_cast<int>(slot.color.a * 255)); }

}  // namespace

void VHSkeletonAnimation::update(float dt) {
  SkeletonNode::update(dt);
  applyBindings();
  if (dt > 0) applyFades(dt);
}

// ---- bindings ----

bool VHSkeletonAnimation::addBinding(Node* node, skeleton::Bone& bone, const Vec2& offset, bool followRotation,
                                     float angle, bool followScale, float scaleFactor,
                                     const skeleton::RegionAttachment* attachment) {
  skeleton::Bone* root = getSkeleton()->findBone("root");
  if (!root) {
    vhlog::error("bind node refused: the skeleton has no root bone");
    return false;
  }
  // Following itself or a node that carries it would feed its own position
  // back, and the binding's hold would keep both alive.
  for (const Node* n = this; n; n = n->getParent()) {
    if (n == node) {
      vhlog::error("bind node refused: it carries the skeleton");
      return false;
    }
  }
  Binding binding;
  binding.node = node;
  binding.root = root;
  binding.bone = &bone;
  binding.offset = offset;
  binding.followRotation = followRotation;
  binding.angle = angle;
  binding.followScale = followScale;
  binding.scaleFactor = scaleFactor;
  binding.attachment = attachment;
  m_bindings.push_back(std::move(binding));
  return true;
}

bool VHSkeletonAnimation::bindNodeToBone(Node* node, const std::string& boneName, const Vec2& offset,
                                         bool followRotation, float angle, bool followScale, float scaleFactor) {
  skeleton::Bone* bone = findBone(boneName);
  if (!node || !bone) return false;
  return addBinding(node, *bone, offset, followRotation, angle, followScale, scaleFactor, nullptr);
}

bool VHSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName, const char* attachmentName,
                                                   bool followRotation, bool followScale, const Vec2& offset,
                                                   float angle, float scaleFactor) {
  skeleton::Slot* slot = findSlot(slotName);
  if (!node || !slot) return false;
  const skeleton::Attachment* attachment = chooseAttachment(*slot, attachmentName);
  if (!attachment || attachment->type() != skeleton::AttachmentType::Region) return false;
  return addBinding(node, slot->bone, offset, followRotation, angle, followScale, scaleFactor,
                    static_cast<const skeleton::RegionAttachment*>(attachment));
}

bool VHSkeletonAnimation::bindNodeToSlotAttachment(Node* node, const std::string& slotName, bool followRotation,
                                                   bool followScale, const Vec2& offset, float angle,
                                                   float scaleFactor) {
  return bindNodeToSlotAttachment(node, slotName, nullptr, followRotation, followScale, offset, angle, scaleFactor);
}

void VHSkeletonAnimation::removeBindNode(Node* node) {
  auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                            [node](const Binding& binding) { return binding.node == node; });
  if (found != m_bindings.end()) m_bindings.erase(found);
}

const skeleton::Attachment* VHSkeletonAnimation::chooseAttachment(const skeleton::Slot& slot,
                                                                  const char* attachmentName) const {
  const skeleton::Skeleton* skeleton = getSkeleton();
  const int index = slot.data.index;
  if (attachmentName) {
    if (const skeleton::Attachment* named = skeleton->getAttachment(index, attachmentName)) return named;
  }
  if (slot.attachment()) return slot.attachment();
  if (slot.data.attachmentName.empty()) return nullptr;
  return skeleton->getAttachment(index, slot.data.attachmentName);
}

void VHSkeletonAnimation::applyBindings() {
  // Bindings that are the last holders of their node: the node has gone
  // from everywhere else, so they go (and the node with them).
  std::map<const Node*, unsigned> holds;
  for (const Binding& binding : m_bindings) ++holds[binding.node.get()];
  m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                  [&holds](const Binding& binding) {
                                    return binding.node->getReferenceCount() <= holds[binding.node.get()];
                                  }),
                   m_bindings.end());
  if (m_bindings.empty()) return;

  bool haveRotation = false, haveScale = false;
  float ownRotation = 0;
  Vec2 ownScale;
  // Setting a bound node's place runs no user code, so the list stays put.
  for (const Binding& binding : m_bindings) {
    Node* node = binding.node.get();
    Node* parent = node->getParent();
    if (!parent) continue;
    const skeleton::Bone& root = *binding.root;
    const skeleton::Bone& bone = *binding.bone;
    const skeleton::RegionAttachment* attachment = binding.attachment;

    Vec2 local;
    if (attachment) {
      bone.localToWorld(attachment->x, attachment->y, local.x, local.y);
      local += Vec2(root.worldX, root.worldY) + binding.offset;
    } else {
      local = Vec2(root.worldX + bone.worldX, root.worldY + bone.worldY) + binding.offset;
    }
    node->setPosition(parent->convertToNodeSpace(convertToWorldSpace(local)));

    if (binding.followRotation) {
      if (!haveRotation) {
        ownRotation = rotationAbove(this);
        haveRotation = true;
      }
      float angle = -bone.worldRotationX() - root.worldRotationX() + binding.angle;
      if (attachment) angle -= attachment->rotation;
      node->setRotation(angle + ownRotation - rotationAbove(parent));
    }

    if (binding.followScale) {
      if (!haveScale) {
        ownScale = scaleAbove(this);
        haveScale = true;
      }
      float sx = bone.worldScaleX() * root.worldScaleX();
      float sy = bone.worldScaleY() * root.worldScaleY();
      if (attachment) {
        sx *= attachment->scaleX;
        sy *= attachment->scaleY;
      }
      const Vec2 theirs = scaleAbove(parent);
      // A parent of scale 0 shows nothing; leave the scale as it is.
      if (theirs.x != 0 && theirs.y != 0) {
        node->setScaleX(sx * ownScale.x / theirs.x * binding.scaleFactor);
        node->setScaleY(sy * ownScale.y / theirs.y * binding.scaleFactor);
      }
    }
  }
}

// ---- slot opacity and fades ----

void VHSkeletonAnimation::setSlotOpacity(const std::string& slotName, uint8_t opacity) {
  if (skeleton::Slot* slot = findSlot(slotName)) slot->color.a = opacity / 255.0f;
}

uint8_t VHSkeletonAnimation::getSlotOpacity(const std::string& slotName) const {
  const skeleton::Slot* slot = findSlot(slotName);
  return slot ? opacityOf(*slot) : 255;
}

void VHSkeletonAnimation::slotFadeTo(const std::string& slotName, float duration, uint8_t opacity) {
  skeleton::Slot* slot = findSlot(slotName);
  if (!slot || !(duration > 0) || opacity == opacityOf(*slot)) return;
  stopSlotFadeTo(slotName);
  SlotFade fade;
  fade.slot = slot;
  fade.target = opacity / 255.0f;
  fade.speed = (fade.target - slot->color.a) / duration;
  m_fades.push_back(fade);
}

void VHSkeletonAnimation::stopSlotFadeTo(const std::string& slotName) {
  const skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return;
  m_fades.erase(
      std::remove_if(m_fades.begin(), m_fades.end(), [slot](const SlotFade& fade) { return fade.slot == slot; }),
      m_fades.end());
}

void VHSkeletonAnimation::clearSlotFadeTo() { m_fades.clear(); }

void VHSkeletonAnimation::applyFades(float dt) {
  std::vector<bool> finished(m_fades.size(), false);
  for (size_t i = 0; i < m_fades.size(); ++i) {
    SlotFade& fade = m_fades[i];
    float alpha = fade.slot->color.a + fade.speed * dt;
    // A fade whose alpha already sat on the target (the opacity test cuts
    // to whole steps) has no speed and ends here rather than never.
    finished[i] =
        (fade.speed > 0 && alpha >= fade.target) || (fade.speed < 0 && alpha <= fade.target) || fade.speed == 0;
    if (finished[i]) alpha = fade.target;
    fade.slot->color.a = alpha;
  }
  size_t kept = 0;
  for (size_t i = 0; i < m_fades.size(); ++i)
    if (!finished[i]) m_fades[kept++] = m_fades[i];
  m_fades.resize(kept);
}
