#pragma once
// host.log: every log line of the run, whatever the console shows, with the
// virtual time since the start. Installed as the log's one sink while the
// object lives; lines are flushed as they come, so a crash keeps them.
#include <cstdint>
#include <cstdio>
#include <string>

namespace carnival::host {

class HostLogFile {
 public:
  HostLogFile() = default;
  ~HostLogFile();
  HostLogFile(const HostLogFile&) = delete;
  HostLogFile& operator=(const HostLogFile&) = delete;

  // Starts a new file at `path` (an old one is replaced); false when it
  // cannot be written.
  bool open(const std::string& path);
  // Times count from here (the virtual clock's start).
  void restartTime();
  void close();

 private:
  std::FILE* m_file = nullptr;
  int64_t m_startMillis = 0;
};

}  // namespace carnival::host
