#pragma once
// A real Box2D world for the shape tests: gravity (0, -10), bodies at given
// places, the fixtures of a body in the order they were added (Box2D keeps
// them newest first), and the game's step: 1/60 s, 8 velocity and 3
// position iterations.
#include <box2d/box2d.h>

#include <vector>

namespace carnival::test {

class PhysicsWorld {
 public:
  PhysicsWorld() : m_world(b2Vec2(0, -10)) {}

  b2World& world() { return m_world; }

  b2Body* body(b2BodyType type = b2_dynamicBody, const b2Vec2& at = b2Vec2(0, 0)) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    return m_world.CreateBody(&def);
  }

  // A static floor along y = 0 from x = -50 to 50 m.
  b2Body* ground() {
    b2Body* floor = body(b2_staticBody);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-50, 0), b2Vec2(50, 0));
    floor->CreateFixture(&edge, 0);
    return floor;
  }

  static std::vector<b2Fixture*> fixturesInOrder(b2Body* body) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
    return out;
  }

  void step(int steps) {
    for (int i = 0; i < steps; ++i) m_world.Step(1.0f / 60, 8, 3);
  }

 private:
  b2World m_world;
};

}  // namespace carnival::test
