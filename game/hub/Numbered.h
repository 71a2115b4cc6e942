#pragma once
// Layout names and keys made of a printf format and one number
// ("toy_%03i", "icon_%03i", "show_layer_%i").
#include <cstdio>
#include <string>

inline std::string numbered(const char* format, int n) {
  char text[48];
  std::snprintf(text, sizeof text, format, n);
  return text;
}
