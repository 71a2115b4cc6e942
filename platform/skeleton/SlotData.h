#pragma once
// The setup pose of one slot: the bone it hangs on, its colour, what it shows
// and how it blends. Slots are listed in setup draw order.
#include <string>

#include "engine/Color.h"

namespace skeleton {

struct BoneData;

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
  int index = 0;
  std::string name;
  const BoneData* bone = nullptr;
  engine::Color4F color;
  // Empty when the slot shows nothing in the setup pose.
  std::string attachmentName;
  BlendMode blendMode = BlendMode::Normal;
};

}  // namespace skeleton
