/*
 * Reads numbers from outside text all or nothing, leaving the caller's value untouched on refusal,
 * and makes such text printable for messages.
 */
#include "host/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace carnival::host {

bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  // strtod sets errno when a number overflows but does not clear it, so a leftover error would
  // refuse good text.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also reads "nan", "inf" and hexadecimal floats; only plain finite numbers pass.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  // "0x10" gets this far as a finite 16.
  if (text.find_first_of("xXpP") != std::string::npos) return false;
  value = v;
  return true;
}

bool parseWhole(const std::string& text, long& value) {
  // Nine digits reach at most 999999999, which fits even a 32-bit long.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

std::string shownToken(const std::string& token) {
  std::string shown;
  for (size_t i = 0; i < token.size() && i < kShownTokenLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  if (token.size() > kShownTokenLength) shown += "... (" + std::to_string(token.size()) + " bytes)";
  return shown;
}

}  // namespace carnival::host
