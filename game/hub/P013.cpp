// The welcome scene: its registration, the title screen, the story and the
// hand-over to the hub built inside it.
#include "game/hub/P013.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AppSettings.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBToolbar.h"
#include "game/common/Model.h"
#include "game/hub/P014.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FadeTo;
using engine::Sequence;
using engine::Vec2;

namespace {

// These formats are filled by numbered(): page 2 gives "Title:002". skipIntroAnimation lists the
// title keys in full, so a change here has to be made there too.
constexpr const char* kPageTitleVoice = "Title:%03i";
constexpr const char* kPageBackground = "bg_%03i";
// The numbered results are looked up as node names in the layouts, so spelling and padding must
// match them: "partical001" in the story, "Particle_1" around the logo.
constexpr const char* kIntroParticle = "partical%03i";
constexpr const char* kLogoParticle = "Particle_%i";
constexpr const char* kTapSound = "Common:button1";
// The music toggle's places: the usual one and that of a small screen.
constexpr float kMusicRightInset = 205;
constexpr float kMusicRightInsetSmall = 250;

// A file-scope object, so its constructor hands the scene's number, factory and loader over during
// static initialisation, without a call from elsewhere in this file.
const PLoader s_loader(GameNumber::P013, &P013::createSceneNode, &P013::asyncLoadSceneResource);

// The result is cut to 31 characters, which is ample for the short formats above; a longer format
// would need a larger buffer.
std::string numbered(const char* format, int n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void logMissing(const char* where, const char* what) { vhlog::warn("%s: %s %s", where, "the layout has no", what); }

// A voice play of the story: the whole file, once, at full volume.
void playVoice(const std::string& key, float delay) { Common::sound.play(key, 0, delay, false, nullptr, 1.0f); }

// Length in seconds of a named animation, or 0 when the skeleton or the animation is missing, so
// callers can use it as a delay without a check.
float animationSeconds(VHSkeletonAnimation* skeleton, const char* name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

}  // namespace

engine::Node* P013::createSceneNode(void* userData) { return PBase::createSceneNode<P013>(userData); }

// Queues the two layouts that initWelcomeScene and initIntroAnimation open later.
void P013::asyncLoadSceneResource() {
  VHLayerJsonPreload* preload = VHLayerJsonPreload::getInstance();
  preload->asyncPreload(kLayoutFile, nullptr, nullptr);
  preload->asyncPreload(kIntroLayoutFile, nullptr, nullptr);
}

P013::P013() = default;
P013::~P013() = default;

const char* P013::pageVoice(int page) {
  switch (page) {
    case 1: return "Common:Homepage1";
    case 2: return "Common:Homepage2";
    case 3: return "Common:Homepage3";
    default: return "";
  }
}

// Seconds a page stays before the mask starts to darken. The fades come on top: page 1 darkens at
// 3.1 s, and page 2 starts two kFadeSeconds after that.
float P013::pageSeconds(int page) {
  switch (page) {
    case 1: return 3.1f;
    case 2: return 3.2f;
    case 3: return 4.5f;
    default: return 0;
  }
}

std::string P013::privacyAddress(int languageCode) {
  return AppSettings::instance().get(languageCode == 1 ? AppSetting::PrivacyUrlChinese : AppSetting::PrivacyUrl);
}

// Tells whether an outfit file exists in the writable folder. initModel and releaseMemory both
// ask, so that the title screen's own clothes are put on and taken off only when the player has
// none saved.
bool P013::hasSavedOutfit() const {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  return files->isFileExist(files->getWritablePath() + kOutfitFile);
}

// ---------------------------------------------------------------- initialiser

bool P013::init() {
  if (!PBase::init()) return false;
  initWelcomeScene();
  // The later steps rely on this check: initModel uses sceneJson without testing it, so a missing
  // layout has to end the set-up here.
  if (!sceneJson) return false;
  initToolbar();
  initIntroAnimation();
  initMainScene();
  initModel();
  // The toolbar saved its proper place at the end of initToolbar. It is lowered only now, and
  // onEnterTransitionDidFinish slides it back to the saved place.
  if (m_toolbar) m_toolbar->setPosition(0, -kToolbarDrop);

  // A black cover, transparent at first. Besides the fades it carries the story's timed page
  // changes, so stopping its actions cancels whatever page is still due.
  m_mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), winSize.width, winSize.height);
  if (m_mask) {
    m_mask->setOpacity(0);
    addChild(m_mask, kMaskZOrder);
  }

  if (VHUtils::getTovraChannel() == "OPPO") {
    m_moreSprite = VHSprite::create("button/more.png", true);
    if (m_moreSprite) {
      m_moreSprite->setPosition(frameRect.getMaxX() - 90, frameRect.getMaxY() - 90);
      addChild(m_moreSprite, kMoreZOrder);
      m_moreSprite->setOnClick([](engine::Node*, VHTouchEvent*) { VHUtils::callaction_void(kActionMore, ""); });
    }
  }
  if (VHSprite* age = VHSprite::create("button/uiButton_age008.png", true)) {
    age->setPosition(frameRect.getMinX() + 50, frameRect.getMidY());
    age->setScale(0.5f);
    addChild(age, kSideSpriteZOrder);
  }
  m_settingsSprite = VHSprite::create("button/setting_bar02.png", true);
  if (m_settingsSprite) {
    m_settingsSprite->setPosition(frameRect.getMaxX() - 380, frameOrigin.y + 50);
    addChild(m_settingsSprite, kSideSpriteZOrder);
    m_settingsSprite->setOnClick([](engine::Node*, VHTouchEvent*) { VHUtils::callaction_void(kActionSettings, ""); });
  }
  return true;
}

// Builds the layer that holds the title layout and the toolbar, which releaseMemory later removes
// as one. If the layer or the layout cannot be made, sceneJson is not set here, and init takes a
// null one as failure.
void P013::initWelcomeScene() {
  m_welcomeLayer = VHLayer::create();
  if (!m_welcomeLayer) return;
  m_welcomeLayer->setClickAble(true);
  m_welcomeLayer->noClickMoveEffect();
  addChild(m_welcomeLayer, kWelcomeZOrder);

  sceneJson = initJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P013::init", "no layout", kLayoutFile);
    return;
  }
  m_welcomeLayer->addChild(sceneJson);
  m_playButton = sceneJson->getSubSprite("play");
  if (!m_playButton) logMissing("initWelcomeScene", "play button");
  m_logo = sceneJson->getSubSkeleton("logo");
  if (m_logo) {
    // The first frame of its opening, standing still until the scene enters.
    skeleton::TrackEntry* entry = m_logo->playAnimation("aniAction", false);
    m_logo->seekAnimation(entry, 0);
    m_logo->update(0);
    m_logo->stopAllAnimation();
  } else {
    logMissing("initWelcomeScene", "logo");
  }
  if (engine::Node* songshen = sceneJson->getSubNode("songshenCN")) songshen->setVisible(false);
}

void P013::initToolbar() {
  m_toolbar = QBToolbar::create([this](engine::Node* node, VHTouchEvent* event) { onToolbarClick(node, event); });
  if (!m_toolbar) return;
  const float x0 = frameOrigin.x;
  const float y0 = frameOrigin.y;
  const std::string store = VHUtils::getPlatformStoreName();
  // On these two stores the info button is left out. The privacy button keeps its own place, so a
  // gap remains at the left.
  if (store != "Huawei_InTouch" && store != "China_Telecom") {
    if (VHButton* info = m_toolbar->addButton("button/uiButton014.png", x0 + 20, y0 + 20, kInfoTag)) {
      info->setAnchorPoint(Vec2(0, 0));
      const engine::Size size = info->getContentSize();
      // The touch area starts at the button's corner and is twice its width: a picture of 100 x 60
      // reacts over 200 x 60.
      info->setCustomizeTouchRect(engine::Rect(0, 0, size.width * 2, size.height), true);
    }
  }
  if (VHButton* privacy = m_toolbar->addButton("button/privacypolicy.png", x0 + 200, y0 + 20, kPrivacyTag))
    privacy->setAnchorPoint(Vec2(0, 0));
  const bool small = VHUtils::isSmallScreen();
  const float musicX = frameRect.getMaxX() - (small ? kMusicRightInsetSmall : kMusicRightInset);
  const float musicY = y0 + (small ? 20 : 25);
  m_toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
  // With the anchor at (1, 0), musicX is the button's right edge. In a frame ending at x = 1300
  // that edge lies at 1095, or at 1050 on a small screen.
  if (VHButton* music = m_toolbar->addButton("base/none.png", musicX, musicY, QBToolbar::kMusicButtonTag))
    music->setAnchorPoint(Vec2(1, 0));
  m_toolbar->musicButtonStatus();
  if (m_welcomeLayer) m_welcomeLayer->addChild(m_toolbar, kToolbarZOrder);
  m_toolbar->saveCurrentPosition();
}

// Prepares the story hidden, with the background of page 1 showing, so that playClicked only has
// to make the layer visible. A missing story layout does not fail init.
void P013::initIntroAnimation() {
  m_introLayer = initJson(kIntroLayoutFile);
  if (!m_introLayer) {
    vhlog::warn("%s: %s %s", "P013::init", "no story layout", kIntroLayoutFile);
    return;
  }
  addChild(m_introLayer, kIntroZOrder);
  m_introLayer->setClickAble(true);
  m_introLayer->noClickMoveEffect();
  m_introLayer->setVisible(false);
  for (int i = 1; i <= 3; ++i) {
    if (engine::Node* background = m_introLayer->getSubNode(numbered(kPageBackground, i)))
      background->setVisible(i == 1);
    else
      logMissing("initIntroAnimation", numbered(kPageBackground, i).c_str());
  }
  m_skipButton = VHSprite::create(kSkipPicture, true);
  if (!m_skipButton) return;
  const engine::Size size = m_skipButton->getContentSize();
  // The centre for a picture kept 20 units from the frame's top right corner: 100 x 60 in a frame
  // ending at (1300, 760) gives (1230, 710). It is then converted, since the button becomes a
  // child of the story layer.
  const Vec2 corner(frameRect.getMaxX() - size.width / 2 - 20, frameRect.getMaxY() - size.height / 2 - 20);
  m_skipButton->setPosition(m_introLayer->convertToNodeSpace(corner));
  m_introLayer->addChild(m_skipButton, kSkipZOrder);
  KXActionHelper::playBreathAction(m_skipButton, false, 0.95f);
  // Transparent and disabled until playClicked's delayed fade-in ends, so an invisible button
  // cannot end the story.
  m_skipButton->setOpacity(0);
  m_skipButton->setOnClick([this](engine::Node* node, VHTouchEvent* event) { skipIntroAnimation(node, event); });
  m_skipButton->setEnabled(false);
}

// Builds the whole hub in advance and keeps it hidden, so that the end of the story only has to
// reveal it. If that fails, m_hub is not set and the title screen still comes up.
void P013::initMainScene() {
  // Set before the hub is created, so that its constructor and init can already see the flag.
  P014::s_initFromWelcome = true;
  P014* hub = new (std::nothrow) P014();
  if (!hub) return;
  // After autorelease no branch has to delete the hub: addChild retains it on success, and after a
  // failed init the pool lets it go.
  hub->autorelease();
  if (!hub->init()) {
    vhlog::error("%s: %s", "P013::initMainScene", "the hub cannot be built");
    return;
  }
  m_hub = hub;
  addChild(hub, kHubZOrder);
  hub->setVisible(false);
}

void P013::initModel() {
  engine::Node* place = sceneJson->getSubNode("pirra");
  if (!place) {
    logMissing("initModel", "pirra");
    return;
  }
  m_titleModel = Model::create(place, "pirra", true);
  if (!m_titleModel) return;  // Model said why
  // The leading 4 is the number of names that follow; it has to change along with the list.
  m_titleModel->setAutoAnimationNames(4, "aniHair", "aniSalute", "aniNod", "aniSmile");
  m_titleModel->setAutoAnimationEnable(true, 0.5f, 6);
  // Without a saved outfit the title screen dresses the model in its own items, and releaseMemory
  // changes the clothes again before the model goes.
  if (!hasSavedOutfit()) {
    m_titleModel->changeDressUp("pirra_dress", 5, false);
    m_titleModel->changeDressUp("pirra_crown", 5, false);
    m_titleModel->changeDressUp("pirra_shoes", 5, false);
  }
  m_titleModel->setClickAnimationEnable(true, 0);
  m_titleModel->setClickAnimationFromConfig();
}

// ---------------------------------------------------------------- stage

void P013::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  Common::sound.play("Common:Homepage4");
  showForParents();
  if (m_toolbar)
    KXUtils::delayExecuteWithNode(m_toolbar, 0.5f, engine::MoveTo::create(0.5f, m_toolbar->getSavedPosition()));
  if (VHUtils::isMoreGameEnabled()) VHUtils::showMoreGameButtonNew(20, 10, 2, 2, true);
  if (m_playButton) {
    m_playButton->setEnabled(true, true);
    // The handler is attached here and not in init, so a tap during the transition into this scene
    // cannot start the story.
    m_playButton->setOnClick([this](engine::Node* node, VHTouchEvent* event) { playClicked(node, event); });
    KXActionHelper::playBreathAction(m_playButton, false, 0.95f);
  }
  VHSkeletonAnimation* logo = m_logo;
  VHLayerJson* layout = sceneJson;
  // On the layout, which owns the logo and the sparkles.
  if (layout)
    layout->runAction(Sequence::create(CallFunc::create([logo] {
                                         if (!logo) return;
                                         logo->playAnimation("aniAction", false);
                                         // The delay equals the opening's own length, so a 2 s
                                         // aniAction is followed by the looping aniIdle at 2 s.
                                         logo->addAnimation("aniIdle", true, 0, animationSeconds(logo, "aniAction"));
                                       }),
                                       DelayTime::create(1.0f),
                                       CallFunc::create([layout] { restartParticles(layout, kLogoParticle, 1, 2); })));
  Common::showHuaweiSignInButton();
}

void P013::onExit() {
  Common::hideHuaweiSignInButton();
  PBase::onExit();
}

void P013::onSnapshotBefore() { PBase::onSnapshotBefore(); }
void P013::onSnapshotClosed() { PBase::onSnapshotClosed(); }

// Restarts the systems numbered first to last, both included: kIntroParticle with 1 and 5 covers
// partical001 to partical005. A missing one is logged and the rest still restart.
void P013::restartParticles(VHLayerJson* layout, const char* format, int first, int last) {
  if (!layout) return;
  for (int i = first; i <= last; ++i) {
    if (engine::ParticleSystemQuad* particles = layout->getSubParticle(numbered(format, i)))
      particles->resetSystem();
    else
      logMissing("restartParticles", numbered(format, i).c_str());
  }
}

// ---------------------------------------------------------------- play

void P013::playClicked(engine::Node*, VHTouchEvent*) {
  // The page number stays 0 until the mask has cleared again, so it cannot stop a second tap in
  // the meantime; disabling the button further down does that.
  if (m_introPage != 0 || !m_playButton) return;
  if (m_moreSprite) m_moreSprite->setVisible(false);
  if (m_settingsSprite) m_settingsSprite->setVisible(false);
  Common::sound.play(kTapSound);
  VHUtils::hideMoreGameButton();
  Common::hideHuaweiSignInButton();
  // Kept until the story ends, when skipIntroAnimation reports it next to the number of skips.
  m_startCount = DataManager::playStartAnimation();

  float particleSeconds = 0;
  if (engine::ParticleSystemQuad* particles =
          KXUtils::playParticle(kPlayParticle, this, m_playButton->getLocalZOrder() - 1)) {
    engine::Node* parent = m_playButton->getParent();
    const Vec2 world = parent ? parent->convertToWorldSpace(m_playButton->getPosition()) : m_playButton->getPosition();
    particles->setPosition(convertToNodeSpace(world));
    // An endless system counts as none.
    particleSeconds = std::max(0.0f, particles->getDuration());
  }
  // The endless breath action started on entering has to stop first, or it would go on working on
  // the button while it shrinks and turns.
  m_playButton->stopAllActions();
  m_playButton->setEnabled(false);
  m_playButton->runAction(engine::Spawn::create(engine::ScaleTo::create(1, 0), engine::RotateBy::create(1, 720)));
  if (m_titleModel) m_titleModel->playSpecialAnimation("aniWow", true);

  if (m_mask) {
    // The extra second covers the button's 1 s exit: with a particle duration of 1.5 s the screen
    // darkens after 2.5 s, with an endless system after 1 s.
    m_mask->runAction(Sequence::create(DelayTime::create(particleSeconds + 1), FadeTo::create(kFadeSeconds, 255),
                                       CallFunc::create([this] {
                                         // The swap to the story layer happens while the mask is
                                         // fully black, so it is not seen.
                                         if (forParentsButton) forParentsButton->setVisible(false);
                                         if (m_introLayer) m_introLayer->setVisible(true);
                                       }),
                                       FadeTo::create(kFadeSeconds, 0), CallFunc::create([this] {
                                         // The first page starts once the mask is clear again.
                                         // From here on playIntroAnimation schedules its own next
                                         // call.
                                         m_introPage = 1;
                                         playIntroAnimation();
                                       })));
  }
  if (m_skipButton) {
    VHSprite* skip = m_skipButton;
    skip->runAction(Sequence::create(DelayTime::create(kSkipShowDelay), engine::FadeIn::create(0.2f),
                                     CallFunc::create([skip] { skip->setEnabled(true, true); })));
  }
}

// ---------------------------------------------------------------- the story

void P013::switchPictures(int page) {
  // Shows the background of one page and hides the others. playIntroAnimation calls it between its
  // two fades, under the black mask.
  if (!m_introLayer) return;
  for (int i = 1; i <= 3; ++i)
    if (engine::Node* background = m_introLayer->getSubNode(numbered(kPageBackground, i)))
      background->setVisible(i == page);
  if (engine::Node* layer = m_introLayer->getSubNode("002")) layer->setVisible(page == 2);
  if (engine::Node* ji = m_introLayer->getSubNode("ji")) ji->setVisible(false);
}

// Plays the page in m_introPage and books the next call on the mask. Page 1 waits 3.1 s, darkens,
// switches pictures, clears and calls this again for page 2; page 3 leads to skipIntroAnimation
// instead. Outside 1 to 3 it does nothing.
void P013::playIntroAnimation() {
  const int page = m_introPage;
  if (page < 1 || page > 3 || !m_introLayer || !m_mask) return;
  const std::string voice = pageVoice(page);
  const float seconds = pageSeconds(page);

  switch (page) {
    case 1: {
      m_introLayer->playAnimationOnly("ji", true, false, nullptr, nullptr);
      // On the story's layer, which owns "ji" and cancels this when it goes.
      VHLayerJson* intro = m_introLayer;
      intro->runAction(Sequence::create(DelayTime::create(2.7f), CallFunc::create([intro] {
                                          if (engine::Node* ji = intro->getSubNode("ji")) ji->setVisible(false);
                                        })));
      playVoice(voice, 0);
      playVoice(voice, 1.3f);
      break;
    }
    case 2: {
      m_introLayer->playAllAnimation(false, false, nullptr, nullptr);
      // Each call makes a new action, as the sequence needs four separate ones. The voice starts
      // at 0, 0.5, 0.65 and 0.92 s.
      auto say = [voice] { return CallFunc::create([voice] { playVoice(voice, 0); }); };
      runAction(Sequence::create(say(), DelayTime::create(0.5f), say(), DelayTime::create(0.15f), say(),
                                 DelayTime::create(0.27f), say()));
      break;
    }
    default: playVoice(voice, 0.3f); break;
  }
  // From here the member names the page to come, which the next call reads, while the local `page`
  // still means the one now playing.
  ++m_introPage;

  const std::string title = numbered(kPageTitleVoice, page);
  if (page < 3) {
    playVoice(title, 0.5f);
    const int next = page + 1;
    m_mask->runAction(Sequence::create(DelayTime::create(seconds), FadeTo::create(kFadeSeconds, 255),
                                       CallFunc::create([this, next] { switchPictures(next); }),
                                       FadeTo::create(kFadeSeconds, 0), CallFunc::create([this] {
                                         // From page 2 on the story has replaced the title screen,
                                         // so the welcome layer no longer needs to be drawn behind
                                         // it.
                                         if (m_welcomeLayer) m_welcomeLayer->setVisible(false);
                                         playIntroAnimation();
                                       })));
    if (page == 2) {
      VHLayerJson* intro = m_introLayer;
      // Page 2 starts to darken at 3.2 s, so this restart at 3.5 s falls 0.3 s into the change to
      // page 3.
      intro->runAction(Sequence::create(DelayTime::create(3.5f),
                                        CallFunc::create([intro] { restartParticles(intro, kIntroParticle, 1, 5); })));
    }
    return;
  }
  // The last title waits on the mask, so a skip in between cancels it too.
  m_mask->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([title] { playVoice(title, 0.5f); })));
  // Runs beside the title's sequence on the same mask. The last page stays black at its end, and
  // the null node tells skipIntroAnimation that nobody tapped.
  m_mask->runAction(Sequence::create(DelayTime::create(seconds), FadeTo::create(kFadeSeconds, 255),
                                     CallFunc::create([this] { skipIntroAnimation(nullptr, nullptr); })));
}

// The single end of the story, reached by a tap on the skip button or by the last page running
// out. Setting kFinalPage at once lets just the first of them through.
void P013::skipIntroAnimation(engine::Node* node, VHTouchEvent*) {
  if (m_introPage == kFinalPage) return;
  m_introPage = kFinalPage;
  // Cancels page changes still waiting on the mask; otherwise one would go on switching pictures
  // after the story has ended.
  if (m_mask) m_mask->stopAllActions();
  int skips = DataManager::getSkipTimes();
  const bool tapped = node != nullptr;
  if (tapped) {
    for (const char* key : {"Title:001", "Title:002", "Title:003", "Common:Homepage1"}) Common::sound.stop(key);
    Common::sound.play(kTapSound);
    DataManager::skipStartAnimation();
    if (m_welcomeLayer) m_welcomeLayer->setVisible(false);
    // The number was read before this skip was recorded, so it is counted by hand. With 2 earlier
    // skips and 5 starts a tap reports "3/5", a story that ran out "2/5".
    ++skips;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", skips, m_startCount);
  VHUtils::umengEvent1("animation", text);
  if (m_skipButton) m_skipButton->setEnabled(false);

  // A tap can come while the picture is in view, so the mask has to darken before the hub replaces
  // the story. When the last page runs out it is black already and the hub is revealed directly.
  if (tapped && m_mask) {
    m_mask->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 255), CallFunc::create([this] {
                                         revealHub();
                                         releaseMemory(kHandOverDelay);
                                       })));
    return;
  }
  revealHub();
  // From the mask's own finished sequence: the release runs in the next frame.
  if (m_mask)
    m_mask->runAction(Sequence::create(CallFunc::create([this] { releaseMemory(kHandOverDelay); })));
  else
    releaseMemory(kHandOverDelay);
}

void P013::revealHub() {
  if (!m_hub) return;
  // The hub is shown but kept disabled while the title screen is being taken down; handOver
  // enables it.
  m_hub->setEnabled(false, true);
  m_hub->setVisible(true);
  // From now on the hub's own back key acts, not the title screen's.
  for (engine::Node* child : getChildren())
    if (QBToolbar* keys = dynamic_cast<QBToolbar*>(child)) keys->setVisible(false);
}

void P013::releaseMemory(float delay) {
  if (m_titleModel && !hasSavedOutfit()) {
    // The title screen's items go before the model goes with its layer.
    m_titleModel->changeDressUp("pirra_hair", 1, false);
    m_titleModel->changeDressUp("pirra_dress", 1, false);
    m_titleModel->changeDressUp("pirra_crown", 0, false);
  }
  // The fade only starts here. The layers below are removed within the same call, while the mask
  // still covers the screen.
  if (m_mask) m_mask->runAction(FadeTo::create(kFadeSeconds, 0));
  // The base's buttons lived in its user-interface layer.
  homeButton = backButton = nextButton = cameraButton = forParentsButton = nullptr;
  for (engine::Node* layer : {static_cast<engine::Node*>(m_welcomeLayer), static_cast<engine::Node*>(m_introLayer),
                              static_cast<engine::Node*>(uiLayer)})
    if (layer) layer->removeFromParent();
  // These members pointed into the layers just removed. With null in them, checks such as the one
  // on m_titleModel skip the nodes that are gone.
  m_welcomeLayer = nullptr;
  m_introLayer = nullptr;
  uiLayer = nullptr;
  m_titleModel = nullptr;
  m_toolbar = nullptr;
  m_playButton = nullptr;
  m_skipButton = nullptr;
  m_logo = nullptr;
  sceneJson = nullptr;
  // The delay runs on the scene itself, which remains, and not on one of the removed layers.
  KXUtils::delayExecuteWithNode(this, delay, CallFunc::create([this] { handOver(); }));
}

void P013::handOver() {
  // Purging comes after the title and story layers are gone, because skeleton data still used by a
  // node would not count as unused.
  VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
  engine::Director::getInstance()->purgeCachedData();
  KXUtils::playParticle("begin.plist", this, kHandOverParticleZOrder);
  KXUtils::playParticle("wingchange002.plist", this, kHandOverParticleZOrder);
  Common::sound.play("Common:057");
  Common::hideHuaweiSignInButton();
  if (m_mask) m_mask->runAction(FadeTo::create(kFadeSeconds, 0));
  if (m_hub) {
    // Undoes the disabling in revealHub before the hub's own start is called.
    m_hub->setEnabled(true, true);
    m_hub->dealOnEnterFinish();
  }
  const std::string store = VHUtils::getPlatformStoreName();
  if (store != "GOOGLE_PLAY" && store != "Oppo") Common::showChartBoostOnPlayButton(true);
}

// ---------------------------------------------------------------- toolbar

void P013::onToolbarClick(engine::Node* node, VHTouchEvent*) {
  if (!node) return;
  // The tags are those given to addButton in initToolbar, so a new button needs a tag there and a
  // case here.
  switch (node->getTag()) {
    case kInfoTag: showInfoDialog(); break;
    case kPrivacyTag:
      // The language is read at the tap, so the address follows the setting in force at that
      // moment.
      VHUtils::openURL(privacyAddress(ConfigLanguageSetting::instance()->getCurLanguage()).c_str(), true);
      break;
    default: break;  // the music toggle switches itself
  }
}
