#pragma once
// The setup pose of one bone. Bones are listed parents first.
#include <string>

namespace skeleton {

// What a bone takes over from its parent's world transform.
enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
  int index = 0;
  std::string name;
  const BoneData* parent = nullptr;
  float length = 0;
  float x = 0, y = 0, rotation = 0;
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;
  TransformMode transformMode = TransformMode::Normal;
};

}  // namespace skeleton
