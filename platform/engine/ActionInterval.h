#pragma once
// Actions that run over a span of time, and the composites that combine
// actions (sequence, spawn, repeat, speed, targeted).
//
// Timing under fixed steps of dt (the director's frames; 1/60 s in tests):
// - An action's clock starts at its first step: that step calls update(0),
//   whatever dt is; each later step adds its dt. The first step on which the
//   accumulated time reaches the duration d, less kTimeEpsilon (10 us, which
//   absorbs float rounding of d and dt), calls update(1); the action is then
//   done and the action manager stops and releases it.
// - So an action of duration d > 0 gets 1 + ceil((d - kTimeEpsilon) / dt)
//   updates, update(1) being the last. At 1/60 s: 0.5 s -> 31 updates
//   (update(1) on step 31), 1 s -> 61 (step 61), 1/60 s -> 2 (step 2).
//   d = 0 gets a single update(1) on its first step; nothing divides by d.
// - Composites hand time to their parts in seconds: a part that ends inside
//   a step passes the rest of that step to the next part, so a sequence ends
//   after exactly the sum of its parts (two 0.5-s moves end on step 61, as
//   one 1-s move does), and a repeat's rounds follow one another without
//   drift, in double precision (billions of rounds stay exact). A round of
//   no length runs once per step in RepeatForever.
// - Parts of a sequence start when the sequence reaches them (a move then
//   reads its start position); parts of a spawn start with the spawn.
//   Instant parts run in the step in which they are reached, in order.
//   Finished parts are stopped when they finish. Eases that overshoot
//   (back, elastic) do not send a sequence back into a finished part, and an
//   instant part runs once per run of its sequence.
// - A part may change its own duration when it starts (a random delay); the
//   sequence or repeat holding it measures the new one.
// - Actions on an invisible node run; a node off the stage holds its actions
//   (the action manager pauses them); cleanup stops them.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  static constexpr double kTimeEpsilon = 1e-5;

  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override = 0;

  bool isDone() const override { return m_reachedEnd; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  // Seconds of the action's own clock since its first step.
  double getElapsed() const { return m_elapsed; }
  bool isFirstTick() const { return m_firstTick; }

  // The timed-action initialiser: a negative or non-number duration is 0.
  bool initWithDuration(float duration);

 protected:
  double m_elapsed = 0;
  bool m_firstTick = true;
  bool m_reachedEnd = false;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
  // A delay reverses into a delay.
  DelayTime* reverse() const override;
  void update(float) override {}
};

// Moves by a delta. Stacks with other moves running on the node: what they
// move in between is kept. Subclasses may override update(t) and use the
// recorded start position.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  // The target's position when the action started.
  const Vec2& getStartPosition() const { return m_startPosition; }
  const Vec2& getPositionDelta() const { return m_positionDelta; }

 protected:
  Vec2 m_positionDelta;
  Vec2 m_startPosition;
  Vec2 m_previousPosition;
};

// Moves to an absolute position, ending exactly on it.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  MoveTo* clone() const override;
  // The start is known only when it runs: reverses into a clone.
  MoveTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const Vec2& getEndPosition() const { return m_endPosition; }

 protected:
  Vec2 m_endPosition;
  // What moved the node besides this action since it started.
  Vec2 m_drift;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  // Reverses into a clone.
  ScaleTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_endX = 1, m_endY = 1;
  float m_startX = 1, m_startY = 1;
};

// Multiplies the scale. A factor of 0 cannot be undone: it reverses to 1.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  bool init(float duration, float factorX, float factorY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  float m_factorX = 1, m_factorY = 1;
};

// Turns to an angle (degrees, clockwise) the shortest way round; the x and y
// rotation skews separately. The node ends on the angle modulo 360.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  static RotateTo* create(float duration, float angleX, float angleY);
  bool init(float duration, float angleX, float angleY);
  RotateTo* clone() const override;
  // Reverses into a clone.
  RotateTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_endX = 0, m_endY = 0;
  float m_startX = 0, m_startY = 0;
  float m_diffX = 0, m_diffY = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float angle);
  static RotateBy* create(float duration, float angleX, float angleY);
  bool init(float duration, float angleX, float angleY);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_angleX = 0, m_angleY = 0;
  float m_startX = 0, m_startY = 0;
};

// Fades the node's own opacity (cascading carries it to the children).
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  // Reverses into a clone.
  FadeTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  uint8_t getToOpacity() const { return m_toOpacity; }

 protected:
  uint8_t m_toOpacity = 255;
  uint8_t m_fromOpacity = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override;
  // Fades out.
  FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override;
  // Fades in.
  FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  TintTo* clone() const override;
  // Reverses into a clone.
  TintTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B m_to;
  Color3B m_from;
};

// Adds to each channel; the result is held in 0..255.
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
  bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  int16_t m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
  Color3B m_from;
};

// Hops `jumps` times of `height` while moving by the delta (stacks like
// MoveBy). No jumps (0 or fewer) is a plain move.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  bool init(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_delta;
  float m_height = 0;
  int m_jumps = 0;
  Vec2 m_startPosition;
  Vec2 m_previousPosition;
};

// Hops to an absolute position, ending exactly on it.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  bool init(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  // Reverses into a clone.
  JumpTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 m_endPosition;
};

// A cubic Bézier: start, two control points, end.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

// The points are relative to the start position (stacks like MoveBy).
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  // The same curve walked back to the start.
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig m_config;
  Vec2 m_startPosition;
  Vec2 m_previousPosition;
};

// The points are absolute; the node ends exactly on the end point.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  // Reverses into a clone.
  BezierTo* reverse() const override;
  void update(float t) override;
};

// Hides and shows the node `times` times; it ends, and stops, with the
// visibility it had when it started.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  bool init(float duration, int times);
  Blink* clone() const override;
  // Reverses into a clone.
  Blink* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  int m_times = 0;
  bool m_originalVisible = true;
};

// Runs its parts one after another. Null parts are skipped. A part that
// stops the sequence (say, by removing its node) ends it at once.
class Sequence : public ActionInterval {
 public:
  template <typename... A>
  static Sequence* create(A... actions) {
    return createWithVector(std::vector<FiniteTimeAction*>{actions...});
  }
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  Sequence* clone() const override;
  // The parts reversed, in reverse order.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateTo(double seconds, bool end) override;
  const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

 private:
  void refreshDuration();
  std::vector<FiniteTimeAction*> m_actions;  // retained
  size_t m_index = 0;                        // the part running or next to start
  bool m_partRunning = false;
  double m_partStart = 0;  // when the part at m_index began
};

// Runs its parts together; it lasts as long as the longest one.
class Spawn : public ActionInterval {
 public:
  template <typename... A>
  static Spawn* create(A... actions) {
    return createWithVector(std::vector<FiniteTimeAction*>{actions...});
  }
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  Spawn* clone() const override;
  // Every part reversed, together.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateTo(double seconds, bool end) override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  // retained
  std::vector<bool> m_running;
};

// Runs the inner action `times` times (up to 4294967295; 0 runs nothing).
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  // The inner action reversed, as many times.
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateTo(double seconds, bool end) override;
  FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
  unsigned getTimes() const { return static_cast<unsigned>(m_times); }
  // Rounds completed in the current run.
  uint64_t getRoundsDone() const { return m_count; }

 protected:
  void runRounds(double seconds, bool end);
  void refreshDuration();
  InnerAction<FiniteTimeAction> m_inner;
  uint64_t m_times = 0;
  bool m_forever = false;
  uint64_t m_count = 0;
  double m_roundStart = 0;
};

// Repeats the inner action until stopped. It never ends, so it lasts for
// ever inside a sequence or spawn, and update(t) from an ease does nothing:
// it runs by its steps only.
class RepeatForever : public Repeat {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void update(float) override {}
  void updateTo(double seconds, bool end) override;
};

// Runs the inner action at a speed (2 is twice as fast), changeable live.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  bool init(ActionInterval* action, float speed);
  Speed* clone() const override;
  Speed* reverse() const override;
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  float getSpeed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }
  ActionInterval* getInnerAction() const { return m_inner.get(); }

 private:
  InnerAction<ActionInterval> m_inner;
  float m_speed = 1;
};

// Runs the inner action on another node, whichever node runs this one. The
// other node is retained until this action is destroyed.
class TargetedAction : public ActionInterval {
 public:
  static TargetedAction* create(Node* target, FiniteTimeAction* action);
  bool init(Node* target, FiniteTimeAction* action);
  TargetedAction* clone() const override;
  TargetedAction* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateTo(double seconds, bool end) override;
  Node* getForcedTarget() const { return m_forcedTarget.get(); }

 private:
  RefPtr<Node> m_forcedTarget;
  InnerAction<FiniteTimeAction> m_inner;
};

}  // namespace engine
