#pragma once
// The keyframe that starts the timeline of a nested layout.
//
// When the playing outer timeline reaches this frame and the node it drives
// is a layout, a clone of that layout's own timeline runs on the layout
// (tag 32019) and plays as the frame says: looping, once, or standing on a
// single frame. The frame keeps the copy it started last and stops it when
// it starts the next one, so a looping outer timeline does not pile copies
// up on the nested layout.
#include "engine/Ref.h"
#include "engine/timeline/Frame.h"

class VHActionTimeline;

class VHInnerActionFrame : public engine::timeline::InnerActionFrame {
 public:
  static VHInnerActionFrame* create();
  bool init() { return true; }

  void onEnter(engine::timeline::Frame* next, int currentFrameIndex) override;
  engine::timeline::Frame* clone() const override;

  // The copy started by the last entry, or null (for tests).
  VHActionTimeline* getRunningCopy() const;

 private:
  engine::RefPtr<engine::timeline::ActionTimeline> m_copy;
};
