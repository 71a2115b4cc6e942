#pragma once
// Programs by name, for the one GL context of the process.
//
// The standard programs are built on first look-up while a context is
// current:
//   "position-texture-colour"         vertices through u_MVPMatrix
//   "position-texture-colour-no-mvp"  vertices already in world space
//                                     (u_PMatrix only); what sprites use
//   "position-colour"                 untextured, through u_MVPMatrix
// The cache retains what it holds. Engine thread only.
#include <string>
#include <unordered_map>

#include "engine/GLProgram.h"

namespace engine {

class GLProgramCache {
 public:
  static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "position-texture-colour";
  static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "position-texture-colour-no-mvp";
  static constexpr const char* SHADER_POSITION_COLOR = "position-colour";
  // The vertex shader of "position-texture-colour", for fragment-only effects.
  static const char* const kPositionTextureColourVertex;
  static const char* const kPositionTextureColourFragment;

  static GLProgramCache* getInstance();

  // Null when no such program (or no context for a standard one).
  GLProgram* getGLProgram(const std::string& name);
  // Retains; replaces an earlier program of that name.
  void addGLProgram(GLProgram* program, const std::string& name);
  void removeGLProgram(const std::string& name);

 private:
  GLProgramCache() = default;
  void loadDefaults();

  std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
  bool m_defaultsLoaded = false;
};

}  // namespace engine
