// The 2.x preload scan: what a layout file will need, gathered on a worker
// without touching any node.
#include <sstream>

#include "bridge/VHUtils.h"
#include "engine/FileUtils.h"
#include "framework/core/LayoutOptions2x.h"
#include "framework/core/VHLayerJson2x.h"

namespace {

bool exists(const std::string& path) { return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path); }

}  // namespace

// Adds the atlas's page pictures to info. The result is true on every path, including a missing
// atlas, so callers still list the skeleton, just without pictures.
bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info) {
  auto* files = engine::FileUtils::getInstance();
  if (!info || !exists(atlasFile)) return true;
  std::string folder;
  size_t slash = atlasFile.find_last_of('/');
  // Page names are relative to the atlas: "ui/hero.atlas" gives the folder "ui/", and a path
  // without a slash leaves it empty.
  if (slash != std::string::npos) folder = atlasFile.substr(0, slash + 1);
  std::istringstream text(files->getStringFromFile(atlasFile));
  // A page name is the first line of a block (after a blank line or at the
  // start); the lines of a block that follow it are fields and regions.
  std::string line;
  bool blockStart = true;
  while (std::getline(text, line)) {
    // getline leaves the carriage return of Windows line ends in place; it would spoil both the
    // blank-line test and the page name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
      blockStart = true;
      continue;
    }
    // At the start of a block "hero.png" is taken as a page. A following "size: 512,512" or a
    // region name such as "head" is passed over, because blockStart is false by then. The colon
    // test also rejects a field that opens a block.
    if (blockStart && line.find(':') == std::string::npos) {
      std::string page = folder + line.substr(first);
      if (exists(page)) info->textures.insert(page);
    }
    blockStart = false;
  }
  return true;
}

// Pictures come from two places, the node tree and the texture changes in the animation; a
// document may have either one without the other.
void VHLayerJson2x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json* root) {
  const Json* outer = root ? root->get("Content") : nullptr;
  const Json* content = outer ? outer->get("Content") : nullptr;
  if (!content || !info) return;
  if (const Json* objectData = content->get("ObjectData")) parseJsonPreloadNode(*objectData, info, false);
  if (const Json* animation = content->get("Animation"))
    parseJsonPreloadNodeAnimations(animation->get("Timelines"), info);
}

void VHLayerJson2x::parseJsonPreloadNodeFilePath(const Json& object, const char* key, PreloadJsonResourceInfo* info,
                                                 bool) {
  // Missing files are left out silently, so the list names only pictures found on disk.
  std::string path = layout2x::parseFilePath(object.get(key));
  if (exists(path)) info->textures.insert(path);
}

void VHLayerJson2x::parseJsonPreloadNode(const Json& object, PreloadJsonResourceInfo* info, bool flag) {
  int kind = getJsonNodeType(&object);
  if ((kind == kJsonNodeSprite || kind == kJsonNodeSkeleton) &&
      (object.getBool("EditorOnly", false) || object.getBool("LayoutOnly", false)))
    return;
  // Kinds without a case, such as labels and scroll views, add nothing themselves, but their
  // children are still scanned below.
  switch (kind) {
    case kJsonNodeLayer:
    case kJsonNodeSprite:
    case kJsonNodeImageView: parseJsonPreloadNodeFilePath(object, "FileData", info, flag); break;
    case kJsonNodeButton:
      parseJsonPreloadNodeFilePath(object, "NormalFileData", info, flag);
      parseJsonPreloadNodeFilePath(object, "PressedFileData", info, flag);
      parseJsonPreloadNodeFilePath(object, "DisabledFileData", info, flag);
      break;
    case kJsonNodeSkeleton: {
      layout2x::SpineOptions o = layout2x::parseSpine(object);
      // emplace keeps an entry that is already there, so a skeleton file met twice stays with its
      // first atlas.
      if (!o.jsonFile.empty() && parseAtlasFile(o.atlasFile, info)) info->skeletons.emplace(o.jsonFile, o.atlasFile);
      break;
    }
    case kJsonNodeBMFont: {
      // The font's picture is expected under the font's own name: "a.fnt" leads to "a.png".
      std::string picture =
          VHUtils::replace(layout2x::parseFilePath(object.get("LabelBMFontFile_CNB")).c_str(), ".fnt", ".png");
      if (exists(picture)) info->textures.insert(picture);
      break;
    }
    case kJsonNodeLayerJson: {
      std::string file = layout2x::parseFilePath(object.get("FileData"));
      // The nested file is only noted, not opened, so layouts that name each other can't make this
      // scan recurse.
      if (!file.empty()) info->nestedLayouts.insert(file);
      break;
    }
    default: break;
  }
  if (const Json* children = object.get("Children"))
    for (const Json& child : *children) parseJsonPreloadNode(child, info, flag);
}

void VHLayerJson2x::parseJsonPreloadNodeAnimations(const Json* timelines, PreloadJsonResourceInfo* info) {
  if (!timelines || !info) return;
  for (const Json& track : *timelines) {
    // Only tracks that switch pictures matter here; position, scale and other tracks name no
    // files. Each frame of such a track may bring its own texture.
    if (std::string(track.getString("Property", "")) != "FileData") continue;
    if (const Json* frames = track.get("Frames"))
      for (const Json& frame : *frames) parseJsonPreloadNodeFilePath(frame, "TextureFile", info, false);
  }
}
