#pragma once
// Easing curves, shared by the ease actions (ActionEase.h) and the layout
// editor's timelines, which name a curve by number.
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1 (the custom curve maps
// them to its first and last point). Elastic and back overshoot in between.
#include <cstddef>

namespace engine {
namespace tweenfunc {

// The tween types by number, as the layout files store them ("EasingData" >
// "Type"). This table is the one place the numbering is fixed:
//
//   -1 custom (Bézier easing points)   16 Expo_EaseIn
//    0 Linear                          17 Expo_EaseOut
//    1 Sine_EaseIn                     18 Expo_EaseInOut
//    2 Sine_EaseOut                    19 Circ_EaseIn
//    3 Sine_EaseInOut                  20 Circ_EaseOut
//    4 Quad_EaseIn                     21 Circ_EaseInOut
//    5 Quad_EaseOut                    22 Elastic_EaseIn   (period 0.3)
//    6 Quad_EaseInOut                  23 Elastic_EaseOut  (period 0.3)
//    7 Cubic_EaseIn                    24 Elastic_EaseInOut (period 0.3)
//    8 Cubic_EaseOut                   25 Back_EaseIn
//    9 Cubic_EaseInOut                 26 Back_EaseOut
//   10 Quart_EaseIn                    27 Back_EaseInOut
//   11 Quart_EaseOut                   28 Bounce_EaseIn
//   12 Quart_EaseInOut                 29 Bounce_EaseOut
//   13 Quint_EaseIn                    30 Bounce_EaseInOut
//   14 Quint_EaseOut
//   15 Quint_EaseInOut
//
// Numbers outside the table ease linearly.
enum TweenType : int {
  CUSTOM_EASING = -1,
  Linear = 0,
  Sine_EaseIn = 1,
  Sine_EaseOut = 2,
  Sine_EaseInOut = 3,
  Quad_EaseIn = 4,
  Quad_EaseOut = 5,
  Quad_EaseInOut = 6,
  Cubic_EaseIn = 7,
  Cubic_EaseOut = 8,
  Cubic_EaseInOut = 9,
  Quart_EaseIn = 10,
  Quart_EaseOut = 11,
  Quart_EaseInOut = 12,
  Quint_EaseIn = 13,
  Quint_EaseOut = 14,
  Quint_EaseInOut = 15,
  Expo_EaseIn = 16,
  Expo_EaseOut = 17,
  Expo_EaseInOut = 18,
  Circ_EaseIn = 19,
  Circ_EaseOut = 20,
  Circ_EaseInOut = 21,
  Elastic_EaseIn = 22,
  Elastic_EaseOut = 23,
  Elastic_EaseInOut = 24,
  Back_EaseIn = 25,
  Back_EaseOut = 26,
  Back_EaseInOut = 27,
  Bounce_EaseIn = 28,
  Bounce_EaseOut = 29,
  Bounce_EaseInOut = 30,
  TWEEN_EASING_MAX = 31
};

// A number read from a file as a tween type: numbers outside the table log
// one line (tag "engine") and give Linear.
TweenType tweenTypeFromInt(int value);

// The eased value of t by type. easingParams may be null. For
// CUSTOM_EASING it holds the easing points X1, Y1, ... X4, Y4 (8 floats),
// null meaning linear. For the elastic types a positive easingParams[0] is
// the period (a zero or negative one keeps 0.3). Other types ignore it.
float tweenTo(float t, TweenType type, const float* easingParams);
// The same with the number of floats in easingParams: a custom curve with
// fewer than 8 eases linearly, an elastic one with none keeps period 0.3.
float tweenTo(float t, TweenType type, const float* easingParams, size_t paramCount);

float linear(float t);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);
float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);
float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);
float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);
// Scaled so the ends are exact (plain 2^(10(t-1)) never reaches 0 or 1).
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);
// period > 0; anything else means 0.3.
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
// t^rate, and its mirror and two-halves forms (rate > 0).
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
// The curve through the Bézier points P1..P4 (8 floats), read as y over x:
// x is solved for t, y is the result. Points outside x in [0, 1] are clamped.
float customEase(float t, const float* points);

// The cubic Bézier of four values at u.
float bezierAt(float a, float b, float c, float d, float u);

}  // namespace tweenfunc
}  // namespace engine
