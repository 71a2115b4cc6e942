/*
 * Turns a parsed 1.x layout into a tree of engine nodes under one layer. The initialiser first
 * settles whether pictures are sheet frames or files, then walks the widget tree with the layer
 * itself as root, and reads the animations last because they look nodes up by name. The walk is a
 * recursion: one step obtains a node for a widget, the next applies its options and then adds its
 * children, and a null on the way drops that widget with its subtree. Skeleton and scroll widgets
 * get their node while their options are read; the other kinds fill a node handed to them.
 */
#include "framework/core/VHLayerJson1x.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"

namespace {

// What a widget without "options" reads as: every member at its default.
const skeleton::Json kNoOptions;

struct KindName {
  const char* classname;
  int kind;
};
// Compared exactly and with case by getJsonNodeType, so "button" finds nothing. A child widget
// whose class has no row here is dropped.
const KindName kKinds[] = {
    {"Panel", kJsonNodeLayer},           {"ImageView", kJsonNodeSprite},     {"Button", kJsonNodeButton},
    {"Label", kJsonNodeLabel},           {"QBSpineView", kJsonNodeSkeleton}, {"LabelBMFont", kJsonNodeBMFont},
    {"ScrollView", kJsonNodeScrollView}, {"ListView", kJsonNodeListView},    {"PageView", kJsonNodePageView},
};

// These kinds have their node made by readScrollOptions, which readJsonNodeOptions reaches through
// its default case. A kind added to kKinds without a case of its own would end up there too.
bool isScrollKind(int kind) {
  return kind == kJsonNodeScrollView || kind == kJsonNodeListView || kind == kJsonNodePageView;
}

// Clamps before narrowing, because the cast alone would wrap: 300 becomes 255 instead of 44, and
// -5 becomes 0 instead of 251.
uint8_t toByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// An absent channel counts as 255, so a widget with no colour members is white, and one with only
// red set to 0 becomes (0, 255, 255).
engine::Color3B readColor(const skeleton::Json& options, const char* r, const char* g, const char* b) {
  return engine::Color3B(toByte(options.getInt(r, 255)), toByte(options.getInt(g, 255)),
                         toByte(options.getInt(b, 255)));
}

// Returns a reference into the widget, or to the shared kNoOptions, so the result may be used only
// while the document is alive.
const skeleton::Json& optionsOf(const skeleton::Json& widget) {
  const skeleton::Json* options = widget.get("options");
  return options ? *options : kNoOptions;
}

// A string member that is present, or null.
const char* presentString(const skeleton::Json& object, const char* key) {
  // A member of another type, such as a number, counts as absent; an empty string counts as
  // present.
  const skeleton::Json* item = object.get(key);
  return item && item->isString() ? item->cString() : nullptr;
}

}  // namespace

// ---- creating ----

VHLayerJson* createJson1xReader() { return VHLayerJson1x::createEmpty(); }

VHLayerJson1x* VHLayerJson1x::createEmpty() { return engine::createObject<VHLayerJson1x>(); }

VHLayerJson1x* VHLayerJson1x::create(const std::string& fileName) {
  VHLayerJson1x* layer = createEmpty();
  // A layer that fails to read is not deleted here: it came autoreleased from createEmpty.
  if (!layer || !layer->initFromJsonFile(fileName)) return nullptr;
  return layer;
}

VHLayerJson1x::~VHLayerJson1x() = default;

bool VHLayerJson1x::initFromJsonFile(const std::string& fileName) {
  // readJsonFromFile sets this and disposeJson needs it back, so each exit after a successful read
  // has to pass through disposeJson with the same flag.
  bool flag = false;
  std::unique_ptr<Json> json = readJsonFromFile(fileName, flag);
  if (!json) return false;
  if (!isJson1x(json.get())) {
    vhlog::error("layout \"%s\" is not of format 1.x", fileName.c_str());
    disposeJson(json, flag);
    return false;
  }
  // The document is given up right after this call, so whatever the readers keep for later has to
  // be copied out of it.
  bool ok = initFromJson(json.get(), fileName);
  disposeJson(json, flag);
  return ok;
}

bool VHLayerJson1x::initFromJson(const Json* json, const std::string& fileName) {
  if (!VHLayerJson::initFromJson(json, fileName)) return false;
  // Drops what an earlier read left behind, so initialising again does not mix two layouts.
  m_animations.clear();
  m_spriteSheet = false;
  // A null document is a success: the layer is initialised and simply stays empty.
  if (!json) return true;
  const Json* textures = json->get("textures");
  const Json* pictures = json->get("texturesPng");
  int count = textures && textures->isArray() ? textures->size() : 0;
  // The two arrays are paired by index, so sheet mode needs equal, non-zero lengths. With two
  // textures and one picture the mode stays off and each path is loaded as a file.
  if (count > 0 && pictures && pictures->isArray() && pictures->size() == count) {
    m_spriteSheet = true;
    std::string folder = VHUtils::getFilePath(fileName.c_str());
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheets are registered before the tree is read, because showPicture looks a frame up as
    // soon as it meets a picture.
    for (int i = 0; i < count; ++i)
      frames->addSpriteFramesWithFile(folder + std::string(textures->at(i)->stringValue()),
                                      folder + std::string(pictures->at(i)->stringValue()));
  }
  // Passing this is how readJsonNodeOptions recognises the root. The result is ignored, so trouble
  // inside the tree does not fail the initialisation.
  if (const Json* tree = json->get("widgetTree")) readJsonNode(*tree, this);
  // After the whole tree, so that an animation may name any node.
  readAllJsonAnimation(json->get("animation"));
  return true;
}

engine::Node* VHLayerJson1x::createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                                  const std::string& secondFile, bool horizontal) {
  engine::Node* node = VHLayerJson::createJsonNodeByType(name, kind, file, secondFile, horizontal);
  if (!node) {
    // The failure is logged here, so callers only have to pass the null on.
    vhlog::warn("layout \"%s\": widget \"%s\" of kind %d not built; dropped", getJsonFileName().c_str(), name.c_str(),
                kind);
    return nullptr;
  }
  // With both switched on, tinting or fading a parent also reaches its children.
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  return node;
}

// ---- the tree reader ----

int VHLayerJson1x::getJsonNodeType(const Json* widget) {
  if (!widget) return kJsonNodeUnknown;
  // A widget without a class reads as "", which matches no row and gives kJsonNodeUnknown.
  const char* classname = widget->getString("classname", "");
  for (const KindName& k : kKinds)
    if (std::strcmp(k.classname, classname) == 0) return k.kind;
  return kJsonNodeUnknown;
}

// For {"normalData": {"path": "a.png"}} the key "normalData" gives "a.png". Null options, a
// missing object and a path that is not a string all give null.
const char* VHLayerJson1x::getJsonOptionsPath(const Json* options, const char* key) {
  const Json* object = options ? options->get(key) : nullptr;
  return object ? presentString(*object, "path") : nullptr;
}

engine::Node* VHLayerJson1x::createAndReadJsonNode(const Json& widget) {
  int kind = getJsonNodeType(&widget);
  if (kind == kJsonNodeUnknown) return nullptr;
  std::string name = optionsOf(widget).getString("name", "");
  // The third argument is the opposite of makesOwn in readJsonNodeOptions, and the two must stay
  // in step: there a null node is refused for each kind that does not make its own.
  return buildJsonNode(name, kind, kind != kJsonNodeSkeleton && !isScrollKind(kind),
                       [&](engine::Node* node) { return readJsonNode(widget, node); });
}

engine::Node* VHLayerJson1x::readJsonNode(const Json& widget, engine::Node* node) {
  int kind = kJsonNodeUnknown;
  // The node may change here: skeleton and scroll kinds come in as null and leave with the node
  // just made.
  node = readJsonNodeOptions(widget, node, kind);
  if (!node) return nullptr;
  // Holds a reference through the recursion, since the node may have no parent yet to keep it
  // alive.
  engine::RefPtr<engine::Node> keep(node);
  std::vector<engine::Node*> built;
  if (const Json* children = widget.get("children")) {
    for (const Json& childWidget : *children) {
      engine::Node* child = createAndReadJsonNode(childWidget);
      // A dropped child does not stop its siblings from being read.
      if (!child) continue;
      node->addChild(child, child->getLocalZOrder());
      // Positions are measured from the parent's anchor point.
      const engine::Size& size = node->getContentSize();
      // With a parent of 200 x 100 anchored at (0.5, 0.5), a child at (10, 20) in the file ends up
      // at (110, 70).
      const engine::Vec2& anchor = node->getAnchorPoint();
      child->setPosition(child->getPosition() + engine::Vec2(size.width * anchor.x, size.height * anchor.y));
      // readJsonNodeOptions saved the position before the parent's offset was added, so it has to
      // be saved again.
      if (VHBase* base = VHBase::convertToVHBase(child)) base->saveCurrentPosition();
      // The child's own recursion is over by now, so its items are attached and can be taken over.
      // The clipping mark left by readScrollOptions is read back here.
      if (isScrollKind(getJsonNodeType(&childWidget)))
        layoutnodes::scrollTakeItems(child, layoutnodes::isPanelClipping(child));
      built.push_back(child);
    }
  }
  // A vertical list starts with its first item at its top.
  if (kind == kJsonNodeListView && optionsOf(widget).getInt("direction", 2) == 1)
    layoutnodes::alignListToTop(node, built);
  return node;
}

engine::Node* VHLayerJson1x::readJsonNodeOptions(const Json& widget, engine::Node* node, int& kindOut) {
  const Json& options = optionsOf(widget);
  // The root is this layer, read as a panel whatever its class.
  const bool isRoot = node == this;
  kindOut = isRoot ? kJsonNodeLayer : getJsonNodeType(&widget);
  const std::string name = options.getString("name", "");
  // True unless the file says otherwise. Pictures, bitmap-font labels and skeletons use width and
  // height only when it is false; panels and scroll kinds use them regardless.
  const bool ignoreSize = options.getBool("ignoreSize", true);
  const float width = options.getFloat("width", 0);
  const float height = options.getFloat("height", 0);
  engine::RefPtr<engine::Node> keep(node);
  const bool makesOwn = kindOut == kJsonNodeSkeleton || isScrollKind(kindOut);
  // Only the kinds that make their own node may arrive without one.
  if (kindOut == kJsonNodeUnknown || (!node && !makesOwn)) return nullptr;
  switch (kindOut) {
    case kJsonNodeLayer: readPanelOptions(options, node, width, height); break;
    case kJsonNodeSprite:
    case kJsonNodeButton: readPictureOptions(options, node, kindOut, ignoreSize, engine::Size(width, height)); break;
    case kJsonNodeLabel: readLabelOptions(options, node); break;
    case kJsonNodeBMFont: readBMFontOptions(options, node, ignoreSize, engine::Size(width, height)); break;
    case kJsonNodeSkeleton: node = readSkeletonOptions(options, name); break;
    default: node = readScrollOptions(options, name, kindOut, width, height); break;
  }
  // Only a skeleton or scroll reader can have left null here.
  if (!node) return nullptr;
  // The shared properties follow the kind's reader, because a skeleton or scroll node does not
  // exist before it.
  node->setLocalZOrder(options.getInt("ZOrder", 0));
  // This is the file's raw position; for a child, readJsonNode adds the parent's anchor offset
  // once it is attached.
  node->setPosition(options.getFloat("x", 0), options.getFloat("y", 0));
  node->setScaleX(options.getFloat("scaleX", 1));
  node->setScaleY(options.getFloat("scaleY", 1));
  node->setAnchorPoint(engine::Vec2(options.getFloat("anchorPointX", 0.5f), options.getFloat("anchorPointY", 0.5f)));
  node->setRotation(options.getFloat("rotation", 0));
  node->setTag(options.getInt("tag", 0));
  node->setVisible(options.getBool("visible", true));
  if (kindOut == kJsonNodeSkeleton && !ignoreSize)
    if (auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(node))
      skeleton->setTouchAbleSize(engine::Size(width, height));
  if (VHBase* base = VHBase::convertToVHBase(node)) base->saveCurrentProperties();
  // Registering the name is what lets readJsonAnimation find the node later. The root is not
  // registered here.
  if (!isRoot) {
    addSubNode(name, node);
    node->setName(name);
  }
  return node;
}

// ---- options by kind ----

void VHLayerJson1x::readPanelOptions(const Json& options, engine::Node* node, float width, float height) {
  node->setContentSize(engine::Size(width, height));
  // The clip rectangle is in the panel's own coordinates, from its corner to its full size.
  if (options.getBool("clipAble", false)) layoutnodes::setPanelClipping(node, engine::Rect(0, 0, width, height));
}

void VHLayerJson1x::showPicture(engine::Node* node, const std::string& path) {
  if (!m_spriteSheet) {
    layoutnodes::loadSpriteFile(node, path);
    return;
  }
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(path);
  // An unknown frame leaves the node as it was, with a log line, and the widget is kept.
  if (!frame) {
    vhlog::warn("layout \"%s\": no sprite frame \"%s\"", getJsonFileName().c_str(), path.c_str());
    return;
  }
  // A framework sprite remembers the frame's name to show it again later.
  if (auto* sprite = dynamic_cast<VHSprite*>(node))
    sprite->initWithSpriteFrameName(path.c_str());
  else if (auto* plain = dynamic_cast<engine::Sprite*>(node))
    plain->setSpriteFrame(frame);
}

void VHLayerJson1x::readPictureOptions(const Json& options, engine::Node* node, int kind, bool ignoreSize,
                                       const engine::Size& size) {
  if (kind == kJsonNodeSprite) {
    if (const char* file = getJsonOptionsPath(&options, "fileNameData")) showPicture(node, file);
  } else {
    // Null for a node that is no VHBase: the normal picture is still shown, but no file names are
    // stored for the other states.
    VHBase* base = VHBase::convertToVHBase(node);
    if (const char* normal = getJsonOptionsPath(&options, "normalData")) {
      if (base) base->setNormalFileName(normal);
      showPicture(node, normal);
    }
    if (const char* pressed = getJsonOptionsPath(&options, "pressedData")) {
      if (base) {
        base->setSelectedFileName(pressed);
        base->noClickMoveEffect();
      }
    }
    if (const char* disabled = getJsonOptionsPath(&options, "disabledData"))
      if (base) base->setDisabledFileName(disabled);
    const char* text = presentString(options, "text");
    const char* font = presentString(options, "fontName");
    // A title needs both text and font name; with one missing the button gets none. The font size
    // is cut to a whole number, so 20.7 gives 20.
    if (text && font)
      layoutnodes::setButtonTitle(node, text, font, static_cast<int>(options.getFloat("fontSize", 20)),
                                  readColor(options, "textColorR", "textColorG", "textColorB"));
  }
  // Colour, flips and size follow the picture, since showing a sheet frame initialises a framework
  // sprite anew.
  node->setColor(readColor(options, "colorR", "colorG", "colorB"));
  node->setOpacity(toByte(options.getInt("opacity", 255)));
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
    sprite->setFlippedX(options.getBool("flipX", false));
    sprite->setFlippedY(options.getBool("flipY", false));
  }
  // Comes last so that the file's size replaces the one the picture brought.
  if (!ignoreSize) node->setContentSize(size);
}

void VHLayerJson1x::readLabelOptions(const Json& options, engine::Node* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  if (!label) return;
  const float areaWidth = options.getFloat("areaWidth", 0);
  const float areaHeight = options.getFloat("areaHeight", 0);
  // Both sides must be set: an area of 200 x 0 is ignored and the label sizes itself to its text.
  // Fractions are cut off, so 120.9 becomes 120.
  if (areaWidth != 0 && areaHeight != 0)
    label->setDimensions(static_cast<float>(static_cast<int>(areaWidth)),
                         static_cast<float>(static_cast<int>(areaHeight)));
  const engine::Color3B color = readColor(options, "colorR", "colorG", "colorB");
  // The text colour is kept opaque; transparency comes only from the node's opacity below.
  label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
  label->setOpacity(toByte(options.getInt("opacity", 255)));
  // Out-of-range alignments are held to the three the label knows.
  label->setAlignment(static_cast<engine::TextHAlignment>(std::clamp(options.getInt("hAlignment", 1), 0, 2)),
                      static_cast<engine::TextVAlignment>(std::clamp(options.getInt("vAlignment", 1), 0, 2)));
  if (const char* text = presentString(options, "text")) label->setString(text);
  // The font configuration goes last: copied, font file and size replaced.
  const int fontSize = static_cast<int>(options.getFloat("fontSize", 20));
  engine::TTFConfig config = label->getTTFConfig();
  config.fontSize = static_cast<float>(fontSize);
  if (const char* font = presentString(options, "fontName")) config.fontFilePath = font;
  // Without a font file the label keeps the system font, at that size.
  if (config.fontFilePath.empty())
    label->setSystemFontSize(static_cast<float>(fontSize));
  else
    label->setTTFConfig(config);
}

void VHLayerJson1x::readBMFontOptions(const Json& options, engine::Node* node, bool ignoreSize,
                                      const engine::Size& size) {
  auto* label = dynamic_cast<engine::Label*>(node);
  if (!label) return;
  label->setColor(readColor(options, "colorR", "colorG", "colorB"));
  label->setOpacity(toByte(options.getInt("opacity", 255)));
  // Without a font or text the label stays empty rather than vanishing.
  const char* font = getJsonOptionsPath(&options, "fileNameData");
  // An empty path is treated like a missing one.
  if (font && *font) label->setBMFontFilePath(font, engine::Vec2());
  if (const char* text = presentString(options, "text")) label->setString(text);
  if (!ignoreSize) label->setContentSize(size);
}

engine::Node* VHLayerJson1x::readSkeletonOptions(const Json& options, const std::string& name) {
  const char* custom = presentString(options, "customProperty");
  // The custom property is a string that itself holds JSON, so it is parsed a second time. The
  // file names below come from this object, which therefore has to live until the function ends.
  std::unique_ptr<Json> property = custom ? Json::parse(custom) : nullptr;
  const char* jsonFile = property ? presentString(*property, "JsonFile") : nullptr;
  const char* atlasFile = property ? presentString(*property, "AtlasFile") : nullptr;
  if (!jsonFile || !atlasFile) {
    vhlog::warn("layout \"%s\": skeleton \"%s\" names no JsonFile and AtlasFile; dropped", getJsonFileName().c_str(),
                name.c_str());
    return nullptr;
  }
  engine::Node* node = createJsonNodeByType(name, kJsonNodeSkeleton, jsonFile, atlasFile);
  auto* skeleton = dynamic_cast<layoutnodes::Skeleton*>(node);
  // A node of another type is still returned, only without skin and animation; a failed creation
  // returns its null here.
  if (!skeleton) return node;
  if (const char* skin = presentString(*property, "Skin")) skeleton->setSkin(skin);
  if (const char* animation = presentString(*property, "Animation"))
    skeleton->playAnimation(animation, property->getBool("AniLoop", false), 0);
  return node;
}

engine::Node* VHLayerJson1x::readScrollOptions(const Json& options, const std::string& name, int kind, float width,
                                               float height) {
  // Only 1 means vertical; a missing direction or another number gives a horizontal list.
  // readJsonNode tests the same value before aligning a list to its top.
  const bool horizontal = options.getInt("direction", 2) != 1;
  engine::Node* node = createJsonNodeByType(name, kind, "", "", horizontal);
  if (!node) return nullptr;
  node->setContentSize(engine::Size(width, height));
  // The real clip rect comes when the layer takes its items.
  if (options.getBool("editorClipAble", false)) layoutnodes::setPanelClipping(node, engine::Rect());
  // Paging is set explicitly for each scroll kind: on for PageView, off for ScrollView and
  // ListView.
  layoutnodes::scrollSetPaged(node, kind == kJsonNodePageView);
  return node;
}
