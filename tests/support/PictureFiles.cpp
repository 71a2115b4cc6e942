/*
 * Fills a w x h buffer with one colour, hands it to the engine's image as raw bytes, four a pixel,
 * and saves that image to disk.
 */
#include "support/PictureFiles.h"

#include <filesystem>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"

namespace carnival::test {

bool writePicture(const std::string& folder, const std::string& name, int w, int h, const engine::Color4B& colour) {
  std::vector<engine::Color4B> pixels(static_cast<size_t>(w) * h, colour);
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  if (!image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, w, h, true, false))
    return false;
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code ec;
  // With an error code a failed creation does not throw; the caller learns of it only through the
  // save's result.
  std::filesystem::create_directories(path.parent_path(), ec);
  return image->saveToFile(path.string(), false);
}

}  // namespace carnival::test
