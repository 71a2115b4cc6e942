#include "framework/core/VHSkeletonDataCache.h"

#include <vector>

#include "bridge/VHLog.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonTextureLoader.h"

VHSkeletonDataCache* VHSkeletonDataCache::getInstance() {
  // Lives for the whole run; a static local makes exactly one even when a
  // worker and the engine thread ask at the same moment.
  static VHSkeletonDataCache* instance = new VHSkeletonDataCache();
  return instance;
}

VHSkeletonDataCache::VHSkeletonDataCache() { VHSkeletonTextureLoader::install(); }

VHSkeletonDataCache::~VHSkeletonDataCache() { removeAllSkeletonData(); }

VHSkeletonData* VHSkeletonDataCache::addSkeletonData(const char* json, const char* atlas) {
  if (!json || !atlas) {
    vhlog::debug("create spine atlas failed: %s, %s", json ? json : "(null)", atlas ? atlas : "(null)");
    return nullptr;
  }
  if (VHSkeletonData* cached = getSkeletonData(json)) return cached;

  // Read without the lock, so look-ups go on meanwhile.
  VHSkeletonData* fresh = VHSkeletonData::createFromFiles(json, atlas);
  if (!fresh) return nullptr;

  VHSkeletonData* stored;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    stored = m_records.emplace(json, fresh).first->second;
  }
  // Lost a race with another reader of the same path: the stored record may
  // already be in use, so it stays. The fresh one was never shared and has
  // no page textures, so it is disposed here whatever the thread, without
  // going through its count.
  if (stored != fresh) delete fresh;
  return stored;
}

VHSkeletonData* VHSkeletonDataCache::getSkeletonData(const std::string& json) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto found = m_records.find(json);
  return found == m_records.end() ? nullptr : found->second;
}

void VHSkeletonDataCache::removeSkeletonData(const std::string& json) {
  VHSkeletonData* record = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_records.find(json);
    if (found == m_records.end()) return;
    record = found->second;
    m_records.erase(found);
  }
  record->release();
}

void VHSkeletonDataCache::removeUnusedSkeletonData() {
  std::vector<VHSkeletonData*> unused;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_records.begin(); it != m_records.end();) {
      if (it->second->getReferenceCount() == 1) {
        unused.push_back(it->second);
        it = m_records.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Disposed outside the lock: page textures go back to the engine meanwhile.
  for (VHSkeletonData* record : unused) record->release();
}

void VHSkeletonDataCache::removeAllSkeletonData() {
  std::map<std::string, VHSkeletonData*> all;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    all.swap(m_records);
  }
  for (auto& entry : all) entry.second->release();
}
