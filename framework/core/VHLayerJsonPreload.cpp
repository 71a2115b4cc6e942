#include "framework/core/VHLayerJsonPreload.h"

#include <utility>

#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace {

const char* const kCheckKey = "onCheckPreloadTimer";
const char* const kAllLoadedKey = "onAsyncLoadImageAllCompleted";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void post(const char* name, void* userData) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

}  // namespace

// The scan lives with the layout readers, which run it from their own scans.
bool VHLayerJsonPreload::parseAtlasFile(const std::string& atlas, PreloadJsonResourceInfo* info) {
  return ::parseAtlasFile(atlas, info);
}

// ---- queuing (engine thread) ---------------------------------------------------

VHLayerJsonPreload* VHLayerJsonPreload::getInstance() {
  // Never destroyed: its workers run until the process ends.
  static VHLayerJsonPreload* instance = new VHLayerJsonPreload();
  return instance;
}

VHLayerJsonPreload::VHLayerJsonPreload() {
  for (int i = 0; i < 2; ++i) m_workers.emplace_back([this] { parseJsonThreadRun(); });
}

void VHLayerJsonPreload::asyncPreload(const char* file, void* userData, const Callback& callback) {
  post(kStartNotification, userData);
  PreloadInfo task;
  task.file = file ? file : "";
  task.userData = userData;
  task.callback = callback;
  asyncPreload(std::move(task));
}

void VHLayerJsonPreload::asyncPreloadSpine(const char* json, const char* atlas, void* userData,
                                           const Callback& callback) {
  post(kStartNotification, userData);
  PreloadInfo task;
  task.file = json ? json : "";
  task.atlasFile = atlas ? atlas : "";
  task.userData = userData;
  task.callback = callback;
  asyncPreload(std::move(task));
}

void VHLayerJsonPreload::asyncPreload(PreloadInfo task) {
  {
    std::lock_guard<std::mutex> lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
    engine::BackgroundWork::begin();
  }
  {
    // Taken around the signal so that a worker between its emptiness test
    // and its wait still hears it.
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wakeUp.notify_one();
  }
  ++m_taskCount;
  // Scheduled exactly while tasks are counted. Asked of the scheduler rather
  // than read off the count, so that a fresh director (tests) gets it too.
  engine::Scheduler* s = scheduler();
  if (!s->isScheduled(kCheckKey, this))
    s->schedule([this](float dt) { onCheckPreloadTimer(dt); }, this, 0, false, kCheckKey);
}

// ---- workers -------------------------------------------------------------------

void VHLayerJsonPreload::parseJsonThreadRun() {
  for (;;) {
    PreloadInfo task;
    {
      // Lock order: wake-up mutex, then task mutex.
      std::unique_lock<std::mutex> wake(m_wakeMutex);
      std::unique_lock<std::mutex> tasks(m_taskMutex);
      if (m_tasks.empty()) {
        tasks.unlock();
        m_wakeUp.wait(wake);  // spurious wake-ups just test again
        continue;
      }
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }  // task mutex released first, then the wake-up mutex
    engine::BackgroundWork::workerGate();

    if (task.batch) {
      handOn(loadSkeletonBatch(std::move(task)));
    } else if (!task.atlasFile.empty()) {
      handOn(parseSpineJson(std::move(task)));
    } else {
      handOn(parseJson(std::move(task)));
    }
    engine::BackgroundWork::end();
  }
}

std::unique_ptr<PreloadJsonResourceInfo> VHLayerJsonPreload::parseJson(PreloadInfo task) {
  auto result = std::make_unique<PreloadJsonResourceInfo>();
  result->task = std::move(task);
  scanLayoutFile(result->task.file, result.get());
  return result;
}

std::unique_ptr<PreloadJsonResourceInfo> VHLayerJsonPreload::parseSpineJson(PreloadInfo task) {
  auto result = std::make_unique<PreloadJsonResourceInfo>();
  result->task = std::move(task);
  parseAtlasFile(result->task.atlasFile, result.get());
  result->skeletons.emplace(result->task.file, result->task.atlasFile);
  return result;
}

std::unique_ptr<PreloadJsonResourceInfo> VHLayerJsonPreload::loadSkeletonBatch(PreloadInfo task) {
  // The batch task carries its result; the task itself ends here.
  std::unique_ptr<PreloadJsonResourceInfo> result(task.batch);
  VHSkeletonDataCache* cache = VHSkeletonDataCache::getInstance();
  // Failures are logged by the cache and otherwise ignored.
  for (const auto& skeleton : result->skeletons)
    cache->addSkeletonData(skeleton.first.c_str(), skeleton.second.c_str());
  result->done = true;
  return result;
}

void VHLayerJsonPreload::handOn(std::unique_ptr<PreloadJsonResourceInfo> result) {
  std::lock_guard<std::mutex> lock(m_resultMutex);
  m_results.push_back(std::move(result));
}

// ---- engine thread -------------------------------------------------------------

void VHLayerJsonPreload::onCheckPreloadTimer(float) {
  if (m_busy) return;  // one result's textures at a time
  std::unique_ptr<PreloadJsonResourceInfo> result;
  {
    std::lock_guard<std::mutex> lock(m_resultMutex);
    if (m_results.empty()) return;
    result = std::move(m_results.front());
    m_results.pop_front();
  }

  // Nested layouts are tasks of their own, with their own events.
  std::set<std::string> nested;
  nested.swap(result->nestedLayouts);
  for (const std::string& path : nested) asyncPreload(path.c_str(), nullptr, Callback());

  if (result->done) {
    doCallback(std::move(result));
  } else {
    m_loadedTextures = 0;
    m_busy = true;
    m_current = std::move(result);
    if (m_current->textures.empty()) {
      onTextureReported();
    } else {
      // Reports may come at once, inside the call, for cached textures; they
      // only count and schedule, so the walk stays valid.
      engine::TextureCache* textures = engine::TextureCache::getInstance();
      for (const std::string& path : m_current->textures)
        textures->addImageAsync(
            path, [this](engine::Texture2D* t) { onAsyncLoadImageCallback(t); },
            [this] { onAsyncLoadImageFailCallback(); });
    }
  }

  if (--m_taskCount <= 0) {
    m_taskCount = 0;
    scheduler()->unschedule(kCheckKey, this);
  }
}

void VHLayerJsonPreload::onAsyncLoadImageCallback(engine::Texture2D*) { onTextureReported(); }

void VHLayerJsonPreload::onAsyncLoadImageFailCallback() { onTextureReported(); }

void VHLayerJsonPreload::onTextureReported() {
  ++m_loadedTextures;
  if (!m_current || m_loadedTextures < static_cast<int>(m_current->textures.size())) return;
  // Next tick, once.
  scheduler()->schedule([this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, 0, 0, 0, false, kAllLoadedKey);
}

void VHLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
  std::unique_ptr<PreloadJsonResourceInfo> result = std::move(m_current);
  m_busy = false;
  if (!result) return;
  if (!result->skeletons.empty()) {
    // The pages have reported: now a worker may read the skeletons.
    PreloadInfo batch;
    batch.batch = result.release();
    asyncPreload(std::move(batch));
  } else {
    doCallback(std::move(result));
  }
}

void VHLayerJsonPreload::doCallback(std::unique_ptr<PreloadJsonResourceInfo> result) {
  // The workers read the skeletons without page textures; the pages get
  // theirs here, on the GL thread, from the textures just preloaded.
  VHSkeletonDataCache* cache = VHSkeletonDataCache::getInstance();
  for (const auto& skeleton : result->skeletons)
    if (VHSkeletonData* record = cache->getSkeletonData(skeleton.first)) record->loadPageTextures();

  PreloadInfo& task = result->task;
  if (task.callback) {
    std::string file = task.file;
    task.callback(file, task.userData);
  }
  post(kCompleteNotification, task.userData);
}
