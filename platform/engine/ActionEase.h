#pragma once
// Ease actions: they run an interval action with its time reshaped by a
// curve (TweenFunction.h). The curves end exactly at 0 and 1, so an eased
// action ends where the plain one does.
//
// An ease retains its inner action and drives it through update(t); the
// inner action's own steps do not run. Reverses run the reversed inner
// action under the mirrored curve (In <-> Out, InOut stays).
#include "engine/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ActionEase* clone() const override = 0;
  ActionEase* reverse() const override = 0;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return m_inner.get(); }
  // The curve: eased time for t.
  virtual float ease(float t) const = 0;

  bool init(ActionInterval* action);

 protected:
  InnerAction<ActionInterval> m_inner;
};

// Eases with a rate: t^rate, its mirror t^(1/rate), and both halves.
class EaseRateAction : public ActionEase {
 public:
  bool init(ActionInterval* action, float rate);
  float getRate() const { return m_rate; }
  void setRate(float rate) { m_rate = rate; }

 protected:
  float m_rate = 2;
};

class EaseIn : public EaseRateAction {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

// Elastic eases with a period (0.3 by default; zero or less means 0.3).
class EaseElastic : public ActionEase {
 public:
  bool init(ActionInterval* action, float period);
  float getPeriod() const { return m_period; }
  void setPeriod(float period) { m_period = period; }

 protected:
  float m_period = 0.3f;
};

class EaseElasticIn : public EaseElastic {
 public:
  static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
  EaseElasticIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

class EaseElasticOut : public EaseElastic {
 public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

class EaseElasticInOut : public EaseElastic {
 public:
  static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;
};

// The eases with a fixed curve, all alike.
#define ENGINE_FIXED_EASE(Name)                  \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    Name* clone() const override;                \
    ActionEase* reverse() const override;        \
    float ease(float t) const override;          \
  };

ENGINE_FIXED_EASE(EaseSineIn)
ENGINE_FIXED_EASE(EaseSineOut)
ENGINE_FIXED_EASE(EaseSineInOut)
ENGINE_FIXED_EASE(EaseQuadIn)
ENGINE_FIXED_EASE(EaseQuadOut)
ENGINE_FIXED_EASE(EaseQuadInOut)
ENGINE_FIXED_EASE(EaseCubicIn)
ENGINE_FIXED_EASE(EaseCubicOut)
ENGINE_FIXED_EASE(EaseCubicInOut)
ENGINE_FIXED_EASE(EaseQuartIn)
ENGINE_FIXED_EASE(EaseQuartOut)
ENGINE_FIXED_EASE(EaseQuartInOut)
ENGINE_FIXED_EASE(EaseQuintIn)
ENGINE_FIXED_EASE(EaseQuintOut)
ENGINE_FIXED_EASE(EaseQuintInOut)
ENGINE_FIXED_EASE(EaseExpoIn)
ENGINE_FIXED_EASE(EaseExpoOut)
ENGINE_FIXED_EASE(EaseExpoInOut)
ENGINE_FIXED_EASE(EaseCircleIn)
ENGINE_FIXED_EASE(EaseCircleOut)
ENGINE_FIXED_EASE(EaseCircleInOut)
ENGINE_FIXED_EASE(EaseBackIn)
ENGINE_FIXED_EASE(EaseBackOut)
ENGINE_FIXED_EASE(EaseBackInOut)
ENGINE_FIXED_EASE(EaseBounceIn)
ENGINE_FIXED_EASE(EaseBounceOut)
ENGINE_FIXED_EASE(EaseBounceInOut)

#undef ENGINE_FIXED_EASE

// The longer names engine code often uses for the same eases.
using EaseQuadraticActionIn = EaseQuadIn;
using EaseQuadraticActionOut = EaseQuadOut;
using EaseQuadraticActionInOut = EaseQuadInOut;
using EaseCubicActionIn = EaseCubicIn;
using EaseCubicActionOut = EaseCubicOut;
using EaseCubicActionInOut = EaseCubicInOut;
using EaseQuarticActionIn = EaseQuartIn;
using EaseQuarticActionOut = EaseQuartOut;
using EaseQuarticActionInOut = EaseQuartInOut;
using EaseQuinticActionIn = EaseQuintIn;
using EaseQuinticActionOut = EaseQuintOut;
using EaseQuinticActionInOut = EaseQuintInOut;
using EaseExponentialIn = EaseExpoIn;
using EaseExponentialOut = EaseExpoOut;
using EaseExponentialInOut = EaseExpoInOut;
using EaseCircleActionIn = EaseCircleIn;
using EaseCircleActionOut = EaseCircleOut;
using EaseCircleActionInOut = EaseCircleInOut;

}  // namespace engine
