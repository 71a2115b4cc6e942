/*
 * Keeps each point twice, as the start of one line and the end of the line before, so changes to
 * points go through setPoints, which rebuilds both.
 */
#include "game/common/MulPolygon.h"

bool MulPolygon::setPoints(const engine::Vec2* points, int n) {
  if (n < 0 || n > kMaxPoints || (n > 0 && !points)) return false;
  for (Line& line : lines) line = Line{};
  count = n;
  for (int i = 0; i < n; ++i) {
    lines[i].start = points[i];
    lines[i].end = points[(i + 1) % n];
  }
  return true;
}

int MulPolygon::getPoints(engine::Vec2 out[kMaxPoints]) const {
  const int n = count < 0 ? 0 : (count > kMaxPoints ? kMaxPoints : count);
  for (int i = 0; i < n; ++i) out[i] = lines[i].start;
  return n;
}

void MulPolygon::mapPoints(const std::function<engine::Vec2(const engine::Vec2&)>& map) {
  engine::Vec2 points[kMaxPoints];
  const int n = getPoints(points);
  for (int i = 0; i < n; ++i) points[i] = map(points[i]);
  setPoints(points, n);
}

MulPolygon* MulPolygon::copy() const {
  auto* polygon = new MulPolygon(*this);
  polygon->next = nullptr;
  return polygon;
}
