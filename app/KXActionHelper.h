#pragma once
// Ready-made animations for any node of a scene: bounce, breathing,
// floating, blinking, a pendulum swing, squash-and-jump, hops, a drifting
// cloud, a fall from the sky, slides into and out of the screen, a spinning
// pop-in, the return of a dragged node to its saved place, a throw along a
// parabola and the demonstration scroll of an item list.
//
// Each animation runs under its own action tag (kTag... below): calling a
// member again stops the running one first and starts afresh, and scenes
// stop an animation by its tag. restoreNodeToSavedProperty runs untagged.
//
// Base values: P (position), S (uniform scale), Sx, Sy and R (rotation)
// are the saved properties of the node's touch mixin; a node without the
// mixin uses its current position, scale 1 and rotation 0.
//
// Counts (`times`) go to the engine's repeat as unsigned: the -2 scenes pass
// runs 4294967294 rounds, until stopped. Callbacks may be empty; an empty
// one is skipped. Sounds play through Common::sound by key.
//
// Ownership: the animations live on the node; stopping its actions or
// removing it ends them. A thrown node removes itself from its parent (with
// cleanup) when its flight ends. A null node logs one line and does nothing.
// Engine thread only; s_demoedNames is not guarded.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sequence;
}  // namespace engine
class VHScrollLayer;

class KXActionHelper {
 public:
  KXActionHelper() = delete;
  using Callback = std::function<void()>;

  static constexpr int kTagJumpDeformation = 32131;
  static constexpr int kTagWhereabouts = 32132;
  static constexpr int kTagBlinkForever = 32133;
  static constexpr int kTagFallFromSky = 32134;
  static constexpr int kTagEaseMoveInScreen = 32135;
  static constexpr int kTagEaseMoveOutScreen = 32136;
  static constexpr int kTagBounce = 32137;
  static constexpr int kTagBreath = 32138;
  static constexpr int kTagSuspen = 32139;
  static constexpr int kTagClockSwing = 32140;
  static constexpr int kTagJumpInSitu = 32141;
  static constexpr int kTagCloudMove = 32142;
  static constexpr int kTagScrollBarDemo = 32143;
  static constexpr int kTagThrow = 32144;
  static constexpr int kTagScaleRotateIn = 32145;
  static constexpr int kTagMoveRotateIn = 32146;

  // Squash, jump 20 up and land, then 3 s rest; `times` rounds. The shadow
  // (may be null) breathes along under the same tag, from the node's S.
  static void playJumpDeformationAction(engine::Node* node, int times, engine::Node* shadow);
  // Squeeze to 0.8, 1.1, 0.9 and back (0.15 s each), then 3 s rest;
  // "Common:001" at the start of every round when `withSound`.
  static void playBounceAction(engine::Node* node, int times, bool withSound);
  // One short hop of 5 points with a squash.
  static void playWhereaboutsAction(engine::Node* node);
  // Show, blink 6 times in 3 s, hide, 3 s rest; for ever.
  static void playBlinkForeverAction(engine::Node* node);
  // To `factor` times the base scale and back, 1 s each way, for ever; with
  // `alternate` x and y take turns.
  static void playBreathAction(engine::Node* node, bool alternate, float factor);
  // 15 points up and back, 1 s each way, for ever.
  static void playSuspenAction(engine::Node* node);
  // Swings 10 degrees either side of R over `period` seconds; `times` rounds.
  static void playClockSwingAction(engine::Node* node, float period, int times);
  // Two hops of `height` in place in 0.5 s; `times` rounds.
  static void playJumpInSituAction(engine::Node* node, float height, int times);
  // Drifts left or right at 20 points per second, choosing each leg afresh
  // from the room on either side of the visible area; endless by restarting
  // itself, so stopping the tag between legs ends it. With no room on
  // either side a leg has no length: it lasts kIdleLegSeconds, so the next
  // choice comes on a later frame and never loops inside one.
  static void playCloudMoveAction(engine::Node* node);
  static constexpr float kIdleLegSeconds = 0.001f;
  // After 0.1 s, the ParabolaMove flight of `duration` with the (bounded)
  // velocity, a 0.5-s fade-out, then the node leaves its parent with
  // cleanup: it must not be used afterwards.
  static void playThrowAction(engine::Node* node, const engine::Vec2& velocity, float duration);
  // From scale 0 and rotation 0 (set at once): after `delay`, to scale 1.6
  // turning 720 degrees in 0.4 s, then to 1.0 turning 360 in 0.2 s.
  static void playScaleRotateInAction(engine::Node* node, float delay);
  // Parks the node above the top (visible, its mixin and mixin children
  // disabled), then after `delay` drops it on `target` with a small bounce,
  // enables it again and calls back.
  static void playFallFromSkyAction(engine::Node* node, const engine::Vec2& target, float delay,
                                    const Callback& callback);
  // Parks the node outside `side` (its mixin disabled with its children),
  // then after `delay` ("Common:003" when `withSound`) slides it to `target`
  // in 0.5 s with a back-out ease, enables it again (whatever it was) and
  // calls back.
  static void playEaseMoveInScreenAction(engine::Node* node, int side, const engine::Vec2& target, float delay,
                                         const Callback& callback, bool withSound);
  // Stops the float and the jump in place, then after `delay` slides the
  // node just outside `side` in 0.5 s with a back-in ease and calls back.
  // The node is made visible and opaque at once.
  static void playEaseMoveOutScreenAction(engine::Node* node, int side, float delay, const Callback& callback);
  // Stops all the node's actions and brings back its saved position, scale,
  // rotation and opacity: below 0.01 s at once (the callback runs before
  // this returns; the z-order is left alone), else together over
  // `duration`, then the saved local z-order, then the callback. A null
  // node or one without the mixin: nothing, and no callback.
  static void restoreNodeToSavedProperty(engine::Node* node, float duration, const Callback& callback);
  // After `delay`, moves to P while turning the current rotation away over
  // `duration`, sets the rotation to exactly 0 and calls back. A null node
  // is ignored.
  static void moveRotateInAction(engine::Node* node, float duration, float delay, const Callback& callback);
  // The first time a name is seen (every time for a null name): pauses the
  // vertical list, jumps it to its end and after `delay` scrolls it back to
  // its minimum position in d = |m - y| / 600 seconds, d in [0.3, 1.5],
  // then resumes scrolling; answers delay + d. A name already demoed only
  // resumes the list at its minimum position and answers `delay`.
  static float playScrollBarDemoAction(VHScrollLayer* view, float delay, const char* name);

  // A sequence of the steps that are not null (an optional sound or
  // callback step is null when it is not wanted).
  static engine::Sequence* sequenceOf(std::initializer_list<engine::FiniteTimeAction*> steps);

  // Names whose demonstration has run ("demoed"); only grows during a run.
  static std::map<std::string, std::string> s_demoedNames;
};
