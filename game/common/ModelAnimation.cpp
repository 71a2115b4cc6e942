// Model: animations on track 0, the random idle animations, taps and the
// idea bubble.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "audio/SoundTemplate.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "game/common/Model.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

namespace {

const char* const kBubbleOpening = "aniStart";
const char* const kBubbleOpen = "aniIdle";
const char* const kBubbleClosing = "aniEnd";
const char* const kBubbleSound = "Common:032";
// Indexed with n - 1, so the order here fixes which number plays which animation.
const char* const kAnimalFunnyAnimations[] = {"aniClick", "aniHappy", "aniHungry", "aniWalk"};
constexpr float kAutoVoiceLeastSeconds = 10;
constexpr float kClickVoiceLeastSeconds = 3;
constexpr float kIconBreathDelay = 0.6f;
// Shared by the breathing started on the bubble's children and the one restarted after a tap, so
// the icon breathes equally in both cases.
constexpr float kBreathFactor = 0.95f;
constexpr float kAtOnceSeconds = 0.01f;
// Far beyond any interval a scene asks for, and far from int64 overflow
// once counted in milliseconds.
constexpr double kLongestIntervalSeconds = 1e9;

// An interval in whole seconds, truncated toward zero.
int64_t wholeSeconds(float seconds) {
  // NaN must be caught before the clamp: `fmin` and `fmax` return their other argument for it,
  // which would turn it into the longest interval.
  if (std::isnan(seconds)) return 0;
  // Clamping comes before the cast because converting a double outside the int64 range is
  // undefined. 12.9 becomes 12 and -0.5 becomes 0.
  const double clamped = std::fmax(-kLongestIntervalSeconds, std::fmin(kLongestIntervalSeconds, seconds));
  return static_cast<int64_t>(std::trunc(clamped));
}

// `count` must not exceed the number of texts really passed, and each must be a `const char*`;
// `va_arg` cannot check either. A null uses up one of the count. Starting and ending the list is
// left to the caller.
std::vector<std::string> readNames(int count, va_list args) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    const char* name = va_arg(args, const char*);
    if (name) out.emplace_back(name);
  }
  return out;
}

// The names of a "#"-joined list, empty pieces left out.
std::vector<std::string> splitNames(const std::string& joined) {
  std::vector<std::string> out;
  for (std::string& name : KXUtils::split(joined, "#"))
    if (!name.empty()) out.push_back(std::move(name));
  return out;
}

// The child drawn first (lowest z-order, earliest added); null when none.
engine::Node* firstChild(engine::Node* node) {
  // The empty test protects `front()` below, and the null test lets callers pass a bubble that was
  // not made yet.
  if (!node || node->getChildrenCount() == 0) return nullptr;
  // The list can still be in the order of adding until it is sorted, so the front child is only
  // meaningful after this.
  node->sortAllChildren();
  return node->getChildren().front();
}

// An unknown name counts as 0 seconds, so delays built from it simply vanish.
float durationOf(const VHSkeletonAnimation& node, const std::string& name) {
  const skeleton::Animation* animation = node.getAnimation(name);
  return animation ? animation->duration() : 0;
}

}  // namespace

// ------------------------------------------------------------ animations

skeleton::TrackEntry* Model::playAnimation(const std::string& name, bool loop, int track) {
  return skeleton->playAnimation(name, loop, track);
}

skeleton::TrackEntry* Model::addAnimation(const std::string& name, bool loop, int track, float delay) {
  return skeleton->addAnimation(name, loop, track, delay);
}

void Model::playOnceThenIdle(const std::string& name) {
  // The runtime has logged an unknown name; the idle animation goes on.
  if (!skeleton->playAnimation(name, false, 0)) return;
  // The delay is the full length of `name`: a 1.2 second animation queues the idle one with a
  // delay of 1.2. Without this entry track 0 would not return to idling, and taps and random
  // animations would stay blocked.
  skeleton->addAnimation(idleAnimationName, true, 0, durationOf(*skeleton, name));
}

void Model::playSpecialAnimation(const std::string& name, bool force) {
  // While another animation is on track 0 the request is dropped, not queued.
  if (!force && skeleton->getPlayingAnimationName(0) != idleAnimationName) return;
  playOnceThenIdle(name);
}

void Model::playFunnyAnimation(int n) {
  if (isAnimal()) {
    // The range check guards the array index below; n = 2 plays "aniHappy".
    if (n < 1 || n > 4) {
      vhlog::warn("%s: %s %d", "playFunnyAnimation", "a pet has 1 to 4, not", n);
      return;
    }
    skeleton->playAnimation(kAnimalFunnyAnimations[n - 1], true, 0);
    return;
  }
  char name[32];
  // n = 7 gives "aniFunnyface007". The animation loops with no idle one queued behind it, so taps
  // and random animations stay out until another call changes track 0.
  std::snprintf(name, sizeof name, "aniFunnyface%03i", n);
  skeleton->playAnimation(name, true, 0);
}

void Model::runSwitch(int tag, float delay, bool& target, bool on) {
  // The callback writes through a reference to a member of the model, so the action must not
  // outlive it; the destructor stops both tags for that reason.
  auto* change = Sequence::create(DelayTime::create(delay), CallFunc::create([&target, on] { target = on; }));
  change->setTag(tag);
  skeleton->runAction(change);
}

void Model::setAutoAnimationEnable(bool on, float delay, float interval) {
  if (on == autoAnimationEnabled) return;
  // The interval changes at once even when the switch itself is delayed.
  autoAnimationInterval = wholeSeconds(interval);
  // An earlier switch still waiting would otherwise fire later and overwrite this one.
  skeleton->stopActionByTag(kTagAutoAnimationSwitch);
  if (delay < kAtOnceSeconds)
    autoAnimationEnabled = on;
  else
    runSwitch(kTagAutoAnimationSwitch, delay, autoAnimationEnabled, on);
}

void Model::setClickAnimationEnable(bool on, float delay) {
  if (on == clickAnimationEnabled) return;
  skeleton->stopActionByTag(kTagClickAnimationSwitch);
  // A negative delay is treated as 0.
  runSwitch(kTagClickAnimationSwitch, delay < 0 ? 0 : delay, clickAnimationEnabled, on);
}

void Model::setAutoAnimationNames(int count, ...) {
  va_list args;
  va_start(args, count);
  autoAnimationNames = readNames(count, args);
  va_end(args);
  initAutoAnimation();
}

void Model::setClickAnimationNames(int count, ...) {
  va_list args;
  va_start(args, count);
  clickAnimationNames = readNames(count, args);
  va_end(args);
}

void Model::setAutoAnimationFromConfig() {
  autoAnimationNames = splitNames(m_config.idleAnimations);
  initAutoAnimation();
}

void Model::setClickAnimationFromConfig() { clickAnimationNames = splitNames(m_config.tapAnimations); }

void Model::initAutoAnimation() {
  // The flag also tells the destructor that the listener is the model's own and has to be cleared.
  if (completeListenerSet) return;
  completeListenerSet = true;
  skeleton->setCompleteListener([this](skeleton::TrackEntry* entry, int) { onAnimationComplete(entry); });
}

void Model::onAnimationComplete(skeleton::TrackEntry* entry) {
  // Animations on other tracks neither reset the interval nor start anything.
  if (!entry || entry->trackIndex() != 0) return;
  // Something other than the idle animation has just ended: the interval
  // counts from now.
  if (skeleton->getAnimationName(0) != idleAnimationName) {
    lastAnimationTime = VHUtils::millisecond();
    return;
  }
  // From here on the idle animation has just finished a loop, and these loop ends are the only
  // clock for random animations. With an interval of 13 seconds and an idle loop of 4, the next
  // one starts after about 16.
  if (!autoAnimationEnabled || autoAnimationNames.empty()) return;
  // The clock is in milliseconds, the interval in seconds: 13 becomes 13000.
  if (VHUtils::millisecond() - lastAnimationTime < autoAnimationInterval * 1000) return;
  if (autoVoice.size() > 2) KXUtils::playVoice(autoVoice, 0, kAutoVoiceLeastSeconds);
  const int pick = VHUtils::randomInt(static_cast<int>(autoAnimationNames.size()));
  // If the picked name is unknown the idle animation keeps looping and `lastAnimationTime` stays
  // as it was, so the next loop end picks again.
  playOnceThenIdle(autoAnimationNames[static_cast<size_t>(pick)]);
}

// ------------------------------------------------------------------ taps

void Model::initClickAnimation() {
  // Creation has already made the layer, so a later call changes nothing.
  if (m_tapLayer) return;
  m_tapLayer = VHLayer::create();
  if (!m_tapLayer) return;
  // The layer draws nothing; it only hears taps on the box, after the
  // scene's own nodes, and lets them go on.
  m_tapLayer->setContentSize(getContentSize());
  // The size set above is a copy; resizing the model later does not resize the tap layer.
  m_tapLayer->setTouchPriority(kTapLayerPriority);
  m_tapLayer->setTouchSwallowsTouches(false);
  m_tapLayer->noClickMoveEffect();
  skeleton->setTouchSwallowsTouches(false);
  skeleton->noClickMoveEffect();
  // A click without an event arrives in `onTap` as a null touch and is ignored there.
  m_tapLayer->setOnClick([this](engine::Node*, VHTouchEvent* event) { onTap(event ? event->touch : nullptr); });
  addChild(m_tapLayer.get());
}

void Model::onTap(engine::Touch* touch) {
  if (!clickAnimationEnabled || clickAnimationNames.empty() || !containsTouchLocation(touch)) return;
  // A tap during a one-off animation is dropped whole: no voice, no particle, and the index does
  // not advance.
  if (skeleton->getPlayingAnimationName(0) != idleAnimationName) return;

  if (engine::Node* icon = firstChild(ideaBubble.get())) {
    // The icon may still be breathing from the bubble cycle. That is stopped before the bounce,
    // and breathing begins again 0.6 seconds later.
    icon->stopAllActions();
    KXActionHelper::playBounceAction(icon, 1, false);
    KXUtils::delayExecuteWithNode(icon, kIconBreathDelay, CallFunc::create([icon] {
                                    KXActionHelper::playBreathAction(icon, false, kBreathFactor);
                                  }));
  }
  if (clickVoice.size() > 2) KXUtils::playVoice(clickVoice, 0, kClickVoiceLeastSeconds);

  // Advanced before use: the first tap plays the second name.
  const int64_t next = static_cast<int64_t>(clickAnimationIndex) + 1;
  // With three names and the index at 0, taps play entries 1, 2, 0, 1. The sum is taken in 64 bits
  // and checked at both ends because the index is a public member and the list may have become
  // shorter since the last tap.
  clickAnimationIndex =
      next < 0 || next >= static_cast<int64_t>(clickAnimationNames.size()) ? 0 : static_cast<int32_t>(next);
  playOnceThenIdle(clickAnimationNames[static_cast<size_t>(clickAnimationIndex)]);

  if (clickParticle.size() > 5) {
    const engine::Vec2 point = clickParticlePoint();
    if (engine::ParticleSystemQuad* puff = KXUtils::playParticle(clickParticle.c_str(), this, kClickParticleZOrder)) {
      puff->setPosition(point);
      puff->setGlobalZOrder(kClickParticleGlobalZOrder);
    }
  }
}

// The point is in the model's own space, so the fixed offsets scale with the model. A pet in a box
// of 200 by 300 gets (180, 120); another model without the mouth bone gets (180, 150).
engine::Vec2 Model::clickParticlePoint() const {
  const engine::Size& size = getContentSize();
  engine::Vec2 point(size.width * 0.5f, size.height * 0.5f);
  if (!isAnimal() && skeleton->findBone(kMouthBone))
    point = convertToNodeSpace(skeleton->getBoneWorldPosition(std::string(kMouthBone)));
  point.x += 80;
  if (isAnimal()) point.y -= 30;
  return point;
}

// ----------------------------------------------------------- idea bubble

VHSkeletonAnimation* Model::getIdealBubble() {
  if (ideaBubble) return ideaBubble.get();
  // The cache has logged why the bubble cannot be read.
  VHSkeletonAnimation* bubble = VHSkeletonAnimation::createWithFile(kBubbleSkeleton, 1);
  if (!bubble) return nullptr;
  const engine::Vec2 scale = engine::PointFromString(m_config.bubbleScale);
  bubble->setScaleX(scale.x);
  bubble->setScaleY(scale.y);
  bubble->setPosition(engine::PointFromString(m_config.bubblePosition));
  skeleton->addChild(bubble);
  bubble->setVisible(false);
  bubble->saveCurrentProperties();
  ideaBubble = bubble;
  return bubble;
}

void Model::startPopIdeaBubble(float delay, bool playSound) {
  VHSkeletonAnimation* bubble = getIdealBubble();
  if (!bubble) return;
  bubble->setVisible(true);
  // Starting again replaces the running cycle; otherwise two would drive the same bubble.
  bubble->stopAllActions();
  setIdeaBubbleSpriteIsVisible(false);
  // Copied into members here, so each round uses the times read at the start.
  m_bubbleShowSeconds = m_config.bubbleShownSeconds();
  m_bubbleGapSeconds = m_config.bubblePauseSeconds;
  KXUtils::delayExecuteWithNode(bubble, delay, CallFunc::create([this, playSound] { runBubbleCycle(playSound); }));
}

// Needs an existing bubble; both callers run only when there is one.
void Model::resetBubblePose() {
  ideaBubble->setSlotsToSetupPose();
  ideaBubble->setBonesToSetupPose();
}

// One round is opening, showing and gap. With 0.5, 3 and 2 seconds the icon appears at 0.5, hides
// at 3.5, and the bubble opens again at 5.5. The closing animation plays inside the gap, so a gap
// shorter than it lets the next opening cut it off.
void Model::runBubbleCycle(bool playSound) {
  resetBubblePose();
  const float opening = durationOf(*ideaBubble, kBubbleOpening);
  const float gap = m_bubbleGapSeconds > 0 ? m_bubbleGapSeconds : 0;
  auto* cycle =
      Sequence::create(CallFunc::create([this, playSound] { openBubble(playSound); }), DelayTime::create(opening),
                       CallFunc::create([this] { setIdeaBubbleSpriteIsVisible(true); }),
                       DelayTime::create(static_cast<float>(m_bubbleShowSeconds)), CallFunc::create([this] {
                         ideaBubble->playAnimation(kBubbleClosing, false, 0);
                         setIdeaBubbleSpriteIsVisible(false);
                       }),
                       DelayTime::create(gap));
  // A cycle without length would come round again within the same frame.
  if (cycle->getDurationExact() > 0) {
    ideaBubble->runAction(engine::RepeatForever::create(cycle));
  } else {
    vhlog::warn("%s: %s %s", "startPopIdeaBubble", "a cycle without length, once for", modelName.c_str());
    ideaBubble->runAction(cycle);
  }
}

// Runs at the start of every round, so `ideaCallback` is called again each time and meets the
// children it added before.
void Model::openBubble(bool playSound) {
  if (playSound && hasSoundKey(kBubbleSound)) Common::sound.play(kBubbleSound);
  ideaBubble->playAnimation(kBubbleOpening, false, 0);
  ideaBubble->addAnimation(kBubbleOpen, true, 0, 0);
  if (ideaCallback) {
    ideaCallback(ideaBubble.get());
    // Hidden only after the callback, which may have just created the icon; the cycle shows it
    // once the opening has played.
    setIdeaBubbleSpriteIsVisible(false);
    breathNodeChildren(ideaBubble.get());
  }
}

void Model::endPopIdeaBubble() {
  if (!ideaBubble) return;
  // The cycle must stop first, or it would open the bubble again. The node itself stays for the
  // next start, and only its closing animation takes it off the screen.
  ideaBubble->stopAllActions();
  resetBubblePose();
  ideaBubble->playAnimation(kBubbleClosing, false, 0);
  setIdeaBubbleSpriteIsVisible(false);
}

bool Model::isPopIdeaVisible() {
  if (!ideaBubble) return false;
  const std::string playing = ideaBubble->getPlayingAnimationName(0);
  // The closing animation does not count, so the answer is already false during the gap between
  // rounds.
  return playing == kBubbleOpening || playing == kBubbleOpen;
}

void Model::setIdeaBubbleSpriteIsVisible(bool visible, bool) {
  if (engine::Node* icon = firstChild(ideaBubble.get())) icon->setVisible(visible);
}

void Model::breathNodeChildren(engine::Node* node) {
  if (!node) return;
  // Breathing may add nothing, but the list is copied all the same.
  const std::vector<engine::Node*> children = node->getChildren();
  // The tag test keeps breathing from piling up on children that stay from one round to the next.
  for (engine::Node* child : children)
    if (!child->getActionByTag(KXActionHelper::kTagBreath))
      KXActionHelper::playBreathAction(child, true, kBreathFactor);
}
