/*
 * Runs the game's start-up and its moves to and from the background. Launch sets the design size
 * first, since the play-frame scales are computed from it, and adds the language folder to the
 * search path before it creates the splash scene. It then starts the bridge and the delayed
 * session work. Going to the background stamps a time, and the return measures the absence from it
 * to choose whether the session resumes and whether the rating event is posted.
 */
#include "app/AppDelegate.h"

#include <cstring>

#include "app/Common.h"
#include "app/Splash.h"
#include "bridge/StoreNames.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;
bool g_isGameInBackGround = false;
bool g_is5StarsRate = false;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  setGLContextAttrs(attrs);
}

const char* AppDelegate::languageFolder(int code) {
  static const char* const folders[] = {"zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
                                        "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/"};
  // Codes count from 1, so 1 gives the first folder, "zh-cn/", and 12 the last, "ar-sa/". A code
  // such as 0 or 13 gives an empty text, and launch then adds no search path.
  return code >= 1 && code <= 12 ? folders[code - 1] : "";
}

const char* AppDelegate::moreGameEventSound(const char* text) {
  if (!text) return nullptr;
  if (std::strcmp(text, "show") == 0) return "Common:popup";
  if (std::strcmp(text, "close") == 0) return "Common:close";
  if (std::strcmp(text, "selected") == 0) return "Common:button";
  return nullptr;
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  if (!view) {
    view = engine::GLView::create("Tovra Game");
    director->setOpenGLView(view);
  }
  director->setProjection2D();
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_HEIGHT);

  engine::Size frame = director->getVisibleSize();
  if (Common::isWideScreenDevice()) frame = engine::Size(Common::kPlayFrameWidth, Common::kPlayFrameHeight);
  const engine::Size design = view->getDesignResolutionSize();
  // Divides by the size read back from the view, not by the constants asked for above. With a
  // design size of 1664 x 768 on a wide screen the scales are 1363 / 1664, about 0.82, and 768 /
  // 768 = 1.
  TO_SCALE_WIDTH = frame.width / design.width;
  TO_SCALE_HEIGHT = frame.height / design.height;

  ConfigLanguageSetting* language = ConfigLanguageSetting::instance();
  language->setCurLanguage(1);
  const char* folder = languageFolder(language->getCurLanguage());
  if (*folder) engine::FileUtils::getInstance()->addSearchPath(folder, true);

  if (VHUtils::getPlatformStoreName() == stores::kChinaTelecom) VHUtils::setAdsDisabled(true);

  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);
  director->runWithScene(Splash::createScene());

  VHUtils::start();
  VHUtils::randomize();
  m_sessionTimer.sessionStart();
  Common::loadCommonEffect();
#ifdef DEBUG_NO_ADS
  VHUtils::setAdsDisabled(true);
#endif
  VHUtils::setTovraNativeAndroidVersion(2);
  VHUtils::setMoreGameEventCallbackEnabled();

  director->getEventDispatcher()->addCustomEventListener(kMoreGameEvent, [](engine::EventCustom* event) {
    // The event's user data is read as a C text, so whoever posts it must pass one or null. Null
    // and unknown texts play nothing.
    if (const char* key = moreGameEventSound(static_cast<const char*>(event->getUserData()))) Common::sound.play(key);
  });

  // The absence is measured from here until the first background, so a
  // foreground without a background before it sees a real time.
  m_backgroundTime = VHUtils::millisecond();
  vhlog::debug("%s: %s", "applicationDidFinishLaunching", "-- APP TARGET Google --");
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  VHUtils::pauseSound3x();
  m_backgroundTime = VHUtils::millisecond();
  g_isGameInBackGround = true;
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::getInstance();
  director->startAnimation();
  VHUtils::resumeSound();

  bool resume = VHUtils::millisecond() - m_backgroundTime >= kSessionResumeMs;
  if (!resume)
    vhlog::debug("%s: %s %d", "applicationWillEnterForeground",
                 "session resume less than:", static_cast<int>(kSessionResumeMs));
  // On this store the session does not resume however long the absence was; onAppResume below is
  // still called, with false.
  if (VHUtils::getPlatformStoreName() == stores::kYunOS) resume = false;
  if (resume) {
    VHUtils::showChartboostOnAppResume(true, false, 1);
    m_sessionTimer.sessionResume();
  }
  // Strict, unlike the session test above: 4999 ms posts nothing and 5000 ms posts the event. The
  // flag is cleared below in both cases, so a return that comes too early uses up the event.
  if (g_is5StarsRate && VHUtils::millisecond() - m_backgroundTime > kRateClosedMs)
    director->getEventDispatcher()->dispatchCustomEvent(kRateClosedEvent);
  g_is5StarsRate = false;
  g_isGameInBackGround = false;
  VHUtils::onAppResume(resume);
}
