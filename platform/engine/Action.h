#pragma once
// Base classes of actions. Concrete actions live in ActionInterval.h,
// ActionInstant.h and ActionEase.h; the timing rule is in ActionInterval.h.
//
// An action runs on one target at a time; run a clone to run it elsewhere.
// The action manager retains running actions and releases them when they are
// done or removed. The target is not retained by the action (TargetedAction
// retains its forced target).
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // A new action of the same kind and settings, not started.
  virtual Action* clone() const = 0;
  // The action that undoes this one (not started). Never null: actions
  // without a natural reverse answer a clone.
  virtual Action* reverse() const = 0;

  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is removed; the target is cleared.
  // May come while the action is inside its own step (its work removed the
  // target): composites stop driving their parts at once.
  virtual void stop();
  // Advances by dt seconds. Called once per frame by the action manager.
  virtual void step(float dt);
  // t in [0, 1] for interval actions (eases may overshoot either end).
  virtual void update(float t);

  Node* getTarget() const { return m_target; }
  void setTarget(Node* target) { m_target = target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  void setOriginalTarget(Node* target) { m_originalTarget = target; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  unsigned getFlags() const { return m_flags; }
  void setFlags(unsigned flags) { m_flags = flags; }

 protected:
  Action() = default;
  Node* m_originalTarget = nullptr;
  Node* m_target = nullptr;
  int m_tag = INVALID_TAG;
  unsigned m_flags = 0;
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return static_cast<float>(m_duration); }
  // The duration kept in double: a repeat of billions of rounds stays exact.
  double getDurationExact() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override = 0;

  // Drives the action to `seconds` of its own time; `end` says it has reached
  // its end (then seconds is its duration). Composites call this on their
  // parts so time is handed over in seconds, not in rounded fractions. The
  // default maps to update(end ? 1 : seconds / duration); composites override.
  virtual void updateTo(double seconds, bool end);

 protected:
  double m_duration = 0;
};

// One retained inner action of a wrapper (ease, repeat, speed, ...) and
// whether the wrapper has it running, so it is stopped exactly once.
template <typename T>
class InnerAction {
 public:
  InnerAction() = default;
  InnerAction(const InnerAction&) = delete;
  InnerAction& operator=(const InnerAction&) = delete;
  ~InnerAction() {
    if (m_action) m_action->release();
  }
  void set(T* action) {
    action->retain();
    if (m_action) m_action->release();
    m_action = action;
  }
  T* get() const { return m_action; }
  T* operator->() const { return m_action; }
  bool running() const { return m_running; }
  void start(Node* target) {
    m_running = true;
    m_action->startWithTarget(target);
  }
  void stop() {
    if (!m_running) return;
    m_running = false;
    m_action->stop();
  }

 private:
  T* m_action = nullptr;
  bool m_running = false;
};

}  // namespace engine
