#pragma once
// What the shape loader checks before it hands numbers to Box2D. Debian's
// Box2D keeps its assertions, so a shape it cannot build (a degenerate hull,
// a NaN, a mass that rounds away) aborts the process instead of failing.
// These checks refuse such input up front; each answer that refuses names
// the reason for the log.
#include <box2d/b2_math.h>

#include <vector>

class FixtureDef;

namespace physics_shapes {

// Lengths in metres beyond this are refused. The game's world is a few dozen
// metres wide; far out, single precision loses the shape and the inertia.
constexpr float kMaxLength = 1e6f;

// Fills `hull` with the convex polygon to hand to b2PolygonShape::Set, in
// counter-clockwise order: points closer than the weld distance merged,
// points in line with their neighbours (within a small share of the
// polygon's size) dropped. Answers null on success, else the reason and an
// empty hull: a point that is not finite or lies beyond kMaxLength, or a
// hull of fewer than 3 points or too thin to have an area.
const char* convexHull(const std::vector<b2Vec2>& points, std::vector<b2Vec2>& hull);

// Null when a circle of this radius and centre can be made, else the reason.
const char* checkCircle(float radius, const b2Vec2& centre);

// Null when friction, density and restitution are values Box2D takes
// (finite, not negative), else the reason.
const char* checkMaterial(float friction, float density, float restitution);

// Null when Box2D can compute the mass of a dynamic body with no other
// fixtures as it is given the fixtures of this list in order (it computes
// the mass after each): mass and inertia finite and not vanishing, and the
// inertia about the centre of mass not lost to rounding (shapes far from the
// body's origin compared with their own size). Else the reason.
const char* checkBodyMass(const FixtureDef* fixtures);

}  // namespace physics_shapes
