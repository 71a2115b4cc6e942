/*
 * Checks what SkeletonJson makes of skeleton text, first against the hero files and then against
 * small documents written inline. The fixture supplies an atlas and the data read over it. Tests
 * that need another scale or another document run a second SkeletonJson over the same atlas and
 * keep the result apart from the fixture's data. Failures are expected to come back as a null
 * result with a message in the reader's error().
 */
#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "skeleton/AtlasAttachmentLoader.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/RegionAttachment.h"

using namespace skeleton;

namespace {

using SkeletonDataTest = test::HeroFixture;

TEST_F(SkeletonDataTest, ReadsSetupPoseAndFindsByName) {
  EXPECT_EQ(data->hash, "fixture");
  EXPECT_FLOAT_EQ(data->height, 120);
  ASSERT_EQ(data->bones.size(), 5u);
  const BoneData* arm = data->findBone("arm");
  ASSERT_NE(arm, nullptr);
  // Parents are compared as pointers, so the link must lead to the very BoneData object that the
  // lookup returns, not to an equal copy.
  EXPECT_EQ(arm->parent, data->findBone("hip"));
  EXPECT_FLOAT_EQ(arm->length, 40);
  EXPECT_FLOAT_EQ(arm->x, 50);
  EXPECT_EQ(data->findBone("badge")->transformMode, TransformMode::OnlyTranslation);
  EXPECT_EQ(data->findBone("Arm"), nullptr);  // names are exact

  const SlotData* hat = data->findSlot("hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->index, 1);
  EXPECT_EQ(hat->bone, arm);
  EXPECT_EQ(hat->blendMode, BlendMode::Additive);
  EXPECT_FLOAT_EQ(hat->color.r, 1);
  EXPECT_FLOAT_EQ(hat->color.g, 0);
  // The alpha is an eighth-bit fraction, 128 / 255 or about 0.50196, so comparing with a plain 0.5
  // would miss the 1e-6 tolerance.
  EXPECT_NEAR(hat->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(hat->attachmentName, "hat");

  ASSERT_EQ(data->skins.size(), 3u);
  // The default skin is also an entry of the skin list; defaultSkin is a second pointer to it and
  // not an extra skin.
  EXPECT_EQ(data->defaultSkin, data->findSkin("default"));
  EXPECT_NE(data->findSkin("girl"), nullptr);
  EXPECT_EQ(data->findSkin("nobody"), nullptr);

  const EventData* step = data->findEvent("step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->intValue, 0);
  EXPECT_FLOAT_EQ(step->floatValue, 0.5f);
  EXPECT_EQ(step->stringValue, "left");
  EXPECT_EQ(data->findAnimation("run"), nullptr);
}

// The duration has to take in more than bone keys: the latest key of "jump" belongs to its draw
// order, and leaving that timeline out would shorten the animation.
TEST_F(SkeletonDataTest, DurationIsTheLastKeyTime) {
  ASSERT_NE(data->findAnimation("wave"), nullptr);
  EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration(), 1.0f);
  EXPECT_FLOAT_EQ(data->findAnimation("jump")->duration(), 2.0f);  // the draw-order key at 2
}

TEST_F(SkeletonDataTest, AttachmentsTakeTheirRegions) {
  const int body = data->findSlotIndex("body");
  // The cast doubles as a type check: it gives null both for a missing attachment and for one of
  // another kind, and the ASSERT below catches either.
  const auto* region = dynamic_cast<const RegionAttachment*>(data->defaultSkin->getAttachment(body, "body"));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->region, atlas->findRegion("body"));
  // Stripped 20x30 image inside 24x32, offset (2, 1): corners relative to the bone.
  const float corners[8] = {-10, -15, -10, 15, 10, 15, 10, -15};
  // The full 24x32 picture is centred on the bone, so the left edge is 2 - 12 = -10 and the bottom
  // 1 - 16 = -15; adding the stripped size gives 10 and 15. The x, y pairs run bottom-left,
  // top-left, top-right, bottom-right.
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->offset[i], corners[i]) << i;
  EXPECT_FLOAT_EQ(region->uvs[0], 0);           // bottom-left u
  // v grows downwards on the page, so the bottom edge of the 30 high image has the larger v.
  EXPECT_FLOAT_EQ(region->uvs[1], 30.0f / 32);  // bottom-left v

  const auto* mesh = dynamic_cast<const MeshAttachment*>(data->defaultSkin->getAttachment(body, "cape"));
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->isWeighted());
  // This counts floats, not vertices: four vertices with an x and a y each make 8. The six
  // triangle indices below are two triangles.
  EXPECT_EQ(mesh->worldVerticesLength, 8);
  EXPECT_EQ(mesh->triangles.size(), 6u);
  EXPECT_EQ(mesh->hullLength, 8);
  EXPECT_FLOAT_EQ(mesh->uvs[0], 0);  // region uv (0, 1) of "cape" at (0, 16) 32x16 on 64x32
  EXPECT_FLOAT_EQ(mesh->uvs[1], 1);
  EXPECT_FLOAT_EQ(mesh->uvs[4], 0.5f);  // (1, 0)
  // Region coordinates are mapped into the page: u = (0 + 1 * 32) / 64 = 0.5 and v = (16 + 0 * 16)
  // / 32 = 0.5. Index 4 is the u of the third vertex.
  EXPECT_FLOAT_EQ(mesh->uvs[5], 0.5f);

  const auto* linked = dynamic_cast<const MeshAttachment*>(data->defaultSkin->getAttachment(body, "capeLinked"));
  ASSERT_NE(linked, nullptr);
  // A linked mesh keeps a pointer to its parent and shows the same triangles and texture
  // coordinates, although it is a separate attachment with its own name.
  EXPECT_EQ(linked->parentMesh, mesh);
  EXPECT_EQ(linked->triangles, mesh->triangles);
  EXPECT_EQ(linked->uvs, mesh->uvs);

  EXPECT_EQ(data->defaultSkin->getAttachment(body, "hit")->type(), AttachmentType::BoundingBox);
}

// The scale applies to distances only. Bone x goes from 50 to 100 and length from 40 to 80, while
// scaleX is a ratio and stays 1; scaling it too would enlarge the picture twice.
TEST_F(SkeletonDataTest, ScaleMultipliesLengthsAndPositions) {
  SkeletonJson reader(atlas.get());
  reader.setScale(2);
  auto scaled = reader.readSkeletonDataFile(test::kHeroJson);
  ASSERT_TRUE(scaled) << reader.error();
  EXPECT_FLOAT_EQ(scaled->findBone("arm")->x, 100);
  EXPECT_FLOAT_EQ(scaled->findBone("arm")->length, 80);
  EXPECT_FLOAT_EQ(scaled->findBone("arm")->scaleX, 1);
  const auto* region =
      static_cast<const RegionAttachment*>(scaled->defaultSkin->getAttachment(scaled->findSlotIndex("body"), "body"));
  // The width is that of the unstripped picture, 24 * 2 = 48, not of the 20 pixels left on the
  // page.
  EXPECT_FLOAT_EQ(region->width, 48);
}

// Skins come here as an array of named objects, where the error cases below use an object keyed by
// skin name; the reader takes both forms.
TEST_F(SkeletonDataTest, ReadsCurveFormsAndLaterSkinList) {
  SkeletonJson reader(atlas.get());
  auto later = reader.readSkeletonData(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
    "skins": [{"name": "default", "attachments": {"s": {"a": {"path": "body"}}}}, {"name": "empty"}],
    "animations": {"move": {"bones": {"root": {"translate": [
      {"x": 0, "curve": "stepped"}, {"time": 1, "x": 10, "curve": [0.5, 0, 0.5, 1]},
      {"time": 2, "x": 20, "curve": 0.5, "c3": 0.5}, {"time": 3, "x": 30}]}}}}
  })");
  ASSERT_TRUE(later) << reader.error();
  EXPECT_NE(later->findSkin("empty"), nullptr);
  ASSERT_NE(later->defaultSkin, nullptr);
  // The animation holds nothing but one translate timeline, which is what makes the unchecked cast
  // valid.
  const auto& timeline = static_cast<const BoneTimeline&>(*later->findAnimation("move")->timelines()[0]);
  ASSERT_EQ(timeline.frames.size(), 4u);
  EXPECT_EQ(timeline.frames[0].curve.kind, Curve::Kind::Stepped);
  EXPECT_EQ(timeline.frames[1].curve.kind, Curve::Kind::Bezier);
  // When "curve" is a number it is the first control value, and c2, c3 and c4 supply the rest. In
  // the array form all four stand together.
  EXPECT_FLOAT_EQ(timeline.frames[2].curve.cx1, 0.5f);
  EXPECT_FLOAT_EQ(timeline.frames[2].curve.cy1, 0);  // c2 defaults to 0
  EXPECT_FLOAT_EQ(timeline.frames[2].curve.cy2, 1);  // c4 defaults to 1
  EXPECT_EQ(timeline.frames[3].curve.kind, Curve::Kind::Linear);
  // A symmetric ease passes the middle at the middle, and eases the ends.
  EXPECT_NEAR(timeline.frames[1].curve.ease(0.5f), 0.5f, 1e-4);
  // With control points (0.5, 0) and (0.5, 1) the curve starts flat: at 0.1 of the time only about
  // 0.015 of the way is covered.
  EXPECT_LT(timeline.frames[1].curve.ease(0.1f), 0.1f);
}

TEST_F(SkeletonDataTest, BadSkeletonGivesErrorAndNull) {
  const char* const bones = R"("bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}])";
  // Puts the given section behind a valid bone "root" and slot "s", so the failure has to come
  // from that section.
  auto with = [&](const std::string& rest) { return std::string("{") + bones + ", " + rest + "}"; };
  // The mesh cases turn on counts. Two uv pairs make two vertices, so triangle index 2 is one too
  // far. A vertex list longer than the uv list is read as weighted: [1, 7, 0, 0, 1] means one
  // bone, bone 7, x, y and weight, with bone 0 the only one there is; [1, 0, 0, 0] ends before its
  // weight.
  const struct {
    const char* what;
    std::string json;
    // A part of the expected error text, so the wording around it may change without breaking the
    // case.
    const char* message;
  } cases[] = {
      {"malformed JSON", "{\"bones\": [", "Invalid skeleton JSON"},
      {"root not an object", "[]", "not an object"},
      {"missing parent bone", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})",
       "Parent bone not found: nope"},
      {"bone without name", R"({"bones": [{"x": 1}]})", "no name"},
      {"bad number", R"({"bones": [{"name": "root", "x": "abc"}]})", "\"x\" is not a number"},
      {"bad transform", R"({"bones": [{"name": "root", "transform": "sideways"}]})", "sideways"},
      {"unknown slot bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "b"}]})",
       "Slot bone not found: b"},
      {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
       "colour"},
      {"unknown blend", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "blend": "x"}]})",
       "blend"},
      {"unknown skin slot", with(R"("skins": {"default": {"nope": {}}})"), "Skin slot not found: nope"},
      {"missing region", with(R"("skins": {"default": {"s": {"a": {"path": "gone"}}}})"), "Region not found"},
      {"unknown attachment type", with(R"("skins": {"default": {"s": {"a": {"type": "cloud"}}}})"), "cloud"},
      {"triangle index out of range",
       with(R"("skins": {"default": {"s": {"m": {"type": "mesh", "path": "cape", "uvs": [0,0,1,1],
            "triangles": [0, 1, 2], "vertices": [0,0,1,1]}}}})"),
       "triangle"},
      {"weight on unknown bone", with(R"("skins": {"default": {"s": {"m": {"type": "mesh", "path": "cape", "uvs": [0,0],
            "triangles": [], "vertices": [1, 7, 0, 0, 1]}}}})"),
       "bone index"},
      {"weights cut short", with(R"("skins": {"default": {"s": {"m": {"type": "mesh", "path": "cape", "uvs": [0,0],
            "triangles": [], "vertices": [1, 0, 0, 0]}}}})"),
       "early"},
      {"linked mesh without parent",
       with(R"("skins": {"default": {"s": {"l": {"type": "linkedmesh", "path": "cape", "parent": "x"}}}})"),
       "Parent mesh not found: x"},
      {"unknown animation bone", with(R"("animations": {"a": {"bones": {"arm": {}}}})"), "bone not found: arm"},
      {"unknown animation slot", with(R"("animations": {"a": {"slots": {"t": {}}}})"), "slot not found: t"},
      {"unknown event", with(R"("animations": {"a": {"events": [{"time": 0, "name": "boom"}]}})"),
       "Event not found: boom"},
      {"key time not a number", with(R"("animations": {"a": {"bones": {"root": {"rotate": [{"time": "soon"}]}}}})"),
       "time"},
      {"curve with three numbers",
       with(R"("animations": {"a": {"bones": {"root": {"rotate": [{"curve": [1, 2, 3]}]}}}})"), "curve"},
      {"draw-order offset out of range",
       with(R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 5}]}]}})"), "draw-order"},
  };
  for (const auto& c : cases) {
    // A new reader for each case keeps the message of the case before from satisfying the search.
    SkeletonJson reader(atlas.get());
    EXPECT_EQ(reader.readSkeletonData(c.json), nullptr) << c.what;
    EXPECT_NE(reader.error().find(c.message), std::string::npos) << c.what << ": " << reader.error();
  }
  // This reader is shared by the failing and the succeeding read on purpose, since the last check
  // is about what the first one leaves behind.
  SkeletonJson reader(atlas.get());
  EXPECT_EQ(reader.readSkeletonDataFile("tests/fixtures/skeleton/missing.json"), nullptr);
  EXPECT_NE(reader.error().find("missing.json"), std::string::npos);
  // The reader recovers: the next read starts with a clean error.
  EXPECT_TRUE(reader.readSkeletonDataFile(test::kHeroJson));
  EXPECT_TRUE(reader.error().empty());
}

}  // namespace
