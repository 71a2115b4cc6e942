#pragma once
// A writable folder for a fuzz target's saves: in memory (/dev/shm) when the
// machine has it, since every save is flushed to disk, else under the
// engine's temporary folder. It is removed when the run ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/FileUtils.h"

inline void useMemoryFolder(const std::string& name) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  static std::string folder;
  folder = (files->isDirectoryExist("/dev/shm/") ? "/dev/shm/carnival_" + name + "_" + std::to_string(getpid())
                                                 : files->getTemporaryPath() + name) +
           "/";
  files->setWritablePath(folder);
  std::atexit([] { std::filesystem::remove_all(folder); });
}
