#pragma once
// The engine's random numbers. They are drawn from the C library's rand(),
// the system's generator, so srand() makes a run repeatable.
namespace engine {

// Uniform in [min, max) (in (max, min] when max < min); min when equal.
float randomReal(float min, float max);

// One draw of the system's generator, 0 to RAND_MAX: rand(), unless a test
// has put a source of its own in its place.
int systemRandom();
// The generator seam: `source` answers the draws of systemRandom from now
// on; null gives them back to rand(). For tests; engine thread only.
using RandomSource = int (*)();
void setRandomSourceForTests(RandomSource source);

}  // namespace engine
