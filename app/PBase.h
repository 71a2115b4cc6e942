#pragma once
// The base of every scene of the game. From its initialiser it lays out the
// play frame (1363 x 768 centred on a wide window, with white side bars),
// two UI layers over the scene's content, the device back key of the
// scene's kind, the banner strip of the mini-games and the common buttons'
// slots; when its fade-in has finished it starts the background music of
// its game number and purges the caches; when it leaves it records itself
// as the last game and runs the game side's scene-exit hooks
// (app/PSceneExitHook.h).
//
// Scene classes derive from it, override getGameNumber (and the hooks they
// need) and register themselves with one static PLoader whose factory is
// PBase::createSceneNode<TheScene>.
//
// Ownership: every pointer field is a non-owning reference into the scene's
// own node tree (the tree holds the nodes); `noOperationCallback` is owned.
// The "qb5StarsRateClosedNotif" listener lives from entering to leaving the
// stage. Engine thread only.
#include <functional>
#include <new>
#include <string>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "framework/core/VHLayer.h"

namespace engine {
class EventListenerCustom;
class LayerColor;
class Node;
}  // namespace engine

// Widgets that the base or the scene classes create; the base keeps
// references only.
class VHBase;
class VHButton;
class VHLayerJson;
class QBModalDialog;
class QBPopupMenu;
class QBSnapshotLayer;
struct VHTouchEvent;

// How showCommonButton brings a button in.
enum _eButtonActionType : int {
  kButtonFromTopAtOnce = 0,
  kButtonFromTopSpinning = 1,
  kButtonFadeIn = 2,
};

class PBase : public VHLayer {
 public:
  static constexpr float kFrameWidth = 1363;
  static constexpr float kFrameHeight = 768;
  static constexpr int kUiLayerZOrder = 1000;
  static constexpr int kSceneJsonZOrder = 0;
  static constexpr int kAdBannerZOrder = 8000;
  static constexpr float kAdBannerGlobalZOrder = 500;
  static constexpr int kSnapshotZOrder = 9000;
  static constexpr int kButtonZOrder = 100;
  static constexpr float kButtonMargin = 65;
  static constexpr float kButtonSlotDistance = 130;
  static constexpr int kButtonActionTag = 32146;
  static constexpr int kBannerRefreshTag = 2547;
  static constexpr int kBannerSlideTag = 2548;
  static constexpr const char* kButtonVisible = "btn_visible";
  static constexpr const char* kButtonHidden = "btn_hide";
  static constexpr const char* kRateClosedEvent = "qb5StarsRateClosedNotif";
  static constexpr const char* kHomeButtonFile = "button/home.png";
  static constexpr const char* kBackButtonFile = "button/back.png";
  static constexpr const char* kNextButtonFile = "button/next.png";
  static constexpr const char* kCameraButtonFile = "button/camera.png";
  static constexpr const char* kNextHintParticle = "particles/hint.plist";
  static constexpr int kNextHintZOrder = 200;
  static constexpr float kButtonFlySeconds = 0.5f;
  static constexpr float kButtonFadeOutSeconds = 0.2f;
  static constexpr float kCameraMoveSeconds = 0.3f;
  static constexpr float kCameraReturnDelay = 0.2f;
  // The Java side's exit request, sent by the welcome scene's back key.
  static constexpr int kActionExit = 16;

  // The factory every scene class registers: builds the scene, stores the
  // user pointer before the initialiser runs, defers the release to the end
  // of the frame and initialises it. Null (one log line) when the
  // initialiser fails, so a broken scene is never shown.
  template <class Scene>
  static engine::Node* createSceneNode(void* userData) {
    Scene* scene = new (std::nothrow) Scene();
    if (!scene) return nullptr;
    scene->sceneUserData = userData;
    scene->autorelease();
    return finishCreate(scene);
  }

  PBase();
  ~PBase() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // ---- the hooks scene classes override ----
  virtual GameNumber getGameNumber();
  virtual GameNumber getStarGameNumber();
  virtual void initSceneJson(const char* file);
  virtual void initPopupMenu();
  virtual void onPopupMenuClick(engine::Node* node, VHTouchEvent* event);
  virtual void nextButtonClicked(engine::Node* node, VHTouchEvent* event);
  virtual void backButtonClicked(engine::Node* node, VHTouchEvent* event);
  virtual void cameraButtonClicked(engine::Node* node, VHTouchEvent* event);
  virtual void onSnapshotBefore();
  virtual void onSnapshotClosed();
  virtual void showSnapshot();
  virtual void onSnapshotClick(engine::Node* node, VHTouchEvent* event);
  virtual void messageAlterButtonDone(int tag, const char* reply);
  virtual void enableItemClicked(engine::Node* node, VHTouchEvent* event);
  virtual void on5StarsRateClosed();

  // ---- the frame and the common buttons ----
  // The position of a common-button slot: the left slot whatever `slot`;
  // right slot 1 is 65 from the frame's right edge, each next one 130
  // further left; all 65 below the frame's top.
  engine::Vec2 getButtonPosition(bool left, int slot) const;
  // The home action: disables the scene, plays "Common:button" and 0.2 s
  // later opens the welcome scene from the hub, the hub from anywhere else.
  void homeAction();

  // ---- the common buttons ----
  // A button of `file` in uiLayer at z-order 100 (scale bounce on click,
  // squash and stretch when idle), homed at its slot (its saved
  // properties), parked just above the top edge and "btn_hide". Null (one
  // log line) when the picture cannot be loaded. uiLayer owns it.
  VHButton* createButton(const char* file, bool left, int slot);
  // Home and back in the left slot, next and camera in right slot 1; the
  // next button carries its hint particles and starts hidden.
  void initCommonButtons();
  // Brings a button to its slot after `delay`: a shown button stays as it
  // is. While it flies (under tag 32146) it takes no touch. Showing the next
  // button moves a shown camera button one slot left.
  void showCommonButton(VHButton* button, float delay, _eButtonActionType type);
  // Hides a shown button after `delay`, fading over 0.2 s with `fade`.
  // Hiding the next button brings a shown camera button back to slot 1.
  void hideCommonButton(VHButton* button, float delay, bool fade);
  // Homes the camera button at slot 2 (next shown) or 1, and moves it there
  // after `delay`, over 0.3 s when animated; then enables camera and next.
  void horizontalMoveCameraButton(bool nextShown, bool animated, float delay);

  // ---- the scene layout ----
  // A layout of `file`, anchored at its centre on the window's centre, not
  // added anywhere; null (the reader logs why) when it cannot be built.
  VHLayerJson* initJson(const char* file);

  // ---- the banner strip ----
  void initAdsBanner();
  void refreshAdBanner(float duration);

  // ---- the photo and its sharing (PBaseSnapshot.cpp) ----
  static constexpr int kSnapshotCloseTag = 3104;
  static constexpr int kSnapshotContestTag = 115;
  static constexpr int kSnapshotSocialTag = 104;
  static constexpr int kSnapshotEmailTag = 102;
  static constexpr int kSnapshotAlbumTag = 110;
  static constexpr int kContestTipZOrder = 9010;
  // The Java side's e-mail request: recipient|subject|body|attachment.
  static constexpr int kActionEmail = 2;
  // Creates `snapshotLayer` once, with its five buttons.
  void initSnapshot();
  // Hides (false) or restores (true) the buttons, banner, menu, star bar
  // and hint fingers; a hidden node keeps the visibility it had.
  void refreshSnapshotUI(bool show);
  // Hides or restores the hint fingers anywhere below `node`.
  static void refreshTipUI(engine::Node* node, bool show);
  // The contest entry: the tip once per game, then the contest e-mail.
  void showContestDialog();
  void showContest();
  // The stored flag of the contest tip of a game ("game%03i_contest_tip").
  static std::string contestTipKey(GameNumber game);

  // ---- the hub's menu, the info dialog, for-parents and more games
  // (PBaseMenu.cpp) ----
  void showInfoDialog();
  // Answers the info dialog's "close", "contactUs" and "rateUs".
  void onInfoDialogClick(engine::Node* node, VHTouchEvent* event);
  void showForParents();
  void showMainSceneMoregame();
  void showMinigameMoregame();
  // A value of the platform table, "" (one log line) when it has no row.
  static std::string platformValue(const char* key);

  // ---- the idle callback (PBaseIdle.cpp) ----
  static constexpr int kTouchCatcherBackPriority = 9000;
  static constexpr int kTouchCatcherFrontPriority = -9000;
  static constexpr int kTouchCatcherBackZOrder = -1;
  static constexpr int kTouchCatcherFrontZOrder = 11000;
  static constexpr float kValidTouchCheckSeconds = 0.1f;
  static constexpr const char* kIdleTickKey = "dealNoOperationCallback";
  static constexpr const char* kValidTouchKey = "checkIsValidTouch";
  // Runs `callback` after every `interval` seconds in which no node of the
  // scene held a touch: a touch some node takes stops the countdown 0.1 s
  // after it began and restarts the full interval when it ends; a touch on
  // empty background leaves it running. The first call creates the two
  // full-scene touch catchers, which then live as long as the scene. An
  // empty callback, or an interval of 0 or less, stops the ticks (the
  // catchers stay). The callback is held by value and may call this again.
  void setNoOperationCallback(float interval, const std::function<void()>& callback);
  // The idle tick: runs the callback when it is set.
  void dealNoOperationCallback(float dt);
  // 0.1 s into a touch: stops the idle tick when some node took the touch.
  void checkIsValidTouch(float dt);

  // ---- the scene services (PBaseServices.cpp) ----
  static constexpr int kStarDialogZOrder = 9011;
  static constexpr int kCrowdDialogZOrder = 1001;
  static constexpr int kDragCopyZOrder = 10;
  static constexpr int kTipVoiceTag = 3332;
  static constexpr float kDragLiftSeconds = 0.15f;
  static constexpr float kDragReturnSeconds = 0.5f;
  static constexpr const char* kStarDialogFile = "game/json/stars.json";
  static constexpr const char* kCrowdDialogFile = "game/json/crowd.json";
  static constexpr const char* kStarPetSkeleton = "game/skeleton/p008/pet/pet%02i";
  // Ends the game with `stars` (limited to 1 ... 3): stops the idle
  // callback, disables the scene, counts the finish (milestone events at 5,
  // 10, 20 ... 90), opens the star dialog (a modal dialog of the scene at
  // z-order 9011, kept when closed), reveals the stars after `delay`
  // seconds (leaving the pending award in MainEvents) and opens the hub
  // delay + 0.7 x stars + 5 s after the call. The scene owns the dialog.
  void showStarDialog(int stars, float delay);
  // Queues the star dialog's layout for background loading.
  static void preloadStarDialogResource();
  // Shows the pre-game dialogue of getGameNumber() over `sceneJson`. When it
  // ends (or is skipped): the banner when the scene has a banner strip,
  // `callback` (may be empty), the mini-game's more-games button. Without a
  // dialogue to show (none installed, no scene layout) all of that runs at
  // once, with one log line. Leaving through its home button runs nothing.
  // The dialogue belongs to the layout's parent.
  void showNpcTalking(const std::function<void()>& callback);
  // Queues the skeleton data of the dialogue speakers of `game` (Pirra and
  // the guest of the dialogue it shows next) in the skeleton data cache.
  static void preloadNPCTalkingSkeletonResource(GameNumber game);
  // Lifts a copy of `item` (from its touch-began handler): the copy joins
  // the scene at z-order 10 where the item shows, the item hides, the copy
  // moves in 0.15 s to the touch plus `offset` and scales to `scale`,
  // `soundKey` plays (null: none), the item's shadow hides. Answers the
  // copy (the scene owns it; the item's user data points at it until it
  // has flown back), or null when the item is already lifted or null.
  engine::Node* touchAbleWithDragItem(VHBase* item, VHTouchEvent* event, float scale, const engine::Vec2& offset,
                                      const char* soundKey);
  // Moves the lifted copy by the touch's world delta; answers it, or null
  // (nothing done) when the item is not lifted.
  engine::Node* touchMoveWithDragItem(VHBase* item, VHTouchEvent* event);
  // Flies the copy back to where it was lifted in 0.5 s (the float is not
  // read), then restores the item and its shadow, removes the copy and runs
  // `callback` (may be empty). Answers the copy, or null when not lifted.
  engine::Node* touchEndedWithDragItem(VHBase* item, float unused, const std::function<void()>& callback);
  // Shows or hides the layout sprite "<key>_shadow" of a node of `sceneJson`.
  void setSceneJsonNodeShadowIsVisible(engine::Node* node, bool visible);
  // Stops the repeating voice; with `on`, plays `soundKey` after
  // `firstDelay` and again every `interval` seconds (under tag 3332 on the
  // scene) until stopped.
  void setIsRepeatTipVoice(const std::string& soundKey, bool on, float firstDelay, float interval);
  // The crowd notice: a modal dialog of the scene at z-order 1001 that
  // removes itself once closed by its "cancel" sprite or the back key.
  void showCrowdDialog();
  // The pet counter of the star dialogs: -1 until the first reveal of the
  // run draws it, then the pet last shown (1 ... 12).
  static int s_starPetCounter;

  // The music key of a game number ("BGM:001" ... "BGM:005").
  static const char* backgroundMusicKey(GameNumber game);
  // The star game number of the scene that last left the stage (13 before any).
  static int getLastGame();
  static int s_lastGame;

  // ---- fields (see the class comment for ownership) ----
  void* sceneUserData = nullptr;
  engine::Size winSize;
  engine::Size frameSize;
  engine::Rect frameRect;
  engine::Vec2 frameOrigin;
  // The scene's star counter (a shared game layer, which this layer cannot
  // name): only shown and hidden here.
  engine::Node* starBar = nullptr;
  VHLayer* uiLayer = nullptr;
  VHLayer* uiLayer2 = nullptr;
  float noOperationInterval = 0;
  std::function<void()> noOperationCallback;
  engine::Node* touchCatcherBack = nullptr;
  engine::Node* touchCatcherFront = nullptr;
  bool isValidTouch = false;
  VHLayerJson* sceneJson = nullptr;
  QBPopupMenu* popupMenu = nullptr;
  QBSnapshotLayer* snapshotLayer = nullptr;
  engine::LayerColor* adBanner = nullptr;
  bool isAdBannerShown = false;
  VHButton* homeButton = nullptr;
  VHButton* cameraButton = nullptr;
  VHButton* forParentsButton = nullptr;
  VHButton* nextButton = nullptr;
  VHButton* backButton = nullptr;
  engine::EventListenerCustom* rateClosedListener = nullptr;

 protected:
  // Moves `node` to `position` over `duration` under the slide tag.
  static void slideTo(engine::Node* node, const engine::Vec2& position, float duration);

 private:
  static engine::Node* finishCreate(PBase* scene);
  // Whether the idle tick may run: a callback and a positive interval.
  bool isNoOperationArmed() const;
  // (Re)starts the idle tick for a full interval, or stops it when unarmed.
  void restartNoOperationTick();
  void createTouchCatchers();
  // The star dialog's reveal, `delay` seconds into showStarDialog; without
  // a dialog only the sounds, the award and the pet counter.
  void revealStars(QBModalDialog* dialog, VHLayerJson* layout, int stars);
  // Set while the chrome comes back after a photo that could not be taken.
  bool m_snapshotFailed = false;
  void playBackgroundMusic();
};
