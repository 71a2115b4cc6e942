#pragma once
// The reader of format 2.x layout files (the UI editor's object data) and
// the 2.x side of the animation interface.
//
// The document's "Content" > "Content" holds "ObjectData" (the node tree,
// whose root is this layer), "Animation" and "AnimationList". Every node
// kind has its own virtual reader; a reader returns the node it read or null
// to drop it with its subtree. Children are added with local z-orders 10,
// 20, 30 ... in file order (only built children count). Nested layouts
// (kind 12) are separate layouts with their own registry and timeline.
//
// Ownership: the layer retains its timeline, which it never runs itself;
// every play runs a clone tagged 32019 (on the layer, or on the target).
#include <string>

#include "framework/core/PreloadInfo.h"
#include "framework/core/VHActionTimeline.h"
#include "framework/core/VHLayerJson.h"

class VHLayerJson2x : public VHLayerJson {
 public:
  // Reads a 2.x file; autoreleased, or null (one log line).
  static VHLayerJson2x* create(const std::string& fileName);
  // An initialised layout with nothing read into it, autoreleased.
  static VHLayerJson2x* createEmpty();
  VHLayerJson2x() = default;
  ~VHLayerJson2x() override;
  bool init() override;

  virtual bool initFromJsonFile(const std::string& fileName);
  bool initFromJson(const Json* json, const std::string& fileName) override;

  // ---- animation ----
  VHActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                     const StartedCallback& onStarted) override;
  VHActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                  const StartedCallback& onStarted) override;
  VHActionTimeline* playAnimationOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                      const StartedCallback& onStarted) override;
  VHActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                            const StartedCallback& onStarted) override;
  virtual VHActionTimeline* playAnimationFramesOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                                    const StartedCallback& onStarted, bool framesOnly);
  VHActionTimeline* playAnimationRelative(engine::Node* target, const char* name, bool stopFirst, bool loop,
                                          const StartedCallback& onStarted) override;
  void stopAllAnimation() override;
  float getAnimationDuration(const char* name) override;
  VHActionTimeline* getActionTimeline() override { return m_timeline.get(); }

  // ---- node creation ----
  engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file = "",
                                     const std::string& secondFile = "", bool horizontal = true) override;

  // ---- the tree reader ----
  static int getJsonNodeType(const Json* object);
  engine::Node* createAndReadJsonNode(const Json& object, int& kindOut);
  engine::Node* readJsonNode(const Json& object, engine::Node* node);
  engine::Node* readJsonNodeOptions(const Json& object, engine::Node* node, int& kindOut);

  // ---- per-kind readers ----
  virtual void readJsonNodeOptionsGeneral(const Json& object, engine::Node* node, int kind);
  virtual engine::Node* readJsonNodeOptionsLayer(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsSprite(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsImageView(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsButton(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsParticle(const Json& object, const std::string& name);
  virtual engine::Node* readJsonNodeOptionsSpine(const Json& object, const std::string& name);
  virtual engine::Node* readJsonNodeOptionsLabel(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsBMFont(const Json& object, engine::Node* node);
  virtual engine::Node* readJsonNodeOptionsScrollLayer(const Json& object, const std::string& name, int kind);
  virtual engine::Node* readJsonNodeOptionsTMXTiledMap(const Json& object, const std::string& name);
  virtual engine::Node* readJsonNodeOptionsLayerJson(const Json& object, engine::Node* node);

  // ---- preload scan (any thread: touches no node) ----
  static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json* root);
  static void parseJsonPreloadNode(const Json& object, PreloadJsonResourceInfo* info, bool flag);
  static void parseJsonPreloadNodeFilePath(const Json& object, const char* key, PreloadJsonResourceInfo* info,
                                           bool flag);
  static void parseJsonPreloadNodeAnimations(const Json* timelines, PreloadJsonResourceInfo* info);

 private:
  // The shared body of every play: stop, clone, trim, run, report, play.
  VHActionTimeline* startCopy(const char* name, bool stopFirst, bool loop, engine::Node* target,
                              const StartedCallback& onStarted, int trim);

  engine::RefPtr<VHActionTimeline> m_timeline;
  // Set by the tree reader for the one node it makes next: an image view or
  // button whose picture the per-kind readers try at once (and which they
  // finish with the empty nine-slice sprite when none came).
  bool m_pictureFollows = false;
};
