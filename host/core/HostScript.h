#pragma once
// The host's input script: timed taps, drags, device keys, background and
// foreground, screenshots and the end of the run. The format is in
// hostUsage() and host/README.md.
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace carnival::host {

struct ScriptCommand {
  enum class Kind { TAP, DRAG, BACK, MENU, BACKGROUND, FOREGROUND, SCREENSHOT, QUIT };
  Kind kind = Kind::QUIT;
  // Seconds from the start.
  double at = 0;
  // The line it came from, 1-based.
  int line = 0;
  // TAP: `from` only. DRAG: both, design points (y up).
  engine::Vec2 from, to;
  // DRAG: seconds from press to release.
  double duration = 0;
  // SCREENSHOT: the picture's name without ".png"; a plain file name, never a path.
  std::string name;
};

class HostScript {
 public:
  // Reads a whole script. Each malformed line adds one message
  // "script line N: ..." to `errors`; the result is empty when any line is bad.
  static HostScript parse(const std::string& text, std::vector<std::string>& errors);
  // A picture name a script may use: letters, digits, '.', '_' and '-', not
  // starting with '.', at most 100 characters.
  static bool isSafeName(const std::string& name);

  // In the order they run: by time, then by line.
  const std::vector<ScriptCommand>& commands() const { return m_commands; }
  bool empty() const { return m_commands.empty(); }
  // When the last command is done (a drag's release counts).
  double endTime() const;
  // The time of the first quit, or below zero without one.
  double quitTime() const;

 private:
  std::vector<ScriptCommand> m_commands;
};

}  // namespace carnival::host
