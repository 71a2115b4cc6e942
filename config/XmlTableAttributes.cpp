/*
 * Converts a row's attribute texts on each read; nothing is cached, so changes to `values` show at
 * once. The typed reads go through find, which tells a missing name from an empty text.
 */
#include "config/XmlTableAttributes.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

const std::string* XmlTableAttributes::find(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() ? nullptr : &it->second;
}

std::string XmlTableAttributes::convertToString(const std::string& name) const {
  const std::string* v = find(name);
  return v ? *v : std::string();
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
  const std::string* v = find(name);
  if (!v || v->empty()) return 0;
  // atoi's reading without its undefined result for out-of-range numbers.
  const long n = std::strtol(v->c_str(), nullptr, 10);
  // Takes effect where long is wider than int; elsewhere strtol has already limited the number
  // itself.
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
  const std::string* v = find(name);
  if (!v || v->empty()) return 0.0f;
  const double d = std::atof(v->c_str());
  // Narrowing a double beyond the float range is undefined; take infinity.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  // Infinities and NaN skip the range test above and convert unchanged.
  return static_cast<float>(d);
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
  // "2" is true here; "true" reads as 0 and is matched below, where case counts.
  if (convertToInt(name) != 0) return true;
  return convertToString(name) == "true";
}
