#pragma once
// Strict number reading for the command line and scripts: the whole text must
// be the number, and it must be finite. And the short form in which a token
// from outside is quoted back in a message.
#include <cstddef>
#include <string>

namespace carnival::host {

bool parseNumber(const std::string& text, double& value);
bool parseWhole(const std::string& text, long& value);

// A token as a message quotes it: at most kShownTokenLength bytes, anything
// but printable ASCII as '?', and the full length when it was cut, so that a
// huge or binary token makes one short line.
constexpr size_t kShownTokenLength = 40;
std::string shownToken(const std::string& token);

}  // namespace carnival::host
