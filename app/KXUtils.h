#pragma once
// Game-side utilities: particles by name, moving nodes between parents and
// to the screen's edges, overlap and hit tests, the grey look, click and
// voice throttles, delayed calls, heading by motion, the white scene-change
// fade, shuffles, skeleton animation queues and sprites on bones, the album
// photo, and text splitting.
//
// All static; engine thread only. The process-wide records (click times,
// particle turns, the last voice, last positions) are plain statics without
// a lock, created empty on first use and never cleared by the game.
//
// Ownership: a node handed in stays the caller's; what is added to a node
// (particles, sprites, the fade layer) belongs to that node. Bad input (null
// nodes, missing files, a count below 1) gets one log line under "VHUtils"
// and the safe result the comment names.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHSprite.h"

namespace engine {
class FiniteTimeAction;
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
}  // namespace engine

class VHLayerJson;
class VHSkeletonAnimation;

// A screen side or direction. The screen sides are 0 to 3; only the finger
// point hint takes 4.
enum _eDirection : int {
  kDirectionLeft = 0,
  kDirectionRight = 1,
  kDirectionTop = 2,
  kDirectionBottom = 3,
  kDirectionAboveRight = 4,
};

class KXUtils {
 public:
  KXUtils() = delete;

  // Tag of the heading repeat of updateAngleWhenMove.
  static constexpr int kHeadingActionTag = 9921;
  // Throttle key shared by every voice of playVoice.
  static constexpr const char* kVoiceThrottleKey = "play_voice";
  // Where saveRenderPhotoToAlbum writes, inside the writable folder.
  static constexpr const char* kAlbumPhotoFile = "temp_photo.png";

  // ================================================ particles and nodes

  // Particles from "particles/<name>[.plist]" ("magic", "magic.plist" and
  // "particles/magic.plist" are one file), centred on the node's content at
  // `zOrder`, removed from the node when they finish. Null, and nothing
  // added, for a null name or node or a file the search paths lack. The
  // node owns the system.
  static engine::ParticleSystemQuad* playParticle(const char* name, engine::Node* node, int zOrder);
  // Plays the listed names in turn, one per call, at z-order 200; lists whose
  // names join to the same text share one turn. Null (one log line) for a
  // count below 1.
  static engine::ParticleSystemQuad* orderPlayParticle(engine::Node* node, int count, ...);
  // Shows and restarts, or hides and stops, the particle systems among the
  // node's direct children, and keeps them from removing themselves.
  static void setIsParticlesInNodeVisible(engine::Node* node, bool visible);
  // Moves `node` under `newParent` so that it looks the same on screen (world
  // position, scale and rotation kept). Its actions and timers survive the
  // move. A z-order of -1 keeps its local z-order. Nothing for null nodes.
  static void reorderNodeToOtherParent(engine::Node* node, engine::Node* newParent, int zOrder);
  // Changes the anchor point without moving the content on screen.
  static void setNodeNewAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
  // Puts the node just outside the play frame on `side` (0 left, 1 right,
  // 2 top, anything else bottom), visible and opaque; only x (left, right)
  // or only y (top, bottom) changes. A content width below 5 counts as
  // 600 x 600. Anchor and scale are not taken into account. Without a parent
  // the node's position is taken as world coordinates.
  static void setNodeOutScreen(engine::Node* node, int side);
  // Limits drags of a framework node so that its content stays inside the
  // play frame (above the banner when asked). `anchor` is read for skeleton
  // nodes only (its y). Nothing for a null node or one without the mixin.
  static void setNodeJustMoveAbleInScreen(engine::Node* node, bool aboveBanner, const engine::Vec2& anchor);
  // Slides a node that does not touch `target` in 0.2 s to the nearest
  // midpoint of the target's edges (at most 1000 away); a framework node is
  // disabled, with its children, while it slides. `rect` is not read.
  static void adjustNodePostion(engine::Node* node, engine::Node* target, const engine::Rect& rect);

  // ========================================================== geometry

  // Whether segment AB meets segment CD; touching and overlapping collinear
  // segments do.
  static bool isSegmentIntersect(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                                 const engine::Vec2& d);
  // Whether the content rectangles of two nodes overlap, with their full
  // transforms. False when either is null.
  static bool isNodeIntersectsAnotherNode(engine::Node* a, engine::Node* b);
  // Whether the image is transparent (alpha 4 or less) at `point`, in image
  // coordinates with y upwards. Outside the image and a null image count as
  // transparent; a picture without alpha is opaque everywhere inside.
  static bool isPointTransparentInImage(const engine::Vec2& point, engine::Image* image);
  // Whether the world point lies in the bounding-box polygon the slot shows.
  // False for a null node, a missing or empty slot, or no polygon.
  static bool isPointInSkeletonBoundbox(const engine::Vec2& worldPoint, VHSkeletonAnimation* skeleton,
                                        const char* slotName);

  // ======================================================= how it draws

  // The grey program from "shader/gray.vsh" and "shader/gray.fsh", or back
  // to the standard textured program. A grey program that does not build
  // leaves the node's program as it was (one log line).
  static void setNodeGrayEffect(engine::Node* node, bool gray);
  // Loads `file` into the sprite at once, then drops unused textures.
  static void replaceSpritePic(VHSprite* sprite, const char* file);
  // A translucent red colour layer over the node's content (z-order 100).
  static void addTestLayerColorToNode(engine::Node* node);
  // Shows or hides the layout's nodes under the `count` keys; missing keys
  // are skipped.
  static void setIsShowLayerJsonNodes(VHLayerJson* layout, bool visible, int count, ...);
  // Calls `callback` once per direct child, over a copy of the child list.
  static void makeNodeChildrenPerformCallback(engine::Node* node, const std::function<void(engine::Node*)>& callback);

  // ==================================================== timing and sound

  // True when the key is new, more than `interval` ms have passed since its
  // last accepted call, or the clock went back. A table of its own, apart
  // from VHUtils::canClick's.
  static bool canClick(const char* key, int64_t interval);
  // Plays a spoken line through Common::sound unless the last voice still
  // sounds, or (for minimum intervals of 0.01 s or more) a voice came less
  // than that long ago. True when the line was handed to the controller.
  static bool playVoice(const std::string& key, float delay, float minInterval);
  // Runs on the node a delay of `delay` seconds, then `callAction`. The call
  // is one of the node's actions: stopping them, or cleaning the node up,
  // before the delay ends cancels it. A null node or action logs one line.
  static void delayExecuteWithNode(engine::Node* node, float delay, engine::FiniteTimeAction* callAction);
  // For `duration` seconds, every 0.05 s, turns the node towards its motion
  // since the last tick under `key` (nodes sharing a key share that
  // position). Base angles: left 0, right 180, top 90, bottom -90; any other
  // side takes 0 (one log line).
  static void updateAngleWhenMove(engine::Node* node, const std::string& key, int side, float duration);
  // Covers the running scene with white after `delay`, calls `first`,
  // uncovers it, then calls `second`. Empty functions are skipped; a scene
  // replaced midway takes the fade with it and no later function runs.
  static void changeScene(const std::function<void()>& first, const std::function<void()>& second, float delay);

  // ================================================ shuffles and skeletons

  // first, first + 1, ..., last in a random order (empty when first > last).
  // Shuffles come from the minimal-standard generator (16807) seeded afresh
  // from the clock seam's nanoseconds: for i from 1 up, element i swaps
  // with one drawn from 0 to i.
  static std::vector<int> getShuffleVector(int first, int last);
  // The same shuffle of texts, in place.
  static void shuffleStrings(std::vector<std::string>& items);
  // Shuffles `bones` in place, then adds to the skeleton one sprite of a
  // randomly picked image on each of the first min(count, bones) bones. The
  // list holds a reference to each sprite; the skeleton owns them as
  // children. Empty for a null skeleton, no images or no bones.
  static std::vector<engine::RefPtr<VHSprite>> bindSpriteToSkeleton(VHSkeletonAnimation* skeleton,
                                                                    const std::vector<std::string>& images,
                                                                    std::vector<std::string>& bones, int count,
                                                                    const engine::Vec2& offset);
  // Plays the names back to back on track 0 (the last one looping with
  // `loopLast`) and answers the chain's length in seconds. Null and unknown
  // names are skipped (unknown ones logged); a count below 1 gives 0.
  static float playSkeletonAnimationQueue(VHSkeletonAnimation* skeleton, bool loopLast, int count, ...);

  // ============================================================ the rest

  // Writes the render texture upright, with alpha, as "temp_photo.png" in the
  // writable folder, then hands its path to the album (Java actions 17 and
  // 34). A failed write sends neither and logs one line; answers whether it
  // was written.
  static bool saveRenderPhotoToAlbum(engine::RenderTexture* texture);
  // The pieces between every occurrence of `separator`, empty pieces kept;
  // the empty text gives an empty list, an empty separator the whole text.
  static std::vector<std::string> split(const std::string& text, const char* separator);
  static bool isHdDevice() { return true; }

  // Clears the process-wide records (click times, last voice, particle turns,
  // last positions). For tests.
  static void resetForTests();
};
