#pragma once
// The claw machine, game 4: a Box2D world with the glass case, the prize
// chute, the claw rig (a kinematic carriage, the claw on a vertical slide,
// the claw head and two hooks) and six loose toys, five dolls and one prop.
// Coins start tries; the player steers the carriage and drops the claw; a
// try lowers, grips, lifts, carries back over the chute and releases. Toys
// that leave hook 1 during the release, or that reach the chute, are won.
// After the last try the result dialog hands the stars to the doll room.
//
// Units: 32 points are one metre; a body's angle is the negative of its
// node's rotation in radians. Every rig and toy body carries its node as
// user data and the node carries the body, so each reaches the other; a
// body whose node link was cleared is no longer synced or won.
//
// Bodies are destroyed only outside the world step: the chute's wins after
// the body walk, won toys' bodies at the end of the try (bodiesToDestroy),
// the bomb's from a timer. EndContact for a body whose link was cleared
// (Box2D reports it while destroying) finds no node and is ignored.
//
// Ownership: the scene owns the world (destroyed with the scene); layout
// pointers are non-owning references into the scene's tree; the lists hold
// a reference on each sprite. Engine thread only; the contact callbacks
// run inside World::Step and touch no body of the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class PhysicsLoader;
class VHLayer;
class VHSprite;

class P004 : public PBase, public b2ContactListener {
 public:
  static constexpr const char* kLayoutFile = "game/json/p004_dolls.json";
  static constexpr float kPtmRatio = 32;
  static constexpr float kRadiansPerDegree = 0.017453292f;
  static constexpr float kDegreesPerRadian = 57.29578f;
  static constexpr int kToyUserTag = 313;
  static constexpr int kToyCount = 6;
  static constexpr int kDollCount = 9;
  static constexpr int kTargetCount = 3;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // The motor sound: movement above these starts it; this long without
  // movement stops it.
  static constexpr float kCarriageMoveMetres = 0.3f;
  static constexpr float kClawMovePoints = 1.5f;
  static constexpr int64_t kMotorQuietMs = 200;
  static constexpr const char* kMotorSound = "P004:012";
  static constexpr float kSlideLowestMetres = -12;
  static constexpr float kSlideForce = 2000;
  static constexpr float kHeadTorque = 150;
  static constexpr float kHookTorque = 1150;
  static constexpr float kHeadLimit = 0.017453292f;    // 1 degree
  static constexpr float kHookOpenLimit = 1.0471976f;  // 60 degrees
  // The play (steps, speeds, times).
  static constexpr int kCoinActionTag = 412;
  static constexpr int kDirectionActionTag = 413;
  static constexpr float kCoinSlotReach = 100;
  static constexpr int kCoinCount = 5;
  static constexpr float kHookOpenSpeed = 20;
  static constexpr float kCarriageAccel = 25;
  static constexpr float kCarriageTopSpeed = 4;
  static constexpr float kCarriageStopBelow = 0.2f;
  static constexpr float kLeftLimit = 250;
  static constexpr float kRightMargin = 85;
  static constexpr float kHomeX = 300;
  static constexpr int64_t kOpenAfterMs = 300;
  static constexpr int64_t kLowerMs = 2500;
  static constexpr int64_t kGripMs = 999;
  static constexpr int64_t kStuckMs = 4999;
  static constexpr float kSlideSpeed = 4;
  static constexpr float kLiftForce = 10000;
  static constexpr float kStickDegrees = 10;
  static constexpr float kStickPointsPerDegree = 4;  // 10 degrees over 40 points
  static constexpr float kStickHeldDegrees = 5;
  static constexpr float kMagnetLift = 50;
  static constexpr float kParkRight = 62;
  static constexpr float kParkDown = 31;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kLoseZOrder = 9010;
  static constexpr float kRoomDelay = 3;

  enum Step : int {
    kWaitCoin = 0,
    kWaitControl = 1,
    kMoving = 2,
    kLowering = 3,
    kGripping = 4,
    kLifting = 5,
    kCarrying = 6,
    kReleasing = 7,
    kOver = 8,
  };

  // The registry's factory and loader for game 4.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P004();
  ~P004() override;

  GameNumber getGameNumber() override { return GameNumber::P004; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  // Once play has begun: the world, then the step machine.
  void update(float dt) override;

  // ---- the physics ----
  // The world, the walls and the rig; once, from the initialiser.
  void initBox2d();
  // The six toys, their bodies and the target icons; once, when play begins.
  void initToys();
  // 0 for a doll key (and any key not a prop), 1 "boom", 2 "light", 3 "magnet".
  static int getToyType(const std::string& key);
  // Steps the world by dt, copies awake bodies to their nodes, runs the
  // motor sound and wins the toys found in the chute.
  void updateBodyPosition(float dt);

  // b2ContactListener: only EndContact acts (wins during the release).
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // ---- the play ----
  void readyGame();
  void showMovieTransition(engine::LayerColor* white);
  void initCoins();
  void initDirectionControls();
  void initGrabDollControl();
  bool coinTouchAble(engine::Node* node, VHTouchEvent* event);
  void coinTouchEnded(engine::Node* node, VHTouchEvent* event);
  bool directionControlTouchAble(engine::Node* node, VHTouchEvent* event);
  bool directionControlTouchMoveTo(engine::Node* node, VHTouchEvent* event);
  void directionControlTouchEnded(engine::Node* node, VHTouchEvent* event);
  bool grabDollClicked(engine::Node* node, VHTouchEvent* event);
  void setIsTipCoin(bool tip);
  void tipDirectionControl(float dt);
  void cancelTipDirectionControl();
  void updateCatchLogic(float dt);
  void updateStepMoving(float dt);
  void updateStepDown();
  void updateStepCatch();
  void updateStepUp();
  void updateStepBack();
  void updateStepRelease();
  void checkIsClampProp();
  // Wins a toy still linked to a body (else nothing); destroys the body at
  // once only when asked (never from inside the world step).
  void dropToy(VHSprite* toy, bool destroyBody);
  void checkCatchedToy(VHSprite* toy);
  void gameEnd();

  // ---- what tests and the benchmark read ----
  b2World* getWorld() const { return world.get(); }
  b2Body* getCarriageBody() const { return carriageBody; }
  b2Body* getClawBody() const { return clawBody; }
  b2Body* getHeadBody() const { return headBody; }
  b2Body* getHook1Body() const { return hook1Body; }
  b2Body* getHook2Body() const { return hook2Body; }
  b2PrismaticJoint* getSlideJoint() const { return clawSlideJoint; }
  b2RevoluteJoint* getHeadJoint() const { return headJoint; }
  b2RevoluteJoint* getHook1Joint() const { return hook1Joint; }
  b2RevoluteJoint* getHook2Joint() const { return hook2Joint; }
  VHSprite* getClawSprite() const { return clawSprite; }
  VHLayer* getMachineArea() const { return machineArea; }
  VHLayer* getBoxLayer() const { return boxLayer; }
  VHSprite* getPropSprite() const { return propSprite; }
  const std::vector<engine::RefPtr<VHSprite>>& getMachineDolls() const { return machineDolls; }
  const std::vector<engine::RefPtr<VHSprite>>& getWonDolls() const { return wonDolls; }
  const std::vector<engine::RefPtr<VHSprite>>& getCoins() const { return coins; }
  VHSprite* getMagnetDoll(int i) const { return i == 1 ? magnetDoll1 : magnetDoll2; }
  int getToysLeft() const { return toysLeft; }
  int getStep() const { return step; }
  int getCoinsLeft() const { return coinsLeft; }
  int getPrizeSlot() const { return prizeSlot; }
  float getCarriageSpeed() const { return carriageSpeed; }
  bool isMagnetArmed() const { return magnetArmed; }
  bool isWonThisTry() const { return wonThisTry; }
  bool isPlaying() const { return m_playing; }
  // The carriage's x in the case's space, in points.
  float carriageX() const;
  // The toy sprite linked to a body (its user data), or null.
  static VHSprite* spriteOfBody(const b2Body* body);
  static b2Body* bodyOfNode(const engine::Node* node);
  // The prop index of the next set-up; tests start it where they want.
  static int s_nextPropIndex;
  static bool s_propIndexChosen;
  // The next set-up takes the prop after `index` (0 "boom", 1 "light", 2 "magnet").
  static void setLastPropForTests(int index) {
    s_nextPropIndex = index;
    s_propIndexChosen = true;
  }
  static void resetForTests() {
    s_nextPropIndex = 0;
    s_propIndexChosen = false;
  }

 private:
  // Box2D's body defaults with the rig's settings.
  b2Body* createBody(b2BodyType type, const engine::Vec2& worldPoints, float angle);
  // A static body with the left wall, the right wall and the floor of `layer`.
  b2Body* createWalls(engine::Node* layer);
  static void link(b2Body* body, engine::Node* node);
  static void unlink(b2Body* body);
  engine::Vec2 worldPositionOf(engine::Node* node) const;
  void setCarriageVelocity(float vx);
  void setHooks(float hook1Speed, float hook2Speed);
  void openClaw();
  bool isPropGripped() const;
  void magnetPull();
  void playVoice(const char* key);
  // The zoom and white flash that open the game (after the dialogue).
  void startOpening();
  void removeFromMachine(VHSprite* toy);

  std::unique_ptr<b2World> world;
  PhysicsLoader* physicsLoader = nullptr;
  VHLayer* machineArea = nullptr;
  VHLayer* boxLayer = nullptr;
  b2Body* groundBody = nullptr;
  b2Body* boxBody = nullptr;
  b2Body* carriageBody = nullptr;
  b2Body* clawBody = nullptr;
  b2Body* headBody = nullptr;
  b2Body* hook1Body = nullptr;
  b2Body* hook2Body = nullptr;
  b2PrismaticJoint* clawSlideJoint = nullptr;
  b2RevoluteJoint* headJoint = nullptr;
  b2RevoluteJoint* hook1Joint = nullptr;
  b2RevoluteJoint* hook2Joint = nullptr;
  VHSprite* clawSprite = nullptr;
  float lastCarriageX = -1000;
  float lastClawY = -1000;
  int64_t lastMoveTime = 0;
  std::vector<engine::RefPtr<VHSprite>> machineDolls;
  VHSprite* propSprite = nullptr;
  int toysLeft = 0;

  int step = kWaitCoin;
  int64_t stepStartTime = 0;
  std::vector<engine::RefPtr<VHSprite>> coins;
  int coinsLeft = kCoinCount;
  VHSprite* leftButton = nullptr;
  VHSprite* rightButton = nullptr;
  VHSprite* stick = nullptr;
  VHSprite* grabButton = nullptr;
  float carriageSpeed = 0;
  bool directionHeld = false;
  bool directionLeft = false;
  bool wonThisTry = false;
  bool magnetArmed = false;
  float magnetArmedY = 0;
  VHSprite* magnetDoll1 = nullptr;
  VHSprite* magnetDoll2 = nullptr;
  int prizeSlot = 0;
  std::vector<engine::RefPtr<VHSprite>> wonDolls;
  std::vector<b2Body*> bodiesToDestroy;
  float m_clawSavedY = 0;
  bool m_playing = false;
};
