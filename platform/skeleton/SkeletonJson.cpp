/*
 * Turns skeleton JSON into a SkeletonData, with attachments made by an AtlasAttachmentLoader.
 * SkeletonJson parses the text and gives the tree to a Reader, which fills the data section by
 * section: bones, slots, skins, linked meshes, events and animations. Later sections look up names
 * from earlier ones, so that order is fixed. The first error is kept in a message shared by both
 * classes, and any error makes the whole read return null. Lengths and positions are multiplied by
 * the scale while they are read.
 */
#include "skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstring>

#include "skeleton/AtlasAttachmentLoader.h"
#include "skeleton/Hooks.h"
#include "skeleton/Json.h"

namespace skeleton {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBBAA" or "RRGGBB".
bool parseColor(std::string_view text, engine::Color4F& out) {
  if (text.size() != 8 && text.size() != 6) return false;
  // Six digits leave the fourth channel at 1, which makes the colour opaque. "FF8000" gives 1, 128
  // / 255 = 0.502, 0 and 1. On failure `out` is not touched.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = engine::Color4F(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// A mesh that takes its geometry from another one. It is noted here while skins are read and
// completed by resolveLinkedMeshes, because the parent may stand later in the file. The mesh
// itself is owned by the unique_ptr that goes into the skin; moving that owner doesn't change the
// address held here.
struct LinkedMesh {
  MeshAttachment* mesh;
  std::string skin;  // empty: the default skin
  int slotIndex;
  std::string parent;
};

}  // namespace

// Holds the state of a single read. Most helpers return false to stop their caller, while the
// member readers and key lambdas only record an error and go on with a default. A method that uses
// those must check ok() before it keeps its result.
class SkeletonJson::Reader {
 public:
  Reader(AtlasAttachmentLoader& loader, float scale, std::string& error)
      : m_loader(loader), m_scale(scale), m_error(error) {}

  std::unique_ptr<SkeletonData> read(const Json& root) {
    if (!root.isObject()) return failed("skeleton JSON is not an object");
    m_data = std::make_unique<SkeletonData>();
    if (const Json* header = root.get("skeleton")) {
      if (!header->isObject()) return failed("\"skeleton\" is not an object");
      m_data->version = str(*header, "spine", "");
      m_data->hash = str(*header, "hash", "");
      m_data->width = num(*header, "width", 0);
      m_data->height = num(*header, "height", 0);
    }
    // Slots name bones, skins name slots, linked meshes need the finished skins, and animations
    // name bones, slots and events. The last test catches an error that was recorded without
    // stopping a step, such as a bad value in the header.
    if (!readBones(root) || !readSlots(root) || !readSkins(root) || !resolveLinkedMeshes() || !readEvents(root) ||
        !readAnimations(root) || !m_error.empty())
      return failed(m_error);
    // m_data is a member, so it isn't moved implicitly on return.
    return std::move(m_data);
  }

 private:
  std::unique_ptr<SkeletonData> failed(const std::string& message) {
    fail(message);
    m_data.reset();
    return nullptr;
  }
  // Keeps the first message only, since later errors are often a result of it. The constant false
  // lets callers write `return fail(...)`.
  bool fail(const std::string& message) {
    if (m_error.empty()) m_error = message.empty() ? "skeleton JSON is invalid" : message;
    return false;
  }
  bool ok() const { return m_error.empty(); }

  // Member readers: a missing member gives the default; a member of the
  // wrong type is an error (the default is returned meanwhile).
  float num(const Json& map, const char* name, float def) {
    const Json* item = map.get(name);
    if (!item) return def;
    if (!item->isNumber()) fail(std::string("\"") + name + "\" is not a number");
    return item->isNumber() ? item->floatValue() : def;
  }
  int integer(const Json& map, const char* name, int def) {
    const Json* item = map.get(name);
    if (!item) return def;
    if (!item->isNumber()) fail(std::string("\"") + name + "\" is not a number");
    return item->isNumber() ? item->intValue() : def;
  }
  std::string str(const Json& map, const char* name, const char* def) {
    const Json* item = map.get(name);
    // A JSON null counts as missing here, whereas the number and flag readers report it as an
    // error. A slot with "attachment": null therefore gets an empty attachment name.
    if (!item || item->isNull()) return def;
    if (!item->isString()) fail(std::string("\"") + name + "\" is not a text");
    return item->isString() ? std::string(item->stringValue()) : def;
  }
  bool flag(const Json& map, const char* name, bool def) {
    const Json* item = map.get(name);
    if (!item) return def;
    if (!item->isBool()) fail(std::string("\"") + name + "\" is not true or false");
    return item->boolValue();
  }
  void color(const Json& map, const char* name, engine::Color4F& out) {
    const Json* item = map.get(name);
    // A missing member leaves `out` as the caller set it, so the default colour is the one already
    // in the object.
    if (item && (!item->isString() || !parseColor(item->stringValue(), out)))
      fail(std::string("bad colour in \"") + name + "\"");
  }
  // A member that must be a container of the given type when present.
  const Json* container(const Json& map, const char* name, Json::Type type) {
    // Null comes back both for a missing member and for one of the wrong type. Only the second
    // records an error, so callers that allow absence return ok() on null instead of plain true.
    const Json* item = map.get(name);
    if (item && item->type() != type) {
      fail(std::string("\"") + name + (type == Json::Type::Array ? "\" is not an array" : "\" is not an object"));
      return nullptr;
    }
    return item;
  }
  bool numbers(const Json& array, float factor, std::vector<float>& out) {
    out.clear();
    out.reserve(static_cast<size_t>(array.size()));
    for (const Json& item : array) {
      if (!item.isNumber()) return fail("a list of numbers holds something else");
      out.push_back(item.floatValue() * factor);
    }
    return true;
  }

  // A bone's index is its position in the list, and its parent is searched among the bones read so
  // far. A parent listed later is thus an error, which gives Skeleton the parents-first order it
  // builds on. The same search rules out a bone that is its own parent or a loop of parents.
  bool readBones(const Json& root) {
    const Json* bones = container(root, "bones", Json::Type::Array);
    if (!bones) return ok();
    for (const Json& map : *bones) {
      if (!map.isObject()) return fail("a bone is not an object");
      auto bone = std::make_unique<BoneData>();
      bone->index = static_cast<int>(m_data->bones.size());
      bone->name = str(map, "name", "");
      if (bone->name.empty()) return fail("a bone has no name");
      std::string parent = str(map, "parent", "");
      if (!parent.empty()) {
        bone->parent = m_data->findBone(parent);
        if (!bone->parent) return fail("Parent bone not found: " + parent);
      }
      // Only the length and position are scaled; angles, scale factors and shear are not lengths.
      // With a scale of 0.5, an x of 40 becomes 20 and a rotation of 90 stays 90.
      bone->length = num(map, "length", 0) * m_scale;
      bone->x = num(map, "x", 0) * m_scale;
      bone->y = num(map, "y", 0) * m_scale;
      bone->rotation = num(map, "rotation", 0);
      bone->scaleX = num(map, "scaleX", 1);
      bone->scaleY = num(map, "scaleY", 1);
      bone->shearX = num(map, "shearX", 0);
      bone->shearY = num(map, "shearY", 0);
      // "transform" takes precedence: when it is present, the inherit flags are not read at all.
      if (map.has("transform")) {
        static const std::pair<const char*, TransformMode> kModes[] = {
            {"normal", TransformMode::Normal},
            {"onlyTranslation", TransformMode::OnlyTranslation},
            {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
            {"noScale", TransformMode::NoScale},
            {"noScaleOrReflection", TransformMode::NoScaleOrReflection}};
        std::string mode = str(map, "transform", "normal");
        auto found =
            std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& entry) { return mode == entry.first; });
        if (found == std::end(kModes)) return fail("Unknown bone transform: " + mode);
        bone->transformMode = found->second;
      } else {
        // The older pair of inherit flags.
        const bool rotation = flag(map, "inheritRotation", true);
        const bool scale = flag(map, "inheritScale", true);
        // Both flags default to true, which gives Normal. With only inheritRotation false the
        // result is NoRotationOrReflection, and with only inheritScale false it is NoScale.
        bone->transformMode = rotation && scale     ? TransformMode::Normal
                              : !rotation && !scale ? TransformMode::OnlyTranslation
                              : !rotation           ? TransformMode::NoRotationOrReflection
                                                    : TransformMode::NoScale;
      }
      // The readers above only record a wrong type, so this check keeps a half-read bone out of
      // the list.
      if (!ok()) return false;
      m_data->bones.push_back(std::move(bone));
    }
    return true;
  }

  // As with bones, the index is the position in the list; skins, slot timelines and draw-order
  // keys refer to slots by it. The bone is required, because Skeleton dereferences it when it
  // makes the slot.
  bool readSlots(const Json& root) {
    const Json* slots = container(root, "slots", Json::Type::Array);
    if (!slots) return ok();
    for (const Json& map : *slots) {
      if (!map.isObject()) return fail("a slot is not an object");
      auto slot = std::make_unique<SlotData>();
      slot->index = static_cast<int>(m_data->slots.size());
      slot->name = str(map, "name", "");
      if (slot->name.empty()) return fail("a slot has no name");
      std::string bone = str(map, "bone", "");
      slot->bone = m_data->findBone(bone);
      if (!slot->bone) return fail("Slot bone not found: " + bone);
      color(map, "color", slot->color);
      slot->attachmentName = str(map, "attachment", "");
      std::string blend = str(map, "blend", "normal");
      if (blend == "normal")
        slot->blendMode = BlendMode::Normal;
      else if (blend == "additive")
        slot->blendMode = BlendMode::Additive;
      else if (blend == "multiply")
        slot->blendMode = BlendMode::Multiply;
      else if (blend == "screen")
        slot->blendMode = BlendMode::Screen;
      else
        return fail("Unknown slot blend mode: " + blend);
      if (!ok()) return false;
      m_data->slots.push_back(std::move(slot));
    }
    return true;
  }

  // Accepts two layouts: an object whose keys are the skin names, or an array of objects that each
  // hold a "name" and an optional "attachments" object. Both end in readSkin with the same map of
  // slots.
  bool readSkins(const Json& root) {
    const Json* skins = root.get("skins");
    if (!skins) return true;
    if (skins->isObject()) {
      for (const Json& skin : *skins)
        if (!readSkin(std::string(skin.name()), skin)) return false;
      return true;
    }
    if (!skins->isArray()) return fail("\"skins\" is neither an object nor an array");
    for (const Json& skin : *skins) {
      if (!skin.isObject()) return fail("a skin is not an object");
      std::string name = str(skin, "name", "");
      if (name.empty()) return fail("a skin has no name");
      const Json* attachments = container(skin, "attachments", Json::Type::Object);
      if (!ok()) return false;
      static const Json kNone;
      if (!readSkin(name, attachments ? *attachments : kNone)) return false;
    }
    return true;
  }

  bool readSkin(const std::string& name, const Json& slots) {
    // Null is let through as a skin without slots.
    if (!slots.isObject() && !slots.isNull()) return fail("skin " + name + " is not an object");
    auto skin = std::make_unique<Skin>(name);
    for (const Json& slotMap : slots) {
      const int slotIndex = m_data->findSlotIndex(slotMap.name());
      if (slotIndex < 0) return fail("Skin slot not found: " + std::string(slotMap.name()));
      if (!slotMap.isObject()) return fail("skin slot " + std::string(slotMap.name()) + " is not an object");
      for (const Json& map : slotMap) {
        if (!map.isObject()) return fail("attachment " + std::string(map.name()) + " is not an object");
        std::unique_ptr<Attachment> attachment;
        if (!readAttachment(*skin, slotIndex, map, attachment)) return false;
        // The attachment is filed under its key in the JSON, which can differ from its own name. A
        // null attachment here means a type that is skipped on purpose, not a failure.
        if (attachment) skin->addAttachment(slotIndex, std::string(map.name()), std::move(attachment));
      }
    }
    // The skin is owned through a unique_ptr, so this pointer stays valid after the move below and
    // when the vector grows.
    if (name == "default") m_data->defaultSkin = skin.get();
    m_data->skins.push_back(std::move(skin));
    return true;
  }

  bool readAttachment(const Skin& skin, int slotIndex, const Json& map, std::unique_ptr<Attachment>& out) {
    // The name defaults to the key and the path to the name. Key "head" with only a path of
    // "red/head" gives the name "head" and the path "red/head".
    const std::string name = str(map, "name", map.name().data());
    const std::string path = str(map, "path", name.c_str());
    const std::string type = str(map, "type", "region");
    if (!ok()) return false;
    if (type == "region") {
      auto region = m_loader.newRegionAttachment(&skin, name, path);
      if (!region) return fail(m_loader.error());
      region->x = num(map, "x", 0) * m_scale;
      region->y = num(map, "y", 0) * m_scale;
      region->scaleX = num(map, "scaleX", 1);
      region->scaleY = num(map, "scaleY", 1);
      region->rotation = num(map, "rotation", 0);
      // The default of 32 is scaled like a given width, so with a scale of 0.5 a missing width
      // becomes 16.
      region->width = num(map, "width", 32) * m_scale;
      region->height = num(map, "height", 32) * m_scale;
      color(map, "color", region->color);
      // The corners are worked out from the fields set above, so this call must follow them. For
      // an unstripped region of width 100 at x 10, unrotated and with scaleX 1, the left and right
      // edges land at -40 and 60.
      region->updateOffset();
      m_loader.configureAttachment(*region);
      out = std::move(region);
      return ok();
    }
    if (type == "mesh" || type == "linkedmesh" || type == "skinnedmesh" || type == "weightedmesh" ||
        type == "weightedlinkedmesh") {
      auto mesh = m_loader.newMeshAttachment(&skin, name, path);
      if (!mesh) return fail(m_loader.error());
      color(map, "color", mesh->color);
      mesh->width = num(map, "width", 0) * m_scale;
      mesh->height = num(map, "height", 0) * m_scale;
      // A "parent" member makes even a plain "mesh" a linked one. Such a mesh skips the geometry
      // below, and its updateUVs and configureAttachment calls wait until the parent is known.
      if (map.has("parent") || type == "linkedmesh" || type == "weightedlinkedmesh") {
        mesh->inheritDeform = flag(map, "deform", true);
        m_linked.push_back({mesh.get(), str(map, "skin", ""), slotIndex, str(map, "parent", "")});
        out = std::move(mesh);
        return ok();
      }
      const Json* uvs = container(map, "uvs", Json::Type::Array);
      const Json* triangles = container(map, "triangles", Json::Type::Array);
      if (!ok()) return false;
      if (!uvs || !triangles) return fail("mesh " + name + " lacks uvs or triangles");
      if (!numbers(*uvs, 1, mesh->regionUVs)) return false;
      if (mesh->regionUVs.size() % 2 != 0) return fail("mesh " + name + " has an odd number of uvs");
      // There is one u, v pair per vertex, so the number of uvs is also the number of world-space
      // floats: 8 uvs mean 4 vertices and 8 floats.
      if (!readVertices(map, *mesh, static_cast<int>(mesh->regionUVs.size()))) return false;
      const int vertexCount = static_cast<int>(mesh->regionUVs.size() / 2);
      if (triangles->size() % 3 != 0) return fail("mesh " + name + " has a partial triangle");
      for (const Json& index : *triangles) {
        // Indices are checked against the vertex count here, so a triangle can't point past the
        // end of the vertices.
        if (!index.isNumber() || index.intValue() < 0 || index.intValue() >= vertexCount)
          return fail("mesh " + name + " has a bad triangle index");
        mesh->triangles.push_back(static_cast<unsigned short>(index.intValue()));
      }
      // The file counts hull vertices, while hullLength counts floats: a hull of 4 is stored as 8.
      // Clamping keeps it within the mesh even when the given number is negative or too large.
      mesh->hullLength = std::clamp(integer(map, "hull", 0), 0, vertexCount) * 2;
      if (const Json* edges = container(map, "edges", Json::Type::Array)) {
        for (const Json& edge : *edges)
          if (edge.isNumber()) mesh->edges.push_back(edge.intValue());
      }
      mesh->updateUVs();
      m_loader.configureAttachment(*mesh);
      out = std::move(mesh);
      return ok();
    }
    if (type == "boundingbox") {
      auto box = m_loader.newBoundingBoxAttachment(&skin, name);
      if (!box) return fail(m_loader.error());
      const int vertexCount = integer(map, "vertexCount", 0);
      // The upper limit, 1,048,576 vertices, also keeps the doubling on the next line far inside
      // the range of int.
      if (vertexCount < 0 || vertexCount > (1 << 20)) return fail("bounding box " + name + " has a bad vertex count");
      if (!readVertices(map, *box, vertexCount * 2)) return false;
      m_loader.configureAttachment(*box);
      out = std::move(box);
      return ok();
    }
    // Paths, points and clipping masks are not drawn here: they are skipped.
    if (type == "path" || type == "point" || type == "clipping") return true;
    return fail("Unknown attachment type: " + type);
  }

  // `length` floats of world vertices (two per vertex). Weighted vertices
  // are recognised by the list being longer than that.
  bool readVertices(const Json& map, VertexAttachment& attachment, int length) {
    const Json* vertices = container(map, "vertices", Json::Type::Array);
    if (!ok()) return false;
    if (!vertices) return fail("attachment " + std::string(attachment.name()) + " has no vertices");
    std::vector<float> values;
    if (!numbers(*vertices, 1, values)) return false;
    attachment.worldVerticesLength = length;
    // Exactly `length` values are plain x, y pairs in the space of the slot's bone, and `bones`
    // stays empty. Any other number of values is read as weighted data, where the checks below
    // catch a malformed list.
    if (static_cast<int>(values.size()) == length) {
      for (float& v : values) v *= m_scale;
      attachment.vertices = std::move(values);
      return true;
    }
    const int boneCount = static_cast<int>(m_data->bones.size());
    size_t i = 0;
    // Each vertex is a bone count followed by four values per bone: index, x, y and weight. With a
    // scale of 0.5, the values 2, 0, 10, 5, 0.75, 3, -4, 2, 0.25 add 2, 0, 3 to `bones` and 5,
    // 2.5, 0.75, -2, 1, 0.25 to `vertices`. The weight is a share, not a length, so it isn't
    // scaled.
    for (int vertex = 0; vertex < length / 2; ++vertex) {
      if (i >= values.size())
        return fail("attachment " + std::string(attachment.name()) + " has too few weighted vertices");
      const float countValue = values[i++];
      // The range is tested on the float and in negated form, so that NaN fails too; converting an
      // out-of-range float to int would be undefined.
      if (!(countValue >= 0 && countValue <= static_cast<float>(boneCount))) return fail("bad bone count in weights");
      const int count = static_cast<int>(countValue);
      // i never exceeds the size, so the subtraction can't wrap, and the loop below can read its
      // four values per bone without further size checks.
      if (values.size() - i < static_cast<size_t>(count) * 4) return fail("weighted vertices end early");
      attachment.bones.push_back(count);
      for (int k = 0; k < count; ++k) {
        const float bone = values[i];
        if (!(bone >= 0 && bone < static_cast<float>(boneCount))) return fail("bad bone index in weights");
        attachment.bones.push_back(static_cast<int>(bone));
        attachment.vertices.push_back(values[i + 1] * m_scale);
        attachment.vertices.push_back(values[i + 2] * m_scale);
        attachment.vertices.push_back(values[i + 3]);
        i += 4;
      }
    }
    // Values left over mean that the list doesn't match the vertex count, so it is refused instead
    // of being cut short.
    if (i != values.size()) return fail("attachment " + std::string(attachment.name()) + " has surplus vertex values");
    return true;
  }

  // Runs once the skins are complete. The parent is looked up under the linked mesh's own slot
  // index, in the named skin or, without a name, in the default skin.
  bool resolveLinkedMeshes() {
    for (const LinkedMesh& linked : m_linked) {
      const Skin* skin = linked.skin.empty() ? m_data->defaultSkin : m_data->findSkin(linked.skin);
      if (!skin) return fail("Skin not found: " + (linked.skin.empty() ? std::string("default") : linked.skin));
      const Attachment* parent = skin->getAttachment(linked.slotIndex, linked.parent);
      // The type check is what makes the cast below valid. Comparing the pointers stops a mesh
      // from becoming its own parent.
      if (!parent || parent->type() != AttachmentType::Mesh || parent == linked.mesh)
        return fail("Parent mesh not found: " + linked.parent);
      // The UV update and the loader's configuration follow the parent link; these are the steps
      // that readAttachment put off.
      linked.mesh->setParentMesh(*static_cast<const MeshAttachment*>(parent));
      linked.mesh->updateUVs();
      m_loader.configureAttachment(*linked.mesh);
    }
    return true;
  }

  // Read before animations because event keys look up their EventData here and take missing values
  // from it.
  bool readEvents(const Json& root) {
    const Json* events = container(root, "events", Json::Type::Object);
    if (!events) return ok();
    for (const Json& map : *events) {
      if (!map.isObject()) return fail("event " + std::string(map.name()) + " is not an object");
      auto event = std::make_unique<EventData>();
      event->name = map.name();
      event->intValue = integer(map, "int", 0);
      event->floatValue = num(map, "float", 0);
      event->stringValue = str(map, "string", "");
      if (!ok()) return false;
      m_data->events.push_back(std::move(event));
    }
    return true;
  }

  bool readAnimations(const Json& root) {
    const Json* animations = container(root, "animations", Json::Type::Object);
    if (!animations) return ok();
    for (const Json& map : *animations) {
      if (!map.isObject()) return fail("animation " + std::string(map.name()) + " is not an object");
      std::vector<std::unique_ptr<Timeline>> timelines;
      // The helpers have already recorded what went wrong, and the empty text passed to fail
      // leaves that message in place.
      if (!readBoneTimelines(map, timelines) || !readSlotTimelines(map, timelines) ||
          !readEventTimeline(map, timelines) || !readDrawOrderTimeline(map, timelines))
        return fail("");
      m_data->animations.push_back(std::make_unique<Animation>(std::string(map.name()), std::move(timelines)));
    }
    return true;
  }

  // One timeline from an array of key objects: `key` reads each key (an
  // error it finds is kept in m_error); the keys are then sorted by time.
  template <typename TimelineT, typename ReadKey>
  bool readTimeline(const Json& list, std::unique_ptr<TimelineT> timeline, ReadKey key,
                    std::vector<std::unique_ptr<Timeline>>& timelines) {
    if (!list.isArray()) return fail("timeline " + std::string(list.name()) + " is not an array");
    for (const Json& frame : list) {
      if (!frame.isObject()) return fail("a key of " + std::string(list.name()) + " is not an object");
      // `key` returns a frame even after an error, so the loop runs on; the check after it drops
      // the timeline.
      timeline->frames.push_back(key(frame));
    }
    if (!ok()) return false;
    using Frame = typename decltype(timeline->frames)::value_type;
    // A stable sort keeps keys with equal times in file order, so two events at the same moment
    // keep their sequence.
    std::stable_sort(timeline->frames.begin(), timeline->frames.end(),
                     [](const Frame& a, const Frame& b) { return a.time < b.time; });
    timelines.push_back(std::move(timeline));
    return true;
  }

  // Accepts a word, an array of four numbers, or a single number whose partners are the sibling
  // members c2, c3 and c4. In the last form, "curve": 0.25 with "c3": 0.75 gives 0.25, 0, 0.75, 1.
  // A missing curve or "linear" leaves `out` unchanged.
  void curve(const Json& frame, Curve& out) {
    const Json* item = frame.get("curve");
    if (!item) return;
    if (item->isString()) {
      if (item->stringValue() == "stepped")
        out.kind = Curve::Kind::Stepped;
      else if (item->stringValue() != "linear")
        fail("Unknown curve: " + std::string(item->stringValue()));
    } else if (item->isArray()) {
      if (item->size() < 4 || !item->at(0)->isNumber() || !item->at(1)->isNumber() || !item->at(2)->isNumber() ||
          !item->at(3)->isNumber()) {
        fail("a curve needs four numbers");
        return;
      }
      out = {Curve::Kind::Bezier, item->at(0)->floatValue(), item->at(1)->floatValue(), item->at(2)->floatValue(),
             item->at(3)->floatValue()};
    } else if (item->isNumber()) {
      out = {Curve::Kind::Bezier, item->floatValue(), num(frame, "c2", 0), num(frame, "c3", 1), num(frame, "c4", 1)};
    } else {
      fail("bad curve");
    }
  }

  bool readBoneTimelines(const Json& animation, std::vector<std::unique_ptr<Timeline>>& timelines) {
    const Json* bones = container(animation, "bones", Json::Type::Object);
    if (!bones) return ok();
    for (const Json& boneMap : *bones) {
      const int boneIndex = m_data->findBoneIndex(boneMap.name());
      if (boneIndex < 0) return fail("Animation bone not found: " + std::string(boneMap.name()));
      if (!boneMap.isObject()) return fail("animation bone " + std::string(boneMap.name()) + " is not an object");
      for (const Json& timelineMap : boneMap) {
        const std::string_view kind = timelineMap.name();
        TimelineType type;
        // These defaults suit rotation and shear. Translation changes the factor, as its values
        // are lengths, and scale changes the default, as a missing axis must mean 1. With a scale
        // of 0.5, a translate x of 20 is stored as 10, while a scale x of 2 stays 2.
        float defaultValue = 0, factor = 1;
        if (kind == "rotate")
          type = TimelineType::Rotate;
        else if (kind == "translate")
          type = TimelineType::Translate, factor = m_scale;
        else if (kind == "scale")
          type = TimelineType::Scale, defaultValue = 1;
        else if (kind == "shear")
          type = TimelineType::Shear;
        else
          continue;  // timelines this runtime does not play
        auto key = [&](const Json& frame) {
          BoneTimeline::Frame read;
          read.time = num(frame, "time", 0);
          if (type == TimelineType::Rotate) {
            // Both spellings of the rotation value are accepted; "angle" wins if a key has both.
            read.x = frame.has("angle") ? num(frame, "angle", 0) : num(frame, "value", 0);
          } else {
            read.x = num(frame, "x", defaultValue) * factor;
            read.y = num(frame, "y", defaultValue) * factor;
          }
          curve(frame, read.curve);
          return read;
        };
        if (!readTimeline(timelineMap, std::make_unique<BoneTimeline>(type, boneIndex), key, timelines)) return false;
      }
    }
    return true;
  }

  bool readSlotTimelines(const Json& animation, std::vector<std::unique_ptr<Timeline>>& timelines) {
    const Json* slots = container(animation, "slots", Json::Type::Object);
    if (!slots) return ok();
    for (const Json& slotMap : *slots) {
      const int slotIndex = m_data->findSlotIndex(slotMap.name());
      if (slotIndex < 0) return fail("Animation slot not found: " + std::string(slotMap.name()));
      if (!slotMap.isObject()) return fail("animation slot " + std::string(slotMap.name()) + " is not an object");
      for (const Json& timelineMap : slotMap) {
        // Stays true for kinds not handled below, so these are passed over without an error.
        bool read = true;
        if (timelineMap.name() == "attachment") {
          auto key = [&](const Json& frame) {
            return AttachmentTimeline::Frame{num(frame, "time", 0), str(frame, "name", "")};
          };
          read = readTimeline(timelineMap, std::make_unique<AttachmentTimeline>(slotIndex), key, timelines);
        } else if (timelineMap.name() == "color") {
          auto key = [&](const Json& frame) {
            engine::Color4F c;
            color(frame, "color", c);
            ColorTimeline::Frame value{num(frame, "time", 0), c.r, c.g, c.b, c.a, {}};
            curve(frame, value.curve);
            return value;
          };
          read = readTimeline(timelineMap, std::make_unique<ColorTimeline>(slotIndex), key, timelines);
        }
        if (!read) return false;
      }
    }
    return true;
  }

  bool readEventTimeline(const Json& animation, std::vector<std::unique_ptr<Timeline>>& timelines) {
    const Json* events = container(animation, "events", Json::Type::Array);
    if (!events) return ok();
    auto key = [&](const Json& frame) {
      Event event;
      std::string name = str(frame, "name", "");
      const EventData* data = m_data->findEvent(name);
      if (!data) {
        // The incomplete event returned here never reaches an animation: the recorded error makes
        // readTimeline discard the timeline.
        fail("Event not found: " + name);
        return event;
      }
      event.data = data;
      event.time = num(frame, "time", 0);
      // Values that the key leaves out come from the event's definition: if that has an int of 3,
      // a key without "int" also carries 3.
      event.intValue = integer(frame, "int", data->intValue);
      event.floatValue = num(frame, "float", data->floatValue);
      event.stringValue = str(frame, "string", data->stringValue.c_str());
      return event;
    };
    return readTimeline(*events, std::make_unique<EventTimeline>(), key, timelines);
  }

  bool readDrawOrderTimeline(const Json& animation, std::vector<std::unique_ptr<Timeline>>& timelines) {
    const Json* list = animation.get("drawOrder");
    // Both spellings of the member are accepted, the camel-case one first.
    if (!list) list = animation.get("draworder");
    if (!list) return true;
    const int slotCount = static_cast<int>(m_data->slots.size());
    auto key = [&](const Json& frame) {
      DrawOrderTimeline::Frame read;
      read.time = num(frame, "time", 0);
      const Json* offsets = container(frame, "offsets", Json::Type::Array);
      // The result can be ignored because a failure is also recorded, and readTimeline checks for
      // that. A key without offsets leaves `order` empty instead of listing the slots.
      if (offsets) drawOrder(*offsets, slotCount, read.order);
      return read;
    };
    return readTimeline(*list, std::make_unique<DrawOrderTimeline>(), key, timelines);
  }

  // Offsets move the named slots (in slot order) by some places; the other
  // slots keep their relative order in the places left.
  bool drawOrder(const Json& offsets, int slotCount, std::vector<int>& order) {
    // -1 marks a free place. With four slots and an offset of 2 for slot 1, slot 0 goes to
    // `unchanged` and slot 1 to place 3. Slots 2 and 3 then join `unchanged`, and filling the free
    // places in turn gives 0, 2, 3, 1.
    order.assign(static_cast<size_t>(slotCount), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const Json& entry : offsets) {
      if (!entry.isObject()) return fail("a draw-order offset is not an object");
      std::string slotName = str(entry, "slot", "");
      const int slotIndex = m_data->findSlotIndex(slotName);
      if (slotIndex < 0) return fail("Draw order slot not found: " + slotName);
      // `original` only moves forward, so the entries must come in rising slot order. This also
      // refuses a slot listed twice, because `original` has already passed it.
      if (slotIndex < original) return fail("draw-order offsets are not in slot order");
      while (original != slotIndex) unchanged.push_back(original++);
      const int target = original + integer(entry, "offset", 0);
      if (!ok()) return false;
      // Two slots can't share a place, and a target outside the list would write past the end of
      // `order`.
      if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1)
        return fail("bad draw-order offset for slot " + slotName);
      order[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Each slot is either placed or in `unchanged`, so there are exactly as many waiting slots as
    // free places and `next` can't run past the end.
    size_t next = 0;
    for (int& index : order)
      if (index == -1) index = unchanged[next++];
    return true;
  }

  AtlasAttachmentLoader& m_loader;
  float m_scale;
  // Refers to the SkeletonJson's own message, which is how the text remains available after the
  // Reader is gone.
  std::string& m_error;
  std::unique_ptr<SkeletonData> m_data;
  std::vector<LinkedMesh> m_linked;
};

// The loader is only referenced, so the caller must keep it alive as long as this object reads
// with it.
SkeletonJson::SkeletonJson(AtlasAttachmentLoader& loader) : m_loader(loader) {}

// m_loader binds to the loader made here, so m_ownLoader has to be declared before it in the
// class; members are initialised in declaration order.
SkeletonJson::SkeletonJson(const Atlas* atlas)
    : m_ownLoader(std::make_unique<AtlasAttachmentLoader>(atlas)), m_loader(*m_ownLoader) {}

SkeletonJson::~SkeletonJson() = default;

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view json) {
  // Clearing is more than tidiness: the Reader takes any text in m_error as a failure, so a
  // message from an earlier read would make this one fail.
  m_error.clear();
  std::string parseError;
  std::unique_ptr<Json> root = Json::parse(json, &parseError);
  if (!root) {
    m_error = "Invalid skeleton JSON: " + parseError;
    return nullptr;
  }
  Reader reader(m_loader, m_scale, m_error);
  return reader.read(*root);
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
  m_error.clear();
  std::string text;
  if (!readFile(path, text)) {
    m_error = "Unable to read skeleton file: " + path;
    return nullptr;
  }
  return readSkeletonData(text);
}

}  // namespace skeleton
