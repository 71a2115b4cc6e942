/*
 * Looks up the named parts of a skeleton by walking their lists from the front. The lookups share
 * one template that returns an index, and the pointer versions turn that index into an item or
 * null. The cost grows with the list, so a caller with frequent lookups does well to keep the
 * result.
 */
#include "skeleton/SkeletonData.h"

namespace skeleton {
namespace {

// When names repeat, the first item wins. nameOf returns a reference, so no string is copied per
// item.
template <typename T, typename Name>
int indexByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name, Name nameOf) {
  for (size_t i = 0; i < items.size(); ++i)
    if (nameOf(*items[i]) == name) return static_cast<int>(i);
  return -1;
}

// Serves types with a public name member; skins and animations have a name() method and call
// indexByName themselves.
template <typename T>
const T* byName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
  int i = indexByName(items, name, [](const T& item) -> const std::string& { return item.name; });
  return i < 0 ? nullptr : items[static_cast<size_t>(i)].get();
}

}  // namespace

const BoneData* SkeletonData::findBone(std::string_view name) const { return byName(bones, name); }
int SkeletonData::findBoneIndex(std::string_view name) const {
  return indexByName(bones, name, [](const BoneData& b) -> const std::string& { return b.name; });
}
const SlotData* SkeletonData::findSlot(std::string_view name) const { return byName(slots, name); }
int SkeletonData::findSlotIndex(std::string_view name) const {
  return indexByName(slots, name, [](const SlotData& s) -> const std::string& { return s.name; });
}
const EventData* SkeletonData::findEvent(std::string_view name) const { return byName(events, name); }

const Skin* SkeletonData::findSkin(std::string_view name) const {
  int i = indexByName(skins, name, [](const Skin& s) -> const std::string& { return s.name(); });
  return i < 0 ? nullptr : skins[static_cast<size_t>(i)].get();
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  int i = indexByName(animations, name, [](const Animation& a) -> const std::string& { return a.name(); });
  return i < 0 ? nullptr : animations[static_cast<size_t>(i)].get();
}

}  // namespace skeleton
