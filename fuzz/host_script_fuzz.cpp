// The host's script and command line under arbitrary bytes: never a crash
// or a hang; an accepted script only holds commands within the longest run,
// in time order, with plain picture names; accepted options stay in their
// ranges; every message is one short line.
//
// Input: the whole text is the script; its lines are also the arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "host/core/HostOptions.h"
#include "host/core/HostScript.h"

using namespace carnival::host;

namespace {

// A message quotes at most a cut token or two beside its own words.
constexpr size_t kLongestMessage = 400;

void checkScript(const std::string& text) {
  std::vector<std::string> errors;
  HostScript script = HostScript::parse(text, errors);
  for (const std::string& error : errors)
    if (error.rfind("script line ", 0) != 0 || error.size() > kLongestMessage || error.find('\n') != std::string::npos)
      std::abort();
  if (!errors.empty()) {
    if (!script.empty()) std::abort();
    return;
  }
  double previous = 0;
  for (const ScriptCommand& c : script.commands()) {
    if (!(c.at >= previous) || c.at > kMaxRunSeconds || c.line < 1) std::abort();
    previous = c.at;
    if (c.kind == ScriptCommand::Kind::DRAG && !(c.duration >= 0 && c.at + c.duration <= kMaxRunSeconds)) std::abort();
    if (c.kind == ScriptCommand::Kind::SCREENSHOT && !HostScript::isSafeName(c.name)) std::abort();
  }
  if (script.endTime() > kMaxRunSeconds) std::abort();
}

void checkOptions(const std::string& text) {
  std::vector<std::string> args;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  ParsedOptions parsed = parseHostOptions(args);
  if (!parsed.ok) {
    if (parsed.error.empty() || parsed.error.size() > kLongestMessage) std::abort();
    return;
  }
  const HostOptions& o = parsed.options;
  if (o.width < 1 || o.height < 1 || o.width > 8192 || o.height > 8192) std::abort();
  if (o.seconds != -1 && !(o.seconds > 0 && o.seconds <= kMaxRunSeconds)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkScript(text);
  checkOptions(text);
  return 0;
}
