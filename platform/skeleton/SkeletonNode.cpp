/*
 * Puts a posed skeleton and its animation playback into the engine's scene graph. The create
 * functions each build a bare node and run one init, and the inits that get their data meet in
 * setUp, which creates the skeleton and the animation state together. From then on update carries
 * time into the state, the state's pose into the skeleton, and the pose into world transforms,
 * which the geometry queries read back. Events travel the other way, from the state or a single
 * entry through a virtual hook into deliver. Until setUp has succeeded the skeleton and state are
 * null, so the calls that forward to them test for that first.
 */
#include "skeleton/SkeletonNode.h"

#include <cmath>
#include <new>

#include "android/log.h"

namespace skeleton {
namespace {

const char* const kTag = "skeleton";

// The "%.*s" format takes its precision as an int, and the views logged with it need not end in a
// zero byte.
int length(std::string_view text) { return static_cast<int>(text.size()); }

// The direction `v` takes through the linear part of `t`.
engine::Vec2 mapAxis(const engine::AffineTransform& t, float x, float y) {
  // The translation is left out, because a direction must not shift with the node's position. With
  // a=0, b=1, c=-1, d=0 (a quarter turn), the direction (1, 0) becomes (0, 1).
  return {t.a * x + t.c * y, t.b * x + t.d * y};
}

// Hands back the node autoreleased when its init succeeded, else destroys it.
SkeletonNode* finish(SkeletonNode* node, bool ok) {
  // A null node comes from a failed nothrow allocation; it falls through to the delete below,
  // which does nothing for null.
  if (node && ok) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

}  // namespace

SkeletonNode* SkeletonNode::createWithData(SharedSkeletonData* data) {
  auto* node = new (std::nothrow) SkeletonNode();
  // The test of node short-circuits, so init is not called when the allocation failed.
  return finish(node, node && node->initWithData(data));
}

SkeletonNode* SkeletonNode::createWithData(const SkeletonData* data) {
  auto* node = new (std::nothrow) SkeletonNode();
  return finish(node, node && node->initWithData(data));
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonPath, const Atlas* atlas, float scale) {
  auto* node = new (std::nothrow) SkeletonNode();
  return finish(node, node && node->initWithFile(jsonPath, atlas, scale));
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  auto* node = new (std::nothrow) SkeletonNode();
  return finish(node, node && node->initWithFile(jsonPath, atlasPath, scale));
}

SkeletonNode::SkeletonNode() = default;

// The state goes before the skeleton and both before the data (member order);
// destroying the state reports nothing, so no listener sees a dying node.
SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::initWithData(SharedSkeletonData* data) {
  if (!data) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "skeleton node without data");
    return false;
  }
  // The record doubles as the holder, so the data stays alive as long as the node; owns is false,
  // which lets getSharedData hand the record out.
  return setUp(&data->skeletonData(), data, false);
}

bool SkeletonNode::initWithData(const SkeletonData* data) {
  if (!data) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "skeleton node without data");
    return false;
  }
  // With no holder nothing here extends the life of the data: setUp stores just the pointer.
  return setUp(data, nullptr, false);
}

bool SkeletonNode::initWithFile(const std::string& jsonPath, const Atlas* atlas, float scale) {
  if (!atlas) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "skeleton node without atlas: %s", jsonPath.c_str());
    return false;
  }
  std::string error;
  // The local reference keeps the freshly read record alive until setUp has stored it in m_holder.
  // If setUp fails, that reference is dropped on return.
  engine::RefPtr<SharedSkeletonData> record = engine::adopt(SharedSkeletonData::load(jsonPath, *atlas, scale, &error));
  if (!record) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "cannot read skeleton %s: %s", jsonPath.c_str(), error.c_str());
    return false;
  }
  // Passing owns as true makes getSharedData return null even though m_holder is set, so a record
  // read for this node alone is not offered for sharing.
  return setUp(&record->skeletonData(), record.get(), true);
}

bool SkeletonNode::initWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  std::string error;
  engine::RefPtr<SharedSkeletonData> record =
      engine::adopt(SharedSkeletonData::load(jsonPath, atlasPath, scale, &error));
  if (!record) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "cannot read skeleton %s with atlas %s: %s", jsonPath.c_str(),
                        atlasPath.c_str(), error.c_str());
    return false;
  }
  return setUp(&record->skeletonData(), record.get(), true);
}

bool SkeletonNode::setUp(const SkeletonData* data, SharedSkeletonData* holder, bool owns) {
  // A non-null skeleton marks a finished set-up. Testing it before anything else leaves the first
  // data, pose and state untouched by a second call.
  if (m_skeleton) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "skeleton node set up twice");
    return false;
  }
  // Runs before any member is assigned, so a failure here leaves the node without data or
  // skeleton.
  if (!Node::init()) return false;
  // The record is held before the skeleton and state are built over its data.
  m_holder = holder;
  m_data = data;
  m_ownsData = owns;
  m_skeleton = std::make_unique<Skeleton>(*data);
  m_state = std::make_unique<AnimationState>(*data);
  // The callback captures the raw this pointer; that holds because the node owns the state, which
  // is destroyed with it.
  m_state->setListener([this](const StateEvent& event) { onAnimationStateEvent(event); });
  return true;
}

// ---- frames ----

void SkeletonNode::onEnter() {
  // The base enters first and scheduling follows; onExit undoes the two in reverse order.
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonNode::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void SkeletonNode::update(float dt) {
  // One test covers both pointers, since setUp creates the skeleton and the state together.
  if (!m_skeleton) return;
  // Time scale applies before the state sees the time: dt 0.25 with scale 2 advances it by 0.5,
  // and scale 0 by nothing.
  m_state->update(dt * m_timeScale);
  // The pose must be applied before the world transforms are recomputed; the other way round, bone
  // positions would lag one frame behind the animation.
  m_state->apply(*m_skeleton);
  m_skeleton->updateWorldTransform();
}

// ---- animation state ----

TrackEntry* SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
  return m_state ? m_state->setAnimation(track, name, loop) : nullptr;
}

TrackEntry* SkeletonNode::addAnimation(int track, std::string_view name, bool loop, float delay) {
  return m_state ? m_state->addAnimation(track, name, loop, delay) : nullptr;
}

void SkeletonNode::clearTrack(int track) {
  if (m_state) m_state->clearTrack(track);
}

void SkeletonNode::clearTracks() {
  if (m_state) m_state->clearTracks();
}

TrackEntry* SkeletonNode::getCurrent(int track) const { return m_state ? m_state->getCurrent(track) : nullptr; }

bool SkeletonNode::setMix(std::string_view from, std::string_view to, float seconds) {
  // A node that was never set up has no state and ends in the same log line and false as an
  // unknown name.
  if (m_state && m_state->data().setMix(from, to, seconds)) return true;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "mix of unknown animations: %.*s, %.*s", length(from), from.data(),
                      length(to), to.data());
  return false;
}

void SkeletonNode::setDefaultMix(float seconds) {
  if (m_state) m_state->data().setDefaultMix(seconds);
}

SkeletonNode::Listeners* SkeletonNode::entryListeners(TrackEntry* entry) {
  if (!entry) return nullptr;
  // Finds the entry's listener set or inserts an empty one. The entry is hooked just on insertion,
  // so setting a start and then an end listener fills two slots of one set behind one hook.
  auto [it, fresh] = m_entryListeners.try_emplace(entry);
  if (fresh) entry->setListener([this](const StateEvent& event) { onTrackEntryEvent(event); });
  return &it->second;
}

void SkeletonNode::setTrackStartListener(TrackEntry* entry, EntryListener listener) {
  // A null entry yields no set, and the listener is dropped. Passing an empty function clears the
  // one set earlier.
  if (Listeners* own = entryListeners(entry)) own->start = std::move(listener);
}
void SkeletonNode::setTrackInterruptListener(TrackEntry* entry, EntryListener listener) {
  if (Listeners* own = entryListeners(entry)) own->interrupt = std::move(listener);
}
void SkeletonNode::setTrackEndListener(TrackEntry* entry, EntryListener listener) {
  if (Listeners* own = entryListeners(entry)) own->end = std::move(listener);
}
void SkeletonNode::setTrackDisposeListener(TrackEntry* entry, EntryListener listener) {
  if (Listeners* own = entryListeners(entry)) own->dispose = std::move(listener);
}
void SkeletonNode::setTrackCompleteListener(TrackEntry* entry, CompleteListener listener) {
  if (Listeners* own = entryListeners(entry)) own->complete = std::move(listener);
}
void SkeletonNode::setTrackEventListener(TrackEntry* entry, EventListener listener) {
  if (Listeners* own = entryListeners(entry)) own->event = std::move(listener);
}

// Each listener is copied before it runs: it may replace itself.
void SkeletonNode::deliver(const Listeners& listeners, const StateEvent& event) {
  auto call = [&event](const EntryListener& listener) {
    // The test skips listeners that were not set; calling an empty std::function would throw.
    if (EntryListener copy = listener) copy(event.entry);
  };
  switch (event.type) {
    case StateEventType::Start: call(listeners.start); break;
    case StateEventType::Interrupt: call(listeners.interrupt); break;
    case StateEventType::End: call(listeners.end); break;
    case StateEventType::Dispose: call(listeners.dispose); break;
    case StateEventType::Complete:
      if (CompleteListener copy = listeners.complete) copy(event.entry, event.loopCount);
      break;
    case StateEventType::Event:
      // The event payload is a pointer and is tested before it is dereferenced for the listener's
      // reference parameter.
      if (EventListener copy = listeners.event; copy && event.event) copy(event.entry, *event.event);
      break;
  }
}

void SkeletonNode::onAnimationStateEvent(const StateEvent& event) { deliver(m_listeners, event); }

void SkeletonNode::onTrackEntryEvent(const StateEvent& event) {
  // Map nodes stay put while listeners add entries; only this erase removes one.
  auto found = m_entryListeners.find(event.entry);
  // An entry without a set of its own has nothing to report to here.
  if (found == m_entryListeners.end()) return;
  deliver(found->second, event);
  // Erasing comes after delivery so that the dispose listener still runs. It goes by key, not by
  // the iterator, because listeners may have added entries and a rehash invalidates iterators. The
  // set must go because the key is an address: a later entry at the same address would find the
  // stale set, count as already hooked and never get its callback.
  if (event.type == StateEventType::Dispose) m_entryListeners.erase(event.entry);
}

// ---- pose ----

void SkeletonNode::setToSetupPose() {
  if (m_skeleton) m_skeleton->setToSetupPose();
}

void SkeletonNode::setBonesToSetupPose() {
  if (m_skeleton) m_skeleton->setBonesToSetupPose();
}

void SkeletonNode::setSlotsToSetupPose() {
  if (m_skeleton) m_skeleton->setSlotsToSetupPose();
}

void SkeletonNode::updateWorldTransform() {
  if (m_skeleton) m_skeleton->updateWorldTransform();
}

bool SkeletonNode::setSkin(std::string_view name) {
  // Without a skeleton this also takes the failure path, log line included.
  if (m_skeleton && m_skeleton->setSkin(name)) return true;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "skin not found: %.*s", length(name), name.data());
  return false;
}

bool SkeletonNode::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  if (m_skeleton && m_skeleton->setAttachment(slotName, attachmentName)) return true;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "attachment not found: %.*s in slot %.*s", length(attachmentName),
                      attachmentName.data(), length(slotName), slotName.data());
  return false;
}

const Attachment* SkeletonNode::getAttachment(std::string_view slotName, std::string_view attachmentName) const {
  return m_skeleton ? m_skeleton->getAttachment(slotName, attachmentName) : nullptr;
}

Bone* SkeletonNode::findBone(std::string_view name) const { return m_skeleton ? m_skeleton->findBone(name) : nullptr; }

Slot* SkeletonNode::findSlot(std::string_view name) const { return m_skeleton ? m_skeleton->findSlot(name) : nullptr; }

// ---- geometry ----

const Bone* SkeletonNode::boneNamed(std::string_view name) const {
  // findBone stays silent so callers can probe with it; this wrapper adds the log line for the
  // by-name queries.
  const Bone* bone = findBone(name);
  if (!bone) __android_log_print(ANDROID_LOG_ERROR, kTag, "bone not found: %.*s", length(name), name.data());
  return bone;
}

// Reads the values of the last updateWorldTransform, so a bone changed by hand shows its new
// position after the next one.
engine::Vec2 SkeletonNode::getBonePosition(const Bone& bone) const { return {bone.worldX, bone.worldY}; }

engine::Vec2 SkeletonNode::getBoneWorldPosition(const Bone& bone) const {
  return convertToWorldSpace(getBonePosition(bone));
}

float SkeletonNode::getBoneWorldRotation(const Bone& bone) const {
  // A bone keeps its x axis in a and c, whereas the engine transform keeps its own in a and b. The
  // axis goes through the node's transform as well, so the node's rotation, scale and skew count.
  const engine::Vec2 axis = mapAxis(getNodeToWorldAffineTransform(), bone.a, bone.c);
  // The result lies between -180 and 180 degrees. An axis of (0, 1) gives 90, and (1, 0) gives 0.
  return engine::radiansToDegrees(std::atan2(axis.y, axis.x));
}

float SkeletonNode::getBoneWorldScaleX(const Bone& bone) const {
  // A length has no sign, so a mirrored bone reports a positive scale. The axis (0, 1) under a
  // node scaled by 2 becomes (0, 2), giving 2.
  return mapAxis(getNodeToWorldAffineTransform(), bone.a, bone.c).length();
}

float SkeletonNode::getBoneWorldScaleY(const Bone& bone) const {
  // The y axis is the other column of the bone's matrix, b and d.
  return mapAxis(getNodeToWorldAffineTransform(), bone.b, bone.d).length();
}

engine::Vec2 SkeletonNode::getBoneWorldPosition(std::string_view boneName) const {
  const Bone* bone = boneNamed(boneName);
  // The fallback equals a real position at the world origin; callers that must tell them apart can
  // test with findBone first.
  return bone ? getBoneWorldPosition(*bone) : engine::Vec2::ZERO;
}

float SkeletonNode::getBoneWorldRotation(std::string_view boneName) const {
  const Bone* bone = boneNamed(boneName);
  return bone ? getBoneWorldRotation(*bone) : 0.0f;
}

float SkeletonNode::getBoneWorldScaleX(std::string_view boneName) const {
  const Bone* bone = boneNamed(boneName);
  return bone ? getBoneWorldScaleX(*bone) : 1.0f;
}

float SkeletonNode::getBoneWorldScaleY(std::string_view boneName) const {
  const Bone* bone = boneNamed(boneName);
  return bone ? getBoneWorldScaleY(*bone) : 1.0f;
}

engine::Rect SkeletonNode::getSkeletonBounds() const {
  // The zeros are the answer for a node without a skeleton.
  float x = 0, y = 0, width = 0, height = 0;
  if (m_skeleton) m_skeleton->getBounds(x, y, width, height);
  return engine::Rect(x, y, width, height);
}

engine::Rect SkeletonNode::getBoundingBox() const {
  // Goes one level up, by the node's own transform; the parent's transform plays no part.
  return getSkeletonBounds().applyTransform(getNodeToParentAffineTransform());
}

// ---- colour ----

engine::Color4F SkeletonNode::getSlotColor(std::string_view slotName) const {
  // Returns a copy, so changing the result leaves the slot as it was; setSlotColor writes it back.
  if (const Slot* slot = findSlot(slotName)) return slot->color;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "slot not found: %.*s", length(slotName), slotName.data());
  return engine::Color4F(1, 1, 1, 1);
}

bool SkeletonNode::setSlotColor(std::string_view slotName, const engine::Color4F& color) {
  if (Slot* slot = findSlot(slotName)) {
    // Writes into this node's own skeleton, not the skeleton data, so other nodes over the same
    // record keep their colours.
    slot->color = color;
    return true;
  }
  __android_log_print(ANDROID_LOG_ERROR, kTag, "slot not found: %.*s", length(slotName), slotName.data());
  return false;
}

}  // namespace skeleton
