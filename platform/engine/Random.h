#pragma once
// The engine's random numbers. They are drawn from the C library's rand(),
// the system's generator, so srand() makes a run repeatable.
namespace engine {

// Uniform in [min, max) (in (max, min] when max < min); min when equal.
float randomReal(float min, float max);

}  // namespace engine
