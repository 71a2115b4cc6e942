#pragma once
// A running scene to put mixin nodes on, and a journal of the callbacks
// they report. Touches go through the director's dispatcher (support/Input.h).
#include <string>
#include <vector>

#include "TouchNode.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"
#include "support/Input.h"

namespace carnival::test {

class MixinFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // A 100 x 100 node with its lower left corner at `corner` in `parent`
  // (the scene by default).
  TouchNode* addTouchNode(const engine::Vec2& corner, engine::Node* parent = nullptr, int z = 0);

  // Callbacks that write to the journal, each entry prefixed by `who`
  // ("" for none). Setting click or move callbacks turns those switches on.
  void recordTouch(TouchNode* node, const std::string& who = "");
  void recordClicks(TouchNode* node, const std::string& who = "");
  void recordMoves(TouchNode* node, const std::string& who = "");
  void note(const std::string& entry) { m_journal.push_back(entry); }
  // The entries so far, space separated; the journal starts again.
  std::string journal();

 private:
  engine::Scene* m_scene = nullptr;
  std::vector<std::string> m_journal;
};

}  // namespace carnival::test
