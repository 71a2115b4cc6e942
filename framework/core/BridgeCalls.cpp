#include "framework/core/BridgeCalls.h"

// Stand-in bodies until the bridge's façade is part of the build; each keeps
// the façade's documented behaviour so callers see no change when they are
// replaced by the VHUtils calls.
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace vhcore {

int64_t millisecond() { return engine::Clock::wallMillis(); }

bool isVisibleInParent(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return node != nullptr;
}

std::string stringAddInt(const char* text, int n) { return std::string(text ? text : "") + std::to_string(n); }

int randomInt(int n) { return n == 0 ? 0 : std::rand() % n; }

engine::Vec2 nodeToWorldScale(engine::Node* node) {
  engine::Vec2 s(1, 1);
  for (engine::Node* n = node; n; n = n->getParent()) {
    s.x *= n->getScaleX();
    s.y *= n->getScaleY();
  }
  return s;
}

engine::Vec2 nodeToWorldRotationXY(engine::Node* node) {
  engine::Vec2 r;
  for (engine::Node* n = node; n; n = n->getParent()) {
    r.x += n->getRotationSkewX();
    r.y += n->getRotationSkewY();
  }
  return r;
}

float nodeToWorldRotation(engine::Node* node) { return nodeToWorldRotationXY(node).x; }

void stopEffect(unsigned int) {}

}  // namespace vhcore
