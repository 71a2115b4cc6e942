#pragma once
// A program with the uniform values of one node (or of several that share
// the state). Values are kept by name and sent when the state is applied;
// a name the program lacks is kept but not sent. Textures set here are
// retained and bound to units 1 and up (unit 0 is the node's own texture).
// Engine thread only.
#include <string>
#include <vector>

#include "engine/GLProgram.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

class GLProgramState : public Ref {
 public:
  // Autoreleased; the state retains the program. Null for a null program.
  static GLProgramState* create(GLProgram* program);
  // A new state on a cached program; null when the cache has no such program.
  static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);

  GLProgramState() = default;
  bool init(GLProgram* program);

  GLProgram* getGLProgram() const { return m_program.get(); }
  void setGLProgram(GLProgram* program);

  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, const Vec2& value);
  void setUniformVec3(const std::string& name, const Vec3& value);
  void setUniformVec4(const std::string& name, const Vec4& value);
  void setUniformMat4(const std::string& name, const Mat4& value);
  void setUniformTexture(const std::string& name, Texture2D* texture);
  bool hasUniforms() const { return !m_uniforms.empty(); }

  // Uses the program, sends the standard matrices (projection as given,
  // model-view) and every stored uniform. Needs a current context.
  void apply(const Mat4& projection, const Mat4& modelView);
  // The stored uniforms only (the program must be in use).
  void applyUniforms();

 private:
  enum class Kind { FLOAT, VEC2, VEC3, VEC4, MAT4, TEXTURE };
  struct Uniform {
    std::string name;
    Kind kind = Kind::FLOAT;
    float values[16] = {};
    RefPtr<Texture2D> texture;
  };
  Uniform& slot(const std::string& name, Kind kind);

  RefPtr<GLProgram> m_program;
  std::vector<Uniform> m_uniforms;
};

}  // namespace engine
