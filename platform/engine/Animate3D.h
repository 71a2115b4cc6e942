#pragma once
// Plays a span of an Animation3D on a 3D sprite: `duration` seconds from the
// time `from`, moving the sprite's model nodes. A finite action: repeat it
// with Repeat or RepeatForever like any other. On a target that is no 3D
// sprite it does nothing. When it stops the model keeps its last pose.
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Ref.h"

namespace engine {

class Animation3D;

class Animate3D : public ActionInterval {
 public:
  // The whole animation.
  static Animate3D* create(Animation3D* animation);
  // Null for a null animation.
  static Animate3D* create(Animation3D* animation, float from, float duration);
  bool init(Animation3D* animation, float from, float duration);

  Animate3D* clone() const override;
  // Plays the same span again: a model's animation has no natural reverse.
  Animate3D* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  Animation3D* getAnimation() const { return m_animation.get(); }
  float getStartTime() const { return m_from; }

 private:
  RefPtr<Animation3D> m_animation;
  float m_from = 0;
  // The target's model node of each channel (-1: none).
  std::vector<int> m_nodes;
};

}  // namespace engine
