#pragma once
// A camera: a view matrix and a projection, for turning points of the view
// back into the world (touch tests against 3D models).
//
// View points are given as a view reports them: x from the left, y down
// from the top of the window, in design units, with a depth of 0 on the
// near plane and 1 on the far one.
//
// A scene's default camera (Scene::getDefaultCamera) follows the director's
// own projection, read afresh on every use, so a model at z 0 lines up with
// 2D nodes at the same position. Reference counted; engine thread.
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Camera : public Ref {
 public:
  // The director's projection (Director::getProjectionMatrix), identity view.
  static Camera* createDefault();
  // A perspective camera at the origin looking down -z; the vertical field
  // of view in degrees. Place it with lookAt.
  static Camera* createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

  bool init();
  bool initPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

  Mat4 getProjectionMatrix() const;
  void setProjectionMatrix(const Mat4& projection);
  const Mat4& getViewMatrix() const { return m_view; }
  void setViewMatrix(const Mat4& view) { m_view = view; }
  void lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
  Mat4 getViewProjectionMatrix() const { return getProjectionMatrix() * m_view; }

  // The world point seen at view point `src` (x, y, depth) through a window
  // of `viewport` size. A point the camera cannot see back (a degenerate
  // projection) gives (0, 0, 0).
  void unproject(const Size& viewport, const Vec3& src, Vec3* dst) const;

 private:
  bool m_followsDirector = false;
  Mat4 m_projection;
  Mat4 m_view;
};

}  // namespace engine
