#pragma once
// The persistent key/value store of the device, file-backed as XML in the
// writable folder ("UserSettings.xml").
//
// Setters change memory only; `flush` writes the whole store atomically
// (temporary file, flush, rename). A process killed before a flush loses the
// unflushed writes and keeps the last flushed file intact.
// Values are kept as text: a stored text that does not parse as the asked
// type gives the default. A file that can't be read gives an empty store and
// one log line, and stays untouched until the next flush, which first moves
// it aside to "UserSettings.xml.bad"; earlier such copies move back to
// ".bad.1" and ".bad.2" (newest first), and only the oldest beyond is lost.
// Temporaries that killed flushes left are removed when the store opens the
// file and before every flush.
// The store follows the writable folder: when it changes, the next
// getInstance reads the file of the new folder. Engine thread only.
#include <map>
#include <set>
#include <string>

namespace engine {

class UserSettings {
 public:
  static UserSettings* getInstance();
  // Drops the in-memory store; the next getInstance reads the file again.
  static void resetInstance();

  bool getBoolForKey(const char* key, bool defaultValue = false);
  int getIntegerForKey(const char* key, int defaultValue = 0);
  float getFloatForKey(const char* key, float defaultValue = 0.0f);
  double getDoubleForKey(const char* key, double defaultValue = 0.0);
  std::string getStringForKey(const char* key, const std::string& defaultValue = "");
  bool hasKey(const char* key);

  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int value);
  void setFloatForKey(const char* key, float value);
  void setDoubleForKey(const char* key, double value);
  void setStringForKey(const char* key, const std::string& value);
  void deleteValueForKey(const char* key);

  // Writes the store; false (and one log line) when the file can't be written.
  bool flush();

  std::string getFilePath() const;

  // Test seams.
  std::set<std::string> unflushedKeys() const;
  // The process dies now: unflushed writes are lost; the next getInstance
  // reads what the last flush wrote.
  static void simulateKill();

 private:
  UserSettings();
  void load();
  void set(const char* key, const std::string& value);
  const std::string* find(const char* key) const;
  // Where an unreadable file is kept: 0 the newest (".bad"), then ".bad.1"...
  std::string badCopyPath(int generation) const;

  std::string m_path;  // the file this store was read from and flushes to
  std::map<std::string, std::string> m_values;
  std::set<std::string> m_dirty;  // keys set or deleted since the last flush
  bool m_keepBadFile = false;     // the file on disk was unreadable
};

}  // namespace engine
