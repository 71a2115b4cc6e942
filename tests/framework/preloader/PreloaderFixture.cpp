/*
 * Records the preloader's start and completion events and its callbacks in one list of notes, and
 * tells from that list when the work is over. SetUp registers two listeners that append to the
 * list which callbacks from noting() also fill. The idle test needs both that list and the
 * preloader's own task count. TearDown runs frames until idle while the listeners are still in
 * place, then removes them, because they hold this fixture's pointer.
 */
#include "PreloaderFixture.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace carnival::test {

std::ostream& operator<<(std::ostream& out, const PreloadNote& note) {
  // Indexed by kind, so the order must match the Kind enum.
  static const char* names[] = {"start", "callback", "complete"};
  out << names[note.kind] << "(" << note.data;
  if (!note.file.empty()) out << ", " << note.file;
  return out << ")";
}

void PreloaderFixture::SetUp() {
  EngineFixture::SetUp();
  files->setSearchPaths({scratch() + "res/", "tests/fixtures/"});
  // The cache is a singleton; records from an earlier test would otherwise still be found.
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  engine::EventDispatcher* events = director()->getEventDispatcher();
  m_onStart = events->addCustomEventListener(VHLayerJsonPreload::kStartNotification, [this](engine::EventCustom* e) {
    notes.push_back({PreloadNote::Start, e->getUserData(), ""});
  });
  m_onComplete =
      events->addCustomEventListener(VHLayerJsonPreload::kCompleteNotification, [this](engine::EventCustom* e) {
        notes.push_back({PreloadNote::Complete, e->getUserData(), ""});
      });
}

void PreloaderFixture::TearDown() {
  // Whatever a failed test left running ends before the engine goes.
  runUntilIdle();
  director()->getEventDispatcher()->removeEventListener(m_onStart);
  director()->getEventDispatcher()->removeEventListener(m_onComplete);
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  EngineFixture::TearDown();
}

VHLayerJsonPreload::Callback PreloaderFixture::noting() {
  return [this](const std::string& file, void* data) { notes.push_back({PreloadNote::Callback, data, file}); };
}

int PreloaderFixture::pending() const {
  // Start, start, complete gives 1: a nested layout still counts as open.
  int count = 0;
  for (const PreloadNote& note : notes)
    count += note.kind == PreloadNote::Start ? 1 : note.kind == PreloadNote::Complete ? -1 : 0;
  return count;
}

bool PreloaderFixture::idle() const { return pending() == 0 && preloader()->getTaskCount() == 0; }

// Over the 20000 rounds of runUntilIdle these sleeps alone add up to at least 10 s.
void PreloaderFixture::pause() const { std::this_thread::sleep_for(std::chrono::microseconds(500)); }

bool PreloaderFixture::isCheckScheduled() const {
  return director()->getScheduler()->isScheduled("onCheckPreloadTimer", preloader());
}

void PreloaderFixture::putPicture(const std::string& relative, int w, int h) {
  // Four bytes a pixel, so 8 x 8 takes 256.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0xC0);
  engine::Image picture;
  ASSERT_TRUE(picture.initWithRawData(pixels.data(), pixels.size(), w, h, true, true));
  putFile("res/" + relative, "");  // makes the folders
  ASSERT_TRUE(picture.saveToFile(scratch() + "res/" + relative, false));
}

}  // namespace carnival::test
