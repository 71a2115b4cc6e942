#pragma once
// Everything read from one skeleton file: the setup pose, skins, events and
// animations. Immutable once read, so any number of skeletons (and threads)
// may share it. It points into the atlas it was read over: dispose it before
// that atlas.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skeleton/Animation.h"
#include "skeleton/BoneData.h"
#include "skeleton/Event.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotData.h"

namespace skeleton {

class SkeletonData {
 public:
  std::string version, hash;
  float width = 0, height = 0;
  std::vector<std::unique_ptr<BoneData>> bones;
  std::vector<std::unique_ptr<SlotData>> slots;
  std::vector<std::unique_ptr<Skin>> skins;
  const Skin* defaultSkin = nullptr;  // one of `skins`, or null
  std::vector<std::unique_ptr<EventData>> events;
  std::vector<std::unique_ptr<Animation>> animations;

  // Exact, case-sensitive names; null (or -1) when missing.
  const BoneData* findBone(std::string_view name) const;
  int findBoneIndex(std::string_view name) const;
  const SlotData* findSlot(std::string_view name) const;
  int findSlotIndex(std::string_view name) const;
  const Skin* findSkin(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
};

}  // namespace skeleton
