#pragma once
// Stops a sound effect by its audio id when its sequence reaches it.
#include "engine/ActionInstant.h"

class VHActionStopEffect : public engine::ActionInstant {
 public:
  // Autoreleased.
  static VHActionStopEffect* create(unsigned int effectId);
  bool init(unsigned int effectId);
  void update(float t) override;
  VHActionStopEffect* clone() const override;
  // A stopped sound cannot be restarted: reverses into a clone.
  VHActionStopEffect* reverse() const override;

 private:
  unsigned int m_effectId = 0;
};
