/*
 * Joins prefix, number and suffix; 7 becomes "007", while 1234 keeps its four digits.
 */
#include "config/NumberedPath.h"

#include <cstdio>

std::string numberedPath(const std::string& prefix, int number, const std::string& suffix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return prefix + digits + suffix;
}
