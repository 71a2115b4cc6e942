// Boxes, rays and cameras of the 3D set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AABB.h"
#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/Math3D.h"
#include "engine/OBB.h"
#include "engine/Ray.h"
#include "engine/Scene.h"

#include "support/EngineFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

::testing::AssertionResult nearVec(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  // Compares each axis on its own, so the points may lie up to eps apart on all three at once.
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(Box3D, ResetIsEmptyAndMergingTakesTheOtherBox) {
  AABB box;
  EXPECT_TRUE(box.isEmpty());
  // Merging an empty box must change nothing, whether the target is empty, as here, or already
  // filled, as further down.
  box.merge(AABB());
  EXPECT_TRUE(box.isEmpty());
  box.merge(AABB(Vec3(1, 2, 3), Vec3(4, 5, 6)));
  EXPECT_FALSE(box.isEmpty());
  EXPECT_TRUE(nearVec(box.getMin(), Vec3(1, 2, 3)));
  // Each axis is merged separately: the minimum of (1, 2, 3) and (-1, 3, 0) is (-1, 2, 0), a point
  // that is a corner of neither box.
  box.merge(AABB(Vec3(-1, 3, 0), Vec3(2, 9, 4)));
  EXPECT_TRUE(nearVec(box.getMin(), Vec3(-1, 2, 0)));
  EXPECT_TRUE(nearVec(box.getMax(), Vec3(4, 9, 6)));
  box.merge(AABB());
  EXPECT_TRUE(nearVec(box.getMax(), Vec3(4, 9, 6)));
  box.reset();
  EXPECT_TRUE(box.isEmpty());
}

TEST(Box3D, CornersComeInTheDocumentedOrder) {
  Vec3 c[8];
  AABB(Vec3(-1, -2, -3), Vec3(1, 2, 3)).getCorners(c);
  // The face at z = 3 comes first, counterclockwise from its upper left corner as seen from +z.
  // The other face starts at its upper right corner.
  const Vec3 expected[8] = {{-1, 2, 3}, {-1, -2, 3}, {1, -2, 3},   {1, 2, 3},
                            {1, 2, -3}, {1, -2, -3}, {-1, -2, -3}, {-1, 2, -3}};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(nearVec(c[i], expected[i])) << "corner " << i;
  // Corner i and corner 7 - i differ only in z: the edges between the faces.
  for (int i = 0; i < 4; ++i) {
    // Exact comparison works because the corners take their coordinates straight from the box's
    // minimum and maximum.
    EXPECT_EQ(c[i].x, c[7 - i].x);
    EXPECT_EQ(c[i].y, c[7 - i].y);
  }
}

TEST(Box3D, OrientedBoxFollowsRotationAndScale) {
  OBB box(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
  // The matrices apply from right to left: scale, then a quarter turn, then the move. The box's
  // own x axis ends up pointing along world y, while its extent of 2 still belongs to that axis.
  // The axes stay at unit length and the scale goes into the extents.
  box.transform(Mat4::translation(10, 20, 0) * Mat4::rotationZ(kPi / 2) * Mat4::scale(2, 3, 1));
  EXPECT_TRUE(nearVec(box.getCenter(), Vec3(10, 20, 0)));
  EXPECT_TRUE(nearVec(box.getXAxis(), Vec3(0, 1, 0)));
  EXPECT_TRUE(nearVec(box.getYAxis(), Vec3(-1, 0, 0)));
  EXPECT_TRUE(nearVec(box.getExtents(), Vec3(2, 3, 1)));
}

struct RayCase {
  const char* name;
  Mat4 placement;  // carries the box (-1..1 on each axis)
  // The direction need not have unit length: the slanted rows use (1, 0, -1).
  Vec3 origin, direction;
  bool hits;
};

TEST(Box3D, RayMeetsOrientedBoxes) {
  // Turned by 45 degrees, the box reaches out to 1.414 on the x axis, so x = 1.3 hits. Along the
  // diagonal its face is only 1 away, so (1, 1), at 1.414, misses.
  const Mat4 turned45 = Mat4::rotationZ(kPi / 4);
  // Spans x from 50 to 150 and y from -10 to 10, which is why x = 140 hits and x = 49 misses.
  const Mat4 scaled = Mat4::translation(100, 0, 0) * Mat4::scale(50, 10, 1);
  // A bar of half-length 10 and half-width 1 along the diagonal. The point (6, 6) is on its middle
  // line; (6, 4) is 1.41 to the side and misses.
  const Mat4 turnedScaled = Mat4::translation(0, 0, 0) * Mat4::rotationZ(kPi / 4) * Mat4::scale(10, 1, 1);
  const float s = std::sqrt(2.0f);
  // Touching an edge or face counts as a hit, and so does starting inside. A box behind the origin
  // does not.
  const RayCase cases[] = {
      {"straight through", Mat4::IDENTITY, {0, 0, 10}, {0, 0, -1}, true},
      {"beside", Mat4::IDENTITY, {1.5f, 0, 10}, {0, 0, -1}, false},
      {"box behind the origin", Mat4::IDENTITY, {0, 0, 10}, {0, 0, 1}, false},
      {"origin inside", Mat4::IDENTITY, {0.5f, 0.5f, 0}, {0, 0, 1}, true},
      {"along an edge", Mat4::IDENTITY, {1, 1, 10}, {0, 0, -1}, true},
      {"along a face", Mat4::IDENTITY, {1, 0, 10}, {0, 0, -1}, true},
      {"just past an edge", Mat4::IDENTITY, {1.001f, 1, 10}, {0, 0, -1}, false},
      {"slanted through", Mat4::IDENTITY, {-5, 0, 5}, {1, 0, -1}, true},
      {"slanted past", Mat4::IDENTITY, {-5, 0, 2}, {1, 0, -1}, false},
      {"turned: corner reaches out", turned45, {1.3f, 0, 10}, {0, 0, -1}, true},
      {"turned: beside the turned corner", turned45, {1.0f, 1.0f, 10}, {0, 0, -1}, false},
      {"turned: along the turned edge", turned45, {s / 2, s / 2, 10}, {0, 0, -1}, true},
      {"scaled: inside the wide box", scaled, {140, 9, 10}, {0, 0, -1}, true},
      {"scaled: above the flat box", scaled, {140, 11, 10}, {0, 0, -1}, false},
      {"scaled: left of it", scaled, {49, 0, 10}, {0, 0, -1}, false},
      {"turned and scaled: along its length", turnedScaled, {6, 6, 10}, {0, 0, -1}, true},
      {"turned and scaled: across its width", turnedScaled, {6, 4, 10}, {0, 0, -1}, false},
      {"sideways along x", scaled, {0, 5, 0}, {1, 0, 0}, true},
  };
  for (const RayCase& c : cases) {
    // transform changes the box in place, so each case starts from a fresh one.
    OBB box(AABB(Vec3(-1, -1, -1), Vec3(1, 1, 1)));
    box.transform(c.placement);
    EXPECT_EQ(Ray(c.origin, c.direction).intersects(box), c.hits) << c.name;
  }
}

using Camera3D = EngineFixture;

TEST_F(Camera3D, DefaultCameraUnprojectsOntoTheDesignSpace) {
  Scene* scene = Scene::create();
  Camera* camera = scene->getDefaultCamera();
  ASSERT_NE(camera, nullptr);
  // A second call must return the same camera, not a new one.
  EXPECT_EQ(camera, scene->getDefaultCamera());
  const Size win = director()->getWinSize();
  Vec3 nearPoint, farPoint;
  // A view point 100 from the left and 200 down from the top.
  camera->unproject(win, Vec3(100, 200, 0), &nearPoint);
  camera->unproject(win, Vec3(100, 200, 1), &farPoint);
  // View points count y from the top and the world counts it from the bottom, hence win.height -
  // 200. Depth 0 is the near plane at z = 1024 and depth 1 the far plane at -1024.
  EXPECT_TRUE(nearVec(nearPoint, Vec3(100, win.height - 200, 1024), 0.05f));
  EXPECT_TRUE(nearVec(farPoint, Vec3(100, win.height - 200, -1024), 0.05f));
}

TEST_F(Camera3D, PerspectiveUnprojectIsTheProjectionBackwards) {
  Camera* camera = Camera::createPerspective(60, 2, 1, 1000);
  ASSERT_NE(camera, nullptr);
  camera->lookAt(Vec3(0, 0, 500), Vec3(0, 0, 0), Vec3(0, 1, 0));
  const Size view(800, 400);
  const Vec3 world(40, -30, 20);
  // Projects the point by hand so that unproject can be checked against an independent forward
  // path.
  const Vec4 clip = camera->getViewProjectionMatrix().transformVector(Vec4(world.x, world.y, world.z, 1));
  const Vec3 ndc(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w);
  // Maps the -1..1 cube to view units with y flipped and depth in 0..1. The centre (0, 0, 0)
  // becomes (400, 200, 0.5) in this view.
  const Vec3 viewPoint((ndc.x + 1) / 2 * view.width, (1 - ndc.y) / 2 * view.height, (ndc.z + 1) / 2);
  Vec3 back;
  camera->unproject(view, viewPoint, &back);
  EXPECT_TRUE(nearVec(back, world, 0.05f));
  // The near and far points of a view point bound a ray through the world point.
  Vec3 nearPoint, farPoint;
  camera->unproject(view, Vec3(viewPoint.x, viewPoint.y, 0), &nearPoint);
  camera->unproject(view, Vec3(viewPoint.x, viewPoint.y, 1), &farPoint);
  OBB tiny(AABB(world - Vec3(0.5f, 0.5f, 0.5f), world + Vec3(0.5f, 0.5f, 0.5f)));
  // The ray runs from the near point towards the far one, with the direction left unnormalized,
  // and has to pass within the one-unit box around the world point.
  EXPECT_TRUE(Ray(nearPoint, farPoint - nearPoint).intersects(tiny));
  // A zero aspect ratio gives null instead of a camera, so callers must check the result.
  EXPECT_EQ(Camera::createPerspective(60, 0, 1, 1000), nullptr);
}

}  // namespace
}  // namespace carnival::test
