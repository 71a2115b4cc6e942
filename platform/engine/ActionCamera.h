#pragma once
// The orbit-camera action, as far as a flat scene graph can show it: the
// camera swings around the node on a sphere (radius, z angle from the
// node's z axis, x angle around it), and the node is seen foreshortened
// along x by the cosine of the z angle. The stand-in keeps the angles and
// draws that foreshortening as a scale on x, relative to the node's x scale
// at the start; it ends at the angle reached, like the camera would.
#include "engine/ActionInterval.h"

namespace engine {

class OrbitCamera : public ActionInterval {
 public:
  // Angles in degrees; the deltas are what the action adds over `duration`.
  static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
            float deltaAngleX);
  OrbitCamera* clone() const override;
  // Swings back: from the end angles by the negated deltas.
  OrbitCamera* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  float getRadius(float t) const { return m_radius + m_deltaRadius * t; }
  float getAngleZ(float t) const { return m_angleZ + m_deltaAngleZ * t; }
  float getAngleX(float t) const { return m_angleX + m_deltaAngleX * t; }

 private:
  float m_radius = 0, m_deltaRadius = 0;
  float m_angleZ = 0, m_deltaAngleZ = 0;
  float m_angleX = 0, m_deltaAngleX = 0;
  float m_startScaleX = 1;
};

}  // namespace engine
