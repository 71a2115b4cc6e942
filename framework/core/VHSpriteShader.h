#pragma once
// The framework's GL program cache, keyed by shader name.
//
// Every program pairs the engine's position-texture-colour vertex shader
// (without model-view matrix) with a fragment source of its own. A name is
// registered once with its source; later registrations of that name keep the
// first source. The program is compiled and linked on first use while a GL
// context is current, and then held by the cache for the rest of the run.
// Without a context (logic tests, or before the engine draws) the look-ups
// answer null and the sources wait.
//
// The shader sprites build their programs here; the grey mode of the touch
// mixin is the first user (VHSpriteShaderGray). Engine thread only.
#include <map>
#include <string>

namespace engine {
class GLProgram;
}

class VHSpriteShader {
 public:
  // The cached program of `name`, registering `fragmentSource` when the
  // name is new. Null while it cannot be built yet (or when it fails to
  // compile, which is logged once per attempt).
  static engine::GLProgram* addShader(const char* name, const char* fragmentSource);
  // The program of a registered name (built now when it can be), else null.
  static engine::GLProgram* getShader(const char* name);
  // Whether `name` is registered, and the source it was registered with
  // (null when it is not).
  static bool hasShader(const char* name);
  static const char* getShaderSource(const char* name);

 private:
  struct Entry;
  static std::map<std::string, Entry>* s_glProgramCache;
  static engine::GLProgram* build(Entry& entry);
};
