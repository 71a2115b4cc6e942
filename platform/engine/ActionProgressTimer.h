#pragma once
// Actions of a progress timer: its percentage moved over a duration, to a
// value from where it stands (ProgressTo) or between two values
// (ProgressFromTo). On a target that is no progress timer they do nothing.
#include "engine/ActionInterval.h"

namespace engine {

class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  bool init(float duration, float percent);
  ProgressTo* clone() const override;
  // Not reversible: a clone.
  ProgressTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_from = 0;
  float m_to = 100;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  bool init(float duration, float fromPercent, float toPercent);
  ProgressFromTo* clone() const override;
  // From the end value back to the start value.
  ProgressFromTo* reverse() const override;
  void update(float t) override;

 protected:
  float m_from = 0;
  float m_to = 100;
};

}  // namespace engine
