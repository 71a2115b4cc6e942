#include "framework/core/VHInnerActionFrame.h"

#include "framework/core/VHActionTimeline.h"
#include "framework/core/VHLayerJson.h"

VHInnerActionFrame* VHInnerActionFrame::create() { return engine::createObject<VHInnerActionFrame>(); }

engine::timeline::Frame* VHInnerActionFrame::clone() const {
  auto* frame = create();
  frame->cloneInnerAction(this);
  return frame;
}

VHActionTimeline* VHInnerActionFrame::getRunningCopy() const { return static_cast<VHActionTimeline*>(m_copy.get()); }

void VHInnerActionFrame::onEnter(engine::timeline::Frame*, int currentFrameIndex) {
  auto* nested = dynamic_cast<VHLayerJson*>(getNode());
  if (!nested || currentFrameIndex != m_frameIndex) return;
  VHActionTimeline* own = nested->getActionTimeline();
  if (!own) return;
  // The copy of the previous entry (a looping outer timeline comes back
  // here every pass) makes way for the new one.
  if (m_copy) nested->stopAction(m_copy.get());
  VHActionTimeline* copy = own->clone();
  copy->setTag(VHActionTimeline::kLayoutTimelineTag);
  m_copy = copy;
  nested->runAction(copy);
  playInner(copy);
}
