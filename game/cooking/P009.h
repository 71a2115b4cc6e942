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
#include <string>
#include <vector>

#include "app/PBase.h"

namespace engine {
class LayerColor;
class Node;
class RenderTexture;
}  // namespace engine
class Model;
class StarProgressBar;
class VHLayer;
class VHSprite;

class P009 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p009_icecream.json";
  static constexpr const char* kPictureFolder = "game/03_minigame/p009/";
  static constexpr int kParticleZOrder = 200;
  static constexpr float kToppingFadeSeconds = 0.5f;

  // Run-long values: never stored, kept until the app quits.
  static bool s_isNovice;            // the next play is the tutorial
  static int s_arrivalCount;         // customer arrivals over all visits
  static int s_creamParticleCount;   // picks the alternating head particle
  // Back to the values at app start (tests).
  static void resetRunValues();

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P009();
  ~P009() override;

  GameNumber getGameNumber() override { return GameNumber::P009; }

  // Picture names of the cone parts.
  static std::string conePicture(int coneType);        // on "eggcone"
  static std::string coneShadePicture(int coneType);   // on "eggcone_s"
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
};
