/*
 * Carries a change of scene from request to display. gotoScene turns away a second request,
 * gotoPhase marks the switch as begun and fades to the loading layer, and the end of that fade
 * starts the work through doLoading. Preload events, an empty task list, a missing load function
 * or the watchdog then lead to createAndShowNextScene, which builds the scene and waits out the
 * minimum time before showNextScene fades to it. The busy flag and the back key are shared by all
 * switches and must change together, or later switches stay blocked.
 */
#include "app/Loading.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "app/WhiteSideBars.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/widgets/QBToolbar.h"

namespace {
constexpr int number(GameNumber game) { return static_cast<int>(game); }
// A hub visit after at most this many mini-games shows the cross-promotion;
// after more, the full-screen ad, and the count starts over.
constexpr int32_t kMiniGamesBeforeHubAd = 2;

bool isRegistered(GameNumber game) { return PLoader::getLoader(game) != nullptr; }

// Fades over black to `node` in a new scene.
void fadeTo(engine::Node* node) {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(node);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(Loading::kFadeSeconds, scene));
}

// The layer shown when neither the scene, nor the hub, nor the welcome scene
// can be built: an empty backdrop, so the switch still ends and the back key
// comes on again.
engine::Node* createEmptySceneNode() { return engine::LayerColor::create(Loading::kEmptySceneColor); }

// The factory's layer, or null (one log line) when it cannot build it.
engine::Node* buildRegistered(GameNumber game, void* userData) {
  const PLoader* loader = PLoader::getLoader(game);
  // An unregistered number is passed back without a log line here; createNextSceneNode reports it.
  if (!loader) return nullptr;
  engine::Node* node = loader->getCreateSceneSelector()(userData);
  if (!node) vhlog::error("scene %d failed to initialise", number(game));
  return node;
}

}  // namespace

int32_t Loading::s_loadingType = 2;
bool Loading::s_isLoading = false;
int32_t Loading::s_intoMiniGameCount = 0;

void Loading::resetForTests() {
  s_loadingType = 2;
  s_isLoading = false;
  s_intoMiniGameCount = 0;
}

namespace {
// Exists for its initialiser, which registers the reset function while the program's statics are
// set up. The value itself is not read, hence the attribute.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("Loading", &Loading::resetForTests);
}  // namespace

// ---------------------------------------------------------------- tables

const char* Loading::soundGroupOf(GameNumber game) {
  // Games that share sounds map to one group: 22 uses that of 4, and 19 to 21 use that of 10. A
  // number without a case gives null, and loadNextSceneSound then preloads only the common sounds.
  switch (game) {
    case GameNumber::P001: return "P001";
    case GameNumber::P002: return "P002";
    case GameNumber::P003: return "P003";
    case GameNumber::P004:
    case GameNumber::P022: return "P004";
    case GameNumber::P005: return "P005";
    case GameNumber::P006:
    case GameNumber::P023:
    case GameNumber::P024: return "P006";
    case GameNumber::P007:
    case GameNumber::P015:
    case GameNumber::P016: return "P007";
    case GameNumber::P008: return "P008";
    case GameNumber::P009: return "P009";
    case GameNumber::P010:
    case GameNumber::P019:
    case GameNumber::P020:
    case GameNumber::P021: return "P010";
    case GameNumber::P011:
    case GameNumber::P017:
    case GameNumber::P018: return "P011";
    case GameNumber::P012: return "P012";
    case GameNumber::P014: return "Home";
    default: return nullptr;
  }
}

bool Loading::countsAsMiniGame(GameNumber game) {
  // Games 1-5 and 7-12 (not the mask menu, 6) and the mask making, 23.
  constexpr int kFirstRunStart = number(GameNumber::P001), kFirstRunEnd = number(GameNumber::P005);
  constexpr int kSecondRunStart = number(GameNumber::P007), kSecondRunEnd = number(GameNumber::P012);
  // 6 lies between the two runs and is not counted, nor are 13 and 14; 23 is matched on its own.
  const int n = number(game);
  return (n >= kFirstRunStart && n <= kFirstRunEnd) || (n >= kSecondRunStart && n <= kSecondRunEnd) ||
         game == GameNumber::P023;
}

std::array<int, 3> Loading::drawPets() {
  // The first three of the numbers 1 to 12 in a random order.
  const std::vector<int> all = KXUtils::getShuffleVector(1, 12);
  // The list holds each number once, so the three pets differ. Reading three elements relies on
  // the range above having at least three numbers.
  return {all[0], all[1], all[2]};
}

// ---------------------------------------------------------------- switching

GameNumber Loading::resolveGameNumber(GameNumber game) {
  if (isRegistered(game)) return game;
  // The order is the preference: 14 is tried before 13.
  for (GameNumber fallback : {GameNumber::P014, GameNumber::P013}) {
    if (!isRegistered(fallback)) continue;
    vhlog::error("scene %d is not registered: opening scene %d instead", number(game), number(fallback));
    return fallback;
  }
  // Left to createNextSceneNode, which stands in an empty layer.
  return game;
}

Loading* Loading::gotoScene(GameNumber game, void* userData) {
  // Tested before anything else, so an ignored call neither stops sounds nor touches the button.
  if (s_isLoading) {
    vhlog::warn("gotoScene(%d): a change of scene is under way, ignored", number(game));
    return nullptr;
  }
  VHUtils::hideMoreGameButton();
  Common::sound.stopAllExcept("Common:button", nullptr);
  s_loadingType = 2;
  // Resolved before the layer is made, so the advert count, sound group and extra delay all follow
  // the scene that will be opened, not the one asked for.
  return gotoPhase(resolveGameNumber(game), userData, kPhaseLoad);
}

Loading* Loading::gotoPhase(GameNumber game, void* userData, Phase phase) {
  // Set before the layer is built, so a gotoScene call made during the building is already
  // refused.
  s_isLoading = true;
  QBToolbar::setBackKeyEnabled(false);
  Loading* layer = create(game, userData, phase);
  if (!layer) {
    // Nothing will go on: leave the switch as if it had not started.
    vhlog::error("loading layer for scene %d failed to initialise", number(game));
    // Both settings are undone here because no layer exists to reach showNextScene, the other
    // place that restores them.
    s_isLoading = false;
    QBToolbar::setBackKeyEnabled(true);
    return nullptr;
  }
  fadeTo(layer);
  return layer;
}

engine::Node* Loading::createNextSceneNode(GameNumber game, void* userData) {
  // The caller's pointer is handed only to the scene it was meant for.
  if (engine::Node* node = buildRegistered(game, userData)) return node;
  // An unregistered number, or a failed initialiser: the hub, else the
  // welcome scene, without the caller's pointer, which belongs to the scene.
  for (GameNumber fallback : {GameNumber::P014, GameNumber::P013}) {
    // Skips the scene that has just failed: when 14 itself cannot be built, the loop goes straight
    // on to 13.
    if (fallback == game || !isRegistered(fallback)) continue;
    vhlog::warn("scene %d cannot be shown: showing scene %d", number(game), number(fallback));
    if (engine::Node* node = buildRegistered(fallback, nullptr)) return node;
  }
  vhlog::error("scene %d cannot be shown, nor the hub or the welcome scene", number(game));
  return createEmptySceneNode();
}

engine::Scene* Loading::createNextScene(GameNumber game, void* userData) {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(createNextSceneNode(game, userData));
  return scene;
}

// ---------------------------------------------------------------- the layer

Loading* Loading::create(GameNumber game, void* userData, Phase phase) {
  return engine::createObject<Loading>(game, userData, phase);
}

// The listeners' closures hold a plain pointer to this layer, so they must not outlive it. After
// onExit has removed them, this call does nothing.
Loading::~Loading() { removePreloadListeners(); }

bool Loading::init(GameNumber game, void* userData, Phase phase) {
  if (!VHLayer::init()) return false;
  m_gameNumber = game;
  m_userData = userData;
  m_phase = phase;
  m_startTime = 0;
  m_startListener = m_completeListener = nullptr;

  const engine::Size winSize = engine::Director::getInstance()->getWinSize();
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);
  // The touch area is the whole window, not just the part the layout covers.
  setCustomizeTouchRect(engine::Rect(0, 0, winSize.width, winSize.height), true);
  addWhiteSideBars(this, winSize);
  buildLoadingLayout();
  return true;
}

void Loading::buildLoadingLayout() {
  // Drawn before the layout is read, so getPets has its three numbers even when the layout is
  // missing.
  m_pets = drawPets();
  VHLayerJson* layout = VHLayerJson::create(kLayoutFile);
  if (!layout) {
    // The reader has said why; the switch goes on over the bare layer.
    vhlog::error("%s: %s", "buildLoadingLayout", "no loading layout");
    return;
  }
  const engine::Size winSize = engine::Director::getInstance()->getWinSize();
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(engine::Vec2(0.5f, 0));
  // The anchor is the middle of the bottom edge, so y = 0 stands the layout on the window's lower
  // edge, while the slide-in phase starts it one window height up.
  layout->setPosition(engine::Vec2(winSize.width / 2, m_phase == kPhaseSlideIn ? winSize.height : 0));
  layout->playAnimation(kLayoutAnimation, false, true, nullptr, nullptr);
  addChild(layout);
  m_loadingJson = layout;

  for (size_t i = 0; i < m_pets.size(); ++i) {
    char skeleton[64];
    char place[16];
    // Pet 7 gives a name ending in "pet07"; the first place is "pet001", as places count from 1
    // and the array from 0.
    std::snprintf(skeleton, sizeof skeleton, kPetSkeleton, m_pets[i]);
    std::snprintf(place, sizeof place, kPetPlace, static_cast<int>(i + 1));
    // The cache has logged a skeleton it cannot read; that place stays empty.
    VHSkeletonAnimation* pet = VHSkeletonAnimation::createWithFile(skeleton, 1.0f);
    if (!pet) continue;
    layout->replaceSubNode(place, pet, true);
    pet->playAnimation(kPetAnimation, true, 0);
  }
  layout->playAllAnimation(false, true, nullptr, nullptr);
}

void Loading::onEnterTransitionDidFinish() {
  VHLayer::onEnterTransitionDidFinish();
  if (countsAsMiniGame(m_gameNumber)) {
    ++s_intoMiniGameCount;
    VHUtils::showTovraCrossInterstitial();
  } else if (m_gameNumber == GameNumber::P014) {
    // The count is kept over hub visits that do not exceed the limit. With one mini-game before
    // each visit, the visits see 1, 2 and 3: the first two show the cross-promotion, the third the
    // full-screen ad, and counting restarts at 0.
    if (s_intoMiniGameCount <= kMiniGamesBeforeHubAd) {
      VHUtils::showTovraCrossInterstitial();
    } else {
      Common::showChartBoost(VHChartboostLocationHub, true, false);
      s_intoMiniGameCount = 0;
    }
  }
  doLoading();
}

void Loading::onExit() {
  removePreloadListeners();
  VHLayer::onExit();
}

void Loading::doLoading() {
  if (m_phase != kPhaseLoad) return;
  // The minimum show time is measured from here, so the work delay below counts towards it.
  m_startTime = VHUtils::millisecond();
  // Releasing comes first, so that the purge cannot drop what the next two steps load. The sounds
  // are loaded in the same callback even if the second step has already built the scene, because
  // showing it is a separate, later action.
  runAction(engine::Sequence::create(engine::DelayTime::create(kWorkDelaySeconds), engine::CallFunc::create([this] {
                                       releaseResources();
                                       loadNextSceneResources();
                                       loadNextSceneSound();
                                     })));
}

void Loading::releaseResources() {
  VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
  VHUtils::releaseLastScreenShot();
  engine::Director::getInstance()->purgeCachedData();
  // The list of exceptions is empty, so the common sounds go too; loadNextSceneSound loads them
  // again.
  Common::sound.clearAllExcept(std::vector<std::string>());
}

void Loading::loadNextSceneResources() {
  const PLoader* loader = PLoader::getLoader(m_gameNumber);
  PLoader::AsyncLoadSceneSelector load = loader ? loader->getAsyncLoadSceneSelector() : nullptr;
  // With nothing to preload, no event would ever arrive, so the layer goes on directly.
  if (!load) {
    createAndShowNextScene();
    return;
  }
  m_pendingCount = 0;
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Both listeners are in place before load() runs, as it may send events before it returns.
  m_startListener = dispatcher->addCustomEventListener(kStartEvent, [this](engine::EventCustom*) { ++m_pendingCount; });
  m_completeListener = dispatcher->addCustomEventListener(kCompleteEvent, [this](engine::EventCustom*) {
    // Each completion restarts the watchdog's count, so slow loading is accepted as long as
    // something keeps finishing.
    m_watchdogTicks = 0;
    // Two starts bring the count to 2, and the second completion brings it back to 0 and goes on.
    // The count must therefore not fall to 0 before the last start has been announced.
    if (--m_pendingCount == 0) createAndShowNextScene();
  });
  load();
  // If everything finished inside load(), the layer has already gone on; a watchdog started now
  // would have nothing left to stop it.
  if (m_wentOn) return;
  // No task is left in the preloader, so no completion is waited for.
  if (preloadTasksLeft() < 1) {
    createAndShowNextScene();
    return;
  }
  m_watchdogTicks = 0;
  engine::Action* watchdog = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { onWatchdogTick(); })));
  watchdog->setTag(kWatchdogTag);
  runAction(watchdog);
}

int32_t Loading::preloadTasksLeft() const { return VHLayerJsonPreload::getInstance()->getTaskCount(); }

void Loading::onWatchdogTick() {
  // With one tick a second, nine ticks return here and the tenth goes on, which is about ten
  // seconds without a completion rather than ten seconds in all.
  if (++m_watchdogTicks < kWatchdogTicks) return;
  vhlog::debug("%s: %s", "operator()", "loading error, wait async callback timeout.");
  createAndShowNextScene();
}

void Loading::removePreloadListeners() {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The pointers are cleared below, so the calls from createAndShowNextScene, onExit and the
  // destructor can follow one another without removing a listener twice.
  if (m_startListener) dispatcher->removeEventListener(m_startListener);
  if (m_completeListener) dispatcher->removeEventListener(m_completeListener);
  m_startListener = m_completeListener = nullptr;
}

void Loading::loadNextSceneSound() {
  Common::loadCommonEffect();
  if (const char* group = soundGroupOf(m_gameNumber)) Common::sound.preload(group);
}

void Loading::createAndShowNextScene() {
  // Exactly once: a completion after the watchdog, or a stray start and
  // completion pair, finds the layer gone on already.
  if (m_wentOn) return;
  m_wentOn = true;
  stopActionByTag(kWatchdogTag);
  removePreloadListeners();

  // The new layer has no parent until it is shown, so this reference is what keeps it alive
  // through the delay.
  m_nextNode = createNextSceneNode(m_gameNumber, m_userData);
  // Taken after the scene has been built, so the building time counts as showing time.
  const int64_t elapsed = VHUtils::millisecond() - m_startTime;
  // 320 ms of work leaves 0.18 s to wait; 500 ms or more leaves none. Game 8 adds its 4 seconds
  // either way, making 4.18 s in the first case.
  float delay = elapsed >= kMinimumShowMs ? 0.0f : static_cast<float>(kMinimumShowMs - elapsed) / 1000.0f;
  if (m_gameNumber == GameNumber::P008) delay += kHammerExtraSeconds;
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::CallFunc::create([this] { showNextScene(m_nextNode.get()); })));
}

void Loading::showNextScene(engine::Node* node) {
  // Cleared before the fade begins, so the next switch can be requested while the new scene is
  // still fading in.
  s_isLoading = false;
  QBToolbar::setBackKeyEnabled(true);
  fadeTo(node);
  // Dropped only after fadeTo has added the node to its scene, which then holds it. Any other node
  // passed in leaves the stored one untouched.
  if (node == m_nextNode.get()) m_nextNode = nullptr;
}
