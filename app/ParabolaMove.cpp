/*
 * Bounds a throw's velocity once in init, then places the target from the recorded start position
 * on each step. The position is computed afresh from t, so a skipped frame does not bend the path,
 * while the rotation adds up call by call.
 */
#include "app/ParabolaMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Node.h"

namespace {

constexpr float kNearZero = 0.1f;
constexpr float kLow = 500;
constexpr float kHigh = 1000;
constexpr float kRandomBase = 300;
constexpr float kRandomSpan = 500;

// One random component: the sign first, then the magnitude in [300, 800).
float randomComponent() {
  const bool positive = ParabolaMove::randomUnit() > 0.5;
  // The cast to float can round a draw close to 1 up to 800, so the result is capped at the float
  // just below it.
  const float magnitude = std::min(static_cast<float>(kRandomBase + kRandomSpan * ParabolaMove::randomUnit()),
                                   std::nextafter(kRandomBase + kRandomSpan, 0.0f));
  return positive ? magnitude : -magnitude;
}

// The one component left of a velocity along an axis.
float boundAlone(float v) {
  if (v > kLow && v < kHigh) return v;
  return v >= kHigh ? kHigh : kLow;
}

}  // namespace

// Adding 1.0 in double keeps the quotient below 1 and avoids overflowing int where RAND_MAX is its
// largest value.
double ParabolaMove::randomUnit() { return std::rand() / (static_cast<double>(RAND_MAX) + 1.0); }

ParabolaMove* ParabolaMove::create(float duration, const engine::Vec2& velocity) {
  return engine::createObject<ParabolaMove>(duration, velocity);
}

bool ParabolaMove::init(float duration, const engine::Vec2& velocity) {
  if (!initWithDuration(duration)) return false;
  m_velocity = boundVelocity(velocity);
  return true;
}

engine::Vec2 ParabolaMove::boundVelocity(const engine::Vec2& velocity) {
  const bool xZero = std::fabs(velocity.x) < kNearZero;
  const bool yZero = std::fabs(velocity.y) < kNearZero;
  if (xZero && yZero) {
    // Drawn into a local first: C++ leaves the evaluation order of arguments open, and x must take
    // the first draws.
    const float x = randomComponent();
    return engine::Vec2(x, randomComponent());
  }
  if (xZero) return engine::Vec2(0, boundAlone(velocity.y));
  if (yZero) return engine::Vec2(boundAlone(velocity.x), 0);
  const float larger = std::max(std::fabs(velocity.x), std::fabs(velocity.y));
  // One factor for both axes keeps the direction: (1500, 600) becomes (1000, 400), and below,
  // (200, -100) becomes (500, -250).
  if (larger > kHigh) return velocity * (kHigh / larger);
  if (larger < kLow) return velocity * (kLow / larger);
  return velocity;
}

void ParabolaMove::update(float t) {
  if (!m_target) return;
  const double dy = static_cast<double>(m_velocity.y) * t - kGravity * t * t;
  m_target->setPosition(m_startPosition.x + m_velocity.x * t, static_cast<float>(m_startPosition.y + dy));
  m_target->setRotation(m_target->getRotation() + kSpinPerStep);
}
