#pragma once
// The welcome scene, game 13: the title screen the splash shows first and
// the scene the hub's back key and home button return to. It shows Pirra,
// the logo, a toolbar, a few side buttons and a breathing play button. Play
// runs a three-page picture story with voices, which the player may skip;
// when it ends the scene reveals the hub it built hidden inside itself,
// removes its own layers and lets the hub run its entry sequence, all
// without a change of scene. Each welcome scene plays the story once.
//
// The intro page counts the story: 0 before play; 1, 2 or 3 while that page
// is being started; one more than the page once it has started (4 after
// page 3); 5 once the story has ended or was skipped.
//
// Ownership: every pointer member is a non-owning reference into the
// scene's node tree; the title model goes with the welcome layer at the
// hand-over and the pointer is cleared then. Closures of actions capture the
// scene or one of its nodes, which own those actions. Engine thread only.
#include <string>

#include "app/PBase.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class Model;
class P014;
class QBToolbar;
class VHSkeletonAnimation;
class VHSprite;

class P013 : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p013_welcome.json";
  static constexpr const char* kIntroLayoutFile = "game/json/anime.json";
  static constexpr const char* kSkipPicture = "game/01_common/ui/skip.png";
  static constexpr const char* kPlayParticle = "play.plist";
  static constexpr const char* kOutfitFile = "dress_pirra.plist";
  static constexpr int kHubZOrder = 0;
  static constexpr int kWelcomeZOrder = 10;
  static constexpr int kIntroZOrder = 20;
  static constexpr int kMaskZOrder = 30;
  static constexpr int kToolbarZOrder = 10000;
  static constexpr int kSkipZOrder = 1000;
  static constexpr int kSideSpriteZOrder = 150;
  static constexpr int kMoreZOrder = 999999;
  static constexpr int kHandOverParticleZOrder = 200;
  // Toolbar tags.
  static constexpr int kInfoTag = 126;
  static constexpr int kPrivacyTag = 132;
  // Java actions of the side sprites.
  static constexpr int kActionMore = 7000;
  static constexpr int kActionSettings = 10111;
  static constexpr float kToolbarDrop = 80;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kSkipShowDelay = 2.6f;
  static constexpr float kHandOverDelay = 0.4f;
  static constexpr int kFinalPage = 5;

  // The registry's factory and loader for game 13.
  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();

  P013();
  ~P013() override;

  GameNumber getGameNumber() override { return GameNumber::P013; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // ---- the initialiser's steps ----
  void initWelcomeScene();
  void initToolbar();
  void initIntroAnimation();
  void initMainScene();
  void initModel();

  // ---- touch ----
  void playClicked(engine::Node* node, VHTouchEvent* event);
  // A tap on skip passes the button; the story's natural end passes null.
  void skipIntroAnimation(engine::Node* node, VHTouchEvent* event);
  void onToolbarClick(engine::Node* node, VHTouchEvent* event);

  // Starts the page the intro page names (only while it is 1 to 3).
  void playIntroAnimation();
  // Removes the welcome scene's own layers and hands over to the hub after
  // `delay`.
  void releaseMemory(float delay);

  // The voice and the length of a story page (1 to 3); "" and 0 outside.
  static const char* pageVoice(int page);
  static float pageSeconds(int page);
  // The privacy page for a language code: the Chinese one for 1.
  static std::string privacyAddress(int languageCode);

  // ---- what tests read ----
  int getIntroPage() const { return m_introPage; }
  P014* getHub() const { return m_hub; }
  Model* getTitleModel() const { return m_titleModel; }
  QBToolbar* getToolbar() const { return m_toolbar; }
  VHSprite* getPlayButton() const { return m_playButton; }
  VHSprite* getSkipButton() const { return m_skipButton; }
  VHLayerJson* getIntroLayer() const { return m_introLayer; }
  VHLayer* getWelcomeLayer() const { return m_welcomeLayer; }
  engine::LayerColor* getMask() const { return m_mask; }
  VHSprite* getMoreSprite() const { return m_moreSprite; }
  VHSprite* getSettingsSprite() const { return m_settingsSprite; }

 private:
  // Shows the pictures of `page` (1 to 3) and hides "ji".
  void switchPictures(int page);
  // Restarts the named particle systems of a layout.
  static void restartParticles(VHLayerJson* layout, const char* format, int first, int last);
  // Reveals the hub and hands over once the story has ended.
  void revealHub();
  void handOver();
  bool hasSavedOutfit() const;

  Model* m_titleModel = nullptr;
  QBToolbar* m_toolbar = nullptr;
  VHSprite* m_playButton = nullptr;
  VHLayerJson* m_introLayer = nullptr;
  VHSprite* m_skipButton = nullptr;
  engine::LayerColor* m_mask = nullptr;
  P014* m_hub = nullptr;
  VHLayer* m_welcomeLayer = nullptr;
  int m_introPage = 0;
  int m_startCount = 0;
  VHSkeletonAnimation* m_logo = nullptr;
  VHSprite* m_moreSprite = nullptr;
  VHSprite* m_settingsSprite = nullptr;
};
