#include "engine/Scene.h"

namespace engine {

Scene* Scene::create() { return createObject<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  fillWindow();
  return true;
}

}  // namespace engine
