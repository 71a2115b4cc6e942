#pragma once
// Scenes that write their stage hooks into a journal as "frame name hook"
// lines, so the tests can compare whole sequences with a table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace carnival::test {

struct StageJournal {
  std::vector<std::string> lines;
  std::function<uint64_t()> frame;  // the fixture's frame number
  void add(const std::string& who, const std::string& what) {
    lines.push_back(std::to_string(frame ? frame() : 0) + " " + who + " " + what);
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

class JournalScene : public engine::Scene {
 public:
  static JournalScene* create(StageJournal* journal, const std::string& name) {
    auto* s = engine::createObject<JournalScene>();
    if (s) {
      s->m_journal = journal;
      s->m_name = name;
    }
    return s;
  }
  ~JournalScene() override {
    if (m_journal) m_journal->add(m_name, "destroyed");
  }
  void onEnter() override {
    Scene::onEnter();
    m_journal->add(m_name, "onEnter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    m_journal->add(m_name, "onEnterTransitionDidFinish");
    if (onDidFinish) onDidFinish();
  }
  void onExitTransitionDidStart() override {
    Scene::onExitTransitionDidStart();
    m_journal->add(m_name, "onExitTransitionDidStart");
  }
  void onExit() override {
    Scene::onExit();
    m_journal->add(m_name, "onExit");
  }
  void cleanup() override {
    Scene::cleanup();
    m_journal->add(m_name, "cleanup");
  }
  std::function<void()> onDidFinish;

 private:
  StageJournal* m_journal = nullptr;
  std::string m_name;
};

// An endless action that calls `probe` at each of its steps.
class ProbeAction : public engine::FiniteTimeAction {
 public:
  static ProbeAction* create(std::function<void()> probe) {
    auto* a = new ProbeAction();
    a->m_probe = std::move(probe);
    a->autorelease();
    return a;
  }
  ProbeAction* clone() const override { return create(m_probe); }
  ProbeAction* reverse() const override { return create(m_probe); }
  bool isDone() const override { return false; }
  void step(float) override { m_probe(); }

 private:
  std::function<void()> m_probe;
};

// An engine fixture whose journal is stamped with the fixture's frames.
class JournalFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.frame = [this] { return frame(); };
  }
  JournalScene* scene(const std::string& name) { return JournalScene::create(&journal, name); }

  StageJournal journal;
};

}  // namespace carnival::test
