/*
 * Gives the base class's particle simulation its picture: initialising reads the dictionary
 * through the base, then finds or decodes a texture, and drawing turns the live particles into one
 * batch of quads. The texture lookup goes from files to the texture cache to the picture embedded
 * in the list. Texture and blend function are tied together, so the texture is set after the base
 * has read the list. Drawing rebuilds m_quads from the first m_particleCount particles on each
 * call and leaves the particles themselves unchanged.
 */
#include "engine/ParticleSystemQuad.h"

#include <cmath>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/InitCreate.h"
#include "engine/QuadBuilder.h"
#include "engine/Renderer.h"
#include "engine/ResourcePath.h"
#include "engine/TextureCache.h"
#include "engine/ZipUtils.h"

namespace engine {

namespace {
const char* kTag = "engine";
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createInitialised<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
  return createInitialised<ParticleSystemQuad>(
      [&](ParticleSystemQuad* p) { return p->initWithDictionary(dictionary, ""); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
  return createInitialised<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithTotalParticles(total); });
}

// The base goes first because setTexture() looks at m_blendFunc and may replace it. A list whose
// texture cannot be had still initialises; only a failure of the base makes this return false.
bool ParticleSystemQuad::initWithDictionary(const ValueMap& dictionary, const std::string& folder) {
  if (!ParticleSystem::initWithDictionary(dictionary, folder)) return false;
  Texture2D* texture = loadTexture(dictionary, folder);
  if (texture) setTexture(texture);
  return true;
}

Texture2D* ParticleSystemQuad::loadTexture(const ValueMap& d, const std::string& folder) {
  std::string name;
  if (auto it = d.find("textureFileName"); it != d.end()) name = it->second.asString();
  TextureCache* cache = TextureCache::getInstance();
  FileUtils* files = FileUtils::getInstance();
  if (!name.empty()) {
    // A name refused here ends the lookup: the embedded picture is not tried either.
    if (!isPathInsideFolder(name)) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: texture %s leaves the list's folder", name.c_str());
      return nullptr;
    }
    for (const std::string& candidate : {folder + name, name}) {
      if (!files->isFileExist(candidate)) continue;
      // A file that exists but gives no texture does not end the search; the next candidate
      // follows.
      if (Texture2D* texture = cache->addImage(candidate)) return texture;
    }
    // No file gave a texture. An earlier system with the same folder and name may have stored its
    // embedded picture under this key, which saves decoding it again.
    std::string key = folder + name;
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;
  }
  auto dataIt = d.find("textureImageData");
  if (dataIt == d.end() || dataIt->second.asString().empty()) {
    if (!name.empty())
      __android_log_print(ANDROID_LOG_WARN, kTag, "particles: texture %s not found and none embedded", name.c_str());
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!base64Decode(dataIt->second.asString(), bytes)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: embedded texture is not base64");
    return nullptr;
  }
  if (looksCompressed(bytes.data(), bytes.size())) {
    std::vector<uint8_t> inflated;
    // The limit is on the inflated size, 16 << 20 = 16777216 bytes, because a short compressed
    // text can grow to far more.
    if (!inflateData(bytes.data(), bytes.size(), inflated, kMaxEmbeddedImageBytes)) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: embedded texture does not inflate");
      return nullptr;
    }
    // From here on `bytes` holds the picture, whether it came compressed or not.
    bytes.swap(inflated);
  }
  RefPtr<Image> image = adopt(Image::create());
  if (!image->initWithImageData(bytes.data(), bytes.size())) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "particles: embedded texture is no picture");
    return nullptr;
  }
  // One texture per embedded picture: keyed by its name beside the list.
  std::string key =
      name.empty() ? (m_plistFile.empty() ? std::string("particle-texture") : m_plistFile + "#texture") : folder + name;
  return cache->addImage(image.get(), key);
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
  m_texture = texture;
  // Only this exact blend is swapped. A setBlendFunc() call made afterwards is stored as given.
  if (texture && texture->hasPremultipliedAlpha() && m_blendFunc == BlendFunc::ALPHA_NON_PREMULTIPLIED)
    m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || m_particleCount == 0) return;
  Texture2D* texture = m_texture.get();
  const bool premultiply = texture && texture->hasPremultipliedAlpha();
  const Rect whole(0, 0, texture ? static_cast<float>(texture->getPixelsWide()) : 1,
                   texture ? static_cast<float>(texture->getPixelsHigh()) : 1);
  // The command receives a pointer into m_quads, so the buffer is a member that outlives this
  // call.
  m_quads.resize(static_cast<size_t>(m_particleCount));
  for (int i = 0; i < m_particleCount; ++i) {
    const Particle& p = m_particles[static_cast<size_t>(i)];
    V3F_C4B_T2F_Quad& q = m_quads[static_cast<size_t>(i)];
    const float h = p.size * 0.5f;
    const Vec2 at = particlePositionInNode(p);
    // The square is centred on the origin so that the rotation below turns it about the particle's
    // centre: size 10 spans -5 to 5.
    makeTexturedQuad(q, Rect(-h, -h, p.size, p.size), texture, whole,
                     vertexColour(p.color, m_displayedOpacity, m_displayedColor, premultiply));
    // Spin clockwise (degrees), then move to the particle.
    const float r = -degreesToRadians(p.rotation);
    // The usual rotation formula turns counter-clockwise, hence the negated angle. For 90 degrees
    // c = 0 and s = -1, so the corner (-5, -5) moves to (-5, 5), a clockwise quarter turn.
    const float c = std::cos(r), s = std::sin(r);
    for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
      float x = v->vertices.x, y = v->vertices.y;
      v->vertices = Vec3(at.x + x * c - y * s, at.y + x * s + y * c, 0);
    }
  }
  m_command.init(m_globalZOrder, texture, nullptr, m_blendFunc, m_quads.data(), m_quads.size(), transform, flags);
  m_command.setOwner(this);
  renderer->addCommand(&m_command);
}

}  // namespace engine
