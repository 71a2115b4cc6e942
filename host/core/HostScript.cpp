/*
 * Parses the input script into a list of commands ordered by time. HostScript::parse cuts the text
 * into lines and words, readLine checks one line against the table in shapes() and fills a
 * ScriptCommand, and a bad line adds a message without stopping the pass. The commands are kept
 * only if the whole script is good. endTime() and quitTime() then read the finished list, and
 * quitTime() relies on its order.
 */
#include "host/core/HostScript.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "host/core/HostOptions.h"
#include "host/core/NumberText.h"

namespace carnival::host {
namespace {

using Kind = ScriptCommand::Kind;

// `arguments` counts the words after the command's own word, and `form` is the pattern quoted in
// the message when that count is wrong.
struct Shape {
  Kind kind;
  size_t arguments;
  const char* form;
};

const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> table = {
      {"tap", {Kind::TAP, 2, "tap X Y"}},
      {"drag", {Kind::DRAG, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"back", {Kind::BACK, 0, "back"}},
      {"menu", {Kind::MENU, 0, "menu"}},
      {"background", {Kind::BACKGROUND, 0, "background"}},
      {"foreground", {Kind::FOREGROUND, 0, "foreground"}},
      {"screenshot", {Kind::SCREENSHOT, 1, "screenshot NAME"}},
      {"quit", {Kind::QUIT, 0, "quit"}},
  };
  return table;
}

// The cast drops the decimals std::to_string would print for a double: "86400 s", not
// "86400.000000 s".
std::string longestRun() { return std::to_string(static_cast<int>(kMaxRunSeconds)) + " s"; }

// Reads one line's tokens into `command`; the reason when it is malformed.
std::string readLine(const std::vector<std::string>& tokens, ScriptCommand& command) {
  // `tokens` must not be empty; parse() skips blank lines before calling. The first word is
  // checked before the count, so a short line with a wrong start has that word quoted.
  if (tokens[0] != "at") return "expected \"at SECONDS COMMAND ...\", got \"" + shownToken(tokens[0]) + "\"";
  if (tokens.size() < 3) return "expected \"at SECONDS COMMAND ...\"";
  if (!parseNumber(tokens[1], command.at) || command.at < 0)
    return "time \"" + shownToken(tokens[1]) + "\" is not a number of seconds from 0 up";
  // The host would step towards a later time for ever, or past the frame
  // count's range, and the command would never run.
  if (command.at > kMaxRunSeconds)
    return "time \"" + shownToken(tokens[1]) + "\" is beyond the longest run, " + longestRun();
  auto shape = shapes().find(tokens[2]);
  if (shape == shapes().end()) return "unknown command \"" + shownToken(tokens[2]) + "\"";
  command.kind = shape->second.kind;
  // This exact count is what makes the fixed indexes below valid. "at 2 drag 100 100 600 100 0.5"
  // has 8 words, 8 - 3 = 5 arguments, so numbers[4] and tokens[7] exist. The subtraction cannot
  // wrap, as fewer than 3 words were refused above.
  if (tokens.size() - 3 != shape->second.arguments)
    return std::string("expected \"at SECONDS ") + shape->second.form + "\"";
  std::vector<double> numbers;
  if (command.kind == Kind::TAP || command.kind == Kind::DRAG) {
    for (size_t i = 3; i < tokens.size(); ++i) {
      double v = 0;
      if (!parseNumber(tokens[i], v)) return "\"" + shownToken(tokens[i]) + "\" is not a number";
      numbers.push_back(v);
    }
    command.from = engine::Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
  }
  if (command.kind == Kind::DRAG) {
    command.to = engine::Vec2(static_cast<float>(numbers[2]), static_cast<float>(numbers[3]));
    command.duration = numbers[4];
    if (command.duration < 0) return "drag duration \"" + shownToken(tokens[7]) + "\" is below 0";
    // The press may be in range while the release is not: a drag at 86399 lasting 2 s would end at
    // 86401 and is refused.
    if (command.at + command.duration > kMaxRunSeconds)
      return "drag release at " + shownToken(tokens[1]) + " + " + shownToken(tokens[7]) +
             " s is beyond the longest run, " + longestRun();
  }
  if (command.kind == Kind::SCREENSHOT) {
    command.name = tokens[3];
    if (!HostScript::isSafeName(command.name))
      return "screenshot name \"" + shownToken(command.name) + "\" must be letters, digits, '.', '_' or '-'";
  }
  // An empty reason means the line was good.
  return {};
}

}  // namespace

// With no separators allowed and no leading '.', names such as ".." or "a/b" are refused, so the
// picture stays in its folder.
bool HostScript::isSafeName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

HostScript HostScript::parse(const std::string& text, std::vector<std::string>& errors) {
  HostScript script;
  // The caller's list may already hold messages; only growth during this call counts as a failure.
  size_t errorsBefore = errors.size();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> tokens;
    // Splitting on whitespace also drops the '\r' left by Windows line ends.
    for (std::string word; words >> word;) tokens.push_back(word);
    // The line was already counted, so numbers in messages match the file despite blank and
    // comment lines.
    if (tokens.empty()) continue;
    ScriptCommand command;
    command.line = number;
    std::string problem = readLine(tokens, command);
    if (!problem.empty()) {
      errors.push_back("script line " + std::to_string(number) + ": " + problem);
      continue;
    }
    script.m_commands.push_back(command);
  }
  if (errors.size() != errorsBefore) return HostScript();
  // Stable, so commands with equal times keep their file order: a screenshot written above a quit
  // at the same second stays ahead of it.
  std::stable_sort(script.m_commands.begin(), script.m_commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return script;
}

double HostScript::endTime() const {
  double end = 0;
  // Every command is looked at because the last to start need not be the last to end: a drag at 2
  // lasting 5 s ends at 7, after a tap at 4. An empty script gives 0.
  for (const ScriptCommand& c : m_commands) end = std::max(end, c.at + (c.kind == Kind::DRAG ? c.duration : 0));
  return end;
}

double HostScript::quitTime() const {
  // The list is sorted by time, so the first quit found is the earliest.
  for (const ScriptCommand& c : m_commands)
    if (c.kind == Kind::QUIT) return c.at;
  return -1;
}

}  // namespace carnival::host
