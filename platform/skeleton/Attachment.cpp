/*
 * Places an attachment's vertices in skeleton space, through the slot's bone when `bones` is empty
 * and through a weighted blend of several bones otherwise.
 */
#include "skeleton/Attachment.h"

#include "skeleton/Skeleton.h"

namespace skeleton {

void VertexAttachment::computeWorldVertices(const Slot& slot, float* out) const {
  if (bones.empty()) {
    const Bone& bone = slot.bone;
    for (int i = 0; i + 1 < worldVerticesLength; i += 2)
      bone.localToWorld(vertices[static_cast<size_t>(i)], vertices[static_cast<size_t>(i) + 1], out[i], out[i + 1]);
    return;
  }
  // Each vertex is the weighted sum of its position in every influencing bone.
  const auto& skeletonBones = slot.skeleton.bones();
  // b and v walk both arrays in step: a vertex stored as 2, 0, 3 blends bones 0 and 3, moving b by
  // 3 and v by 6. Weights are used as given, without normalising.
  size_t b = 0, v = 0;
  for (int i = 0; i + 1 < worldVerticesLength; i += 2) {
    float wx = 0, wy = 0;
    int count = bones[b++];
    for (int k = 0; k < count; ++k, ++b, v += 3) {
      const Bone& bone = *skeletonBones[static_cast<size_t>(bones[b])];
      float px, py;
      bone.localToWorld(vertices[v], vertices[v + 1], px, py);
      wx += px * vertices[v + 2];
      wy += py * vertices[v + 2];
    }
    out[i] = wx;
    out[i + 1] = wy;
  }
}

}  // namespace skeleton
