#pragma once
// The hub map, game 14: a street of twelve booths on four pages that
// scrolls sideways, a car that drives to the booth the player taps, Pirra,
// two guests and two pets standing on the street, the star counter, an
// idea bubble that suggests a game, and a rating gift.
//
// Every entry runs one chain before the hub takes taps: the pending star
// award flies from its game's booth to the counter, the spa photo is offered
// after the spa game, the daily gift calendar opens when a gift is due, then
// the car drives to its place; its first arrival frees the hub and shows the
// idea bubble. A booth tap drives the car there and 1.3 s later opens the
// booth's game through Loading::gotoScene.
//
// The welcome scene builds one hub hidden inside itself (s_initFromWelcome
// set), reveals it after its story and starts the chain with
// dealOnEnterFinish; every other hub comes through the scene registry and
// starts it from its own entry step. The street offset and the car's place
// are kept between visits in statics.
//
// Ownership: every pointer member is a non-owning reference into the
// scene's node tree (the car layer and the rating gift are moved under the
// scene itself). Closures of actions and callbacks capture the scene or one
// of its nodes, which own those actions. Engine thread only.
#include <string>
#include <vector>

#include "app/PBase.h"

namespace engine {
class Node;
}
class KXScrollLayer;
class QBModalDialog;
class StarBar;
class VHSkeletonAnimation;
class VHSprite;

class P014 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p014_main.json";
  static constexpr int kPageCount = 4;
  static constexpr int kBoothCount = 12;
  static constexpr int kStripMargin = 200;
  static constexpr float kCarSpeed = 300;                   // points a second
  static constexpr float kCarCappedSeconds = 0.4f;          // the longest capped drive
  static constexpr float kGivenTimeFloor = 0.01f;           // a given time above it counts
  static constexpr float kWheelCircumference = 238.76105f;  // radius 38
  static constexpr float kWheelFollowSlack = 0.5f;
  static constexpr float kWelcomeCarGap = 50;
  static constexpr float kFirstCarOffset = 400;
  static constexpr float kUnsavedCarX = -9000;
  static constexpr float kUnsavedCarLimit = -8000;
  static constexpr float kBoothSceneDelay = 1.3f;
  static constexpr int kBoothParticleZOrder = 200;
  static constexpr float kIdleSeconds = 15;
  static constexpr float kIdleRoom = 400;
  static constexpr float kIdleLongDrive = 1000;
  static constexpr float kIdleSpeed = 100;  // points a second
  // A booth closer than this to the car needs no scroll of the street.
  static constexpr float kBoothUnderCar = 0.5f;
  // The star flight.
  static constexpr const char* kStarPicture = "game/01_common/ui/star.png";
  static constexpr int kStarZOrder = 1000;
  static constexpr float kStarTargetBelowTop = 65;
  static constexpr float kAwardDelay = 0.3f;
  static constexpr float kAfterAwardDelay = 0.5f;
  static constexpr int kRateStars = 30;
  // The spa photo dialog.
  static constexpr const char* kSpaLayoutFile = "game/json/p003_dudu_shot.json";
  static constexpr int kSpaDialogZOrder = 1001;
  static constexpr int kSpaMaskOpacity = 100;
  static constexpr float kSpaCloseDelay = 0.8f;
  // The idea bubble.
  static constexpr const char* kIdeaIconPicture = "game/02_main/miniganmeicon/%03i.png";
  static constexpr float kIdeaGameDelay = 1.5f;
  // The rating gift.
  static constexpr const char* kRateCloseButton = "button/fivestar_close.png";
  static constexpr float kRateGiftLeft = 120;
  static constexpr float kRateGiftBelowTop = 260;
  static constexpr float kRateGiftScale = 0.8f;
  static constexpr float kRateWindowSeconds = 2;

  // The registry's factory and loader for game 14.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P014();
  ~P014() override;

  GameNumber getGameNumber() override { return GameNumber::P014; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // The wheels follow the street (from the first arrival to a booth drive).
  void update(float dt) override;
  void on5StarsRateClosed() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- the street, the booths and the figures ----
  void initScrollBg();
  void initRooms();
  void initModels();
  // The guests in their order on the street: the six names shuffled with
  // the clock-seeded minimal-standard generator; after the guest dress-up
  // (last game 2) the guest dressed last first.
  static std::vector<std::string> guestOrder(int lastGame);

  // ---- the entry chain ----
  void dealOnEnterFinish();
  void doAddStar();
  // The award of `game`: stored at once, flown from its booth.
  void addStar(int count, GameNumber game);
  // The rating gift's stars, flown from the gift.
  void addStar(int count);
  void addStarFinish();
  void showP003Dudu();
  void p003DuduClose();

  // ---- the car ----
  // Drives by dx (kept half a car inside the visible edges) in |dx| / 300 s,
  // at most 0.4 s unless uncapped; a time above 0.01 s replaces that.
  void moveCar(float dx, bool uncapped, float time);
  void moveCarToScreenCenter(bool uncapped);
  // Turns the hub off and drives to the booth: the street its share first,
  // the car the rest. A null booth only turns the hub off (one log line).
  void moveCarToRoom(VHLayer* booth);
  void autoMoveCar();

  // ---- touch ----
  void roomClicked(engine::Node* node, VHTouchEvent* event);
  void scrollTouchAble(engine::Node* node, VHTouchEvent* event);

  // ---- the idea bubble and the rating gift ----
  void initIdeaAir();
  void showIdeaAir();
  void ideaIconClicked(engine::Node* node, VHTouchEvent* event);
  void initFiveStar();
  // The games the idea bubble may suggest after `lastGame`, in order.
  static std::vector<int> ideaCandidates(int lastGame);
  // The voice of a suggested game; "" for a number outside 1 to 12.
  static const char* ideaVoice(int game);

  // Moves `node` under `newParent` keeping its place on screen, at once
  // (delay 0) or after the delay (run by the node).
  static void layerChange(engine::Node* node, engine::Node* newParent, float delay);

  // ---- what tests and the welcome scene read ----
  KXScrollLayer* getStrip() const { return m_strip; }
  VHLayer* getCarLayer() const { return m_carLayer; }
  VHSprite* getWheel(int i) const { return i == 0 ? m_wheel1 : m_wheel2; }
  VHSkeletonAnimation* getIdeaAir() const { return m_ideaAir; }
  VHSprite* getIdeaIcon() const { return m_ideaIcon; }
  VHSkeletonAnimation* getRateGift() const { return m_rateGift; }
  QBModalDialog* getSpaDialog() const { return m_spaDialog; }
  StarBar* getStarBar() const;
  bool isFirstArrival() const { return m_firstArrival; }
  // The car's x in world space and its width (its content in world space).
  float carWorldX() const;
  float carWidth() const;

  // ---- kept between visits ----
  static bool s_initFromWelcome;
  static float s_savedScrollOffset;
  static float s_savedCarX;
  // True: the idle drive heads for negative offsets (later pages).
  static bool s_autoMoveDirection;
  // False once the rating gift was closed with its button in this run.
  static bool s_rateGiftFlag;
  // The statics back to their values at start. Tests only.
  static void resetForTests();

 private:
  void onCarArrived();
  // A star sprite of the award flights at `start` (world space).
  void flyStars(int count, const engine::Vec2& start, bool fromRateGift);
  void onStarLanded(int shown, bool fromRateGift);
  // The world centre of a layout layer (half its content size).
  static engine::Vec2 worldCentre(engine::Node* node);
  VHLayer* booth(int game) const;
  void rateAttempt();
  void closeSpaDialog();

  QBModalDialog* m_spaDialog = nullptr;
  VHLayer* m_carLayer = nullptr;
  KXScrollLayer* m_strip = nullptr;
  VHSprite* m_wheel1 = nullptr;
  VHSprite* m_wheel2 = nullptr;
  VHSkeletonAnimation* m_ideaAir = nullptr;
  VHSprite* m_ideaIcon = nullptr;
  bool m_firstArrival = true;
  float m_wheelReferenceOffset = 0;
  VHSkeletonAnimation* m_rateGift = nullptr;
};
