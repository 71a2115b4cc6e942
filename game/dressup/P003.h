#pragma once
// The spa makeover, game 3: the tall Dudu sits in the middle of
// "game/json/p003_dudu_spa.json" and the player works through four stages in
// a fixed order: stray hairs pulled with the tweezers (stage 0), pimples
// popped with the pimple tool (1), two eye masks laid from the plate over
// the dark circles under her eyes (2), then the make-up (3): eyebrows,
// eyeshadow and blush painted with a brush, lip colours, a remover that
// wipes them, stickers on the face, and a photo that ends the game and is
// left for the hub.
//
// Ownership: the scene's node tree holds every node; the four blemish lists
// hold one reference each besides, dropped when the scene goes. The tools'
// handlers and every delayed step are actions or callbacks of the scene's
// own nodes, so they die with them. Engine thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"
#include "framework/core/VHBase.h"

namespace engine {
class ParticleSystemQuad;
class Texture2D;
}  // namespace engine
class DecorationLayer;
class KXDrawLayer;
class Model;
class ScrollDoubleLayer;
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P003 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p003_dudu_spa.json";
  static constexpr const char* kModelName = "bigDudu";
  static constexpr const char* kBareLips = "skin011";
  static constexpr const char* kPictureFolder = "game/03_minigame/p003/";
  static constexpr int kHairCount = 6;
  static constexpr int kDarkCircleCount = 2;
  static constexpr int kPimpleCount = 5;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kIdleInterval = 13;
  static constexpr float kHairReach = 20;
  static constexpr float kPimpleReach = 10;
  static constexpr float kEyeReach = 50;
  static constexpr float kPullSeconds = 0.3f;
  static constexpr unsigned kTipRounds = 4294967294u;
  static constexpr const char* kStickerCategory = "p003_paster";
  static constexpr const char* kMouthCategory = "p003_mouth";
  static constexpr int kDrawLayerZOrder = 100;
  static constexpr float kLipReach = 100;
  static constexpr float kCleanLipReach = 35;
  static constexpr int64_t kLipSparkleMs = 1500;

  // The registry's factory and loader for game 3.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P003();
  ~P003() override;

  GameNumber getGameNumber() override { return GameNumber::P003; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- set-up ----
  void initDudu();
  void initAllTool();
  void initTweezersTool();
  void initDoudouTool();
  void initFaceMask();
  void initDrawFaceScroll();
  void initCleanTool();
  void initDrawLayer();
  void initDecoLayer();
  void initShotLayer();

  // ---- the stages ----
  // Brings the tool of the current stage in after `delay`.
  void showNextTool(float delay);
  void showTweezersTool();
  void showDoudouTool();
  void showFacemaskTool();
  // Stage 3 begins.
  void showDrawTool();
  void finishFaceMask();
  void showFingerTip();
  void stopFingerTip();

  // ---- touch handlers of the tools ----
  bool tweezerTouchAble(engine::Node* node, VHTouchEvent* event);
  bool tweezerTouchWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void tweezerTouchEnded(engine::Node* node, VHTouchEvent* event);
  bool doudouTouchAble(engine::Node* node, VHTouchEvent* event);
  bool doudouWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void doudouTouchEnded(engine::Node* node, VHTouchEvent* event);
  bool facemaskTouchAble(engine::Node* node, VHTouchEvent* event);
  bool facemaskWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void facemaskTouchEnded(engine::Node* node, VHTouchEvent* event);

  // ---- the make-up ----
  void scollCategoryClicked(engine::Node* node, VHTouchEvent* event);
  void scrollItemClicked(engine::Node* node, VHTouchEvent* event);
  void scrollItemDragBegin(engine::Node* node, VHTouchEvent* event);
  void scrollItemDragMoving(engine::Node* node, VHTouchEvent* event);
  void scrollItemDragEnded(engine::Node* node, VHTouchEvent* event);
  bool onBrushTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onBrushTouchMove(engine::Node* node, VHTouchEvent* event);
  void onBrushTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool cleanTouchAble(engine::Node* node, VHTouchEvent* event);
  bool cleanWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void cleanTouchEnded(engine::Node* node, VHTouchEvent* event);
  // One step of a stroke: 1 begin, 2 move, 3 end.
  void drawModel(int step, VHTouchEvent* event);
  void refreshBrushFile();
  void setBrushToolIsVisible(bool show);
  void setCleanIsVisible(bool show);
  void lightMakeupStars();
  void showNextButton();

  // ---- the photo and the end ----
  void endGame();
  void snapshotDone();
  void showSnapshotPhoto(engine::Texture2D* texture);
  // Writes the last screen capture as the spa photo; false when no file
  // was written.
  bool saveSnaphotPhoto();
  // The photo's path: the temporary folder followed by the file name.
  static std::string photoPath();
  // The run-long counters of the sticker particles back to 0. Tests only.
  static void resetForTests();

  // ---- what tests read ----
  int getStage() const { return m_stage; }
  Model* getDuduModel() const { return m_duduModel; }
  const std::vector<engine::RefPtr<VHSprite>>& getHairs() const { return m_hairs; }
  const std::vector<engine::RefPtr<VHSprite>>& getPimples() const { return m_pimples; }
  const std::vector<engine::RefPtr<VHSprite>>& getDarkCircles() const { return m_darkCircles; }
  const std::vector<engine::RefPtr<VHSprite>>& getEyeMasks() const { return m_eyeMasks; }
  StarProgressBar* getStarProgressBar() const { return m_starProgressBar; }
  ScrollDoubleLayer* getScrollLayer() const { return m_scrollLayer; }
  KXDrawLayer* getDrawLayer() const { return m_drawLayer; }
  DecorationLayer* getDecoLayer() const { return m_decoLayer; }
  VHSprite* getBrush() const { return m_brush; }
  VHSprite* getClean() const { return m_clean; }
  bool isBrushVisible() const { return m_isBrushVisible; }
  bool isCleanVisible() const { return m_isCleanVisible; }

 protected:
  // A node the finger carries, with its three handlers.
  static void makeDraggable(VHSprite* node, const VHBase::TouchAbleCallback& touchAble,
                            const VHBase::TouchAbleCallback& willMoveTo, const VHBase::TouchCallback& ended);
  // A skin-care tool slides in from the right to its home ("Common:003"),
  // then floats and its voice follows; `disabledOnTheWay` keeps it from
  // touches while it slides.
  static void bringToolIn(VHSprite* tool, const char* voice, bool disabledOnTheWay);
  // Runs `call` after `delay` seconds as an action of the scene.
  void later(float delay, const std::function<void()>& call);
  void onDialogueEnded();
  // The end of one pull of the tweezers.
  void endPull();
  // The last pimple is gone.
  void finishPimples(VHTouchEvent* event);
  // The stage-3 tip: from the brush's home to the open category's bone.
  void showMakeupTip();
  // The renders, the stroke offset and the used flag of a colour category;
  // false for the others.
  bool strokeOf(const std::string& category, std::vector<std::string>* renders, engine::Vec2* offset, int** used);
  // The lips change to `skin` (cleared first), kept as the user string.
  void wearLips(const std::string& skin);
  // The sparkle at the mouth.
  void sparkleMouth();
  // The picker, the bars, the tools and the stickers flying off.
  void setPhotoHiddenVisible(bool visible);
  // The next sticker particle of a counter, at a world point.
  void playStickerParticle(int* counter, const engine::Vec2& worldPoint);

  int m_stage = 0;
  Model* m_duduModel = nullptr;
  VHSkeletonAnimation* m_duduSkeleton = nullptr;
  std::vector<engine::RefPtr<VHSprite>> m_hairs;
  std::vector<engine::RefPtr<VHSprite>> m_pimples;
  std::vector<engine::RefPtr<VHSprite>> m_darkCircles;
  std::vector<engine::RefPtr<VHSprite>> m_eyeMasks;
  VHSprite* m_tweezers = nullptr;
  VHSprite* m_doudou = nullptr;
  VHSprite* m_plate = nullptr;
  bool m_isTweezersBusy = false;
  StarProgressBar* m_starProgressBar = nullptr;

  KXDrawLayer* m_drawLayer = nullptr;
  ScrollDoubleLayer* m_scrollLayer = nullptr;
  DecorationLayer* m_decoLayer = nullptr;
  VHSprite* m_brush = nullptr;
  engine::ParticleSystemQuad* m_wandParticle = nullptr;
  VHSprite* m_clean = nullptr;
  bool m_isBrushVisible = false;
  bool m_isCleanVisible = false;
  int m_eyebrowUsed = 0;
  int m_eyeshadowUsed = 0;
  int m_cheekUsed = 0;
  int m_mouthUsed = 0;

  VHSprite* m_snapshotBg = nullptr;
  VHLayer* m_snapshotLayer = nullptr;
  // Run-long turns of the sticker particles, for taps and for drops.
  static int s_tapDecoCounter;
  static int s_dropDecoCounter;
};
