#pragma once
// The feeding scene, game 25: the last step of the barbecue, the panini and
// the hot chocolate. Pirra and one random guest or animal walk in, the dish
// the cooking game saved as a picture stands on two plates, and the player
// drags each plate to a mouth. Each eater eats, shows hearts and walks off;
// when both are gone the star dialog awards the cooking game's stars,
// counted for that game.
//
// Ownership: the hungry list holds one reference on each listed eater; the
// eaters, plates and cups themselves belong to the layout. Closures of
// actions capture the scene or one of its nodes, which own them. Engine
// thread only.
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

class Model;
class VHSprite;

class CommonEat : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/common_eat.json";
  static constexpr const char* kPirraJson = "game/skeleton/p001/pirra.json";
  static constexpr const char* kPirraAtlas = "game/skeleton/p001/pirra.atlas";
  static constexpr const char* kCupFormat = "game/03_minigame/p011/cup/%03i_y.png";
  static constexpr int kPlateTagBase = 123;
  static constexpr int kEffectZOrder = 200;
  static constexpr int kHeldPlateZOrder = 500;
  static constexpr float kDishScale = 0.5f;
  static constexpr float kCupScale = 0.3f;
  static constexpr float kCupDrop = 65;
  static constexpr float kMouthReach = 100;
  static constexpr float kTipSearchStart = 9000;
  static constexpr unsigned kTipRepeats = 4294967294u;
  static constexpr const char* kEatAnimation = "aniEat";

  static const char* const kAnimals[12];
  static const char* const kHumans[6];

  // The hand-over from the cooking game that leads here.
  static void setFromScene(GameNumber game, int stars, int cup);
  static GameNumber getSourceGame() { return s_sourceGame; }
  static int getSourceStars() { return s_stars; }
  static int getSourceCup() { return s_cup; }
  // The dish picture of a source game, "" for a game without one.
  static std::string dishPicture(GameNumber game);

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  CommonEat();
  ~CommonEat() override;

  GameNumber getGameNumber() override { return GameNumber::P025; }
  GameNumber getStarGameNumber() override { return s_sourceGame; }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void initModels();
  void initFoods();
  void showFoodTip(float delay);
  void cancelFoodTip();
  void dispearFood(float dt);
  void playEatSound(Model* model, bool starting);

  bool foodTouchAble(engine::Node* node, VHTouchEvent* event);
  bool foodWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void foodTouchEnded(engine::Node* node, VHTouchEvent* event);

  // Where a plate must come to feed the eater (world space).
  engine::Vec2 mouthPoint(Model* model) const;
  // Where the hint leads to for the eater (world space).
  engine::Vec2 tipPoint(Model* model) const;

  // ---- what a player sees, for tests ----
  Model* getPirra() const { return m_pirra; }
  Model* getGuest() const { return m_guest; }
  const std::vector<engine::RefPtr<Model>>& getHungry() const { return m_hungry; }
  VHSprite* getPlate(int k) const { return k >= 1 && k <= 2 ? m_plates[k - 1] : nullptr; }
  VHSprite* getCup(int k) const { return k >= 1 && k <= 2 ? m_cups[k - 1] : nullptr; }

 private:
  static GameNumber s_sourceGame;
  static int s_stars;
  static int s_cup;

  void arrive(Model* model);
  void eat(Model* model, VHSprite* plate);
  void eaterDone(Model* model);
  engine::Vec2 walkOffPoint(Model* model) const;
  void placeEffect(const char* particle, const engine::Vec2& world);

  Model* m_pirra = nullptr;
  Model* m_guest = nullptr;
  std::vector<engine::RefPtr<Model>> m_hungry;
  VHSprite* m_plates[2] = {};
  VHSprite* m_cups[2] = {};
};
