#pragma once
// One track of a layout editor's timeline: the keyframes of one property of
// the nodes that carry one action tag.
//
// Ownership: the track retains its frames and the node it drives, so a node
// removed from the tree while a timeline still plays it stays valid until
// the track lets it go (rebinding, or the track's end). The timeline action
// that plays the track is not retained (it owns the track).
#include <vector>

#include "engine/Ref.h"
#include "engine/timeline/Frame.h"

namespace engine {
class Node;
namespace timeline {

class ActionTimeline;

class Timeline : public Ref {
 public:
  static Timeline* create();
  bool init() { return true; }
  ~Timeline() override;

  // Frames are kept ordered by frame index (equal indices keep their order
  // of adding). The track retains them.
  void addFrame(Frame* frame);
  void removeFrame(Frame* frame);
  const std::vector<RefPtr<Frame>>& getFrames() const { return m_frames; }

  int getActionTag() const { return m_actionTag; }
  void setActionTag(int tag) { m_actionTag = tag; }
  // Retained; null unbinds.
  void setNode(Node* node);
  Node* getNode() const { return m_node.get(); }
  ActionTimeline* getActionTimeline() const { return m_actionTimeline; }
  void setActionTimeline(ActionTimeline* action) { m_actionTimeline = action; }

  // Stands the track on `frameIndex` after a jump: the keyframe in force
  // there is entered with `frameIndex` as the current index. Before the
  // first keyframe the first one's value holds.
  void gotoFrame(int frameIndex);
  // Plays forward from `fromFrame` (exclusive) to `toFrame`: every keyframe
  // passed on the way is entered at its own index, in order, then the
  // value at `toFrame` is applied.
  void stepForward(int fromFrame, int toFrame);

  // A new track with the same tag and cloned frames, bound to no node.
  Timeline* clone() const;

 private:
  // Index of the last keyframe at or before `frameIndex`; -1 before the first.
  int keyFrameAt(int frameIndex) const;
  void enter(int keyIndex, int currentFrameIndex);
  void applyBetween(int frameIndex);

  std::vector<RefPtr<Frame>> m_frames;
  int m_actionTag = 0;
  RefPtr<Node> m_node;
  ActionTimeline* m_actionTimeline = nullptr;
  int m_currentKey = -1;  // keyframe last entered, -1 none
};

}  // namespace timeline
}  // namespace engine
