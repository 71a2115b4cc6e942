#pragma once
// Hints that show the young player what to do next: a finger sliding along
// a drag path, poking at a point or blinking where to touch, a two-finger
// pinch skeleton, a bounce of the node to press, a slow pulsing fade, an
// entry from outside the screen, and a sprite that pulses by turns with a
// copy of itself (the circle hint).
//
// The fingers and the pinch skeleton are named children of the parent they
// are shown on, made on first use and reused afterwards; the stop functions
// stop and fade them but leave them in place. Stopping stops all of the
// finger's actions, so a start still waiting for its delay is cancelled
// too. Only the circle hint removes its holder node and its copy when
// stopped.
//
// The pinch hint shows at most once per game number until
// clearFingerPinchTipsState, which the scene base runs whenever a scene
// exits (registered at start-up through its scene-exit hooks).
//
// Ownership: every node made here belongs to the parent it is added to (the
// circle copy also to its sprite's user object). Callbacks are held by the
// hint's actions. A null node, a missing finger picture, pinch skeleton or
// animation logs one line and gives null (nothing added). Engine thread
// only; the two process-wide records are not guarded.
#include <functional>
#include <map>

#include "app/GameNumber.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}
class VHSkeletonAnimation;
class VHSprite;

class KXTipHelper {
 public:
  KXTipHelper() = delete;
  using Callback = std::function<void()>;

  static constexpr const char* kFingerFile = "game/01_common/ui/finger_001.png";
  static constexpr const char* kPinchSkeleton = "game/skeleton/common/finger/finger";
  static constexpr const char* kDragTipName = "finger_drag_tip";
  static constexpr const char* kPointTipName = "finger_point_tip";
  static constexpr const char* kTouchTipName = "finger_touch_tip";
  static constexpr const char* kPinchTipName = "finger_pinch_tip";
  static constexpr const char* kCircleHolderName = "circle_action_node";
  static constexpr int kDragTipZOrder = 500;
  static constexpr int kPointTipZOrder = 10000;
  static constexpr int kTouchTipZOrder = 10000;
  static constexpr int kPinchTipZOrder = 100;
  static constexpr int kTagBounceTip = 52321;
  static constexpr int kTagRepeatFadeTip = 52322;
  static constexpr int kTagFingerDrag = 52323;
  static constexpr int kTagFingerPoint = 52324;
  // The finger sprite's fingertip.
  static constexpr float kFingerAnchorX = 0.3f;
  static constexpr float kFingerAnchorY = 1.0f;
  // Slide speed of the drag hint without a slide time, and its longest slide.
  static constexpr float kDragPointsPerSecond = 250;
  static constexpr float kDragLongestSlide = 1.5f;

  // The finger slides from `from` to `to` (parent space) twice per round,
  // fading in and out, after `delay`; `times` rounds then a pause of
  // `interval` each (scenes pass a count so large it runs until stopped).
  // The slide lasts `moveTime`, or distance / 250 s (at most 1.5 s) when it
  // is 0. The finger is turned -90 degrees for a path steeper than wide.
  // `callback` (may be empty) runs at the start of every round. Answers the
  // finger ("finger_drag_tip", z-order 500).
  static VHSprite* playFingerDragTip(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to,
                                     float delay, unsigned times, const Callback& callback, float moveTime,
                                     float interval);
  static void stopFingerDragTip(engine::Node* parent);
  // The finger sits on side `direction` (0 left, 1 right, 2 top, 3 bottom,
  // 4 above right) of the world point, turned towards it, and pokes at it
  // four times per round after `delay`; `times` rounds with a pause of
  // `interval`. A direction outside 0 to 4 is placed as 3 (one log line).
  // Answers the finger ("finger_point_tip_<direction>", z-order 10000).
  static VHSprite* playFingerPointTip(engine::Node* parent, int direction, const engine::Vec2& worldPoint, float delay,
                                      float interval, unsigned times);
  // Fades out the point fingers of every direction.
  static void stopFingerPointTip(engine::Node* parent);
  // The finger blinks at `point` (4 times in 2 s, then hidden for
  // `hiddenTime`), for ever. Playing it again on the same parent restarts
  // the blinking at the new point. Answers the finger ("finger_touch_tip").
  static VHSprite* playFingerTouchTip(engine::Node* parent, const engine::Vec2& point, float hiddenTime);
  static void stopFingerTouchTip(engine::Node* parent);
  // The pinch skeleton fades in at `point`, loops its animation ("aniTips2"
  // for 6 of its durations on a character Model, else "aniTips" for 4) and
  // fades out, staying under the parent. Null, and nothing shown, when the
  // game's pinch hint has already been shown. The last argument has no
  // effect.
  static VHSkeletonAnimation* playFingerPinchTip(GameNumber game, engine::Node* parent, const engine::Vec2& point,
                                                 float unused);
  static void clearFingerPinchTipsState();
  // Pulses the node to 1.1 times its base scale three times, then 1.5 s
  // rest; `times` rounds (-2 runs until stopped). With `withSound`,
  // "Common:001" sounds on every second round of all running bounce tips.
  static void playBounceTip(engine::Node* node, int times, bool withSound);
  // Visible from opacity 0; after `delay` fades to 255 and back to 20 over
  // 1.5 s each, for ever.
  static void playRepeatFadeTip(engine::Node* node, float delay);
  // Stops a framework node's actions and restores its saved opacity,
  // position, scale and rotation, at once or over 0.2 s. Other nodes are
  // ignored.
  static void stopPropertyTip(engine::Node* node, bool animated);
  // A framework node enters from outside `side` after `delay` ("Common:003"),
  // settles at its saved position with a little bounce, gets back its enabled
  // state and floats. Other nodes are ignored.
  static void playMoveinScaleSupenTip(engine::Node* node, int side, float delay);
  // The sprite and a copy of it beside it pulse by turns, `interval` apart.
  // A sprite without a parent logs one line and shows nothing.
  static void playCircleTip(VHSprite* sprite, float interval);
  // One pulse: from the saved scale (1.3) down to nothing while it fades.
  static void runCircleScaleAction(VHSprite* sprite);
  // Removes the holder and the copy, hides the sprite at its saved opacity.
  static void stopCircleTip(VHSprite* sprite);

  // The game numbers whose pinch hint has been shown (value 1).
  static std::map<GameNumber, int> s_pinchTipShown;
  // Which round of the bounce tips sounds next.
  static bool s_bounceTipSoundTurn;
};
