#include "skeleton/Slot.h"

#include "skeleton/Skeleton.h"

namespace skeleton {

void Slot::setToSetupPose() {
  color = data.color;
  m_attachment = data.attachmentName.empty() ? nullptr : skeleton.getAttachment(data.index, data.attachmentName);
}

}  // namespace skeleton
