#pragma once
// A delay of a random length in [minimum, maximum), in steps of 0.0001 s,
// drawn anew each time the action starts (so every round of a repeat waits
// its own time). With maximum below minimum the wait lies in
// [minimum, 2 * minimum - maximum).
#include "engine/ActionInterval.h"

class VHActionDelayTimeRandom : public engine::DelayTime {
 public:
  // Autoreleased, with a first drawn duration.
  static VHActionDelayTimeRandom* create(float minimum, float maximum);
  bool init(float minimum, float maximum);
  // minimum + VHUtils::randomInt(n) / 10000, n = (maximum - minimum) * 10000.
  float getNewDuration() const;
  void startWithTarget(engine::Node* target) override;
  // Plain delays of the current duration, without the range.
  engine::DelayTime* clone() const override;
  engine::DelayTime* reverse() const override;

 private:
  float m_minimum = 0;
  float m_maximum = 0;
};
