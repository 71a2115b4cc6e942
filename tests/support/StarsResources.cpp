/*
 * Writes four one-colour pictures, then one particle list under each given name; the first failure
 * skips the remaining writes and makes the result false.
 */
#include "support/StarsResources.h"

#include "engine/FileUtils.h"
#include "support/PictureFiles.h"

namespace carnival::test {

bool writeStarsResources(const std::string& folder, std::initializer_list<const char*> particleNames) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The names are appended directly, so `folder` must end in '/': "tmp/" gives "tmp/pics".
  bool ok = writePicture(folder + "pics", "star.png", 40, 40, engine::Color4B(255, 220, 0, 255)) &&
            writePicture(folder + "pics", "bar.png", 60, 280, engine::Color4B(120, 60, 0, 255)) &&
            writePicture(folder + "pics", "pstar.png", 30, 30, engine::Color4B(255, 255, 0, 255)) &&
            writePicture(folder + "particles", "dot.png", 2, 2, engine::Color4B(255, 255, 255, 255));
  const std::string burst = files->getStringFromFile("particles/day.plist");
  // An empty list text counts as failure, so no empty copies are written.
  ok = ok && !burst.empty();
  for (const char* name : particleNames)
    ok = ok && files->writeStringToFile(burst, folder + "particles/" + name + ".plist");
  return ok;
}

}  // namespace carnival::test
