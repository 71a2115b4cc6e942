// Particle property lists under arbitrary bytes: the plist reader, the
// particle settings (embedded textures included: base64, inflate, picture
// decode) and a few simulation steps must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/PlistReader.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (platform::log::setStderrThreshold(ANDROID_LOG_FATAL), true);
  (void)quiet;
  ValueMap dict;
  std::string error;
  if (!PlistReader::readMap(reinterpret_cast<const char*>(data), size, dict, error)) return 0;
  RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::create(dict));
  if (!system) return 0;
  for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
  system->stopSystem();
  system->update(0.5f);
  AutoreleasePool::current().clear();
  return 0;
}
