#pragma once
// An engine whose search paths look first in the scratch folder's "res/"
// (generated page and layout pictures) and then in tests/fixtures/ (layouts
// and skeletons), with a recorder of the preloader's events and callbacks.
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "support/EngineFixture.h"

namespace carnival::test {

// One thing that happened, in the order seen on the engine thread.
struct PreloadNote {
  enum Kind { Start, Callback, Complete } kind;
  void* data;
  std::string file;  // callbacks only
  bool operator==(const PreloadNote& o) const { return kind == o.kind && data == o.data && file == o.file; }
};
std::ostream& operator<<(std::ostream& out, const PreloadNote& note);

class PreloaderFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  VHLayerJsonPreload* preloader() const { return VHLayerJsonPreload::getInstance(); }

  // A callback that notes itself.
  VHLayerJsonPreload::Callback noting();
  // Starts minus completions seen so far.
  int pending() const;
  // Runs frames (letting the texture loader and the workers work between
  // them) until every start has completed and no task is counted; `perFrame`
  // runs after each frame. False when that has not happened within a
  // generous wall-clock bound.
  template <typename F>
  bool runUntilIdle(F perFrame);
  bool runUntilIdle() {
    return runUntilIdle([] {});
  }
  bool isCheckScheduled() const;
  // A w x h picture saved as PNG at scratch()/res/relative.
  void putPicture(const std::string& relative, int w, int h);

  std::vector<PreloadNote> notes;

 private:
  bool idle() const;
  void pause() const;
  engine::EventListenerCustom* m_onStart = nullptr;
  engine::EventListenerCustom* m_onComplete = nullptr;
};

template <typename F>
bool PreloaderFixture::runUntilIdle(F perFrame) {
  for (int i = 0; i < 20000; ++i) {
    step();
    perFrame();
    if (idle()) return true;
    pause();
  }
  return false;
}

}  // namespace carnival::test
