// Physics shapes read from files and handed to bodies of a real Box2D world.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PhysicsWorld.h"
#include "framework/widgets/PhysicsLoader.h"
#include "support/FilesFixture.h"

using carnival::test::FilesFixture;
using carnival::test::PhysicsWorld;

namespace {

// Loads shape files into the one shared PhysicsLoader, hands the named shapes to bodies of a Box2D
// world and reads the fixtures back from those bodies. The fixture class empties the loader before
// and after each test, but the ratio outlives a reset, so tests that depend on it load a file
// first. Results are checked from three sides: the fixtures on a body, the definitions the loader
// stores, and the captured log lines. Content that the fixed files lack is written to a scratch
// file by the test itself.
const char* const kScaled = "tests/fixtures/physics/scaled.plist";
const char* const kSecond = "tests/fixtures/physics/second.plist";
const char* const kBad = "tests/fixtures/physics/bad.plist";

// The loader is a single instance, so whatever one call loads or changes is seen by every later
// call in the test.
PhysicsLoader* loader() { return PhysicsLoader::getInstance(); }

std::string readText(const std::string& path) {
  // Binary mode keeps the bytes as they are. A file that does not open gives an empty text, which
  // the caller has to check.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Looks through all vertices because Box2D puts a polygon's points into its own hull order.
// Expected values are in metres, after the division by the ratio.
bool hasVertex(const b2Fixture* fixture, const b2Vec2& expected) {
  // Other shapes simply do not have the vertex; the cast below is valid only for polygons.
  if (fixture->GetType() != b2Shape::e_polygon) return false;
  const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
  for (int i = 0; i < polygon->m_count; ++i)
    if (b2Distance(polygon->m_vertices[i], expected) < 1e-6f) return true;
  return false;
}

// Follows the chain of definitions from the body's first one. An unknown name gives an empty list.
// The loader owns the definitions, so the pointers must not be used after a reset or after the
// body is replaced.
std::vector<const FixtureDef*> definitions(const std::string& shape) {
  std::vector<const FixtureDef*> out;
  const BodyDef* body = loader()->getBodyDef(shape);
  for (const FixtureDef* def = body ? body->fixtures.get() : nullptr; def; def = def->next.get()) out.push_back(def);
  return out;
}

// The loader's lines that mention `text`.
std::vector<std::string> linesWith(const std::string& text) {
  std::vector<std::string> out;
  // Counts everything captured since the last clear, so a test that wants the lines of one step
  // has to clear the capture before it.
  for (const auto& entry : platform::log::capturedWithTag("VHUtils"))
    if (entry.message.find(text) != std::string::npos) out.push_back(entry.message);
  return out;
}

class PhysicsShapes : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    // Another suite in the same process may have left shapes in the shared loader.
    loader()->reset();
  }
  void TearDown() override {
    loader()->reset();
    FilesFixture::TearDown();
  }

  // The fixtures a fresh dynamic body gets from the named shape, in file order.
  std::vector<b2Fixture*> fixturesOf(const std::string& shape) {
    // A new body each time, so that two calls for the same shape never mix their fixtures.
    b2Body* body = physics.body();
    loader()->addFixturesToBodyWithFilter(body, shape);
    // Box2D puts a new fixture at the head of the body's list, so walking that list directly would
    // give the file's order backwards.
    return PhysicsWorld::fixturesInOrder(body);
  }

  // Lives until after TearDown, so the bodies are still there when the loader is emptied. That
  // works because fixtures hold their own copies of the shapes.
  PhysicsWorld physics;
};

TEST_F(PhysicsShapes, LengthsAreDividedByTheRatio) {
  loader()->addShapesWithFile(kScaled);
  EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 32);
  std::vector<b2Fixture*> fixtures = fixturesOf("piece");
  ASSERT_EQ(fixtures.size(), 3u);
  EXPECT_TRUE(hasVertex(fixtures[0], b2Vec2(2, -0.5f))) << "{64,-16} at 32 points per metre";
  ASSERT_EQ(fixtures[2]->GetType(), b2Shape::e_circle);
  const auto* circle = static_cast<const b2CircleShape*>(fixtures[2]->GetShape());
  // 0.5 m at 32 points per metre is a radius of 16 points; the centre at (1, 1) is {32,32} in the
  // same way.
  EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
  EXPECT_FLOAT_EQ(circle->m_p.x, 1);
  EXPECT_FLOAT_EQ(circle->m_p.y, 1);
}

TEST_F(PhysicsShapes, FixturesFollowTheFileWithTheirEntrysValues) {
  loader()->addShapesWithFile(kScaled);
  std::vector<b2Fixture*> fixtures = fixturesOf("piece");
  // Two entries give three fixtures, since each polygon of an entry becomes a fixture of its own.
  ASSERT_EQ(fixtures.size(), 3u);
  EXPECT_TRUE(hasVertex(fixtures[0], b2Vec2(2, 1)) && hasVertex(fixtures[0], b2Vec2(0, 0))) << "polygon 1";
  EXPECT_TRUE(hasVertex(fixtures[1], b2Vec2(-1, -1)) && hasVertex(fixtures[1], b2Vec2(0, -1))) << "polygon 2";
  EXPECT_EQ(fixtures[2]->GetType(), b2Shape::e_circle) << "the circle entry last";

  // Filled by position below, with friction before density, so the order of the members matters.
  struct Expected {
    uint16 category, mask;
    int16 group;
    float friction, density, restitution;
    bool sensor;
    int32_t callbackData;
  };
  const Expected polygonEntry{2, 6, -3, 0.25f, 2, 0.5f, true, 7};
  const Expected circleEntry{4, 0xFFFF, 5, 0.75f, 0.5f, 0, false, 0};
  // Both polygons come from one entry and have to carry the same values.
  const Expected expected[] = {polygonEntry, polygonEntry, circleEntry};
  std::vector<const FixtureDef*> defs = definitions("piece");
  ASSERT_EQ(defs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("fixture " + std::to_string(i + 1));
    const b2Fixture* f = fixtures[i];
    EXPECT_EQ(f->GetFilterData().categoryBits, expected[i].category);
    EXPECT_EQ(f->GetFilterData().maskBits, expected[i].mask);
    EXPECT_EQ(f->GetFilterData().groupIndex, expected[i].group);
    EXPECT_FLOAT_EQ(f->GetFriction(), expected[i].friction);
    EXPECT_FLOAT_EQ(f->GetDensity(), expected[i].density);
    EXPECT_FLOAT_EQ(f->GetRestitution(), expected[i].restitution);
    EXPECT_EQ(f->IsSensor(), expected[i].sensor);
    EXPECT_EQ(fixtures[i]->GetUserData().pointer, 0u);
    EXPECT_EQ(defs[i]->callbackData, expected[i].callbackData) << "kept with the definition only";
  }
}

TEST_F(PhysicsShapes, AnyFormatLoadsAlike) {
  const std::string original = readText(kScaled);
  const std::string format = "<key>format</key><integer>1</integer>";
  // Without this check a changed fixture file would make the replace below throw instead of
  // failing with a clear message.
  ASSERT_NE(original.find(format), std::string::npos);
  // Another number, no entry at all, and a text in place of the number: the value must not decide
  // whether the file loads.
  for (const char* replacement :
       {"<key>format</key><integer>2</integer>", "", "<key>format</key><string>new</string>"}) {
    SCOPED_TRACE(replacement);
    // Drops the shapes of the round before, so that the fixtures counted below come from this
    // round's file.
    loader()->reset();
    std::string text = original;
    text.replace(text.find(format), format.size(), replacement);
    loader()->addShapesWithFile(putFile("format.plist", text));
    EXPECT_EQ(fixturesOf("piece").size(), 3u);
    EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 32);
  }
}

TEST_F(PhysicsShapes, UnknownTypesAndEmptyBodiesAreStoredWithoutFixtures) {
  loader()->addShapesWithFile(kScaled);
  for (const char* name : {"lowercase", "empty"}) {
    SCOPED_TRACE(name);
    // A stored body without fixtures differs from an unknown name, for which getBodyDef gives
    // null. Its anchor point can still be asked for.
    ASSERT_NE(loader()->getBodyDef(name), nullptr) << "stored";
    EXPECT_TRUE(fixturesOf(name).empty());
  }
  EXPECT_EQ(loader()->getAnchorPointForShape("empty"), engine::Vec2(0.25f, 0.75f));
  // The type is compared with case, so lower case counts as unknown and is reported once.
  EXPECT_EQ(linesWith("\"polygon\" is neither POLYGON nor CIRCLE").size(), 1u);
}

TEST_F(PhysicsShapes, NumbersAsTextAndAbsentScalars) {
  loader()->addShapesWithFile(kScaled);
  // This shape writes its scalars as strings, and they have to arrive as the same numbers and
  // flags that typed values would give.
  std::vector<b2Fixture*> texts = fixturesOf("texts");
  ASSERT_EQ(texts.size(), 1u);
  const b2Filter& filter = texts[0]->GetFilterData();
  EXPECT_EQ(filter.categoryBits, 9);
  EXPECT_EQ(filter.maskBits, 0xFFFF);
  EXPECT_EQ(filter.groupIndex, -1);
  EXPECT_FLOAT_EQ(texts[0]->GetFriction(), 0.5f);
  EXPECT_FLOAT_EQ(texts[0]->GetDensity(), 3);
  EXPECT_FLOAT_EQ(texts[0]->GetRestitution(), 0.125f);
  EXPECT_TRUE(texts[0]->IsSensor());
  EXPECT_EQ(definitions("texts")[0]->callbackData, 12);
  const auto* circle = static_cast<const b2CircleShape*>(texts[0]->GetShape());
  // 2 m is 64 points at this file's ratio, so lengths given as text are scaled too.
  EXPECT_FLOAT_EQ(circle->m_radius, 2);
  EXPECT_FLOAT_EQ(circle->m_p.x, -1);

  std::vector<b2Fixture*> bare = fixturesOf("bare");
  ASSERT_EQ(bare.size(), 1u);
  // Absent values become 0, not Box2D's own defaults of category 1 and mask 0xFFFF. With group 0
  // as well, such a fixture collides with nothing until a filter is given.
  EXPECT_EQ(bare[0]->GetFilterData().categoryBits, 0);
  EXPECT_EQ(bare[0]->GetFilterData().maskBits, 0);
  EXPECT_EQ(bare[0]->GetFilterData().groupIndex, 0);
  EXPECT_EQ(bare[0]->GetFriction(), 0);
  EXPECT_EQ(bare[0]->GetDensity(), 0);
  EXPECT_EQ(bare[0]->GetRestitution(), 0);
  EXPECT_FALSE(bare[0]->IsSensor());
  EXPECT_EQ(definitions("bare")[0]->callbackData, 0);
  EXPECT_EQ(loader()->getAnchorPointForShape("bare"), engine::Vec2::ZERO);
}

TEST_F(PhysicsShapes, ALaterFileSetsTheRatioAndReplacesBodiesOfItsNames) {
  loader()->addShapesWithFile(kScaled);
  loader()->addShapesWithFile(kSecond);
  EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 64);
  std::vector<b2Fixture*> piece = fixturesOf("piece");
  // The later body replaces the earlier one whole. Merging the two would give four fixtures.
  ASSERT_EQ(piece.size(), 1u) << "the second file's piece";
  EXPECT_TRUE(hasVertex(piece[0], b2Vec2(1, 1)));
  EXPECT_EQ(loader()->getAnchorPointForShape("piece"), engine::Vec2(0, 1));
  // {64,-16} at 64 points per metre is (1, -0.25); the first file's ratio would make it (2, -0.5).
  EXPECT_TRUE(hasVertex(fixturesOf("square")[0], b2Vec2(1, -0.25f))) << "the second file's ratio";
  // Bodies of the first file keep the first file's ratio.
  std::vector<b2Fixture*> texts = fixturesOf("texts");
  ASSERT_EQ(texts.size(), 1u);
  // Lengths are divided when a file is loaded, not when a body is made. Dividing late would use
  // the ratio of 64 and give 1 here.
  EXPECT_FLOAT_EQ(texts[0]->GetShape()->m_radius, 2);
}

TEST_F(PhysicsShapes, AGivenFilterStaysForLaterBodies) {
  loader()->addShapesWithFile(kScaled);
  b2Body* first = physics.body();
  // The filter is written into the stored definitions and not only onto this body, which is why
  // the next body gets it without asking.
  loader()->addFixturesToBody(first, "piece", 1, 0xFFFF, 0);
  b2Body* second = physics.body();
  loader()->addFixturesToBodyWithFilter(second, "piece");
  std::vector<b2Fixture*> fixtures = PhysicsWorld::fixturesInOrder(second);
  ASSERT_EQ(fixtures.size(), 3u);
  for (const b2Fixture* f : fixtures) {
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    // The file gives groups -3 and 5 for this shape, so a 0 can only come from the call above.
    EXPECT_EQ(f->GetFilterData().groupIndex, 0) << "whatever the file said";
  }
  // 0xFFFF as group is -1, for the body and in the stored definitions.
  b2Body* third = physics.body();
  loader()->addFixturesToBody(third, "piece", 1, 0xFFFF, 0xFFFF);
  EXPECT_EQ(third->GetFixtureList()->GetFilterData().groupIndex, -1);
  for (const FixtureDef* def : definitions("piece")) EXPECT_EQ(def->fixture.filter.groupIndex, -1);
}

TEST_F(PhysicsShapes, AnchorPointsAreNeverScaled) {
  loader()->addShapesWithFile(kScaled);
  // The anchor is a fraction and not a length. Divided by the ratio, 0.5 would shrink to about
  // 0.016 here and to about 0.008 at 64.
  EXPECT_EQ(loader()->getAnchorPointForShape("piece"), engine::Vec2(0.5f, 0.1f));
  loader()->addShapesWithFile(kSecond);
  EXPECT_EQ(loader()->getAnchorPointForShape("square"), engine::Vec2(0.5f, 0.1f)) << "at 64 points per metre";
}

TEST_F(PhysicsShapes, ResetForgetsBodiesButNotTheRatioOrFixturesMade) {
  loader()->addShapesWithFile(kSecond);
  b2Body* body = physics.body(b2_dynamicBody, b2Vec2(0, 5));
  // Has to happen before the reset; the rest of the test asks whether this body still works
  // without the loader's definitions.
  loader()->addFixturesToBodyWithFilter(body, "square");
  loader()->reset();
  EXPECT_EQ(loader()->getBodyDef("square"), nullptr);
  EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 64);
  ASSERT_NE(body->GetFixtureList(), nullptr);
  // Box2D clones the shape when it creates a fixture, so the definition may go away afterwards.
  EXPECT_TRUE(hasVertex(body->GetFixtureList(), b2Vec2(1, -0.25f))) << "the body's own copy of the shape";
  physics.ground();
  physics.step(60);
  EXPECT_LT(body->GetPosition().y, 5) << "it fell";

  // Names no longer loaded: nothing added, the anchor is (0, 0), one line each.
  platform::log::clearCapture();
  // The capture was just cleared, so the count below starts with the calls on this body.
  b2Body* other = physics.body();
  loader()->addFixturesToBody(other, "square", 1, 0xFFFF, 0);
  loader()->addFixturesToBodyWithFilter(other, "square");
  // The name is looked up before the body is used, so with an unknown name even a null body only
  // leads to the log line.
  loader()->addFixturesToBodyWithFilter(nullptr, "square");
  EXPECT_EQ(other->GetFixtureList(), nullptr);
  EXPECT_EQ(loader()->getAnchorPointForShape("square"), engine::Vec2::ZERO);
  // Three attempts to add fixtures and one question for the anchor make four lines.
  EXPECT_EQ(linesWith("\"square\"").size(), 4u);
}

TEST_F(PhysicsShapes, FixturesAreRefusedWhileTheWorldSteps) {
  loader()->addShapesWithFile(kSecond);
  // Box2D calls BeginContact from inside its step, while the world is locked and no fixture may be
  // created. That makes it a sure place to try.
  struct AddOnContact : b2ContactListener {
    void BeginContact(b2Contact* contact) override {
      // Whichever body comes first in the contact will do, since the refusal depends on the world
      // and not on the body.
      loader()->addFixturesToBodyWithFilter(contact->GetFixtureA()->GetBody(), "square");
      ++contacts;
    }
    int contacts = 0;
  } listener;
  physics.world().SetContactListener(&listener);
  physics.ground();
  // Starts just above the ground, so that the contact comes within the 30 steps.
  b2Body* body = physics.body(b2_dynamicBody, b2Vec2(0, 0.5f));
  loader()->addFixturesToBody(body, "square", 1, 0xFFFF, 0);  // the file gives no filter: category 0
  physics.step(30);
  // The listener is a local of this test while the world belongs to the fixture object and lives
  // longer, so it must not keep the pointer.
  physics.world().SetContactListener(nullptr);
  // Without a contact the two checks below would hold with nothing tried: one fixture, and 0 lines
  // for 0 contacts.
  ASSERT_GT(listener.contacts, 0);
  EXPECT_EQ(PhysicsWorld::fixturesInOrder(body).size(), 1u);
  EXPECT_EQ(linesWith("the world is stepping").size(), static_cast<size_t>(listener.contacts));
}

// A property list in the shape-file layout with these parts.
std::string shapeFile(const std::string& metadata, const std::string& bodies) {
  // Both parts are inserted as they are, so they have to be complete key and value pairs. An empty
  // text leaves the part out.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + metadata + bodies +
         "</dict></plist>\n";
}

TEST_F(PhysicsShapes, FilesThatCannotBeUsedChangeNothing) {
  // A valid triangle, so that a refused file is refused for its own fault and not for its bodies.
  const std::string body =
      "<dict><key>fixtures</key><array><dict><key>density</key><real>1</real><key>fixture_type</key>"
      "<string>POLYGON</string><key>polygons</key><array><array><string>{0,0}</string><string>{64,0}</string>"
      "<string>{0,64}</string></array></array></dict></array></dict>";
  // Two ways to notice a partial load: "intruder" would appear as a new body, and "square" would
  // replace the one of the earlier file.
  const std::string bodies =
      "<key>bodies</key><dict><key>intruder</key>" + body + "<key>square</key>" + body + "</dict>";
  // Takes the whole element instead of a number, so a case can also give the ratio the wrong kind,
  // or a value such as 1e39 that is past a float's range of about 3.4e38.
  auto ratio = [](const std::string& value) {
    return "<key>metadata</key><dict><key>ptm_ratio</key>" + value + "</dict>";
  };
  struct Case {
    const char* what;
    std::string content;  // "" writes no file
    // A part of the single log line expected for the case.
    const char* line;
  } cases[] = {
      {"a missing file", "", "not found"},
      {"text that is no property list", "ptm_ratio 32", "has no root dictionary"},
      {"a root array", "<plist version=\"1.0\"><array><string>bodies</string></array></plist>",
       "has no root dictionary"},
      {"no metadata", shapeFile("", bodies), "lacks a \"metadata\" dictionary"},
      {"metadata as text", shapeFile("<key>metadata</key><string>32</string>", bodies), "lacks a \"metadata\""},
      {"no bodies", shapeFile(ratio("<real>32</real>"), ""), "lacks a \"bodies\" dictionary"},
      {"bodies as an array", shapeFile(ratio("<real>32</real>"), "<key>bodies</key><array/>"), "lacks a \"bodies\""},
      {"no ratio", shapeFile("<key>metadata</key><dict/>", bodies), "\"ptm_ratio\" that is not a positive number"},
      {"ratio 0", shapeFile(ratio("<real>0</real>"), bodies), "\"ptm_ratio\""},
      {"ratio -32", shapeFile(ratio("<integer>-32</integer>"), bodies), "\"ptm_ratio\""},
      {"ratio as words", shapeFile(ratio("<string>thirty-two</string>"), bodies), "\"ptm_ratio\""},
      {"ratio nan", shapeFile(ratio("<string>nan</string>"), bodies), "\"ptm_ratio\""},
      {"ratio beyond a float", shapeFile(ratio("<real>1e39</real>"), bodies), "\"ptm_ratio\""},
      {"ratio as a dictionary", shapeFile(ratio("<dict/>"), bodies), "\"ptm_ratio\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loader()->reset();
    // Reset does not bring back the ratio, so loading this file gives every round the same start:
    // ratio 64 and its own square.
    loader()->addShapesWithFile(kSecond);
    // After the good file and before the bad one, so that only the bad one's lines are counted.
    platform::log::clearCapture();
    const std::string path = c.content.empty() ? scratch() + "none.plist" : putFile("bad.plist", c.content);
    loader()->addShapesWithFile(path);
    EXPECT_FLOAT_EQ(loader()->getPtmRatio(), 64) << "the ratio included";
    EXPECT_EQ(loader()->getBodyDef("intruder"), nullptr);
    std::vector<b2Fixture*> square = fixturesOf("square");
    ASSERT_EQ(square.size(), 1u);
    // The intruding square has its corners at whole multiples of 64 points and none at y -16, so
    // this vertex belongs to the earlier file.
    EXPECT_TRUE(hasVertex(square[0], b2Vec2(1, -0.25f))) << "the earlier file's body";
    std::vector<platform::log::Entry> lines = platform::log::capturedWithTag("VHUtils");
    // Stops here if nothing was logged, as the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find(c.line), std::string::npos) << lines[0].message;
  }
}

TEST_F(PhysicsShapes, BadEntriesAreSkippedWithOneLineAndTheRestLoads) {
  loader()->addShapesWithFile(kBad);
  // Kept apart from 0, which means that the body is stored but has no fixtures.
  constexpr int kNotStored = -1;
  // Faults have three sizes. A bad polygon or entry is skipped and the good triangle beside it
  // stays, a body with a broken structure is not stored at all, and a body whose shapes give an
  // unusable mass is stored without fixtures.
  struct Case {
    const char* body;
    int fixtures;
    const char* reason;
  } cases[] = {
      {"two_points", 1, "polygon 2: not 3 to 8 points"},
      {"nine_points", 1, "polygon 2: not 3 to 8 points"},
      {"in_line", 1, "polygon 2: the points line up into no area"},
      {"equal", 1, "polygon 2: the points weld into fewer than 3"},
      {"welded", 1, "polygon 2: the points weld into fewer than 3"},
      {"nan", 1, "polygon 2: a point is not a finite number"},
      {"inf", 1, "polygon 2: a point is not a finite number"},
      {"beyond_float", 1, "polygon 2: a point is not a finite number"},
      {"huge", 1, "polygon 2: a point lies beyond 10^6 m"},
      {"point_dict", 1, "polygon 2: a point that is not a point text"},
      {"polygon_text", 1, "polygon 2: not an array of points"},
      {"no_polygons", 1, "fixture 2: no \"polygons\" array"},
      {"polygons_text", 1, "fixture 2: no \"polygons\" array"},
      {"no_circle", 1, "fixture 2: no \"circle\" dictionary"},
      {"circle_text", 1, "fixture 2: no \"circle\" dictionary"},
      {"radius_dict", 1, "fixture 2: a circle value of the wrong kind"},
      {"friction_dict", 1, "fixture 2: a value of the wrong kind"},
      {"category_huge", 1, "fixture 2: an integer value of the wrong kind"},
      {"entry_text", 1, "fixture 2: not a dictionary"},
      {"unknown_type", 1, "fixture 2: \"fixture_type\" \"BOX\" is neither"},
      {"radius_zero", 1, "fixture 2: the radius is not a positive number"},
      {"radius_negative", 1, "fixture 2: the radius is not a positive number"},
      {"radius_nan", 1, "fixture 2: the radius is not a positive number"},
      {"radius_huge", 1, "fixture 2: the radius is beyond 10^6 m"},
      {"centre_nan", 1, "fixture 2: the centre is not a finite number"},
      {"density_negative", 1, "fixture 2: density is not a number of 0 or more"},
      {"friction_nan", 1, "fixture 2: friction is not a number of 0 or more"},
      {"body_text", kNotStored, "is not a dictionary; skipped"},
      {"no_fixtures", kNotStored, "has no \"fixtures\" array"},
      {"fixtures_text", kNotStored, "has no \"fixtures\" array"},
      {"anchor_dict", kNotStored, "\"anchorpoint\" that is not a point text"},
      {"far", 0, "its shapes lie too far from its origin for their size; kept without fixtures"},
      {"heavy", 0, "its mass is too large or too small; kept without fixtures"},
      {"far_first", 0, "its shapes lie too far from its origin for their size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The closing quote is part of the search, so that "far" does not also find the lines of
    // "far_first".
    std::vector<std::string> lines = linesWith("body \"" + std::string(c.body) + "\"");
    // One line for each body, even where a fault could be noticed more than once on the way.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    if (c.fixtures == kNotStored) {
      // The name must stay unknown, so that later calls treat it like one that was never loaded.
      EXPECT_EQ(loader()->getBodyDef(c.body), nullptr);
    } else {
      ASSERT_NE(loader()->getBodyDef(c.body), nullptr);
      EXPECT_EQ(fixturesOf(c.body).size(), static_cast<size_t>(c.fixtures)) << "the good triangle";
    }
  }
  // Everything stored goes into one world and simulates.
  physics.ground();
  std::vector<b2Body*> bodies;
  for (const Case& c : cases) {
    // These names have no definition, so there is nothing to add for them.
    if (c.fixtures == kNotStored) continue;
    bodies.push_back(physics.body(b2_dynamicBody, b2Vec2(0, 2)));
    // Includes the bodies kept without fixtures, which also have to get through the simulation.
    loader()->addFixturesToBodyWithFilter(bodies.back(), c.body);
  }
  physics.step(120);
  for (b2Body* body : bodies) {
    // A single infinite or undefined value in a shape would show up in the body's mass or position
    // once the world has stepped.
    EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetPosition().y));
    EXPECT_TRUE(std::isfinite(body->GetMass()) && std::isfinite(body->GetInertia()));
  }
}

TEST_F(PhysicsShapes, PolygonsReachBox2DAsTheirHull) {
  // A repeated corner, a point on an edge and one a hair off it: the hull is
  // the square, in whatever order the points came.
  const std::string polygon =
      "<array><string>{32,32}</string><string>{0,0}</string><string>{0,0.01}</string>"
      "<string>{32,0}</string><string>{16,0}</string><string>{0,32}</string>"
      "<string>{16,32.001}</string><string>{32,32}</string></array>";
  // At 32 points per metre the outline is a square of 1 m. {0,0.01} is about 0.0003 m from a
  // corner and {16,32.001} about 0.00003 m off an edge, both too little to count as corners.
  loader()->addShapesWithFile(
      putFile("hull.plist", shapeFile("<key>metadata</key><dict><key>ptm_ratio</key><real>32</real></dict>",
                                      "<key>bodies</key><dict><key>square</key><dict><key>fixtures</key><array><dict>"
                                      "<key>density</key><real>1</real><key>fixture_type</key><string>POLYGON</string>"
                                      "<key>polygons</key><array>" +
                                          polygon + "</array></dict></array></dict></dict>")));
  std::vector<b2Fixture*> fixtures = fixturesOf("square");
  ASSERT_EQ(fixtures.size(), 1u);
  const auto* shape = static_cast<const b2PolygonShape*>(fixtures[0]->GetShape());
  // Eight points come in; the repeated one, the near one and the two along the edges have to go.
  EXPECT_EQ(shape->m_count, 4);
  // Compared without regard to order. The tolerance of hasVertex is far below 0.0003 m, so the
  // true corner has to survive and not its close neighbour.
  for (const b2Vec2& corner : {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(1, 1), b2Vec2(0, 1)})
    EXPECT_TRUE(hasVertex(fixtures[0], corner)) << corner.x << ", " << corner.y;
  b2MassData mass;
  fixtures[0]->GetMassData(&mass);
  // 1 square metre at density 1 is 1 kg. A wrong or twisted hull would change the area and with it
  // the mass.
  EXPECT_NEAR(mass.mass, 1, 1e-4);
}

}  // namespace
