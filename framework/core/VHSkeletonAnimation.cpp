// Creation, playback, queries and the mixin side of VHSkeletonAnimation.
// Bindings and fades are in VHSkeletonAnimationBindings.cpp, slot pictures
// in VHSkeletonAnimationPictures.cpp.
#include "framework/core/VHSkeletonAnimation.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "bridge/VHLog.h"
#include "framework/core/VHSkeletonAnimationParts.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Timeline.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Hands back the node autoreleased when its init succeeded, else destroys it.
VHSkeletonAnimation* finish(VHSkeletonAnimation* node, bool ok) {
  // A failed nothrow allocation arrives here as null and falls through to the delete, which
  // ignores null, so callers need no check of their own.
  if (node && ok) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

// The root is found by its name. A skeleton whose topmost bone is called something else gives
// null, and rootPosition then contributes nothing to the positions built on it.
const skeleton::Bone* rootOf(const skeleton::Skeleton* skeleton) {
  return skeleton ? skeleton->findBone("root") : nullptr;
}

// The root's world position: zero for a skeleton without a "root" bone.
Vec2 rootPosition(const skeleton::Skeleton* skeleton) {
  const skeleton::Bone* root = rootOf(skeleton);
  return root ? Vec2(root->worldX, root->worldY) : Vec2();
}

}  // namespace

// ---- creation ----

VHSkeletonAnimation* VHSkeletonAnimation::createWithFile(const std::string& base, float scale) {
  // A base of "hero" becomes "hero.json" and "hero.atlas". The call lands in the string overload
  // below, so the node ends up sharing the cache's record.
  return createWithFile(base + ".json", base + ".atlas", scale);
}

VHSkeletonAnimation* VHSkeletonAnimation::createWithFile(const std::string& json, const std::string& atlas, float) {
  // The cache has logged why a record cannot be read.
  VHSkeletonData* record = VHSkeletonDataCache::getInstance()->addSkeletonData(json.c_str(), atlas.c_str());
  return record ? createWithData(record) : nullptr;
}

VHSkeletonAnimation* VHSkeletonAnimation::createWithFile(const std::string& json, const skeleton::Atlas* atlas,
                                                         float scale) {
  // The test on node in the next statement short-circuits, so init is not called on a failed
  // allocation. The other factories rely on the same pattern.
  auto* node = new (std::nothrow) VHSkeletonAnimation();
  return finish(node, node && node->initWithFile(json, atlas, scale));
}

VHSkeletonAnimation* VHSkeletonAnimation::createWithData(VHSkeletonData* record) {
  auto* node = new (std::nothrow) VHSkeletonAnimation();
  return finish(node, node && node->initWithRecord(record));
}

VHSkeletonAnimation* VHSkeletonAnimation::createWithData(const skeleton::SkeletonData* data) {
  auto* node = new (std::nothrow) VHSkeletonAnimation();
  return finish(node, node && node->initWithData(data));
}

VHSkeletonAnimation::VHSkeletonAnimation() = default;

// Pictures go here, while the skeleton whose slots may point at them is
// still whole; the record (a base listed first) goes after the runtime node.
VHSkeletonAnimation::~VHSkeletonAnimation() = default;

void VHSkeletonAnimation::setUpNode() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

bool VHSkeletonAnimation::initWithRecord(VHSkeletonData* record) {
  if (!record || !record->getSkeletonData()) {
    vhlog::error("skeleton node without skeleton data");
    return false;
  }
  // Records read off the engine thread have no page textures yet.
  record->loadPageTextures();
  if (!SkeletonNode::initWithData(static_cast<const skeleton::SkeletonData*>(record->getSkeletonData()))) return false;
  // The reference is taken only once the runtime node has accepted the data. After a failed init
  // the node holds no record, and the factory's finish deletes it.
  m_record = record;
  setUpNode();
  return true;
}

bool VHSkeletonAnimation::initWithData(const skeleton::SkeletonData* data) {
  VHSkeletonDataCache::getInstance();  // the engine's hooks, for slot pictures
  if (!SkeletonNode::initWithData(data)) return false;
  setUpNode();
  return true;
}

bool VHSkeletonAnimation::initWithFile(const std::string& json, const std::string& atlas, float scale) {
  VHSkeletonDataCache::getInstance();
  if (!SkeletonNode::initWithFile(json, atlas, scale)) return false;
  // Paths are kept only after a successful load. The clone methods later hand them to the cache to
  // find the same files again.
  m_skeletonFile = json;
  m_atlasFile = atlas;
  setUpNode();
  return true;
}

bool VHSkeletonAnimation::initWithFile(const std::string& json, const skeleton::Atlas* atlas, float scale) {
  VHSkeletonDataCache::getInstance();
  if (!SkeletonNode::initWithFile(json, atlas, scale)) return false;
  setUpNode();
  return true;
}

// getSkeletonData returns a reference, so the skeleton has to be tested before it is called.
// getAnimation and getEvent go through here and therefore answer null before init.
const skeleton::SkeletonData* VHSkeletonAnimation::data() const { return getSkeleton() ? &getSkeletonData() : nullptr; }

// ---- engine node ----

void VHSkeletonAnimation::onEnter() {
  doOnEnter();
  SkeletonNode::onEnter();
}

void VHSkeletonAnimation::onExit() {
  doOnExit();
  SkeletonNode::onExit();
}

// A rotated node cannot use the runtime's box. The skeleton's bounds are first brought back to
// node space, then the full node-to-parent transform puts position, scale and rotation on them
// together. The const_cast is needed because the mixin declares getContentRectInNode non-const;
// that method changes nothing in the node.
engine::Rect VHSkeletonAnimation::getBoundingBox() const {
  if (getRotationSkewX() != 0) {
    return const_cast<VHSkeletonAnimation*>(this)->getContentRectInNode().applyTransform(
        getNodeToParentAffineTransform());
  }
  return SkeletonNode::getBoundingBox();
}

// ---- playback ----

skeleton::TrackEntry* VHSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
  // Undoes what playAnimationReverse leaves behind: -1 becomes 1, -0.5 becomes 0.5. A scale of 0
  // is not touched, so after pauseAllAnimation a newly played animation stands still until
  // resumeAllAnimation.
  if (getTimeScale() < 0) setTimeScale(std::fabs(getTimeScale()));
  return setAnimation(track, name, loop);
}

skeleton::TrackEntry* VHSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
  return SkeletonNode::addAnimation(track, name, loop, delay);
}

void VHSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }

void VHSkeletonAnimation::stopAllAnimation() { clearTracks(); }

// Starts the animation forwards, jumps almost to its end in a single update, then lets time run
// backwards from there. A 2 s animation is taken to 1.99 s, or to 19999.99 s when looping, which
// leaves nearly 10000 passes to run back through. The time scale and the update belong to the
// whole node, so the other tracks make the jump and run backwards as well.
skeleton::TrackEntry* VHSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
  skeleton::TrackEntry* entry = playAnimation(name, loop, 0);
  if (!entry || !entry->animation()) return nullptr;
  float duration = entry->animation()->duration();
  if (loop) duration *= 10000;
  // The jump is measured in unscaled seconds. With a scale of 0.5 still set, the update would
  // reach only half of the wanted time.
  setTimeScale(1);
  update(duration - 0.01f);  // the whole frame, so bindings and fades follow
  setTimeScale(-1);
  return entry;
}

void VHSkeletonAnimation::pauseAnimation(skeleton::TrackEntry* entry) {
  if (entry) entry->setTimeScale(0);
}

void VHSkeletonAnimation::resumeAnimation(skeleton::TrackEntry* entry, float scale) {
  // Pausing does not remember the entry's earlier scale, so a caller that played it at another
  // speed must pass that speed here.
  if (entry) entry->setTimeScale(scale);
}

void VHSkeletonAnimation::seekAnimation(skeleton::TrackEntry* entry, float seconds) {
  if (entry) entry->setTime(seconds);
}

void VHSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration, int) {
  setMix(from, to, duration);
}

void VHSkeletonAnimation::setAnimationMix(const char* const* names, int count, float duration, int) {
  if (!names || count < 0) {
    vhlog::error("animation mix list refused: %d names", count);
    return;
  }
  // Both orders of a pair are set, since a mix is directional: three different names give six
  // setMix calls. Names are compared by text, not by pointer, so a name listed twice is never
  // mixed with itself. Null entries are skipped before a std::string is built from them. A count
  // of 0 does nothing.
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      if (!names[i] || !names[j] || std::string(names[i]) == names[j]) continue;
      setMix(names[i], names[j], duration);
    }
  }
}

// ---- queries ----

const skeleton::Animation* VHSkeletonAnimation::getAnimation(const std::string& name) const {
  return data() ? data()->findAnimation(name) : nullptr;
}

const skeleton::EventData* VHSkeletonAnimation::getEvent(const std::string& name) const {
  return data() ? data()->findEvent(name) : nullptr;
}

// Returns the first match in timeline order, then key order, which need not be the earliest in
// time: with matches at 1.5 s in one event timeline and 0.4 s in a later one, the result is 1.5.
// An empty, non-null text matches no key, because keys with an empty string are skipped whenever a
// text is given.
float VHSkeletonAnimation::getAnimationEventTime(const std::string& animationName, const std::string& eventName,
                                                 const char* text, int timeline) const {
  const skeleton::Animation* animation = getAnimation(animationName);
  if (!animation) return -1;
  const auto& timelines = animation->timelines();
  size_t first = 0, last = timelines.size();
  if (timeline != -1) {
    // The index counts timelines of every kind, so one that names a timeline other than an event
    // timeline also ends in -1. The sign is tested before the cast, which would turn a negative
    // index into a huge one.
    if (timeline < 0 || static_cast<size_t>(timeline) >= timelines.size()) return -1;
    first = static_cast<size_t>(timeline);
    last = first + 1;
  }
  for (size_t i = first; i < last; ++i) {
    if (timelines[i]->type() != skeleton::TimelineType::Event) continue;
    // The type test above is what permits this downcast.
    for (const skeleton::Event& key : static_cast<const skeleton::EventTimeline&>(*timelines[i]).frames) {
      if (!key.data || key.data->name != eventName) continue;
      // "No string value" and an empty one read alike here.
      if (text && (key.stringValue.empty() || key.stringValue != text)) continue;
      return key.time;
    }
  }
  return -1;
}

std::string VHSkeletonAnimation::getPlayingAnimationName(int track) const {
  return getState() ? getState()->currentAnimationName(track) : std::string();
}

std::string VHSkeletonAnimation::getAnimationName(int track) const {
  // Unlike getPlayingAnimationName, this does not ask the animation state, so a name stays
  // available after its animation has ended. The map points at the string inside the skeleton
  // data; the caller receives a copy.
  auto found = m_startedNames.find(track);
  return found != m_startedNames.end() && found->second ? *found->second : std::string();
}

bool VHSkeletonAnimation::isAnimationLoop(int track) const {
  // A negative track is refused like one past the end.
  if (!getState() || track < 0 || track >= getState()->trackCount()) return false;
  const skeleton::TrackEntry* entry = getCurrent(track);
  return entry && entry->loop();
}

bool VHSkeletonAnimation::isSkeletonAniCompleted(int track) const {
  const skeleton::TrackEntry* entry = getCurrent(track);
  if (!entry || !entry->animation()) return true;
  // The duration is that of one pass and the loop flag plays no part, so a looping entry counts as
  // completed as soon as its time reaches the first end.
  return entry->time() >= entry->animation()->duration();
}

void VHSkeletonAnimation::onAnimationStateEvent(const skeleton::StateEvent& event) {
  SkeletonNode::onAnimationStateEvent(event);
  if (event.type != skeleton::StateEventType::Start || !event.entry) return;
  const int track = event.entry->trackIndex();
  // The track is read again instead of using the event's entry: a start listener, run by the base
  // call above, may already have put another animation there, and the event's entry would then
  // record the older name.
  const skeleton::TrackEntry* current = getCurrent(track);
  if (current && current->animation()) m_startedNames[track] = &current->animation()->name();
}

void VHSkeletonAnimation::onTrackEntryEvent(const skeleton::StateEvent& event) {
  SkeletonNode::onTrackEntryEvent(event);
}

// ---- geometry ----

Vec2 VHSkeletonAnimation::getSlotPosition(const skeleton::Slot& slot) const { return getBonePosition(slot.bone); }

// The slot's position is that of its bone. An offset of the attachment within the bone is not
// included.
Vec2 VHSkeletonAnimation::getSlotPosition(const std::string& slotName) const {
  const skeleton::Slot* slot = findSlot(slotName);
  return slot ? getSlotPosition(*slot) : Vec2();
}

// An unknown slot counts as (0, 0) in node space, so the result is then the node's own origin in
// world space.
Vec2 VHSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) const {
  return convertToWorldSpace(getSlotPosition(slotName));
}

Vec2 VHSkeletonAnimation::getBonePosition(const skeleton::Bone& bone) const {
  // With the root at (10, 0) and the bone at (30, 5) the result is (40, 5).
  return rootPosition(getSkeleton()) + Vec2(bone.worldX, bone.worldY);
}

Vec2 VHSkeletonAnimation::getBonePosition(const std::string& boneName) const {
  const skeleton::Bone* bone = findBone(boneName);
  return bone ? getBonePosition(*bone) : Vec2();
}

Vec2 VHSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) const {
  return convertToWorldSpace(getBonePosition(boneName));
}

// Leaves anchor untouched when there is no region or its scaled width or height is 0, so callers
// must preset it.
void VHSkeletonAnimation::getSlotAnchorPoint(const skeleton::Slot& slot, Vec2& anchor) const {
  const skeleton::Attachment* shown = slot.attachment();
  if (!shown || shown->type() != skeleton::AttachmentType::Region) return;
  const auto& region = static_cast<const skeleton::RegionAttachment&>(*shown);
  const float w = region.width * region.scaleX, h = region.height * region.scaleY;
  if (w == 0 || h == 0) return;
  const float r = region.rotation * 0.017453292222222222f;
  const float c = std::cos(r), s = std::sin(r);
  // The attachment's centre is the fraction 0.5. The bone's offset from that centre is turned back
  // by the region's rotation and divided by the scaled size. For a 100 by 50 region at x 20, y 0,
  // unrotated, the anchor is (0.3, 0.5); rotated by 90 degrees it is (0.5, 0.9).
  anchor.x = 0.5f - (region.x * c + region.y * s) / w;
  anchor.y = 0.5f - (region.y * c - region.x * s) / h;
}

Vec2 VHSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) const {
  Vec2 anchor;
  if (const skeleton::Slot* slot = findSlot(slotName)) getSlotAnchorPoint(*slot, anchor);
  return anchor;
}

void VHSkeletonAnimation::getSlotInfo(const skeleton::Slot& slot, Vec2& anchor, Vec2& position, Size& size,
                                      float& rotation) const {
  anchor = Vec2();
  getSlotAnchorPoint(slot, anchor);
  size = Size();
  const skeleton::Attachment* shown = slot.attachment();
  if (shown && shown->type() == skeleton::AttachmentType::Region) {
    const auto& region = static_cast<const skeleton::RegionAttachment&>(*shown);
    // This is the region's size without its own scale, whereas the anchor above is worked out from
    // the scaled size.
    size = Size(region.width, region.height);
  }
  // A plain sum: a node at (100, 50) with the slot at (20, 10) gives (120, 60). The node's scale
  // and rotation are not applied.
  position = getPosition() + getSlotPosition(slot);
  rotation = slot.bone.rotation;
}

void VHSkeletonAnimation::getSlotInfo(const std::string& slotName, Vec2& anchor, Vec2& position, Size& size,
                                      float& rotation) const {
  if (const skeleton::Slot* slot = findSlot(slotName)) {
    getSlotInfo(*slot, anchor, position, size, rotation);
    return;
  }
  // Every output is written here too, so no value from an earlier call survives an unknown slot
  // name.
  anchor = position = Vec2();
  size = Size();
  rotation = 0;
}

void VHSkeletonAnimation::setTouchAbleSize(const Size& size) {
  const Vec2& anchor = getAnchorPoint();
  // The origin is shifted so that the anchor falls on the node's origin: 200 by 100 with anchor
  // (0.5, 0) gives a rectangle from (-100, 0). The anchor is read once, so a later change of it
  // does not move the rectangle.
  setCustomizeTouchRect(Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height), true);
}

// ---- mixin ----

Size VHSkeletonAnimation::getContentScaleSize() { return getBoundingBox().size; }

Rect VHSkeletonAnimation::getContentRectInWorld() {
  // A node without a parent: its parent space is the world.
  const Rect box = getBoundingBox();
  engine::Node* parent = getParent();
  // The box is already in the parent's space. Going through this node's own transform would apply
  // its placement twice.
  return parent ? box.applyTransform(parent->getNodeToWorldAffineTransform()) : box;
}

Rect VHSkeletonAnimation::getContentRectInNode() {
  // The runtime's version is named explicitly. The override in this class calls back into this
  // method for a rotated node and would recurse without end.
  Rect rect = SkeletonNode::getBoundingBox();
  const float sx = getScaleX(), sy = getScaleY();
  // A negative scale mirrors the box, so its far edge in the parent's space is the near edge in
  // node space. Position must go before the sign and the scale. With scale -2 and position 100,
  // bounds from 10 to 40 appear as 20 to 80: the origin moves to 80, becomes -20, flips to 20 and
  // is divided to 10, while the width goes from 60 to 30.
  if (sx < 0) rect.origin.x += rect.size.width;
  if (sy < 0) rect.origin.y += rect.size.height;
  rect.origin = rect.origin - getPosition();
  if (sx < 0) rect.origin.x = -rect.origin.x;
  if (sy < 0) rect.origin.y = -rect.origin.y;
  // An axis scaled to 0 cannot be undone and skips the division.
  if (sx != 0) {
    rect.origin.x /= std::fabs(sx);
    rect.size.width /= std::fabs(sx);
  }
  if (sy != 0) {
    rect.origin.y /= std::fabs(sy);
    rect.size.height /= std::fabs(sy);
  }
  return rect;
}

bool VHSkeletonAnimation::containsTouchLocation(engine::Touch* touch) {
  // Without a custom rectangle the mixin tests getContentRectInNode.
  return VHBase::containsTouchLocation(touch);
}

// The source of the data decides how the copy is made: a record is shared, data this node owns is
// fetched through the cache by the recorded paths, and borrowed data is borrowed again. The copy
// comes from a factory and is autoreleased, so the caller must retain it or give it a parent.
VHBase* VHSkeletonAnimation::clone(bool withBehaviour, bool withPlainChildren) {
  VHSkeletonAnimation* copy = nullptr;
  if (m_record) {
    copy = createWithData(m_record.get());
  } else if (ownsSkeletonData()) {
    copy = createWithFile(m_skeletonFile, m_atlasFile, 1);
  } else if (getSkeleton()) {
    copy = createWithData(&getSkeletonData());
  }
  if (!copy) return nullptr;
  // Only a copy fetched through the cache by path is left without the paths.
  if (m_record || !ownsSkeletonData()) {
    copy->m_skeletonFile = m_skeletonFile;
    copy->m_atlasFile = m_atlasFile;
  }
  copyProperties(this, copy, withBehaviour);
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}

VHSkeletonAnimation* VHSkeletonAnimation::cloneWithSkeletonData(bool copyProps, bool withBehaviour) {
  VHSkeletonAnimation* copy = nullptr;
  if (m_record) {
    copy = createWithData(m_record.get());
  } else if (ownsSkeletonData() && !m_skeletonFile.empty()) {
    // Borrowing data this node owns would leave the copy with nothing once
    // this node goes, so the copy takes the cache's record of the same files.
    copy = createWithFile(m_skeletonFile, m_atlasFile, 1);
  } else if (getSkeleton()) {
    // Also reached when this node owns its data but has no recorded path. The copy then points
    // into data that goes with this node, so this node must outlive it.
    copy = createWithData(&getSkeletonData());
  }
  if (!copy) return nullptr;
  copy->m_skeletonFile = m_skeletonFile;
  copy->m_atlasFile = m_atlasFile;
  if (copyProps) {
    copyProperties(this, copy, withBehaviour);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
  }
  return copy;
}
