#pragma once
// Sets the target's local z-order when its sequence reaches it.
#include "engine/ActionInstant.h"

class VHActionSetZOrder : public engine::ActionInstant {
 public:
  // Autoreleased.
  static VHActionSetZOrder* create(int zOrder);
  bool init(int zOrder);
  void update(float t) override;
  VHActionSetZOrder* clone() const override;
  // The earlier z-order is not known: reverses into a clone.
  VHActionSetZOrder* reverse() const override;

 private:
  int m_zOrder = 0;
};
