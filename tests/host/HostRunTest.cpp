// Whole host runs in-process (host_core over the placeholder application or
// a recording one), with the GL context of the test process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/TransitionFade.h"
#include "host/core/Host.h"
#include "host/core/PlaceholderApp.h"
#include "host/core/PlaceholderScene.h"
#include "support/GLFixture.h"

namespace carnival::host {
namespace {

using carnival::test::near;
using engine::Color4B;
using engine::Director;

// What the recording application heard, with the virtual milliseconds since launch.
struct Heard {
  std::vector<std::string> lines;
  // Subtracting the clock's start value makes launch time 0. The result is in whole milliseconds,
  // so a frame at 1016.67 ms is noted as "@1016".
  void add(const std::string& what) {
    int64_t ms = engine::Clock::monotonicMillis() - engine::Clock::kDefaultVirtualMonotonicMillis;
    lines.push_back(what + " @" + std::to_string(ms));
  }
};

// Rounds to whole design units, which keeps the expected lines free of float noise.
std::string at(const engine::Vec2& p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f,%.0f", p.x, p.y);
  return text;
}

// The placeholder, plus a listener for every finger and key and a record of
// the life-cycle calls.
class RecordingApp : public PlaceholderApp {
 public:
  explicit RecordingApp(Heard& heard) : m_heard(heard) {}
  // "launch" is noted before the base class runs, so a failed launch would still show in the
  // record. The listeners are added only after the base launch succeeded.
  bool applicationDidFinishLaunching() override {
    m_heard.add("launch");
    if (!PlaceholderApp::applicationDidFinishLaunching()) return false;
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the finger; without that the listener would not be told of its moves,
    // its end or its cancellation.
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
      m_heard.add("began " + at(t->getLocation()));
      return true;
    };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { m_heard.add("moved " + at(t->getLocation())); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { m_heard.add("ended " + at(t->getLocation())); };
    touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) { m_heard.add("cancelled"); };
    dispatcher->addEventListenerWithFixedPriority(touches, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
      m_heard.add("key " + std::to_string(static_cast<int>(key)));
    };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    // This event is a separate signal from applicationWillEnterForeground, so it gets its own line
    // and the tests can check the order of the two.
    dispatcher->addCustomEventListener(engine::EVENT_COME_TO_FOREGROUND,
                                       [this](engine::EventCustom*) { m_heard.add("come to foreground"); });
    return true;
  }
  // Noted before the base call, so whatever that call sets off comes later in the list. The
  // foreground method keeps the same order.
  void applicationDidEnterBackground() override {
    m_heard.add("background");
    PlaceholderApp::applicationDidEnterBackground();
  }
  void applicationWillEnterForeground() override {
    m_heard.add("foreground");
    PlaceholderApp::applicationWillEnterForeground();
  }

 private:
  // Not owned: the test's Heard must outlive the run, as it is read after the host has returned.
  Heard& m_heard;
};

// Runs hostMain inside the test process, with script, pictures and log kept under the fixture's
// scratch folder. A test usually writes a script, calls run(), then looks at the exit code,
// stdoutText, the log and the pictures.
class HostRun : public carnival::test::GLFixture {
 protected:
  // Ends in a slash, so file names can be appended directly.
  std::string out() const { return scratch() + "out/"; }

  // Every call overwrites the same script.txt. The temporary stream closes at the end of its
  // statement, so the text is on disk before the path is returned.
  std::string writeScript(const std::string& text) const {
    std::string path = scratch() + "script.txt";
    std::ofstream(path) << text;
    return path;
  }

  // Runs the host as the program would, over the bundled resources unless
  // `args` name others.
  int run(std::vector<std::string> args, const Host::AppFactory& factory) {
    // The defaults go in front because the last of a repeated option wins: a test that passes its
    // own --resources replaces the one given here.
    args.insert(args.begin(), {"--resources", "resources", "--out", out()});
    testing::internal::CaptureStdout();
    int code = hostMain(args, factory);
    stdoutText = testing::internal::GetCapturedStdout();
    return code;
  }

  // A picture that fails to load is recorded as a test failure, yet the image object is still
  // returned and the test goes on.
  engine::RefPtr<engine::Image> load(const std::string& name) const {
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    EXPECT_TRUE(image->initWithImageFile(out() + name)) << name;
    return image;
  }

  static Host::AppFactory placeholder() {
    return [] { return new PlaceholderApp(); };
  }

  // Standard output of the latest run() only; the next call replaces it.
  std::string stdoutText;
};

TEST_F(HostRun, ATapReachesTheSceneAndTheScreenshotHoldsTheScreenPixels) {
  struct Case {
    int width, height;
  };
  for (Case size : {Case{1363, 768}, Case{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // Screenshot and quit share the time 1. Commands of equal time run in line order, so the
    // picture is taken before the run ends.
    std::string script = writeScript("at 0.5 tap 300 200\nat 1 screenshot shot\nat 1 quit\n");
    std::string frame = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_EQ(run({"--size", frame, "--script", script}, placeholder()), 0);

    engine::RefPtr<engine::Image> shot = load("shot.png");
    ASSERT_EQ(shot->getWidth(), size.width);
    ASSERT_EQ(shot->getHeight(), size.height);
    // The screen still holds the frame the picture was taken of.
    std::vector<uint8_t> screen = engine::GLContext::get()->readScreen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(size.width) * size.height * 4);
    int mismatches = 0;
    // Both loops stop after five mismatches, so a wholly wrong picture doesn't flood the output
    // with a million failures.
    for (int y = 0; y < size.height && mismatches < 5; ++y) {
      for (int x = 0; x < size.width && mismatches < 5; ++x) {
        // GL returns the bottom row first while the picture starts at the top, so picture row 0 is
        // screen row 767 at height 768. The screen's alpha is left out: the picture has to be
        // opaque.
        const uint8_t* p = &screen[(static_cast<size_t>(size.height - 1 - y) * size.width + x) * 4];
        if (!near(pixelOf(shot.get(), x, y), Color4B(p[0], p[1], p[2], 255), 0)) {
          ADD_FAILURE() << "pixel " << x << "," << y;
          ++mismatches;
        }
      }
    }
    // Fixed height: one scale on both axes, design y up, pictures y down.
    float scale = size.height / 768.0f;
    // At 1363x768 the scale is 1 and the tap (300, 200) lands on pixel (300, 567). At 2400x1080
    // the scale is 1.40625, which gives 421 and 1079 - 281 = 798.
    int tapX = static_cast<int>(300 * scale), tapY = size.height - 1 - static_cast<int>(200 * scale);
    EXPECT_TRUE(near(pixelOf(shot.get(), tapX, tapY), PlaceholderScene::kMarker));
    EXPECT_TRUE(near(pixelOf(shot.get(), size.width / 2, size.height / 2), PlaceholderScene::kPanel));
    EXPECT_TRUE(near(pixelOf(shot.get(), 3, 3), PlaceholderScene::kBackdrop));
    // The last frame is also the final picture.
    EXPECT_TRUE(near(pixelOf(load("final.png").get(), tapX, tapY), PlaceholderScene::kMarker));
  }
  std::string log = slurp(out() + "host.log");
  EXPECT_NE(log.find("W/host: no application object linked: running the placeholder scene"), std::string::npos);
  EXPECT_NE(log.find("I/host: 1.00 s: screenshot " + out() + "shot.png"), std::string::npos) << log;
  // The scene is first seen on frame one, 1/60 s after launch, which prints as 0.02.
  EXPECT_NE(stdoutText.find("scene 1: carnival::host::PlaceholderScene at 0.02 s\n"), std::string::npos) << stdoutText;
}

TEST_F(HostRun, FingersAndKeysArriveAtTheirTimesThroughTheDispatcher) {
  Heard heard;
  // There is no quit and no --seconds: the run has to end by itself once the script is through.
  std::string script = writeScript(
      "at 0.5 tap 680 384\n"
      "at 1 drag 100 100 400 700 0.05\n"  // three frames
      "at 1.5 back\n"
      "at 1.6 menu\n"
      "at 1.7 drag 5 5 9 9 0\n");
  ASSERT_EQ(run({"--script", script}, [&heard] { return new RecordingApp(heard); }), 0);
  // The drag covers 300 by 600 units in three frames of 1/60 s, so each move adds 100 by 200. The
  // last move and the release share a frame. A drag of zero seconds still gives began, moved and
  // ended, all at 1700. Keys 6 and 18 are what back and menu release.
  std::vector<std::string> expected = {
      "launch @0",           "began 680,384 @500",  "ended 680,384 @500",  "began 100,100 @1000", "moved 200,300 @1016",
      "moved 300,500 @1033", "moved 400,700 @1050", "ended 400,700 @1050", "key 6 @1500",         "key 18 @1600",
      "began 5,5 @1700",     "moved 9,9 @1700",     "ended 9,9 @1700",
  };
  EXPECT_EQ(heard.lines, expected);
}

TEST_F(HostRun, BackgroundCancelsFingersDropsInputAndTimeRunsOnUntilForeground) {
  Heard heard;
  // The drag would last until 6 s, so its finger is still down when the background command comes
  // at 2 s. The tap at 2.5 and the second background and foreground have nothing to act on and
  // must only be logged.
  std::string script = writeScript(
      "at 1 drag 0 0 100 100 5\n"
      "at 2 background\n"
      "at 2.5 tap 10 10\n"
      "at 3 background\n"
      "at 94 foreground\n"
      "at 94 foreground\n"
      "at 94.5 tap 20 20\n"
      "at 95 quit\n");
  ASSERT_EQ(run({"--script", script}, [&heard] { return new RecordingApp(heard); }), 0);
  // The finger is cancelled before the application hears of the background, and the drag never
  // gets an "ended" line. The foreground comes at 94000, so the 92 seconds spent in the background
  // count in full.
  std::vector<std::string> expected = {"launch @0",         "cancelled @2000",           "background @2000",
                                       "foreground @94000", "come to foreground @94000", "began 20,20 @94500",
                                       "ended 20,20 @94500"};
  // The drag's moves before the background are not of interest here.
  std::vector<std::string> heardButMoves;
  // rfind with position 0 tests for a prefix. "began 0,0" drops the drag's start but keeps the
  // later "began 20,20".
  for (const std::string& line : heard.lines)
    if (line.rfind("moved", 0) != 0 && line.rfind("began 0,0", 0) != 0) heardButMoves.push_back(line);
  EXPECT_EQ(heardButMoves, expected);
  EXPECT_TRUE(platform::log::contains("host", "script line 3: the app is in the background, input dropped"));
  EXPECT_TRUE(platform::log::contains("host", "script line 4: already in the background"));
  EXPECT_TRUE(platform::log::contains("host", "script line 6: not in the background"));
}

// Two scenes with a fade between them, for the tour.
class RedScene : public engine::Scene {
 public:
  static RedScene* create() { return engine::createObject<RedScene>(); }
  // Defined after BlueScene, because its timer calls BlueScene::create().
  bool init() override;
};
class BlueScene : public engine::Scene {
 public:
  static BlueScene* create() { return engine::createObject<BlueScene>(); }
  bool init() override {
    if (!Scene::init()) return false;
    addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)));
    return true;
  }
};
bool RedScene::init() {
  if (!Scene::init()) return false;
  addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
  scheduleOnce(
      [](float) { Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, BlueScene::create())); },
      0.3f, "next");
  return true;
}
// Leaves out the base class's launch on purpose of the test: the red scene is the first one to
// run, with no placeholder scene before it.
class TwoSceneApp : public PlaceholderApp {
 public:
  bool applicationDidFinishLaunching() override {
    Director::getInstance()->runWithScene(RedScene::create());
    return true;
  }
};

TEST_F(HostRun, TheTourPicturesEachSceneItReachesAndTheEnd) {
  // Without a script the host pictures the scenes on its own. The second scene is reported at 0.82
  // s: 0.02 for the first frame, then 0.3 until the switch and 0.5 of fade.
  ASSERT_EQ(run({"--seconds", "3"}, [] { return new TwoSceneApp(); }), 0);
  // The fade between them (0.3 s + 0.5 s) is no scene of its own.
  EXPECT_EQ(stdoutText,
            "scene 1: carnival::host::(anonymous namespace)::RedScene at 0.02 s\n"
            "scene 2: carnival::host::(anonymous namespace)::BlueScene at 0.82 s\n");
  // The red scene left before its picture was due: its first frame stays.
  EXPECT_TRUE(near(pixelOf(load("scene-01-RedScene.png").get(), 10, 10), Color4B(255, 0, 0, 255)));
  // Tour pictures are named by a two-digit scene number and the class name without its namespaces.
  EXPECT_TRUE(near(pixelOf(load("scene-02-BlueScene.png").get(), 10, 10), Color4B(0, 0, 255, 255)));
  EXPECT_TRUE(near(pixelOf(load("final.png").get(), 10, 10), Color4B(0, 0, 255, 255)));
  // Virtual time moves 1/60 s per frame, so 3 seconds make 180 frames.
  EXPECT_TRUE(platform::log::contains("host", "180 frames, 3.00 s of virtual time"));
}

TEST_F(HostRun, ABadScriptStopsTheRunBeforeTheApplicationIsMade) {
  bool made = false;
  std::string script = writeScript("at 1 tap 1 2\nat one tap 1 2\n\nat 2 screenshot ../../etc/x\n");
  EXPECT_EQ(run({"--script", script},
                [&made]() -> engine::Application* {
                  made = true;
                  return nullptr;
                }),
            2);
  EXPECT_FALSE(made);
  EXPECT_TRUE(platform::log::contains("host", "script line 2: time \"one\""));
  EXPECT_TRUE(platform::log::contains("host", "script line 4: screenshot name \"../../etc/x\""));
  // The log file has to exist even though the run stopped before making an application.
  std::string log = slurp(out() + "host.log");
  EXPECT_NE(log.find("script line 4"), std::string::npos) << log;

  EXPECT_EQ(run({"--script", scratch() + "missing.txt"}, placeholder()), 2);
  EXPECT_TRUE(platform::log::contains("host", "cannot read the script"));
  // A missing resource folder ends with 2, the same code as bad options and unreadable scripts.
  // Code 1 is kept for runs that fail later.
  EXPECT_EQ(run({"--resources", scratch() + "nowhere"}, placeholder()), 2);
  EXPECT_TRUE(platform::log::contains("host", "does not exist"));
}

// A script that is no script says what is wrong with its first 20 lines and
// how many more there are, not thousands of lines.
TEST_F(HostRun, AScriptBadOnEveryLineGivesTwentyLinesAndACount) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "\x7f\x45\x4c\x46\x02 binary\n";
  // Drops what was captured earlier, because the next check counts matching lines exactly.
  platform::log::clearCapture();
  EXPECT_EQ(run({"--script", writeScript(text)}, placeholder()), 2);
  EXPECT_EQ(platform::log::countContaining("host", ": script line "), 20u);
  EXPECT_TRUE(platform::log::contains("host", "script line 20: "));
  EXPECT_FALSE(platform::log::contains("host", "script line 21: "));
  // 500 bad lines less the 20 that are spelled out.
  EXPECT_TRUE(platform::log::contains("host", "480 more malformed lines"));
}

TEST_F(HostRun, AResourceFolderWithoutTheGamesFilesIsNamedInAWarning) {
  const std::string empty = scratch() + "empty/";
  std::filesystem::create_directories(empty);
  platform::log::clearCapture();
  // Missing game files only earn a warning: the run still succeeds with the placeholder scene.
  EXPECT_EQ(run({"--resources", empty, "--seconds", "0.1"}, placeholder()), 0);
  EXPECT_TRUE(platform::log::contains(
      "host", "lacks config/app_settings.plist, configXml/MessageTemplate.xml, game/json/loading.json"));

  // Cleared again, or the warning of the first run would break the check that this one gives none.
  platform::log::clearCapture();
  EXPECT_EQ(run({"--seconds", "0.1"}, placeholder()), 0);
  EXPECT_FALSE(platform::log::contains("host", "lacks"));
}

TEST_F(HostRun, AFinalPictureThatCannotBeWrittenFailsTheRun) {
  // A folder where the picture should go: the rename over it fails.
  std::filesystem::create_directories(out() + "final.png/inside");
  // Code 1, as the options were fine and the failure came at the end of the run.
  EXPECT_EQ(run({"--seconds", "0.1"}, placeholder()), 1);
  EXPECT_TRUE(platform::log::contains("host", "final.png could not be written"));
}

TEST_F(HostRun, AnApplicationThatFailsToLaunchEndsTheRunWithOne) {
  struct Failing : PlaceholderApp {
    bool applicationDidFinishLaunching() override { return false; }
  };
  EXPECT_EQ(run({"--seconds", "1"}, [] { return new Failing(); }), 1);
  EXPECT_TRUE(platform::log::contains("host", "the application did not finish launching"));
  // A factory that returns null is a failed run too, told apart from a failed launch only by its
  // message.
  EXPECT_EQ(run({"--seconds", "1"}, [] { return nullptr; }), 1);
  EXPECT_TRUE(platform::log::contains("host", "no application object was made"));
}

// The built program: its own main, the application factory it links and the
// exit codes a caller sees.
int runProgram(const std::string& args) {
  // The shell splits args at spaces. All output is thrown away, so callers can judge only by the
  // exit code and the files left behind.
  std::string command = std::string(CARNIVAL_HOST_EXE) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  // std::system gives a wait status, not the exit code itself. A program ended by a signal yields
  // -1, which can't be mistaken for one of the host's own codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HostRun, TheProgramRunsAScriptAndRejectsUnknownOptions) {
  EXPECT_EQ(runProgram("--bogus"), 2);
  EXPECT_EQ(runProgram("--seconds"), 2);
  std::string script = writeScript("at 0.5 screenshot shot\n");
  // Neither size nor resources are given, so the checks below also cover the program's own
  // defaults. ASSERT stops the test here, as a failed run may leave no picture to load.
  ASSERT_EQ(runProgram("--script " + script + " --out " + out()), 0);
  engine::RefPtr<engine::Image> shot = load("shot.png");
  EXPECT_EQ(shot->getWidth(), 1363);
  EXPECT_EQ(shot->getHeight(), 768);
  EXPECT_NE(slurp(out() + "host.log").find("I/host: frame 1363x768, resources "), std::string::npos);
}

}  // namespace
}  // namespace carnival::host
