#pragma once
// The desktop host: starts the application object the way the engine's
// Android entry does and runs its frames on the virtual clock.
//
// A run, in order: the output folder and OUT/host.log; the script (a bad one
// stops here); the virtual clock; the engine's files (resource root, writable
// folder OUT/data/, temporary folder OUT/tmp/); a fresh in-process Java side;
// the application object and its initGLContextAttrs; the headless GL context
// with a screen of the frame size; the GL view of that frame, given to the
// director; applicationDidFinishLaunching. Then frames until the end: each
// one moves the clock by 1/60 s, delivers the Java side's queued callbacks,
// runs Director::mainLoop(1/60), and then the input and screenshots that are
// due. Frames run as fast as the machine goes, not in real time. At the end:
// OUT/final.png, the scenes leave (the director is reset) and the
// application object is deleted.
//
// Engine thread only: the thread that calls run() becomes the engine thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "host/core/HostLogFile.h"
#include "host/core/HostOptions.h"
#include "host/core/HostScript.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace carnival::host {

class Host {
 public:
  // Makes the application object; the host owns and deletes what it returns.
  using AppFactory = std::function<engine::Application*()>;

  static constexpr double kFrameSeconds = 1.0 / 60;
  // The tour's run length when nothing else sets it.
  static constexpr double kTourSeconds = 10;
  // How long a scene is on stage before the tour takes its picture.
  static constexpr double kSceneShotDelay = 1.0;

  Host(HostOptions options, AppFactory factory);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The whole run; the process's exit code: 0 done, 1 the run failed (a
  // final picture that cannot be written included), 2 a bad script or
  // resource folder.
  int run();

  // Virtual seconds since the start (frames run × 1/60).
  double now() const;

 private:
  // A finger on its way from `from` to `to`.
  struct Drag {
    int id;
    engine::Vec2 from, to;
    double start, duration;
  };

  int prepare();
  // One warning when the resource folder lacks files the game reads early.
  void warnWithoutEssentials() const;
  int launch();
  double runLength() const;
  void runFrames(int64_t lastFrame);
  void runCommand(const ScriptCommand& command);
  void stepDrags();
  void watchScene();
  // Whether the frame being drawn may be pictured: only those frames are
  // drawn on the whole screen.
  bool picturesThisFrame() const;
  bool screenshot(const std::string& name);
  // False when the run's final picture could not be written.
  bool finish(bool ran);

  HostOptions m_options;
  AppFactory m_factory;
  HostLogFile m_log;
  HostScript m_script;
  bool m_tour = false;
  std::string m_out;        // ends in '/'
  std::string m_resources;  // ends in '/'
  std::unique_ptr<engine::Application> m_app;
  bool m_hasContext = false;

  int64_t m_frames = 0;
  int64_t m_lastFrame = 0;
  size_t m_nextCommand = 0;
  std::vector<Drag> m_drags;
  bool m_background = false;
  bool m_quit = false;

  // The scene last reported; compared by address only, never used: a new
  // scene goes on stage in the frame's one switch, and it was made before the
  // scene it replaces was released, so it cannot take that scene's address.
  const engine::Scene* m_scene = nullptr;
  int m_sceneCount = 0;
  double m_sceneSince = 0;
  bool m_sceneShotFinal = false;
  std::string m_sceneShotName;
};

// The folder the default --resources names: "resources" in the working
// folder, else beside the executable or in one of its parent folders (the
// checkout's build tree), else the install's share/carnival/resources. Empty
// when none is found.
std::string findBundledResources();

// The program: reads the arguments (without the program name), prints help
// or a bad option's message (exit code 2), and runs the host.
int hostMain(const std::vector<std::string>& args, const Host::AppFactory& factory);

}  // namespace carnival::host
