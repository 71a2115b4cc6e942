#pragma once
#include "engine/Node.h"

namespace engine {

// The root of what the director shows. Its content size is the window size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
