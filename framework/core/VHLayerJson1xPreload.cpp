// The 1.x preload scan: which pictures and skeletons a layout file will
// need, gathered on a worker without touching any node. In sprite-sheet
// mode the widgets' pictures are frame names, so only the sheets' pictures
// count.
#include "bridge/VHUtils.h"
#include "engine/FileUtils.h"
#include "framework/core/VHLayerJson1x.h"

namespace {

// The file check keeps missing pictures out of the list. info is used unchecked here, so callers
// must have tested it for null, as both scan methods do at their start.
void addIfExists(const std::string& path, PreloadJsonResourceInfo* info) {
  if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) info->textures.insert(path);
}

void addOptionsPath(const skeleton::Json* options, const char* key, PreloadJsonResourceInfo* info) {
  if (const char* path = VHLayerJson1x::getJsonOptionsPath(options, key)) addIfExists(path, info);
}

}  // namespace

void VHLayerJson1x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json* root) {
  if (!info || !root) return;
  const Json* textures = root->get("textures");
  const Json* pictures = root->get("texturesPng");
  int count = textures && textures->isArray() ? textures->size() : 0;
  bool spriteSheets = count > 0 && pictures && pictures->isArray() && pictures->size() == count;
  // Sheet mode needs two arrays of equal, non-zero length. With 2 entries in both, the sheet
  // pictures are listed; with 2 and 1, the widgets' own paths are collected instead.
  if (spriteSheets) {
    std::string folder = VHUtils::getFilePath(info->task.file.c_str());
    // Sheet pictures are named relative to the layout file, so its folder goes in front before the
    // existence test.
    for (const Json& picture : *pictures) addIfExists(folder + std::string(picture.stringValue()), info);
  }
  if (const Json* tree = root->get("widgetTree")) parseJsonPreloadNode(*tree, info, spriteSheets);
}

void VHLayerJson1x::parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info, bool spriteSheets) {
  if (!info) return;
  const Json* options = widget.get("options");
  const int kind = getJsonNodeType(&widget);
  if (!spriteSheets) {
    if (kind == kJsonNodeSprite) {
      addOptionsPath(options, "fileNameData", info);
    } else if (kind == kJsonNodeButton) {
      addOptionsPath(options, "normalData", info);
      addOptionsPath(options, "pressedData", info);
      addOptionsPath(options, "disabledData", info);
    } else if (kind == kJsonNodeBMFont) {
      // The picture is looked for beside the font under the same name: "fonts/a.fnt" leads to a
      // test for "fonts/a.png".
      if (const char* font = getJsonOptionsPath(options, "fileNameData"))
        addIfExists(VHUtils::replace(font, ".fnt", ".png"), info);
    }
  }
  if (kind == kJsonNodeSkeleton && options) {
    const Json* custom = options->get("customProperty");
    // customProperty is a string that itself holds JSON. The parsed document is owned by property,
    // and jsonFile and atlasFile point into it, so they must be used before this block ends.
    std::unique_ptr<Json> property = custom && custom->isString() ? Json::parse(custom->stringValue()) : nullptr;
    const Json* jsonFile = property ? property->get("JsonFile") : nullptr;
    const Json* atlasFile = property ? property->get("AtlasFile") : nullptr;
    // The first atlas stored for a skeleton file stays.
    if (jsonFile && jsonFile->isString() && atlasFile && atlasFile->isString() &&
        parseAtlasFile(std::string(atlasFile->stringValue()), info))
      info->skeletons.emplace(jsonFile->stringValue(), atlasFile->stringValue());
  }
  // Children are scanned whatever the parent's kind, so pictures below an unrecognised widget are
  // still found.
  if (const Json* children = widget.get("children"))
    for (const Json& child : *children) parseJsonPreloadNode(child, info, spriteSheets);
}
