/*
 * Sets up a running scene for each test and turns the callbacks of mixin nodes into words in a
 * journal. Tests add nodes to the scene, attach recorders to them, send touches and compare the
 * journal with an expected string. The recorders write in the order in which the callbacks fire,
 * so one string checks both what happened and when. Reading the journal empties it.
 */
#include "MixinFixture.h"

namespace carnival::test {

using engine::Node;

void MixinFixture::SetUp() {
  EngineFixture::SetUp();
  m_scene = runScene(engine::Scene::create());
}

void MixinFixture::TearDown() {
  EngineFixture::TearDown();
  // Fingers left down by a test must not reach the next one.
  VHBase::globalMovingTouchId = -1;
}

// SetUp must have run, since the scene is the default parent. The parent owns the node, so the
// returned pointer is good only while something keeps the node alive.
TouchNode* MixinFixture::addTouchNode(const engine::Vec2& corner, Node* parent, int z) {
  TouchNode* node = TouchNode::create();
  node->setPosition(corner);
  (parent ? parent : m_scene)->addChild(node, z);
  return node;
}

namespace {
std::string prefixed(const std::string& who, const char* what) { return who.empty() ? what : who + ":" + what; }
}  // namespace

// The touch-able callback has to return true, or the node would refuse the touch it is meant to
// record.
void MixinFixture::recordTouch(TouchNode* node, const std::string& who) {
  node->setOnTouchAble([this, who](Node*, VHTouchEvent*) {
    note(prefixed(who, "touchAble"));
    return true;
  });
  node->setOnTouchEnded([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "touchEnded")); });
  node->setOnTouchCancelled([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "touchCancelled")); });
  node->setOnSelected([this, who](Node*, bool selected) { note(prefixed(who, selected ? "selected" : "unselected")); });
}

void MixinFixture::recordClicks(TouchNode* node, const std::string& who) {
  node->setOnClick([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "click")); });
  node->setOnDoubleClick([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "dblClick")); });
}

// Returning true from the will-move callback lets the move go ahead.
void MixinFixture::recordMoves(TouchNode* node, const std::string& who) {
  node->setOnWillMoveTo([this, who](Node*, VHTouchEvent*) {
    note(prefixed(who, "willMove"));
    return true;
  });
  node->setOnMoving([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "moving")); });
  node->setOnMoveEnded([this, who](Node*, VHTouchEvent*) { note(prefixed(who, "moveEnded")); });
}

// Entries are joined without a leading space, so an empty journal gives "".
std::string MixinFixture::journal() {
  std::string out;
  for (const std::string& e : m_journal) out += (out.empty() ? "" : " ") + e;
  m_journal.clear();
  return out;
}

}  // namespace carnival::test
