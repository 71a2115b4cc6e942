/*
 * Computes easing curves and picks one by TweenType in tweenTo. Most curves are written once as an
 * "in" form in double precision; outOf and inOutOf derive the other forms, and pinned fixes both
 * ends and narrows the result to float. The custom curve goes its own way: it solves a Bézier for
 * x and returns y, without pinning. Nothing here keeps state, so a result depends on the arguments
 * alone.
 */
#include "engine/TweenFunction.h"

#include <cmath>

#include "android/log.h"

namespace engine {
namespace tweenfunc {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDefaultPeriod = 0.3f;
// With this factor backIn dips to about -0.1, near t = 0.42, before it rises to 1.
constexpr double kBackOvershoot = 1.70158;
// 2^-10: the value the plain exponential curve has at t = 0.
constexpr double kExpoFloor = 1.0 / 1024.0;

// The ends are pinned so rounding in the curve can never leave a node a
// hair off its target.
template <typename F>
float pinned(float t, F curve) {
  // Elastic shows why this is needed: with period 0.3 its formula gives about -0.0005 at t = 0.
  // Only exact 0 and 1 are caught; values outside that range go on into the curve.
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  return static_cast<float>(curve(static_cast<double>(t)));
}

// Keeps the divisor in elasticIn above zero; a NaN period fails the comparison and gets the
// default as well.
double validPeriod(float period) { return period > 0 ? period : kDefaultPeriod; }

double powIn(double t, double p) { return std::pow(t, p); }
double powOut(double t, double p) { return 1 - std::pow(1 - t, p); }
// For p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
double powInOut(double t, double p) { return t < 0.5 ? std::pow(2 * t, p) / 2 : 1 - std::pow(2 - 2 * t, p) / 2; }

// Subtracts the plain curve's value at 0 and stretches the rest back to reach 1. At t = 0.5 the
// plain 0.03125 becomes about 0.0303.
double expoIn(double t) { return (std::pow(2.0, 10 * (t - 1)) - kExpoFloor) / (1 - kExpoFloor); }
double elasticIn(double t, double p) {
  // A quarter-period shift puts the sine at -1 when t = 1, so the negated product ends at 1. The
  // swing doubles with each 0.1 of t.
  double s = p / 4;
  double u = t - 1;
  return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}
double backIn(double t, double s) { return t * t * ((s + 1) * t - s); }
// Four parabolas of the same steepness, 7.5625 being 2.75 squared. The first climbs from 0 to 1 at
// t = 1/2.75; the others dip to 0.75, 0.9375 and 0.984375 at their centres. Neighbours meet at 1:
// at t = 2/2.75 the second arc gives 0.25 + 0.75. Changing one constant alone breaks these joints.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

// Out and in-out forms of an in curve: out(t) = 1 - in(1 - t); in-out runs
// the in curve over the first half and the out curve over the second.
template <typename F>
double outOf(double t, F in) {
  return 1 - in(1 - t);
}
template <typename F>
double inOutOf(double t, F in) {
  // Both branches give 0.5 at the middle provided the in curve reaches 1 at t = 1.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float linear(float t) { return t; }

float sineEaseIn(float t) {
  return pinned(t, [](double x) { return 1 - std::cos(x * kPi / 2); });
}
float sineEaseOut(float t) {
  return pinned(t, [](double x) { return std::sin(x * kPi / 2); });
}
float sineEaseInOut(float t) {
  return pinned(t, [](double x) { return -(std::cos(kPi * x) - 1) / 2; });
}

// The in forms of the power curves get their pinned ends through easeIn.
float quadEaseIn(float t) { return easeIn(t, 2); }
float quadEaseOut(float t) {
  return pinned(t, [](double x) { return powOut(x, 2); });
}
float quadEaseInOut(float t) {
  return pinned(t, [](double x) { return powInOut(x, 2); });
}
float cubicEaseIn(float t) { return easeIn(t, 3); }
float cubicEaseOut(float t) {
  return pinned(t, [](double x) { return powOut(x, 3); });
}
float cubicEaseInOut(float t) {
  return pinned(t, [](double x) { return powInOut(x, 3); });
}
float quartEaseIn(float t) { return easeIn(t, 4); }
float quartEaseOut(float t) {
  return pinned(t, [](double x) { return powOut(x, 4); });
}
float quartEaseInOut(float t) {
  return pinned(t, [](double x) { return powInOut(x, 4); });
}
float quintEaseIn(float t) { return easeIn(t, 5); }
float quintEaseOut(float t) {
  return pinned(t, [](double x) { return powOut(x, 5); });
}
float quintEaseInOut(float t) {
  return pinned(t, [](double x) { return powInOut(x, 5); });
}

float expoEaseIn(float t) { return pinned(t, expoIn); }
float expoEaseOut(float t) {
  return pinned(t, [](double x) { return outOf(x, expoIn); });
}
float expoEaseInOut(float t) {
  return pinned(t, [](double x) { return inOutOf(x, expoIn); });
}

float circEaseIn(float t) {
  // fmax keeps the root's argument from going negative, so a t slightly above 1 gives 1 instead of
  // NaN.
  return pinned(t, [](double x) { return 1 - std::sqrt(std::fmax(0.0, 1 - x * x)); });
}
float circEaseOut(float t) {
  return pinned(t, [](double x) { return std::sqrt(std::fmax(0.0, 1 - (x - 1) * (x - 1))); });
}
float circEaseInOut(float t) {
  return pinned(t,
                [](double x) { return inOutOf(x, [](double u) { return 1 - std::sqrt(std::fmax(0.0, 1 - u * u)); }); });
}

float elasticEaseIn(float t, float period) {
  double p = validPeriod(period);
  return pinned(t, [p](double x) { return elasticIn(x, p); });
}
float elasticEaseOut(float t, float period) {
  double p = validPeriod(period);
  return pinned(t, [p](double x) { return outOf(x, [p](double u) { return elasticIn(u, p); }); });
}
float elasticEaseInOut(float t, float period) {
  double p = validPeriod(period);
  return pinned(t, [p](double x) { return inOutOf(x, [p](double u) { return elasticIn(u, p); }); });
}

float backEaseIn(float t) {
  return pinned(t, [](double x) { return backIn(x, kBackOvershoot); });
}
float backEaseOut(float t) {
  return pinned(t, [](double x) { return outOf(x, [](double u) { return backIn(u, kBackOvershoot); }); });
}
// The factor becomes about 2.595, with which backIn dips to about -0.2; inOutOf halves that to the
// -0.1 of backEaseIn.
float backEaseInOut(float t) {
  // The halves overshoot with a larger factor so the whole curve bulges as
  // far as the single-sided ones.
  return pinned(t, [](double x) { return inOutOf(x, [](double u) { return backIn(u, kBackOvershoot * 1.525); }); });
}

float bounceEaseIn(float t) {
  // Mirrors the bounce in time and value, so the small bounces come first.
  return pinned(t, [](double x) { return 1 - bounceOut(1 - x); });
}
float bounceEaseOut(float t) { return pinned(t, bounceOut); }
float bounceEaseInOut(float t) {
  return pinned(t, [](double x) { return inOutOf(x, [](double u) { return 1 - bounceOut(1 - u); }); });
}

float easeIn(float t, float rate) {
  return pinned(t, [rate](double x) { return powIn(x, rate); });
}
// Raises t to 1/rate, which makes it the inverse function of easeIn. That differs from the 1 - (1
// - t)^p form: at t = 0.25, rate 2 gives 0.5 while quadEaseOut gives 0.4375.
float easeOut(float t, float rate) {
  return pinned(t, [rate](double x) { return powIn(x, 1.0 / rate); });
}
float easeInOut(float t, float rate) {
  return pinned(t, [rate](double x) { return powInOut(x, rate); });
}

// Weights the four values by the cubic Bernstein terms; 0, 0, 1, 1 at u = 0.25 gives 0.140625 +
// 0.015625 = 0.15625.
float bezierAt(float a, float b, float c, float d, float u) {
  double v = 1.0 - u;
  return static_cast<float>(v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + double(u) * u * u * d);
}

float customEase(float t, const float* p) {
  if (!p) return t;
  // Points are stored as x, y pairs, so even indices are x and odd ones y.
  const float x0 = p[0], x1 = p[2], x2 = p[4], x3 = p[6];
  // The curve may run from right to left; then x falls as u grows, and both the clamping and the
  // search direction turn round.
  const bool rising = x3 >= x0;
  float u;
  // At or beyond an end, the result is the y of the end point on that side. Equal end x values are
  // settled by these two branches, so the search runs only when the ends differ.
  if (t <= std::fmin(x0, x3)) {
    u = rising ? 0.0f : 1.0f;
  } else if (t >= std::fmax(x0, x3)) {
    u = rising ? 1.0f : 0.0f;
  } else {
    // Solve x(u) = t by halving: robust for any handle placement the editor
    // allows, and cheap enough per frame.
    double lo = 0, hi = 1;
    // Forty halvings shrink the interval to 2^-40, finer than the float u taken from it.
    for (int i = 0; i < 40; ++i) {
      double mid = (lo + hi) / 2;
      float x = bezierAt(x0, x1, x2, x3, static_cast<float>(mid));
      // True when the solution lies at a larger u: x is still short of t on a rising curve, or has
      // not yet dropped below it on a falling one. For x values 0, 0, 1, 1 and t = 0.15625 the
      // search closes in on u = 0.25.
      if ((x < t) == rising)
        lo = mid;
      else
        hi = mid;
    }
    u = static_cast<float>((lo + hi) / 2);
  }
  return bezierAt(p[1], p[3], p[5], p[7], u);
}

TweenType tweenTypeFromInt(int value) {
  // The range test suffices because the enumerators run from -1 to 30 without gaps; a new type has
  // to keep that so.
  if (value >= CUSTOM_EASING && value < TWEEN_EASING_MAX) return static_cast<TweenType>(value);
  __android_log_print(ANDROID_LOG_WARN, "engine", "tween type %d unknown, easing linearly", value);
  return Linear;
}

float tweenTo(float t, TweenType type, const float* easingParams) {
  // A non-null pointer is taken to hold 8 floats, which a custom curve will read in full. Callers
  // with shorter arrays need the overload with a count.
  return tweenTo(t, type, easingParams, easingParams ? 8 : 0);
}

float tweenTo(float t, TweenType type, const float* params, size_t count) {
  // Read for any type but used by the elastic ones alone; validPeriod replaces a value that is not
  // positive.
  float period = (params && count >= 1) ? params[0] : kDefaultPeriod;
  switch (type) {
    case CUSTOM_EASING: return (params && count >= 8) ? customEase(t, params) : t;
    case Linear: return t;
    case Sine_EaseIn: return sineEaseIn(t);
    case Sine_EaseOut: return sineEaseOut(t);
    case Sine_EaseInOut: return sineEaseInOut(t);
    case Quad_EaseIn: return quadEaseIn(t);
    case Quad_EaseOut: return quadEaseOut(t);
    case Quad_EaseInOut: return quadEaseInOut(t);
    case Cubic_EaseIn: return cubicEaseIn(t);
    case Cubic_EaseOut: return cubicEaseOut(t);
    case Cubic_EaseInOut: return cubicEaseInOut(t);
    case Quart_EaseIn: return quartEaseIn(t);
    case Quart_EaseOut: return quartEaseOut(t);
    case Quart_EaseInOut: return quartEaseInOut(t);
    case Quint_EaseIn: return quintEaseIn(t);
    case Quint_EaseOut: return quintEaseOut(t);
    case Quint_EaseInOut: return quintEaseInOut(t);
    case Expo_EaseIn: return expoEaseIn(t);
    case Expo_EaseOut: return expoEaseOut(t);
    case Expo_EaseInOut: return expoEaseInOut(t);
    case Circ_EaseIn: return circEaseIn(t);
    case Circ_EaseOut: return circEaseOut(t);
    case Circ_EaseInOut: return circEaseInOut(t);
    case Elastic_EaseIn: return elasticEaseIn(t, period);
    case Elastic_EaseOut: return elasticEaseOut(t, period);
    case Elastic_EaseInOut: return elasticEaseInOut(t, period);
    case Back_EaseIn: return backEaseIn(t);
    case Back_EaseOut: return backEaseOut(t);
    case Back_EaseInOut: return backEaseInOut(t);
    case Bounce_EaseIn: return bounceEaseIn(t);
    case Bounce_EaseOut: return bounceEaseOut(t);
    case Bounce_EaseInOut: return bounceEaseInOut(t);
    // Listed so that the switch names every enumerator without a default, which lets compilers
    // warn when a new type has no case.
    case TWEEN_EASING_MAX: break;
  }
  // Reached by the end marker and by numbers cast to TweenType without tweenTypeFromInt; both ease
  // linearly.
  return t;
}

}  // namespace tweenfunc
}  // namespace engine
