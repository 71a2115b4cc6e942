#include "skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

// Index of the last frame at or before `time`; -1 before the first frame.
template <typename Frames>
int frameAt(const Frames& frames, float time) {
  auto after =
      std::upper_bound(frames.begin(), frames.end(), time, [](float t, const auto& frame) { return t < frame.time; });
  return static_cast<int>(after - frames.begin()) - 1;
}

// The eased fraction between frame i and i + 1 at `time`.
template <typename Frames>
float fractionAt(const Frames& frames, int i, float time) {
  const auto& from = frames[static_cast<size_t>(i)];
  const auto& to = frames[static_cast<size_t>(i) + 1];
  const float span = to.time - from.time;
  float fraction = span > 0 ? (time - from.time) / span : 1;
  return from.curve.ease(std::clamp(fraction, 0.0f, 1.0f));
}

// Wraps an angle difference into (-180, 180].
float shortestAngle(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

float Curve::ease(float fraction) const {
  switch (kind) {
    case Kind::Linear: return fraction;
    case Kind::Stepped: return fraction < 1 ? 0 : 1;
    case Kind::Bezier: break;
  }
  // Cubic from (0,0) to (1,1) with control points (cx1,cy1), (cx2,cy2):
  // solve x(s) = fraction by bisection (x is monotonic for cx in 0..1),
  // then return y(s).
  const float x1 = std::clamp(cx1, 0.0f, 1.0f), x2 = std::clamp(cx2, 0.0f, 1.0f);
  auto bezier = [](float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
  };
  float low = 0, high = 1, s = fraction;
  for (int i = 0; i < 30; ++i) {
    s = (low + high) / 2;
    if (bezier(x1, x2, s) < fraction)
      low = s;
    else
      high = s;
  }
  return bezier(cy1, cy2, s);
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  if (frames.empty()) return;
  Bone& bone = *skeleton.bones()[static_cast<size_t>(boneIndex)];
  const BoneData& setup = bone.data;
  const int i = frameAt(frames, time);
  float x, y;
  if (i < 0) {
    x = frames.front().x;
    y = frames.front().y;
  } else if (i + 1 >= static_cast<int>(frames.size())) {
    x = frames.back().x;
    y = frames.back().y;
  } else {
    const float f = fractionAt(frames, i, time);
    const Frame& from = frames[static_cast<size_t>(i)];
    const Frame& to = frames[static_cast<size_t>(i) + 1];
    x = m_type == TimelineType::Rotate ? from.x + shortestAngle(to.x - from.x) * f : from.x + (to.x - from.x) * f;
    y = from.y + (to.y - from.y) * f;
  }
  switch (m_type) {
    case TimelineType::Rotate: bone.rotation += shortestAngle(setup.rotation + x - bone.rotation) * alpha; break;
    case TimelineType::Translate:
      bone.x += (setup.x + x - bone.x) * alpha;
      bone.y += (setup.y + y - bone.y) * alpha;
      break;
    case TimelineType::Scale:
      // Keys multiply the setup scale.
      bone.scaleX += (setup.scaleX * x - bone.scaleX) * alpha;
      bone.scaleY += (setup.scaleY * y - bone.scaleY) * alpha;
      break;
    case TimelineType::Shear:
      bone.shearX += (setup.shearX + x - bone.shearX) * alpha;
      bone.shearY += (setup.shearY + y - bone.shearY) * alpha;
      break;
    default: break;
  }
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  if (frames.empty()) return;
  Slot& slot = *skeleton.slots()[static_cast<size_t>(slotIndex)];
  const int i = std::max(frameAt(frames, time), 0);
  Frame value = frames[static_cast<size_t>(i)];
  if (i + 1 < static_cast<int>(frames.size()) && time >= frames.front().time) {
    const float f = fractionAt(frames, i, time);
    const Frame& to = frames[static_cast<size_t>(i) + 1];
    value.r += (to.r - value.r) * f;
    value.g += (to.g - value.g) * f;
    value.b += (to.b - value.b) * f;
    value.a += (to.a - value.a) * f;
  }
  slot.color.r += (value.r - slot.color.r) * alpha;
  slot.color.g += (value.g - slot.color.g) * alpha;
  slot.color.b += (value.b - slot.color.b) * alpha;
  slot.color.a += (value.a - slot.color.a) * alpha;
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
  const int i = frameAt(frames, time);
  if (i < 0) return;  // before the first key the slot keeps what it shows
  Slot& slot = *skeleton.slots()[static_cast<size_t>(slotIndex)];
  const std::string& name = frames[static_cast<size_t>(i)].name;
  slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slotIndex, name));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float) const {
  const int i = frameAt(frames, time);
  if (i < 0) return;
  const std::vector<int>& order = frames[static_cast<size_t>(i)].order;
  std::vector<Slot*>& drawOrder = skeleton.drawOrder();
  const auto& slots = skeleton.slots();
  drawOrder.resize(slots.size());
  for (size_t k = 0; k < slots.size(); ++k)
    drawOrder[k] = slots[order.empty() ? k : static_cast<size_t>(order[k])].get();
}

}  // namespace skeleton
