#pragma once
// The framework's skeletal-animation node: the runtime's skeleton node with
// the touch and behaviour mixin, playback by animation name, slot and bone
// geometry, nodes bound to bones, slot fades and slot pictures.
//
// Data and ownership:
// - A node made from a VHSkeletonData record (the cache's, or any other)
//   holds one reference on it from creation to destruction; the record's
//   page textures are made when the node takes it. A node over skeleton
//   data loaded elsewhere borrows it: the caller keeps that data alive for
//   the node's whole life. A node that read its data for itself alone
//   (initWithFile, the atlas form of createWithFile) owns it.
// - Bound nodes are retained by their binding only so that the node can see
//   when nobody else holds them any more: such a binding is dropped on the
//   next frame, and the bound node with it. A bound node may therefore be
//   removed from the scene at any time. Off stage the node runs no frames.
// - Slot pictures (setSlotTexture) belong to the node: a picture is disposed
//   when it is replaced or cleared while its slot shows it, or with the node.
// - Names returned by the animation queries are copies.
//
// Listeners are those of skeleton::SkeletonNode (same rules: they may set,
// add or clear animations but must not destroy the node).
//
// Engine thread only. setSlotAttachmentTexture writes into GL textures and
// refuses to run on a thread without the GL context.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSkeletonData.h"
#include "skeleton/SkeletonNode.h"

namespace engine {
class Image;
class Texture2D;
class Touch;
}  // namespace engine

namespace skeleton {
class Atlas;
class AtlasAttachmentLoader;
class Attachment;
class RegionAttachment;
}  // namespace skeleton

// Holds the node's record. A base listed before the runtime node, so that the
// record (and the data in it) outlives the skeleton and animation state the
// runtime node tears down.
class VHSkeletonRecordHolder {
 protected:
  engine::RefPtr<VHSkeletonData> m_record;
};

class VHSkeletonAnimation : private VHSkeletonRecordHolder, public skeleton::SkeletonNode, public VHBase {
 public:
  // ---- creation (each returns the node autoreleased, or null) ----
  // "<base>.json" and "<base>.atlas" through the skeleton data cache. The
  // scale has no effect. Paths are not recorded.
  static VHSkeletonAnimation* createWithFile(const std::string& base, float scale = 1);
  static VHSkeletonAnimation* createWithFile(const std::string& json, const std::string& atlas, float scale);
  // Reads the data for this node alone over the caller's atlas, which must
  // outlive the node; the node owns the data.
  static VHSkeletonAnimation* createWithFile(const std::string& json, const skeleton::Atlas* atlas, float scale = 1);
  // Over a record; the node holds one reference on it.
  static VHSkeletonAnimation* createWithData(VHSkeletonData* record);
  // Over data loaded elsewhere (borrowed).
  static VHSkeletonAnimation* createWithData(const skeleton::SkeletonData* data);

  // Second phases. The file form reads atlas and data for this node alone
  // and records both paths (createObject<VHSkeletonAnimation>(json, atlas,
  // scale) builds such a node).
  bool initWithRecord(VHSkeletonData* record);
  bool initWithData(const skeleton::SkeletonData* data);
  bool initWithFile(const std::string& json, const std::string& atlas, float scale);
  bool initWithFile(const std::string& json, const skeleton::Atlas* atlas, float scale);
  // For createObject: the file form above.
  bool init(const std::string& json, const std::string& atlas, float scale) { return initWithFile(json, atlas, scale); }
  using SkeletonNode::init;

  VHSkeletonAnimation();
  ~VHSkeletonAnimation() override;

  // ---- engine node ----
  void onEnter() override;
  void onExit() override;
  // The runtime's frame, then the bindings, then (dt > 0) the slot fades.
  void update(float dt) override;
  engine::Rect getBoundingBox() const override;

  // ---- playback (track 0 is the first) ----
  // Makes a negative time scale positive first; replaces what plays on the
  // track. Null for an unknown animation or a bad track.
  skeleton::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
  // Queues after the track's current animation, `delay` as the runtime
  // counts it. (The runtime's own addAnimation(track, name, loop, delay) is
  // reached as SkeletonNode::addAnimation.)
  skeleton::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
  void stopAnimation(int track = 0);
  void stopAllAnimation();
  // Track 0 backwards from 0.01 s before the end (a loop: before its
  // 10000th end). The node's time scale stays -1 until the next
  // playAnimation. Null (nothing done) for an unknown animation.
  skeleton::TrackEntry* playAnimationReverse(const std::string& name, bool loop);
  void pauseAllAnimation() { setTimeScale(0); }
  void resumeAllAnimation(float scale = 1) { setTimeScale(scale); }
  // Null entries do nothing.
  void pauseAnimation(skeleton::TrackEntry* entry);
  void resumeAnimation(skeleton::TrackEntry* entry, float scale = 1);
  void seekAnimation(skeleton::TrackEntry* entry, float seconds);
  // Cross-fade seconds from one animation to another; the int is unused.
  void setAnimationMix(const std::string& from, const std::string& to, float duration, int unused = 0);
  // The same for every ordered pair of two different names of the list.
  // A null list or a negative count is refused.
  void setAnimationMix(const char* const* names, int count, float duration, int unused = 0);

  // ---- queries ----
  const skeleton::Animation* getAnimation(const std::string& name) const;
  const skeleton::EventData* getEvent(const std::string& name) const;
  // Seconds of the first key of `event` in `animation` whose string is
  // `text` (null: any), searched in every timeline (index -1) or in one;
  // -1 when there is none or the index is outside the animation.
  float getAnimationEventTime(const std::string& animation, const std::string& event, const char* text = nullptr,
                              int timeline = -1) const;
  // "" when the track is idle.
  std::string getPlayingAnimationName(int track = 0) const;
  // The animation last started on the track ("" before any). Updated after
  // the start listeners ran, so they still see the previous name.
  std::string getAnimationName(int track = 0) const;
  bool isAnimationLoop(int track = 0) const;
  // True for an idle track, else once the entry's time reached the end.
  bool isSkeletonAniCompleted(int track = 0) const;

  // Positions are the root's world position plus the bone's, in node space;
  // the world forms go through the node's node-to-world transform (a node
  // without a parent: its own transform). Unknown names give (0, 0).
  engine::Vec2 getSlotPosition(const skeleton::Slot& slot) const;
  engine::Vec2 getSlotPosition(const std::string& slotName) const;
  engine::Vec2 getSlotWorldPosition(const std::string& slotName) const;
  engine::Vec2 getBonePosition(const skeleton::Bone& bone) const;
  engine::Vec2 getBonePosition(const std::string& boneName) const;
  engine::Vec2 getBoneWorldPosition(const std::string& boneName) const;
  // Where the slot's bone lies inside its region attachment, as a fraction
  // of the attachment's size. (0, 0) when the slot shows no region.
  void getSlotAnchorPoint(const skeleton::Slot& slot, engine::Vec2& anchor) const;
  engine::Vec2 getSlotAnchorPoint(const std::string& slotName) const;
  // Anchor, node position plus slot position, attachment size, and the
  // slot bone's local rotation. Zeros for what the slot lacks.
  void getSlotInfo(const skeleton::Slot& slot, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                   float& rotation) const;
  void getSlotInfo(const std::string& slotName, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                   float& rotation) const;

  const std::string& getSkeletonDataFile() const { return m_skeletonFile; }
  const std::string& getAtlasFile() const { return m_atlasFile; }
  void setSkeletonDataFile(const std::string& path) { m_skeletonFile = path; }
  void setAtlasFile(const std::string& path) { m_atlasFile = path; }
  bool isOwnsSkeletonData() const { return ownsSkeletonData(); }
  // The record the node was made from; null for borrowed or owned data.
  VHSkeletonData* getSkeletonDataRecord() const { return m_record.get(); }
  // A touch rectangle of that size in node space, placed by the anchor.
  void setTouchAbleSize(const engine::Size& size);

  // ---- mixin ----
  int getVHInstanceType() const override { return kInstanceSkeleton; }
  // A skeleton's pictures are not loaded or swapped through the mixin.
  void loadSpriteTexture(bool async) override {}
  void unloadSpriteTexture() override {}
  // The bounding box's size.
  engine::Size getContentScaleSize() override;
  // The bounding box through the parent's node-to-world transform.
  engine::Rect getContentRectInWorld() override;
  // The skeleton's bounds with position and scale undone (not rotation).
  engine::Rect getContentRectInNode() override;
  // A copy with the mixin state and children; animations, bindings, fades
  // and pictures are not copied. Null when no copy can be made.
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;
  // A copy over the same data, without children; it keeps that data alive
  // as this node does (a record is shared; data this node read for itself
  // is taken from the cache by the recorded paths). Only a copy of a node
  // over borrowed data, or over data read with the caller's atlas, borrows
  // it too: the caller keeps that data alive for the copy as well.
  virtual VHSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool withBehaviour);
  void loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) override {}
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override {}
  bool containsTouchLocation(engine::Touch* touch) override;

  // ---- bindings ----
  // `node` follows the bone every frame: position (plus `offset`, node
  // space), with `followRotation` the bone's rotation plus `angle`, with
  // `followScale` its scale times `scaleFactor`. False for an unknown bone,
  // a null node, or the skeleton node itself or one of its ancestors.
  bool bindNodeToBone(engine::Node* node, const std::string& boneName, const engine::Vec2& offset = engine::Vec2(),
                      bool followRotation = false, float angle = 0, bool followScale = false, float scaleFactor = 1);
  // The same for the slot's region attachment (named, else current, else
  // setup): the node follows the attachment's centre and placement. False
  // when the slot or a region attachment is missing.
  bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, const char* attachmentName,
                                bool followRotation = false, bool followScale = false,
                                const engine::Vec2& offset = engine::Vec2(), float angle = 0, float scaleFactor = 1);
  bool bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName, bool followRotation = false,
                                bool followScale = false, const engine::Vec2& offset = engine::Vec2(), float angle = 0,
                                float scaleFactor = 1);
  // Removes the first binding of `node`; later ones stay.
  void removeBindNode(engine::Node* node);

  // ---- slot opacity and fades (unknown slots: nothing; opacity 255) ----
  // A running fade of the slot goes on.
  void setSlotOpacity(const std::string& slotName, uint8_t opacity);
  uint8_t getSlotOpacity(const std::string& slotName) const;
  // To `opacity` over `duration` seconds, replacing the slot's earlier fade;
  // nothing for a duration of 0 or less or when the slot is there already.
  void slotFadeTo(const std::string& slotName, float duration, uint8_t opacity);
  void slotFadeIn(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 255); }
  void slotFadeOut(const std::string& slotName, float duration) { slotFadeTo(slotName, duration, 0); }
  // The slot keeps the alpha it has reached.
  void stopSlotFadeTo(const std::string& slotName);
  void clearSlotFadeTo();

  // ---- slot pictures ----
  // The slot shows the whole image (a texture-registry name, else a file
  // loaded through the texture cache) placed like its setup attachment, or
  // its current one. `format` is the page's pixel-format name (null:
  // "RGBA8888"); `flip` turns the picture upside down. When the picture
  // cannot be loaded or placed the slot stays as it was.
  void setSlotTexture(const std::string& slotName, const std::string& image, const char* format, bool flip);
  // The same for a texture in memory (the picture's page retains it).
  void setSlotTexture(const std::string& slotName, engine::Texture2D* texture, bool flip);
  // Disposes the slot's picture if it shows one; the slot shows nothing.
  void clearSlotTexture(const std::string& slotName);
  // Overwrites the attachment's region of its atlas page with the image's
  // RGBA pixels (null: transparent), for every node drawing from that page.
  // The image must have the region's pixel size on the page (rotated
  // regions: turned). False for a missing slot or attachment, a kind
  // without a region, another size, or a thread without the GL context.
  bool setSlotAttachmentTexture(const std::string& slotName, const char* attachmentName, engine::Image* image);
  // From a file; false when it cannot be loaded.
  bool setSlotAttachmentTexture(const std::string& slotName, const char* attachmentName, const std::string& image);

 protected:
  void onAnimationStateEvent(const skeleton::StateEvent& event) override;
  void onTrackEntryEvent(const skeleton::StateEvent& event) override;

 private:
  struct Binding;
  struct SlotFade;
  struct SlotPicture;

  // Shared by the create forms: cascading on, and the engine hooks in place.
  void setUpNode();
  // The node's data, or null before init.
  const skeleton::SkeletonData* data() const;
  // Named attachment of the slot, else its current one, else its setup one.
  const skeleton::Attachment* chooseAttachment(const skeleton::Slot& slot, const char* attachmentName) const;
  bool addBinding(engine::Node* node, skeleton::Bone& bone, const engine::Vec2& offset, bool followRotation,
                  float angle, bool followScale, float scaleFactor, const skeleton::RegionAttachment* attachment);
  void applyBindings();
  void applyFades(float dt);
  // Drops the picture the slot shows, if it is one of this node's.
  void disposePictureShownBy(const skeleton::Slot& slot);

  std::string m_skeletonFile;
  std::string m_atlasFile;
  std::vector<std::unique_ptr<SlotPicture>> m_pictures;
  std::vector<Binding> m_bindings;
  std::vector<SlotFade> m_fades;
  // The name of the animation last started on each track (owned by the
  // skeleton data).
  std::map<int, const std::string*> m_startedNames;
};
