#pragma once
// Sets the user tag of the target's touch mixin when its sequence reaches
// it. A target without the mixin is left alone.
#include "engine/ActionInstant.h"

class VHActionSetUserTag : public engine::ActionInstant {
 public:
  // Autoreleased.
  static VHActionSetUserTag* create(float userTag);
  bool init(float userTag);
  void update(float t) override;
  VHActionSetUserTag* clone() const override;
  // The earlier tag is not known: reverses into a clone.
  VHActionSetUserTag* reverse() const override;

 private:
  float m_userTag = -1.0f;
};
