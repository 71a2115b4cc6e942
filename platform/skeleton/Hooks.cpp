/*
 * Keeps one process-wide set of hooks behind a mutex and fills its gaps with plain defaults, so
 * callers can invoke every member without testing it first.
 */
#include "skeleton/Hooks.h"

#include <fstream>
#include <iterator>
#include <mutex>

namespace skeleton {
namespace {

bool readPlainFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file does not set bad, so an empty file succeeds.
  return !in.bad();
}

Hooks withDefaults(Hooks hooks) {
  if (!hooks.readFile) hooks.readFile = readPlainFile;
  if (!hooks.loadTexture) hooks.loadTexture = [](AtlasPage&, const std::string&) {};
  if (!hooks.unloadTexture) hooks.unloadTexture = [](AtlasPage&) {};
  return hooks;
}

std::mutex& hooksMutex() {
  static std::mutex mutex;
  return mutex;
}

Hooks& installed() {
  static Hooks hooks = withDefaults({});
  return hooks;
}

}  // namespace

void setHooks(Hooks hooks) {
  Hooks complete = withDefaults(std::move(hooks));
  std::lock_guard<std::mutex> lock(hooksMutex());
  installed() = std::move(complete);
}

Hooks currentHooks() {
  std::lock_guard<std::mutex> lock(hooksMutex());
  return installed();
}

// The copy is called after the lock is released, so a slow read does not hold up setHooks or other
// readers.
bool readFile(const std::string& path, std::string& out) { return currentHooks().readFile(path, out); }

}  // namespace skeleton
