#pragma once
// Enables or disables the target's touch mixin (and with `recursive` its
// mixin descendants) when its sequence reaches it. A target without the
// mixin is left alone.
#include "engine/ActionInstant.h"

class VHActionSetEnabled : public engine::ActionInstant {
 public:
  // Autoreleased.
  static VHActionSetEnabled* create(bool enabled, bool recursive);
  bool init(bool enabled, bool recursive);
  void update(float t) override;
  VHActionSetEnabled* clone() const override;
  // The opposite state, with the same reach.
  VHActionSetEnabled* reverse() const override;

 private:
  bool m_enabled = true;
  bool m_recursive = false;
};
