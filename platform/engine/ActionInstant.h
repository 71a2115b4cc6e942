#pragma once
// Actions of no duration: they do their work once, on their first step, or
// when the sequence holding them reaches them (see ActionInterval.h).
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override = 0;
  bool isDone() const override { return m_done; }
  void startWithTarget(Node* target) override;
  // Does the work: update(1).
  void step(float dt) override;
  bool init() { return true; }

 private:
  bool m_done = false;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
  // Hides.
  ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
  // Shows.
  ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
  ToggleVisibility* clone() const override;
  // Toggling again undoes it: a clone.
  ToggleVisibility* reverse() const override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;
  // Reverses into a clone.
  Place* reverse() const override;

 private:
  Vec2 m_position;
};

// Sets the node's horizontal mirroring (Node::setFlippedX; pictures act on
// it, plain nodes ignore it).
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flipped);
  bool init(bool flipped);
  void update(float t) override;
  FlipX* clone() const override;
  // The opposite flag.
  FlipX* reverse() const override;

 private:
  bool m_flipped = false;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flipped);
  bool init(bool flipped);
  void update(float t) override;
  FlipY* clone() const override;
  FlipY* reverse() const override;

 private:
  bool m_flipped = false;
};

// Calls a closure. The closure may do anything, including removing the node
// or stopping the action that runs it. An empty closure does nothing.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& func);
  bool init(const std::function<void()>& func);
  void update(float t) override;
  CallFunc* clone() const override;
  // Reverses into a clone (it calls the same closure).
  CallFunc* reverse() const override;

 private:
  std::function<void()> m_function;
};

// Calls a closure with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& func);
  bool init(const std::function<void(Node*)>& func);
  void update(float t) override;
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;

 private:
  std::function<void(Node*)> m_function;
};

// Removes the node from its parent, with cleanup (its actions and timers
// stop) unless told otherwise.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;
  RemoveSelf* clone() const override;
  // Reverses into a clone.
  RemoveSelf* reverse() const override;

 private:
  bool m_cleanup = true;
};

}  // namespace engine
