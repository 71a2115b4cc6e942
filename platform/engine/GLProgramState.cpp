/*
 * Stores uniform values by name and replays them onto a program. Setters only write to a slot in
 * memory; apply() puts the program in use, sends the standard uniforms and then the stored ones.
 * Locations are looked up by name at that point, so values outlive a change of program.
 */
#include "engine/GLProgramState.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/GLProgramCache.h"
#include "engine/Texture2D.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) { return createObject<GLProgramState>(program); }

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
  return create(GLProgramCache::getInstance()->getGLProgram(name));
}

bool GLProgramState::init(GLProgram* program) {
  if (!program) return false;
  m_program = program;
  return true;
}

void GLProgramState::setGLProgram(GLProgram* program) {
  // Null is ignored, so a state that has a program never loses it.
  if (program) m_program = program;
}

// Finds the entry by linear search or appends one, so a name has a single entry and setting it
// with another type changes its kind. The reference is good only until the next append, which may
// move the vector; setters write through it at once.
GLProgramState::Uniform& GLProgramState::slot(const std::string& name, Kind kind) {
  for (auto& u : m_uniforms) {
    if (u.name == name) {
      u.kind = kind;
      return u;
    }
  }
  m_uniforms.emplace_back();
  m_uniforms.back().name = name;
  m_uniforms.back().kind = kind;
  return m_uniforms.back();
}

void GLProgramState::setUniformFloat(const std::string& name, float v) { slot(name, Kind::FLOAT).values[0] = v; }

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
  auto& u = slot(name, Kind::VEC2);
  u.values[0] = v.x;
  u.values[1] = v.y;
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& v) {
  auto& u = slot(name, Kind::VEC3);
  u.values[0] = v.x;
  u.values[1] = v.y;
  u.values[2] = v.z;
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& v) {
  auto& u = slot(name, Kind::VEC4);
  u.values[0] = v.x;
  u.values[1] = v.y;
  u.values[2] = v.z;
  u.values[3] = v.w;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& v) {
  std::memcpy(slot(name, Kind::MAT4).values, v.m, sizeof v.m);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
  slot(name, Kind::TEXTURE).texture = texture;
}

void GLProgramState::apply(const Mat4& projection, const Mat4& modelView) {
  if (!m_program) return;
  m_program->use();
  m_program->setUniformsForBuiltins(projection, modelView);
  applyUniforms();
}

void GLProgramState::applyUniforms() {
  if (!m_program) return;
  // Units are handed out in order to textures that are really sent. If the first of two is unknown
  // to the program, the second still gets unit 1.
  int unit = 1;
  for (auto& u : m_uniforms) {
    int loc = m_program->getUniformLocation(u.name);
    if (loc < 0) continue;
    switch (u.kind) {
      case Kind::FLOAT: glUniform1fv(loc, 1, u.values); break;
      case Kind::VEC2: glUniform2fv(loc, 1, u.values); break;
      case Kind::VEC3: glUniform3fv(loc, 1, u.values); break;
      case Kind::VEC4: glUniform4fv(loc, 1, u.values); break;
      case Kind::MAT4: glUniformMatrix4fv(loc, 1, GL_FALSE, u.values); break;
      case Kind::TEXTURE:
        if (u.texture) {
          glActiveTexture(GL_TEXTURE0 + unit);
          glBindTexture(GL_TEXTURE_2D, u.texture->getName());
          // Unit 0 is made active again so that later texture binds land there and not on this
          // unit.
          glActiveTexture(GL_TEXTURE0);
          // The sampler takes the plain index, such as 1, not the GL_TEXTURE0 enum value.
          glUniform1i(loc, unit);
          ++unit;
        }
        break;
    }
  }
}

}  // namespace engine
