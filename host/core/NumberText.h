#pragma once
// Strict number reading for the command line and scripts: the whole text must
// be the number, and it must be finite.
#include <string>

namespace carnival::host {

bool parseNumber(const std::string& text, double& value);
bool parseWhole(const std::string& text, long& value);

}  // namespace carnival::host
