/*
 * Turns the touch events of the mixin into scale animations, a sound and the click callback, and
 * manages the title label. Entering the stage saves the scale first; the idle, press, lift and
 * click animations all compute their targets from it. Each animation carries a tag, by which the
 * next one stops those it would collide with, since two running at once would both write the
 * scale. The click and lift bounces end by starting the idle animation again. The press flag links
 * the touch hooks: it tells a finger that crosses the edge from one that merely moves.
 */
#include "framework/core/VHButton.h"

#include <vector>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/InitCreate.h"
#include "engine/Label.h"
#include "engine/ProcessState.h"

using engine::FiniteTimeAction;
using engine::Node;
using engine::ScaleTo;

namespace {
constexpr int kTitleZOrder = 1;

// The bounce steps: each a scale to factor × S in its duration.
constexpr float kClickBounce[] = {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f};
// A finger dragged off the button, and one lifted on it: the lift is
// quicker and its third step lower.
constexpr float kDragOutBounce[] = {1.2f, 1.0f, 1.12f, 1.0f, 1.05f, 1.0f};
constexpr float kReleaseBounce[] = {1.2f, 1.0f, 1.1f, 1.0f, 1.05f, 1.0f};
constexpr float kTenths[] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
// These add up to 0.54 s, against 0.6 s for the even tenths.
constexpr float kReleaseTimes[] = {0.07f, 0.1f, 0.08f, 0.1f, 0.09f, 0.1f};
// Has to match the length of the factor and duration tables, since scaleSteps reads that many
// entries without a check.
constexpr int kSteps = 6;

// The targets are absolute, not relative to the current scale, so repeated bounces do not add up.
// With s = 0.5 the factor 1.2 gives 0.6, and the closing 1.0 lands on 0.5 again.
std::vector<FiniteTimeAction*> scaleSteps(float s, const float* factors, const float* durations, int count) {
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < count; ++i) steps.push_back(ScaleTo::create(durations[i], factors[i] * s));
  return steps;
}
}  // namespace

VHButton::ClickAniType VHButton::s_defaultClickAniType = VHButton::kClickAniNone;
VHButton::NormalAniType VHButton::s_defaultNormalAniType = VHButton::kNormalAniNone;
std::string VHButton::s_defaultClickSoundName;

namespace {
// The constant exists only so that the registration runs during static initialisation. The
// registered function puts the three defaults back to their starting values.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("VHButton", [] {
  VHButton::setDefaultClickAniType(VHButton::kClickAniNone);
  VHButton::setDefaultNormalAniType(VHButton::kNormalAniNone);
  VHButton::setDefaultClickSoundName(nullptr);
});
}  // namespace

VHButton* VHButton::create(const char* file) {
  return engine::createInitialised<VHButton>([&](VHButton* b) { return b->initWithFile(file, true); });
}

VHButton* VHButton::create() {
  return engine::createInitialised<VHButton>([](VHButton* b) { return b->init(); });
}

VHButton::VHButton()
    : m_clickAniType(s_defaultClickAniType), m_normalAniType(s_defaultNormalAniType),
      m_clickSoundName(s_defaultClickSoundName) {
  keepContentSize(true);
}

// ---- hooks ----

void VHButton::doEventClick(Node* node, VHTouchEvent* event) {
  // A dropped click ends here, so it gives neither sound nor callback. The base call comes last,
  // and no member is used after the callback it may run.
  if (m_clickAniType == kClickAniScale && !playClickAniScale()) return;
  if (!m_clickSoundName.empty()) VHUtils::playEffect(m_clickSoundName.c_str(), false, 1.0f);
  VHBase::doEventClick(node, event);
}

bool VHButton::doEventTouchAble(Node* node, VHTouchEvent* event) {
  if (m_clickAniType == kClickAniPress) {
    // The idle and lift animations also write the scale and would pull against the squash.
    stopAllActionsByTag(kTagNormalAni);
    stopAllActionsByTag(kTagLiftAni);
    m_pressed = true;
    runPressSquash();
  }
  return VHBase::doEventTouchAble(node, event);
}

bool VHButton::doEventWillMoveTo(Node* node, VHTouchEvent* event) {
  if (m_clickAniType != kClickAniPress) return VHBase::doEventWillMoveTo(node, event);
  // Without an event or a touch the finger counts as outside.
  bool inside = event && event->touch && containsTouchLocation(event->touch);
  // Only a crossing of the edge starts an animation; moves that stay on one side leave the running
  // one alone.
  if (inside && !m_pressed) {
    m_pressed = true;
    stopAllActionsByTag(kTagLiftAni);
    runPressSquash();
  } else if (!inside && m_pressed) {
    m_pressed = false;
    stopAllActionsByTag(kTagLiftAni);
    // The idle animation is not started here, because the finger is still down and may come back.
    runScaleSteps(kTagLiftAni, kDragOutBounce, kTenths, kSteps, false);
  }
  // Called for its effects only; its answer is not used.
  VHBase::doEventWillMoveTo(node, event);
  return false;
}

void VHButton::doEventTouchEnded(Node* node, VHTouchEvent* event) {
  if (m_clickAniType == kClickAniPress && m_pressed) {
    stopAllActionsByTag(kTagLiftAni);
    runScaleSteps(kTagLiftAni, kReleaseBounce, kReleaseTimes, kSteps, true);
  }
  VHBase::doEventTouchEnded(node, event);
}

// ---- types ----

VHButton* VHButton::setClickAniType(ClickAniType type) {
  m_clickAniType = type;
  // A button off stage is left alone here; onEnterTransitionDidFinish makes it move-able later.
  if (type == kClickAniPress && isRunning()) setMoveAble(true);
  return this;
}

VHButton* VHButton::setNormalAniType(NormalAniType type) {
  m_normalAniType = type;
  if (isRunning()) playNormalAni();
  return this;
}

// ---- animations ----

void VHButton::runPressSquash() {
  float s = getSavedScale();
  // Wider and flatter: a saved scale of 2 gives 2.2 across and 1.6 high.
  engine::Action* squash = ScaleTo::create(0.1f, 1.1f * s, 0.8f * s);
  squash->setTag(kTagPressAni);
  runAction(squash);
}

void VHButton::runScaleSteps(int tag, const float* factors, const float* durations, int count, bool thenIdle) {
  std::vector<FiniteTimeAction*> steps = scaleSteps(getSavedScale(), factors, durations, count);
  if (thenIdle) steps.push_back(engine::CallFunc::create([this] { playNormalAni(); }));
  engine::Action* action = engine::Sequence::createWithVector(steps);
  // The tag sits on the whole sequence, so stopping it also drops the closing call, and a bounce
  // that was cut short does not start the idle animation.
  action->setTag(tag);
  runAction(action);
}

bool VHButton::playClickAniScale() {
  if (getActionByTag(kTagClickAni)) return false;
  stopAllActionsByTag(kTagNormalAni);
  stopAllActionsByTag(kTagJumpAni);
  runScaleSteps(kTagClickAni, kClickBounce, kTenths, kSteps, true);
  return true;
}

void VHButton::playNormalAni() {
  stopAllActionsByTag(kTagNormalAni);
  float s = getSavedScale();
  engine::ActionInterval* cycle = nullptr;
  switch (m_normalAniType) {
    case kNormalAniBounce: {
      // The rest comes first, so one round lasts 5 s plus 0.6 s of bounce.
      std::vector<FiniteTimeAction*> steps{engine::DelayTime::create(5.0f)};
      for (FiniteTimeAction* step : scaleSteps(s, kClickBounce, kTenths, kSteps)) steps.push_back(step);
      cycle = engine::Sequence::createWithVector(steps);
      break;
    }
    case kNormalAniBreathe:
      cycle = engine::Sequence::create(ScaleTo::create(1.0f, 0.8f * s), ScaleTo::create(1.0f, s));
      break;
    case kNormalAniSquash:
      cycle = engine::Sequence::create(ScaleTo::create(1.0f, 0.95f * s, s), ScaleTo::create(1.0f, s, 0.95f * s));
      break;
    default: return;
  }
  engine::Action* idle = engine::RepeatForever::create(cycle);
  idle->setTag(kTagNormalAni);
  runAction(idle);
}

void VHButton::playJumpAni() {
  stopAllActionsByTag(kTagNormalAni);
  // The moves are relative and sum to zero (5 - 5 - 5 + 5), so each hop ends where it began. A hop
  // takes 1.2 s, three take 3.6 s, and with the rest a round lasts 6.6 s.
  auto hop = engine::Sequence::create(
      engine::MoveBy::create(0.3f, engine::Vec2(0, 5)), engine::MoveBy::create(0.3f, engine::Vec2(0, -5)),
      engine::MoveBy::create(0.3f, engine::Vec2(0, -5)), engine::MoveBy::create(0.3f, engine::Vec2(0, 5)));
  engine::Action* jump = engine::RepeatForever::create(
      engine::Sequence::create(engine::Repeat::create(hop, 3), engine::DelayTime::create(3.0f)));
  jump->setTag(kTagJumpAni);
  runAction(jump);
}

// ---- title ----

void VHButton::addTitleLabel(engine::Label* label) {
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The centre is worked out once, from the content size at this moment.
  label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  getProtectedNode()->addChild(label, kTitleZOrder);
  m_titleLabel = label;
}

void VHButton::checkLabelControl() {
  if (m_titleLabel) return;
  engine::Label* label = engine::Label::create();
  if (!label) return;
  label->setVisible(false);
  addTitleLabel(label);
}

void VHButton::setTitle(const char* text) {
  checkLabelControl();
  if (!m_titleLabel) return;
  std::string value = text ? text : "";
  m_titleLabel->setString(value);
  m_titleLabel->setVisible(!value.empty());
}

void VHButton::addFontedTitle(engine::Label* label, const char* font, const engine::Color3B& color) {
  if (!label) {
    vhlog::warn("VHButton: no title font '%s'", font ? font : "");
    return;
  }
  label->setTextColor(engine::Color4B(color, 255));
  addTitleLabel(label);
}

void VHButton::setTitle(const char* text, const char* fontFile, float size, const engine::Color3B& color) {
  if (m_titleLabel) return;
  addFontedTitle(engine::Label::createWithTTF(text ? text : "", fontFile ? fontFile : "", size), fontFile, color);
}

void VHButton::setTitleSystemFont(const char* text, const char* fontName, float size, const engine::Color3B& color) {
  if (m_titleLabel) return;
  addFontedTitle(engine::Label::createWithSystemFont(text ? text : "", fontName ? fontName : "", size), fontName,
                 color);
}

void VHButton::setTitleFont(const char* fontFile) {
  checkLabelControl();
  if (!m_titleLabel) return;
  // The current settings are read, changed in one field and written back, so the size and the rest
  // stay as they were.
  engine::TTFConfig config = m_titleLabel->getTTFConfig();
  config.fontFilePath = fontFile ? fontFile : "";
  m_titleLabel->setTTFConfig(config);
}

void VHButton::setTitleColor(const engine::Color3B& color) {
  checkLabelControl();
  if (m_titleLabel) m_titleLabel->setColor(color);
}

void VHButton::setTitleFontSize(float size) {
  checkLabelControl();
  if (!m_titleLabel) return;
  engine::TTFConfig config = m_titleLabel->getTTFConfig();
  // A font file path marks a TrueType label. There 17.9 becomes 17, while a system font gets 17.9.
  if (!config.fontFilePath.empty()) {
    config.fontSize = static_cast<float>(static_cast<int>(size));
    m_titleLabel->setTTFConfig(config);
  } else {
    m_titleLabel->setSystemFontSize(size);
  }
}

// ---- stage ----

void VHButton::onEnterTransitionDidFinish() {
  VHSpriteImageView::onEnterTransitionDidFinish();
  // Has to come before playNormalAni, which reads the saved scale for its targets.
  saveCurrentScale();
  playNormalAni();
  if (m_clickAniType == kClickAniPress) setMoveAble(true);
}
