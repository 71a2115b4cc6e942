// The preloader's one way into the layout readers: read a layout file as a
// JSON tree, run its format's preload scan, dispose the tree. Runs on the
// preloader's workers, so the readers' static, node-free half only.
#include <memory>

#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJson2x.h"
#include "framework/core/VHLayerJsonPreload.h"

void VHLayerJsonPreload::scanLayoutFile(const std::string& file, PreloadJsonResourceInfo* info) {
  bool flag = false;
  std::unique_ptr<VHLayerJson::Json> root = VHLayerJson::readJsonFromFile(file, flag);  // logs what fails
  if (!root) return;
  // Format 1.x scans to nothing until its reader is here.
  if (!VHLayerJson::isJson1x(root.get())) VHLayerJson2x::parseJsonPreloadRoot(info, root.get());
  VHLayerJson::disposeJson(root, flag);
}
