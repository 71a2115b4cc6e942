#pragma once
// The particle system drawn as one textured quad per live particle.
//
// The texture comes from the property list: "textureFileName" (looked for
// beside the list, then through the search paths) or, when that file cannot
// be loaded, "textureImageData" (a PNG or JPEG, base64 and usually gzip
// compressed), kept in the texture cache under the file name. Without either
// the particles are white squares.
//
// With a premultiplied texture the vertex colours are premultiplied too, and
// the list's default blend (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) becomes (ONE,
// ONE_MINUS_SRC_ALPHA) so the edges stay clean; other blends are kept.
// The system retains its texture.
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/RenderCommand.h"
#include "engine/Texture2D.h"
#include "engine/VertexTypes.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
 public:
  // Bound on the decoded size of an embedded texture.
  static constexpr size_t kMaxEmbeddedImageBytes = 16u << 20;

  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* create(const ValueMap& dictionary);
  static ParticleSystemQuad* createWithTotalParticles(int total);

  bool initWithDictionary(const ValueMap& dictionary, const std::string& folder) override;

  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }
  void setBlendFunc(const BlendFunc& blend) override { m_blendFunc = blend; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  Texture2D* loadTexture(const ValueMap& dictionary, const std::string& folder);

  RefPtr<Texture2D> m_texture;
  std::vector<V3F_C4B_T2F_Quad> m_quads;
  QuadCommand m_command;
};

}  // namespace engine
