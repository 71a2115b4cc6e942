// Sprite-sheet property lists under arbitrary bytes: the plist reader, the
// sheet's frames in formats 0 to 3 (rotated, trimmed, aliased) and sprites
// made of every frame must never crash; every frame the sheet names is
// found by its name (or an alias) or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "engine/PlistReader.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// The sheet's picture: 16 x 16, kept for the whole run.
Texture2D* sheetTexture() {
  static Texture2D* texture = [] {
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
    auto* t = new Texture2D();
    t->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 16, 16, true);
    return t;
  }();
  return texture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  ValueMap sheet;
  std::string error;
  if (!PlistReader::readMap(reinterpret_cast<const char*>(data), size, sheet, error)) return 0;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  const bool read = cache->addSpriteFramesWithDictionary(sheet, sheetTexture());
  auto frames = sheet.find("frames");
  if (read && frames != sheet.end() && frames->second.getType() == Value::Type::MAP) {
    for (const auto& entry : frames->second.asValueMap()) {
      SpriteFrame* frame = cache->getSpriteFrameByName(entry.first);
      if (!frame) continue;
      if (frame->getTexture() != sheetTexture()) std::abort();
      Sprite* sprite = Sprite::createWithSpriteFrame(frame);
      if (sprite) {
        sprite->setFlippedX(true);
        sprite->setSpriteFrame(frame);
        (void)sprite->getBoundingBox();
      }
    }
  }
  cache->removeSpriteFrames();
  AutoreleasePool::current().clear();
  return 0;
}
