#include "engine/ProcessState.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Entry {
  const char* name;
  ProcessState::ResetFn reset;
};

// Built on first use: registrations run during static initialisation, in
// an order across files that nothing fixes.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

std::mutex& entriesMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

bool ProcessState::add(const char* name, ResetFn reset) {
  if (!reset) return false;
  std::lock_guard<std::mutex> lock(entriesMutex());
  for (const Entry& e : entries())
    if (e.reset == reset) return true;
  entries().push_back({name, reset});
  return true;
}

void ProcessState::reset() {
  std::vector<Entry> copy;
  {
    std::lock_guard<std::mutex> lock(entriesMutex());
    copy = entries();
  }
  for (const Entry& e : copy) e.reset();
}

size_t ProcessState::count() {
  std::lock_guard<std::mutex> lock(entriesMutex());
  return entries().size();
}

}  // namespace engine
