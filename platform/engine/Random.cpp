/*
 * Scales draws of rand() to a range, and lets a replaceable source answer systemRandom, which
 * randomReal does not consult.
 */
#include "engine/Random.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
RandomSource s_source = nullptr;
}  // namespace

float randomReal(float min, float max) {
  if (min == max) return min;
  // Dividing by RAND_MAX + 1 keeps the unit below 1; the sum is done in double to avoid integer
  // overflow.
  double unit = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
  auto value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
  // Rounding to float may reach the open end.
  return value == max ? std::nextafter(max, min) : value;
}

int systemRandom() { return s_source ? s_source() : std::rand(); }

void setRandomSourceForTests(RandomSource source) { s_source = source; }

}  // namespace engine
