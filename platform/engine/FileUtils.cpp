/*
 * Turns file names into full paths and reads, writes, lists and removes files through POSIX calls
 * and std::filesystem. Reads by name go through fullPathForFilename, which fills a cache that
 * removals, renames and changes of search path or root empty again. Writes take a full path
 * instead and end in writeAtomically, whose temporaries are tracked in a process-wide set apart
 * from the instance. Property lists use the same reads and writes, with PlistReader or PlistWriter
 * doing the conversion. m_mutex is not recursive, so a method must let go of it before calling
 * another that takes it.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "android/log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kTag = "engine";

// Published with release and read with acquire, so a thread that sees the pointer also sees the
// finished object; s_instanceMutex is needed only to create or delete it.
std::atomic<FileUtils*> s_instance{nullptr};
std::mutex s_instanceMutex;

// The folder setters pass their values through here, so later code can join folder and name by
// plain concatenation: "zh" becomes "zh/" and "zh/" stays. An empty string stays empty, because
// adding a slash would turn it into the filesystem root.
std::string asFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool isRegular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only an absolute value from the environment counts; a relative one is passed over. With
// XDG_DATA_HOME unset and HOME=/home/u the result is /home/u/.local/share/carnival/. With neither
// usable it falls back to a folder inside the system's temporary one. Nothing is created here.
std::string defaultWritablePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return asFolder(data) + "carnival/";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return asFolder(home) + ".local/share/carnival/";
  std::error_code ec;
  return asFolder(fs::temp_directory_path(ec).string()) + "carnival-data/";
}

std::string defaultTemporaryPath() {
  std::error_code ec;
  std::string base = fs::temp_directory_path(ec).string();
  if (ec || base.empty()) base = "/tmp";
  return asFolder(base) + "carnival-" + std::to_string(::getpid()) + "/";
}

// Folders are created on first use, so that merely starting never litters
// the disk. The member is read under the lock, the disk touched outside it.
std::string ensureFolder(std::mutex& mutex, const std::string& member) {
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(mutex);
    folder = member;
  }
  // An empty path goes back as it is. If creation fails, the path is still returned after the log
  // line, so the caller finds out when it uses the folder.
  if (folder.empty() || isFolder(folder)) return folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't create folder %s: %s", folder.c_str(), ec.message().c_str());
  return folder;
}

// Appends to out, and serves both a string and a byte vector because it needs only insert at the
// end. After a read error out holds the part read so far; readNamed clears it.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char chunk[16384];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// write may take less than it was given: of 10000 bytes it may accept 4096, after which data moves
// on by 4096 and 5904 remain. A call interrupted by a signal is repeated. Size 0 succeeds without
// touching data, which may be null for an empty vector.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Temporaries of an atomic write are named "<file>.tmp.<six characters
// mkstemp picks>".
constexpr const char* kTempMark = ".tmp.";
constexpr size_t kTempMarkLength = 5;
constexpr size_t kTempUniqueLength = 6;

// Temporaries of writes running in this process. A write creates its
// temporary and enters it here under the one lock, and a sweep tests and
// removes under the same lock, so no sweep takes a live write's file.
std::mutex s_liveTempsMutex;
std::set<std::string> s_liveTemps;

// For the file save.plist (10 characters) a match has 10 + 5 + 6 = 21, such as
// save.plist.tmp.aB3x9Z. Checking the length first keeps the compares and the iterator arithmetic
// below in range, and the test of the last six characters rejects names like
// save.plist.tmp.ab-123.
bool isTemporaryName(const std::string& entry, const std::string& file) {
  if (entry.size() != file.size() + kTempMarkLength + kTempUniqueLength) return false;
  if (entry.compare(0, file.size(), file) != 0 || entry.compare(file.size(), kTempMarkLength, kTempMark) != 0)
    return false;
  return std::all_of(entry.end() - kTempUniqueLength, entry.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Lists the folder without the lock and removes afterwards under it, so a slow scan doesn't hold
// up writers. Only removals that succeed are counted; a temporary that its own write has renamed
// meanwhile makes unlink fail and is left out.
size_t sweepTemporaries(const std::string& fullPath) {
  const fs::path path(fullPath);
  const std::string file = path.filename().string();
  if (file.empty()) return 0;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::vector<std::string> stale;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // Built from fullPath and not from the iterator's path, so that the string equals the one
    // writeAtomically puts in s_liveTemps for the same fullPath.
    if (isTemporaryName(entry, file)) stale.push_back(fullPath + entry.substr(file.size()));
  }
  size_t removed = 0;
  {
    std::lock_guard<std::mutex> lock(s_liveTempsMutex);
    for (const std::string& temp : stale)
      if (!s_liveTemps.count(temp) && ::unlink(temp.c_str()) == 0) ++removed;
  }
  if (removed > 0)
    __android_log_print(ANDROID_LOG_INFO, kTag, "removed %zu temporaries that killed writes left beside %s", removed,
                        fullPath.c_str());
  return removed;
}

// The data goes to a temporary file next to the target, reaches the disk
// (fsync) and only then replaces the target by rename, which is atomic: a
// crash leaves either the old or the new file, never a torn one.
bool writeAtomically(const std::string& fullPath, const char* data, size_t size) {
  if (fullPath.empty() || fullPath.back() == '/') {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't write \"%s\": not a file path", fullPath.c_str());
    return false;
  }
  sweepTemporaries(fullPath);
  // mkstemp replaces the X characters in place, so temp holds the real name once it has succeeded.
  std::string temp = fullPath + kTempMark + std::string(kTempUniqueLength, 'X');
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(s_liveTempsMutex);
    fd = ::mkstemp(temp.data());
    if (fd >= 0) s_liveTemps.insert(temp);
  }
  if (fd < 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't write %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  // Takes the name out of s_liveTemps on every return below. That happens after the rename or
  // unlink, so the name stays protected for as long as the write still needs the file.
  struct LiveTemp {
    const std::string& path;
    ~LiveTemp() {
      std::lock_guard<std::mutex> lock(s_liveTempsMutex);
      s_liveTemps.erase(path);
    }
  } live{temp};
  // Keep the permissions of the file being replaced; new files get the usual 0644.
  struct stat st;
  ::fchmod(fd, ::stat(fullPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  // Saved at once, because close and unlink below may overwrite errno before it is logged.
  int err = errno;
  // close can report a write error that shows up late, so it too decides whether the rename may go
  // ahead. An earlier failure keeps its own cause in err.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't write %s: %s", fullPath.c_str(), std::strerror(err));
    return false;
  }
  // Make the rename itself durable.
  std::string folder = fs::path(fullPath).parent_path().string();
  // A path without a folder part is synced through ".". Failing to open the folder is not reported
  // to the caller, since the new file is already in place.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Reads a file found through the search paths; one log line and an empty
// result when it is missing or unreadable.
template <typename Buffer>
bool readNamed(const FileUtils& files, const std::string& name, const char* what, Buffer& out) {
  std::string full = files.fullPathForFilename(name);
  if (full.empty() || !isRegular(full)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "%s not found: %s", what, name.c_str());
    return false;
  }
  if (!readWhole(full, out)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't read %s: %s", full.c_str(), std::strerror(errno));
    out.clear();
    return false;
  }
  return true;
}

template <typename Container>
Container readPlistFile(const FileUtils& files, const std::string& name,
                        bool (*parse)(const char*, size_t, Container&, std::string&)) {
  Container out;
  std::string text;
  std::string error;
  // The parser runs only after a successful read, so a missing file leaves just the line readNamed
  // logged and not a second one about a bad plist.
  if (readNamed(files, name, "plist", text) && !parse(text.data(), text.size(), out, error))
    __android_log_print(ANDROID_LOG_ERROR, kTag, "bad plist %s: %s", name.c_str(), error.c_str());
  return out;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  FileUtils* instance = s_instance.load(std::memory_order_acquire);
  if (instance) return instance;
  std::lock_guard<std::mutex> lock(s_instanceMutex);
  instance = s_instance.load(std::memory_order_relaxed);
  if (!instance) {
    instance = new FileUtils();
    s_instance.store(instance, std::memory_order_release);
  }
  return instance;
}

void FileUtils::resetInstance() {
  std::lock_guard<std::mutex> lock(s_instanceMutex);
  delete s_instance.exchange(nullptr);
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()), m_temporaryPath(defaultTemporaryPath()) {
  std::error_code ec;
  m_resourceRoot = asFolder(fs::current_path(ec).string());
}

// --- search paths -----------------------------------------------------------

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_searchPaths.clear();
  for (const std::string& p : paths) {
    if (!p.empty()) m_searchPaths.push_back(asFolder(p));
  }
  m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (path.empty()) return;
  // Normalised before the comparison, so "zh" and "zh/" count as the same folder.
  std::string folder = asFolder(path);
  std::lock_guard<std::mutex> lock(m_mutex);
  // Adding again moves the folder rather than listing it twice.
  m_searchPaths.erase(std::remove(m_searchPaths.begin(), m_searchPaths.end(), folder), m_searchPaths.end());
  if (front) {
    m_searchPaths.insert(m_searchPaths.begin(), folder);
  } else {
    m_searchPaths.push_back(folder);
  }
  m_fullPathCache.clear();
}

void FileUtils::setResourceRoot(const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_resourceRoot = asFolder(folder);
  m_fullPathCache.clear();
}

std::string FileUtils::getResourceRoot() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_resourceRoot;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolutePath(name)) return pathExists(name) ? name : "";
  std::lock_guard<std::mutex> lock(m_mutex);
  auto cached = m_fullPathCache.find(name);
  if (cached != m_fullPathCache.end()) return cached->second;
  // The search paths front first, then the resource root itself.
  bool rootListed = false;
  for (const std::string& folder : m_searchPaths) {
    std::string base = isAbsolutePath(folder) ? folder : m_resourceRoot + folder;
    rootListed = rootListed || base == m_resourceRoot;
    std::string candidate = base + name;
    if (pathExists(candidate)) return m_fullPathCache[name] = candidate;
  }
  if (!rootListed) {
    std::string candidate = m_resourceRoot + name;
    if (pathExists(candidate)) return m_fullPathCache[name] = candidate;
  }
  return "";
}

void FileUtils::purgeCachedEntries() { forgetLookups(); }

// Const so that const methods such as removeFile can call it; the cache is mutable. It takes
// m_mutex, so the caller must not hold it.
void FileUtils::forgetLookups() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_fullPathCache.clear();
}

bool FileUtils::isFileExist(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  return !full.empty() && isRegular(full);
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  return !full.empty() && isFolder(full);
}

// --- reading and writing ----------------------------------------------------

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string out;
  sweepBeforeReading(name);
  readNamed(*this, name, "file", out);
  return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  std::vector<uint8_t> out;
  sweepBeforeReading(name);
  readNamed(*this, name, "file", out);
  return out;
}

// Saved files live in the writable folder; resources are never swept.
void FileUtils::sweepBeforeReading(const std::string& name) const {
  // Resolved before the lock is taken, because fullPathForFilename locks m_mutex itself.
  // removeTemporaryLeftovers may do so too, through forgetLookups, which is why the block below
  // ends before that call.
  const std::string full = fullPathForFilename(name);
  bool saved = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A writable folder set as /data/carnival is stored with its slash, so /data/carnival/a
    // matches and /data/carnival-old/a does not.
    saved = !full.empty() && !m_writablePath.empty() && full.compare(0, m_writablePath.size(), m_writablePath) == 0;
  }
  if (saved) removeTemporaryLeftovers(full);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  return writeAtomically(fullPath, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
  return writeAtomically(fullPath, reinterpret_cast<const char*>(data.data()), data.size());
}

int FileUtils::removeTemporaryLeftovers(const std::string& fullPath) const {
  const size_t removed = sweepTemporaries(fullPath);
  // Reads of saved files come through here too, so the cache is dropped only when something really
  // went.
  if (removed) forgetLookups();
  return static_cast<int>(removed);
}

// --- folders ----------------------------------------------------------------

std::string FileUtils::getWritablePath() const { return ensureFolder(m_mutex, m_writablePath); }

void FileUtils::setWritablePath(const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writablePath = asFolder(folder);
}

std::string FileUtils::getTemporaryPath() const { return ensureFolder(m_mutex, m_temporaryPath); }

void FileUtils::setTemporaryPath(const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_temporaryPath = asFolder(folder);
}

// False means that nothing was removed; a file that was already missing gives no log line.
bool FileUtils::removeFile(const std::string& fullPath) const {
  if (::unlink(fullPath.c_str()) != 0) {
    if (errno != ENOENT)
      __android_log_print(ANDROID_LOG_ERROR, kTag, "can't remove %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  forgetLookups();
  return true;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
  if (::rename(oldFullPath.c_str(), newFullPath.c_str()) != 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't rename %s to %s: %s", oldFullPath.c_str(), newFullPath.c_str(),
                        std::strerror(errno));
    return false;
  }
  forgetLookups();
  return true;
}

bool FileUtils::createDirectory(const std::string& fullPath) const {
  if (isFolder(fullPath)) return true;
  std::error_code ec;
  fs::create_directories(fullPath, ec);
  if (ec || !isFolder(fullPath)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't create folder %s: %s", fullPath.c_str(),
                        ec ? ec.message().c_str() : "not a folder");
    return false;
  }
  return true;
}

bool FileUtils::removeDirectory(const std::string& fullPath) const {
  if (!isFolder(fullPath)) return false;
  std::error_code ec;
  fs::remove_all(fullPath, ec);
  // Done before the error check, because a remove_all that fails may already have deleted some
  // files.
  forgetLookups();
  if (ec) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "can't remove folder %s: %s", fullPath.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
  std::vector<std::string> names;
  std::string full = fullPathForFilename(folder);
  if (full.empty() || !isFolder(full)) return names;
  std::error_code ec;
  for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // A directory iterator promises no order. The sort compares bytes, so "B" comes before "a";
  // subfolders are listed along with files.
  std::sort(names.begin(), names.end());
  return names;
}

// -1 stands for a missing name and for anything but a regular file, which keeps it apart from 0,
// the size of an empty file.
int64_t FileUtils::getFileSize(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  struct stat st;
  if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// --- property lists ---------------------------------------------------------

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
  return readPlistFile<ValueMap>(*this, name, &PlistReader::readMap);
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
  ValueMap map;
  std::string error;
  if (!PlistReader::readMap(data, size, map, error))
    __android_log_print(ANDROID_LOG_ERROR, kTag, "bad plist data: %s", error.c_str());
  return map;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
  return readPlistFile<ValueVector>(*this, name, &PlistReader::readVector);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
  return writeStringToFile(PlistWriter::writeMap(map), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
  return writeStringToFile(PlistWriter::writeVector(vector), fullPath);
}

}  // namespace engine
