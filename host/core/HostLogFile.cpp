/*
 * Routes log entries into a text file: open() installs a sink that writes one timed line per
 * entry, and close() removes it.
 */
#include "host/core/HostLogFile.h"

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Clock.h"

namespace carnival::host {

HostLogFile::~HostLogFile() { close(); }

bool HostLogFile::open(const std::string& path) {
  close();
  m_file = std::fopen(path.c_str(), "w");
  if (!m_file) return false;
  restartTime();
  platform::log::setSink([this](const platform::log::Entry& entry) {
    static const char kLetters[] = "??VDIWEF";
    // The priority indexes kLetters, so 5 gives 'W'; a value outside 0..7 prints '?' instead of
    // reading past the string.
    char letter = entry.priority >= 0 && entry.priority < 8 ? kLetters[entry.priority] : '?';
    double seconds = static_cast<double>(engine::Clock::monotonicMillis() - m_startMillis) / 1000.0;
    std::fprintf(m_file, "%9.3f %c/%s: %s\n", seconds, letter, entry.tag.c_str(), entry.message.c_str());
    std::fflush(m_file);
  });
  return true;
}

void HostLogFile::restartTime() { m_startMillis = engine::Clock::monotonicMillis(); }

void HostLogFile::close() {
  if (!m_file) return;
  // The sink goes first because it writes through m_file, which is invalid after fclose.
  platform::log::setSink({});
  std::fclose(m_file);
  m_file = nullptr;
}

}  // namespace carnival::host
