#pragma once
// The panini's last step, game 21: the pressed panini takes decorations
// from an item bar, by a tap (a random free spot) or a drop; ten of them
// light the third star. The next button renders the decorated panini into
// "panini.png" in the writable folder and hands the game and its stars to
// the feeding scene (game 25), which shows the picture.
//
// Ownership: every pointer is a non-owning reference into the scene's tree
// (the decoration layer under the panini, the item bar and the star bars on
// the scene, the render texture, kept hidden under the panini's parent so
// the picture's texture lives as long as the scene). Engine thread only.
#include <string>

#include "app/PBase.h"

namespace engine {
class RenderTexture;
}
class DecorationLayer;
class ScrollLayer;
class StarProgressBar;
class VHLayer;

class P010_004 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p010_panini_004.json";
  static constexpr const char* kCategory = "p010_deco";
  static constexpr const char* kDragTipKey = "p010_decoScrollTip";
  static constexpr const char* kPictureFile = "panini.png";
  static constexpr int kEffectZOrder = 200;
  static constexpr int kMaxDecorations = 200;
  static constexpr int kStarThreeCount = 10;
  static constexpr int kParticleKinds = 6;
  static constexpr float kDropBackSeconds = 0.3f;

  // Run-long values: never stored, kept until the app quits.
  static int s_particleCount;  // picks the next decoration particle
  static bool s_voicePlayed;   // the first-decoration voice has played
  // Back to the values at app start (tests).
  static void resetRunValues();

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P010_004();
  ~P010_004() override;

  GameNumber getGameNumber() override { return GameNumber::P021; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;

  void initCookieScroll();
  void onDecoClickEnd(engine::Node* icon, VHTouchEvent* event);
  void onDecoDragEnd(engine::Node* icon, VHTouchEvent* event);
  void addStars(engine::Node* icon);
  void saveCookieRender();

  // The picture of decoration n (1 to 12).
  static std::string decorationPicture(int n);

  // ---- what a player sees, for tests ----
  VHLayer* getPanini() const { return m_panini; }
  DecorationLayer* getDecorationLayer() const { return m_decos; }
  ScrollLayer* getItemBar() const { return m_bar; }
  StarProgressBar* getStarProgressBar() const { return m_starBar; }
  engine::RenderTexture* getRender() const { return m_render; }

 private:
  static int itemNumber(engine::Node* icon);
  // Adds picture n at a world point (below -999: a random spot), with its
  // particle when one was added.
  void addDecorationAt(int n, const engine::Vec2& world);
  // The voice at the run's first decoration.
  void firstDecorationVoice();

  VHLayer* m_panini = nullptr;
  DecorationLayer* m_decos = nullptr;
  ScrollLayer* m_bar = nullptr;
  StarProgressBar* m_starBar = nullptr;
  engine::RenderTexture* m_render = nullptr;
  bool m_starThree = false;
};
