#pragma once
// A fresh bridge over a fresh engine and Java side, with a recorder of the
// custom events the bridge posts.
#include <string>
#include <vector>

#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Value.h"
#include "support/JavaSideFixture.h"

namespace carnival::test {

class BridgeFixture : public JavaSideFixture {
 protected:
  void SetUp() override { JavaSideFixture::SetUp(); }
  void TearDown() override { JavaSideFixture::TearDown(); }

  struct Posted {
    std::string name;
    std::string data;
    uint64_t frame;  // the director's frame count when it arrived
  };
  enum class Payload { VALUE, C_TEXT };
  // Records every event of `name`, reading its data as the kind given.
  void listen(const std::string& name, Payload kind = Payload::VALUE) {
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        name, [this, name, kind](engine::EventCustom* event) {
          std::string data;
          if (kind == Payload::VALUE) {
            data = static_cast<engine::Value*>(event->getUserData())->asString();
          } else {
            data = static_cast<const char*>(event->getUserData());
          }
          posted.push_back({name, data, engine::Director::getInstance()->getTotalFrames()});
        });
  }
  std::vector<Posted> posted;

  // The Java side calls the native entry now (the engine thread).
  void javaCalls(int type, const std::string& text, int code) { javaSide().deliver({type, text, code}); }
};

}  // namespace carnival::test
