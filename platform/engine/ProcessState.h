#pragma once
// The process-wide state of the subsystems above the engine (statics that
// outlive a scene: throttles, caches, the last game played ...). Each
// subsystem registers the one function that puts its statics back to their
// start values, beside the statics themselves; ProcessState::reset runs them
// all, so a fresh engine (every test) starts from the state a new process
// has. A subsystem that is not linked registers nothing and has nothing to
// reset.
#include <cstddef>

namespace engine {

class ProcessState {
 public:
  using ResetFn = void (*)();

  // Adds a reset under a name (for the log and for tests). Answers true, so
  // that a namespace-scope constant can hold the registration. Registering
  // the same function twice keeps one entry.
  static bool add(const char* name, ResetFn reset);
  // Runs every registered reset in the order they were added.
  static void reset();
  static size_t count();
};

}  // namespace engine
