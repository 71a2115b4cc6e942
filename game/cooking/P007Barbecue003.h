#pragma once
// The barbecue's last step, game 16: the grilled skewers lie on a plate;
// from the two-level picker the player changes the plate, adds jam on the
// jam spot and drops stickers on the plate. The tenth use of the picker
// lights the third star; the next button saves the plate with everything
// on it as "p007_food.png" and opens the feeding scene (game 25).
//
// Flow: entry -> 1.2 s -> the picker, the star counter and the progress bar
// come in -> decorating (the next button comes with the first real item)
// -> the next button: disabled, the dish saved, game 25 3 s later.
//
// Ownership: the skewer list holds one reference on each skewer; leaving
// the scene any way drops the skewers handed on. The dish's render texture
// is a child of the plate's parent for the rest of the scene (the engine
// writes the file while it next renders). Other pointers are non-owning
// references into the node tree. Engine thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class RenderTexture;
}
class DecorationLayer;
class ScrollDoubleLayer;
class StarBar;
class StarProgressBar;
class VHSprite;

class P007Barbecue003 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p007_bbq_003.json";
  static constexpr const char* kFoodFormat = "game/03_minigame/p007/food/%03i_s.png";
  static constexpr const char* kJamFormat = "game/03_minigame/p007/jam/%03d.png";
  static constexpr const char* kDecoFormat = "game/03_minigame/p007/deco/%03d.png";
  static constexpr const char* kPlateFormat = "game/03_minigame/p007/plate/%03d.png";
  static constexpr const char* kJamCategory = "p007_jam";
  static constexpr const char* kDecoCategory = "p007_deco";
  static constexpr const char* kPlateCategory = "p007_plate";
  static constexpr const char* kJamDecorations = "jam";
  static constexpr const char* kDishFile = "p007_food.png";
  static constexpr int kStickCount = 3;
  static constexpr int kJamLimit = 200;
  static constexpr int kUsesForStar = 10;
  static constexpr float kReach = 300;
  static constexpr float kWobbleSeconds = 0.4f;
  static constexpr int kMaskTolerance = 20;
  static constexpr float kRefusedSeconds = 0.3f;
  static constexpr int kDecoParticleZOrder = 200;
  static constexpr int kParticleZOrder = 100;
  static constexpr int kEffectZOrder = 200;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P007Barbecue003();
  ~P007Barbecue003() override;

  GameNumber getGameNumber() override { return GameNumber::P016; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;

  void initAllTool();
  void initPlate();
  void initStickS();
  void initJam();
  void initDecoLayer();
  void initDecoScrollDouble();
  void startGame();
  void onItemClickEnd(engine::Node* item, VHTouchEvent* event);
  void onItemDragEnd(engine::Node* item, VHTouchEvent* event);
  void changeTool(VHSprite* item);
  void changeJam(VHSprite* item);
  void changeDeco(VHSprite* item);
  void changePlate(VHSprite* item);
  void showNextButton();
  void endGame();
  void saveStickRender();

  // ---- what a player sees, for tests and benchmarks ----
  VHSprite* getPlate() const { return m_plate; }
  engine::Node* getJamSpot() const { return m_jam; }
  DecorationLayer* getDecoLayer() const { return m_decoLayer; }
  ScrollDoubleLayer* getPicker() const { return m_picker; }
  StarProgressBar* getProgressBar() const { return m_progressBar; }
  const std::vector<engine::RefPtr<engine::Node>>& getSticks() const { return m_sticks; }
  int getUseCount() const { return m_useCount; }
  engine::RenderTexture* getDishRender() const { return m_dishRender; }

 private:
  // The dragged copy of an item (its user data), or null for a click.
  static engine::Node* dragCopyOf(VHSprite* item);
  // A node's position in the scene's space.
  engine::Vec2 scenePlaceOf(engine::Node* node) const;
  // The next of the three decoration particles.
  const char* nextDecoParticle();
  void playBubbleAt(engine::Node* node, const char* file);
  void resume(VHSprite* item);

  StarProgressBar* m_progressBar = nullptr;
  VHSprite* m_plate = nullptr;
  engine::Node* m_jam = nullptr;
  DecorationLayer* m_decoLayer = nullptr;
  ScrollDoubleLayer* m_picker = nullptr;
  engine::RenderTexture* m_dishRender = nullptr;
  std::vector<engine::RefPtr<engine::Node>> m_sticks;
  int m_useCount = 0;
  int m_particleTurn = 0;
};
