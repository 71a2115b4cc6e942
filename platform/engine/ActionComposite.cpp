// Sequence, Spawn, Repeat, RepeatForever, Speed and TargetedAction
// (declared in ActionInterval.h). Time flows into the parts in seconds; see
// the timing rule in ActionInterval.h.
#include <algorithm>
#include <limits>

#include "android/log.h"
#include "engine/ActionInterval.h"

namespace engine {

namespace {

// Slack for comparing summed seconds, so that rounding does not leave a part a hair short of its
// end.
constexpr double kEps = ActionInterval::kTimeEpsilon;

// Retains the non-null parts. A null part before a real one is a mistake
// worth a line; trailing nulls are the habit of null-terminated lists.
std::vector<FiniteTimeAction*> keepParts(const std::vector<FiniteTimeAction*>& in, const char* who) {
  std::vector<FiniteTimeAction*> out;
  // Remembers a null until a real action follows: {a, null, b} logs one line, {a, b, null} none.
  // Several nulls in a row also log once.
  bool hole = false;
  for (FiniteTimeAction* a : in) {
    if (!a) {
      hole = true;
      continue;
    }
    if (hole) {
      __android_log_print(ANDROID_LOG_WARN, "engine", "%s: null action skipped", who);
      hole = false;
    }
    // Balanced by releaseParts, so a list from here must end up there.
    a->retain();
    out.push_back(a);
  }
  return out;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
  for (FiniteTimeAction* a : parts) a->release();
  parts.clear();
}

// Keeps the order and does not retain the results; the create call that takes the list does that
// through keepParts.
template <typename F>
std::vector<FiniteTimeAction*> mapParts(const std::vector<FiniteTimeAction*>& parts, F f) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(parts.size());
  for (FiniteTimeAction* a : parts) out.push_back(f(a));
  return out;
}

// From an ease or another parent: t of the whole in seconds.
double secondsAt(float t, double duration) { return static_cast<double>(t) * duration; }

}  // namespace

// ---- Sequence ----

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  releaseParts(m_actions);
  m_actions = keepParts(actions, "Sequence");
  double total = 0;
  for (FiniteTimeAction* a : m_actions) total += a->getDurationExact();
  // The exact total is stored after this call, so that it replaces the zero set here and keeps its
  // double precision.
  initWithDuration(0);
  m_duration = total;
  return true;
}

Sequence::~Sequence() { releaseParts(m_actions); }

Sequence* Sequence::clone() const {
  return createWithVector(mapParts(m_actions, [](FiniteTimeAction* a) { return a->clone(); }));
}

Sequence* Sequence::reverse() const {
  auto parts = mapParts(m_actions, [](FiniteTimeAction* a) { return a->reverse(); });
  // Both the parts and their order are turned round: A then B becomes B reversed, then A reversed.
  std::reverse(parts.begin(), parts.end());
  return createWithVector(parts);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No part starts here. updateTo starts each one when its turn comes, so that it finds the node
  // as the part before left it.
  m_index = 0;
  m_partRunning = false;
  m_partStart = 0;
}

void Sequence::stop() {
  // At most one part is running: earlier ones were stopped as updateTo passed them, later ones
  // have not started.
  if (m_partRunning && m_index < m_actions.size()) {
    m_partRunning = false;
    m_actions[m_index]->stop();
  }
  ActionInterval::stop();
}

// Only a t of exactly 1 is the end. An ease's 1.1 arrives as seconds beyond the duration, with the
// last part still running.
void Sequence::update(float t) { updateTo(secondsAt(t, m_duration), t == 1.0f); }

void Sequence::refreshDuration() {
  // Finished parts count with the time they took, the rest with their present length. If parts of
  // 1 and 2 seconds are planned and the second turns out as 3 when it starts, the total becomes 4.
  double total = m_partStart;
  for (size_t i = m_index; i < m_actions.size(); ++i) total += m_actions[i]->getDurationExact();
  m_duration = total;
}

void Sequence::updateTo(double seconds, bool end) {
  while (m_index < m_actions.size() && m_target) {
    FiniteTimeAction* part = m_actions[m_index];
    if (!m_partRunning) {
      m_partRunning = true;
      part->startWithTarget(m_target);
      refreshDuration();  // a part may pick its length as it starts
    }
    double d = part->getDurationExact();
    double local = seconds - m_partStart;
    bool last = m_index + 1 == m_actions.size();
    // The last part ends with the sequence only, so an overshooting ease
    // still reaches it beyond its end.
    bool finish = end || (!last && local >= d - kEps);
    if (!finish) {
      // An ease that dips below 0 can drive the first part before its start. Later parts are held
      // at 0, because the parts before them are already finished and are not run backwards.
      part->updateTo(m_index == 0 ? local : std::max(local, 0.0), false);
      return;
    }
    part->updateTo(d, true);
    if (!m_target) return;  // the part's work stopped us
    m_partRunning = false;
    part->stop();
    // Adds the part's length rather than the time passed, so any excess goes to the next part.
    m_partStart += d;
    ++m_index;
  }
}

// ---- Spawn ----

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  releaseParts(m_actions);
  m_actions = keepParts(actions, "Spawn");
  double longest = 0;
  // The parts run side by side, so the longest one sets the length.
  for (FiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDurationExact());
  initWithDuration(0);
  m_duration = longest;
  m_running.assign(m_actions.size(), false);
  return true;
}

Spawn::~Spawn() { releaseParts(m_actions); }

Spawn* Spawn::clone() const {
  return createWithVector(mapParts(m_actions, [](FiniteTimeAction* a) { return a->clone(); }));
}

Spawn* Spawn::reverse() const {
  return createWithVector(mapParts(m_actions, [](FiniteTimeAction* a) { return a->reverse(); }));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  double longest = 0;
  for (size_t i = 0; i < m_actions.size(); ++i) {
    m_running[i] = true;
    m_actions[i]->startWithTarget(target);
    // Read again after the start, since a part may settle its length only then.
    longest = std::max(longest, m_actions[i]->getDurationExact());
  }
  m_duration = longest;
}

void Spawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (m_running[i]) {
      m_running[i] = false;
      m_actions[i]->stop();
    }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  // An overshooting ease (back, elastic) drives past the end and comes back:
  // parts as long as the spawn follow it beyond their end instead of being
  // finished early; shorter parts are done by then anyway.
  if (t > 1.0f) {
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
      FiniteTimeAction* part = m_actions[i];
      // With t at 1.1 in a spawn of 2 seconds, a part of 2 seconds gets 1.1 and a part of 1 second
      // is left alone.
      if (m_running[i] && part->getDurationExact() >= m_duration - kEps) part->update(t);
    }
    return;
  }
  updateTo(secondsAt(t, m_duration), t == 1.0f);
}

// Each part ends at its own length. With parts of 1 and 2 seconds, a call at 1.5 finishes and
// stops the first and moves the second to 1.5; later calls skip the first by its flag. A part
// without length finishes on the first call that is not before the start.
void Spawn::updateTo(double seconds, bool end) {
  for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
    if (!m_running[i]) continue;
    FiniteTimeAction* part = m_actions[i];
    double d = part->getDurationExact();
    if (!end && seconds < d - kEps) {
      part->updateTo(seconds, false);
      continue;
    }
    part->updateTo(d, true);
    if (!m_target) return;
    m_running[i] = false;
    part->stop();
  }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createObject<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "Repeat: no action to repeat");
    return false;
  }
  m_inner.set(action);
  m_times = times;
  initWithDuration(0);
  m_duration = static_cast<double>(times) * action->getDurationExact();
  return true;
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), getTimes()); }
Repeat* Repeat::reverse() const { return create(m_inner->reverse(), getTimes()); }

void Repeat::refreshDuration() {
  if (m_forever) return;
  // The rounds left include the current one: with three rounds of 2 seconds and one done, this is
  // 2 + 2 * 2 = 6.
  m_duration = m_roundStart + static_cast<double>(m_times - m_count) * m_inner->getDurationExact();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_count = 0;
  m_roundStart = 0;
  // With zero times the inner action is not started, and runRounds then returns at once because
  // nothing is running.
  if (m_forever || m_times > 0) {
    m_inner.start(target);
    refreshDuration();
  }
}

void Repeat::stop() {
  m_inner.stop();
  ActionInterval::stop();
}

void Repeat::update(float t) { updateTo(secondsAt(t, m_duration), t == 1.0f); }

void Repeat::updateTo(double seconds, bool end) { runRounds(seconds, end); }

// One call may complete several rounds: with rounds of 0.5 seconds, a call at 1.2 finishes two and
// moves the third to 0.2. With `end` set the count bounds the loop; RepeatForever, which has no
// count, passes false.
void Repeat::runRounds(double seconds, bool end) {
  while ((m_forever || m_count < m_times) && m_target && m_inner.running()) {
    double d = m_inner->getDurationExact();
    double local = seconds - m_roundStart;
    if (!end && local < d - kEps) {
      m_inner->updateTo(m_count == 0 ? local : std::max(local, 0.0), false);
      if (m_target) refreshDuration();  // the round may have measured a new part
      return;
    }
    m_inner->updateTo(d, true);
    if (!m_target) return;  // the round's work stopped us
    ++m_count;
    m_roundStart += d;
    // Stopping and starting anew lets the next round take its starting values from where this one
    // left the node. After the last round the inner action stays stopped.
    m_inner.stop();
    if (!m_forever && m_count >= m_times) return;
    m_inner.start(m_target);
    refreshDuration();
    // A round of no length would otherwise spin for ever within one step.
    if (d <= 0 && !end) return;
  }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createObject<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!Repeat::init(action, 0)) return false;
  m_forever = true;
  // Replaces the zero that Repeat::init works out for zero times. In a Sequence, elapsed time does
  // not reach an infinite length, so the parts behind this one do not get their turn by time.
  m_duration = std::numeric_limits<double>::infinity();
  return true;
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(m_inner->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
  Repeat::startWithTarget(target);
  m_duration = std::numeric_limits<double>::infinity();
}

// Infinite seconds come from a parent that finishes this part by passing its own duration. Running
// rounds up to there would not return, so such a call does nothing.
void RepeatForever::updateTo(double seconds, bool) {
  // It never ends: the end flag a parent might send is not ours.
  if (seconds < std::numeric_limits<double>::infinity()) runRounds(seconds, false);
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) { return createObject<Speed>(action, speed); }

bool Speed::init(ActionInterval* action, float speed) {
  if (!action) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "Speed: no action to run");
    return false;
  }
  m_inner.set(action);
  m_speed = speed;
  return true;
}

Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }
Speed* Speed::reverse() const { return create(m_inner->reverse(), m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner.start(target);
}

void Speed::stop() {
  m_inner.stop();
  Action::stop();
}

void Speed::step(float dt) {
  // At speed 2 a frame of 0.1 seconds moves the inner action by 0.2. Scaling happens here alone,
  // and isDone asks the inner action, so no duration of the wrapper has to follow the speed.
  if (m_inner.running()) m_inner->step(dt * m_speed);
}

// ---- TargetedAction ----

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
  return createObject<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
  if (!target || !action) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "TargetedAction: needs a node and an action");
    return false;
  }
  m_forcedTarget = target;
  m_inner.set(action);
  initWithDuration(0);
  m_duration = action->getDurationExact();
  return true;
}

TargetedAction* TargetedAction::clone() const { return create(m_forcedTarget.get(), m_inner->clone()); }
TargetedAction* TargetedAction::reverse() const { return create(m_forcedTarget.get(), m_inner->reverse()); }

void TargetedAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The wrapper keeps the node it was run on as its own target, while the inner action works on
  // the forced one.
  m_inner.start(m_forcedTarget.get());
  m_duration = m_inner->getDurationExact();
}

void TargetedAction::stop() {
  m_inner.stop();
  ActionInterval::stop();
}

void TargetedAction::update(float t) {
  // Wrapper and inner action cover the same span, so t goes through unchanged, overshoot included.
  if (m_inner.running()) m_inner->update(t);
}

void TargetedAction::updateTo(double seconds, bool end) {
  if (m_inner.running()) m_inner->updateTo(seconds, end);
}

}  // namespace engine
