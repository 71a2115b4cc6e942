#pragma once
// The loading scene: every change of scene after the welcome scene goes
// through Loading::gotoScene(number, user pointer). It fades to the loading
// layout over black, frees what the old scene left, starts the new scene's
// preloads, waits for their events (with a watchdog), preloads the sounds,
// builds the new scene while the loading layout still shows and fades over
// to it no sooner than 500 ms after the work began.
//
// One switch at a time: from gotoScene until the next scene is shown
// s_isLoading is set and the device back key is off; a second gotoScene in
// that time is ignored. Each loading layer goes on to its scene exactly
// once, whatever events arrive late.
//
// Ownership: the director's scenes own the loading layer; the layer keeps
// one reference to the built scene layer until it has shown it; its two
// preload listeners belong to the dispatcher and are removed when the layer
// goes on or leaves the stage. Engine thread only.
#include <array>
#include <cstdint>

#include "app/GameNumber.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

namespace engine {
class EventListenerCustom;
class Node;
class Scene;
}  // namespace engine
class VHLayerJson;

class Loading : public VHLayer {
 public:
  enum Phase : int32_t {
    kPhaseSlideIn = 0,  // style 3 only, not selectable
    kPhaseLoad = 1,
    kPhaseSlideOut = 2,  // style 3 only, not selectable
  };

  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kWorkDelaySeconds = 0.1f;
  static constexpr int kWatchdogTag = 1287;
  static constexpr int kWatchdogTicks = 10;
  static constexpr int64_t kMinimumShowMs = 500;
  // The hammer game keeps the loading scene this much longer.
  static constexpr float kHammerExtraSeconds = 4.0f;
  static constexpr const char* kLayoutFile = "game/json/loading.json";
  static constexpr const char* kLayoutAnimation = "aniLoading";
  // The pets: skeleton by pet number, layout place by 1 to 3, idle loop.
  static constexpr const char* kPetSkeleton = "game/skeleton/p008/pet/pet%02i";
  static constexpr const char* kPetPlace = "pet%03i";
  static constexpr const char* kPetAnimation = "aniIdle";
  static constexpr const char* kStartEvent = "AsyncPreloadStartNotification";
  static constexpr const char* kCompleteEvent = "AsyncPreloadCompleteNotification";
  // The backdrop of the stand-in shown when no scene can be built.
  static constexpr engine::Color4B kEmptySceneColor{48, 48, 64, 255};

  // The only switching call scenes use. Null when a switch is already under
  // way (one log line) or the loading layer cannot be built.
  static Loading* gotoScene(GameNumber gameNumber, void* userData = nullptr);
  static Loading* gotoPhase(GameNumber gameNumber, void* userData, Phase phase);
  // The scene layer for the number, never null: an unregistered number, or
  // a scene whose initialiser failed, gives the hub, else the welcome scene,
  // else an empty stand-in layer (each step one log line).
  static engine::Node* createNextSceneNode(GameNumber gameNumber, void* userData);
  static engine::Scene* createNextScene(GameNumber gameNumber, void* userData);
  // The number a switch to `gameNumber` opens: itself when registered, else
  // the hub, else the welcome scene (one log line).
  static GameNumber resolveGameNumber(GameNumber gameNumber);

  static Loading* create(GameNumber gameNumber, void* userData, Phase phase);
  using VHLayer::init;
  bool init(GameNumber gameNumber, void* userData, Phase phase);
  ~Loading() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void doLoading();
  void releaseResources();
  void loadNextSceneResources();
  void loadNextSceneSound();
  void createAndShowNextScene();
  void showNextScene(engine::Node* node);

  // ---- the tables of the game numbers ----
  // The sound group preloaded with "Common"; null for none (13, 25).
  static const char* soundGroupOf(GameNumber gameNumber);
  // Counted as an entry into a mini-game (1 to 5, 7 to 12, 23).
  static bool countsAsMiniGame(GameNumber gameNumber);
  // Three different pet numbers out of 1 to 12.
  static std::array<int, 3> drawPets();

  GameNumber getGameNumber() const { return m_gameNumber; }
  int32_t getPendingCount() const { return m_pendingCount; }
  int32_t getWatchdogTicks() const { return m_watchdogTicks; }
  // The loading layout; null when its file could not be built.
  VHLayerJson* getLoadingLayout() const { return m_loadingJson; }
  const std::array<int, 3>& getPets() const { return m_pets; }

  static int32_t s_loadingType;
  static bool s_isLoading;
  static int32_t s_intoMiniGameCount;

  // The statics back to their values at load. Tests only.
  static void resetForTests();

 private:
  // Builds and plays the loading layout with its pets.
  void buildLoadingLayout();
  // Tasks the layout preloader still counts.
  int32_t preloadTasksLeft() const;
  void onWatchdogTick();
  void removePreloadListeners();

  GameNumber m_gameNumber = GameNumber::P014;
  void* m_userData = nullptr;
  Phase m_phase = kPhaseLoad;
  int64_t m_startTime = 0;
  int32_t m_pendingCount = 0;
  int32_t m_watchdogTicks = 0;
  engine::EventListenerCustom* m_startListener = nullptr;
  engine::EventListenerCustom* m_completeListener = nullptr;
  VHLayerJson* m_loadingJson = nullptr;  // a child of the layer
  std::array<int, 3> m_pets{};
  // Set once the layer has gone on to its scene.
  bool m_wentOn = false;
  // The built scene layer, held until shown.
  engine::RefPtr<engine::Node> m_nextNode;
};
