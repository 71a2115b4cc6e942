#pragma once
// The touch and behaviour mixin of the framework's nodes.
//
// A node class inherits an engine node and VHBase beside it
// (`class VHSprite : public engine::Sprite, public VHBase`), supplies the
// abstract operations below, and calls doOnEnter() from its onEnter and
// doOnExit() from its onExit, each before the engine's own handling.
//
// Touch side: switches, nine callbacks with a fixed order, the engine's
// one-by-one listener (click, drag, double click, pressed look) and
// all-at-once listener (two-finger zoom and rotation). Behaviour side: saved
// properties, canned actions, enabled and grey states, user data, copying
// and following another node.
//
// Ownership:
// - Listeners are created and registered by the mixin and removed when the
//   node leaves the stage (auto-registration on) or, in every case, when the
//   mixin is destroyed; the dispatcher holds the only reference.
// - The user object (setUserRef) and the followed node are retained.
// - Callbacks are held by value. They may change the node, its switches and
//   callbacks, cancel or end the touch, or remove the node from its parent;
//   the node is kept alive until the step's handling has returned.
// - VHTouchEvent records live for one step only.
//
// Engine thread only; globalMovingTouchId is process-wide and unguarded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHTouchEvent.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

class VHBase {
 public:
  using TouchCallback = std::function<void(engine::Node*, VHTouchEvent*)>;
  using TouchAbleCallback = std::function<bool(engine::Node*, VHTouchEvent*)>;
  using SelectedCallback = std::function<void(engine::Node*, bool)>;
  using Callback = std::function<void()>;

  // What nodeVHInstanceType answers; each framework node class answers its
  // own kind through getVHInstanceType.
  enum InstanceType : int {
    kInstanceOther = 0,
    kInstanceSprite = 1,
    kInstanceLayer = 2,
    kInstanceSkeleton = 3,
    kInstanceSprite3D = 4,
  };

  // Passed as the z-order of cloneToNode: keep the source's own.
  static constexpr int kSourceZOrder = -99999;

  // The touch some mixin node has accepted and is tracking; -1 when none.
  // With one-node-per-touch on, every mixin node refuses another finger
  // while it is set. Only the node that set it clears it.
  static int globalMovingTouchId;

  VHBase();
  VHBase(const VHBase&) = delete;
  VHBase& operator=(const VHBase&) = delete;
  // Unregisters the listeners, stops following and drops the user object.
  virtual ~VHBase();

  // ---- identity ----
  // The engine node this mixin is part of (null only while constructing or
  // destroying).
  engine::Node* nodeInstance() const;
  // Null for a null node or a node without the mixin.
  static VHBase* convertToVHBase(engine::Node* node);
  // 1 sprite (and subclasses), 2 layer, 3 skeleton node, 4 3D model node,
  // 0 any other node or null.
  static int nodeVHInstanceType(engine::Node* node);
  // The kind of this mixin's node; framework node classes override it.
  virtual int getVHInstanceType() const { return kInstanceOther; }

  // ---- hooks (each calls its callback; subclasses add behaviour) ----
  // Answer true when the callback is empty.
  virtual bool doEventTouchAble(engine::Node* node, VHTouchEvent* event);
  virtual void doEventClick(engine::Node* node, VHTouchEvent* event);
  virtual void doEventDblClick(engine::Node* node, VHTouchEvent* event);
  virtual bool doEventWillMoveTo(engine::Node* node, VHTouchEvent* event);
  virtual void doEventMoving(engine::Node* node, VHTouchEvent* event);
  virtual void doEventMoveEnded(engine::Node* node, VHTouchEvent* event);
  virtual void doEventSelected(engine::Node* node, bool selected);
  virtual void doEventTouchEnded(engine::Node* node, VHTouchEvent* event);
  virtual void doEventTouchCancelled(engine::Node* node, VHTouchEvent* event);
  // Stage hooks the node class calls before the engine's own handling.
  virtual void doOnEnter();
  virtual void doOnExit();

  // ---- callbacks ----
  // Click and double click set click-able to (either is set); the three
  // move callbacks set move-able to (any is set). The others only store.
  void setOnTouchAble(const TouchAbleCallback& callback) { m_onTouchAble = callback; }
  void setOnClick(const TouchCallback& callback);
  void setOnDoubleClick(const TouchCallback& callback);
  void setOnWillMoveTo(const TouchAbleCallback& callback);
  void setOnMoving(const TouchCallback& callback);
  void setOnMoveEnded(const TouchCallback& callback);
  void setOnSelected(const SelectedCallback& callback) { m_onSelected = callback; }
  void setOnTouchEnded(const TouchCallback& callback) { m_onTouchEnded = callback; }
  void setOnTouchCancelled(const TouchCallback& callback) { m_onTouchCancelled = callback; }
  const TouchAbleCallback& getOnTouchAble() const { return m_onTouchAble; }
  const TouchCallback& getOnClick() const { return m_onClick; }
  const TouchCallback& getOnDoubleClick() const { return m_onDoubleClick; }
  const TouchAbleCallback& getOnWillMoveTo() const { return m_onWillMoveTo; }
  const TouchCallback& getOnMoving() const { return m_onMoving; }
  const TouchCallback& getOnMoveEnded() const { return m_onMoveEnded; }
  const SelectedCallback& getOnSelected() const { return m_onSelected; }
  const TouchCallback& getOnTouchEnded() const { return m_onTouchEnded; }
  const TouchCallback& getOnTouchCancelled() const { return m_onTouchCancelled; }

  // ---- switches ----
  // Turning one on while the node runs registers the listeners; turning it
  // off removes none.
  void setClickAble(bool on);
  bool isClickAble() const { return m_clickAble; }
  void setMoveAble(bool on);
  bool isMoveAble() const { return m_moveAble; }
  // Both also store the shared about-the-midpoint flag, and turning on also
  // makes the node click-able.
  void setZoomAble(bool on, bool aboutMidpoint = false);
  bool isZoomAble() const { return m_zoomAble; }
  void setRotateAble(bool on, bool aboutMidpoint = false);
  bool isRotateAble() const { return m_rotateAble; }
  // Applied to a live one-by-one listener at once.
  void setTouchSwallowsTouches(bool swallow);
  bool isTouchSwallowsTouches() const { return m_swallowsTouches; }
  // 0 registers with scene-graph order. From a non-zero priority, moves the
  // registered listeners at once; from 0 it is stored only while no
  // listener is registered.
  void setTouchPriority(int priority);
  // Takes in every case: registered listeners are registered again at the
  // new priority (0: the node's scene-graph order), so a node already on
  // stage answers in the new order at once.
  void applyTouchPriority(int priority);
  int getTouchPriority() const { return m_touchPriority; }
  // With `children`, every mixin descendant too.
  void setAutoRegisterTouchEventListener(bool on, bool children = false);
  bool isAutoRegisterTouchEventListener() const { return m_autoRegister; }
  void setInvisibleTouchAble(bool on) { m_invisibleTouchAble = on; }
  bool isInvisibleTouchAble() const { return m_invisibleTouchAble; }
  void setRelativeMove(bool on) { m_relativeMove = on; }
  bool isRelativeMove() const { return m_relativeMove; }

  // Touch area: a customised rect (in world space, or the node's own when
  // `inNode`), optionally with a hole in the same space that counts only
  // while the customised rect is on. Without one, the content rect in the
  // node's own space.
  VHBase* setCustomizeTouchRect(const engine::Rect& rect, bool inNode);
  VHBase* cancelCustomizeTouchRect();
  const engine::Rect& getCustomizeTouchRect() const { return m_touchRect; }
  bool isCustomizeTouchRect() const { return m_customTouchRect; }
  bool isCustomizeTouchRectInNode() const { return m_touchRectInNode; }
  VHBase* setCustomizeHollowTouchRect(const engine::Rect& rect);
  VHBase* cancelCustomizeHollowTouchRect();
  const engine::Rect& getCustomizeHollowTouchRect() const { return m_hollowRect; }

  // Slot-ordered accessors (virtual so node classes can react).
  virtual int64_t getDoubleClickSpeed() const { return m_doubleClickMs; }
  virtual void setDoubleClickSpeed(int64_t ms) { m_doubleClickMs = ms; }
  virtual bool getClickEffect() const { return m_clickEffect; }
  virtual void setClickEffect(bool on) { m_clickEffect = on; }
  virtual bool getHorizontalMove() const { return m_horizontalMove; }
  virtual void setHorizontalMove(bool on) { m_horizontalMove = on; }
  virtual bool getVerticalMove() const { return m_verticalMove; }
  virtual void setVerticalMove(bool on) { m_verticalMove = on; }
  virtual bool getMoveEffect() const { return m_moveEffect; }
  virtual void setMoveEffect(bool on) { m_moveEffect = on; }
  // Parent space; a zero width and height means no clamp.
  virtual const engine::Rect& getMoveAbleRect() const { return m_moveAbleRect; }
  virtual void setMoveAbleRect(const engine::Rect& rect) { m_moveAbleRect = rect; }
  virtual float getZoomMinScale() const { return m_zoomMinScale; }
  virtual void setZoomMinScale(float scale) { m_zoomMinScale = scale; }
  virtual float getZoomMaxScale() const { return m_zoomMaxScale; }
  virtual void setZoomMaxScale(float scale) { m_zoomMaxScale = scale; }
  virtual bool getEffectOpacityEnabled() const { return m_effectOpacityEnabled; }
  virtual void setEffectOpacityEnabled(bool on) { m_effectOpacityEnabled = on; }
  virtual uint8_t getEffectOpacity() const { return m_effectOpacity; }
  virtual void setEffectOpacity(uint8_t opacity) { m_effectOpacity = opacity; }
  virtual bool getEffectColorEnabled() const { return m_effectColorEnabled; }
  virtual void setEffectColorEnabled(bool on) { m_effectColorEnabled = on; }
  virtual const engine::Color3B& getEffectColor() const { return m_effectColor; }
  virtual void setEffectColor(const engine::Color3B& color) { m_effectColor = color; }
  virtual bool getTouchOneNodeOnce() const { return m_oneNodeOnce; }
  virtual void setTouchOneNodeOnce(bool on) { m_oneNodeOnce = on; }

  // ---- listeners ----
  // Each listener only when asked for and not yet there; fixed priority
  // when the touch priority is not 0, else the node's scene-graph order.
  virtual void autoAddTouchEventListener();
  virtual void addTouchEventListener(bool oneByOne, bool allAtOnce);
  virtual void removeTouchEventListener();
  virtual bool containsTouchLocation(engine::Touch* touch);
  bool hasTouchEventListener() const { return m_oneByOne || m_allAtOnce; }

  // ---- handlers the listeners are bound to ----
  virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
  virtual void touchMoved(engine::Touch* touch, engine::Event* event);
  virtual void touchEnded(engine::Touch* touch, engine::Event* event);
  virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
  virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

  virtual int getAnimationActionTag() const { return m_animationActionTag; }
  virtual void setAnimationActionTag(int tag) { m_animationActionTag = tag; }

  // ---- what the node class supplies ----
  // Load the picture (asynchronously when asked) or swap in a placeholder.
  virtual void loadSpriteTexture(bool async) = 0;
  virtual void unloadSpriteTexture() = 0;
  // Content size times the node's scale.
  virtual engine::Size getContentScaleSize() = 0;
  virtual engine::Rect getContentRectInWorld() = 0;
  // The default touch area.
  virtual engine::Rect getContentRectInNode() = 0;

  // ---- the pressed look down the tree ----
  // Sets the node's value and, unless its opacity cascade is on, every
  // direct child's: mixin children through their own call (and on down),
  // plain children by a plain set. The colour follows the opacity cascade
  // test too.
  virtual void setOpacityAndChildren(uint8_t opacity);
  virtual void setColorAndChildren(const engine::Color3B& color);

  // ---- canned actions (untagged; stop nothing unless the flag says) ----
  virtual void runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions);
  virtual void runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth, bool stopActions);
  virtual void runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth, bool stopActions);
  virtual void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions);
  // Opacity -1: to the current opacity, -2: to the saved one, other
  // negatives: to their low 8 bits, each starting from 0; 0..255 from where
  // the node is.
  virtual void runActionFadeTo(float duration, int opacity, float delay, bool show, int depth, bool stopActions);
  // Jumps to position + offset hidden; after the delay shows and slides back.
  virtual void runActionMoveIn(float duration, const engine::Vec2& offset, float delay);
  // After the delay slides by the offset, hides, and jumps back (hidden).
  virtual void runActionMoveOut(float duration, const engine::Vec2& offset, float delay);
  virtual void runActionMoveTo(float duration, const engine::Vec2& position, float delay);
  virtual void runActionDelayRemoveSelf(float delay);
  virtual void runActionDelay(float delay, const Callback& callback);
  virtual void runActionRepeat(float interval, unsigned times, const Callback& callback);
  virtual void runActionRepeatForever(float interval, const Callback& callback);

  // A copy of the node, autoreleased. `withBehaviour` also copies callbacks
  // and switches, `withPlainChildren` also plain engine children.
  virtual VHBase* clone(bool withBehaviour, bool withPlainChildren) = 0;

  // ---- enabled and grey ----
  // A disabled node takes no touch. With `recursive`, every mixin child too.
  virtual void setEnabled(bool enabled, bool recursive = false);
  virtual bool isEnabled() const { return m_enabled; }
  // Draws the node (and with `recursive` its mixin children and plain
  // sprite children) through the grey program, or back through the
  // standard sprite program.
  virtual void setGrayEnabled(bool grey, bool recursive = false);
  virtual bool isGrayEnabled() const { return m_gray; }

  // Swap the picture for its variant with a marked suffix, and back. The
  // marker "|" means the suffix is a whole file name.
  virtual void loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) = 0;
  virtual void loadSpriteTextureRemoveSuffix(const char* marker, bool async) = 0;

  // ---- pressed look ----
  // Effects on, grey (166, 166, 166), opacity 180.
  VHBase* defaultClickMoveEffect();
  // Every effect off, white, 255.
  VHBase* noClickMoveEffect();
  // Both texts are copied; a null suffix keeps the stored one. A null or
  // empty marker means no picture swap.
  void setSelectedSpriteSuffix(const char* marker, const char* suffix, bool async);
  void setSelectedFileName(const char* fileName) { setSelectedSpriteSuffix("|", fileName, false); }
  // "" when there is none.
  const std::string& getSelectedMarker() const { return m_selectedMarker; }
  const std::string& getSelectedSuffix() const { return m_selectedSuffix; }
  // Shows or removes the pressed look.
  void setEffect(bool show);
  void setIsSelected(bool selected);
  bool isSelected() const { return m_selected; }

  // ---- the touch in progress ----
  // Drops the touch: pressed look back to the selected state, the rest of
  // the touch ignored, no callback.
  void cancelThisTouch(engine::Touch* touch);
  // Ignores the rest of the touch and runs its end, as it is now, on the
  // next scheduler tick.
  void endThisTouch(engine::Touch* touch);
  // Whether the touch so far is a click; stays readable by the end
  // callbacks until the next touch begins.
  bool isClick() const { return m_touch.isClick; }
  void setIsClick(bool click) { m_touch.isClick = click; }
  // Drops the claim on the touch in progress (and a pinch), as a touch's end
  // does.
  void resetVariable();
  bool isTracking() const { return m_touch.claim.tracking; }

  // ---- saved properties ----
  void saveCurrentProperties();
  void saveCurrentPosition();
  void saveCurrentScale();
  void saveCurrentZOrder();
  void saveCurrentGlobalZOrder();
  void saveCurrentRotation();
  void saveCurrentVisible();
  void saveCurrentEnabled(bool recursive);
  void saveCurrentOpacity();
  // A duration above 0 animates (move-to, scale-to, rotate-to, fade-to);
  // otherwise the value is set at once.
  void restoreSavedPosition(float duration);
  // One sequence: enabled := enabledWhileMoving, delay, move to the saved
  // position, enabled := enabledAfter, callback.
  void restoreSavedPosition(float duration, bool enabledWhileMoving, bool enabledAfter, bool recursive, float delay,
                            const Callback& callback);
  void restoreSavedScale(float duration);
  void restoreSavedZOrder();
  void restoreSavedGlobalZOrder();
  void restoreSavedRotation(float duration);
  void restoreSavedVisible();
  void restoreSavedEnabled(bool recursive);
  void restoreSavedOpacity(float duration);

  void setSavedPosition(const engine::Vec2& position) { m_savedPosition = position; }
  const engine::Vec2& getSavedPosition() const { return m_savedPosition; }
  void setSavedScaleX(float scale) { m_savedScaleX = scale; }
  void setSavedScaleY(float scale) { m_savedScaleY = scale; }
  float getSavedScale() const { return m_savedScaleX; }
  float getSavedScaleX() const { return m_savedScaleX; }
  float getSavedScaleY() const { return m_savedScaleY; }
  void setSavedZOrder(int z) { m_savedZOrder = z; }
  int getSavedZOrder() const { return m_savedZOrder; }
  void setSavedGlobalZOrder(int z) { m_savedGlobalZOrder = z; }
  int getSavedGlobalZOrder() const { return m_savedGlobalZOrder; }
  void setSavedRotation(float degrees) { m_savedRotation = degrees; }
  float getSavedRotation() const { return m_savedRotation; }
  void setSavedVisible(bool visible) { m_savedVisible = visible; }
  bool getSavedVisible() const { return m_savedVisible; }
  // With `children`, the direct mixin children's saved value too.
  void setSavedEnabled(bool enabled, bool children = false);
  bool getSavedEnabled() const { return m_savedEnabled; }
  void setSavedOpacity(uint8_t opacity) { m_savedOpacity = opacity; }
  uint8_t getSavedOpacity() const { return m_savedOpacity; }

  // ---- looks the node class applies when enabled or disabled ----
  // Both texts are copied; a null suffix keeps the stored one. A null or
  // empty marker means no picture swap.
  void setDisabledSpriteSuffix(const char* marker, const char* suffix);
  void setDisabledFileName(const char* fileName) { setDisabledSpriteSuffix("|", fileName); }
  // "" when there is none.
  const std::string& getDisabledMarker() const { return m_disabledMarker; }
  const std::string& getDisabledSuffix() const { return m_disabledSuffix; }
  void setNormalFileName(const char* fileName) { m_normalFileName = fileName ? fileName : ""; }
  const std::string& getNormalFileName() const { return m_normalFileName; }

  // ---- user data ----
  VHBase* setUserTag(float tag) {
    m_userTag = tag;
    return this;
  }
  float getUserTag() const { return m_userTag; }
  void setUserString(const std::string& text) { m_userString = text; }
  const std::string& getUserString() const { return m_userString; }
  // Retained; null drops the held object.
  void setUserRef(engine::Ref* object) { m_userRef = object; }
  engine::Ref* getUserRef() const { return m_userRef.get(); }

  // ---- positions, scales and rotations between nodes ----
  engine::Vec2 getPositionWorld() const;
  // Nothing when the node has no parent.
  void setPositionWorld(const engine::Vec2& world);
  engine::Vec2 getPositionInNode(engine::Node* other) const;
  // Nothing when the other node has no parent.
  void setPositionFromNode(engine::Node* other);
  engine::Vec2 getPositionFromNode(engine::Node* other) const;
  engine::Vec2 getScaleInNode(engine::Node* other) const;
  engine::Vec2 getScaleFromNode(engine::Node* other) const;
  float getRotationInNode(engine::Node* other) const;
  engine::Vec2 getRotationInNodeXY(engine::Node* other) const;
  float getRotationFromNode(engine::Node* other) const;
  engine::Vec2 getRotationFromNodeXY(engine::Node* other) const;

  // ---- following ----
  // Every frame while both nodes are on stage, this node takes the other's
  // world position (plus the offset, in this node's parent's space) and
  // optionally its scale and rotation. The other node is retained until
  // followNode(null) or this mixin's destruction, so it cannot vanish
  // under the follow.
  void followNode(engine::Node* other, const engine::Vec2& offset = engine::Vec2(), bool followScale = false,
                  bool followRotation = false);
  engine::Node* getFollowingNode() const { return m_followed.get(); }

  // ---- copying ----
  // Node properties and mixin settings of `source` onto `target`; with
  // `withBehaviour`, callbacks (not touch-cancelled) and switches too.
  static void copyProperties(VHBase* source, VHBase* target, bool withBehaviour);
  // The children of `sourceNode` under `targetNode`: mixin children by their
  // clone, plain sprites, colour and gradient layers and nine-slice sprites
  // only with `withPlainChildren`.
  static void cloneSubNodes(engine::Node* sourceNode, engine::Node* targetNode, bool withBehaviour,
                            bool withPlainChildren);
  // Clones into `targetParent`, keeping the on-screen position, rotation and
  // scale. kSourceZOrder keeps this node's local z-order. The parent
  // retains the copy.
  VHBase* cloneToNode(engine::Node* targetParent, int zOrder, bool withBehaviour, bool withPlainChildren);

 protected:
  // Switches the node's program to the grey one or back. The engine's
  // sprite kinds take programs; other nodes ignore it.
  virtual void applyGrayProgram(bool grey);

 private:
  // The claim on a touch: dropped as a whole when the touch ends or is
  // dropped.
  struct TouchClaim {
    bool tracking = false;
    int touchId = -1;
    // Whether this node set globalMovingTouchId (another node may have set
    // it to the same touch first).
    bool ownsGlobalTouch = false;
    // A second finger came down during the touch: it is no click.
    bool twoFingerUsed = false;
  };
  // The second finger's zoom and rotation: dropped as a whole when a
  // finger lifts.
  struct Pinch {
    bool active = false;
    double lastDistance = 0;
    double lastAngle = 0;
  };
  // One touch, reset as a whole when a touch begins; what the end callbacks
  // read (whether it was a click, where it went) stays until then.
  struct TouchState {
    TouchClaim claim;
    Pinch pinch;
    int firstId = -1;
    int secondId = -1;
    bool ignored = false;
    bool isClick = false;
    bool firstMoveStep = false;
    engine::Vec2 beginPosition;
    engine::Vec2 beginLocation, lastLocation;
    engine::Vec2 beginWorld, lastWorld, turnWorld;
    engine::Vec2 maxWorldDelta;
    int64_t beginMs = 0;
  };
  struct TouchSample;
  TouchSample sample(engine::Touch* touch) const;
  VHTouchEvent makeEvent(engine::Touch* touch, const engine::Vec2& parentLocation, const engine::Vec2& world);
  bool wantsEffect() const;
  void releaseGlobalTouch();
  void stopTracking();
  void handleTouchEnd(engine::Touch* touch);
  void applyZoom(double distance);
  void applyRotation(const engine::Vec2& v);
  void followStep();

  // Lazily found: the cross-cast cannot run in the constructor.
  mutable engine::Node* m_node = nullptr;

  TouchAbleCallback m_onTouchAble, m_onWillMoveTo;
  TouchCallback m_onClick, m_onDoubleClick, m_onMoving, m_onMoveEnded, m_onTouchEnded, m_onTouchCancelled;
  SelectedCallback m_onSelected;

  bool m_clickAble = false;
  bool m_moveAble = false;
  bool m_zoomAble = false;
  bool m_rotateAble = false;
  bool m_pinchAboutMidpoint = false;
  bool m_swallowsTouches = true;
  int m_touchPriority = 0;
  bool m_autoRegister = true;
  bool m_oneNodeOnce = true;
  bool m_invisibleTouchAble = false;
  bool m_horizontalMove = true;
  bool m_verticalMove = true;
  bool m_relativeMove = true;
  engine::Rect m_moveAbleRect;
  float m_zoomMinScale = 0.5f;
  float m_zoomMaxScale = 2.0f;
  int64_t m_doubleClickMs = 250;
  bool m_clickEffect = true;
  bool m_moveEffect = true;
  bool m_effectColorEnabled = true;
  engine::Color3B m_effectColor{166, 166, 166};
  bool m_effectOpacityEnabled = true;
  uint8_t m_effectOpacity = 200;
  bool m_selected = false;
  std::string m_selectedMarker;
  std::string m_selectedSuffix;
  bool m_selectedAsync = false;
  bool m_customTouchRect = false;
  bool m_touchRectInNode = false;
  engine::Rect m_touchRect;
  bool m_customHollowRect = false;
  engine::Rect m_hollowRect;
  bool m_enabled = true;
  bool m_gray = false;

  // The touch in progress (or the last one, until the next begins).
  TouchState m_touch;
  // Kept from touch to touch: the last click's time for a double click and
  // the last drag direction on each axis.
  int64_t m_lastClickMs = 0;
  bool m_lastRight = true, m_lastUp = true;
  engine::EventListenerTouchOneByOne* m_oneByOne = nullptr;
  engine::EventListenerTouchAllAtOnce* m_allAtOnce = nullptr;

  // Saved values.
  engine::Vec2 m_savedPosition;
  float m_savedScaleX = 1, m_savedScaleY = 1;
  int m_savedZOrder = 0;
  int m_savedGlobalZOrder = 0;
  float m_savedRotation = 0;
  bool m_savedVisible = true;
  bool m_savedEnabled = true;
  uint8_t m_savedOpacity = 255;

  std::string m_disabledMarker;
  std::string m_disabledSuffix;
  std::string m_normalFileName;
  float m_userTag = -1.0f;
  std::string m_userString;
  engine::RefPtr<engine::Ref> m_userRef;
  int m_animationActionTag = 0;

  engine::RefPtr<engine::Node> m_followed;
  engine::Vec2 m_followOffset;
  bool m_followScale = false;
  bool m_followRotation = false;
};
