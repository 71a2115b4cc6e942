#pragma once
// The mask show, game 24: Pirra and the six guests stand on a stage, each
// wearing the picture "mask.png" that mask making wrote into the writable
// folder (on the skeleton bone "mask"). The player drags, pinches and turns
// them within their stage area, takes guests off and puts them back from
// the side picker, and switches background particles. The next button ends
// the game with the star dialog of the stars mask making lit.
//
// Ownership: the stage list holds one reference on every character on the
// stage; the picker and particle layer are children of the scene. Engine
// thread only.
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

class Model;
class ParticleLayer;
class ScrollBaseLayer;
class VHSprite;

class P006_Show : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p006_mask_show.json";
  static constexpr const char* kMaskFile = "mask.png";
  static constexpr const char* kMaskName = "mask_picture";
  static constexpr const char* kMaskBone = "mask";
  static constexpr int kModelZOrder = 100;
  static constexpr int kSlotCount = 7;
  static constexpr float kNextShift = 130;

  // The lit-star count of the mask making visit; 0 at the start of the run.
  static int m_siMaskStarNum;
  // The characters of the show: Pirra first, then the guests in order.
  static const std::vector<std::string>& characterNames();

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P006_Show();
  ~P006_Show() override;

  GameNumber getGameNumber() override { return GameNumber::P024; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initModel();
  void initModelScroll();
  void initParticleLayer();
  void beginAnimation();
  void addModel(Model* model, bool quiet);
  void removeModel(VHSprite* icon);
  bool isModelInScene(VHSprite* icon);
  void addModelAnimation(Model* model, bool quiet);
  void addModelTouchEvent(Model* model);
  void addMaskInModel(Model* model);
  engine::Vec2 moveTouchArea(const engine::Vec2& point, Model* model);
  void setParticleLayerPos(float offset, bool animated);
  void playFingerPinchTip(Model* model);
  void onScrollClickEnd(engine::Node* icon, VHTouchEvent* event);
  void onScrollDragBegin(engine::Node* icon, VHTouchEvent* event);
  void onScrollDragMove(engine::Node* icon, VHTouchEvent* event);
  void onScrollDragEnd(engine::Node* icon, VHTouchEvent* event);

  // The screen x where a new character is placed: the first of the slots
  // 4, 3, 5, 2, 6, 1, 7 (of width / 7 each) whose centre is at least a
  // slot less 10 from every x in `taken`, else the farthest (the middle of
  // the width when every slot's distance is 0).
  static float slotX(float width, const std::vector<float>& taken);

  // ---- fields (see the class comment for ownership) ----
  ScrollBaseLayer* modelPicker = nullptr;
  ParticleLayer* particleLayer = nullptr;
  std::vector<engine::RefPtr<Model>> stage;

 private:
  void showNextButton();
  std::string modelNameOf(engine::Node* icon) const;
  float stageScale() const;
};
