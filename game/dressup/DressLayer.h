#pragma once
// The base scene of the two dress-up games: one dressable character and the
// two-level item picker whose categories follow the dress mode. A tap on an
// item, or a drop of a dragged item on the character, puts it on; a real
// change plays change particles, a sound and a reaction, and records its
// category. The next button ends the game: a spotlight falls on the
// character, it reacts to how many categories were changed, and the star
// dialog awards one to three stars (more than three categories: 3, exactly
// three: 2, else 1).
//
// Subclasses fix the layout, the character and the mode (P001, P002). The
// layout holds "model" (the character's placeholder), "light" (the ending's
// beam), "light_mask" (the spotlight's shape), "particleend" (parent of the
// ending particles) and "particleidle" (the idle sparkle).
//
// Ownership: as PBase's, every pointer field is a non-owning reference into
// the scene's tree (the picker is a child of the scene, the characters are
// children of the layout, the spotlight a child of the layout). Closures of
// actions capture the scene or one of its nodes, which own those actions.
// Engine thread only.
#include <map>
#include <string>
#include <vector>

#include "app/PBase.h"

namespace engine {
class RenderTexture;
}
class Model;
class ScrollDoubleLayer;

// Whom a dress-up scene dresses.
enum eDressMode : int {
  kDressModePirra = 0,
  kDressModePrincess = 1,
  kDressModePrince = 2,
};

class DressLayer : public PBase {
 public:
  static constexpr const char* kModelKey = "model";
  static constexpr const char* kLightKey = "light";
  static constexpr const char* kLightMaskKey = "light_mask";
  static constexpr const char* kParticleEndKey = "particleend";
  static constexpr const char* kParticleIdleKey = "particleidle";
  static constexpr const char* kCurvesFile = "game/03_minigame/p001/dress.plist";
  static constexpr float kGuestLift = 40;
  static constexpr float kDuduAnchorLift = 50;
  static constexpr int kParticleZOrder = 200;
  static constexpr int kCurveParticleZOrderAbove = 100;
  static constexpr int64_t kChangeThrottleMs = 1000;
  static constexpr float kFadeInSeconds = 0.3f;
  static constexpr float kPickerInDelay = 1.0f;
  static constexpr float kScrollDemoDelay = 1.5f;
  static constexpr float kIdleCallbackSeconds = 15;
  static constexpr float kAutoAnimationDelay = 4;
  static constexpr float kAutoAnimationInterval = 13;
  static constexpr float kDropFlySeconds = 0.3f;
  static constexpr float kDropFadeSeconds = 0.2f;
  static constexpr float kReturnSeconds = 0.3f;
  static constexpr int kCurveSpacing = 10;
  static constexpr int kCurveSamples = 8;
  static constexpr float kCurveSegmentSeconds = 0.15f;
  static constexpr float kSpotlightAlpha = 0.65f;
  static constexpr float kSpotlightFadeSeconds = 0.5f;
  static constexpr float kLightFadeSeconds = 0.3f;
  static constexpr float kReactionDelay = 2;
  static constexpr float kStarDialogDelay = 4;
  static constexpr float kChromeDelay = 0.5f;

  DressLayer();
  ~DressLayer() override;

  // ---- hooks ----
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotClosed() override;
  // Runs once, at the character's first display; nothing here.
  virtual void showModelChangeUI();

  // ---- building ----
  // The character `name` on the layout's "model" placeholder, wearing its
  // saved outfit, with its idle and tap animations and its voice, at
  // opacity 0 (40 higher for "mguest..."). Null (Model said why) when it
  // cannot be made. The caller stores it as `currentModel`.
  Model* initModel(const char* name);
  // After `delay`, the current character's display (fade-in, particles,
  // sound; the first time also the picker, the scroll demonstration, the
  // banner, the idle timer and showModelChangeUI).
  void displayCurrentModel(float delay);
  // The picker of the mode's categories on the right side, hidden.
  void initScrollMenu(eDressMode mode);
  // Marks in the picker what the guest wears (princess mode only).
  void refreshScrollSelectState();
  void setIdleParticleVisible(bool visible);

  // ---- dressing ----
  // Puts item `index` of `category` on the current character and saves the
  // outfit; an index of 1 or more also plays the change effects and brings
  // the next button in. Nothing for the item already worn when its category
  // was the last one dressed.
  void changeDressup(const std::string& category, int index);
  // The picker's item tap and the end of a drag of one of its items.
  void dressItemClicked(engine::Node* node, VHTouchEvent* event);
  void dressItemDragEnd(engine::Node* node, VHTouchEvent* event);
  // Change effects, record and reaction; nothing within 1000 ms of the
  // category's last accepted change.
  void playParticle(const std::string& category);
  void playPirraDressupAnimation(const std::string& category);
  void playGuestDressupAnimation(const std::string& category);
  // The idle timer's callback: nothing to do.
  void noOperationCallback();

  // ---- tables ----
  static const std::vector<std::string>& categoriesOf(eDressMode mode);
  static const char* voiceKeyOf(const std::string& modelName);
  static const char* endingVoiceOf(const std::string& modelName);
  static const char* endingAnimationOf(eDressMode mode, int stars);
  // Stars for that many recorded categories.
  static int starsFor(int recordedCategories);
  // The stars the recorded categories give now.
  int countStars() const;

  // The category's anchor in world space; false (one log line) when the
  // category has no DressConfig row or there is no character.
  bool anchorInWorld(const std::string& category, engine::Vec2& world) const;

  // ---- fields (see the class comment for ownership) ----
  eDressMode dressMode = kDressModePirra;
  ScrollDoubleLayer* scrollMenu = nullptr;
  Model* currentModel = nullptr;
  bool isFirstDisplay = true;
  std::map<std::string, int> changedCategories;
  // The darkening of the ending; null before it.
  engine::RenderTexture* spotlight = nullptr;

 protected:
  // "light" transparent, "light_mask" hidden, the ending and idle particles
  // hidden and stopped.
  void prepareEndingNodes();
  // The home and camera buttons, the entry sound and the star counter.
  void bringInChrome();
  // The darkened render texture over the layout, faded in.
  void showSpotlight();

 private:
  void playCurveParticles();
  void runFirstDisplay();
};
