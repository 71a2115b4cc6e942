#pragma once
// The flight of a thrown node: a parabola under constant gravity with a
// steady spin. The start velocity is bounded once, when the action is made,
// so a flick that was too weak or too strong still carries the node off in
// its direction.
//
// Built on the engine's move-by only for its recorded start position (the
// target's position when the action starts); the move-by displacement stays
// zero. Copying and reversing are the move-by's and are not used. Engine
// thread only.
#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

class ParabolaMove : public engine::MoveBy {
 public:
  // Gravity in design points per (whole flight)^2: the node ends 245 below
  // the straight line of its velocity.
  static constexpr double kGravity = 245;
  // Degrees added to the rotation on every step: the spin follows the frame
  // rate, not the duration.
  static constexpr float kSpinPerStep = 15;

  // Autoreleased; null when the timed-action initialiser fails.
  static ParabolaMove* create(float duration, const engine::Vec2& velocity);

  // The duration through the engine's initialiser, then the bounded velocity.
  bool init(float duration, const engine::Vec2& velocity);
  // start + (vx t, vy t - 245 t^2), then 15 degrees more; nothing without a
  // target.
  void update(float t) override;

  // The velocity after bounding, in design points per whole flight.
  const engine::Vec2& getVelocity() const { return m_velocity; }

  // The bounding applied at creation. Near zero is a magnitude below 0.1:
  // both near zero gives two random components of magnitude [300, 800)
  // with random signs (rand(), x first); one near zero becomes 0 and the
  // other is kept inside (500, 1000) on the signed value (so it ends
  // positive); otherwise the larger magnitude is brought down to 1000 or up
  // to 500, keeping the direction.
  static engine::Vec2 boundVelocity(const engine::Vec2& velocity);
  // A uniform draw in [0, 1) from the system's generator (rand()); the
  // throw's random components and the cloud drift's choice of side use it.
  static double randomUnit();

 private:
  engine::Vec2 m_velocity;
};
