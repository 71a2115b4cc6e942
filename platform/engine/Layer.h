#pragma once
// The plain layer: a node as large as the window, positioned by its
// bottom-left corner (the anchor is ignored for positioning). It handles no
// touches; the framework's layers add that.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

}  // namespace engine
