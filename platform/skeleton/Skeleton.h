#pragma once
// A posable instance of shared skeleton data. The skeleton holds bones and
// slots of its own and points into the data (and, through it, the atlas):
// the data must outlive it. Main thread only, like the node that owns it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"

namespace skeleton {

class Skeleton {
 public:
  // Starts in the setup pose, with the default skin's attachments shown and
  // world transforms computed.
  explicit Skeleton(const SkeletonData& data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return m_data; }
  const std::vector<std::unique_ptr<Bone>>& bones() const { return m_bones; }
  const std::vector<std::unique_ptr<Slot>>& slots() const { return m_slots; }
  // Slots back to front; animations with draw-order keys reorder it.
  const std::vector<Slot*>& drawOrder() const { return m_drawOrder; }
  std::vector<Slot*>& drawOrder() { return m_drawOrder; }

  // Position of the root bone's origin, and a colour that tints every slot.
  float x = 0, y = 0;
  engine::Color4F color;

  void setToSetupPose();
  void setBonesToSetupPose();
  // Colours, setup attachments and the setup draw order.
  void setSlotsToSetupPose();
  // World transforms of all bones, parents first.
  void updateWorldTransform();

  Bone* rootBone() const { return m_bones.empty() ? nullptr : m_bones.front().get(); }
  Bone* findBone(std::string_view name) const;
  Slot* findSlot(std::string_view name) const;
  int findSlotIndex(std::string_view name) const { return m_data.findSlotIndex(name); }

  const Skin* skin() const { return m_skin; }
  // By name; "" clears the skin. False (and no change) for an unknown name.
  bool setSkin(std::string_view name);
  // Every slot showing an attachment of the old skin is given the new skin's
  // attachment of the same name. Without an old skin, slots whose setup
  // attachment the new skin holds take it. Null clears the skin; the shown
  // attachments stay.
  void setSkin(const Skin* skin);

  // From the current skin, then the default skin; null when neither has it.
  const Attachment* getAttachment(int slotIndex, std::string_view name) const;
  const Attachment* getAttachment(std::string_view slotName, std::string_view name) const;
  // "" shows nothing. False when the slot or the attachment is unknown.
  bool setAttachment(std::string_view slotName, std::string_view name);

  // Axis-aligned box of the region and mesh attachments shown, in skeleton
  // space. False (and zeros) when nothing is shown.
  bool getBounds(float& outX, float& outY, float& outWidth, float& outHeight) const;

 private:
  const SkeletonData& m_data;
  std::vector<std::unique_ptr<Bone>> m_bones;
  std::vector<std::unique_ptr<Slot>> m_slots;
  std::vector<Slot*> m_drawOrder;
  const Skin* m_skin = nullptr;
};

}  // namespace skeleton
