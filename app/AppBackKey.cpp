/*
 * Builds nodes that run a callback on the back key's release, with an on/off switch and a
 * last-press time that such nodes share, so a press handled by one also holds off the others.
 */
#include "app/AppBackKey.h"

#include "bridge/VHUtils.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace {

bool s_enabled = true;
// The last press acted on; 0 before the first.
int64_t s_lastPressMs = 0;

}  // namespace

void AppBackKey::setBackKeyEnabled(bool enabled) { s_enabled = enabled; }

bool AppBackKey::isBackKeyEnabled() { return s_enabled; }

void AppBackKey::resetForTests() {
  s_enabled = true;
  s_lastPressMs = 0;
}

engine::Node* AppBackKey::createBackKey(std::function<void()> onBack) {
  engine::Node* node = engine::Node::create();
  if (!node) return nullptr;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = [node, onBack](engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK || !s_enabled) return;
    if (!VHUtils::isVisibleInParent(node)) return;
    const int64_t now = VHUtils::millisecond();
    // A release 800 ms after the last one is still dropped and one at 801 ms runs. If the clock
    // has gone backwards the release goes through, so the key does not stay dead until the clock
    // catches up.
    if (s_lastPressMs != 0 && now - s_lastPressMs <= kKeyIntervalMs && now >= s_lastPressMs) return;
    s_lastPressMs = now;
    // The callback may switch the scene and so release the node.
    node->retain();
    if (onBack) onBack();
    node->release();
  };
  node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return node;
}
