#pragma once
// The hot-chocolate stall, step 3 (game 18): the player drags the bowl of
// melted chocolate over the cup and it pours once; then a cup, a cream
// topping and stickers come from item bars one after the other, the next
// button leading from each to the next. The tenth sticker lights the third
// star. At the end the drink is drawn into "chocolate.png" in the writable
// folder and handed, with the lit stars and the chosen cup, to the feeding
// scene (game 25).
//
// Ownership: the bars, the sticker layer, the cream and the kept render
// texture are children of the scene or the layout; the pointers here are
// non-owning. The chosen cup and the particle counter are run-long statics.
// Engine thread only.
#include <string>

#include "app/PBase.h"

namespace engine {
class RenderTexture;
}
class DecorationLayer;
class ScrollLayer;
class StarBar;
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P011_003 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p011_chocolate_003.json";
  static constexpr const char* kSavedPicture = "chocolate.png";
  static constexpr const char* kCreamFormat = "game/skeleton/p011/cream/cream%02d";
  static constexpr const char* kStickerFormat = "game/03_minigame/p011/deco/%03d.png";
  static constexpr int kBowlTipTag = 1131;
  static constexpr int kEffectZOrder = 200;
  static constexpr int kStickerLimit = 200;
  static constexpr int kStickersForStar = 10;

  // Run-long: the cup chosen last (0 before any) and the effect counter.
  static int s_chosenCup;
  static int s_particleCount;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P011_003();
  ~P011_003() override;

  GameNumber getGameNumber() override { return GameNumber::P018; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  void initChocolate();
  void bowlTip();
  void stopBowlTip();
  bool onChocoTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onChocoTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onChocoTouchEnd(engine::Node* node, VHTouchEvent* event);

  void initCupScroll();
  void replaceCup(engine::Node* item);
  void onCupClickEnd(engine::Node* item, VHTouchEvent* event);
  void onCupDragEnd(engine::Node* item, VHTouchEvent* event);
  void initCreamScroll();
  void replaceCream(engine::Node* item);
  void onCreamClickEnd(engine::Node* item, VHTouchEvent* event);
  void onCreamDragEnd(engine::Node* item, VHTouchEvent* event);
  void initDecoScroll();
  void onDecoClickEnd(engine::Node* item, VHTouchEvent* event);
  void onDecoDragEnd(engine::Node* item, VHTouchEvent* event);
  void addStars(engine::Node* item);
  void showScrollAni(ScrollLayer* bar, float delay);
  void saveChocoRender();
  // Draws `layer` at half size after a transparent clear into a new render
  // texture of int(0.5 W) x int(0.6 H) (RGBA8888, 24-bit depth, 8-bit
  // stencil, anti-aliased) and writes it as `file` (PNG with alpha) into
  // the writable folder. The texture joins the layer's parent, invisible,
  // above its last child; the layer gets its saved place and scale back.
  // Null (one log line) when no texture could be made.
  static engine::RenderTexture* saveLayerPicture(VHLayer* layer, const char* file);

  // ---- what a player sees, for tests ----
  int getKind() const { return m_kind; }
  int getStage() const { return m_stage; }
  bool hasPoured() const { return m_poured; }
  VHSkeletonAnimation* getBowl() const { return m_bowl; }
  VHSkeletonAnimation* getCream() const { return m_cream; }
  ScrollLayer* getCupBar() const { return m_cupBar; }
  ScrollLayer* getCreamBar() const { return m_creamBar; }
  ScrollLayer* getDecoBar() const { return m_decoBar; }
  DecorationLayer* getDecoLayer() const { return m_decoLayer; }
  StarProgressBar* getProgressBar() const { return m_progressBar; }
  engine::RenderTexture* getSaveTexture() const { return m_saveTexture; }

 private:
  void pour(VHTouchEvent* event);
  // The next of the three magic effects, at `world` on the layout.
  void playMagicAt(const engine::Vec2& world);
  // The next of the six sticker effects, on the newest sticker's place.
  void playStickerParticle();
  // A dragged copy dropped on `target` flies there, then `apply` runs; else
  // it flies back. Either way the bar lets it go.
  void dropCopy(ScrollLayer* bar, engine::Node* item, engine::Node* target, const std::function<void()>& apply);
  void leaveStage(ScrollLayer* bar, int nextStage, ScrollLayer* nextBar);

  int m_kind = 1;
  int m_stage = 0;
  bool m_poured = false;
  bool m_starGiven = false;
  VHSkeletonAnimation* m_bowl = nullptr;
  VHSkeletonAnimation* m_cream = nullptr;
  VHSprite* m_drink = nullptr;
  VHSprite* m_cup = nullptr;
  VHSprite* m_front = nullptr;
  VHSprite* m_shadow = nullptr;
  VHLayer* m_touchLayer = nullptr;
  VHLayer* m_chocoLayer = nullptr;
  ScrollLayer* m_cupBar = nullptr;
  ScrollLayer* m_creamBar = nullptr;
  ScrollLayer* m_decoBar = nullptr;
  DecorationLayer* m_decoLayer = nullptr;
  StarProgressBar* m_progressBar = nullptr;
  StarBar* m_starCounter = nullptr;
  engine::RenderTexture* m_saveTexture = nullptr;
};
