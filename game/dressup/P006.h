#pragma once
// Mask making, game 23. The mask chosen in the menu ("maskNum", 1 to 6)
// picks every picture and item category. Four stages on the mask picture
// (layout node "tipline"):
// 0. trace the outline with the pen (a tracing layer reveals line003 under
//    the strokes; 97 % of it lights star 1), then cut the four paper pieces
//    away with the scissors (star 2);
// 1. choose a colour style (tap, or drop on the mask);
// 2. paint patterns with the pattern pen, a touch on "touchlayer" or a
//    dragged pattern icon, and take paint off with the clean tool;
// 3. put stickers on (three kinds and ten stickers light star 3).
// The next button ends stages 1 to 3; the last one renders the mask into
// "mask.png" in the writable folder and, 3 s later, opens the mask show
// (game 24) with the lit-star count.
//
// Ownership: the pointer members are non-owning references into the scene's
// tree and are cleared when their node is removed, so the hints and photo
// hooks that run "only while it exists" skip it; the paper pieces are held
// while listed; the tools' particles are held while they burn; the saved
// picture's render texture stays a child until the scene goes. Timers are
// actions on the scene or a tool (tags 6010, 6011 on the scene). Engine
// thread only.
#include <functional>
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystemQuad;
class RenderTexture;
}  // namespace engine
class DecorationLayer;
class KXDrawLayer;
class ScrollBaseLayer;
class StarProgressBar;
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P006 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p006_mask.json";
  static constexpr const char* kMaskNumKey = "maskNum";
  static constexpr const char* kLinePicture = "game/03_minigame/p006/%03i/line%03i.png";
  static constexpr const char* kPatternPenPicture = "game/03_minigame/p006/pattern_pen/%03i.png";
  static constexpr const char* kPatternPicture = "game/03_minigame/p006/pattern/%03i/%03i.png";
  static constexpr const char* kDecoPicture = "game/03_minigame/p006/deco/%03i.png";
  static constexpr const char* kSaveFile = "mask.png";
  static constexpr int kPenTipTag = 6010;
  static constexpr int kCutTipTag = 6011;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kCopyZOrder = 100;
  static constexpr int kPaperCount = 4;
  static constexpr float kOffScreen = 200;
  static constexpr float kTraceRatio = 0.97f;
  static constexpr float kCheckSeconds = 0.3f;
  static constexpr int kCutInterval = 500;
  static constexpr int kCutOpacityStep = 80;
  static constexpr int kCutGoneOpacity = 100;
  static constexpr float kToolIdleSeconds = 12;
  static constexpr float kIdleSeconds = 10;
  static constexpr float kStageDelay = 0.6f;
  static constexpr float kShowDelay = 3;
  static constexpr int kMaxStickers = 200;
  static constexpr int kStarKinds = 3;
  static constexpr int kStarStickers = 10;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();
  // The stored mask number, 1 when none (or none of 1 to 6) is stored.
  static int maskNum();
  // The picker of the next sticker's particle; reset when the pattern
  // stage begins.
  static int s_stickerParticleCounter;

  P006();
  ~P006() override;

  GameNumber getGameNumber() override { return GameNumber::P023; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- stage 0: tracing and cutting ----
  void initPen();
  void initCut();
  void beginAnimition();
  void penTip();
  void stopPenTip();
  void cutTip();
  void stopCutTip();
  void cutAnimation();
  bool onPenTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onPenTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onPenTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onCutTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onCutTouchMoving(engine::Node* node, VHTouchEvent* event);
  void onCutTouchEnd(engine::Node* node, VHTouchEvent* event);

  // ---- stages 1 to 3 and the save (P006Finish.cpp) ----
  void initMaskColorScroll();
  void initMaskParrentScroll();
  void initClickMaskTouch();
  void initDrawLayer();
  void initDecoLayer();
  void beginColorStage();
  void beginPatternStage();
  void replaceColor(engine::Node* icon);
  void addStars(engine::Node* icon);
  void saveMaskRender();
  void onColorClickEnd(engine::Node* icon, VHTouchEvent* event);
  void onColorDragEnd(engine::Node* icon, VHTouchEvent* event);
  void onTextureClickEnd(engine::Node* icon, VHTouchEvent* event);
  void onTextureDragBegin(engine::Node* icon, VHTouchEvent* event);
  void onTextureDragMove(engine::Node* icon, VHTouchEvent* event);
  void onTextureDragEnd(engine::Node* icon, VHTouchEvent* event);
  bool onPatternPenTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onPatternPenTouchMove(engine::Node* node, VHTouchEvent* event);
  void onPatternPenTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onClickTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onClickTouchMove(engine::Node* node, VHTouchEvent* event);
  void onClickTouchEnd(engine::Node* node, VHTouchEvent* event);
  bool onCleanTouchBegin(engine::Node* node, VHTouchEvent* event);
  bool onCleanTouchMove(engine::Node* node, VHTouchEvent* event);
  void onCleanTouchEnd(engine::Node* node, VHTouchEvent* event);
  void onDecoClickEnd(engine::Node* icon, VHTouchEvent* event);
  void onDecoDragEnd(engine::Node* icon, VHTouchEvent* event);

  // ---- fields (see the class comment for ownership) ----
  int stage = 0;
  VHSprite* pen = nullptr;
  VHSprite* cleanTool = nullptr;
  VHSprite* maskPicture = nullptr;
  VHSprite* guideLine = nullptr;
  VHSkeletonAnimation* scissors = nullptr;
  KXDrawLayer* drawLayer = nullptr;
  std::vector<engine::RefPtr<VHSprite>> paperPieces;
  ScrollBaseLayer* colorPicker = nullptr;
  ScrollBaseLayer* patternPicker = nullptr;
  ScrollBaseLayer* decoPicker = nullptr;
  VHSprite* patternPen = nullptr;
  VHLayer* touchLayer = nullptr;
  DecorationLayer* decoLayer = nullptr;
  StarProgressBar* progressBar = nullptr;
  bool thirdStarGiven = false;
  std::vector<int> decoKindsUsed;
  bool penTipShown = false;
  // The saved picture's render texture (a child of the mask's parent).
  engine::RenderTexture* saveRender = nullptr;

 private:
  void finishTracing(VHTouchEvent* event);
  void finishCutting(VHTouchEvent* event);
  void finishMask();
  // Moves a tool out to the right of the play frame, then removes it.
  void sendToolAway(engine::Node* tool, const std::function<void()>& removed);
  // The tool's particle: played once per touch, held while it burns.
  void startToolParticle(VHBase* tool, const engine::Vec2& at, bool centred);
  void stopToolParticle(VHBase* tool);
  // The shared finger hint of the pattern stage, from the pattern pen's
  // rest to the mask.
  void startPatternHint();
  // The paint of a stroke of pattern `pattern`: picture mode with its file.
  void setPatternPaint(int pattern);
  // "P006:010" while a moving tip lies over the mask.
  void playPaintSound(engine::Node* tool);
  void endPatternCopy(engine::Node* copy, bool enableTouchLayer);
  std::string linePicture(int n) const;
  engine::Vec2 maskWorldPosition() const;

  int m_mask = 1;
  engine::RefPtr<engine::ParticleSystemQuad> m_penParticle;
  engine::RefPtr<engine::ParticleSystemQuad> m_cutParticle;
};
