// The layout preloader: its events and callbacks on the engine thread, the
// order in which textures and skeleton data load, and its failures, all
// through the real workers and the texture cache's asynchronous load.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PreloaderFixture.h"
#include "engine/BackgroundWork.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace carnival::test {
namespace {

using Note = PreloadNote;

const char* kRoom = "preloader/room.json";
const char* kShelf = "preloader/shelf.json";

// What the room names that exists as a file ("gone.png" does not; the
// broken picture exists but cannot be decoded).
const std::vector<std::string> kRoomTextures = {
    "preloader/pics/broken.png",   "preloader/pics/go.png", "preloader/pics/go_down.png", "preloader/pics/wall.png",
    "preloader/pics/wall_lit.png", "skeleton/hero.png",     "skeleton/square.png"};

class PreloaderThreads : public PreloaderFixture {
 protected:
  void SetUp() override {
    PreloaderFixture::SetUp();
    for (const char* pic : {"preloader/pics/wall.png", "preloader/pics/wall_lit.png", "preloader/pics/go.png",
                            "preloader/pics/go_down.png", "preloader/pics/shelf.png"})
      putPicture(pic, 8, 8);
    putFile("res/preloader/pics/broken.png", "not a picture");
    putPicture("skeleton/hero.png", 64, 32);
    putPicture("skeleton/square.png", 4, 4);
  }

  static engine::Texture2D* cached(const std::string& path) {
    return engine::TextureCache::getInstance()->getTextureForKey(path);
  }
  static bool allCached(const std::vector<std::string>& paths) {
    return std::all_of(paths.begin(), paths.end(),
                       [](const std::string& p) { return p.find("broken") != std::string::npos || cached(p); });
  }
  static VHSkeletonData* record(const char* json) { return VHSkeletonDataCache::getInstance()->getSkeletonData(json); }

  size_t indexOf(const Note& note) const {
    return static_cast<size_t>(std::find(notes.begin(), notes.end(), note) - notes.begin());
  }
};

TEST_F(PreloaderThreads, LayoutWithNestedLayoutAndSkeletonsPairsEveryStartWithItsCompletion) {
  int tag = 0;
  preloader()->asyncPreload(kRoom, &tag, noting());
  // The start event is delivered before the call returns, and counted.
  ASSERT_EQ(notes, (std::vector<Note>{{Note::Start, &tag, ""}}));
  EXPECT_GE(preloader()->getTaskCount(), 1);
  EXPECT_TRUE(isCheckScheduled());

  // Skeleton data is read on a worker only once every texture the room
  // names has reported; the first frame that sees a record must find them.
  bool sawRecordEarly = false;
  ASSERT_TRUE(runUntilIdle([&] {
    if ((record("skeleton/hero.json") || record("skeleton/square.json")) && !allCached(kRoomTextures))
      sawRecordEarly = true;
  }));
  EXPECT_FALSE(sawRecordEarly);

  const Note roomCallback{Note::Callback, &tag, kRoom};
  const Note roomComplete{Note::Complete, &tag, ""};
  const Note shelfStart{Note::Start, nullptr, ""};
  const Note shelfComplete{Note::Complete, nullptr, ""};
  ASSERT_EQ(notes.size(), 5u) << ::testing::PrintToString(notes);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), roomCallback), 1);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), roomComplete), 1);
  // The nested layout is a task of its own: its own start and completion
  // with null data and no callback, independent of its parent's.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), shelfStart), 1);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), shelfComplete), 1);
  EXPECT_LT(indexOf(shelfStart), indexOf(shelfComplete));
  // The completion comes right after the callback.
  EXPECT_EQ(indexOf(roomComplete), indexOf(roomCallback) + 1);

  EXPECT_EQ(preloader()->getTaskCount(), 0);
  EXPECT_FALSE(isCheckScheduled());

  for (const std::string& path : kRoomTextures)
    EXPECT_EQ(cached(path) != nullptr, path.find("broken") == std::string::npos) << path;
  EXPECT_NE(cached("preloader/pics/shelf.png"), nullptr);
  // Both skeletons stored once, with their pages given textures on the
  // engine thread from the textures just preloaded.
  for (const char* json : {"skeleton/hero.json", "skeleton/square.json"}) {
    VHSkeletonData* r = record(json);
    ASSERT_NE(r, nullptr) << json;
    EXPECT_EQ(r->getReferenceCount(), 1u);
    EXPECT_TRUE(r->hasPageTextures()) << json;
  }
}

// With the workers held during frames and waited for between them (as the
// desktop host does), a preload takes a few frames, however slow the workers
// are.
TEST_F(PreloaderThreads, WaitedForBetweenFramesAPreloadTakesAFewFrames) {
  auto framesToIdle = [&] {
    engine::TextureCache::getInstance()->removeAllTextures();
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
    notes.clear();
    preloader()->asyncPreload(kRoom, nullptr, noting());
    for (int frame = 1; frame <= 200; ++frame) {
      if (!engine::BackgroundWork::waitIdle(10)) return -1;
      engine::BackgroundWork::holdWorkers(true);
      step();
      engine::BackgroundWork::holdWorkers(false);
      if (pending() == 0 && preloader()->getTaskCount() == 0) return frame;
    }
    return 0;
  };
  // A handful of frames, cold or warm: the background steps do not run on
  // into frames by how slow the workers are.
  for (int run = 0; run < 2; ++run) {
    const int frames = framesToIdle();
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 30);
  }
  EXPECT_EQ(engine::BackgroundWork::inFlight(), 0);
}

TEST_F(PreloaderThreads, WhatCannotBeReadStillCompletes) {
  struct Case {
    const char* what;
    const char* file;
    const char* atlas;  // null: a layout task
    const char* logLine;
  };
  const Case cases[] = {
      {"missing layout", "preloader/nowhere.json", nullptr, "not found"},
      {"malformed layout", "preloader/malformed.json", nullptr, "preloader/malformed.json"},
      {"no file at all", nullptr, nullptr, "not found"},
      {"layout that names nothing", "preloader/empty.json", nullptr, nullptr},
      {"missing skeleton", "skeleton/nobody.json", "skeleton/nobody.atlas", "create spine atlas failed"},
      {"skeleton with a missing json", "skeleton/nobody.json", "skeleton/hero.atlas",
       "create spine read skeleton data file error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notes.clear();
    platform::log::clearCapture();
    int tag = 0;
    if (c.atlas)
      preloader()->asyncPreloadSpine(c.file, c.atlas, &tag, noting());
    else
      preloader()->asyncPreload(c.file, &tag, noting());
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(notes,
              (std::vector<Note>{
                  {Note::Start, &tag, ""}, {Note::Callback, &tag, c.file ? c.file : ""}, {Note::Complete, &tag, ""}}));
    if (c.logLine) {
      EXPECT_TRUE(platform::log::contains("VHUtils", c.logLine));
    }
    if (c.atlas) {
      EXPECT_EQ(record(c.file), nullptr);
    }
    EXPECT_FALSE(isCheckScheduled());
  }
}

TEST_F(PreloaderThreads, AsyncSkeletonAddsOfOneSkeletonKeepOneRecord) {
  // Two adds at once race on the two workers; the cache keeps one record and
  // the other read is disposed (the sanitizer builds see any leak).
  std::vector<std::string> calls;
  auto note = [&](const std::string& json, const std::string& atlas, void* data) {
    calls.push_back(json + " " + atlas + (data ? " data" : ""));
  };
  int tag = 0;
  VHSkeletonDataCache* cache = VHSkeletonDataCache::getInstance();
  cache->addSkeletonDataAsync("skeleton/hero.json", "skeleton/hero.atlas", &tag, note);
  cache->addSkeletonDataAsync("skeleton/hero.json", "skeleton/hero.atlas", nullptr, note);
  cache->addSkeletonDataAsync("skeleton/hero.json", "skeleton/hero.atlas", &tag, nullptr);
  ASSERT_TRUE(runUntilIdle());

  // Both callbacks, in whichever order the workers finished.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"skeleton/hero.json skeleton/hero.atlas",
                                             "skeleton/hero.json skeleton/hero.atlas data"}));
  EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{Note::Start, &tag, ""}), 2);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{Note::Complete, &tag, ""}), 2);
  VHSkeletonData* r = record("skeleton/hero.json");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getReferenceCount(), 1u);
  EXPECT_TRUE(r->hasPageTextures());
}

TEST_F(PreloaderThreads, CallbackThatQueuesAnotherPreloadIsServed) {
  int first = 1, second = 2;
  preloader()->asyncPreload(kShelf, &first, [&](const std::string& file, void* data) {
    notes.push_back({Note::Callback, data, file});
    // The shelf's texture is cached by now: its reports come at once.
    preloader()->asyncPreload(kShelf, &second, noting());
  });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(notes, (std::vector<Note>{{Note::Start, &first, ""},
                                      {Note::Callback, &first, kShelf},
                                      {Note::Start, &second, ""},
                                      {Note::Complete, &first, ""},
                                      {Note::Callback, &second, kShelf},
                                      {Note::Complete, &second, ""}}));
  EXPECT_FALSE(isCheckScheduled());
}

TEST_F(PreloaderThreads, ManyLayoutsQueuedInOneFrameAllComplete) {
  // Both workers scan at once; results come back in whatever order they
  // finish, each start still matched by one completion with its data.
  std::vector<int> tags(24);
  for (size_t i = 0; i < tags.size(); ++i) {
    const char* file = i % 3 == 0 ? kRoom : i % 3 == 1 ? kShelf : "preloader/nowhere.json";
    preloader()->asyncPreload(file, &tags[i], noting());
  }
  EXPECT_EQ(preloader()->getTaskCount(), static_cast<int>(tags.size()));
  ASSERT_TRUE(runUntilIdle());
  for (int& tag : tags) {
    EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{Note::Start, &tag, ""}), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{Note::Complete, &tag, ""}), 1);
  }
  // One nested shelf per room, null data.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), Note{Note::Complete, nullptr, ""}), 8);
  EXPECT_EQ(record("skeleton/hero.json")->getReferenceCount(), 1u);
}

// The atlas scan runs on the workers; here on the test's own thread.
TEST_F(PreloaderThreads, AtlasScanFindsEveryPageWhoseImageExists) {
  putPicture("atlas/one.png", 4, 4);
  putPicture("atlas/two.png", 4, 4);
  struct Case {
    const char* what;
    const char* text;
    std::set<std::string> pages;
  };
  const Case cases[] = {
      {"pages after empty lines",
       "\none.png\nsize: 4,4\nregion\n  xy: 0, 0\n\ntwo.png\nsize: 4,4\n",
       {"atlas/one.png", "atlas/two.png"}},
      {"first line is a page", "one.png\nsize: 4,4\n\ntwo.png\n", {"atlas/one.png", "atlas/two.png"}},
      {"last page without a line feed", "\none.png\nsize: 4,4\n\ntwo.png", {"atlas/one.png", "atlas/two.png"}},
      {"carriage returns", "\r\none.png\r\nsize: 4,4\r\n\r\ntwo.png\r\n", {"atlas/one.png", "atlas/two.png"}},
      {"page without its image", "\nthree.png\nsize: 4,4\n\none.png\n", {"atlas/one.png"}},
      {"region lines are no pages", "\none.png\ntwo.png\n", {"atlas/one.png"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putFile("res/atlas/pages.atlas", c.text);
    PreloadJsonResourceInfo info;
    EXPECT_TRUE(VHLayerJsonPreload::parseAtlasFile("atlas/pages.atlas", &info));
    EXPECT_EQ(info.textures, c.pages);
  }
  PreloadJsonResourceInfo info;
  EXPECT_TRUE(VHLayerJsonPreload::parseAtlasFile("atlas/missing.atlas", &info));
  EXPECT_TRUE(info.textures.empty());
}

}  // namespace
}  // namespace carnival::test
