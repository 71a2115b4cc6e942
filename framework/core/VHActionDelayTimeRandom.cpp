/*
 * Makes a delay that redraws its length at each start: init draws a first duration, and
 * startWithTarget replaces it before the base class begins the run.
 */
#include "framework/core/VHActionDelayTimeRandom.h"

#include "bridge/VHUtils.h"

VHActionDelayTimeRandom* VHActionDelayTimeRandom::create(float minimum, float maximum) {
  return engine::createObject<VHActionDelayTimeRandom>(minimum, maximum);
}

bool VHActionDelayTimeRandom::init(float minimum, float maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  return engine::DelayTime::init(getNewDuration());
}

float VHActionDelayTimeRandom::getNewDuration() const {
  // For 1 to 1.5, n is 5000 and the draw 0 to 4999, so the wait is 1 to 1.4999.
  int n = static_cast<int>((m_maximum - m_minimum) * 10000);
  return m_minimum + static_cast<float>(VHUtils::randomInt(n)) / 10000.0f;
}

void VHActionDelayTimeRandom::startWithTarget(engine::Node* target) {
  initWithDuration(getNewDuration());
  engine::DelayTime::startWithTarget(target);
}

engine::DelayTime* VHActionDelayTimeRandom::clone() const { return engine::DelayTime::create(m_duration); }

engine::DelayTime* VHActionDelayTimeRandom::reverse() const { return clone(); }
