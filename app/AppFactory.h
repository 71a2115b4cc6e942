#pragma once
// The one application object the desktop host runs.
//
// Contract: `createApplication()` makes the application object with `new`
// and hands it to the caller, who owns it and deletes it after the last
// frame (after the scenes have left). It is called once per run, before the
// GL context exists; the object must do no engine work in its constructor:
// the host then calls initGLContextAttrs, makes the context and the view,
// and calls applicationDidFinishLaunching, which sets the design resolution
// and runs the first scene. Null means "no application": the host stops.
// It stands for the engine's Android entry of the app, so what that entry
// does before making the object (its log line) belongs here too.
//
// Declared here, below the host, so that the host includes it and app/
// never includes host/; app/AppFactory.cpp defines it.
namespace engine {
class Application;
}

namespace carnival {

engine::Application* createApplication();

}  // namespace carnival
