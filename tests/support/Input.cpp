/*
 * Turns simple finger and key calls into events on the current TouchInput, which is looked up on
 * every call, so no pointer outlives a test's director.
 */
#include "support/Input.h"

namespace carnival::test {

using engine::TouchInput;
using engine::Vec2;

namespace {
TouchInput& input() { return *TouchInput::current(); }
}  // namespace

void tap(const Vec2& point) {
  // A free id keeps the tap apart from fingers a test is already holding down.
  int id = input().freeId();
  press(id, point);
  release(id, point);
}

void press(int id, const Vec2& point) { input().touchBegan(id, point); }
void move(int id, const Vec2& point) { input().touchMoved(id, point); }
void release(int id) { input().touchEnded(id); }
void release(int id, const Vec2& point) { input().touchEnded(id, point); }
void cancel(int id) { input().touchCancelled(id); }

void drag(int id, const Vec2& from, const Vec2& to, int steps, const std::function<void()>& betweenSteps) {
  // Also keeps the division below away from zero.
  if (steps < 1) steps = 1;
  press(id, from);
  if (betweenSteps) betweenSteps();
  for (int i = 1; i <= steps; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(steps);
    // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100; the last uses `to` itself,
    // so rounding cannot miss it.
    move(id, i == steps ? to : from + (to - from) * f);
    if (betweenSteps) betweenSteps();
  }
  release(id, to);
}

void press(const std::vector<Finger>& fingers) { input().touchesBegan(fingers); }
void move(const std::vector<Finger>& fingers) { input().touchesMoved(fingers); }
void release(const std::vector<Finger>& fingers) { input().touchesEnded(fingers); }

void pressBack() { input().pressBack(); }
void pressMenu() { input().pressMenu(); }

}  // namespace carnival::test
