#pragma once
// The reader of format 1.x layout files (the UI editor's widget tree) and
// the 1.x side of the animation interface.
//
// The document holds "widgetTree" (the root widget: this layer, read as a
// panel), "textures" and "texturesPng" (sprite sheets beside the layout
// file) and "animation" > "actionlist" (named per-node action sequences). A
// widget has "classname", "options" (its "name" and every property) and
// "children". Positions are measured from the parent's anchor point. A
// widget of unknown class, and a skeleton widget without both its files, is
// dropped with its subtree.
//
// Ownership: the layer owns its animations (each retains its nodes and
// actions) and deletes them when it is destroyed. Engine thread only,
// except the preload scan, which touches no node.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/PreloadInfo.h"
#include "framework/core/VHJsonAnimation.h"
#include "framework/core/VHLayerJson.h"

namespace engine {
class ActionInterval;
}

class VHLayerJson1x : public VHLayerJson {
 public:
  // Reads a 1.x file; autoreleased, or null (one log line) when the file is
  // missing, unparsable or not of format 1.x.
  static VHLayerJson1x* create(const std::string& fileName);
  // An initialised layout with nothing read into it, autoreleased.
  static VHLayerJson1x* createEmpty();
  VHLayerJson1x() = default;
  ~VHLayerJson1x() override;

  // ---- animation ----
  // Looping comes from the file; `loop`, `target` and `onStarted` are not
  // used. Both return null.
  VHActionTimeline* playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                     const StartedCallback& onStarted) override;
  VHActionTimeline* playAnimation(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                  const StartedCallback& onStarted) override;
  void stopAllAnimation() override;
  // Seconds; 0 for a name not stored.
  float getAnimationDuration(const char* name) override;
  virtual void stopAnimation(const char* name);
  virtual bool isAnimationLoop(const char* name);
  virtual bool isAnimationPlaying(const char* name);
  // Null for a name not stored. Owned by the layer.
  VHJsonAnimation* getAnimation(const char* name) const;
  const std::map<std::string, std::unique_ptr<VHJsonAnimation>>& getAnimations() const { return m_animations; }

  // ---- building ----
  virtual bool initFromJsonFile(const std::string& fileName);
  // False only when the layer's own initialisation fails.
  bool initFromJson(const Json* json, const std::string& fileName) override;
  // Switches cascading colour and opacity on for every node it makes.
  engine::Node* createJsonNodeByType(const std::string& name, int kind, const std::string& file = "",
                                     const std::string& secondFile = "", bool horizontal = true) override;
  // Whether the file's pictures are sprite-frame names.
  bool isSpriteSheet() const { return m_spriteSheet; }

  // ---- the tree reader ----
  // The kind by the widget's exact "classname"; 0 for any other.
  static int getJsonNodeType(const Json* widget);
  // The string "path" of the object member `key`, or null.
  static const char* getJsonOptionsPath(const Json* options, const char* key);
  engine::Node* createAndReadJsonNode(const Json& widget);
  // Null drops the widget with its subtree.
  engine::Node* readJsonNode(const Json& widget, engine::Node* node);
  // Reads the widget's "options" onto the node (kinds 5, 7, 8 and 9 create
  // theirs here); `kindOut` gets the kind. Null drops the widget.
  engine::Node* readJsonNodeOptions(const Json& widget, engine::Node* node, int& kindOut);

  // ---- the animation reader ----
  void readAllJsonAnimation(const Json* animation);
  // Null when the entry is skipped.
  std::unique_ptr<VHJsonAnimation> readJsonAnimation(const Json& entry);
  // The node's whole sequence tagged with "ActionTag", or null without
  // frames. `durationInOut` grows to the last frame's time.
  engine::Action* readJsonNodeAnimation(engine::Node* node, const Json& entry, bool loop, float unitTime,
                                        float& durationInOut);
  // One step of `duration` seconds towards the frame's values, eased by its
  // "tweenType".
  engine::ActionInterval* readJsonNodeAnimationFrame(engine::Node* node, const Json& frame, float duration);
  // The engine ease of a "tweenType" around `step` (the step itself when
  // linear).
  static engine::ActionInterval* easeByTweenType(engine::ActionInterval* step, int tweenType);

  // ---- preload scan (any thread: touches no node) ----
  // `info->task.file` is the layout file, whose folder the sheets are in.
  static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const Json* root);
  static void parseJsonPreloadNode(const Json& widget, PreloadJsonResourceInfo* info, bool spriteSheets);

 private:
  void readPanelOptions(const Json& options, engine::Node* node, float width, float height);
  void readPictureOptions(const Json& options, engine::Node* node, int kind, bool ignoreSize, const engine::Size& size);
  void readLabelOptions(const Json& options, engine::Node* node);
  void readBMFontOptions(const Json& options, engine::Node* node, bool ignoreSize, const engine::Size& size);
  engine::Node* readSkeletonOptions(const Json& options, const std::string& name);
  engine::Node* readScrollOptions(const Json& options, const std::string& name, int kind, float width, float height);
  // A picture by file, or by sprite-frame name in sheet mode.
  void showPicture(engine::Node* node, const std::string& path);

  bool m_spriteSheet = false;
  std::map<std::string, std::unique_ptr<VHJsonAnimation>> m_animations;
};
