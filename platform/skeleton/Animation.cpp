#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : m_name(std::move(name)), m_timelines(std::move(timelines)) {
  for (const auto& timeline : m_timelines) m_duration = std::max(m_duration, timeline->lastTime());
}

float Animation::localTime(float time, bool loop) const {
  if (m_duration <= 0) return 0;
  if (loop) {
    float wrapped = std::fmod(time, m_duration);
    return wrapped < 0 ? wrapped + m_duration : wrapped;
  }
  return std::clamp(time, 0.0f, m_duration);
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
  const float local = localTime(time, loop);
  for (const auto& timeline : m_timelines) timeline->apply(skeleton, local, alpha);
}

}  // namespace skeleton
