#pragma once
// Player input for tests: fingers and device keys, fed through the
// director's event dispatcher exactly as the host feeds them (see
// engine/TouchInput.h). Locations are world (design) coordinates.
// These calls step no frames; pass `betweenSteps` to drag to run some.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TouchInput.h"

namespace carnival::test {

using Finger = engine::TouchInput::Point;

// Down and up at one point with the lowest free id.
void tap(const engine::Vec2& point);
void press(int id, const engine::Vec2& point);
void move(int id, const engine::Vec2& point);
// Press at `from`, `steps` even moves ending at `to` (at least one), release
// at `to`. `betweenSteps` runs after the press and after every move.
void drag(int id, const engine::Vec2& from, const engine::Vec2& to, int steps,
          const std::function<void()>& betweenSteps = {});
// Lifts where the finger last was.
void release(int id);
void release(int id, const engine::Vec2& point);
void cancel(int id);

// Several fingers in one event.
void press(const std::vector<Finger>& fingers);
void move(const std::vector<Finger>& fingers);
void release(const std::vector<Finger>& fingers);

// One press and release of the device key.
void pressBack();
void pressMenu();

}  // namespace carnival::test
