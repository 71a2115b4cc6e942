/*
 * Builds a node tree, and the timeline that animates it, from one 2.x layout document.
 * initFromJson reads the root object into the layer itself, and readJsonNode then recurses through
 * createAndReadJsonNode for the children. Per node, readJsonNodeOptions picks the kind's reader,
 * then applies the general options and registers the node. A reader may return a different node or
 * null, so callers go on with the returned pointer. t_reading carries the files in progress across
 * nested layouts, and m_pictureFollows passes a hint from createAndReadJsonNode to
 * createJsonNodeByType.
 */
#include "framework/core/VHLayerJson2x.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "bridge/VHLog.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scale9Sprite.h"
#include "engine/TMXTiledMap.h"
#include "framework/core/LayoutOptions2x.h"
#include "framework/core/VHCast.h"
#include "framework/core/VHSkeletonAnimation.h"

namespace {

// Layout files being read on this thread, outermost first: a nested layout
// that names one of them would nest without end.
thread_local std::vector<std::string> t_reading;

// Push and pop are tied to scope, so the list stays balanced on whichever path initFromJson
// returns.
struct ReadingGuard {
  explicit ReadingGuard(const std::string& file) { t_reading.push_back(file); }
  ~ReadingGuard() { t_reading.pop_back(); }
};

struct KindName {
  const char* ctype;
  int kind;
};
// Several editor types share one kind and therefore one reader. A type not listed here is unknown,
// and as a child it is skipped together with its subtree.
const KindName kKinds[] = {
    {"SpriteObjectData", kJsonNodeSprite},
    {"QBSpriteObjectData", kJsonNodeSprite},
    {"ImageViewObjectData", kJsonNodeImageView},
    {"PanelObjectData", kJsonNodeLayer},
    {"LayerObjectData", kJsonNodeLayer},
    {"SingleNodeObjectData", kJsonNodeLayer},
    {"QBSpineObjectData", kJsonNodeSkeleton},
    {"ButtonObjectData", kJsonNodeButton},
    {"TextObjectData", kJsonNodeLabel},
    {"TextBMFontObjectData", kJsonNodeBMFont},
    {"ScrollViewObjectData", kJsonNodeScrollView},
    {"ListViewObjectData", kJsonNodeListView},
    {"PageViewObjectData", kJsonNodePageView},
    {"ParticleObjectData", kJsonNodeParticle},
    {"ProjectNodeObjectData", kJsonNodeLayerJson},
    {"GameMapObjectData", kJsonNodeTMXTiledMap},
};

bool isScrollKind(int kind) {
  return kind == kJsonNodeScrollView || kind == kJsonNodeListView || kind == kJsonNodePageView;
}

// Kinds whose reader makes its own node: as the root (the layer itself)
// they cannot be read, and the root keeps its node without options.
bool makesOwnNode(int kind) {
  return kind == kJsonNodeSkeleton || isScrollKind(kind) || kind == kJsonNodeParticle || kind == kJsonNodeTMXTiledMap ||
         kind == kJsonNodeLayerJson;
}

// The useful data sits two levels down, under "Content" inside "Content". Null comes back if
// either level is absent, and callers must test for it.
const skeleton::Json* contentOf(const skeleton::Json* root) {
  const skeleton::Json* outer = root ? root->get("Content") : nullptr;
  return outer ? outer->get("Content") : nullptr;
}

// Clamping comes before the narrowing cast: an alpha of 300 becomes 255, where the cast alone
// would wrap it to 44.
engine::Color4B withAlpha(const engine::Color3B& c, int alpha) {
  return engine::Color4B(c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

// What a "LayoutOnly" node becomes: it keeps its place, name and children.
engine::Node* plainNode() {
  engine::Node* plain = engine::Node::create();
  plain->setCascadeColorEnabled(true);
  plain->setCascadeOpacityEnabled(true);
  return plain;
}

}  // namespace

// ---- creating ----

VHLayerJson2x* VHLayerJson2x::createEmpty() { return engine::createObject<VHLayerJson2x>(); }

VHLayerJson2x* VHLayerJson2x::create(const std::string& fileName) {
  VHLayerJson2x* layer = createEmpty();
  if (!layer || !layer->initFromJsonFile(fileName)) return nullptr;
  return layer;
}

VHLayerJson2x::~VHLayerJson2x() = default;

bool VHLayerJson2x::init() { return VHLayerJson::init(); }

// The readers work on references into the parsed document, so it is disposed of after initFromJson
// has returned. The flag filled in by readJsonFromFile must reach disposeJson unchanged.
bool VHLayerJson2x::initFromJsonFile(const std::string& fileName) {
  bool flag = false;
  std::unique_ptr<Json> json = readJsonFromFile(fileName, flag);
  if (!json) return false;
  bool ok = initFromJson(json.get(), fileName);
  disposeJson(json, flag);
  return ok;
}

bool VHLayerJson2x::initFromJson(const Json* json, const std::string& fileName) {
  if (!VHLayerJson::initFromJson(json, fileName)) return false;
  // Cleared first, so reading a document without a timeline into a used layer doesn't keep the
  // earlier one.
  m_timeline = nullptr;
  // This test must run before the guard adds fileName, or every layout would find itself. If
  // a.json nests b.json and that nests a.json, the list holds both names at the third read, so the
  // inner a.json stays empty. Returning true lets the outer layouts finish normally.
  if (std::find(t_reading.begin(), t_reading.end(), fileName) != t_reading.end()) {
    vhlog::error("layout \"%s\" nests itself; left empty", fileName.c_str());
    return true;
  }
  ReadingGuard guard(fileName);
  const Json* content = contentOf(json);
  if (const Json* objectData = content ? content->get("ObjectData") : nullptr) readJsonNode(*objectData, this);
  // The tree is complete by now, so the nodes exist when gotoFrame applies the timeline to this
  // layer. The stored timeline is the pattern that later plays clone.
  if (VHActionTimeline* timeline = VHActionTimeline::createActionTimeline(content)) {
    timeline->setTag(VHActionTimeline::kLayoutTimelineTag);
    m_timeline = timeline;
    timeline->gotoFrame(this);
  }
  return true;
}

// ---- the tree reader ----

int VHLayerJson2x::getJsonNodeType(const Json* object) {
  if (!object) return kJsonNodeUnknown;
  const char* ctype = object->getString("ctype", "");
  for (const KindName& k : kKinds)
    if (std::strcmp(k.ctype, ctype) == 0) return k.kind;
  return kJsonNodeUnknown;
}

// Returns null for an unknown kind before anything is created. kindOut is filled in either way,
// because the caller needs it for the scroll step.
engine::Node* VHLayerJson2x::createAndReadJsonNode(const Json& object, int& kindOut) {
  kindOut = getJsonNodeType(&object);
  if (kindOut == kJsonNodeUnknown) return nullptr;
  std::string name = object.getString("Name", "");
  // Must be set directly before the build, since the next createJsonNodeByType call takes the hint
  // and clears it.
  m_pictureFollows = kindOut == kJsonNodeImageView || kindOut == kJsonNodeButton;
  // The third argument is false for skeletons, scroll kinds, particles and tile maps, whose
  // readers call createJsonNodeByType themselves. Nested layouts count as own-node kinds for the
  // root test, yet their reader expects a node handed in, so they are added back here.
  return buildJsonNode(name, kindOut, !makesOwnNode(kindOut) || kindOut == kJsonNodeLayerJson,
                       [&](engine::Node* node) { return readJsonNode(object, node); });
}

engine::Node* VHLayerJson2x::readJsonNode(const Json& object, engine::Node* node) {
  int kind = kJsonNodeUnknown;
  // The options step may swap the node, so children go to the returned one. On null the method
  // leaves before looking at "Children", which is how a whole subtree is dropped.
  node = readJsonNodeOptions(object, node, kind);
  if (!node) return nullptr;
  // Holds a reference while the subtree is built.
  engine::RefPtr<engine::Node> keep(node);
  if (const Json* children = object.get("Children")) {
    int z = 10;
    for (const Json& childObject : *children) {
      int childKind = kJsonNodeUnknown;
      engine::Node* child = createAndReadJsonNode(childObject, childKind);
      // A skipped child uses up no z-order: if the second of three isn't built, the others get 10
      // and 20.
      if (!child) continue;
      node->addChild(child, z);
      z += 10;
      // Saved once the child has its options, its own subtree and its parent, so the stored state
      // is the finished one.
      if (VHBase* base = VHBase::convertToVHBase(child)) base->saveCurrentProperties();
      // The scroll node's children were added straight to it while it was read. They are handed
      // over here, after it is attached, along with the clipping its panel options gave it.
      if (isScrollKind(childKind)) layoutnodes::scrollTakeItems(child, layoutnodes::isPanelClipping(child));
    }
  }
  // A vertical list starts with its first item at its top.
  if (kind == kJsonNodeListView && !layout2x::parseScroll(object, kind).horizontal) {
    // Sorting first makes getChildren follow the z-orders given above, so the items are collected
    // in file order. The panel background is also a child but isn't a list item, so it is left
    // out.
    node->sortAllChildren();
    std::vector<engine::Node*> items;
    for (engine::Node* child : node->getChildren())
      if (!layoutnodes::isPanelBackground(child)) items.push_back(child);
    layoutnodes::alignListToTop(node, items);
  }
  return node;
}

engine::Node* VHLayerJson2x::readJsonNodeOptions(const Json& object, engine::Node* node, int& kindOut) {
  kindOut = getJsonNodeType(&object);
  std::string name = object.getString("Name", "");
  bool isRoot = node == this;
  // Returning the node untouched, not null, lets readJsonNode go on to the children. A root of
  // unknown or own-node kind thus still gets its subtree, but no name or general options.
  if (kindOut == kJsonNodeUnknown || (isRoot && makesOwnNode(kindOut))) return node;
  // A reader may return another node in place of this one, for example a plain node, so the
  // original is held until the switch and the steps after it are done.
  engine::RefPtr<engine::Node> keep(node);
  switch (kindOut) {
    case kJsonNodeLayer: node = readJsonNodeOptionsLayer(object, node); break;
    case kJsonNodeSprite: node = readJsonNodeOptionsSprite(object, node); break;
    case kJsonNodeImageView: node = readJsonNodeOptionsImageView(object, node); break;
    case kJsonNodeButton: node = readJsonNodeOptionsButton(object, node); break;
    case kJsonNodeLabel: node = readJsonNodeOptionsLabel(object, node); break;
    case kJsonNodeBMFont: node = readJsonNodeOptionsBMFont(object, node); break;
    case kJsonNodeSkeleton: node = readJsonNodeOptionsSpine(object, name); break;
    case kJsonNodeParticle: node = readJsonNodeOptionsParticle(object, name); break;
    case kJsonNodeTMXTiledMap: node = readJsonNodeOptionsTMXTiledMap(object, name); break;
    case kJsonNodeLayerJson: node = readJsonNodeOptionsLayerJson(object, node); break;
    // Unknown kinds have already returned, so what arrives here is a scroll view, list view or
    // page view.
    default: node = readJsonNodeOptionsScrollLayer(object, name, kindOut); break;
  }
  if (!node) return nullptr;
  node->setName(name);
  // Runs after the kind's reader for two reasons: the reader may have replaced the node, and the
  // touch rectangle below is taken from the content size the reader set.
  readJsonNodeOptionsGeneral(object, node, kindOut);
  // The layer doesn't register itself, as the registry is for the nodes beneath it.
  if (node != this) addSubNode(name, node);
  return node;
}

// ---- per-kind readers ----

void VHLayerJson2x::readJsonNodeOptionsGeneral(const Json& object, engine::Node* node, int kind) {
  layout2x::GeneralOptions o = layout2x::parseGeneral(object);
  node->setTag(o.tag);
  node->setAnchorPoint(o.anchorPoint);
  // With a non-zero anchor such as (0.5, 0.5) the position must refer to that anchor. At (0, 0)
  // both settings put the panel in the same place, so the node's own setting is left alone.
  if (kind == kJsonNodeLayer && !(o.anchorPoint == engine::Vec2())) node->setIgnoreAnchorPointForPosition(false);
  node->setPosition(o.position);
  node->setScaleX(o.scale.x);
  node->setScaleY(o.scale.y);
  // The skews replace the rotation, as the editor writes both.
  node->setRotation(o.rotation);
  node->setRotationSkewX(o.rotationSkewX);
  node->setRotationSkewY(o.rotationSkewY);
  // A label got its colour through setTextColor in its own reader; a node colour on top would tint
  // it a second time.
  if (kind != kJsonNodeLabel) node->setColor(o.color);
  node->setVisible(o.visible);
  node->setOpacity(static_cast<uint8_t>(std::clamp(o.alpha, 0, 255)));
  // The action tag has two homes: VHBase nodes have a field for it, and others carry it in the
  // user data pointer. That pointer is a plain integer and must never be dereferenced.
  if (VHBase* base = VHBase::convertToVHBase(node)) {
    base->setUserString(o.userData);
    base->setAnimationActionTag(o.actionTag);
    if (o.hasCallBack) {
      base->setTouchSwallowsTouches(true);
      base->setClickAble(true);
      base->noClickMoveEffect();
      const engine::Size& size = node->getContentSize();
      base->setCustomizeTouchRect(engine::Rect(0, 0, size.width, size.height), true);
    }
  } else {
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(o.actionTag)));
  }
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsLayer(const Json& object, engine::Node* node) {
  layout2x::LayerOptions o = layout2x::parseLayer(object);
  if (o.hasSize) node->setContentSize(o.size);
  // Without a stored size, clipping and backgrounds work with 0 by 0, whatever size the node
  // itself has.
  const engine::Size size = o.hasSize ? o.size : engine::Size();
  if (o.clip) layoutnodes::setPanelClipping(node, engine::Rect(0, 0, size.width, size.height));
  engine::Node* background = nullptr;
  if (o.background == layout2x::PanelBackground::SingleColor) {
    background = engine::LayerColor::create(withAlpha(o.singleColor, o.backColorAlpha), size.width, size.height);
  } else if (o.background == layout2x::PanelBackground::Gradient) {
    auto* gradient = engine::LayerGradient::create(withAlpha(o.firstColor, o.backColorAlpha),
                                                   withAlpha(o.endColor, o.backColorAlpha), o.colorVector);
    if (gradient) gradient->setContentSize(size);
    background = gradient;
  }
  // Centres a background on the panel: at 200 by 100 its middle lands on (100, 50). Colour layers
  // ignore their anchor by default, so that has to be switched off first. Null is accepted, so
  // failed creations need no test at the calls.
  auto place = [&](engine::Node* bg) {
    if (!bg) return;
    bg->setIgnoreAnchorPointForPosition(false);
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bg->setPosition(size.width * 0.5f, size.height * 0.5f);
    layoutnodes::addPanelBackground(node, bg);
  };
  place(background);
  // A picture doesn't replace the colour: a panel may have both, with the picture added second.
  // The nine-slice form is stretched to the panel, while a plain sprite keeps its own size.
  if (!o.file.empty()) {
    engine::Node* picture = nullptr;
    if (o.scale9.enabled) {
      auto* nine = engine::Scale9Sprite::create(o.file);
      if (nine) {
        nine->setScale9Enabled(true);
        nine->setCapInsets(o.scale9.capInsets);
        nine->setContentSize(size);
      }
      picture = nine;
    } else {
      picture = engine::Sprite::create(o.file);
    }
    place(picture);
  }
  return node;
}

// Also the first step for image views and buttons. Null drops an editor-only node with its
// children, while a layout-only node is swapped for a plain one before a picture is loaded.
engine::Node* VHLayerJson2x::readJsonNodeOptionsSprite(const Json& object, engine::Node* node) {
  layout2x::SpriteOptions o = layout2x::parseSprite(object);
  if (o.editorOnly) return nullptr;
  if (o.layoutOnly) return plainNode();
  if (!o.file.empty()) layoutnodes::loadSpriteFile(node, o.file);
  // A button whose normal picture is named tries that next (its reader).
  if (!vhDynamicCast<layoutnodes::Button>(node) || layout2x::parseFilePath(object.get("NormalFileData")).empty())
    layoutnodes::keepPlainScale9(node);
  layoutnodes::setSpriteLook(node, o.flipX, o.flipY, o.blend);
  return node;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsImageView(const Json& object, engine::Node* node) {
  node = readJsonNodeOptionsSprite(object, node);
  // The sprite step may have returned a plain node, which fails this cast and goes back as it is.
  if (!node || !vhDynamicCast<layoutnodes::ImageView>(node)) return node;
  layout2x::ImageViewOptions o = layout2x::parseImageView(object);
  if (o.hasSize) layoutnodes::setImageViewSize(node, o.size);
  if (o.scale9.enabled) layoutnodes::setImageViewScale9(node, o.scale9.capInsets);
  return node;
}

// Readers are chained: button calls image view, which calls sprite. The node therefore already has
// its size and nine-slice settings when the button's own pictures are applied.
engine::Node* VHLayerJson2x::readJsonNodeOptionsButton(const Json& object, engine::Node* node) {
  node = readJsonNodeOptionsImageView(object, node);
  if (!node || !vhDynamicCast<layoutnodes::Button>(node)) return node;
  layout2x::ButtonOptions o = layout2x::parseButton(object);
  VHBase* base = VHBase::convertToVHBase(node);
  if (!o.normalFile.empty()) {
    // The file initialiser resets the flips and blend the sprite step set.
    const bool loaded = layoutnodes::loadSpriteFile(node, o.normalFile);
    layoutnodes::keepPlainScale9(node);
    if (loaded) {
      layout2x::SpriteOptions look = layout2x::parseSprite(object);
      layoutnodes::setSpriteLook(node, look.flipX, look.flipY, look.blend);
    }
    if (base) base->setNormalFileName(o.normalFile.c_str());
  }
  if (base && !o.disabledFile.empty()) base->setDisabledFileName(o.disabledFile.c_str());
  if (base && !o.pressedFile.empty()) {
    base->setSelectedFileName(o.pressedFile.c_str());
    // The move effect is switched off here when a press is already visible as a change of picture.
    // With the same file for both states, or no normal file, this step leaves it on.
    if (!o.normalFile.empty() && o.pressedFile != o.normalFile) base->noClickMoveEffect();
  }
  layoutnodes::setButtonTitle(node, o.text, o.fontFile, o.fontSize, o.textColor);
  // Comes after the file names, so a button that starts disabled already knows its disabled
  // picture.
  if (base) base->setEnabled(o.enabled, true);
  return node;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsParticle(const Json& object, const std::string& name) {
  std::string file = layout2x::parseFilePath(object.get("FileData"));
  // An empty path makes createJsonNodeByType log and return null; the cast passes null on and the
  // node is dropped.
  auto* particle = dynamic_cast<engine::ParticleSystemQuad*>(createJsonNodeByType(name, kJsonNodeParticle, file));
  if (!particle) return nullptr;
  particle->setBlendFunc(layout2x::parseBlendFunc(object.get("BlendFunc")));
  return particle;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsSpine(const Json& object, const std::string& name) {
  layout2x::SpineOptions o = layout2x::parseSpine(object);
  if (o.editorOnly) return nullptr;
  if (o.layoutOnly) return plainNode();
  engine::Node* node = createJsonNodeByType(name, kJsonNodeSkeleton, o.jsonFile, o.atlasFile);
  auto* skeleton = dynamic_cast<layoutnodes::Skeleton*>(node);
  if (!skeleton) return node;
  // The skin goes on before the animation starts, so playback begins with the right look. Autoplay
  // without an animation name does nothing.
  if (!o.skin.empty()) skeleton->setSkin(o.skin);
  if (o.autoPlay && !o.animation.empty()) skeleton->playAnimation(o.animation, o.loop, 0);
  return node;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsLabel(const Json& object, engine::Node* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  if (!label) return node;
  layout2x::LabelOptions o = layout2x::parseLabel(object);
  // Fixed dimensions are set only when the file asks for a custom size; otherwise the label is
  // sized by its text.
  if (o.customSize && o.hasSize) label->setDimensions(o.size.width, o.size.height);
  // The stored numbers are cast straight to the engine's enums, so their values must agree with
  // the file format.
  label->setAlignment(static_cast<engine::TextHAlignment>(o.hAlignment),
                      static_cast<engine::TextVAlignment>(o.vAlignment));
  if (!o.fontFile.empty()) {
    // Starts from the label's present configuration, so fields other than path and size keep their
    // values. The outline belongs to this branch and isn't applied to system fonts.
    engine::TTFConfig config = label->getTTFConfig();
    config.fontFilePath = o.fontFile;
    config.fontSize = static_cast<float>(o.fontSize);
    label->setTTFConfig(config);
    if (o.outline) label->enableOutline(withAlpha(o.outlineColor, 255), o.outlineSize);
  } else {
    label->setSystemFontSize(static_cast<float>(o.fontSize));
  }
  if (o.shadow)
    label->enableShadow(withAlpha(o.shadowColor, 255),
                        engine::Size(static_cast<float>(o.shadowOffsetX), static_cast<float>(o.shadowOffsetY)), 0);
  label->setTextColor(withAlpha(o.textColor, 255));
  if (o.hasText) label->setString(o.text);
  return label;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsBMFont(const Json& object, engine::Node* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  if (!label) return node;
  layout2x::BMFontOptions o = layout2x::parseBMFont(object);
  // Without a usable font the label stays empty rather than vanishing.
  if (!o.fontFile.empty()) label->setBMFontFilePath(o.fontFile, engine::Vec2());
  if (o.hasText) label->setString(o.text);
  return label;
}

// A scroll node is created first and then dressed by the panel reader, so it shares size, clipping
// and background handling with plain panels. The background is locked afterwards, once it is known
// to exist.
engine::Node* VHLayerJson2x::readJsonNodeOptionsScrollLayer(const Json& object, const std::string& name, int kind) {
  layout2x::ScrollOptions o = layout2x::parseScroll(object, kind);
  engine::Node* node = createJsonNodeByType(name, kind, "", "", o.horizontal);
  if (!node) return nullptr;
  engine::RefPtr<engine::Node> keep(node);
  node = readJsonNodeOptionsLayer(object, node);
  if (!node) return nullptr;
  if (layoutnodes::hasPanelBackground(node)) layoutnodes::scrollLockBackground(node);
  layoutnodes::scrollSetPaged(node, o.paged);
  return node;
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsTMXTiledMap(const Json& object, const std::string& name) {
  return createJsonNodeByType(name, kJsonNodeTMXTiledMap, layout2x::parseFilePath(object.get("FileData")));
}

engine::Node* VHLayerJson2x::readJsonNodeOptionsLayerJson(const Json& object, engine::Node* node) {
  auto* nested = dynamic_cast<VHLayerJson2x*>(node);
  if (!nested) return node;
  std::string file = layout2x::parseFilePath(object.get("FileData"));
  // A nested file that cannot be read leaves an empty layout in its place.
  if (!file.empty()) nested->initFromJsonFile(file);
  return nested;
}

// ---- node creation ----

engine::Node* VHLayerJson2x::createJsonNodeByType(const std::string& name, int kind, const std::string& file,
                                                  const std::string& secondFile, bool horizontal) {
  engine::Node* node = nullptr;
  // Taken and cleared on every call, whatever the kind, so the hint can't leak to a later node or
  // to one made outside the tree reader.
  const bool pictureFollows = std::exchange(m_pictureFollows, false);
  switch (kind) {
    case kJsonNodeImageView:
      node = pictureFollows ? layoutnodes::makeImageViewForPicture() : layoutnodes::makeImageView();
      break;
    case kJsonNodeButton:
      node = pictureFollows ? layoutnodes::makeButtonForPicture() : layoutnodes::makeButton();
      break;
    case kJsonNodeParticle: node = file.empty() ? nullptr : engine::ParticleSystemQuad::create(file); break;
    // Only the empty layout is made here; readJsonNodeOptionsLayerJson fills it from its file.
    case kJsonNodeLayerJson: node = createEmpty(); break;
    case kJsonNodeTMXTiledMap: node = file.empty() ? nullptr : engine::TMXTiledMap::create(file); break;
    default: node = VHLayerJson::createJsonNodeByType(name, kind, file, secondFile, horizontal); break;
  }
  if (!node) {
    vhlog::warn("layout \"%s\": node \"%s\" of kind %d not built; dropped", getJsonFileName().c_str(), name.c_str(),
                kind);
    return nullptr;
  }
  // Colour and opacity set on a parent must reach its children, so both cascades are turned on for
  // every node built here.
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  return node;
}
