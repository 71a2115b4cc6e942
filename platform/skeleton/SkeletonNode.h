#pragma once
// The engine node that shows one posed skeleton and plays its animations.
//
// Data: a node is made over a shared record (it retains the record for its
// whole life), over skeleton data loaded elsewhere (borrowed: the caller
// keeps the data and its atlas alive longer than the node), or from files
// for itself alone (it owns what it read). The node owns its skeleton (the
// pose) and its animation state.
//
// Space: the skeleton's space is the node's own space (y up, the root at the
// node's origin), so bone world coordinates are node coordinates and the
// node's transform takes them on to the parent and the world.
//
// Frames: while the node is on stage it is updated every frame: the
// animation state advances by dt times the node's time scale, the pose is
// applied and world transforms are recomputed. Off stage nothing moves.
//
// Listeners: the node listens to its animation state and to the entries it
// was given listeners for. Everything is reported through two virtual hooks
// (onAnimationStateEvent, onTrackEntryEvent) whose base versions call the
// listeners set here; subclasses override them and call the base. Listeners
// run on the main thread inside update or the animation calls and may set,
// add or clear animations; they must not destroy the node.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/SharedSkeletonData.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

class SkeletonNode : public engine::Node {
 public:
  using EntryListener = std::function<void(TrackEntry* entry)>;
  using CompleteListener = std::function<void(TrackEntry* entry, int loopCount)>;
  using EventListener = std::function<void(TrackEntry* entry, const Event& event)>;

  // All return the node autoreleased, or null (with one log line) when the
  // data is missing or cannot be read.
  static SkeletonNode* createWithData(SharedSkeletonData* data);
  static SkeletonNode* createWithData(const SkeletonData* data);
  // Reads the data for this node alone over the caller's atlas, which must
  // outlive the node.
  static SkeletonNode* createWithFile(const std::string& jsonPath, const Atlas* atlas, float scale = 1);
  // Reads the atlas and the data for this node alone.
  static SkeletonNode* createWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale = 1);

  // The second phase of the create functions, for subclasses. Each may be
  // called once; false leaves the node without a skeleton.
  bool initWithData(SharedSkeletonData* data);
  bool initWithData(const SkeletonData* data);
  bool initWithFile(const std::string& jsonPath, const Atlas* atlas, float scale = 1);
  bool initWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale = 1);
  using Node::init;

  SkeletonNode();
  ~SkeletonNode() override;

  // ---- data ----
  const SkeletonData& getSkeletonData() const { return *m_data; }
  // The record the node was made over; null for borrowed or owned data.
  SharedSkeletonData* getSharedData() const { return m_ownsData ? nullptr : m_holder.get(); }
  // True when the node read its data for itself alone.
  bool ownsSkeletonData() const { return m_ownsData; }
  Skeleton* getSkeleton() const { return m_skeleton.get(); }
  AnimationState* getState() const { return m_state.get(); }

  // ---- frames ----
  void onEnter() override;
  void onExit() override;
  // One frame: advance by dt × time scale, apply, recompute world transforms.
  void update(float dt) override;
  // Multiplies dt; 0 pauses, negative plays backwards. Default 1.
  float getTimeScale() const { return m_timeScale; }
  void setTimeScale(float scale) { m_timeScale = scale; }

  // ---- animation state ----
  // Null (one log line) for an unknown animation or a bad track.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void clearTrack(int track = 0);
  void clearTracks();
  // Null when the track is idle.
  TrackEntry* getCurrent(int track = 0) const;
  // False when either name is unknown.
  bool setMix(std::string_view from, std::string_view to, float seconds);
  void setDefaultMix(float seconds);

  // For every entry of the state.
  void setStartListener(EntryListener listener) { m_listeners.start = std::move(listener); }
  void setInterruptListener(EntryListener listener) { m_listeners.interrupt = std::move(listener); }
  void setEndListener(EntryListener listener) { m_listeners.end = std::move(listener); }
  void setDisposeListener(EntryListener listener) { m_listeners.dispose = std::move(listener); }
  void setCompleteListener(CompleteListener listener) { m_listeners.complete = std::move(listener); }
  void setEventListener(EventListener listener) { m_listeners.event = std::move(listener); }
  // For one entry (called before the node-wide ones); forgotten when the
  // entry is disposed. A null entry does nothing.
  void setTrackStartListener(TrackEntry* entry, EntryListener listener);
  void setTrackInterruptListener(TrackEntry* entry, EntryListener listener);
  void setTrackEndListener(TrackEntry* entry, EntryListener listener);
  void setTrackDisposeListener(TrackEntry* entry, EntryListener listener);
  void setTrackCompleteListener(TrackEntry* entry, CompleteListener listener);
  void setTrackEventListener(TrackEntry* entry, EventListener listener);

  // ---- pose ----
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void updateWorldTransform();
  // False (one log line) for an unknown skin; "" clears the skin.
  bool setSkin(std::string_view name);
  // False (one log line) for an unknown slot or attachment; "" shows nothing.
  bool setAttachment(std::string_view slotName, std::string_view attachmentName);
  // From the current skin, then the default skin; null when neither has it.
  const Attachment* getAttachment(std::string_view slotName, std::string_view attachmentName) const;
  // Null when missing (no log line: callers use these to test).
  Bone* findBone(std::string_view name) const;
  Slot* findSlot(std::string_view name) const;

  // ---- geometry ----
  // The bone's origin in node space.
  engine::Vec2 getBonePosition(const Bone& bone) const;
  // The bone's origin, x axis angle and axis lengths through the node's
  // node-to-world transform (a node without a parent: its own transform).
  // Angles are degrees counter-clockwise, as the skeleton measures them; an
  // engine rotation (clockwise) is the negative.
  engine::Vec2 getBoneWorldPosition(const Bone& bone) const;
  float getBoneWorldRotation(const Bone& bone) const;
  float getBoneWorldScaleX(const Bone& bone) const;
  float getBoneWorldScaleY(const Bone& bone) const;
  // By name: zero (and one log line) for an unknown bone; rotation 0, scale 1.
  engine::Vec2 getBoneWorldPosition(std::string_view boneName) const;
  float getBoneWorldRotation(std::string_view boneName) const;
  float getBoneWorldScaleX(std::string_view boneName) const;
  float getBoneWorldScaleY(std::string_view boneName) const;
  // Box of the attachments shown, in node space; a zero rect at the origin
  // when nothing is shown.
  engine::Rect getSkeletonBounds() const;
  // The same box mapped into the parent's space.
  engine::Rect getBoundingBox() const override;

  // ---- colour ----
  // White (one log line) for an unknown slot.
  engine::Color4F getSlotColor(std::string_view slotName) const;
  // False (one log line) for an unknown slot.
  bool setSlotColor(std::string_view slotName, const engine::Color4F& color);

  // ---- drawing ----
  // Region and mesh attachments in draw order, through the renderer, tinted
  // by slot, skeleton and attachment colours times the node's displayed
  // colour and opacity, with each slot's blend mode. On premultiplied pages
  // the alpha scales RGB as well and the blend takes ONE. Attachments whose
  // page has no texture (read before the engine hooks were installed) are
  // skipped.
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 protected:
  // Everything the state reports. The base calls the node-wide listeners.
  virtual void onAnimationStateEvent(const StateEvent& event);
  // Events of entries that were given their own listeners. The base calls
  // them and forgets them on dispose.
  virtual void onTrackEntryEvent(const StateEvent& event);

 private:
  struct Listeners {
    EntryListener start, interrupt, end, dispose;
    CompleteListener complete;
    EventListener event;
  };
  static void deliver(const Listeners& listeners, const StateEvent& event);
  // The entry's own listeners, hooked up on first use; null for a null entry.
  Listeners* entryListeners(TrackEntry* entry);
  // Builds the skeleton and state over `data`; `holder` (may be null) keeps it.
  bool setUp(const SkeletonData* data, SharedSkeletonData* holder, bool owns);
  // The named bone, or null with one log line.
  const Bone* boneNamed(std::string_view name) const;

  // Declared first: the skeleton and state below point into the data and go
  // first.
  engine::RefPtr<SharedSkeletonData> m_holder;
  const SkeletonData* m_data = nullptr;
  bool m_ownsData = false;
  std::unique_ptr<Skeleton> m_skeleton;
  std::unique_ptr<AnimationState> m_state;
  float m_timeScale = 1;
  Listeners m_listeners;
  std::unordered_map<const TrackEntry*, Listeners> m_entryListeners;

  // Draw storage, reused every frame (see SkeletonNodeDraw.cpp).
  struct DrawCache;
  static void destroyDrawCache(DrawCache* cache);
  std::unique_ptr<DrawCache, void (*)(DrawCache*)> m_drawCache{nullptr, &destroyDrawCache};
};

}  // namespace skeleton
