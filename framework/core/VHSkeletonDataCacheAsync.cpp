// The cache's background add: a skeleton task of the layout preloader.
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonDataCache.h"

void VHSkeletonDataCache::addSkeletonDataAsync(const char* json, const char* atlas, void* userData,
                                               const AsyncCallback& callback) {
  // Copied before the load starts, because the callback runs later, when the caller's pointer may
  // no longer be valid. A null atlas reaches the callback as an empty string, while the preloader
  // is still given the null itself.
  std::string atlasPath = atlas ? atlas : "";
  VHLayerJsonPreload::getInstance()->asyncPreloadSpine(json, atlas, userData,
                                                       [callback, atlasPath](const std::string& jsonPath, void* data) {
                                                         if (callback) callback(jsonPath, atlasPath, data);
                                                       });
}
