#pragma once
// Loads what a layout file names (textures, nested layouts, skeleton data)
// in the background before the layout is built.
//
// Two worker threads take tasks from one queue, read and scan the files and
// put results on one result queue; they also read skeleton data into the
// skeleton data cache (VHSkeletonDataCache, under its mutex). They never
// make a GL texture, call back, post an event or touch the task count.
// Everything else runs on the engine (GL) thread: a per-frame check takes one
// result at a time off the result queue, loads its textures through the
// texture cache's asynchronous load, hands its skeletons to a worker once
// every texture has reported (failures count like successes), gives the
// skeletons' atlas pages their textures and calls back.
//
// Events: "AsyncPreloadStartNotification" is posted before a task is queued,
// for asyncPreload(file), asyncPreloadSpine and every nested layout (with
// null data), never for the internal skeleton batches. Each start is matched
// by exactly one "AsyncPreloadCompleteNotification" with the same data,
// posted right after the task's callback. The task count falls when the
// engine thread takes a result off the result queue, not at completion, so
// a caller waiting for everything counts the two events.
//
// Ownership: the preloader owns every queued task and result until it has
// called back for it. Callbacks run on the engine thread and may queue new
// preloads. The single instance and its workers live for the whole run.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Ref.h"
#include "framework/core/PreloadInfo.h"

namespace engine {
class Texture2D;
}
namespace skeleton {
class Json;
}

class VHLayerJsonPreload : public engine::Ref {
 public:
  using Callback = PreloadInfo::Callback;

  static constexpr const char* kStartNotification = "AsyncPreloadStartNotification";
  static constexpr const char* kCompleteNotification = "AsyncPreloadCompleteNotification";

  // The single preloader, made with its two workers on first use (engine
  // thread).
  static VHLayerJsonPreload* getInstance();

  // Engine thread. Posts the start event with `userData` (listeners run at
  // once, before the task exists), then queues a layout task. A null or
  // missing file still completes, with its callback and completion event.
  void asyncPreload(const char* file, void* userData, const Callback& callback);
  // The same for one skeleton: its atlas pages load as textures, then its
  // data goes into the skeleton data cache; the callback gets `json`.
  void asyncPreloadSpine(const char* json, const char* atlas, void* userData, const Callback& callback);
  // Queues a prepared task without any event (skeleton batches).
  void asyncPreload(PreloadInfo task);
  // Tasks queued and not yet taken back off the result queue.
  int getTaskCount() const { return m_taskCount; }

  // Adds the pages of the atlas at `atlas` whose image files exist to the
  // result's textures. Any thread. Always true.
  static bool parseAtlasFile(const std::string& atlas, PreloadJsonResourceInfo* info);
  // The preload scan of the layout file `file` into `info`: reads the file,
  // hands the tree to its format's scan and disposes it. Any thread. A file
  // that cannot be read or parsed leaves `info` empty.
  static void scanLayoutFile(const std::string& file, PreloadJsonResourceInfo* info);

 private:
  VHLayerJsonPreload();
  ~VHLayerJsonPreload() override = default;

  // ---- workers ----
  void parseJsonThreadRun();
  std::unique_ptr<PreloadJsonResourceInfo> parseJson(PreloadInfo task);
  std::unique_ptr<PreloadJsonResourceInfo> parseSpineJson(PreloadInfo task);
  static std::unique_ptr<PreloadJsonResourceInfo> loadSkeletonBatch(PreloadInfo task);
  void handOn(std::unique_ptr<PreloadJsonResourceInfo> result);

  // ---- engine thread ----
  void onCheckPreloadTimer(float);
  void onAsyncLoadImageCallback(engine::Texture2D* texture);
  void onAsyncLoadImageFailCallback();
  void onAsyncLoadImageAllCompleted(float);
  void onTextureReported();
  void doCallback(std::unique_ptr<PreloadJsonResourceInfo> result);

  std::deque<PreloadInfo> m_tasks;
  std::deque<std::unique_ptr<PreloadJsonResourceInfo>> m_results;
  std::mutex m_taskMutex;
  std::mutex m_resultMutex;
  std::mutex m_wakeMutex;
  std::condition_variable m_wakeUp;
  std::vector<std::thread> m_workers;

  // Engine thread only.
  int m_taskCount = 0;
  bool m_busy = false;
  int m_loadedTextures = 0;
  std::unique_ptr<PreloadJsonResourceInfo> m_current;
};
