#pragma once
// The process-wide cache of skeleton data records, one per skeleton JSON
// path (as given, compared byte by byte). Each entry holds one reference on
// its record; a failed load leaves no entry.
//
// Threads: the engine thread calls everything; the layout preloader's
// workers call getInstance, addSkeletonData and getSkeletonData only. The
// mutex guards the map, never file reading. Reference counts change on the
// engine thread only: workers create records and insert them, nothing more.
//
// Records come back without page textures when they were read here; the
// engine thread calls VHSkeletonData::loadPageTextures before drawing.
// Returned records are not retained for the caller: retain what you keep.
#include <functional>
#include <map>
#include <mutex>
#include <string>

class VHSkeletonData;

class VHSkeletonDataCache {
 public:
  using AsyncCallback = std::function<void(const std::string& json, const std::string& atlas, void* userData)>;

  // The single cache, made on first use by whichever thread asks first. It
  // installs the runtime's engine hooks (VHSkeletonTextureLoader) when made.
  static VHSkeletonDataCache* getInstance();

  VHSkeletonDataCache();
  // Drops the cache's reference on every record (engine thread).
  virtual ~VHSkeletonDataCache();
  VHSkeletonDataCache(const VHSkeletonDataCache&) = delete;
  VHSkeletonDataCache& operator=(const VHSkeletonDataCache&) = delete;

  // The cached record of `json`, or one read now from `json` and `atlas` and
  // stored. The atlas path of a cached record is not compared. When another
  // thread stored the same path while this one was reading, the stored
  // record is kept and returned, and the one read here is disposed. Null
  // (one log line) when the skeleton cannot be read; nothing is stored.
  VHSkeletonData* addSkeletonData(const char* json, const char* atlas);
  // Loads the record in the background through the layout preloader
  // (VHLayerJsonPreload: its start and completion events carry `userData`)
  // and calls back on the engine thread, loaded or not; look the record up
  // with getSkeletonData. Engine thread.
  void addSkeletonDataAsync(const char* json, const char* atlas, void* userData, const AsyncCallback& callback);
  // Look-up only; null when absent.
  VHSkeletonData* getSkeletonData(const std::string& json);
  // Drops the entry and the cache's reference; nodes keep theirs. Engine thread.
  void removeSkeletonData(const std::string& json);
  // Drops every entry that only the cache holds. Engine thread.
  void removeUnusedSkeletonData();
  // Drops every entry. Engine thread.
  void removeAllSkeletonData();

 private:
  std::mutex m_mutex;
  std::map<std::string, VHSkeletonData*> m_records;
};
