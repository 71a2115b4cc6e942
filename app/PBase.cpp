/*
 * Builds the shared part of a scene in init and then follows it through the stage callbacks. init
 * fixes the frame first, because the banner strip and the button slots are placed from it. The
 * virtual getGameNumber decides which extras are built, where the back key leads and which music
 * plays. While a banner strip exists, a repeating action compares the real ad state with
 * isAdBannerShown and slides the strip and one UI layer when they differ. onEnter and onExit pair
 * up around the event listener, and onExit leaves the scene's number in s_lastGame.
 */
#include "app/PBase.h"

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PSceneExitHook.h"
#include "app/WhiteSideBars.h"
#include "bridge/StoreNames.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/widgets/QBToolbar.h"

namespace {

// What getLastGame reports before any scene has left the stage.
constexpr int kLastGameAtStart = static_cast<int>(GameNumber::P013);
// Both values are statics that outlive a scene, so the reset writes their start values back by
// name.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("PBase", [] {
  PBase::s_lastGame = kLastGameAtStart;
  PBase::s_starPetCounter = -1;
});
// The placement code of a banner at the top.
constexpr int kBannerTopY = -1;

}  // namespace

// The initialiser is a constant, so the value is in place before any dynamic initialiser runs.
int PBase::s_lastGame = kLastGameAtStart;

PBase::PBase() = default;

PBase::~PBase() = default;

// createSceneNode has already autoreleased the scene, so the failure path returns null without
// deleting it; a delete here would release it twice.
engine::Node* PBase::finishCreate(PBase* scene) {
  if (scene->init()) return scene;
  vhlog::error("scene %d: the initialiser failed", static_cast<int>(scene->getGameNumber()));
  return nullptr;
}

int PBase::getLastGame() { return s_lastGame; }

// ---------------------------------------------------------------- hooks

GameNumber PBase::getGameNumber() { return GameNumber::P014; }
// Follows the virtual getGameNumber, so a scene overrides this only when its stars count for
// another number.
GameNumber PBase::getStarGameNumber() { return getGameNumber(); }
void PBase::nextButtonClicked(engine::Node*, VHTouchEvent*) {}
void PBase::backButtonClicked(engine::Node*, VHTouchEvent*) {}
// A click that canClick refuses is dropped. showSnapshot is virtual, so a scene can change the
// photo and keep this click guard.
void PBase::cameraButtonClicked(engine::Node*, VHTouchEvent*) {
  if (KXUtils::canClick("click_camera", 1000)) showSnapshot();
}
void PBase::enableItemClicked(engine::Node*, VHTouchEvent*) {}
void PBase::on5StarsRateClosed() {}

VHLayerJson* PBase::initJson(const char* file) {
  VHLayerJson* layout = VHLayerJson::create(file ? file : "");
  if (!layout) return nullptr;
  // Without this the centre anchor set next would not count in the positioning, and the layout
  // would hang off the window's centre.
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layout->setPosition(engine::Vec2(winSize.width / 2, winSize.height / 2));
  return layout;
}

void PBase::initSceneJson(const char* file) {
  sceneJson = initJson(file);
  if (sceneJson) addChild(sceneJson, kSceneJsonZOrder);
}

// ---------------------------------------------------------------- initialiser

bool PBase::init() {
  if (!VHLayer::init()) return false;
  VHUtils::randomize();
  engine::Director* director = engine::Director::getInstance();
  winSize = director->getWinSize();
  if (Common::isWideScreenSize(winSize)) {
    frameSize = engine::Size(kFrameWidth, kFrameHeight);
    // A window 1663 wide leaves (1663 - 1363) / 2 = 150 on each side, so the frame runs from x 150
    // to 1513.
    frameOrigin = engine::Vec2((winSize.width - kFrameWidth) * 0.5f, 0);
    addWhiteSideBars(this, winSize);
  } else {
    frameSize = director->getVisibleSize();
    frameOrigin = director->getVisibleOrigin();
  }
  frameRect = engine::Rect(frameOrigin.x, frameOrigin.y, frameSize.width, frameSize.height);

  // The saved position is the resting place that refreshAdBanner offsets from and returns to, so
  // it is stored before the strip is set up below. The buttons also need uiLayer to exist.
  for (VHLayer** layer : {&uiLayer, &uiLayer2}) {
    *layer = VHLayer::create();
    if (!*layer) return false;
    (*layer)->saveCurrentPosition();
    addChild(*layer, kUiLayerZOrder);
  }
  initSnapshot();

  std::function<void()> onBack;
  // Only the default branch creates adBanner; in the P013 and P014 scenes it stays null, and later
  // code tests the pointer for that reason.
  switch (getGameNumber()) {
    case GameNumber::P014:
      initPopupMenu();
      onBack = [this] {
        setEnabled(false, true);
        Loading::gotoScene(GameNumber::P013);
      };
      break;
    case GameNumber::P013: onBack = [] { VHUtils::callaction_void(kActionExit, ""); }; break;
    default:
      initAdsBanner();
      onBack = [this] {
        setEnabled(false, true);
        Loading::gotoScene(GameNumber::P014);
      };
      break;
  }
  if (engine::Node* backKey = QBToolbar::createBackKey(onBack)) addChild(backKey);
  initCommonButtons();
  return true;
}

// With a frame from x 150 to 1513 and a height of 768, right slot 1 is at x 1513 - (130 - 65) =
// 1448 and slot 2 at 1513 - (260 - 65) = 1318, both at y 703.
engine::Vec2 PBase::getButtonPosition(bool left, int slot) const {
  const float y = frameOrigin.y + frameSize.height - kButtonMargin;
  if (left) return engine::Vec2(frameOrigin.x + kButtonMargin, y);
  return engine::Vec2(frameOrigin.x + frameSize.width - (slot * kButtonSlotDistance - kButtonMargin), y);
}

void PBase::homeAction() {
  setEnabled(false, true);
  Common::sound.play("Common:button");
  // The target is chosen now and captured by value, so the delayed call reads nothing from the
  // scene.
  const GameNumber target = getGameNumber() == GameNumber::P014 ? GameNumber::P013 : GameNumber::P014;
  KXUtils::delayExecuteWithNode(this, 0.2f, engine::CallFunc::create([target] { Loading::gotoScene(target); }));
}

// ---------------------------------------------------------------- stage

void PBase::onEnter() {
  VHLayer::onEnter();
  rateClosedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kRateClosedEvent, [this](engine::EventCustom*) { on5StarsRateClosed(); });
}

const char* PBase::backgroundMusicKey(GameNumber game) {
  switch (static_cast<int>(game)) {
    case 1:
    case 2:
    case 3: return "BGM:001";
    case 5:
    case 6:
    case 12:
    case 23:
    case 24: return "BGM:002";
    case 4:
    case 8:
    case 10:
    case 19:
    case 20:
    case 21: return "BGM:004";
    case 13:
    case 14: return "BGM:005";
    // Numbers without a case of their own, such as 7 or 15, share this key.
    default: return "BGM:003";
  }
}

void PBase::playBackgroundMusic() {
  const char* key = backgroundMusicKey(getGameNumber());
  if (!hasSoundKey(key)) return;
  const auto row = ConfigDataTemplate<SoundTemplate>::find(key);
  // A key without a sound row plays at full volume; an empty path below starts nothing.
  const float volume = row ? row->volume : 1.0f;
  const std::string file = Common::sound.getSoundFilePath(key, nullptr);
  if (!file.empty()) VHUtils::playBackgroundMusic(file.c_str(), volume);
}

void PBase::onEnterTransitionDidFinish() {
  VHLayer::onEnterTransitionDidFinish();
  playBackgroundMusic();
  // Scenes numbered 14 or lower do not ask for ads here, even when they have a strip; their strip
  // still follows an ad that becomes visible.
  if (static_cast<int>(getGameNumber()) > 14 && adBanner) Common::showAds(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
                                       VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
                                       engine::Director::getInstance()->purgeCachedData();
                                     })));
}

void PBase::onExit() {
  // Records the star number, not the game number, so the two differ for a scene that overrides
  // getStarGameNumber.
  s_lastGame = static_cast<int>(getStarGameNumber());
  if (rateClosedListener) {
    // The listener's closure captures this scene, so it must not stay registered after the scene
    // has left; onEnter adds a new one.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(rateClosedListener);
    rateClosedListener = nullptr;
  }
  VHLayer::onExit();
  VHUtils::hideAds();
  // The game side forgets what it showed once per scene (the pinch hints).
  PSceneExitHook::runAll();
}

// ---------------------------------------------------------------- banner strip

void PBase::initAdsBanner() {
  // Keeps a repeated call from adding a second strip and a second refresh action.
  if (adBanner) return;
  const engine::Size ad = Common::getAdsSize();
  const bool clear =
      VHUtils::getPlatformStoreName() == stores::kOppo || VHUtils::getTovraChannel() == channels::kHuaweiGame;
  const engine::Color4B colour = clear ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(110, 110, 110, 125);
  adBanner = engine::LayerColor::create(colour, winSize.width, ad.height);
  if (!adBanner) return;
  adBanner->setIgnoreAnchorPointForPosition(false);
  adBanner->setAnchorPoint(engine::Vec2(0, 1));
  // The anchor is the top left corner, so y is the strip's top edge. With the frame's top at 768
  // and a strip 100 high, y is 873 and the lower edge rests at 773, 5 above the frame.
  adBanner->setPosition(engine::Vec2(0, frameRect.getMaxY() + ad.height + 5));
  isAdBannerShown = false;
  adBanner->setGlobalZOrder(kAdBannerGlobalZOrder);
  addChild(adBanner, kAdBannerZOrder);
  // Catches an ad that is already on show, so the layout does not wait for the first 0.2 s tick.
  refreshAdBanner(0);
  engine::Action* refresh = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { refreshAdBanner(0.2f); })));
  // The refresh runs on the same node as the slides, so it needs a tag of its own; under the slide
  // tag, the first slideTo would stop it.
  refresh->setTag(kBannerRefreshTag);
  adBanner->runAction(refresh);
}

// Stopping the previous slide first lets a hide that arrives halfway through a show take over from
// the current position, instead of two moves pulling at the node.
void PBase::slideTo(engine::Node* node, const engine::Vec2& position, float duration) {
  node->stopActionByTag(kBannerSlideTag);
  engine::Action* move = engine::MoveTo::create(duration, position);
  move->setTag(kBannerSlideTag);
  node->runAction(move);
}

// Acts only when the real visibility and isAdBannerShown disagree, so the repeated calls do not
// restart a slide that is under way.
void PBase::refreshAdBanner(float duration) {
  if (!adBanner) return;
  const float h = adBanner->getContentSize().height;
  const bool top = VHUtils::getAdsLastPosY() == kBannerTopY;
  const bool visible = VHUtils::isAdsReallyVisible();
  if (visible && !isAdBannerShown) {
    isAdBannerShown = true;
    if (top) {
      adBanner->setPosition(engine::Vec2(0, frameRect.getMaxY() + h + 5));
      slideTo(adBanner, engine::Vec2(0, frameRect.getMaxY()), duration);
      // The offset is taken from the saved position, so repeated shows do not add up. A strip 100
      // high pushes uiLayer, and the buttons in it, down by 110.
      slideTo(uiLayer, uiLayer->getSavedPosition() - engine::Vec2(0, h + 10), duration);
    } else {
      adBanner->setPosition(engine::Vec2(0, frameRect.getMinY() - 5));
      // The top edge rises to the strip's own height above the frame's bottom, so the whole strip
      // shows; here uiLayer2 makes room and uiLayer stays.
      slideTo(adBanner, engine::Vec2(0, frameRect.getMinY() + h), duration);
      slideTo(uiLayer2, uiLayer2->getSavedPosition() + engine::Vec2(0, h + 10), duration);
    }
  } else if (!visible && isAdBannerShown) {
    isAdBannerShown = false;
    if (top) {
      slideTo(adBanner, engine::Vec2(0, frameRect.getMaxY() + h + 5), duration);
      slideTo(uiLayer, uiLayer->getSavedPosition(), duration);
    } else {
      slideTo(adBanner, engine::Vec2(0, frameRect.getMinY() - 5), duration);
      slideTo(uiLayer2, uiLayer2->getSavedPosition(), duration);
    }
  }
}
