#include "host/core/Host.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "android/log.h"
#include "engine/Application.h"
#include "engine/BackgroundWork.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/TouchInput.h"
#include "engine/TransitionScene.h"
#include "host/core/HostGLView.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"

namespace carnival::host {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "host";
// Commands fall due at the first frame whose time reaches theirs; the slack
// absorbs the rounding of n × 1/60.
constexpr double kTimeSlack = 1e-9;
// Real seconds a frame waits for the workers' jobs before it runs anyway.
constexpr double kBackgroundWaitSeconds = 10;
// A script that is no script (a binary file, say) is bad on every line; the
// first lines say what is wrong, the count says how much.
constexpr size_t kMaxScriptErrorLines = 20;
// Files every run of the game reads early (settings, texts, the loading
// scene): a resource folder without them is not the game's.
const char* const kBundledEssentials[] = {
    "config/app_settings.plist",
    "configXml/MessageTemplate.xml",
    "game/json/loading.json",
};

std::string folderPath(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// "carnival::host::PlaceholderScene" for a scene's dynamic type; a plain
// engine scene is named by the layer it holds (the game's scenes are layers
// put into plain scenes).
std::string typeName(const engine::Scene& scene) {
  const engine::Node& named = typeid(scene) == typeid(engine::Scene) && !scene.getChildren().empty()
                                  ? *scene.getChildren().front()
                                  : static_cast<const engine::Node&>(scene);
  const char* mangled = typeid(named).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

// The class name without its namespaces, as a safe file name part.
std::string fileNamePart(const std::string& type) {
  size_t colon = type.rfind("::");
  std::string last = colon == std::string::npos ? type : type.substr(colon + 2);
  std::string part;
  for (char c : last) part += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return part.empty() ? "scene" : part;
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

Host::Host(HostOptions options, AppFactory factory) : m_options(std::move(options)), m_factory(std::move(factory)) {}

Host::~Host() {
  // The director may outlive this host (a run that stopped before its end).
  if (engine::Director* director = engine::Director::getExistingInstance()) director->setScreenFrameFilter(nullptr);
}

double Host::now() const { return static_cast<double>(m_frames) * kFrameSeconds; }

int Host::run() {
  int code = prepare();
  if (code != 0) return code;
  code = launch();
  if (code == 0) runFrames(std::max<int64_t>(1, std::llround(runLength() / kFrameSeconds)));
  // The final picture is the run's result: a run that could not write it failed.
  if (!finish(code == 0) && code == 0) code = 1;
  return code;
}

int Host::prepare() {
  std::error_code ec;
  fs::path out = fs::absolute(m_options.out, ec);
  fs::create_directories(out, ec);
  if (ec || !fs::is_directory(out)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "cannot make the output folder %s", m_options.out.c_str());
    return 1;
  }
  m_out = folderPath(out);
  if (!m_log.open(m_out + "host.log")) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "cannot write %shost.log", m_out.c_str());
    return 1;
  }

  std::string resources = m_options.resources;
  if (!resources.empty() && !fs::is_directory(resources)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "resource folder %s does not exist", resources.c_str());
    return 2;
  }
  if (resources.empty()) resources = findBundledResources();
  if (resources.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag,
                        "no bundled resources/ found: resources resolve from the working folder");
    resources = ".";
  }
  m_resources = folderPath(fs::absolute(resources, ec));

  std::string scriptPath = m_options.script;
  m_tour = scriptPath.empty();
  if (m_tour && fs::is_regular_file(m_resources + "host/tour.txt")) scriptPath = m_resources + "host/tour.txt";
  if (!scriptPath.empty()) {
    std::string text;
    if (!readFile(scriptPath, text)) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "cannot read the script %s", scriptPath.c_str());
      return 2;
    }
    std::vector<std::string> errors;
    m_script = HostScript::parse(text, errors);
    for (size_t i = 0; i < errors.size() && i < kMaxScriptErrorLines; ++i)
      __android_log_print(ANDROID_LOG_ERROR, kTag, "%s: %s", scriptPath.c_str(), errors[i].c_str());
    if (errors.size() > kMaxScriptErrorLines)
      __android_log_print(ANDROID_LOG_ERROR, kTag, "%s: %zu more malformed lines", scriptPath.c_str(),
                          errors.size() - kMaxScriptErrorLines);
    if (!errors.empty()) return 2;
  }
  warnWithoutEssentials();
  return 0;
}

void Host::warnWithoutEssentials() const {
  std::string missing;
  for (const char* name : kBundledEssentials) {
    std::error_code ec;
    if (fs::is_regular_file(m_resources + name, ec)) continue;
    missing += missing.empty() ? "" : ", ";
    missing += name;
  }
  if (!missing.empty())
    __android_log_print(ANDROID_LOG_WARN, kTag, "resource folder %s lacks %s: the game runs on its fallbacks",
                        m_resources.c_str(), missing.c_str());
}

int Host::launch() {
  engine::Clock::useVirtual();
  m_log.restartTime();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setResourceRoot(m_resources);
  files->setWritablePath(m_out + "data/");
  files->setTemporaryPath(m_out + "tmp/");
  __android_log_print(ANDROID_LOG_INFO, kTag, "frame %dx%d, resources %s, output %s", m_options.width, m_options.height,
                      m_resources.c_str(), m_out.c_str());

  // No VM: the in-process Java side serves the JNI calls, and this thread
  // is the engine thread its callbacks are delivered on.
  java::JniHelper::setJavaVM(nullptr);
  java::FakeJavaSide::instance().reset();

  m_app.reset(m_factory ? m_factory() : nullptr);
  if (!m_app) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "no application object was made");
    return 1;
  }
  // As on the device: the attributes are asked for before the surface exists.
  m_app->initGLContextAttrs();
  engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
  __android_log_print(ANDROID_LOG_INFO, kTag, "GL attributes asked for: RGBA %d%d%d%d, depth %d, stencil %d",
                      attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                      attrs.stencilBits);
  m_hasContext = engine::GLContext::ensure(m_options.width, m_options.height) != nullptr;
  if (!m_hasContext) __android_log_print(ANDROID_LOG_WARN, kTag, "no GL context: the run goes on without pictures");
  engine::Director* director = engine::Director::getInstance();
  director->setOpenGLView(HostGLView::create("carnival", m_options.width, m_options.height));
  director->setAnimationInterval(kFrameSeconds);
  director->setScreenFrameFilter([this] { return picturesThisFrame(); });
  if (!m_app->applicationDidFinishLaunching()) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "the application did not finish launching");
    return 1;
  }
  return 0;
}

double Host::runLength() const {
  if (m_options.seconds > 0) return m_options.seconds;
  if (m_tour) return std::max(kTourSeconds, m_script.endTime());
  // A script ends at its quit, or a second after its last command so that
  // the final picture shows what the command did.
  double quit = m_script.quitTime();
  return quit >= 0 ? quit : m_script.endTime() + 1;
}

void Host::runFrames(int64_t lastFrame) {
  engine::Director* director = engine::Director::getInstance();
  m_lastFrame = lastFrame;
  const std::vector<ScriptCommand>& commands = m_script.commands();
  while (m_frames < lastFrame && !m_quit) {
    // Background jobs finish between two frames, so that a run does not
    // depend on how fast the workers happen to be.
    if (!engine::BackgroundWork::waitIdle(kBackgroundWaitSeconds))
      __android_log_print(ANDROID_LOG_WARN, kTag, "background jobs still running after %.0f s at %.2f s",
                          kBackgroundWaitSeconds, now());
    ++m_frames;
    engine::Clock::advanceSeconds(kFrameSeconds);
    java::FakeJavaSide::instance().pump();
    // Jobs queued during the frame start after it, so none of their results
    // can reach the frame that queued them.
    engine::BackgroundWork::holdWorkers(true);
    director->mainLoop(static_cast<float>(kFrameSeconds));
    engine::BackgroundWork::holdWorkers(false);
    watchScene();
    stepDrags();
    while (m_nextCommand < commands.size() && commands[m_nextCommand].at <= now() + kTimeSlack)
      runCommand(commands[m_nextCommand++]);
    if (director->isEnded()) {
      __android_log_print(ANDROID_LOG_INFO, kTag, "the director ended at %.2f s", now());
      break;
    }
    engine::GLView* view = director->getOpenGLView();
    if (view && view->windowShouldClose()) {
      __android_log_print(ANDROID_LOG_INFO, kTag, "the window was closed at %.2f s", now());
      break;
    }
  }
  if (m_nextCommand < commands.size())
    __android_log_print(ANDROID_LOG_INFO, kTag, "%zu script commands after the end of the run were not run",
                        commands.size() - m_nextCommand);
}

void Host::runCommand(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  engine::TouchInput* input = engine::TouchInput::current();
  bool isInput = command.kind == Kind::TAP || command.kind == Kind::DRAG || command.kind == Kind::BACK ||
                 command.kind == Kind::MENU;
  if (isInput && m_background) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "script line %d: the app is in the background, input dropped",
                        command.line);
    return;
  }
  switch (command.kind) {
    case Kind::TAP: {
      int id = input->freeId();
      input->touchBegan(id, command.from);
      input->touchEnded(id, command.from);
      break;
    }
    case Kind::DRAG: {
      int id = input->freeId();
      input->touchBegan(id, command.from);
      if (command.duration > 0) {
        m_drags.push_back({id, command.from, command.to, now(), command.duration});
      } else {
        input->touchMoved(id, command.to);
        input->touchEnded(id, command.to);
      }
      break;
    }
    case Kind::BACK: input->pressBack(); break;
    case Kind::MENU: input->pressMenu(); break;
    case Kind::BACKGROUND:
      if (m_background) {
        __android_log_print(ANDROID_LOG_WARN, kTag, "script line %d: already in the background", command.line);
        return;
      }
      // The system takes the fingers away before the activity pauses.
      m_drags.clear();
      input->cancelAllTouches();
      m_background = true;
      m_app->applicationDidEnterBackground();
      break;
    case Kind::FOREGROUND:
      if (!m_background) {
        __android_log_print(ANDROID_LOG_WARN, kTag, "script line %d: not in the background", command.line);
        return;
      }
      m_background = false;
      m_app->applicationWillEnterForeground();
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(engine::EVENT_COME_TO_FOREGROUND);
      break;
    case Kind::SCREENSHOT: screenshot(command.name); break;
    case Kind::QUIT: m_quit = true; break;
  }
  __android_log_print(ANDROID_LOG_INFO, kTag, "%.2f s: script line %d done", now(), command.line);
}

void Host::stepDrags() {
  engine::TouchInput* input = engine::TouchInput::current();
  for (size_t i = 0; i < m_drags.size();) {
    const Drag& drag = m_drags[i];
    double t = (now() - drag.start) / drag.duration;
    if (t >= 1 - kTimeSlack) {
      input->touchMoved(drag.id, drag.to);
      input->touchEnded(drag.id, drag.to);
      m_drags.erase(m_drags.begin() + static_cast<long>(i));
      continue;
    }
    input->touchMoved(drag.id, drag.from + (drag.to - drag.from) * static_cast<float>(t));
    ++i;
  }
}

void Host::watchScene() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // A transition is the way between two scenes, not a scene reached.
  if (!running || dynamic_cast<engine::TransitionScene*>(running)) return;
  if (running != m_scene) {
    m_scene = running;
    m_sceneSince = now();
    ++m_sceneCount;
    std::string type = typeName(*running);
    std::printf("scene %d: %s at %.2f s\n", m_sceneCount, type.c_str(), now());
    std::fflush(stdout);
    __android_log_print(ANDROID_LOG_INFO, kTag, "scene %d: %s at %.2f s", m_sceneCount, type.c_str(), now());
    if (!m_tour) return;
    // The first frame now, in case the scene leaves before its picture is due.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", m_sceneCount);
    m_sceneShotName = std::string("scene-") + number + "-" + fileNamePart(type);
    m_sceneShotFinal = false;
    screenshot(m_sceneShotName);
  } else if (m_tour && !m_sceneShotFinal && now() - m_sceneSince >= kSceneShotDelay - kTimeSlack) {
    m_sceneShotFinal = true;
    screenshot(m_sceneShotName);
  }
}

bool Host::picturesThisFrame() const {
  if (m_frames >= m_lastFrame) return true;  // the final picture
  const std::vector<ScriptCommand>& commands = m_script.commands();
  for (size_t i = m_nextCommand; i < commands.size() && commands[i].at <= now() + kTimeSlack; ++i)
    if (commands[i].kind == ScriptCommand::Kind::SCREENSHOT || commands[i].kind == ScriptCommand::Kind::QUIT)
      return true;
  if (!m_tour) return false;
  // The tour's scene pictures, as watchScene takes them after this frame.
  const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (running != m_scene) return true;
  return !m_sceneShotFinal && now() - m_sceneSince >= kSceneShotDelay - kTimeSlack;
}

bool Host::screenshot(const std::string& name) {
  if (!m_hasContext) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "no GL context: screenshot %s skipped", name.c_str());
    return false;
  }
  // A picture the frame filter did not foresee (a run that ended early, a
  // picture taken in the background) draws the scene as it stands.
  engine::Director* director = engine::Director::getInstance();
  if (!director->isScreenFrameWhole()) director->drawScreenNow();
  engine::RefPtr<engine::Image> image = engine::adopt(engine::ScreenCapture::captureScreen());
  std::string path = m_out + name + ".png";
  bool saved = image && image->saveToFile(path, true);
  if (saved)
    __android_log_print(ANDROID_LOG_INFO, kTag, "%.2f s: screenshot %s", now(), path.c_str());
  else
    __android_log_print(ANDROID_LOG_ERROR, kTag, "screenshot %s could not be written", path.c_str());
  return saved;
}

bool Host::finish(bool ran) {
  const bool pictured = !(ran && m_hasContext) || screenshot("final");
  __android_log_print(ANDROID_LOG_INFO, kTag, "%lld frames, %.2f s of virtual time", static_cast<long long>(m_frames),
                      now());
  // The scenes leave while the application object still stands.
  engine::Director::resetInstance();
  m_app.reset();
  java::FakeJavaSide::instance().reset();
  m_log.close();
  return pictured;
}

std::string findBundledResources() {
  std::error_code ec;
  if (fs::is_directory("resources", ec)) return fs::absolute("resources", ec).string();
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "resources", ec)) return (dir / "resources").string();
    if (fs::is_directory(dir / "share/carnival/resources", ec)) return (dir / "share/carnival/resources").string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

int hostMain(const std::vector<std::string>& args, const Host::AppFactory& factory) {
  ParsedOptions parsed = parseHostOptions(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "carnival-host: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(hostUsage().c_str(), stdout);
    return 0;
  }
  Host host(parsed.options, factory);
  return host.run();
}

}  // namespace carnival::host
