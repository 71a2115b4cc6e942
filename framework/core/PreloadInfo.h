#pragma once
// One background preload task and its result. The layout readers' preload
// scans fill a result's textures, skeletons and nested layouts; the
// preloader owns tasks and results and consumes them.
#include <functional>
#include <map>
#include <set>
#include <string>

struct PreloadJsonResourceInfo;

struct PreloadInfo {
  using Callback = std::function<void(const std::string& file, void* userData)>;

  // The layout file of a layout task, the skeleton JSON of a skeleton task,
  // empty for a skeleton batch.
  std::string file;
  // Non-empty only for a skeleton task.
  std::string atlasFile;
  void* userData = nullptr;
  Callback callback;
  // The result whose skeletons a skeleton batch loads; null otherwise.
  PreloadJsonResourceInfo* batch = nullptr;
};

struct PreloadJsonResourceInfo {
  PreloadInfo task;
  // All ordered by byte-wise comparison.
  std::set<std::string> textures;
  std::map<std::string, std::string> skeletons;  // skeleton JSON -> atlas
  std::set<std::string> nestedLayouts;
  bool done = false;
};

// The atlas scan: adds the page images of `atlasFile` that exist to the
// result's textures. Always true (a missing atlas adds nothing).
bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info);
