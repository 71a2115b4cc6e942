#pragma once
// One pet (or bomb) of the hammer game: a skeleton that rises 270 points out
// of its hole in 0.3 s, idles for the longer of 2.5 s and its idle
// animation, then sinks back and tells its delegate. Only while it is up
// (state 1) can the hammer hit it, inside the hole's touch area.
//
// Ownership: the pet holds its skeleton (which also lives in the hole's
// parent) and removes it from its parent when destroyed, so dropping the
// last reference to a pet takes its picture off the field. The touch layer
// and the delegate are borrowed. The skeleton's life sequence names the
// pet; whoever stops that sequence (a hit) takes over ending the pet.
// Engine thread only.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}
class PetNPCDelegate;
class VHLayer;
class VHSkeletonAnimation;

// The kind of a pet.
enum _npcType : int {
  kNpcNotWanted = 0,  // costs a point when hit
  kNpcWanted = 1,     // scores a point when hit
  kNpcBomb = 2,       // explodes, changes nothing
};

// Where a pet is in its life.
enum _npcState : int {
  kNpcRising = 0,
  kNpcUp = 1,
  kNpcHit = 2,
  kNpcSinking = 3,
};

class PetNPC : public engine::Ref {
 public:
  static constexpr float kDepth = 270;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kMinUpSeconds = 2.5f;
  static constexpr const char* kIdleAnimation = "aniIdle";
  static constexpr const char* kNotWantedSkeleton = "game/skeleton/p008/pet/pet01";
  static constexpr const char* kWantedSkeleton = "game/skeleton/p008/pet/pet%02i";
  static constexpr const char* kBombSkeleton = "game/skeleton/p008/boom/boom";

  // A pet of `kind` rising in `hole` (a layout node giving place, parent and
  // z-order), autoreleased. Null, with one log line, when the hole is null
  // or has no parent, or the skeleton cannot be read.
  static PetNPC* create(_npcType kind, engine::Node* hole, PetNPCDelegate* delegate);
  // The skeleton a kind uses; a wanted pet draws pet02 or pet03 from the
  // system's generator.
  static std::string skeletonFile(_npcType kind);

  PetNPC() = default;
  ~PetNPC() override;
  bool init(_npcType kind, engine::Node* hole, PetNPCDelegate* delegate);

  // Up (state 1), with a touch layer, and the world point inside that
  // layer's (0, 0, width, height).
  bool hitEnable(const engine::Vec2& worldPoint) const;

  virtual _npcState getstate() const { return m_state; }
  virtual void setstate(_npcState state) { m_state = state; }
  virtual int getlocationTag() const { return m_locationTag; }
  virtual void setlocationTag(int hole) { m_locationTag = hole; }
  virtual VHLayer* getTouchLayer() const { return m_touchLayer; }
  virtual void setTouchLayer(VHLayer* layer) { m_touchLayer = layer; }

  _npcType getType() const { return m_type; }
  VHSkeletonAnimation* getSkeleton() const { return m_skeleton.get(); }
  // Seconds of a named animation of the skeleton; 0 when it lacks it.
  float animationSeconds(const char* name) const;

 private:
  _npcState m_state = kNpcRising;
  int m_locationTag = 0;
  VHLayer* m_touchLayer = nullptr;
  _npcType m_type = kNpcWanted;
  engine::RefPtr<VHSkeletonAnimation> m_skeleton;
  PetNPCDelegate* m_delegate = nullptr;
};
