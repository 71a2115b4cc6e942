/*
 * Turns the argument list into HostOptions and holds the help text. The arguments are walked once
 * from left to right: each is split into a name and an optional inline value, the name is looked
 * up in a table, and the table's number picks the switch case that checks and stores the value.
 * The first bad argument ends the walk with a message, so ParsedOptions::ok has to be checked
 * before the options are used.
 */
#include "host/core/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "host/core/NumberText.h"

namespace carnival::host {
namespace {

// Larger screens than any device; a bad size would make a huge framebuffer.
constexpr int kMaxScreenSide = 8192;

// Splits at the first 'x' or 'X': "1363x768" gives 1363 and 768. The outputs are written only
// after both sides pass, so a refused size leaves the caller's values as they were.
bool parseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
  // The range is checked while the numbers are still long, so the casts to int below cannot lose
  // anything.
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  HostOptions& o = parsed.options;
  // Returns a copy of `parsed`, so options read before the bad argument are still set in a failed
  // result.
  auto fail = [&](const std::string& message) {
    parsed.ok = false;
    parsed.error = message;
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    size_t eq = name.find('=');
    // Only names starting with "--" are split, and at the first '=': "--out=a=b" gives the value
    // "a=b", while "-h=1" stays whole and ends up as an unknown option.
    if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (name == "--help" || name == "-h") {
      if (inlineValue) return fail("option --help takes no value");
      // Parsing goes on after the help option, so a bad argument later in the list still fails.
      o.help = true;
      continue;
    }
    // The numbers are the case labels of the switch below, so a new option needs both an entry
    // here and a case there.
    static const std::map<std::string, int> valued = {
        {"--size", 0}, {"--resources", 1}, {"--out", 2}, {"--seconds", 3}, {"--script", 4}};
    auto found = valued.find(name);
    if (found == valued.end()) {
      if (name.rfind("-", 0) == 0) return fail("unknown option " + shownToken(name));
      return fail("unexpected argument \"" + shownToken(name) + "\"");
    }
    // The next argument is taken whatever it looks like: "--out --help" names a folder "--help".
    // An inline value skips this even when empty, so "--out=" reaches the empty check below and
    // does not swallow the argument after it.
    if (!inlineValue) {
      if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
      value = args[++i];
    }
    switch (found->second) {
      case 0:
        if (!parseSize(value, o.width, o.height))
          return fail("option --size wants WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxScreenSide) + "), got \"" +
                      shownToken(value) + "\"");
        break;
      case 1:
        if (value.empty()) return fail("option --resources needs a folder");
        o.resources = value;
        break;
      case 2:
        if (value.empty()) return fail("option --out needs a folder");
        o.out = value;
        break;
      case 3:
        // Written as !(x > 0) so that a NaN is refused too, since every ordered comparison with
        // NaN is false. Accepted values are above 0 and so stay distinct from the default of -1,
        // which means not given.
        if (!parseNumber(value, o.seconds) || !(o.seconds > 0) || o.seconds > kMaxRunSeconds)
          return fail("option --seconds wants a number of seconds above 0 and at most " +
                      std::to_string(static_cast<int>(kMaxRunSeconds)) + ", got \"" + shownToken(value) + "\"");
        break;
      case 4:
        if (value.empty()) return fail("option --script needs a file");
        o.script = value;
        break;
    }
  }
  // Reached only when no argument failed; an empty list gets here too and yields the defaults.
  parsed.ok = true;
  return parsed;
}

// A raw string, printed with its spaces and line breaks as they stand. Its numbers are typed by
// hand: a change to the default frame size, kMaxRunSeconds or Host::kTourSeconds has to be
// repeated here.
std::string hostUsage() {
  return R"(usage: carnival-host [options]

Runs the game on the desktop stand-ins: a headless GL context, the virtual
clock at 60 frames a second (as fast as the machine goes), the in-process
Java side. Every log line goes to OUT/host.log; warnings also to the console.

options:
  --size WxH        frame size in pixels (default 1363x768)
  --resources DIR   resource folder (default: the bundled resources/ of the
                    checkout or the install)
  --out DIR         screenshots, host.log and the app's saved data
                    (default ./host-run)
  --seconds S       run length in seconds of virtual time, at most 86400
                    (default: 10 for the tour; for a script, until its quit
                    or 1 s after its last command)
  --script FILE     run a script instead of the default tour
  --help            this text

Without a script the default tour runs: a screenshot of each scene it
reaches (OUT/scene-NN-<type>.png, taken 1 s after the scene arrives, or its
first frame when it leaves sooner), the commands of RESOURCES/host/tour.txt
when there is one, and OUT/final.png at the end. Every scene change prints
one line ("scene 1: <type> at 0.02 s").

script format: one command per line; '#' starts a comment; times are
seconds from the start, at most 86400 (frame n runs at n/60 s; a command
runs after the first frame at or past its time); coordinates are design
points, y up.
  at 1.5 tap 680 384                 finger down and up
  at 2 drag 100 100 600 100 0.5      from, to, duration in seconds
  at 3 back                          the device's back key
  at 3.2 menu                        the device's menu key
  at 4 background                    the app goes to the background
  at 94 foreground                   and comes back (time runs on between)
  at 5 screenshot name               writes OUT/name.png (letters, digits, . _ -)
  at 9 quit                          ends the run
A malformed line prints one error naming its line number (the first 20
lines, then how many more); the host then exits with code 2 without running.

exit codes: 0 done, 1 the run failed (a final picture that cannot be
written included), 2 bad options or script.
)";
}

}  // namespace carnival::host
