/*
 * Shows the orbit as a change of x scale: the scale found at the start times the cosine of the z
 * angle reached. The radius and the x angle are kept for clones, reverses and the getters, and do
 * not affect the node.
 */
#include "engine/ActionCamera.h"

#include <cmath>

#include "engine/Ref.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
  return createObject<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
  m_radius = radius;
  m_deltaRadius = deltaRadius;
  m_angleZ = angleZ;
  m_deltaAngleZ = deltaAngleZ;
  m_angleX = angleX;
  m_deltaAngleX = deltaAngleX;
  return initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const {
  return create(getDuration(), m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
  // An orbit from 30 by 60 degrees becomes one from 90 by -60, which ends at 30.
  return create(getDuration(), m_radius + m_deltaRadius, -m_deltaRadius, m_angleZ + m_deltaAngleZ, -m_deltaAngleZ,
                m_angleX + m_deltaAngleX, -m_deltaAngleX);
}

void OrbitCamera::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_startScaleX = target->getScaleX();
}

void OrbitCamera::update(float t) {
  if (!m_target) return;
  const double radians = getAngleZ(t) * 3.14159265358979323846 / 180.0;
  // At 60 degrees a starting scale of 2 becomes 1; beyond 90 degrees the cosine is negative and
  // mirrors the node.
  m_target->setScaleX(static_cast<float>(m_startScaleX * std::cos(radians)));
}

}  // namespace engine
