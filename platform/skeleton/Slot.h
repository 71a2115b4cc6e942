#pragma once
// One posed slot: the colour and the attachment it shows now. The slot does
// not own its attachment (a skin or the node does).
#include "engine/Color.h"
#include "skeleton/SlotData.h"

namespace skeleton {

class Attachment;
class Bone;
class Skeleton;

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone, Skeleton& skeleton)
      : data(data), bone(bone), skeleton(skeleton), color(data.color) {}

  const SlotData& data;
  Bone& bone;
  Skeleton& skeleton;
  engine::Color4F color;

  const Attachment* attachment() const { return m_attachment; }
  void setAttachment(const Attachment* attachment) { m_attachment = attachment; }
  // Setup colour, and the setup attachment looked up through the skeleton's skins.
  void setToSetupPose();

 private:
  const Attachment* m_attachment = nullptr;
};

}  // namespace skeleton
