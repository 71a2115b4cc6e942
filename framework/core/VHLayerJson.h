#pragma once
// The layer built from a layout file, and what its two file formats share:
// choosing the reader, the registry of named nodes, node creation by kind,
// JSON access, and one animation interface.
//
// Registry: keys and nodes in registration order (document pre-order:
// parent before children, siblings in file order), duplicates kept. Look-ups
// by key compare bytes (case counts) and answer the first entry. The
// registry retains the nodes it lists, so a node that leaves the tree by
// another way than removeSubNode/replaceSubNode is never handed out
// dangling.
//
// The layer is a framework layer (touch mixin, protected node for its
// background, clipping); the readers make and dress their nodes through
// LayoutNodeFactory.h.
//
// Engine thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/core/LayoutNodeFactory.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHLayer.h"
#include "skeleton/Json.h"

namespace engine {
class Label;
class ParticleSystemQuad;
class TMXTiledMap;
}  // namespace engine

class VHActionTimeline;

// The kind of a layout node.
enum JsonNodeType : int {
  kJsonNodeUnknown = 0,
  kJsonNodeLayer = 1,
  kJsonNodeSprite = 2,
  kJsonNodeButton = 3,
  kJsonNodeLabel = 4,
  kJsonNodeSkeleton = 5,
  kJsonNodeBMFont = 6,
  kJsonNodeScrollView = 7,
  kJsonNodeListView = 8,
  kJsonNodePageView = 9,
  kJsonNodeImageView = 10,
  kJsonNodeParticle = 11,
  kJsonNodeLayerJson = 12,
  kJsonNodeTMXTiledMap = 13,
};

class VHLayerJson : public VHLayer {
 public:
  using Json = skeleton::Json;
  // Receives the timeline a play started.
  using StartedCallback = std::function<void(VHActionTimeline*)>;

  // Reads the file and builds the layout with the reader its format needs
  // ("widgetTree" at the root: 1.x, else 2.x). Autoreleased, or null (one
  // log line) when the file is missing, unparsable or refused by the reader.
  static VHLayerJson* create(const std::string& fileName);

  ~VHLayerJson() override;

  // ---- JSON access ----
  // The bytes of the file through the search paths; empty when missing.
  static std::string readJsonFileData(const std::string& fileName);
  // The parsed tree, or null with one log line. `flag` is set to false.
  static std::unique_ptr<Json> readJsonFromFile(const std::string& fileName, bool& flag);
  static void disposeJson(std::unique_ptr<Json>& json, bool flag);
  static const Json* Json_getItemAt(const Json* json, int index);
  static bool Json_getBool(const Json* json, const char* key, bool def);
  static bool isJson1x(const Json* json);

  // ---- the readers' interface ----
  virtual engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file = "",
                                             const std::string& secondFile = "", bool horizontal = true);
  virtual void readJsonNodeCompleted(const std::string& name, engine::Node* node) {}
  virtual VHActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                             const StartedCallback& onStarted) = 0;
  virtual VHActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                          const StartedCallback& onStarted) = 0;
  virtual VHActionTimeline* playAnimationOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                              const StartedCallback& onStarted) {
    return nullptr;
  }
  virtual VHActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                                    const StartedCallback& onStarted) {
    return nullptr;
  }
  virtual VHActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopFirst, bool loop,
                                                  const StartedCallback& onStarted) {
    return nullptr;
  }
  virtual void stopAllAnimation() = 0;
  virtual float getAnimationDuration(const char* name) = 0;
  virtual VHActionTimeline* getActionTimeline() { return nullptr; }
  // Stores the file name, removes every child (with cleanup) and clears the
  // registry. Readers call it before reading.
  virtual bool initFromJson(const Json* json, const std::string& fileName);

  const std::string& getJsonFileName() const { return m_fileName; }

 protected:
  // How both readers build one node: made by kind first unless the kind
  // makes its own while it is read (`makeFirst` false), held through the
  // read, and announced once whole. `read(node)` returns the node it read
  // or null.
  template <typename Read>
  engine::Node* buildJsonNode(const std::string& name, int kind, bool makeFirst, Read read) {
    engine::Node* node = nullptr;
    if (makeFirst) {
      node = createJsonNodeByType(name, kind);
      if (!node) return nullptr;
    }
    engine::RefPtr<engine::Node> keep(node);
    node = read(node);
    if (!node) return nullptr;
    readJsonNodeCompleted(name, node);
    return node;
  }

 public:
  // ---- registry ----
  int getSubNodeCount() const { return static_cast<int>(m_keys.size()); }
  int getSubNodeIndexByKey(const std::string& key) const;
  // `index` must lie in 0 .. count - 1; another index gives "".
  const std::string& getSubKeyByIndex(int index) const;
  engine::Node* getSubNodeByIndex(int index) const;
  const char* getSubKeyByNode(const engine::Node* node) const;
  engine::Node* getSubNode(const std::string& key) const;
  VHBase* getSubBase(const std::string& key) const;
  void setSubNode(const std::string& key, engine::Node* node);
  void addSubNode(const std::string& key, engine::Node* node);
  void removeSubNode(const std::string& key, bool cleanup = true);
  void replaceSubNode(const std::string& key, engine::Node* node, bool copyState);
  // Null when the node under the key carries no mixin. The priority takes
  // on a node already on stage too (VHBase::applyTouchPriority).
  VHBase* setSubNodeOnClick(const std::string& key, const VHBase::TouchCallback& onClick, int feedback, int priority,
                            bool swallows);

  // Typed getters: null when missing or of another class.
  template <typename T>
  T* getSubNodeAs(const std::string& key) const {
    return dynamic_cast<T*>(getSubNode(key));
  }
  // Image views and buttons are sprites.
  VHSprite* getSubSprite(const std::string& key) const;
  // Buttons are image views.
  VHSpriteImageView* getSubImageView(const std::string& key) const;
  // Layouts and scroll views are layers.
  VHLayer* getSubLayer(const std::string& key) const;
  VHButton* getSubButton(const std::string& key) const;
  engine::Label* getSubLabel(const std::string& key) const;
  VHSkeletonAnimation* getSubSkeleton(const std::string& key) const;
  VHScrollLayer* getSubScrollLayer(const std::string& key) const;
  engine::ParticleSystemQuad* getSubParticle(const std::string& key) const;
  VHLayerJson* getSubLayerJson(const std::string& key) const;
  engine::TMXTiledMap* getSubTMXTiledMap(const std::string& key) const;

 protected:
  VHLayerJson() = default;

 private:
  std::vector<std::string> m_keys;
  std::string m_fileName;
  std::vector<engine::RefPtr<engine::Node>> m_nodes;
};

// The format 1.x reader's empty layout (VHLayerJson1x.cpp).
VHLayerJson* createJson1xReader();
