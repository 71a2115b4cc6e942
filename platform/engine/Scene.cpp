/*
 * Creates the scene's camera lazily and holds it with a retain that the destructor releases.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"

namespace engine {

Scene* Scene::create() { return createObject<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  fillWindow();
  return true;
}

Camera* Scene::getDefaultCamera() const {
  if (!m_defaultCamera) {
    m_defaultCamera = Camera::createDefault();
    // A failed creation leaves the pointer null, so the next call tries again.
    if (m_defaultCamera) m_defaultCamera->retain();
  }
  return m_defaultCamera;
}

Scene::~Scene() {
  if (m_defaultCamera) m_defaultCamera->release();
}

}  // namespace engine
