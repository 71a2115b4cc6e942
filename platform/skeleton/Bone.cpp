/*
 * Turns a bone's local pose into a 2x2 matrix and a position in skeleton space, then converts
 * points both ways with the result. Poses hold degrees; radians appear only around the
 * trigonometry. updateWorldTransform reads the parent's stored matrix, so parents must be updated
 * before children, and the read-outs below use whatever that call last stored.
 */
#include "skeleton/Bone.h"

#include <cmath>

namespace skeleton {
namespace {

constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;

float cosDeg(float degrees) { return std::cos(degrees * kDegRad); }
float sinDeg(float degrees) { return std::sin(degrees * kDegRad); }

}  // namespace

// Resets the local pose only; a to d and worldX/Y keep their old values until updateWorldTransform
// runs.
void Bone::setToSetupPose() {
  x = data.x;
  y = data.y;
  rotation = data.rotation;
  scaleX = data.scaleX;
  scaleY = data.scaleY;
  shearX = data.shearX;
  shearY = data.shearY;
}

void Bone::updateWorldTransform(float originX, float originY) {
  // The local matrix: x axis at rotation + shearX, y axis at
  // rotation + 90 + shearY, each scaled.
  const float la = cosDeg(rotation + shearX) * scaleX;
  const float lb = cosDeg(rotation + 90 + shearY) * scaleY;
  const float lc = sinDeg(rotation + shearX) * scaleX;
  const float ld = sinDeg(rotation + 90 + shearY) * scaleY;
  // A root has nothing to inherit, so transformMode is ignored; only here does the origin count.
  if (!parent) {
    a = la;
    b = lb;
    c = lc;
    d = ld;
    worldX = x + originX;
    worldY = y + originY;
    return;
  }
  float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
  // The position goes through the parent's full matrix in every mode; the modes below differ only
  // in the axes.
  worldX = pa * x + pb * y + parent->worldX;
  worldY = pc * x + pd * y + parent->worldY;

  switch (data.transformMode) {
    case TransformMode::Normal:
      a = pa * la + pb * lc;
      b = pa * lb + pb * ld;
      c = pc * la + pd * lc;
      d = pc * lb + pd * ld;
      return;
    case TransformMode::OnlyTranslation:
      a = la;
      b = lb;
      c = lc;
      d = ld;
      return;
    case TransformMode::NoRotationOrReflection: {
      // Keep the parent's scale and shear but take out its rotation.
      float s = pa * pa + pc * pc;
      float parentRotation;
      if (s > 0.0001f) {
        // Determinant over the squared length of the x axis: the y axis is rebuilt perpendicular
        // to x, and fabs drops a reflection. pb is stored without its minus sign, which is why a
        // and b subtract below.
        s = std::fabs(pa * pd - pb * pc) / s;
        pb = pc * s;
        pd = pa * s;
        parentRotation = std::atan2(pc, pa) * kRadDeg;
      } else {
        pa = 0;
        pc = 0;
        parentRotation = 90 - std::atan2(pd, pb) * kRadDeg;
      }
      const float rx = rotation + shearX - parentRotation;
      const float ry = rotation + shearY - parentRotation + 90;
      const float ra = cosDeg(rx) * scaleX, rb = cosDeg(ry) * scaleY;
      const float rc = sinDeg(rx) * scaleX, rd = sinDeg(ry) * scaleY;
      a = pa * ra - pb * rc;
      b = pa * rb - pb * rd;
      c = pc * ra + pd * rc;
      d = pc * rb + pd * rd;
      return;
    }
    case TransformMode::NoScale:
    case TransformMode::NoScaleOrReflection: {
      // Follow the parent's rotation with unit axes.
      float za = pa * cosDeg(rotation) + pb * sinDeg(rotation);
      float zc = pc * cosDeg(rotation) + pd * sinDeg(rotation);
      float length = std::sqrt(za * za + zc * zc);
      if (length > 0.00001f) {
        za /= length;
        zc /= length;
      }
      float handed = 1;
      // A parent with a = 2, d = -1, b = c = 0 has determinant -2, so at rotation 0 NoScale points
      // the y axis to (0, -1), while NoScaleOrReflection keeps (0, 1).
      if (data.transformMode == TransformMode::NoScale && pa * pd - pb * pc < 0) handed = -1;
      const float r = std::atan2(zc, za) + 3.14159265358979323846f / 2;
      const float zb = std::cos(r) * handed, zd = std::sin(r) * handed;
      const float sa = cosDeg(shearX) * scaleX, sb = cosDeg(90 + shearY) * scaleY;
      const float sc = sinDeg(shearX) * scaleX, sd = sinDeg(90 + shearY) * scaleY;
      a = za * sa + zb * sc;
      b = za * sb + zb * sd;
      c = zc * sa + zd * sc;
      d = zc * sb + zd * sd;
      return;
    }
  }
}

float Bone::worldRotationX() const { return std::atan2(c, a) * kRadDeg; }
float Bone::worldRotationY() const { return std::atan2(d, b) * kRadDeg; }
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

void Bone::localToWorld(float localX, float localY, float& outX, float& outY) const {
  outX = a * localX + b * localY + worldX;
  outY = c * localX + d * localY + worldY;
}

void Bone::worldToLocal(float inX, float inY, float& outX, float& outY) const {
  // Inverts the matrix by its determinant. With a = 2, d = 4, b = c = 0, worldX = 10 and worldY =
  // 0, the point (14, 8) gives (2, 2).
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    outX = inX;
    outY = inY;
    return;
  }
  const float dx = inX - worldX, dy = inY - worldY;
  outX = (dx * d - dy * b) / det;
  outY = (dy * a - dx * c) / det;
}

}  // namespace skeleton
