#pragma once
#include "engine/Node.h"

namespace engine {

class Camera;

// The root of what the director shows. Its content size is the window size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  ~Scene() override;

  // Follows the director's projection (see Camera.h); made on first use.
  Camera* getDefaultCamera() const;

 private:
  mutable Camera* m_defaultCamera = nullptr;  // retained
};

}  // namespace engine
