#pragma once
// A polygon that is not drawn: hit areas, tested through SkeletonBounds.
#include "skeleton/Attachment.h"

namespace skeleton {

class BoundingBoxAttachment : public VertexAttachment {
 public:
  explicit BoundingBoxAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::BoundingBox) {}
};

}  // namespace skeleton
