/*
 * Keeps one track's keyframes sorted by index and decides which of them is entered and how far its
 * value is blended. Jumps go through gotoFrame() and playback through stepForward(); both find the
 * key by binary search, enter it, then blend towards the next. The current key ties these steps
 * together and is reset when the frame list changes.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace timeline {

Timeline* Timeline::create() { return createObject<Timeline>(); }

Timeline::~Timeline() {
  // Frames retained elsewhere can outlive the track and must not point back to it.
  for (auto& frame : m_frames) frame->setTimeline(nullptr);
}

// The index must be set before adding, since changing it later does not move the frame in the
// list.
void Timeline::addFrame(Frame* frame) {
  if (!frame) return;
  auto at = std::upper_bound(m_frames.begin(), m_frames.end(), frame->getFrameIndex(),
                             [](int index, const RefPtr<Frame>& f) { return index < f->getFrameIndex(); });
  m_frames.insert(at, RefPtr<Frame>(frame));
  frame->setTimeline(this);
  m_currentKey = -1;
}

void Timeline::removeFrame(Frame* frame) {
  auto it = std::find_if(m_frames.begin(), m_frames.end(), [&](const RefPtr<Frame>& f) { return f.get() == frame; });
  if (it == m_frames.end()) return;
  // Unbinds before erasing, because the erase may drop the last reference to the frame.
  frame->setTimeline(nullptr);
  m_frames.erase(it);
  m_currentKey = -1;
}

void Timeline::setNode(Node* node) { m_node = node; }

// With keys at 0, 10 and 20, index 15 gives 1 and index 10 also gives 1.
int Timeline::keyFrameAt(int frameIndex) const {
  auto it = std::upper_bound(m_frames.begin(), m_frames.end(), frameIndex,
                             [](int index, const RefPtr<Frame>& f) { return index < f->getFrameIndex(); });
  return static_cast<int>(it - m_frames.begin()) - 1;
}

void Timeline::enter(int keyIndex, int currentFrameIndex) {
  // Set before onEnter(), so a callback that edits the list leaves -1 behind for the caller to
  // notice.
  m_currentKey = keyIndex;
  // Keep the frame and the track alive: entering may run callbacks.
  RefPtr<Frame> frame(m_frames[keyIndex].get());
  RefPtr<Timeline> self(this);
  Frame* next = keyIndex + 1 < static_cast<int>(m_frames.size()) ? m_frames[keyIndex + 1].get() : nullptr;
  frame->onEnter(next, currentFrameIndex);
}

void Timeline::applyBetween(int frameIndex) {
  if (m_currentKey < 0 || m_currentKey + 1 >= static_cast<int>(m_frames.size())) return;
  Frame* from = m_frames[m_currentKey].get();
  Frame* to = m_frames[m_currentKey + 1].get();
  int span = to->getFrameIndex() - from->getFrameIndex();
  // A zero span, from two keys on one index, would divide by zero. For keys at 10 and 20, index 15
  // applies 0.5.
  if (!from->isTween() || span <= 0 || frameIndex <= from->getFrameIndex()) return;
  from->apply(static_cast<float>(frameIndex - from->getFrameIndex()) / static_cast<float>(span));
}

void Timeline::gotoFrame(int frameIndex) {
  if (m_frames.empty()) return;
  int key = keyFrameAt(frameIndex);
  // Before the first keyframe its value holds; it is not reached, so it
  // is entered with the real current index (no event fires).
  enter(key < 0 ? 0 : key, frameIndex);
  if (key >= 0 && m_currentKey == key) applyBetween(frameIndex);
}

void Timeline::stepForward(int fromFrame, int toFrame) {
  if (m_frames.empty() || toFrame <= fromFrame) return;
  // Playing from 5 to 20 with keys at 0, 10 and 20 enters keys 1 and 2.
  int first = keyFrameAt(fromFrame) + 1;
  int last = keyFrameAt(toFrame);
  // Index loop: a callback may add or remove frames.
  for (int key = first; key <= last && key < static_cast<int>(m_frames.size()); ++key)
    enter(key, m_frames[key]->getFrameIndex());
  if (last >= 0 && last < static_cast<int>(m_frames.size())) {
    // Needed when no key was passed and the current one is unset or different.
    if (m_currentKey != last) enter(last, toFrame);
    applyBetween(toFrame);
  }
}

Timeline* Timeline::clone() const {
  Timeline* copy = create();
  copy->m_actionTag = m_actionTag;
  for (const auto& frame : m_frames) {
    Frame* f = frame->clone();
    copy->addFrame(f);
  }
  return copy;
}

}  // namespace timeline
}  // namespace engine
