#pragma once
// A named set of timelines. Its duration is the time of its last key.
#include <memory>
#include <string>
#include <vector>

#include "skeleton/Timeline.h"

namespace skeleton {

class Animation {
 public:
  Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);
  const std::string& name() const { return m_name; }
  float duration() const { return m_duration; }
  const std::vector<std::unique_ptr<Timeline>>& timelines() const { return m_timelines; }

  // Poses at `time`: wrapped into the duration when looping, otherwise held
  // at the ends.
  void apply(Skeleton& skeleton, float time, bool loop, float alpha) const;
  // The animation's own time for a track time.
  float localTime(float time, bool loop) const;

 private:
  std::string m_name;
  std::vector<std::unique_ptr<Timeline>> m_timelines;
  float m_duration = 0;
};

}  // namespace skeleton
