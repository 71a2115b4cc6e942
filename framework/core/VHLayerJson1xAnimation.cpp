// The 1.x animations: "animation" > "actionlist", each entry a named set of
// per-node frame lists turned into eased action sequences.
#include <algorithm>
#include <cstdint>

#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHLayerJson1x.h"

// ---- reading ----

void VHLayerJson1x::readAllJsonAnimation(const Json* animation) {
  const Json* list = animation ? animation->get("actionlist") : nullptr;
  if (!list) return;
  for (const Json& entry : *list) {
    const Json* name = entry.get("name");
    // An entry without a string name could not be stored or played, so it is passed over.
    if (!name || !name->isString()) continue;
    // A later entry of the same name replaces the earlier one.
    if (std::unique_ptr<VHJsonAnimation> read = readJsonAnimation(entry))
      m_animations[std::string(name->stringValue())] = std::move(read);
  }
}

std::unique_ptr<VHJsonAnimation> VHLayerJson1x::readJsonAnimation(const Json& entry) {
  const Json* name = entry.get("name");
  const Json* nodes = entry.get("actionnodelist");
  // An animation without nodes is not stored, so an earlier one of the same name stays in place.
  if (!name || !name->isString() || !nodes || nodes->size() == 0) return nullptr;
  const bool loop = entry.getBool("loop", false);
  // Seconds per frame id; 0.1 when the file gives none.
  const float unitTime = entry.getFloat("unittime", 0.1f);
  auto animation = std::make_unique<VHJsonAnimation>();
  // Shared by all nodes of the entry and only ever raised, so it ends as the time of the longest.
  // Nodes ending at frames 10 and 30 with a unit of 0.1 give 3 seconds.
  float duration = 0;
  for (const Json& element : *nodes) {
    const Json* nodeName = element.get("name");
    if (!nodeName || !nodeName->isString()) continue;
    engine::Node* node = getSubNode(std::string(nodeName->stringValue()));
    // An unknown node is skipped and the others are kept. If none is found, the animation is still
    // stored, with no actions and a duration of 0.
    if (!node) continue;
    if (engine::Action* action = readJsonNodeAnimation(node, element, loop, unitTime, duration))
      animation->addNodeAction(node, action);
  }
  animation->setLoop(loop);
  animation->setDuration(duration);
  return animation;
}

engine::Action* VHLayerJson1x::readJsonNodeAnimation(engine::Node* node, const Json& entry, bool loop, float unitTime,
                                                     float& durationInOut) {
  const Json* frames = entry.get("actionframelist");
  if (!frames || frames->size() == 0) return nullptr;
  std::vector<engine::FiniteTimeAction*> steps;
  double previous = 0;
  for (const Json& frame : *frames) {
    // Wide arithmetic: frame ids come from the file and may be extreme.
    const double id = frame.getInt("frameid", 0);
    // A step lasts from the previous frame to this one. Ids 0, 10 and 25 at 0.1 give steps of 0, 1
    // and 1.5 seconds, so a frame at id 0 places the node at once, while a first frame at 5 moves
    // it there over half a second. Frames are taken in file order and are not sorted.
    steps.push_back(readJsonNodeAnimationFrame(node, frame, static_cast<float>((id - previous) * unitTime)));
    previous = id;
  }
  // The last id alone gives the total, as the step lengths add up to it: 25 at 0.1 is 2.5 seconds.
  durationInOut = std::max(durationInOut, static_cast<float>(previous * unitTime));
  engine::ActionInterval* sequence = engine::Sequence::createWithVector(steps);
  if (!sequence) return nullptr;
  engine::Action* action = sequence;
  // Each node repeats its own sequence, so in a looping animation a node ending at frame 10 starts
  // over sooner than one ending at frame 30.
  if (loop) action = engine::RepeatForever::create(sequence);
  if (action) action->setTag(entry.getInt("ActionTag", 0));
  return action;
}

engine::ActionInterval* VHLayerJson1x::readJsonNodeAnimationFrame(engine::Node* node, const Json& frame,
                                                                  float duration) {
  // Frame positions, like widget positions, count from the parent's anchor.
  engine::Vec2 offset;
  // The offset is worked out once, at reading time, so the node must already be attached and its
  // parent sized. A later resize of the parent does not move the targets. Without a parent the
  // offset is zero.
  if (engine::Node* parent = node->getParent()) {
    const engine::Size& size = parent->getContentSize();
    offset = engine::Vec2(size.width * parent->getAnchorPoint().x, size.height * parent->getAnchorPoint().y);
  }
  // The values are absolute targets and a missing member means its default, not "unchanged": a
  // frame without "positionx" moves the node to the parent's anchor on that axis.
  const engine::Vec2 position(frame.getFloat("positionx", 0) + offset.x, frame.getFloat("positiony", 0) + offset.y);
  // Clamped before narrowing, so 300 fades to 255 instead of wrapping to 44.
  const uint8_t opacity = static_cast<uint8_t>(std::clamp(frame.getInt("opacity", 255), 0, 255));
  // Each part carries the ease itself: the four share one duration, so this
  // is the eased step, and an ease that overshoots (back, elastic) reaches
  // its parts instead of ending them early inside the spawn.
  const int tweenType = frame.getInt("tweenType", 0);
  return engine::Spawn::create(
      easeByTweenType(engine::MoveTo::create(duration, position), tweenType),
      easeByTweenType(engine::RotateTo::create(duration, frame.getFloat("rotation", 0)), tweenType),
      easeByTweenType(engine::ScaleTo::create(duration, frame.getFloat("scalex", 1), frame.getFloat("scaley", 1)),
                      tweenType),
      easeByTweenType(engine::FadeTo::create(duration, opacity), tweenType));
}

engine::ActionInterval* VHLayerJson1x::easeByTweenType(engine::ActionInterval* step, int tweenType) {
  using namespace engine;
  if (!step) return nullptr;
  // Up to 21 the numbers run in threes, as in, out and in-out of one curve: 4, 5 and 6 are the
  // quadratic ones. Each ease wraps the step and keeps its duration. 0, negative and unknown
  // numbers fall to the default and stay linear.
  switch (tweenType) {
    case 1: return EaseSineIn::create(step);
    case 2: return EaseSineOut::create(step);
    case 3: return EaseSineInOut::create(step);
    case 4: return EaseQuadIn::create(step);
    case 5: return EaseQuadOut::create(step);
    case 6: return EaseQuadInOut::create(step);
    case 7: return EaseCubicIn::create(step);
    case 8: return EaseCubicOut::create(step);
    case 9: return EaseCubicInOut::create(step);
    case 10: return EaseQuartIn::create(step);
    case 11: return EaseQuartOut::create(step);
    case 12: return EaseQuartInOut::create(step);
    case 13: return EaseQuintIn::create(step);
    case 14: return EaseQuintOut::create(step);
    case 15: return EaseQuintInOut::create(step);
    case 16: return EaseExpoIn::create(step);
    case 17: return EaseExpoOut::create(step);
    case 18: return EaseExpoInOut::create(step);
    case 19: return EaseCircleIn::create(step);
    case 20: return EaseCircleOut::create(step);
    case 21: return EaseCircleInOut::create(step);
    case 22: return EaseElasticIn::create(step, 0.3f);
    // From here the file's numbers differ from the engine's tween types.
    case 23: return EaseBackOut::create(step);
    case 24: return EaseBackInOut::create(step);
    case 25: return EaseBounceIn::create(step);
    case 26: return EaseBounceOut::create(step);
    case 27: return EaseBounceInOut::create(step);
    default: return step;
  }
}

// ---- playing ----

VHJsonAnimation* VHLayerJson1x::getAnimation(const char* name) const {
  // The lookup builds a std::string from the name, which must not be done from a null pointer.
  if (!name) return nullptr;
  auto it = m_animations.find(name);
  // The map keeps ownership, so the pointer is good only until the entry is replaced or the layer
  // is initialised again.
  return it == m_animations.end() ? nullptr : it->second.get();
}

VHActionTimeline* VHLayerJson1x::playAnimation(const char* name, bool stopFirst, bool, engine::Node*,
                                               const StartedCallback&) {
  // An unknown name does nothing and is not logged.
  if (VHJsonAnimation* animation = getAnimation(name)) animation->playAnimation(stopFirst);
  return nullptr;
}

VHActionTimeline* VHLayerJson1x::playAllAnimation(bool stopFirst, bool, engine::Node*, const StartedCallback&) {
  // The map is ordered by the names' bytes.
  for (const auto& entry : m_animations) playAnimation(entry.first.c_str(), stopFirst, true, nullptr, nullptr);
  return nullptr;
}

void VHLayerJson1x::stopAnimation(const char* name) {
  if (VHJsonAnimation* animation = getAnimation(name)) animation->stopAnimation();
}

void VHLayerJson1x::stopAllAnimation() {
  // Also goes by name through a virtual method, so an override of stopAnimation takes part. The
  // map must not change during the loop.
  for (const auto& entry : m_animations) stopAnimation(entry.first.c_str());
}

bool VHLayerJson1x::isAnimationLoop(const char* name) {
  VHJsonAnimation* animation = getAnimation(name);
  // False both for an animation that plays once and for a name not stored.
  return animation && animation->isLoop();
}

bool VHLayerJson1x::isAnimationPlaying(const char* name) {
  VHJsonAnimation* animation = getAnimation(name);
  return animation && animation->isAnimationPlaying();
}

float VHLayerJson1x::getAnimationDuration(const char* name) {
  VHJsonAnimation* animation = getAnimation(name);
  // This is the length of one pass to the last frame, for a looping animation too.
  return animation ? animation->getDuration() : 0;
}
