#pragma once
// Resource and writable-folder access.
//
// Relative names resolve through the search paths, front first (the language
// folder is inserted in front at launch), then the resource root; absolute
// names are used as they are. Found look-ups are cached until the search
// paths change, a file is removed or renamed here, or purgeCachedEntries.
// Every method is safe to call from the layout preloader's worker threads;
// the instance itself lives until resetInstance (tests only, with no worker
// running).
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Value.h"

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();
  // Back to a fresh instance: no search paths, default folders. Tests only.
  static void resetInstance();

  // Search paths end in '/'; relative ones are taken below the resource root.
  void setSearchPaths(const std::vector<std::string>& paths);
  std::vector<std::string> getSearchPaths() const;
  void addSearchPath(const std::string& path, bool front = false);
  // The folder relative search paths start from (default: the working folder).
  void setResourceRoot(const std::string& folder);
  std::string getResourceRoot() const;

  // The full path of an existing file or folder, or "" when none is found
  // (an absolute name comes back unchanged when it exists).
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  bool isDirectoryExist(const std::string& name) const;
  bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

  // Empty on a missing file (one log line).
  std::string getStringFromFile(const std::string& name) const;
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;

  // Writes go to the given full path through a temporary file in the same
  // folder ("<file>.tmp.XXXXXX") that is flushed and renamed over, so a crash
  // never leaves a torn file.
  bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
  bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
  // Removes the temporaries that killed writes of the file left beside it,
  // sparing those of writes running in this process; answers how many went.
  // Every write does it first, and so does every read of a file in the
  // writable folder; savers may call it when they open their file.
  int removeTemporaryLeftovers(const std::string& fullPath) const;

  // Folders end in '/', created on first use. Defaults: $XDG_DATA_HOME/carnival/
  // (or ~/.local/share/carnival/) and a per-process folder in /tmp.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& folder);
  std::string getTemporaryPath() const;
  void setTemporaryPath(const std::string& folder);

  bool removeFile(const std::string& fullPath) const;
  bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
  bool createDirectory(const std::string& fullPath) const;
  bool removeDirectory(const std::string& fullPath) const;
  // Names (not paths) of the entries of a folder, sorted; empty when missing.
  std::vector<std::string> listFiles(const std::string& folder) const;
  int64_t getFileSize(const std::string& name) const;

  // XML property lists (see PlistReader/PlistWriter). Malformed or missing
  // files give an empty result and one log line.
  ValueMap getValueMapFromFile(const std::string& name) const;
  ValueMap getValueMapFromData(const char* data, size_t size) const;
  ValueVector getValueVectorFromFile(const std::string& name) const;
  bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
  bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

  // Forgets the cached name look-ups (after files were added or removed).
  void purgeCachedEntries();

 private:
  FileUtils();
  void forgetLookups() const;
  void sweepBeforeReading(const std::string& name) const;

  // Guards every member below.
  mutable std::mutex m_mutex;
  std::vector<std::string> m_searchPaths;
  std::string m_resourceRoot;
  std::string m_writablePath;
  std::string m_temporaryPath;
  mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace engine
