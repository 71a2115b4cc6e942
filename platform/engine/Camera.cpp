/*
 * Supplies view and projection matrices and maps window points back into the world. The projection
 * is either the director's, fetched on each call, or one stored here; setting a projection of its
 * own ends the following.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/InitCreate.h"
#include "engine/Math3D.h"

namespace engine {

Camera* Camera::createDefault() { return createObject<Camera>(); }

Camera* Camera::createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  return createInitialised<Camera>(
      [&](Camera* c) { return c->initPerspective(fieldOfView, aspect, nearPlane, farPlane); });
}

bool Camera::init() {
  m_followsDirector = true;
  return true;
}

bool Camera::initPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  // Written as negated comparisons so that NaN arguments are refused too.
  if (!(aspect > 0) || !(nearPlane > 0) || !(farPlane > nearPlane) || !(fieldOfView > 0 && fieldOfView < 180))
    return false;
  m_followsDirector = false;
  m_projection = mat4Perspective(fieldOfView, aspect, nearPlane, farPlane);
  return true;
}

Mat4 Camera::getProjectionMatrix() const {
  return m_followsDirector ? Director::getInstance()->getProjectionMatrix() : m_projection;
}

void Camera::setProjectionMatrix(const Mat4& projection) {
  m_followsDirector = false;
  m_projection = projection;
}

void Camera::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) { m_view = mat4LookAt(eye, target, up); }

// dst must not be the same object as src, since it is cleared before src is read.
void Camera::unproject(const Size& viewport, const Vec3& src, Vec3* dst) const {
  *dst = Vec3();
  if (!(viewport.width > 0) || !(viewport.height > 0)) return;
  // Maps the window to clip space with y flipped: in a 960x640 viewport, (480, 320, 0) becomes (0,
  // 0, -1) and (0, 0, 1) becomes (-1, 1, 1).
  const Vec4 clip(2 * src.x / viewport.width - 1, 1 - 2 * src.y / viewport.height, 2 * src.z - 1, 1);
  const Vec4 world = getViewProjectionMatrix().getInverted().transformVector(clip);
  if (std::fabs(world.w) < 1e-12f) return;
  *dst = Vec3(world.x / world.w, world.y / world.w, world.z / world.w);
}

}  // namespace engine
