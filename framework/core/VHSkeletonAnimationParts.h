#pragma once
// The records VHSkeletonAnimation keeps for bindings, slot fades and slot
// pictures. Private to the node's sources.
#include <memory>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "skeleton/Atlas.h"
#include "skeleton/AtlasAttachmentLoader.h"
#include "skeleton/Bone.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Slot.h"

struct VHSkeletonAnimation::Binding {
  // Held so the node can tell when nobody else does (see the header).
  engine::RefPtr<engine::Node> node;
  skeleton::Bone* root = nullptr;
  skeleton::Bone* bone = nullptr;
  engine::Vec2 offset;
  bool followRotation = false;
  float angle = 0;
  bool followScale = false;
  float scaleFactor = 1;
  // The slot's region for a slot-attachment binding, else null.
  const skeleton::RegionAttachment* attachment = nullptr;
};

struct VHSkeletonAnimation::SlotFade {
  skeleton::Slot* slot = nullptr;
  float speed = 0;  // alpha per second
  float target = 0;
};

// One picture: its one-page atlas, the attachment showing it and the loader
// made for the atlas. The attachment points into the atlas, so it goes
// first.
struct VHSkeletonAnimation::SlotPicture {
  std::unique_ptr<skeleton::Atlas> atlas;
  std::unique_ptr<skeleton::AtlasAttachmentLoader> loader;
  std::unique_ptr<skeleton::RegionAttachment> attachment;
};
