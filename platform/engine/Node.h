#pragma once
// The scene-graph node.
//
// Ownership: a parent retains its children; removing a child releases it.
// Children are ordered by local z-order, ties by the order they were added
// (or last reordered). The user object is retained, user data is not.
//
// Structural changes (add, remove, reorder) are allowed from inside any
// callback, including the node's own enter/exit hooks, actions and touch
// handlers: walks over children work on a retained snapshot. The per-frame
// visit walks the children in place and takes that snapshot only when the
// children change during the walk, so it sees the same list either way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;
  // Flags passed down a visit.
  static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u;
  static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 2u;

  // Prefer create(): the constructor leaves the node uninitialised.
  Node();
  static Node* create();
  virtual bool init();
  ~Node() override;

  // ---- tree ----
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getParent() const { return m_parent; }
  // Makes `owner` this node's parent without listing the node among the
  // owner's children (the framework's protected node): world transforms and
  // the dispatcher's scene-graph order pass through the owner, which visits
  // the node and passes it the stage calls itself, while the owner's child
  // look-ups, counts and removals do not see it. The node stands where the
  // owner's own picture is drawn. Null detaches; a node that is some other
  // node's child is left as it is.
  void setUnlistedParent(Node* owner);
  const std::vector<Node*>& getChildren() const { return m_children; }
  size_t getChildrenCount() const { return m_children.size(); }
  // Direct children only: names repeat across a layout, so look-ups are local.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  // Depth-first search below this node, first match in child order.
  Node* findDescendantByName(const std::string& name) const;
  virtual void reorderChild(Node* child, int localZOrder);
  // Sorts children by (local z, order of arrival); visits call it.
  virtual void sortAllChildren();

  // Cleanup stops the node's actions and timers (recursively).
  void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  // ---- identity ----
  int getTag() const { return m_tag; }
  virtual void setTag(int tag) { m_tag = tag; }
  const std::string& getName() const { return m_name; }
  virtual void setName(const std::string& name) { m_name = name; }
  void* getUserData() const { return m_userData; }
  void setUserData(void* data) { m_userData = data; }
  Ref* getUserObject() const { return m_userObject.get(); }
  void setUserObject(Ref* object) { m_userObject = object; }
  unsigned short getCameraMask() const { return m_cameraMask; }
  virtual void setCameraMask(unsigned short mask, bool applyChildren = true);

  // ---- z-order ----
  int getLocalZOrder() const { return m_localZOrder; }
  virtual void setLocalZOrder(int z);
  float getGlobalZOrder() const { return m_globalZOrder; }
  virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
  // Ties in local z-order keep this order; bumped when (re)added or reordered.
  uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

  // ---- geometry ----
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  // Position as a fraction of the parent's content size.
  void setNormalizedPosition(const Vec2& p);

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }

  virtual void setScale(float scale);
  void setScale(float sx, float sy);
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  // The x scale; meaningful as "the" scale only when x and y are equal.
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  // Degrees, clockwise. setRotation sets both skews.
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotationSkewX; }
  virtual void setRotationSkewX(float degrees);
  virtual void setRotationSkewY(float degrees);
  float getRotationSkewX() const { return m_rotationSkewX; }
  float getRotationSkewY() const { return m_rotationSkewY; }
  // Shear in degrees.
  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return m_skewX; }
  float getSkewY() const { return m_skewY; }

  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  // Mirroring, for the flip actions: pictures override these, plain nodes
  // have nothing to mirror.
  virtual void setFlippedX(bool) {}
  virtual void setFlippedY(bool) {}

  // ---- colour ----
  // Displayed values are the node's own multiplied by the parent's displayed
  // values when cascading is on for the parent.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_realOpacity; }
  uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_realColor; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);
  // Whether RGB is scaled by opacity when drawing (premultiplied textures).
  virtual void setOpacityModifyRGB(bool) {}
  virtual bool isOpacityModifyRGB() const { return false; }

  // ---- transforms ----
  // Cached until a geometry setter (or markTransformDirty) runs; an override
  // that depends on more calls markTransformDirty when that changes.
  virtual AffineTransform getNodeToParentAffineTransform() const;
  AffineTransform getParentToNodeAffineTransform() const;
  AffineTransform getNodeToWorldAffineTransform() const;
  AffineTransform getWorldToNodeAffineTransform() const;
  Mat4 getNodeToParentTransform() const { return Mat4(getNodeToParentAffineTransform()); }
  Mat4 getNodeToWorldTransform() const { return Mat4(getNodeToWorldAffineTransform()); }
  Mat4 getWorldToNodeTransform() const { return Mat4(getWorldToNodeAffineTransform()); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // Content rect in the parent's space.
  virtual Rect getBoundingBox() const;

  // ---- stage ----
  bool isRunning() const { return m_running; }
  // The scene this node is in, or null.
  Scene* getScene() const;
  // Hooks of the stage. Overrides must call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and timers of this node and its children.
  virtual void cleanup();

  // ---- drawing ----
  // Visits children with negative z, draws itself, then the rest.
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
  virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}

  // ---- actions ----
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- scheduling ----
  // The node is the target; its timers pause while it is off stage.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // repeat: extra runs after the first (UINT32_MAX - 1 at most counts; use
  // REPEAT_FOREVER for forever).
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses/resumes this node's timers, actions and event listeners.
  virtual void pause();
  virtual void resume();

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;

 protected:
  // Content size of the window, anchor in the middle, positioned by its
  // lower-left corner: how scenes and layers start.
  void fillWindow();
  void childrenSnapshot(std::vector<RefPtr<Node>>& out) const;
  // Subclasses that write a geometry member (position, anchor, content size,
  // scale, rotation, skew) directly instead of through its setter call this:
  // the node-to-parent transform is cached until one of them changes.
  void markTransformDirty() { m_transformDirty = true; }
  // The model-view for this node under `parentTransform`, recomputed only
  // when the node's own transform or the parent's changed.
  const Mat4& modelViewFor(const Mat4& parentTransform);
  // Re-pushes displayed colour/opacity to the children after a change.
  void cascadeOpacityDown();
  void cascadeColorDown();

  Node* m_parent = nullptr;
  std::vector<Node*> m_children;
  bool m_reorderChildDirty = false;
  int m_tag = INVALID_TAG;
  std::string m_name;
  void* m_userData = nullptr;
  RefPtr<Ref> m_userObject;
  unsigned short m_cameraMask = 1;
  int m_localZOrder = 0;
  float m_globalZOrder = 0;
  uint64_t m_orderOfArrival = 0;

  Vec2 m_position;
  Vec2 m_anchorPoint;
  bool m_ignoreAnchorPointForPosition = false;
  Size m_contentSize;
  float m_scaleX = 1, m_scaleY = 1;
  float m_rotationSkewX = 0, m_rotationSkewY = 0;
  float m_skewX = 0, m_skewY = 0;
  bool m_visible = true;

  uint8_t m_realOpacity = 255, m_displayedOpacity = 255;
  Color3B m_realColor = Color3B::WHITE, m_displayedColor = Color3B::WHITE;
  bool m_cascadeOpacity = false, m_cascadeColor = false;

  bool m_running = false;

 private:
  // Caches of the transforms: the node-to-parent transform (valid while
  // m_transformDirty is false) and the last model-view with the parent
  // transform it was made from.
  // The visit's walk over the children (see the comment at the top).
  size_t walkedChildCount() const { return m_walkSnapshot ? m_walkSnapshot->size() : m_children.size(); }
  Node* walkedChild(size_t i) const { return m_walkSnapshot ? (*m_walkSnapshot)[i].get() : m_children[i]; }
  // Called before any change to m_children.
  void keepChildrenForWalk();
  unsigned m_visitWalks = 0;
  std::unique_ptr<std::vector<RefPtr<Node>>> m_walkSnapshot;

  mutable AffineTransform m_localTransform;
  mutable bool m_transformDirty = true;
  // Cleared whenever the local transform is made again, whoever asks for it
  // first (a world conversion between two visits must not hide a move).
  mutable bool m_modelViewValid = false;
  Mat4 m_modelView;
  Mat4 m_modelViewParent;

  void insertChild(Node* child, int z);
  void detachChild(Node* child, size_t index, bool cleanup);
  static uint64_t nextOrderOfArrival();
};

}  // namespace engine
