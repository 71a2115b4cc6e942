/*
 * Writes a WAV file field by field, a 44-byte header and then zero samples, and counts plays in
 * the audio engine's call log.
 */
#include "support/SoundFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/AudioEngine.h"

namespace carnival::test {

void writeWav(const std::string& path, double seconds, int rate) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  // Two bytes a frame: 0.5 seconds at a rate of 8000 gives 4000 frames and 8000 data bytes.
  const uint32_t dataBytes = frames * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes up to and including itself, so the header counts as 36.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  const std::vector<char> silence(dataBytes, 0);
  f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

int timesPlayed(const std::string& path) {
  int count = 0;
  // The whole path must match, not just its end.
  for (const auto& call : engine::AudioEngine::callLog()) count += call.op == "play" && call.path == path;
  return count;
}

}  // namespace carnival::test
