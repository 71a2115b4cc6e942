#pragma once
// The item picker bar: a panel at the left or right edge of the play frame
// from which the player takes items (clothes, face paint, decorations,
// cups, dishes, pets) in the dress-up, decorating and cooking scenes. It
// shows the items of one category as a vertical list of framed icons; a
// shrink button slides the panel almost out of the screen and back, and the
// bar may hide itself after some seconds without use.
//
// Items carry a state (free, priced in stars, daily-gift item, earned in
// another mini-game), recomputed every 0.5 s, so an item becomes available
// as soon as it is earned. Gift items the player received but has not
// collected yet are collected once they are visible in the list at rest. A
// finger drag tip shows a new player how to drag an item out.
//
// A tap on an item chooses it (single or multi choice per category, and
// un-chooses it in cancel-by-tap categories); a sideways drag toward the
// middle of the screen drags a copy out under the finger (a picture, a
// skeleton or a dressable character) for the scene to take. Priced, gift
// and mini-game items open a small dialog instead.
//
// Kind 1 (ScrollLayer) shows one category; kind 2 (ScrollDoubleLayer) adds
// a column of category icons. The bar is never made by itself: a subclass
// constructs it and calls init.
//
// Callbacks (public members, empty after init), each given the icon and the
// touch record (null when the bar chose an item by itself):
// - onItemTouchAble: replaces the default test when a touch on an icon
//   begins; its answer decides whether the icon takes the touch.
// - onItemWillMoveTo: replaces the default drag handling of each step.
// - onItemTouchEnded: replaces the default end handling.
// - onItemClicked: after a tap on an available item (its choice already
//   updated) or on the remove item.
// - onItemDragOut: right after the drag-out node has been made.
// - onItemDragMoving: after each move of the drag-out node.
// - onItemDragEnded: when a touch that dragged an item out ends; the scene
//   takes the drag-out node (the icon's user data) and releases the icon
//   with resumeScroll(icon), which removes that node from its parent.
// Callbacks may change the bar's lists and choices but must not destroy it.
//
// Ownership: the parent given to init holds the bar; the bar holds the
// panel (taken out of the layout), the item list and the drag-out nodes
// as children, a reference to each scroll item (and its frame) of the
// current category and to the last clicked icon. The delegate is not
// owned. The refresh timer and the bar's actions end with the bar. Dialogs
// belong to the parent they are shown in; a pending star payment keeps the
// bar alive until its dialog is gone. Engine thread only; the shown drag
// tips are one process-wide map, never stored.
#include <cstdarg>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/KXUtils.h"
#include "config/ScrollCategoryConfig.h"
#include "config/ScrollItemsConfig.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHScrollItem.h"

namespace engine {
class Node;
}
class ScrollBaseLayerDelegate;
class VHLayerJson;
class VHScrollLayer;
class VHSprite;
class VHVScrollLayer;
class VScrollLayer;
struct VHTouchEvent;

// The state of an item; the values are those of its obtain kind.
enum _eItemState : int {
  kItemStateAvailable = 0,
  kItemStateStarPrice = 3,
  kItemStateDailyGift = 4,
  kItemStateMinigame = 5,
};

class ScrollBaseLayer : public VHLayer {
 public:
  using ItemTest = std::function<bool(engine::Node*, VHTouchEvent*)>;
  using ItemCallback = std::function<void(engine::Node*, VHTouchEvent*)>;
  // (data, answer): "sure" answers "YES".
  using DialogHandler = std::function<void(const std::string&, const std::string&)>;

  static constexpr const char* kLayoutFile = "game/json/sroll_double.json";
  static constexpr const char* kFramePicture = "game/01_common/ui/frame006.png";
  static constexpr const char* kUpPicture = "game/01_common/ui/up.png";
  static constexpr const char* kDownPicture = "game/01_common/ui/down.png";
  static constexpr const char* kStarBadgePicture = "game/01_common/ui/starSmall.png";
  static constexpr const char* kGiftIconFormat = "game/03_minigame/p001/icon/bonus_%s.png";
  static constexpr const char* kBadgeFont = "fonts/Estrangelo Edessa.ttf";
  static constexpr const char* kIconName = "item_icon";
  static constexpr const char* kBadgeName = "acc_node";
  static constexpr const char* kUnlockParticle = "particles/unlock.plist";
  static constexpr const char* kUnlockEndParticle = "particles/unlockend.plist";
  static constexpr const char* kNoStarLayout = "game/json/nostar.json";
  static constexpr const char* kUseStarLayout = "game/json/usestar.json";
  static constexpr const char* kDailyTipsLayout = "game/json/dailytips.json";
  static constexpr const char* kGetPetLayout = "game/json/getpet.json";
  static constexpr const char* kGamesIconLayer = "games_icon";
  static constexpr int kZOrder = 300;
  static constexpr int kDragOutZOrder = 100;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kDialogZOrder = 12000;
  static constexpr int kTagAutoHide = 312;
  static constexpr int kTagDragOut = 3212;
  static constexpr int kTagDragTip = 3314;
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr float kSlideSeconds = 0.6f;
  static constexpr float kDragOutGrowSeconds = 0.15f;
  static constexpr float kBadgeSlideSeconds = 0.3f;
  static constexpr float kBadgeSlide = 25;
  static constexpr float kDragTipPause = 5;
  static constexpr uint8_t kLockedOpacity = 180;

  ~ScrollBaseLayer() override;

  // ================================================== the bar (frame, items)

  // Builds the bar from the layout and adds it to `parent` at z-order 300,
  // at the edge of the play frame on `side` (0 left, anything else right),
  // hidden one panel width outward, with the periodic refresh running.
  // False only when the layer cannot initialise. Nodes the layout lacks are
  // replaced by empty ones (one log line each), so the bar stays usable.
  using VHLayer::init;
  virtual bool init(int kind, _eDirection side, engine::Node* parent);

  // Makes the category current and fills the item list with its items.
  void loadItemsWithCategory(const std::string& category);
  // The scroll items of a category: 0 (the remove item, for "+1" counts)
  // or 1 to the count, ending before the first icon picture that does not
  // load. Empty (one log line) for a category without a table row.
  VHScrollItem::Items getScrollItems(const std::string& category);
  // One framed icon; null when the icon picture cannot be loaded.
  VHScrollItem* createScrollItem(const std::string& category, const std::string& iconFile, int index);
  // "<category>_<index>" of a frame or icon.
  std::string getItemConfigKey(VHSprite* node) const;
  // Copies of the rows; empty rows for unknown keys.
  ScrollItemsConfig getItemConfig(VHSprite* node) const;
  ScrollCategoryConfig getCategoryConfig(VHSprite* node) const;
  // Whether the frame lies at least partly inside the item list's view.
  bool isIconVisible(VHSprite* frame) const;

  // Slides the panel in (0.6 s, back-in-out, after `delay`) or puts it
  // there. Answers when the show ends; a one-level bar also runs its list's
  // one-time scroll demonstration 0.5 s after that and answers when the
  // demonstration ends (its start when the category was demonstrated
  // before in this run).
  float show(bool animated, float delay);
  // Slides the panel out: all the way (1.2 panel widths) or leaving the
  // shrink button on screen.
  void hide(bool animated, bool full, float delay);
  // A partial hide `seconds` after every restart of the timer (restarts:
  // an ended touch on an item or category, a finished show); once, or every
  // time with `keep`.
  void setAutoHide(float seconds, bool keep);
  void dealAutoHide();
  void cancelAutoHide();

  // Shows the bar; a one-level bar then collects gift items in view and
  // starts the drag tip.
  void showWithDragTip(const char* key, const engine::Vec2& worldTarget, float delay);
  // After `delay`, the finger slides from the first free item in view to
  // the world target, every 5 s. A key (longer than one character) shows
  // its tip once per run; a null key every time.
  void startDragTip(const char* key, const engine::Vec2& worldTarget, float delay);
  void stopDragTip();

  // Starts (after `delay`, every 0.5 s) or stops the state refresh.
  void setIsRefresh(bool on, float delay);
  // Recomputes every item's state and shows the changes.
  void refreshItems(float interval);
  // Collects the gift items visible in the list.
  void refreshWaitGetItems();
  // Takes an item out of the list (remembered across categories): its icon
  // fades, and with `takeOut` its place closes too.
  void removeScrollItem(const std::string& category, int index, bool animated, bool takeOut);
  // Puts a removed item back; false when it is not in the current category.
  bool insertScrollItem(const std::string& category, int index);
  // The icon of the listed item with that index, or null.
  engine::Node* getItemIconFramCache(int index);

  // ====================================== item states, choices, drag-out

  // The three touch callbacks every item icon carries.
  bool itemTouchAble(engine::Node* node, VHTouchEvent* event);
  bool itemWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void itemTouchEnd(engine::Node* node, VHTouchEvent* event);
  // The default handling the callbacks replace.
  bool isItemTouchAble(engine::Node* node, VHTouchEvent* event);
  bool doItemWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void doItemTouchEnded(engine::Node* node, VHTouchEvent* event);

  // The reaction to a tap on an item (a null event: the bar's own choice).
  void clickedItem(VHSprite* icon, VHTouchEvent* event);
  // Shows a new state of the item on `frame`; nothing when it is the
  // recorded one. Badges are made only with `createBadge`.
  void refreshItem(VHSprite* frame, _eItemState state, const std::string& badgeText, bool createBadge);
  // Chooses or un-chooses item `index` under "<prefix>_<nnn>" (the
  // category when `prefix` is null); nothing for a consumable category.
  void setItemIsSelected(const std::string& category, int index, bool chosen, const char* prefix);
  void refreshItemsSelectState(const std::string& category);
  std::vector<engine::Node*> getSelectedIcons();
  // The categories whose chosen item a tap un-chooses; `count` C strings.
  void setClickCancelAbleCategories(int count, ...);
  void setClickCancelAbleCategories(const std::vector<std::string>& categories);

  // The drag-out node of the icon's item, over the icon in the bar's space,
  // without a parent; null when it cannot be made.
  engine::Node* createDragoutNode(VHSprite* icon);
  // Starts a drag-out under the finger: the node grows in (0.15 s) on the
  // bar, hung on the icon as its user data, and the list stops scrolling.
  void createDragoutNodeInTouch(engine::Node* icon, VHTouchEvent* event);
  // Removes the node hung on the icon (when given) and lets the list
  // scroll again 0.1 s later. A drag-out node the scene has taken over
  // (cleared from the icon's user data) is only forgotten, not removed.
  void resumeScroll(engine::Node* icon);

  // Shows `layout` centred in `parent` as a modal dialog at z-order 12000
  // that removes itself when closed; its "cancel" closes it, its "sure"
  // (optional) runs `handler(data, "YES")` and closes it. A null layout or
  // parent shows nothing (one log line).
  static void showDialog(VHLayerJson* layout, const std::string& data, const DialogHandler& handler,
                         engine::Node* parent);
  // Which mini-game awards the item, with a "sure" that opens that game.
  static void showGetFromMinigameDialog(int game, engine::Node* parent);

  // ============================================================== members

  ItemTest onItemTouchAble;
  ItemTest onItemWillMoveTo;
  ItemCallback onItemTouchEnded;
  ItemCallback onItemClicked;
  ItemCallback onItemDragOut;
  ItemCallback onItemDragMoving;
  ItemCallback onItemDragEnded;

  void setDelegate(ScrollBaseLayerDelegate* delegate) { m_delegate = delegate; }
  ScrollBaseLayerDelegate* getDelegate() const { return m_delegate; }

  int getKind() const { return m_kind; }
  _eDirection getSide() const { return m_side; }
  bool isRightSide() const { return m_side != kDirectionLeft; }
  VHLayer* getPanel() const { return m_panel.get(); }
  VHSprite* getItemsBackground() const { return m_itemsBackground.get(); }
  VHSprite* getShrinkButton() const { return m_shrink.get(); }
  VHVScrollLayer* getCategoryList() const { return m_categoryList; }
  VScrollLayer* getItemList() const { return m_itemList; }
  const std::string& getCurrentCategory() const { return m_currentCategory; }
  // Every scroll item built for the current category, in index order.
  const VHScrollItem::Items& getCategoryItems() const { return m_items; }
  // The recorded state of an item key (0 when none is recorded).
  _eItemState getItemState(const std::string& itemKey) const;
  // The choice keys of a category, in the order they were chosen.
  std::vector<std::string> getChoices(const std::string& category) const;
  const std::vector<std::string>& getRemovedKeys() const { return m_removedKeys; }
  VHSprite* getLastClickedIcon() const { return m_lastClickedIcon.get(); }
  bool isAutoHideArmed() const { return m_autoHideArmed; }

  // Tip keys whose drag tip has shown in this run.
  static std::map<std::string, bool> s_shownDragTips;

 protected:
  ScrollBaseLayer();

  void setCurrentCategory(const std::string& category) { m_currentCategory = category; }
  // One line under "VHUtils": "<function>: <message>".
  static void warn(const char* function, const std::string& message);
  // The frames' icons' item key, index and category.
  static int indexOf(engine::Node* node);
  static std::string categoryOf(engine::Node* node);
  // The state of a key, recorded as 0 when missing.
  _eItemState stateOf(const std::string& itemKey);
  // Whether the touch has moved far enough toward the middle of the screen,
  // and straight enough, to drag something out of the bar.
  bool isDraggedOut(const VHTouchEvent* event) const;
  // Whether a tap un-chooses the chosen items of the category.
  bool isCancelAbleByTap(const ScrollCategoryConfig& category) const;
  // Chosen look of one frame and its icon.
  void showChosen(VHSprite* frame, bool chosen);
  // The frame's centre in the bar's space.
  engine::Vec2 frameCentreInBar(engine::Node* frame) const;
  // Plays a particle list on the bar at the frame's centre.
  void burstAtFrame(const char* particle, engine::Node* frame);
  // The player bought a priced item (a tap on "sure").
  void payForItem(const std::string& itemKey, int price);

  void clearChoices() { m_choices.clear(); }

  VHVScrollLayer* m_categoryList = nullptr;
  VScrollLayer* m_itemList = nullptr;

 private:
  void takeLayoutNodes(VHLayerJson* layout);
  void placeBar(engine::Node* parent);
  void onShrinkClicked();
  void showDragTip();
  // The icon child of a frame, or null.
  static VHSprite* iconOf(engine::Node* frame);
  // The frame of a listed item with that index, or null.
  VHSprite* listedFrame(int index) const;
  void refreshOne(VHSprite* frame);

  int m_kind = 1;
  _eDirection m_side = kDirectionRight;
  engine::RefPtr<VHLayer> m_panel;
  engine::RefPtr<VHSprite> m_itemsBackground;
  engine::RefPtr<VHSprite> m_shrink;
  ScrollBaseLayerDelegate* m_delegate = nullptr;
  std::string m_currentCategory;
  VHScrollItem::Items m_items;
  // The scroll items do not hold their frames; the bar does, so that every
  // item of m_items stays whole.
  std::vector<engine::RefPtr<VHSprite>> m_frames;
  std::vector<std::string> m_waitGetItems;
  std::vector<std::string> m_removedKeys;
  std::map<std::string, _eItemState> m_itemStates;
  bool m_createBadges = false;
  bool m_autoHideArmed = false;
  bool m_autoHideKeep = false;
  float m_autoHideDelay = 0;
  std::string m_tipKey;
  engine::Vec2 m_tipTarget;
  engine::RefPtr<VHSprite> m_lastClickedIcon;
  std::map<std::string, std::vector<std::string>> m_choices;
  std::vector<std::string> m_cancelAbleCategories;
  bool m_dragFlag = false;
  // The drag-out nodes hung on icons, with their icons, held so that
  // releasing one is safe wherever the scene has put it.
  struct DragOut {
    engine::RefPtr<engine::Node> icon;
    engine::RefPtr<engine::Node> node;
  };
  std::vector<DragOut> m_dragOuts;
};
