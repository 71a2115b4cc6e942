/*
 * Wraps animation data loaded from a model file and samples it by time. Each channel holds
 * separate key lists for translation, rotation and scale, and one template interpolates them all,
 * with the blend overloads choosing the method for the value type.
 */
#include "engine/Animation3D.h"

#include <algorithm>

#include "engine/InitCreate.h"
#include "engine/ModelLoader.h"

namespace engine {
namespace {

Vec3 blend(const Vec3& a, const Vec3& b, float t) { return lerp(a, b, t); }
// Slerp keeps the rotation at unit length and an even speed, which blending the components would
// not.
Quaternion blend(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::slerp(a, b, t); }

template <typename T>
void sampleKeys(const std::vector<AnimationKey<T>>& keys, float time, T* out) {
  if (keys.empty()) return;
  if (time <= keys.front().time) {
    *out = keys.front().value;
    return;
  }
  if (time >= keys.back().time) {
    *out = keys.back().value;
    return;
  }
  // Finds the first key later than `time`, which needs keys sorted by time. The two checks above
  // leave `time` strictly inside the range, so `next` is neither the first key nor the end, and
  // `prev` exists. With keys at 0, 1 and 3, time 2 falls between 1 and 3 and blends at 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey<T>& key) { return t < key.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  *out = blend(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0f);
}

}  // namespace

Animation3D* Animation3D::create(const std::string& file, const std::string& name) {
  return createInitialised<Animation3D>([&](Animation3D* a) { return a->init(file, name); });
}

Animation3D::Animation3D() = default;
// Defined here because deleting through the unique_ptr needs the full AnimationData type, which
// the header only declares.
Animation3D::~Animation3D() = default;

bool Animation3D::init(const std::string& file, const std::string& name) {
  m_data = ModelLoader::loadAnimation(file, name);
  // The getters read m_data without a check, so they may be called only after init has succeeded.
  return m_data != nullptr;
}

const std::string& Animation3D::getName() const { return m_data->name; }
float Animation3D::getDuration() const { return m_data->duration; }
size_t Animation3D::getChannelCount() const { return m_data->channels.size(); }
// The index must be below getChannelCount(); sample(), by contrast, ignores one out of range.
const std::string& Animation3D::getChannelNode(size_t channel) const { return m_data->channels[channel].node; }

void Animation3D::sample(size_t channel, float time, Vec3* translation, Quaternion* rotation, Vec3* scale) const {
  if (channel >= m_data->channels.size()) return;
  const AnimationChannelData& c = m_data->channels[channel];
  sampleKeys(c.translations, time, translation);
  sampleKeys(c.rotations, time, rotation);
  sampleKeys(c.scales, time, scale);
}

}  // namespace engine
