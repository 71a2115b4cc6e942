#pragma once
// The ice-cream shop, game 9. Animal customers wait on both sides of the
// counter with a wished cone in their idea bubble; the player builds cones
// on the counter cone "diy" and serves them against a countdown.
//
// This part holds the scene's state and the cone drawing that wishes and the
// counter cone share. A cone layer (the counter cone or a clone of it) has
// the cone sprites "eggcone" and "eggcone_s", the bare-cone topping
// "candy_s" and three ball groups as its second to fourth children, each
// with its topping sprite as its last child.
//
// Ownership: pointer members are non-owning references into the scene's
// node tree, except the bottles, which the scene retains and releases.
// Engine thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/PBase.h"

namespace engine {
class LayerColor;
class Node;
class RenderTexture;
class Renderer;
}  // namespace engine
struct VHTouchEvent;
class Model;
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P009 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p009_icecream.json";
  static constexpr const char* kPictureFolder = "game/03_minigame/p009/";
  static constexpr int kParticleZOrder = 200;
  static constexpr float kToppingFadeSeconds = 0.5f;
  static constexpr int kTipShadeAlpha = 190;
  static constexpr const char* kCirclePicture = "game/03_minigame/p009/circle.png";

  // Run-long values: never stored, kept until the app quits.
  static bool s_isNovice;           // the next play is the tutorial
  static int s_arrivalCount;        // customer arrivals over all visits
  static int s_creamParticleCount;  // picks the alternating head particle
  // Back to the values at app start (the process state's reset).
  static void resetRunValues();

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P009();
  ~P009() override;

  GameNumber getGameNumber() override { return GameNumber::P009; }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  // ---- set-up and start of play ----
  // The placeholder customers "fox" and "elephant", hidden, and the hearts.
  void initModel();
  // The counter cone, the bottles, the tub tray and the cone tray.
  void initCream();
  void initSugar();
  void initFood();
  void initEggcone();
  // The bin below the screen, the heart and time signs above it.
  void initRecycle();
  // The tutorial's shade, mask and spotlight (only while s_isNovice).
  void initNoviceMaskRender();
  // The tap area over the tub tray ("P009:014" with three balls).
  void initFoodSoundLayer();
  // Home and camera in, the idle prompt, and the move-in 0.5 s later.
  void onDialogueEnded();
  // The trays, bottles and bin move in and the first customer comes.
  void beginAnimation();

  // ---- customers, wishes, serving, countdown ----
  enum modelStyle : int { kModelLeft = 1, kModelRight = 2 };
  // The nine animal customers, in the order a draw indexes them.
  static const char* const kAnimals[9];
  // A new customer enters on that side (left for 1, right otherwise).
  void modelMoveInAni(int style);
  void creatLeftModel();
  void creatRightModel();
  // An animal that is neither current customer, drawn again until it is.
  const char* randModleName(const char* name);
  // The walk-in and arrival of a customer.
  void modelAnimation(Model* customer);
  // The customer's idea bubble draws, records and shows its wish.
  void creatIdeaCream(Model* customer);
  VHLayer* getIdeaCream();
  void saveCreamData(Model* customer);
  // The serving test on a drag step of the counter cone's copy; true when
  // the customer took it (the touch is then cancelled).
  bool modelEatCream(Model* customer, VHLayer* copy, VHTouchEvent* event);
  bool modelIsEatCorrentCream(Model* customer);
  // The eating and the reaction; answers their length in seconds.
  float modelEatAnimation(Model* customer);
  void modelHeartAnimation(Model* customer, float delay);
  void modelFadeOutAnimation(Model* customer, float delay);
  void addEatParticleAndScore(const engine::Vec2& point);
  void recoverCreamData(Model* customer);
  // The heart and time signs come in and the countdown starts.
  void timeAndScoreAni();
  void time(float dt);
  void gameOver();
  // The cone record of the counter cone as it would be served.
  std::vector<int> coneRecord() const;
  // The customer's serving point in world space.
  static engine::Vec2 servingPoint(Model* customer);

  // ---- building, bin and tutorial ----
  // The build rules: which building items take touches.
  void setSceneEnable(bool enabled);
  bool onEggconeTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onEggconeTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onEggconeTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onFoodTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onFoodTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onSugarTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onSugarTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onSugarTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onCreamTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onCreamTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onCreamTouchEnd(engine::Node* node, VHTouchEvent* event);
  void onFoodMovingBall(engine::Node* tub);
  void onSugarMovingCandy(engine::Node* bottle);
  // The bin test on a drag step of the counter cone's copy; true when the
  // bin took it.
  bool creamThrowInRecycle(VHLayer* copy, VHTouchEvent* event);
  // Tutorial steps 1 (cone), 2 (ball), 3 (topping), 4 (serve).
  void noviceTips(int noviceStep);
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  // After the scene is drawn: the tutorial mask is redrawn.
  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
  // Draws the shade with its spotlight into the mask.
  void drawNoviceMask();

  // What tests and the tour read.
  bool isDialogueEnded() const { return m_dialogueEnded; }
  VHLayer* getDiyLayer() const { return diyLayer; }
  VHLayer* getRecycleLayer() const { return recycleLayer; }
  const std::vector<engine::Node*>& getBottles() const { return bottles; }
  engine::RenderTexture* getTipMask() const { return tipMask; }
  VHSprite* getTipCircle() const { return tipCircle; }
  engine::LayerColor* getTipShade() const { return tipShade; }
  StarProgressBar* getStarBar() const { return starBar; }
  engine::Node* getFoodSoundLayer() const { return m_foodSoundLayer; }
  Model* getLeftCustomer() const { return leftCustomer; }
  Model* getRightCustomer() const { return rightCustomer; }
  const std::vector<int>& getLeftWish() const { return leftWish; }
  const std::vector<int>& getRightWish() const { return rightWish; }
  const std::vector<int>& getBallFlavours() const { return ballFlavours; }
  int getBallCount() const { return ballCount; }
  int getBallTopping() const { return ballTopping; }
  int getConeType() const { return coneType; }
  int getConeTopping() const { return coneTopping; }
  bool isOver() const { return isGameOver; }

  // Picture names of the cone parts.
  static std::string conePicture(int coneType);       // on "eggcone"
  static std::string coneShadePicture(int coneType);  // on "eggcone_s"
  static std::string ballPicture(int flavour);
  static std::string toppingPicture(int topping);      // on a ball group
  static std::string bareToppingPicture(int topping);  // on a bare cone

  // ---- cone drawing; with record the numbers go to wishDraft ----
  // Shows the layer with every part hidden and the group toppings opaque.
  void setCreamLayerVisable(VHLayer* layer);
  void creatIdeaEggCone(VHLayer* layer, int coneType, bool record);
  // parts: one flavour per ball, then the topping.
  void creatIdeaOneBall(VHLayer* layer, std::vector<int>& parts, bool record);
  void creatIdeaTwoBall(VHLayer* layer, std::vector<int>& parts, bool record);
  void creatIdeaThreeBall(VHLayer* layer, std::vector<int>& parts, bool record);
  void creatIdeaSugar(VHLayer* layer, int topping);
  void addCreamParticle(engine::Node* node);

 protected:
  static engine::Vec2 worldPositionOf(engine::Node* node);
  // Seconds of a skeleton's animation; 0 for a null skeleton or no such name.
  static float animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name);
  // The customer entering on a side.
  void creatModel(int style);
  // Draws ball group `balls` (1 to 3) of the layer from parts.
  void creatIdeaBalls(VHLayer* layer, int balls, std::vector<int>& parts, bool record);

  Model* leftCustomer = nullptr;
  Model* rightCustomer = nullptr;
  VHLayer* diyLayer = nullptr;
  VHLayer* recycleLayer = nullptr;
  VHSprite* tipCircle = nullptr;
  engine::LayerColor* tipShade = nullptr;
  engine::RenderTexture* tipMask = nullptr;
  StarProgressBar* starBar = nullptr;
  std::vector<engine::Node*> bottles;  // retained; entry i is topping i + 1
  std::vector<int> wishDraft;
  std::vector<int> leftWish;
  std::vector<int> rightWish;
  int ballCount = 0;
  std::vector<int> ballFlavours;
  int ballTopping = 0;
  int coneType = 0;
  int coneTopping = 0;
  bool isGameOver = false;
  bool tipMaskDrawable = true;

 private:
  // Leaves after eating: the tutorial's end, then a new customer.
  void leaveStep(Model* customer);
  void eatStep(Model* customer);
  // Enables the cone tray "conelayer" with its children.
  void enableConeTray();
  // Stops the customer's own footsteps and settles the key's record.
  void stopFootsteps(Model* customer);
  engine::Node* m_foodSoundLayer = nullptr;
  // Each walking customer's footstep sound, by customer.
  std::map<Model*, int> m_footsteps;
  bool m_dialogueEnded = false;
};
