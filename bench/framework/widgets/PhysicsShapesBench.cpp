// The claw machine's world (walls, chute, the rig with its joints and six
// toys) built from the bundled shape files through the shape loader, against
// the same world built with direct Box2D calls from the same files' numbers,
// each stepped 600 times at 60 Hz (8 velocity, 3 position iterations) with
// the claw lowering into the toys. The loader must add no fixtures and no
// cost to the step: "loader_vs_direct" should be 1.0. Also: loading the
// three files against reading them with the property-list reader alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/FileUtils.h"
#include "framework/widgets/PhysicsLoader.h"

namespace {

// Points per metre of the physics world: x 690 becomes 21.5625. The hand-made shapes are divided
// by it, so it must match the loader's own scale, or the toys of the two worlds drift apart.
constexpr float kRatio = 32;
constexpr int kSteps = 600;
const char* const kFiles[] = {"game/03_minigame/p004/toys_shape.plist", "game/03_minigame/p004/props_shape.plist",
                              "game/03_minigame/p004/machine_shape.plist"};

// The static initialiser runs the lambda once per process, however many benchmarks call this. It
// must come before any loading, because the names in kFiles are relative to the search path set
// here.
void useResources() {
  static const bool done = [] {
    platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
    engine::FileUtils::getInstance()->setSearchPaths({std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
    return true;
  }();
  (void)done;
}

// Gives a body the fixtures of a named shape with category 1, mask 0xFFFF.
using AddShape = std::function<void(b2Body*, const std::string& shape, int16 group)>;

// The cast turns group -1 into 65535, which has the same 16 bits.
void addThroughLoader(b2Body* body, const std::string& shape, int16 group) {
  PhysicsLoader::getInstance()->addFixturesToBody(body, shape, 1, 0xFFFF, static_cast<uint16_t>(group));
}

// The same fixtures made by hand from the property lists.
class DirectShapes {
 public:
  // Merges the bodies of the three files into one map keyed by shape name. If two files held the
  // same name, the later file would win.
  DirectShapes() {
    for (const char* file : kFiles) {
      engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(file);
      for (const auto& body : root["bodies"].asValueMap()) m_bodies[body.first] = body.second;
    }
  }

  void add(b2Body* body, const std::string& shape, int16 group) const {
    for (const engine::Value& value : m_bodies.at(shape).asValueMap().at("fixtures").asValueVector()) {
      const engine::ValueMap& entry = value.asValueMap();
      // One definition serves every polygon of the entry. CreateFixture clones the shape it is
      // given, so the local shapes may go out of scope afterwards.
      b2FixtureDef def;
      def.density = entry.at("density").asFloat();
      def.friction = entry.at("friction").asFloat();
      def.restitution = entry.at("restitution").asFloat();
      def.filter.categoryBits = 1;
      def.filter.maskBits = 0xFFFF;
      def.filter.groupIndex = group;
      if (entry.at("fixture_type").asString() == "CIRCLE") {
        const engine::ValueMap& circle = entry.at("circle").asValueMap();
        b2CircleShape shape;
        shape.m_radius = circle.at("radius").asFloat() / kRatio;
        engine::Vec2 centre = engine::PointFromString(circle.at("position").asString());
        shape.m_p.Set(centre.x / kRatio, centre.y / kRatio);
        def.shape = &shape;
        body->CreateFixture(&def);
        continue;
      }
      // Each polygon becomes a fixture of its own, so one entry can add several. Box2D wants 3 to
      // 8 points here and builds their convex hull, which is why a concave outline has to arrive
      // already split.
      for (const engine::Value& polygon : entry.at("polygons").asValueVector()) {
        std::vector<b2Vec2> points;
        for (const engine::Value& text : polygon.asValueVector()) {
          engine::Vec2 p = engine::PointFromString(text.asString());
          points.emplace_back(p.x / kRatio, p.y / kRatio);
        }
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &shape;
        body->CreateFixture(&def);
      }
    }
  }

 private:
  engine::ValueMap m_bodies;
};

// The machine on the 1363 x 768 screen, in points: the glass case, the
// chute in its left corner, the rig over the middle, six toys dropped in.
class ClawWorld {
 public:
  // Bodies, fixtures and joints are made in a fixed order. Box2D's results depend on that order,
  // so both worlds have to be built by this same constructor for their toys to be comparable.
  explicit ClawWorld(const AddShape& add) : m_world(b2Vec2(0, -10)) {
    walls(b2Vec2(330, 120), b2Vec2(1030, 640));
    walls(b2Vec2(340, 120), b2Vec2(480, 300));
    // Kinematic and never given a velocity, so it stays put under gravity and carries the rest of
    // the rig.
    b2Body* carriage = body(b2_kinematicBody, 690, 600);
    add(carriage, "point", 0);
    b2Body* claw = body(b2_dynamicBody, 690, 520);
    // Fixtures sharing a negative group never collide, so the claw, head and hooks pass through
    // one another. Group 0 leaves the decision to category and mask, so they still hit toys and
    // walls.
    add(claw, "claw", -1);
    b2Body* head = body(b2_dynamicBody, 690, 440);
    head->SetAngularDamping(0.5f);
    add(head, "main2", -1);
    b2Body* hook1 = body(b2_dynamicBody, 656, 430);
    add(hook1, "hook001", -1);
    b2Body* hook2 = body(b2_dynamicBody, 724, 430);
    add(hook2, "hook002", -1);

    b2PrismaticJointDef slide;
    // The fixtures must be on the claw first, since they decide its centre of mass, the anchor.
    // Translation is the carriage relative to the claw along a downward axis, so it goes negative
    // as the claw sinks: at -2 m/s the 12 m limit takes 6 s, 360 of the 600 steps, if nothing
    // blocks it.
    slide.Initialize(claw, carriage, claw->GetWorldCenter(), b2Vec2(0, -1));
    slide.enableLimit = true;
    slide.lowerTranslation = -12;
    slide.upperTranslation = 0;
    slide.enableMotor = true;
    slide.maxMotorForce = 2000;
    slide.motorSpeed = -2;  // lowering
    m_world.CreateJoint(&slide);
    // One degree of play either way, with a motor of speed 0 that resists turning by up to 150 of
    // torque.
    revolute(head, claw, head->GetWorldCenter(), -0.017453292f, 0.017453292f, 150, 0);
    // The joint angle is the head's minus the hook's, so a positive speed turns this hook
    // clockwise, up to 60 degrees. The second hook mirrors it with limits and speed negated.
    revolute(hook1, head, hook1->GetPosition(), -0.017453292f, 1.0471976f, 1150, 20);
    revolute(hook2, head, hook2->GetPosition(), -1.0471976f, 0.017453292f, 1150, -20);

    const char* toys[] = {"001", "002", "003", "004", "005", "boom"};
    for (int i = 0; i < 6; ++i) {
      // Places the toys at x 540, 630 and so on to 990, right of the chute's wall at 480 and
      // inside the case's at 1030.
      m_toys.push_back(body(b2_dynamicBody, 540 + 90.0f * i, 260));
      add(m_toys.back(), toys[i], 0);
    }
  }

  void step() { m_world.Step(1.0f / 60, 8, 3); }

  // Includes the six wall edges, which are the same in both worlds, so a difference can come only
  // from the shapes.
  int fixtureCount() {
    int count = 0;
    for (b2Body* b = m_world.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
  }

  std::vector<b2Vec2> toyPositions() const {
    std::vector<b2Vec2> out;
    for (b2Body* toy : m_toys) out.push_back(toy->GetPosition());
    return out;
  }

 private:
  b2Body* body(b2BodyType type, float x, float y) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(x / kRatio, y / kRatio);
    return m_world.CreateBody(&def);
  }

  // Takes opposite corners in points and makes the left side, right side and floor, leaving the
  // top open. The body sits at the origin, so the edges' local coordinates are also world
  // coordinates.
  void walls(const b2Vec2& a, const b2Vec2& b) {
    b2Body* ground = body(b2_staticBody, 0, 0);
    const b2Vec2 lo(a.x / kRatio, a.y / kRatio), hi(b.x / kRatio, b.y / kRatio);
    const b2Vec2 ends[3][2] = {{lo, b2Vec2(lo.x, hi.y)}, {b2Vec2(hi.x, lo.y), hi}, {lo, b2Vec2(hi.x, lo.y)}};
    for (const auto& wall : ends) {
      b2EdgeShape edge;
      edge.SetTwoSided(wall[0], wall[1]);
      ground->CreateFixture(&edge, 0);
    }
  }

  void revolute(b2Body* a, b2Body* b, const b2Vec2& anchor, float lower, float upper, float torque, float speed) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, anchor);
    def.enableLimit = true;
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableMotor = true;
    def.maxMotorTorque = torque;
    def.motorSpeed = speed;
    m_world.CreateJoint(&def);
  }

  b2World m_world;
  // Borrowed pointers: m_world owns the bodies and frees them when it is destroyed.
  std::vector<b2Body*> m_toys;
};

double secondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaves the shapes registered in the shared loader, which addThroughLoader relies on, so it has
// to run before a ClawWorld is built through it.
void loadThroughLoader() {
  PhysicsLoader::getInstance()->reset();
  for (const char* file : kFiles) PhysicsLoader::getInstance()->addShapesWithFile(file);
}

// Each iteration times the loader's world and the direct one; the reported
// time is the loader's.
void BM_ClawWorldSteps(benchmark::State& state) {
  useResources();
  loadThroughLoader();
  const DirectShapes direct;
  double loaderSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    ClawWorld viaLoader(addThroughLoader);
    ClawWorld byHand([&](b2Body* body, const std::string& shape, int16 group) { direct.add(body, shape, group); });
    // Checked before the timing, because worlds with different fixtures would make the ratio
    // meaningless.
    if (viaLoader.fixtureCount() != byHand.fixtureCount()) {
      state.SkipWithError("the loader's world has other fixtures");
      break;
    }
    // Only the stepping is timed; building both worlds stays outside the measurement.
    const double loader = secondsOf([&] {
      for (int i = 0; i < kSteps; ++i) viaLoader.step();
    });
    directSeconds += secondsOf([&] {
      for (int i = 0; i < kSteps; ++i) byHand.step();
    });
    loaderSeconds += loader;
    state.SetIterationTime(loader);
    // Both lists follow creation order, so equal indexes mean the same toy. The tolerance of 1e-4
    // m is 0.0032 points after ten simulated seconds.
    const std::vector<b2Vec2> a = viaLoader.toyPositions(), b = byHand.toyPositions();
    for (size_t i = 0; i < a.size(); ++i)
      if (b2Distance(a[i], b[i]) > 1e-4f) state.SkipWithError("the two worlds moved apart");
  }
  state.counters["loader_vs_direct"] = loaderSeconds / directSeconds;
  // For example, 0.012 s over 2 iterations is 12000 us over 1200 steps, or 10 us per step.
  state.counters["us_per_step"] = loaderSeconds * 1e6 / (static_cast<double>(state.iterations()) * kSteps);
}
// Manual time makes the library use the value from SetIterationTime; otherwise building the worlds
// and stepping the direct one would count too.
BENCHMARK(BM_ClawWorldSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadShapeFiles(benchmark::State& state) {
  useResources();
  double loaderSeconds = 0, readerSeconds = 0;
  for (auto _ : state) {
    const double loader = secondsOf(loadThroughLoader);
    readerSeconds += secondsOf([] {
      for (const char* file : kFiles)
        benchmark::DoNotOptimize(engine::FileUtils::getInstance()->getValueMapFromFile(file).size());
    });
    loaderSeconds += loader;
    state.SetIterationTime(loader);
  }
  // A ratio of summed times, not a mean of ratios; 1.5 would mean that loading takes half as long
  // again as reading alone.
  state.counters["loader_vs_plist_reader"] = loaderSeconds / readerSeconds;
}
BENCHMARK(BM_LoadShapeFiles)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
