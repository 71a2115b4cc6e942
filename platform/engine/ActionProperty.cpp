// Interval actions on a node's scale, rotation, opacity, colour and
// visibility (declared in ActionInterval.h).
#include <algorithm>
#include <cmath>

#include "android/log.h"
#include "engine/ActionInterval.h"

namespace engine {

namespace {

// Weighting both ends gives exactly `from` at t = 0 and exactly `to` at t = 1, with no rounding
// left over from a difference.
float lerp(float from, float to, float t) { return from * (1 - t) + to * t; }

// Clamped before the cast, since a value outside the byte range would otherwise wrap: 300 becomes
// 255 and -20 becomes 0. Halves round up, so 127.5 becomes 128.
uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

// The inverse of a scale factor; 0 has none and keeps the scale.
float inverseFactor(float factor) {
  if (factor != 0) return 1 / factor;
  __android_log_print(ANDROID_LOG_WARN, "engine", "ScaleBy: a factor of 0 has no reverse, using 1");
  return 1;
}

}  // namespace

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) { return createObject<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  m_endX = scaleX;
  m_endY = scaleY;
  return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), m_endX, m_endY); }
// Only the end scale is known before a start, so the copy runs to that same end and does not go
// back.
ScaleTo* ScaleTo::reverse() const { return clone(); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  // Sampled at each start rather than at creation, so actions run earlier on the node are taken
  // into account.
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!m_target) return;
  m_target->setScaleX(lerp(m_startX, m_endX, t));
  m_target->setScaleY(lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return createObject<ScaleBy>(duration, factor, factor); }
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
  m_factorX = factorX;
  m_factorY = factorY;
  // The base stores the factors as its end scale for now; startWithTarget replaces them with real
  // end values.
  return ScaleTo::init(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), m_factorX, m_factorY); }
// Factors 2 and 0.5 reverse to 0.5 and 2, which brings the scale back to where it was.
ScaleBy* ScaleBy::reverse() const { return create(getDuration(), inverseFactor(m_factorX), inverseFactor(m_factorY)); }

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start scale the base call has just read: 1.5 with factor 2 ends at 3.
  // ScaleTo::update then does the interpolation. The factors are kept apart from the ends, so a
  // rerun multiplies from the new start.
  m_endX = m_startX * m_factorX;
  m_endY = m_startY * m_factorY;
}

// ---- RotateTo / RotateBy ----

namespace {
// The signed turn from `from` to `to`, in (-180, 180].
float shortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and leaves it within (-360, 360), so one correction by
  // 360 is enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is
  // 340, which becomes -20. A half turn comes out as +180 either way.
  float diff = std::fmod(to - from, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff <= -180) diff += 360;
  return diff;
}
}  // namespace

RotateTo* RotateTo::create(float duration, float angle) { return createObject<RotateTo>(duration, angle, angle); }
RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
  return createObject<RotateTo>(duration, angleX, angleY);
}

bool RotateTo::init(float duration, float angleX, float angleY) {
  m_endX = angleX;
  m_endY = angleY;
  return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), m_endX, m_endY); }
RotateTo* RotateTo::reverse() const { return clone(); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  m_startX = target->getRotationSkewX();
  m_startY = target->getRotationSkewY();
  // Each axis takes its own shortest way, so the two may turn in opposite directions.
  m_diffX = shortestTurn(m_startX, m_endX);
  m_diffY = shortestTurn(m_startY, m_endY);
}

void RotateTo::update(float t) {
  if (!m_target) return;
  // The end may differ from the requested angle by full turns: going from 350 to 10 finishes at
  // 370.
  m_target->setRotationSkewX(m_startX + m_diffX * t);
  m_target->setRotationSkewY(m_startY + m_diffY * t);
}

RotateBy* RotateBy::create(float duration, float angle) { return createObject<RotateBy>(duration, angle, angle); }
RotateBy* RotateBy::create(float duration, float angleX, float angleY) {
  return createObject<RotateBy>(duration, angleX, angleY);
}

bool RotateBy::init(float duration, float angleX, float angleY) {
  // Kept as given, with no shortening: an angle of 720 makes two full turns.
  m_angleX = angleX;
  m_angleY = angleY;
  return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), m_angleX, m_angleY); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -m_angleX, -m_angleY); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  m_startX = target->getRotationSkewX();
  m_startY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
  if (!m_target) return;
  // Computed from the start angle each time and not added to the current one, so frame steps build
  // up no error. Rotation set by other code meanwhile is overwritten.
  m_target->setRotationSkewX(m_startX + m_angleX * t);
  m_target->setRotationSkewY(m_startY + m_angleY * t);
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  m_toOpacity = opacity;
  return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), m_toOpacity); }
FadeTo* FadeTo::reverse() const { return clone(); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both ends are bytes, but the interpolation runs in float and rounds only when it writes.
  if (target) m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
  if (m_target) m_target->setOpacity(channel(lerp(m_fromOpacity, m_toOpacity, t)));
}

FadeIn* FadeIn::create(float duration) { return createObject<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
// Unlike FadeTo, whose reverse is a copy, FadeIn and FadeOut reverse into each other with the same
// duration.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) { return createObject<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// ---- TintTo / TintBy ----

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return createObject<TintTo>(duration, Color3B(red, green, blue));
}
TintTo* TintTo::create(float duration, const Color3B& color) { return createObject<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
  m_to = color;
  return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(getDuration(), m_to); }
TintTo* TintTo::reverse() const { return clone(); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_from = target->getColor();
}

void TintTo::update(float t) {
  if (!m_target) return;
  // The three channels are interpolated and rounded independently. From 100 to 200, t = 0.25 gives
  // 125.
  m_target->setColor(Color3B(channel(lerp(m_from.r, m_to.r, t)), channel(lerp(m_from.g, m_to.g, t)),
                             channel(lerp(m_from.b, m_to.b, t))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  return createObject<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  // Signed and wider than a byte, so a delta can darken a channel as well as brighten it.
  m_deltaR = deltaRed;
  m_deltaG = deltaGreen;
  m_deltaB = deltaBlue;
  return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(getDuration(), m_deltaR, m_deltaG, m_deltaB); }
TintBy* TintBy::reverse() const {
  // Negating an int16_t yields an int, hence the casts back. The reverse restores the colour only
  // where nothing was clamped: 200 + 100 stops at 255, and taking 100 off again gives 155.
  return create(getDuration(), static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                static_cast<int16_t>(-m_deltaB));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_from = target->getColor();
}

void TintBy::update(float t) {
  if (!m_target) return;
  // The sum is clamped on writing while m_from stays untouched, so a channel that reaches its
  // limit early simply stays there.
  m_target->setColor(
      Color3B(channel(m_from.r + m_deltaR * t), channel(m_from.g + m_deltaG * t), channel(m_from.b + m_deltaB * t)));
}

// ---- Blink ----

Blink* Blink::create(float duration, int times) { return createObject<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
  m_times = times;
  return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(getDuration(), m_times); }
Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Remembered so that the end of the action and stop() can both put it back.
  if (target) m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
  if (!m_target) return;
  // The end restores the original state instead of leaving the node shown. A count of zero or less
  // also leaves here, before the division by m_times.
  if (t >= 1 || m_times <= 0) {
    m_target->setVisible(m_originalVisible);
    return;
  }
  // Each blink: hidden for the first half of its slice, shown for the rest.
  float slice = 1.0f / static_cast<float>(m_times);
  // With 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is shown, and t = 0.6 falls 0.1 into
  // the second slice and is hidden again.
  float m = std::fmod(t, slice);
  m_target->setVisible(m > slice / 2);
}

void Blink::stop() {
  // Restored before the base class stops, so a blink removed during a hidden phase does not leave
  // its node invisible.
  if (m_target) m_target->setVisible(m_originalVisible);
  ActionInterval::stop();
}

}  // namespace engine
