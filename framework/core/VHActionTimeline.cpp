/*
 * Turns the "Animation" data of a layout file into a timeline of tracks and frames, binds those
 * tracks to nodes and edits them afterwards. createActionTimeline builds a timeline and hands each
 * track to readTimeline, which picks a frame reader by property name and then fills in the fields
 * shared by every kind of frame. Starting the timeline ties tracks to nodes by action tag, or ties
 * them all to one animation target. The position setters rewrite keyframes in place, and those
 * that look at a track's node have an effect only after binding.
 */
#include "framework/core/VHActionTimeline.h"

#include <cstdint>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "framework/core/LayoutOptions2x.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHInnerActionFrame.h"
#include "framework/core/VHLayerJson.h"

using engine::timeline::Frame;
using engine::timeline::PositionFrame;
using engine::timeline::Timeline;
using skeleton::Json;

namespace {

using FrameReader = Frame* (*)(const Json&);

struct PropertyReader {
  const char* property;
  FrameReader read;
};

// Maps a track's "Property" text to the reader for its frames. The match is exact, and a property
// not listed here leaves its track without frames.
const PropertyReader kReaders[] = {
    {"VisibleForFrame", &VHActionTimeline::readVisibleFrame},
    {"Position", &VHActionTimeline::readPositionFrame},
    {"Scale", &VHActionTimeline::readScaleFrame},
    {"RotationSkew", &VHActionTimeline::readRotationSkewFrame},
    {"CColor", &VHActionTimeline::readColorFrame},
    {"FrameEvent", &VHActionTimeline::readEventFrame},
    {"FileData", &VHActionTimeline::readTextureFrame},
    {"Alpha", &VHActionTimeline::readAlphaFrame},
    {"AnchorPoint", &VHActionTimeline::readAnchorPointFrame},
    {"ZOrder", &VHActionTimeline::readZOrderFrame},
    {"ActionValue", &VHActionTimeline::readInnerActionFrame},
};

// Shared by the position, scale, skew and anchor readers, so a missing coordinate reads as 0 for
// each of them.
engine::Vec2 xyOf(const Json& frame) {
  return engine::Vec2(layout2x::cut2(frame.getFloat("X", 0)), layout2x::cut2(frame.getFloat("Y", 0)));
}

// Every position frame of every track, with the track it belongs to.
template <typename F>
void forEachPositionFrame(const std::vector<engine::RefPtr<Timeline>>& tracks, const F& callback) {
  // A track stores its frames by base type, so the cast picks out the position frames. The
  // callback gets the live frame, not a copy, and its changes stay in the timeline.
  for (const auto& track : tracks)
    for (const auto& frame : track->getFrames())
      if (auto* position = dynamic_cast<PositionFrame*>(frame.get())) callback(track.get(), position);
}

}  // namespace

void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& callback) {
  if (!node) return;
  // A snapshot: a callback may change the tree.
  std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(), node->getChildren().end());
  // The counted references keep a child alive even if the callback detaches it. The callback runs
  // before the descent, so children it adds to a visited node are visited too.
  for (auto& child : children) {
    callback(child.get());
    if (!dynamic_cast<VHLayerJson*>(child.get())) foreachNodeDescendant(child.get(), callback);
  }
}

VHActionTimeline* VHActionTimeline::create() { return engine::createObject<VHActionTimeline>(); }

// ---- reading ----

VHActionTimeline* VHActionTimeline::createActionTimeline(const Json* content) {
  const Json* animation = content ? content->get("Animation") : nullptr;
  int duration = animation ? animation->getInt("Duration", 0) : 0;
  // A missing "Duration" reads as 0 and ends here as well, so the code below can rely on
  // `animation` being set.
  if (duration < 1) return nullptr;
  VHActionTimeline* timeline = create();
  timeline->setDuration(duration);
  timeline->setTimeSpeed(animation->getFloat("Speed", 1));
  // The sections sit beside "Animation" in the content object, while the tracks sit inside it.
  if (const Json* list = content->get("AnimationList")) {
    for (const Json& section : *list)
      timeline->addAnimationInfo(
          {section.getString("Name", ""), section.getInt("StartIndex", 0), section.getInt("EndIndex", 0)});
  }
  if (const Json* tracks = animation->get("Timelines")) {
    for (const Json& track : *tracks) timeline->addTimeline(readTimeline(track));
  }
  return timeline;
}

Timeline* VHActionTimeline::readTimeline(const Json& track) {
  Timeline* timeline = Timeline::create();
  timeline->setActionTag(track.getInt("ActionTag", 0));
  std::string property = track.getString("Property", "");
  FrameReader read = nullptr;
  for (const PropertyReader& r : kReaders)
    if (property == r.property) read = r.read;
  const Json* frames = track.get("Frames");
  // An unknown property or missing frames still gives a track, empty but tagged, so the caller
  // never has to handle null.
  if (!read || !frames) return timeline;
  for (const Json& object : *frames) {
    Frame* frame = read(object);
    // The readers fill in only the value of their own kind. Index, tween and easing are common to
    // all kinds and are set here, before the frame joins the track.
    frame->setFrameIndex(object.getInt("FrameIndex", 0));
    frame->setTween(object.getBool("Tween", true));
    readFrameEasingData(frame, object);
    timeline->addFrame(frame);
  }
  return timeline;
}

void VHActionTimeline::readFrameEasingData(Frame* frame, const Json& object) {
  const Json* easing = object.get("EasingData");
  // Without "EasingData" the frame keeps its default tween type, and its "Points" are not read
  // either.
  if (!easing) return;
  frame->setTweenType(engine::tweenfunc::tweenTypeFromInt(easing->getInt("Type", 0)));
  if (const Json* points = object.get("Points")) {
    // The points are flattened into x, y pairs: (0.1, 0.2) and (0.3, 0.4) become 0.1, 0.2, 0.3,
    // 0.4.
    std::vector<float> params;
    for (const Json& point : *points) {
      params.push_back(point.getFloat("X", 0));
      params.push_back(point.getFloat("Y", 0));
    }
    frame->setEasingParams(params);
  }
}

Frame* VHActionTimeline::readVisibleFrame(const Json& object) {
  auto* frame = engine::timeline::VisibleFrame::create();
  frame->setVisible(object.getBool("Value", true));
  return frame;
}

Frame* VHActionTimeline::readPositionFrame(const Json& object) {
  auto* frame = PositionFrame::create();
  frame->setPosition(xyOf(object));
  return frame;
}

Frame* VHActionTimeline::readScaleFrame(const Json& object) {
  auto* frame = engine::timeline::ScaleFrame::create();
  engine::Vec2 v = xyOf(object);
  frame->setScaleX(v.x);
  frame->setScaleY(v.y);
  return frame;
}

Frame* VHActionTimeline::readRotationSkewFrame(const Json& object) {
  auto* frame = engine::timeline::RotationSkewFrame::create();
  engine::Vec2 v = xyOf(object);
  frame->setSkewX(v.x);
  frame->setSkewY(v.y);
  return frame;
}

Frame* VHActionTimeline::readColorFrame(const Json& object) {
  auto* frame = engine::timeline::ColorFrame::create();
  frame->setColor(layout2x::parseColor(object.get("Color")));
  return frame;
}

Frame* VHActionTimeline::readEventFrame(const Json& object) {
  auto* frame = engine::timeline::EventFrame::create();
  frame->setEvent(object.getString("Value", ""));
  return frame;
}

Frame* VHActionTimeline::readTextureFrame(const Json& object) {
  auto* frame = engine::timeline::TextureFrame::create();
  if (const Json* file = object.get("TextureFile")) {
    // A "Normal" texture is a file of its own, so its path is resolved to a full path. For the
    // other types the "Plist" text itself becomes the texture name. An empty path or a missing
    // "TextureFile" sets no name.
    if (std::string(file->getString("Type", "")) == "Normal") {
      std::string path = file->getString("Path", "");
      if (!path.empty()) frame->setTextureName(engine::FileUtils::getInstance()->fullPathForFilename(path));
    } else {
      frame->setTextureName(file->getString("Plist", ""));
    }
  }
  return frame;
}

Frame* VHActionTimeline::readAlphaFrame(const Json& object) {
  auto* frame = engine::timeline::AlphaFrame::create();
  frame->setAlpha(object.getInt("Value", 255));
  return frame;
}

Frame* VHActionTimeline::readAnchorPointFrame(const Json& object) {
  auto* frame = engine::timeline::AnchorPointFrame::create();
  frame->setAnchorPoint(xyOf(object));
  return frame;
}

Frame* VHActionTimeline::readZOrderFrame(const Json& object) {
  auto* frame = engine::timeline::ZOrderFrame::create();
  frame->setZOrder(object.getInt("Value", 0));
  return frame;
}

Frame* VHActionTimeline::readInnerActionFrame(const Json& object) {
  auto* frame = VHInnerActionFrame::create();
  std::string type = object.getString("InnerActionType", "");
  // Any other type, a missing one included, falls back to a single frame.
  frame->setInnerActionType(type == "LoopAction"     ? engine::timeline::InnerActionFrame::LoopAction
                            : type == "NoLoopAction" ? engine::timeline::InnerActionFrame::NoLoopAction
                                                     : engine::timeline::InnerActionFrame::SingleFrame);
  frame->setSingleFrameIndex(object.getInt("SingleFrameIndex", 0));
  frame->setAnimationName(object.getString("CurrentAniamtionName", engine::timeline::InnerActionFrame::kAnimationAll));
  return frame;
}

// ---- action ----

VHActionTimeline* VHActionTimeline::clone() const {
  VHActionTimeline* copy = create();
  copyInto(copy);
  return copy;
}

bool VHActionTimeline::isDone() const {
  // A copy that was never played (an unknown section) has nothing to do.
  if (m_generation == 0) return true;
  // Both conditions are needed: a clone paused halfway is not playing but has not reached its end.
  // The small tolerance absorbs rounding in the summed time.
  return !isPlaying() && m_time >= m_endFrame * kFrameInterval - 1e-9;
}

int VHActionTimeline::bindingTagOf(engine::Node* node) {
  if (VHBase* base = VHBase::convertToVHBase(node)) return base->getAnimationActionTag();
  // The pointer value is itself the number and is never dereferenced. Null user data gives 0,
  // which means not bound.
  return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

void VHActionTimeline::startWithTarget(engine::Node* node) {
  Action::startWithTarget(node);
  // With a target set the tree is not walked and the tags play no part.
  if (m_animationTarget) {
    bindAllTimelines(m_animationTarget);
    return;
  }
  // The walk starts at the children, so `node` itself is not bound by its tag.
  foreachNodeDescendant(node, [this](engine::Node* n) {
    int tag = bindingTagOf(n);
    if (tag != 0 && hasTimelinesWithTag(tag)) bindNodeToTag(tag, n);
  });
}

void VHActionTimeline::gotoFrame(engine::Node* node) {
  startWithTarget(node);
  // Binding has to come first, so that frame 0 is applied to the nodes just bound.
  gotoFrameAndPause(0);
}

void VHActionTimeline::stopAllNodeAction(engine::Node* node) {
  foreachNodeDescendant(node, [this](engine::Node* n) {
    int tag = bindingTagOf(n);
    if (tag != 0 && hasTimelinesWithTag(tag)) n->stopAllActions();
  });
}

float VHActionTimeline::getAnimationDuration(const std::string& name) const {
  // Frames played per second. At speed 1.5 that is 90, so a duration of 90 lasts 1 second. At
  // speed 1 a section from 30 to 60 lasts 30 / 60 = 0.5 seconds.
  double perSecond = 60.0 * getTimeSpeed();
  if (name.empty()) return static_cast<float>(getDuration() / perSecond);
  if (!isAnimationInfoExists(name)) return 0;
  engine::timeline::AnimationInfo info = getAnimationInfo(name);
  return static_cast<float>((info.endIndex - info.startIndex) / perSecond);
}

void VHActionTimeline::removeOtherAnimationTimeline(const std::string& name, bool framesOnly) {
  if (!isAnimationInfoExists(name)) return;
  engine::timeline::AnimationInfo info = getAnimationInfo(name);
  // A copy, because removeTimeline changes the list during the loop.
  std::vector<engine::RefPtr<Timeline>> tracks = getTimelines();
  for (auto& track : tracks) {
    const auto& frames = track->getFrames();
    if (frames.empty()) continue;
    // Compares just the first and last frame, which relies on frames being in index order. For a
    // section from 10 to 20, a track ending at 5 goes, while one with frames at 0 and 30 passes
    // this test.
    if (frames.back()->getFrameIndex() < info.startIndex || frames.front()->getFrameIndex() > info.endIndex) {
      removeTimeline(track.get());
      continue;
    }
    if (!framesOnly) continue;
    // A copy again, since removeFrame shrinks the track's own list.
    std::vector<engine::RefPtr<Frame>> all = frames;
    for (auto& frame : all)
      if (frame->getFrameIndex() < info.startIndex || frame->getFrameIndex() > info.endIndex)
        track->removeFrame(frame.get());
  }
}

// ---- moving position tracks ----

void VHActionTimeline::setPositionFrameRelative(engine::Node* node) {
  // Keyframes written around the origin become relative to the node: with the node at (100, 50), a
  // frame at (10, 0) moves to (110, 50). The shift adds up, so a second call moves them again.
  if (node) setPositionFrameOffset(node->getPosition());
}

void VHActionTimeline::setPositionFrameOffset(const engine::Vec2& offset) {
  forEachPositionFrame(getTimelines(), [&](Timeline*, PositionFrame* f) { f->setPosition(f->getPosition() + offset); });
}

void VHActionTimeline::setPositionFrameOffset(const std::string& name, const engine::Vec2& offset) {
  forEachPositionFrame(getTimelines(), [&](Timeline* track, PositionFrame* f) {
    // Matches the name of the bound node, so tracks not bound yet are left alone.
    if (track->getNode() && track->getNode()->getName() == name) f->setPosition(f->getPosition() + offset);
  });
}

void VHActionTimeline::setFirstKeyframePosition() {
  for (const auto& track : getTimelines()) {
    if (!track->getNode()) continue;
    for (const auto& frame : track->getFrames())
      if (auto* position = dynamic_cast<PositionFrame*>(frame.get())) {
        // The movement now starts from where the node stands. The break leaves only this track's
        // frames, and the next track still gets its turn.
        position->setPosition(track->getNode()->getPosition());
        break;
      }
  }
}

void VHActionTimeline::setLastKeyframePosition(const engine::Vec2& position) {
  for (const auto& track : getTimelines()) {
    // Needs no bound node: every track with a position frame ends at the same given point.
    PositionFrame* last = nullptr;
    for (const auto& frame : track->getFrames())
      if (auto* p = dynamic_cast<PositionFrame*>(frame.get())) last = p;
    if (last) last->setPosition(position);
  }
}

void VHActionTimeline::setKeyframePosition(int index, const engine::Vec2& position) {
  for (const auto& track : getTimelines()) {
    // Counts position frames from 0 within each track, not frame indexes on the timeline. A track
    // with too few of them stays unchanged.
    int n = 0;
    for (const auto& frame : track->getFrames())
      if (auto* p = dynamic_cast<PositionFrame*>(frame.get())) {
        if (n++ == index) {
          p->setPosition(position);
          break;
        }
      }
  }
}
