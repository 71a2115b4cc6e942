/*
 * Turns a layout file into a layer and keeps the registry through which its nodes are found by
 * key. Creation parses the file, lets the root of the tree decide the reader, and hands the tree
 * to that reader. The registry is two parallel vectors joined by index, so a change to one must be
 * matched in the other. Key look-ups first find an index and then the node, and the typed getters
 * add a cast on top.
 */
#include "framework/core/VHLayerJson.h"

#include "bridge/VHLog.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/TMXTiledMap.h"
#include "framework/core/VHLayerJson2x.h"
#include "framework/core/VHSkeletonAnimation.h"

namespace {
// Handed out by reference for a bad index, so it has to outlive the call.
const std::string kEmpty;
}  // namespace

VHLayerJson::~VHLayerJson() = default;

// ---- creating ----

VHLayerJson* VHLayerJson::create(const std::string& fileName) {
  bool flag = false;
  std::unique_ptr<Json> json = readJsonFromFile(fileName, flag);
  if (!json) return nullptr;
  VHLayerJson* layer = isJson1x(json.get()) ? createJson1xReader() : VHLayerJson2x::createEmpty();
  if (!layer) {
    disposeJson(json, flag);
    return nullptr;
  }
  // The reader is autoreleased; keep it through a failed init.
  engine::RefPtr<VHLayerJson> keep(layer);
  // Virtual, so the reader's own version runs. The tree is freed right after this call, so a
  // reader must not keep pointers into it.
  bool ok = layer->initFromJson(json.get(), fileName);
  disposeJson(json, flag);
  if (!ok) {
    vhlog::error("layout \"%s\" could not be built", fileName.c_str());
    return nullptr;
  }
  // The local reference ends here; the autorelease pool still holds the layer until the caller
  // retains it or adds it to a parent.
  return layer;
}

// ---- JSON access ----

std::string VHLayerJson::readJsonFileData(const std::string& fileName) {
  auto* files = engine::FileUtils::getInstance();
  std::string path = files->fullPathForFilename(fileName);
  if (path.empty()) return std::string();
  return files->getStringFromFile(path);
}

std::unique_ptr<skeleton::Json> VHLayerJson::readJsonFromFile(const std::string& fileName, bool& flag) {
  flag = false;
  // Returning here keeps it to one log line: a missing file never reaches the parser's message
  // below.
  if (fileName.empty() || !engine::FileUtils::getInstance()->isFileExist(fileName)) {
    vhlog::error("layout \"%s\" not found", fileName.c_str());
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Json> json = Json::parse(readJsonFileData(fileName), &error);
  if (!json) vhlog::error("layout \"%s\": %s", fileName.c_str(), error.c_str());
  return json;
}

// Resets the caller's own pointer, which is null afterwards. The second parameter is not read.
void VHLayerJson::disposeJson(std::unique_ptr<Json>& json, bool) { json.reset(); }

// A null tree gives null, so look-ups can be chained without a test at each step.
const skeleton::Json* VHLayerJson::Json_getItemAt(const Json* json, int index) {
  return json ? json->at(index) : nullptr;
}

bool VHLayerJson::Json_getBool(const Json* json, const char* key, bool def) {
  return json ? json->getBool(key, def) : def;
}

bool VHLayerJson::isJson1x(const Json* json) { return json && json->has("widgetTree"); }

// ---- the readers' interface ----

bool VHLayerJson::initFromJson(const Json*, const std::string& fileName) {
  m_fileName = fileName;
  // The registry still retains its nodes while the children are cleaned up; the clears below then
  // release them. Both vectors must be emptied together.
  removeAllChildrenWithCleanup(true);
  m_keys.clear();
  m_nodes.clear();
  return true;
}

// The name is not used here. The two file arguments matter only for skeletons, and the direction
// only for the three scrolling kinds.
engine::Node* VHLayerJson::createJsonNodeByType(const std::string&, int kind, const std::string& file,
                                                const std::string& secondFile, bool horizontal) {
  switch (kind) {
    case kJsonNodeLayer: return layoutnodes::makePanel();
    case kJsonNodeSprite: return layoutnodes::makeSprite();
    case kJsonNodeButton: return layoutnodes::makeButton();
    case kJsonNodeLabel: {
      engine::Label* label = engine::Label::create();
      if (label) label->setSystemFontName("");
      return label;
    }
    case kJsonNodeSkeleton: return layoutnodes::makeSkeleton(file, secondFile);
    case kJsonNodeBMFont: return engine::Label::create();
    case kJsonNodeScrollView:
    case kJsonNodeListView:
    case kJsonNodePageView: return layoutnodes::makeScrollLayer(horizontal);
    // Image views, particles, nested layouts and tile maps end here too. Null makes buildJsonNode
    // give up if it was to make the node first, so these kinds need makeFirst false or an
    // overriding reader.
    default: return nullptr;
  }
}

// ---- registry ----

int VHLayerJson::getSubNodeIndexByKey(const std::string& key) const {
  for (size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i] == key) return static_cast<int>(i);
  // getSubNodeByIndex turns this into null, so getSubNode needs no test of its own for a missing
  // key.
  return -1;
}

const std::string& VHLayerJson::getSubKeyByIndex(int index) const {
  if (index < 0 || index >= getSubNodeCount()) return kEmpty;
  return m_keys[index];
}

engine::Node* VHLayerJson::getSubNodeByIndex(int index) const {
  // The count comes from the keys but guards the nodes, which holds because both vectors have the
  // same length.
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return m_nodes[index].get();
}

// The result points into the stored key, so it is valid only until the registry changes. A node
// listed under several keys answers with the first.
const char* VHLayerJson::getSubKeyByNode(const engine::Node* node) const {
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i].get() == node) return m_keys[i].c_str();
  return nullptr;
}

engine::Node* VHLayerJson::getSubNode(const std::string& key) const {
  return getSubNodeByIndex(getSubNodeIndexByKey(key));
}

VHBase* VHLayerJson::getSubBase(const std::string& key) const { return VHBase::convertToVHBase(getSubNode(key)); }

// Changes the registry only, not the node tree; replaceSubNode does both. With duplicate keys only
// the first entry changes.
void VHLayerJson::setSubNode(const std::string& key, engine::Node* node) {
  int index = getSubNodeIndexByKey(key);
  if (index < 0) {
    addSubNode(key, node);
    return;
  }
  m_nodes[index] = node;
}

// Duplicates are not checked. With keys a, b, a, a look-up of a finds index 0; once removeSubNode
// has taken that entry out, it finds the second a, now at index 1.
void VHLayerJson::addSubNode(const std::string& key, engine::Node* node) {
  m_keys.push_back(key);
  m_nodes.emplace_back(node);
}

void VHLayerJson::removeSubNode(const std::string& key, bool cleanup) {
  int index = getSubNodeIndexByKey(key);
  if (index < 0 || !m_nodes[index]) return;
  // Erasing drops the registry's reference and leaving the parent drops the tree's, so this one
  // keeps the node alive through the removal.
  engine::RefPtr<engine::Node> node = m_nodes[index];
  m_keys.erase(m_keys.begin() + index);
  m_nodes.erase(m_nodes.begin() + index);
  node->removeFromParentAndCleanup(cleanup);
}

void VHLayerJson::replaceSubNode(const std::string& key, engine::Node* node, bool copyState) {
  int index = getSubNodeIndexByKey(key);
  if (index < 0 || !node) return;
  engine::RefPtr<engine::Node> old = m_nodes[index];
  // Going on with the same node would add it to the parent it already has and then remove it.
  if (old.get() == node) return;
  if (old) {
    // The name is carried over even when copyState is false.
    node->setName(old->getName());
    if (copyState) {
      node->setPosition(old->getPosition());
      node->setScale(old->getScale());
      node->setRotation(old->getRotation());
      node->setOpacity(old->getOpacity());
      node->setColor(old->getColor());
    }
    if (engine::Node* parent = old->getParent()) {
      // The new node takes over draw order and tag before the old one leaves with cleanup. If the
      // old node has no parent, only the registry entry changes.
      parent->addChild(node, old->getLocalZOrder(), old->getTag());
      old->removeFromParentAndCleanup(true);
    }
  }
  m_nodes[index] = node;
}

VHBase* VHLayerJson::setSubNodeOnClick(const std::string& key, const VHBase::TouchCallback& onClick, int feedback,
                                       int priority, bool swallows) {
  VHBase* base = getSubBase(key);
  if (!base) return nullptr;
  base->setOnClick(onClick);
  // 0 turns the click movement off and 1 selects the default one; another value leaves the node's
  // present effect as it is.
  if (feedback == 0)
    base->noClickMoveEffect();
  else if (feedback == 1)
    base->defaultClickMoveEffect();
  base->setTouchSwallowsTouches(swallows);
  base->applyTouchPriority(priority);
  return base;
}

// ---- typed getters ----

VHSprite* VHLayerJson::getSubSprite(const std::string& key) const { return getSubNodeAs<VHSprite>(key); }
VHSpriteImageView* VHLayerJson::getSubImageView(const std::string& key) const {
  return getSubNodeAs<VHSpriteImageView>(key);
}
VHLayer* VHLayerJson::getSubLayer(const std::string& key) const { return getSubNodeAs<VHLayer>(key); }
VHButton* VHLayerJson::getSubButton(const std::string& key) const { return getSubNodeAs<VHButton>(key); }
// The header only forward-declares the engine classes, and dynamic_cast needs the complete type,
// so these getters are defined here.
engine::Label* VHLayerJson::getSubLabel(const std::string& key) const { return getSubNodeAs<engine::Label>(key); }
VHSkeletonAnimation* VHLayerJson::getSubSkeleton(const std::string& key) const {
  return getSubNodeAs<VHSkeletonAnimation>(key);
}
VHScrollLayer* VHLayerJson::getSubScrollLayer(const std::string& key) const { return getSubNodeAs<VHScrollLayer>(key); }
engine::ParticleSystemQuad* VHLayerJson::getSubParticle(const std::string& key) const {
  return getSubNodeAs<engine::ParticleSystemQuad>(key);
}
// A nested layout has a registry of its own, so look-ups can continue on the returned layer.
VHLayerJson* VHLayerJson::getSubLayerJson(const std::string& key) const { return getSubNodeAs<VHLayerJson>(key); }
engine::TMXTiledMap* VHLayerJson::getSubTMXTiledMap(const std::string& key) const {
  return getSubNodeAs<engine::TMXTiledMap>(key);
}
