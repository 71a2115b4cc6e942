#pragma once
// The grey look: the program that draws a sprite in grey, keeping alpha
// (g = 0.299 r + 0.587 g + 0.114 b of vertex colour times texel), and the
// framework sprite that shows itself that way.
//
// The sprite is a plain VHSprite whose onInit switches its own grey mode on
// (create calls it); switching grey off again shows it in colour.
#include "framework/core/VHSprite.h"

namespace engine {
class GLProgram;
class Node;
}  // namespace engine

// The grey fragment source, compiled into the "gray" program.
extern const char* const vhshader_sprite_gray_frag;

class VHSpriteShaderGray : public VHSprite {
 public:
  // Autoreleased and grey; null when the picture cannot be loaded (logged).
  static VHSpriteShaderGray* create(const char* file);

  // VHSpriteShader::addShader("gray", vhshader_sprite_gray_frag).
  static engine::GLProgram* getShader();
  // Puts the grey program on an engine sprite, or its standard program back.
  // Answers whether the node takes programs; other nodes are left alone.
  static bool setNodeGray(engine::Node* node, bool grey);

  virtual void onInit();
};
