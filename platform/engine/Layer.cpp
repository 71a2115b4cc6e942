/*
 * Sets up a plain layer by running the node's init first and then calling fillWindow().
 */
#include "engine/Layer.h"

namespace engine {

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  fillWindow();
  return true;
}

}  // namespace engine
