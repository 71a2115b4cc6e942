#pragma once
// A node animation of a model file: per model node, keys of translation,
// rotation and scale over the animation's duration in seconds. Played on a
// 3D sprite by Animate3D.
#include <memory>
#include <string>

#include "engine/Math3D.h"
#include "engine/Ref.h"

namespace engine {

struct AnimationChannelData;
struct AnimationData;

class Animation3D : public Ref {
 public:
  // The animation `name` of the file; an empty name gives the file's default
  // animation, which is its first. Null (one log line) when the file does
  // not load or has no such animation.
  static Animation3D* create(const std::string& file, const std::string& name = "");
  Animation3D();
  ~Animation3D() override;
  bool init(const std::string& file, const std::string& name);

  const std::string& getName() const;
  float getDuration() const;
  size_t getChannelCount() const;
  const std::string& getChannelNode(size_t channel) const;
  // The channel's pose at `time` (clamped to its keys). What a channel has
  // no keys for keeps the value passed in.
  void sample(size_t channel, float time, Vec3* translation, Quaternion* rotation, Vec3* scale) const;

 private:
  std::unique_ptr<AnimationData> m_data;
};

}  // namespace engine
