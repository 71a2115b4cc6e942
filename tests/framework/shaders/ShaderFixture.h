#pragma once
// GL fixture for the shader sprites: 4 x 4 pictures made by code and saved
// as files (the sprites load from files), mask textures, and the pixels a
// sprite draws over transparent black, top row first.
#include <string>
#include <vector>

#include "Reference.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"
#include "support/GLFixture.h"

namespace carnival::test {

// The side of the test pictures, in pixels.
inline constexpr int kSide = 4;

class ShaderFixture : public GLFixture {
 public:
  // Opaque gradients over every channel, with one transparent texel at
  // (3, 0) of the picture and one at (0, 3) of the mask.
  static std::vector<engine::Color4B> picturePixels();
  static std::vector<engine::Color4B> maskPixels();

 protected:
  // The picture saved as a PNG; answers its path.
  std::string pictureFile(const std::string& name, int w, int h, const std::vector<engine::Color4B>& pixels);
  std::string pictureFile() { return pictureFile("picture.png", kSide, kSide, picturePixels()); }
  engine::Texture2D* maskTexture();

  // The 4 x 4 pixels `node` draws (anchored at the origin) over
  // transparent black; index y * 4 + x, y from the top.
  std::vector<engine::Color4B> drawn(engine::Node* node);
};

// Every pixel within +-2 of what the reference gives for it.
void expectPixels(const std::vector<engine::Color4B>& drawn, const std::vector<engine::Color4B>& expected,
                  const char* what);

}  // namespace carnival::test
