/*
 * Feeds script text to HostScript::parse and checks the commands, times and messages that come
 * back. The caller passes in a vector that receives one message for each bad line, while good
 * lines become entries of commands(). The tables cover the accepted and refused forms one line at
 * a time; the later tests take whole scripts and check order, end time and quit time. One bad line
 * is enough to leave the script empty, so callers have to look at the errors before using it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/HostScript.h"

namespace carnival::host {
namespace {

using Kind = ScriptCommand::Kind;

// One script line and what it must parse to. The test compares from only for taps and drags, and
// to and duration only for drags, so other rows leave them zero.
struct GoodLine {
  const char* text;
  Kind kind;
  double at;
  engine::Vec2 from, to;
  double duration;
  const char* name;
};

TEST(HostScript, ReadsEveryCommandForm) {
  // The rows also show that coordinates may be negative, fractional or written with an exponent,
  // that tabs and repeated spaces separate words, and that a comment may follow a command.
  const GoodLine table[] = {
      {"at 1.5 tap 680 384", Kind::TAP, 1.5, {680, 384}, {}, 0, ""},
      {"at 2 drag 100 100 600 100 0.5", Kind::DRAG, 2, {100, 100}, {600, 100}, 0.5, ""},
      {"at 2 drag -5 0.25 1e3 7 0", Kind::DRAG, 2, {-5, 0.25f}, {1000, 7}, 0, ""},
      {"at 3 back", Kind::BACK, 3, {}, {}, 0, ""},
      {"at 3.2 menu", Kind::MENU, 3.2, {}, {}, 0, ""},
      {"at 4 background", Kind::BACKGROUND, 4, {}, {}, 0, ""},
      {"at 94 foreground", Kind::FOREGROUND, 94, {}, {}, 0, ""},
      {"at 5 screenshot hub-after_tap.2", Kind::SCREENSHOT, 5, {}, {}, 0, "hub-after_tap.2"},
      {"at 9 quit", Kind::QUIT, 9, {}, {}, 0, ""},
      {"   at\t0   tap 1 2   # a comment after the command", Kind::TAP, 0, {1, 2}, {}, 0, ""},
  };
  for (const GoodLine& row : table) {
    std::vector<std::string> errors;
    HostScript script = HostScript::parse(row.text, errors);
    // The streamed text is evaluated only when the assertion fails, so errors[0] is read only if
    // there is one.
    ASSERT_TRUE(errors.empty()) << row.text << ": " << errors[0];
    ASSERT_EQ(script.commands().size(), 1u) << row.text;
    const ScriptCommand& c = script.commands()[0];
    EXPECT_EQ(c.kind, row.kind) << row.text;
    EXPECT_DOUBLE_EQ(c.at, row.at) << row.text;
    EXPECT_EQ(c.line, 1) << row.text;
    if (row.kind == Kind::TAP || row.kind == Kind::DRAG) {
      EXPECT_EQ(c.from, row.from) << row.text;
    }
    if (row.kind == Kind::DRAG) {
      EXPECT_EQ(c.to, row.to) << row.text;
      EXPECT_DOUBLE_EQ(c.duration, row.duration) << row.text;
    }
    EXPECT_EQ(c.name, row.name) << row.text;
  }
}

TEST(HostScript, NamesTheLineAndTheProblemOfEachBadLine) {
  // Times must be plain decimal numbers: nan, inf, hexadecimal and trailing letters are refused.
  // Commands are case-sensitive. Screenshot names may not start with a dot or contain slashes,
  // backslashes or bytes outside ASCII, so a name can't lead out of the output folder.
  const std::pair<const char*, const char*> table[] = {
      {"tap 1 2", "expected \"at SECONDS COMMAND"},
      {"at", "expected \"at SECONDS COMMAND"},
      {"at 1", "expected \"at SECONDS COMMAND"},
      {"at soon tap 1 2", "time \"soon\""},
      {"at -1 tap 1 2", "time \"-1\""},
      {"at nan tap 1 2", "time \"nan\""},
      {"at inf quit", "time \"inf\""},
      {"at 0x10 quit", "time \"0x10\""},
      {"at 1s tap 1 2", "time \"1s\""},
      {"at 1 jump", "unknown command \"jump\""},
      {"at 1 TAP 1 2", "unknown command \"TAP\""},
      {"at 1 tap 1", "expected \"at SECONDS tap X Y\""},
      {"at 1 tap 1 2 3", "expected \"at SECONDS tap X Y\""},
      {"at 1 tap 1 two", "\"two\" is not a number"},
      {"at 1 tap 100px 2", "\"100px\" is not a number"},
      {"at 1 drag 1 2 3 4", "expected \"at SECONDS drag X1 Y1 X2 Y2 SECONDS\""},
      {"at 1 drag 1 2 3 4 -0.5", "drag duration \"-0.5\" is below 0"},
      {"at 1 back now", "expected \"at SECONDS back\""},
      {"at 1 screenshot", "expected \"at SECONDS screenshot NAME\""},
      {"at 1 screenshot a b", "expected \"at SECONDS screenshot NAME\""},
      {"at 1 screenshot ../escape", "screenshot name \"../escape\""},
      {"at 1 screenshot /tmp/x", "screenshot name \"/tmp/x\""},
      {"at 1 screenshot .hidden", "screenshot name \".hidden\""},
      {"at 1 screenshot a\\b", "screenshot name \"a\\b\""},
      {"at 1 screenshot caf\xc3\xa9", "screenshot name"},
      // Times past the longest run would never come, or overflow the frames.
      {"at 86400.5 tap 1 1", "time \"86400.5\" is beyond the longest run, 86400 s"},
      {"at 1e15 tap 1 1", "time \"1e15\" is beyond the longest run"},
      {"at 1e30 quit", "time \"1e30\" is beyond the longest run"},
      {"at 86000 drag 0 0 1 1 1e9", "drag release at 86000 + 1e9 s is beyond the longest run"},
  };
  for (const auto& [line, problem] : table) {
    std::vector<std::string> errors;
    // The bad line is the third: blank lines and comments count.
    HostScript script = HostScript::parse(std::string("# heading\n\n") + line + "\nat 9 quit\n", errors);
    ASSERT_EQ(errors.size(), 1u) << line;
    EXPECT_EQ(errors[0].rfind("script line 3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(problem), std::string::npos) << errors[0];
    // The good line "at 9 quit" is dropped as well: a script with an error yields no commands at
    // all.
    EXPECT_TRUE(script.empty()) << line;
  }
}

TEST(HostScript, ReadsTimesUpToTheLongestRun) {
  std::vector<std::string> errors;
  // The limit itself is allowed. The drag's release counts, and 86399 + 1 lands exactly on 86400.
  HostScript script = HostScript::parse("at 86400 quit\nat 86399 drag 0 0 1 1 1\n", errors);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(script.commands().size(), 2u);
}

// A huge or binary token is quoted short: its first bytes, '?' for what is
// not printable, and its length.
TEST(HostScript, QuotesHugeAndBinaryTokensShort) {
  const std::string huge(10 * 1024 * 1024, 'x');
  // The three unprintable bytes become one '?' each. The token is only six bytes long, so it is
  // quoted whole, with no length after it.
  const std::string binary = std::string("at\x01\xff\x80") + "z";
  struct Case {
    std::string line;
    std::string quoted;
  } cases[] = {
      {"at " + huge + " quit", "time \"" + std::string(40, 'x') + "... (10485760 bytes)\""},
      {"at 1 " + huge, "unknown command \"" + std::string(40, 'x') + "... (10485760 bytes)\""},
      {binary + " 1 tap 1 1", "got \"at???z\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    HostScript::parse(c.line, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.quoted), std::string::npos) << errors[0].substr(0, 200);
    // Keeps the message short even for a ten-megabyte token.
    EXPECT_LT(errors[0].size(), 200u);
  }
}

TEST(HostScript, ReportsEveryBadLineOnce) {
  std::vector<std::string> errors;
  HostScript::parse("at 1 tap 1 2\nat x quit\nat 2 back\nat 3 fly\n", errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("script line 2: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("script line 4: ", 0), 0u) << errors[1];
}

TEST(HostScript, RunsCommandsByTimeThenByLineAndKnowsItsEnd) {
  std::vector<std::string> errors;
  HostScript script = HostScript::parse(
      "at 3 screenshot late\n"
      "at 1 tap 1 1\n"
      "at 1 back\n"
      "at 2 drag 0 0 10 10 4.5\n"
      "at 5 quit\n"
      "at 4 quit\n",
      errors);
  ASSERT_TRUE(errors.empty());
  std::vector<int> lines;
  for (const ScriptCommand& c : script.commands()) lines.push_back(c.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 1, 6, 5}));
  // 2 + 4.5 = 6.5, later than the start of any command, the last being the quit at 5.
  EXPECT_DOUBLE_EQ(script.endTime(), 6.5);  // the drag's release
  // The earliest quit counts, not the first one written.
  EXPECT_DOUBLE_EQ(script.quitTime(), 4);

  HostScript none = HostScript::parse("# nothing\n\n", errors);
  EXPECT_TRUE(none.empty());
  // Negative means there is no quit. Zero would not do, since "at 0" is a valid time.
  EXPECT_LT(none.quitTime(), 0);
  EXPECT_DOUBLE_EQ(none.endTime(), 0);
}

}  // namespace
}  // namespace carnival::host
