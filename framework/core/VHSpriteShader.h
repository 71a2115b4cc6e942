#pragma once
// Shader sprites, and the framework's GL program cache they draw with.
//
// The cache (static, keyed by shader name): every program pairs the engine's
// position-texture-colour vertex shader (without model-view matrix) with a
// fragment source of its own. A name is registered once with its source;
// later registrations of that name keep the first source. The program is
// compiled and linked on first use while a GL context is current, and then
// held by the cache for the rest of the run. Without a context (logic
// tests, or before the engine draws) the look-ups answer null and the
// sources wait. A source that does not compile or link is logged (by the
// engine's program) and answers null from then on.
//
// The sprite: a framework sprite drawn through the fragment shader its
// subclass names. The program is attached when the engine initialises the
// sprite with a texture; without a context then, at the sprite's first
// draw. A shader that fails to build makes that initialisation fail (so a
// create answers null). Each draw queues a command at the sprite's global
// z-order, just before the sprite's quad, that binds the mask texture and
// the subclass's uniforms to the sprite's program state.
//
// A mask blend (a program with "u_mask") shows its texture unchanged, with
// the engine's standard program, until a mask texture is set. The grey mode
// of the touch mixin takes the sprite's program over while it is on and
// gives the shader back when it goes off.
//
// Ownership: the mask texture is retained from setMaskTexture until the next
// one or the sprite's end. Programs belong to the cache. Engine thread only.
#include <cstdint>
#include <map>
#include <string>

#include "engine/GLProgramState.h"
#include "engine/RenderCommand.h"
#include "framework/core/VHSpriteBlendEquation.h"

namespace engine {
class GLProgram;
}

class VHSpriteShader : public VHSpriteBlendEquation {
 public:
  // ---- the program cache ----
  // The cached program of `name`, registering `fragmentSource` when the
  // name is new. Null while it cannot be built yet, or when it failed to
  // compile or link.
  static engine::GLProgram* addShader(const char* name, const char* fragmentSource);
  // The program of a registered name (built now when it can be), else null.
  static engine::GLProgram* getShader(const char* name);
  // Whether `name` is registered, and the source it was registered with
  // (null when it is not).
  static bool hasShader(const char* name);
  static const char* getShaderSource(const char* name);

  // ---- the sprite ----
  ~VHSpriteShader() override;

  virtual const char* getShaderFrag() = 0;
  virtual const char* getShaderName() = 0;
  // Called by the subclasses' create after initialisation; nothing here.
  virtual void onInit() {}
  // Sets the subclass's uniforms on the sprite's state before it draws.
  virtual void onDrawBindParameters(engine::GLProgramState* state) { (void)state; }
  // The program has been attached (uniform locations may be looked up).
  virtual void onInitShaderEnded() {}
  // Run by the draw command: binds the mask and parameters and applies the
  // state with the transform.
  virtual void onDraw(const engine::Mat4& transform, uint32_t flags);

  using VHSprite::initWithTexture;
  bool initWithTexture(engine::Texture2D* texture) override;
  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

  void setMaskTexture(engine::Texture2D* texture);
  engine::Texture2D* getMaskTexture() const { return m_maskTexture.get(); }
  // The program the sprite draws with when not grey; null before it could
  // be attached.
  engine::GLProgram* getShaderProgram() const { return m_shaderProgram; }

 protected:
  VHSpriteShader();
  // Fetches the program and makes it the sprite's. False (logged) when a
  // context is current and the program cannot be built; true without a
  // context (attached at the first draw).
  bool attachShader();
  void applyGrayProgram(bool grey) override;
  // The picture's size in pixels (1 x 1 without a texture).
  engine::Vec2 texturePixels() const;

  // Two-phase creation for the subclasses: the file initialiser, then
  // onInit(). Autoreleased; null when either fails.
  template <typename T>
  static T* createWithFile(const char* file);

  engine::RefPtr<engine::Texture2D> m_maskTexture;
  int m_maskLocation = -1;
  engine::CustomCommand m_drawCommand;

 private:
  struct Entry;
  static std::map<std::string, Entry>* s_glProgramCache;
  static engine::GLProgram* build(Entry& entry);

  engine::GLProgram* m_shaderProgram = nullptr;  // the cache's
  bool m_shaderFailed = false;                   // logged once; the sprite then draws plainly
  engine::RefPtr<engine::GLProgramState> m_plainState;
};

template <typename T>
T* VHSpriteShader::createWithFile(const char* file) {
  T* sprite = new T();
  if (sprite->initWithFile(file, true)) {
    sprite->onInit();
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}
