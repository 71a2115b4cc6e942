#pragma once
// Keyed values of one animation, one property each. A timeline poses the
// skeleton at a time with a blend weight `alpha` (1 replaces the current
// value, less mixes toward the keyed value). Frames are sorted by time.
#include <string>
#include <vector>

#include "skeleton/Event.h"

namespace skeleton {

class Skeleton;

enum class TimelineType { Rotate, Translate, Scale, Shear, Attachment, Color, Event, DrawOrder };

class Timeline {
 public:
  virtual ~Timeline() = default;
  virtual TimelineType type() const = 0;
  virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
  // Time of the last key.
  virtual float lastTime() const = 0;
};

// How values run from one key to the next.
struct Curve {
  enum class Kind { Linear, Stepped, Bezier };
  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Maps the linear fraction 0..1 between two keys to the eased fraction.
  float ease(float fraction) const;
};

// Rotate (x holds the angle), translate, scale or shear of one bone.
class BoneTimeline : public Timeline {
 public:
  struct Frame {
    float time = 0, x = 0, y = 0;
    Curve curve;  // toward the next frame
  };
  BoneTimeline(TimelineType type, int boneIndex) : m_type(type), boneIndex(boneIndex) {}
  TimelineType type() const override { return m_type; }
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  float lastTime() const override { return frames.empty() ? 0 : frames.back().time; }

 private:
  TimelineType m_type;

 public:
  int boneIndex;
  std::vector<Frame> frames;
};

class ColorTimeline : public Timeline {
 public:
  struct Frame {
    float time = 0, r = 1, g = 1, b = 1, a = 1;
    Curve curve;
  };
  explicit ColorTimeline(int slotIndex) : slotIndex(slotIndex) {}
  TimelineType type() const override { return TimelineType::Color; }
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  float lastTime() const override { return frames.empty() ? 0 : frames.back().time; }

  int slotIndex;
  std::vector<Frame> frames;
};

class AttachmentTimeline : public Timeline {
 public:
  struct Frame {
    float time = 0;
    std::string name;  // empty: the slot shows nothing
  };
  explicit AttachmentTimeline(int slotIndex) : slotIndex(slotIndex) {}
  TimelineType type() const override { return TimelineType::Attachment; }
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  float lastTime() const override { return frames.empty() ? 0 : frames.back().time; }

  int slotIndex;
  std::vector<Frame> frames;
};

// Events do not pose; the animation state collects them as time passes.
class EventTimeline : public Timeline {
 public:
  TimelineType type() const override { return TimelineType::Event; }
  void apply(Skeleton&, float, float) const override {}
  float lastTime() const override { return frames.empty() ? 0 : frames.back().time; }

  std::vector<Event> frames;  // the keys, by time
};

class DrawOrderTimeline : public Timeline {
 public:
  struct Frame {
    float time = 0;
    std::vector<int> order;  // slot indices back to front; empty: setup order
  };
  TimelineType type() const override { return TimelineType::DrawOrder; }
  void apply(Skeleton& skeleton, float time, float alpha) const override;
  float lastTime() const override { return frames.empty() ? 0 : frames.back().time; }

  std::vector<Frame> frames;
};

}  // namespace skeleton
