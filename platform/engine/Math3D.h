#pragma once
// Small 3D helpers over the engine's Vec3 and Mat4: rotations as unit
// quaternions, transforms built from translation, rotation and scale, and
// the two camera matrices. Column-major, right-handed, as GL reads them.
#include "engine/Geometry.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // The shorter way from a to b, t in [0, 1]; unit quaternions in, unit out.
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
};

// Applies scale, then rotation, then translation.
Mat4 mat4FromTRS(const Vec3& translation, const Quaternion& rotation, const Vec3& scale);
// A perspective projection; the vertical field of view in degrees.
Mat4 mat4Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
// The view matrix of an eye at `eye` looking at `target`, `up` roughly up.
Mat4 mat4LookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
// `m` applied to a direction (no translation).
Vec3 transformDirection(const Mat4& m, const Vec3& v);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);

}  // namespace engine
