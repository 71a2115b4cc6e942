/*
 * Builds the bones and slots of one skeleton from shared data and manages their pose, draw order
 * and skin. The bone and slot vectors run parallel to those in the data, so an index found there
 * by name also picks the instance here. The draw order points into the slots, and the current skin
 * is borrowed, not owned. After bones are posed, updateWorldTransform must run before getBounds
 * can reflect the change.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cfloat>

#include "skeleton/MeshAttachment.h"
#include "skeleton/RegionAttachment.h"

namespace skeleton {

Skeleton::Skeleton(const SkeletonData& data) : m_data(data) {
  m_bones.reserve(data.bones.size());
  for (const auto& boneData : data.bones) {
    // Bones are listed parents first, so the parent already exists.
    Bone* parent = boneData->parent ? m_bones[static_cast<size_t>(boneData->parent->index)].get() : nullptr;
    m_bones.push_back(std::make_unique<Bone>(*boneData, parent));
  }
  m_slots.reserve(data.slots.size());
  for (const auto& slotData : data.slots) {
    Bone& bone = *m_bones[static_cast<size_t>(slotData->bone->index)];
    m_slots.push_back(std::make_unique<Slot>(*slotData, bone, *this));
  }
  // The order matters: slots are bound to bones made above, the setup pose needs both lists, and
  // the world transforms are worked out from the posed bones.
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (auto& bone : m_bones) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  // Refilling the list from m_slots undoes any reordering, since the slots are stored in setup
  // order.
  m_drawOrder.clear();
  for (auto& slot : m_slots) {
    m_drawOrder.push_back(slot.get());
    slot->setToSetupPose();
  }
}

void Skeleton::updateWorldTransform() {
  for (auto& bone : m_bones) bone->updateWorldTransform(x, y);
}

Bone* Skeleton::findBone(std::string_view name) const {
  int index = m_data.findBoneIndex(name);
  return index < 0 ? nullptr : m_bones[static_cast<size_t>(index)].get();
}

Slot* Skeleton::findSlot(std::string_view name) const {
  int index = m_data.findSlotIndex(name);
  return index < 0 ? nullptr : m_slots[static_cast<size_t>(index)].get();
}

bool Skeleton::setSkin(std::string_view name) {
  if (name.empty()) {
    setSkin(static_cast<const Skin*>(nullptr));
    return true;
  }
  const Skin* skin = m_data.findSkin(name);
  if (!skin) return false;
  setSkin(skin);
  return true;
}

void Skeleton::setSkin(const Skin* skin) {
  if (skin == m_skin) return;
  if (skin) {
    for (auto& slot : m_slots) {
      const int index = slot->data.index;
      const Attachment* shown = slot->attachment();
      if (m_skin) {
        // The pointers are compared, not just the names: a slot showing something from the default
        // skin or set by hand keeps it, even if the old skin has an attachment of that name. A
        // slot also keeps its attachment when the new skin has no replacement.
        if (shown && m_skin->getAttachment(index, shown->name()) == shown) {
          if (const Attachment* replacement = skin->getAttachment(index, shown->name()))
            slot->setAttachment(replacement);
        }
      } else if (!slot->data.attachmentName.empty()) {
        if (const Attachment* setup = skin->getAttachment(index, slot->data.attachmentName)) slot->setAttachment(setup);
      }
    }
  }
  // Stored last because the loop still looks up the old skin through m_skin.
  m_skin = skin;
}

const Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (m_skin)
    if (const Attachment* attachment = m_skin->getAttachment(slotIndex, name)) return attachment;
  return m_data.defaultSkin ? m_data.defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

const Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view name) const {
  int index = m_data.findSlotIndex(slotName);
  return index < 0 ? nullptr : getAttachment(index, name);
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
  Slot* slot = findSlot(slotName);
  if (!slot) return false;
  if (name.empty()) {
    slot->setAttachment(nullptr);
    return true;
  }
  const Attachment* attachment = getAttachment(slot->data.index, name);
  if (!attachment) return false;
  slot->setAttachment(attachment);
  return true;
}

bool Skeleton::getBounds(float& outX, float& outY, float& outWidth, float& outHeight) const {
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  std::vector<float> vertices;
  for (const Slot* slot : m_drawOrder) {
    const Attachment* attachment = slot->attachment();
    if (!attachment) continue;
    if (attachment->type() == AttachmentType::Region) {
      vertices.resize(8);
      static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->bone, vertices.data());
    } else if (attachment->type() == AttachmentType::Mesh) {
      const auto* mesh = static_cast<const MeshAttachment*>(attachment);
      vertices.resize(static_cast<size_t>(mesh->worldVerticesLength));
      mesh->computeWorldVertices(*slot, vertices.data());
    } else {
      continue;
    }
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
      minX = std::min(minX, vertices[i]);
      maxX = std::max(maxX, vertices[i]);
      minY = std::min(minY, vertices[i + 1]);
      maxY = std::max(maxY, vertices[i + 1]);
    }
  }
  // The limits start inverted, so they are still inverted if no vertex was seen. Corners from
  // (-10, 5) to (30, 25) give x -10, y 5, width 40 and height 20.
  if (minX > maxX) {
    outX = outY = outWidth = outHeight = 0;
    return false;
  }
  outX = minX;
  outY = minY;
  outWidth = maxX - minX;
  outHeight = maxY - minY;
  return true;
}

}  // namespace skeleton
