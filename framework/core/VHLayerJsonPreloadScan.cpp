// The preloader's one way into the layout readers: read a layout file as a
// JSON tree, pick its format's preload scan, dispose the tree. Runs on the
// preloader's workers, so it touches files and the tree only.
//
// Until the readers land here, the 2.x scan below stands in for
// VHLayerJson2x::parseJsonPreloadRoot (same walk), and 1.x files, whose
// reader comes later, scan to an empty result.
#include <memory>
#include <string>

#include "android/log.h"
#include "bridge/VHUtils.h"
#include "engine/FileUtils.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "skeleton/Json.h"

namespace {

using skeleton::Json;

// The "Path" of a file object member; empty when missing.
std::string filePath(const Json& object, const char* key) {
  const Json* file = object.get(key);
  return file ? file->getString("Path", "") : "";
}

void addExisting(const std::string& path, PreloadJsonResourceInfo* info) {
  if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) info->textures.insert(path);
}

void scanNode2x(const Json& object, PreloadJsonResourceInfo* info) {
  const std::string ctype = object.getString("ctype", "");
  const bool sprite = ctype == "SpriteObjectData" || ctype == "QBSpriteObjectData";
  const bool spine = ctype == "QBSpineObjectData";
  if ((sprite || spine) && (object.getBool("EditorOnly", false) || object.getBool("LayoutOnly", false))) return;

  if (sprite || ctype == "ImageViewObjectData" || ctype == "PanelObjectData" || ctype == "LayerObjectData" ||
      ctype == "SingleNodeObjectData") {
    addExisting(filePath(object, "FileData"), info);
  } else if (ctype == "ButtonObjectData") {
    for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"})
      addExisting(filePath(object, key), info);
  } else if (spine) {
    const std::string json = filePath(object, "JsonFile");
    if (!json.empty()) {
      const std::string atlas = VHUtils::replace(json.c_str(), ".json", ".atlas");
      if (parseAtlasFile(atlas, info)) info->skeletons.emplace(json, atlas);  // the first atlas stays
    }
  } else if (ctype == "TextBMFontObjectData") {
    const std::string font = filePath(object, "LabelBMFontFile_CNB");
    if (!font.empty()) addExisting(VHUtils::replace(font.c_str(), ".fnt", ".png"), info);
  } else if (ctype == "ProjectNodeObjectData") {
    const std::string nested = filePath(object, "FileData");
    if (!nested.empty()) info->nestedLayouts.insert(nested);
  }

  if (const Json* children = object.get("Children"))
    for (const Json& child : *children) scanNode2x(child, info);
}

void scanRoot2x(const Json& root, PreloadJsonResourceInfo* info) {
  const Json* outer = root.get("Content");
  const Json* content = outer ? outer->get("Content") : nullptr;
  if (!content) return;
  if (const Json* tree = content->get("ObjectData")) scanNode2x(*tree, info);
  const Json* animation = content->get("Animation");
  const Json* timelines = animation ? animation->get("Timelines") : nullptr;
  if (!timelines) return;
  for (const Json& timeline : *timelines) {
    if (std::string(timeline.getString("Property", "")) != "FileData") continue;
    if (const Json* frames = timeline.get("Frames"))
      for (const Json& frame : *frames) addExisting(filePath(frame, "TextureFile"), info);
  }
}

}  // namespace

void VHLayerJsonPreload::scanLayoutFile(const std::string& file, PreloadJsonResourceInfo* info) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (file.empty() || !files->isFileExist(file)) {
    __android_log_print(ANDROID_LOG_ERROR, "VHUtils", "layout \"%s\" not found", file.c_str());
    return;
  }
  std::string error;
  std::unique_ptr<Json> root = Json::parse(files->getStringFromFile(file), &error);
  if (!root) {
    __android_log_print(ANDROID_LOG_ERROR, "VHUtils", "layout \"%s\": %s", file.c_str(), error.c_str());
    return;
  }
  if (root->has("widgetTree")) return;  // format 1.x: its scan comes with its reader
  scanRoot2x(*root, info);
}
