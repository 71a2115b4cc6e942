/*
 * Builds rotations, transforms and camera matrices as plain functions without shared state.
 * Matrices are filled by index, with m[0..2], m[4..6] and m[8..10] as the three axis columns and
 * m[12..14] as the translation. Entries a function doesn't assign keep the values of a default
 * Mat4.
 */
#include "engine/Math3D.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so negating b when the dot product is negative takes the
  // shorter arc.
  if (cosine < 0) {
    cosine = -cosine;
    b = Quaternion(-b.x, -b.y, -b.z, -b.w);
  }
  float wa = 1 - t, wb = t;
  // Nearly the same rotation: a straight blend is exact enough and avoids
  // dividing by a sine near 0.
  if (cosine < 0.9995f) {
    float angle = std::acos(cosine);
    float s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  Quaternion q(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Restores unit length, which the straight blend loses; a zero result is left as it is.
  if (n > 0) q = Quaternion(q.x / n, q.y / n, q.z / n, q.w / n);
  return q;
}

// Expects a unit quaternion. Each rotation column is multiplied by one scale component, which
// applies the scale before the rotation.
Mat4 mat4FromTRS(const Vec3& t, const Quaternion& q, const Vec3& s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 m;
  m.m[0] = (1 - 2 * (yy + zz)) * s.x;
  m.m[1] = 2 * (xy + wz) * s.x;
  m.m[2] = 2 * (xz - wy) * s.x;
  m.m[4] = 2 * (xy - wz) * s.y;
  m.m[5] = (1 - 2 * (xx + zz)) * s.y;
  m.m[6] = 2 * (yz + wx) * s.y;
  m.m[8] = 2 * (xz + wy) * s.z;
  m.m[9] = 2 * (yz - wx) * s.z;
  m.m[10] = (1 - 2 * (xx + yy)) * s.z;
  m.m[12] = t.x;
  m.m[13] = t.y;
  m.m[14] = t.z;
  return m;
}

Mat4 mat4Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(degreesToRadians(fieldOfView) * 0.5f);
  Mat4 m;
  m.m[0] = f / aspect;
  m.m[5] = f;
  m.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
  // Makes clip w equal to -z, so dividing by w shrinks distant points. With near 1 and far 3,
  // m[10] is -2 and m[14] is -3: z = -1 maps to depth -1 and z = -3 to 1.
  m.m[11] = -1;
  m.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  m.m[15] = 0;
  return m;
}

Mat4 mat4LookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Vec3 forward = (target - eye).getNormalized();
  const Vec3 side = forward.cross(up).getNormalized();
  // Already unit length, because side and forward are perpendicular unit vectors; that needs an up
  // that isn't parallel to the view direction.
  const Vec3 upward = side.cross(forward);
  Mat4 m;
  m.m[0] = side.x;
  m.m[4] = side.y;
  m.m[8] = side.z;
  m.m[1] = upward.x;
  m.m[5] = upward.y;
  m.m[9] = upward.z;
  m.m[2] = -forward.x;
  m.m[6] = -forward.y;
  // The view looks down negative z, hence the negated forward row.
  m.m[10] = -forward.z;
  m.m[12] = -side.dot(eye);
  m.m[13] = -upward.dot(eye);
  m.m[14] = forward.dot(eye);
  return m;
}

Vec3 transformDirection(const Mat4& m, const Vec3& v) {
  return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
          m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

}  // namespace engine
