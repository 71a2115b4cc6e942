/*
 * Holds the settings as a map of texts owned by one shared instance, read from a property list
 * when the instance is created and written back whole by a flush. Typed getters look the text up
 * and parse it on every call, while typed setters format their number and pass through `set`,
 * which also marks the key in `m_dirty`. An unreadable file sets `m_keepBadFile` during loading,
 * and the next flush acts on that flag before it writes anything. Replacing the instance discards
 * whatever was not flushed.
 */
#include "engine/UserSettings.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/Value.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
constexpr const char* kFileName = "UserSettings.xml";
// Unreadable files kept aside, newest first: ".bad", ".bad.1", ".bad.2".
constexpr int kKeptBadCopies = 3;

std::unique_ptr<UserSettings> s_instance;

// Computed afresh on each call, because comparing it with the stored `m_path` is how getInstance
// notices a new folder.
std::string currentFilePath() { return FileUtils::getInstance()->getWritablePath() + kFileName; }

// The whole text must be the number; anything else is not one. Underflow
// to a subnormal is a number like any other, overflow is not.
template <typename T>
bool parseNumber(const std::string& text, T (*convert)(const char*, char**), T& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // The strto* functions set errno on an error but don't clear it on success, so a stale ERANGE
  // would make a plain "inf" look like an overflow.
  errno = 0;
  T v = convert(text.c_str(), &end);
  // "12px" stops at 'p' and is refused. "1e999" consumes all its text but gives infinity with
  // ERANGE, so it is refused too, while a literal "inf" passes.
  if (*end != '\0' || (errno == ERANGE && std::isinf(static_cast<double>(v)))) return false;
  out = v;
  return true;
}

double toDouble(const char* s, char** end) { return std::strtod(s, end); }
float toFloat(const char* s, char** end) { return std::strtof(s, end); }
// Gives strtol the two-argument shape that parseNumber takes. The fixed base 10 reads "010" as 10,
// not as octal 8.
long toLong(const char* s, char** end) { return std::strtol(s, end, 10); }

}  // namespace

UserSettings* UserSettings::getInstance() {
  // The store answers for the writable folder currently set.
  if (s_instance && s_instance->m_path != currentFilePath()) {
    if (!s_instance->m_dirty.empty())
      __android_log_print(ANDROID_LOG_WARN, kTag, "UserSettings: writable folder changed, %zu unflushed keys dropped",
                          s_instance->m_dirty.size());
    // Pointers returned by earlier calls die here, so callers must not hold one across a change of
    // folder.
    s_instance.reset();
  }
  if (!s_instance) {
    // The constructor is private, which rules out std::make_unique.
    s_instance.reset(new UserSettings());
    s_instance->load();
  }
  return s_instance.get();
}

void UserSettings::resetInstance() { s_instance.reset(); }

void UserSettings::simulateKill() { s_instance.reset(); }

UserSettings::UserSettings() : m_path(currentFilePath()) {}

std::string UserSettings::getFilePath() const { return m_path; }

void UserSettings::load() {
  FileUtils* files = FileUtils::getInstance();
  files->removeTemporaryLeftovers(m_path);
  if (!files->isFileExist(m_path)) return;  // first run: nothing saved yet
  std::string text = files->getStringFromFile(m_path);
  ValueMap map;
  std::string error;
  if (!PlistReader::readMap(text.data(), text.size(), map, error)) {
    // Left as it is until a flush: then it is kept aside as ".bad" so that
    // nothing saved is destroyed without a trace.
    m_keepBadFile = true;
    __android_log_print(
        ANDROID_LOG_ERROR, kTag,
        "UserSettings: %s is unreadable (%s); starting empty, the file is kept as %s.bad on the next flush",
        m_path.c_str(), error.c_str(), kFileName);
    return;
  }
  size_t skipped = 0;
  for (const auto& entry : map) {
    // Containers and nulls have no text form: asString would turn them into "", which a getter
    // could not tell from a saved empty string.
    Value::Type type = entry.second.getType();
    if (type == Value::Type::MAP || type == Value::Type::VECTOR || type == Value::Type::NONE) {
      ++skipped;
      continue;
    }
    // The type found in the file is dropped here: an integer 5 becomes "5" and a boolean becomes
    // "true" or "false", the forms the getters parse.
    m_values[entry.first] = entry.second.asString();
  }
  if (skipped > 0)
    __android_log_print(ANDROID_LOG_WARN, kTag, "UserSettings: ignored %zu entries that are not plain values", skipped);
}

// A null result means the key is missing, which keeps it distinct from a stored empty text. The
// pointer leads into `m_values` and holds until that key is erased or the store is dropped.
const std::string* UserSettings::find(const char* key) const {
  if (!key) return nullptr;
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

// Only these four exact spellings count. "TRUE" or "yes" gives the default, unlike Value::asBool,
// which takes both for true.
bool UserSettings::getBoolForKey(const char* key, bool defaultValue) {
  const std::string* text = find(key);
  if (!text) return defaultValue;
  if (*text == "true" || *text == "1") return true;
  if (*text == "false" || *text == "0") return false;
  return defaultValue;
}

int UserSettings::getIntegerForKey(const char* key, int defaultValue) {
  const std::string* text = find(key);
  long v = 0;
  // Where long has 64 bits, "3000000000" parses but exceeds INT_MAX, so the default comes back
  // instead of a truncated number.
  if (!text || !parseNumber<long>(*text, toLong, v) || v < INT_MIN || v > INT_MAX) return defaultValue;
  return static_cast<int>(v);
}

float UserSettings::getFloatForKey(const char* key, float defaultValue) {
  const std::string* text = find(key);
  float v = 0;
  return text && parseNumber<float>(*text, toFloat, v) ? v : defaultValue;
}

double UserSettings::getDoubleForKey(const char* key, double defaultValue) {
  const std::string* text = find(key);
  double v = 0;
  return text && parseNumber<double>(*text, toDouble, v) ? v : defaultValue;
}

std::string UserSettings::getStringForKey(const char* key, const std::string& defaultValue) {
  const std::string* text = find(key);
  return text ? *text : defaultValue;
}

bool UserSettings::hasKey(const char* key) { return find(key) != nullptr; }

void UserSettings::set(const char* key, const std::string& value) {
  if (!key) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "UserSettings: value set without a key");
    return;
  }
  // The key is marked dirty even when the new text equals the old one.
  m_values[key] = value;
  m_dirty.insert(key);
}

void UserSettings::setBoolForKey(const char* key, bool value) { set(key, value ? "true" : "false"); }

void UserSettings::setIntegerForKey(const char* key, int value) { set(key, std::to_string(value)); }

// Enough digits that the text reads back as the very same number.
void UserSettings::setFloatForKey(const char* key, float value) {
  char buf[32];
  // Nine significant digits identify any float: 0.1f is stored as "0.100000001", and strtof
  // returns the same float from it.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  set(key, buf);
}

void UserSettings::setDoubleForKey(const char* key, double value) {
  char buf[32];
  // A double needs 17 digits. The longest result, such as "-1.7976931348623157e+308", has 24
  // characters and fits the buffer.
  std::snprintf(buf, sizeof buf, "%.17g", value);
  set(key, buf);
}

void UserSettings::setStringForKey(const char* key, const std::string& value) { set(key, value); }

void UserSettings::deleteValueForKey(const char* key) {
  // Deleting a key that isn't there changes nothing, so it leaves no dirty mark.
  if (key && m_values.erase(key) > 0) m_dirty.insert(key);
}

bool UserSettings::flush() {
  FileUtils* files = FileUtils::getInstance();
  if (m_keepBadFile) {
    // Each earlier copy moves one place back (the oldest beyond the last
    // place goes), so a second unreadable file does not destroy the first.
    for (int i = kKeptBadCopies - 1; i > 0; --i) {
      // Runs from the oldest place down: first ".bad.1" moves to ".bad.2", then ".bad" to
      // ".bad.1". The other order would overwrite a copy before it had moved.
      const std::string older = badCopyPath(i - 1);
      if (files->isFileExist(older)) files->renameFile(older, badCopyPath(i));
    }
    const std::string bad = badCopyPath(0);
    if (files->isFileExist(m_path) && !files->renameFile(m_path, bad)) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "UserSettings: not flushed, %s could not be kept aside",
                          m_path.c_str());
      // Returning before the write protects the unreadable file. The flag and the dirty keys stay
      // set, so a later flush tries again.
      return false;
    }
    // Cleared once the file is aside; otherwise each later flush would push a good file into the
    // ".bad" places.
    m_keepBadFile = false;
  }
  ValueMap map;
  // Every value goes out as a string, whatever type it had in the file that was read.
  for (const auto& entry : m_values) map.emplace(entry.first, Value(entry.second));
  if (!files->writeStringToFile(PlistWriter::writeMap(map), m_path)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "UserSettings: flush to %s failed", m_path.c_str());
    return false;
  }
  // Reached only after a successful write, so after a failure unflushedKeys still lists what is
  // missing on disk.
  m_dirty.clear();
  return true;
}

std::string UserSettings::badCopyPath(int generation) const {
  return m_path + ".bad" + (generation > 0 ? "." + std::to_string(generation) : std::string());
}

std::set<std::string> UserSettings::unflushedKeys() const { return m_dirty; }

}  // namespace engine
