#pragma once
// A linked GL ES 2.0 shader program.
//
// Attributes are bound before linking: a_position at 0, a_colour at 1,
// a_texCoord at 2. Both stages get a header that declares the standard
// uniforms (do not declare them again):
//   uniform mat4 u_PMatrix, u_MVMatrix, u_MVPMatrix;  // vertex stage only
//   uniform sampler2D u_texture;   // the sprite's texture, unit 0
//   uniform mediump float u_time;  // seconds of engine time
// and the fragment stage a default `precision mediump float;`. The standard
// vertex shaders pass `varying lowp vec4 v_colour` (vertex colour) and
// `varying mediump vec2 v_texCoord` on, so a fragment shader can be paired
// with them (GLProgramCache::kPositionTextureColourVertex).
//
// Compile and link failures: one log line with GL's info log; create* then
// answer null. Engine thread, with a current context.
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class GLProgram : public Ref {
 public:
  static constexpr int VERTEX_ATTRIB_POSITION = 0;
  static constexpr int VERTEX_ATTRIB_COLOR = 1;
  static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
  static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
  static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_colour";
  static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
  static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
  static constexpr const char* UNIFORM_NAME_MV_MATRIX = "u_MVMatrix";
  static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
  static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";
  static constexpr const char* UNIFORM_NAME_TIME = "u_time";

  // Autoreleased program, or null (logged) when it does not compile or link,
  // or when no context is current.
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  // Sources read through FileUtils; a missing file is logged and gives null.
  static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

  GLProgram() = default;
  ~GLProgram() override;
  bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

  unsigned getProgram() const { return m_program; }
  // -1 when the program has no such (active) uniform or attribute.
  int getUniformLocation(const std::string& name) const;
  int getAttribLocation(const std::string& name) const;

  // glUseProgram, then the standard matrices and time.
  void use();
  void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView);

 private:
  unsigned compile(unsigned type, const std::string& source);

  unsigned m_program = 0;
  int m_locP = -1, m_locMV = -1, m_locMVP = -1, m_locSampler = -1, m_locTime = -1;
  mutable std::unordered_map<std::string, int> m_uniformCache;
};

}  // namespace engine
