// Bézier path files: property lists of cubic curves, read into sampled
// points or into actions that move a node along each curve. Nothing is
// cached: every call reads and parses the file again.
#include <cmath>
#include <string>
#include <vector>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"

namespace {
// More points than any screen path needs; a longer estimate means a broken
// file (or an infinite length), not a path.
constexpr float kMaxPointsPerSegment = 10000;

using Records = std::vector<VHUtils::BezierPoint>;
using IndexLists = std::vector<std::vector<int>>;

// A missing key yields one shared empty vector, so callers can loop without a check. Otherwise the
// result points into plist and must not outlive it.
const engine::ValueVector& arrayOf(const engine::ValueMap& plist, const char* key) {
  static const engine::ValueVector empty;
  auto it = plist.find(key);
  return it == plist.end() ? empty : it->second.asValueVector();
}

// parsePositionString leaves x and y alone when the text has no comma, so the zeros set here are
// what a malformed or empty part reads as.
engine::Vec2 position(const std::string& text) {
  float x = 0, y = 0;
  VHUtils::parsePositionString(text, x, y);
  return engine::Vec2(x, y);
}

// "anchor|incoming|outgoing"; a missing part reads (0, 0).
Records readRecords(const engine::ValueMap& plist) {
  Records records;
  for (const engine::Value& item : arrayOf(plist, "points")) {
    std::string text = item.asString();
    size_t first = text.find('|');
    size_t second = first == std::string::npos ? std::string::npos : text.find('|', first + 1);
    VHUtils::BezierPoint record;
    // With no bar, first is npos and substr takes the whole text as the anchor.
    // "{10,20}|{5,20}|{15,20}" gives anchor (10, 20), incoming (5, 20) and outgoing (15, 20).
    record.anchor = position(text.substr(0, first));
    if (first != std::string::npos) {
      record.incoming =
          position(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    }
    if (second != std::string::npos) record.outgoing = position(text.substr(second + 1));
    // A malformed entry still adds a record. The curves refer to points by position, so dropping
    // one would shift every later index.
    records.push_back(record);
  }
  return records;
}

IndexLists readCurves(const engine::ValueMap& plist) {
  IndexLists curves;
  for (const engine::Value& item : arrayOf(plist, "curves")) {
    std::vector<int> indices;
    VHUtils::parseIntString(item.asString().c_str(), indices);
    // An entry without numbers still adds an empty list, which keeps the result in step with the
    // plist's "curves" array.
    curves.push_back(std::move(indices));
  }
  return curves;
}

// No name gives an empty map, which the readers turn into an empty result rather than an error.
engine::ValueMap readFile(const char* path) {
  if (!path || !*path) {
    vhlog::warn("Bezier path: no file name");
    return engine::ValueMap();
  }
  return engine::FileUtils::getInstance()->getValueMapFromFile(path);
}

void logSkipped(int skipped, const char* what) {
  if (skipped > 0) {
    vhlog::warn("Bezier path: %d index(es) outside the points skipped (%s)", skipped, what);
  }
}

// Cubic Bernstein form: the four weights add up to 1, t = 0 gives p0 and t = 1 gives p3. At t =
// 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
engine::Vec2 bezierAt(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                      float t) {
  float u = 1 - t;
  float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return engine::Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

}  // namespace

VHUtils::BezierCurves VHUtils::preReadBezierPlist(const char* path) { return preReadBezierPlist(readFile(path)); }

// Resolves each curve's indexes into copies of the records, so the result no longer depends on
// plist. A bad index is left out and its neighbours become adjacent; the curve itself stays in the
// result even if it ends up empty.
VHUtils::BezierCurves VHUtils::preReadBezierPlist(const engine::ValueMap& plist) {
  Records records = readRecords(plist);
  BezierCurves curves;
  int skipped = 0;
  for (const std::vector<int>& indices : readCurves(plist)) {
    std::vector<BezierPoint> curve;
    for (int index : indices) {
      if (index < 0 || static_cast<size_t>(index) >= records.size()) {
        ++skipped;
        continue;
      }
      curve.push_back(records[static_cast<size_t>(index)]);
    }
    curves.push_back(std::move(curve));
  }
  logSkipped(skipped, "curve records");
  return curves;
}

// Appends points to out without clearing it, evenly spaced in t rather than in distance, and
// leaves out p3. For a straight 100 unit segment with its handles at the thirds, 10 samples
// measure about 90; spacing 20 then gives 4.5, cut to 4 points at t = 0, 0.25, 0.5 and 0.75.
void VHUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& p1,
                             const engine::Vec2& p2, const engine::Vec2& p3, int spacing, int samples) {
  // One sample would only measure t = 0 and find no length; zero would divide by zero in the step
  // below.
  const int n = samples < 2 ? 2 : samples;
  // The estimate follows the curve from t = 0 to t = (n - 1) / n.
  float length = 0;
  engine::Vec2 previous = bezierAt(p0, p1, p2, p3, 0);
  float t = 0;
  for (int i = 0; i < n; ++i, t += 1.0f / static_cast<float>(n)) {
    engine::Vec2 point = bezierAt(p0, p1, p2, p3, t);
    length += point.distance(previous);
    previous = point;
  }
  const float steps = length / static_cast<float>(spacing > 0 ? spacing : 1);
  // Written as a negated "less than" so that a NaN length is caught too; converting NaN, infinity
  // or a huge value to int is undefined. The caller carries on with its next segment.
  if (!(steps < kMaxPointsPerSegment)) {
    vhlog::warn("Bezier path: a segment of length %g skipped", length);
    return;
  }
  // A segment shorter than the spacing gives 0 and adds nothing, not even its start point.
  const int count = static_cast<int>(steps);
  t = 0;
  for (int i = 0; i < count; ++i, t += 1.0f / static_cast<float>(count)) out.push_back(bezierAt(p0, p1, p2, p3, t));
}

VHUtils::BezierPointLists VHUtils::readBezierPonitsFromPlist(const char* path, int spacing, int samples) {
  return readBezierPonitsFromPlist(readFile(path), spacing, samples);
}

// Takes the curves from preReadBezierPlist and samples each pair of neighbouring records into one
// point list per curve. A curve with fewer than two records has no segment and yields an empty
// list.
VHUtils::BezierPointLists VHUtils::readBezierPonitsFromPlist(const engine::ValueMap& plist, int spacing, int samples) {
  BezierPointLists lists;
  for (const std::vector<BezierPoint>& curve : preReadBezierPlist(plist)) {
    std::vector<engine::Vec2> points;
    if (curve.size() >= 2) {
      for (size_t k = 0; k + 1 < curve.size(); ++k) {
        // A segment leaves a record by its outgoing handle and reaches the next one by that
        // record's incoming handle.
        getPointVector(points, curve[k].anchor, curve[k].outgoing, curve[k + 1].incoming, curve[k + 1].anchor, spacing,
                       samples);
      }
      // Each segment stops short of its end, which is where the next one starts. The last has no
      // successor, so its end anchor is added here.
      points.push_back(curve.back().anchor);
    }
    lists.push_back(std::move(points));
  }
  return lists;
}

VHUtils::BezierActionLists VHUtils::readBezierActionPlist(const char* path, float segmentDuration, bool closeLoop) {
  return readBezierActionPlist(readFile(path), segmentDuration, closeLoop);
}

// Builds one action list per curve: the first usable index places the node, later ones move it.
// Indexes 0, 1, 2 give a placement at record 0, a move to record 1 and a move to record 2, or back
// to record 0 if closeLoop is set. Every move takes segmentDuration, whatever its length.
VHUtils::BezierActionLists VHUtils::readBezierActionPlist(const engine::ValueMap& plist, float segmentDuration,
                                                          bool closeLoop) {
  const Records records = readRecords(plist);
  const size_t count = records.size();
  BezierActionLists lists;
  int skipped = 0;
  for (const std::vector<int>& indices : readCurves(plist)) {
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> actions;
    for (size_t i = 0; i < indices.size(); ++i) {
      const int index = indices[i];
      // Depends on the actions made so far, not on i, so bad indexes at the front are passed over
      // until one can be placed.
      const bool placed = !actions.empty();
      // A move's first control point is the handle of the record before its
      // target, so record 0 can only be a placement.
      const bool inRange = index >= 0 && static_cast<size_t>(index) < count;
      if (placed && closeLoop && i + 1 == indices.size()) {
        // The closing move goes back to the first record whatever the last
        // index says.
        engine::BezierConfig config;
        // records can't be empty here, because placed needs an earlier index in range. front() and
        // back() are the ends of the whole "points" array, not of this curve's index list.
        config.endPosition = records.front().anchor;
        config.controlPoint_1 = records.back().outgoing;
        config.controlPoint_2 = records.front().incoming;
        actions.emplace_back(engine::BezierTo::create(segmentDuration, config));
      } else if (!placed && inRange) {
        actions.emplace_back(engine::Place::create(records[static_cast<size_t>(index)].anchor));
      } else if (placed && inRange && index >= 1) {
        engine::BezierConfig config;
        config.endPosition = records[static_cast<size_t>(index)].anchor;
        // The handle comes from the record just before the target in "points", not from the
        // previous index in the curve. For indexes 0, 3 the move to record 3 starts with the
        // outgoing handle of record 2.
        config.controlPoint_1 = records[static_cast<size_t>(index) - 1].outgoing;
        config.controlPoint_2 = records[static_cast<size_t>(index)].incoming;
        actions.emplace_back(engine::BezierTo::create(segmentDuration, config));
      } else {
        // Index 0 after the placement also ends up here, unless it is the closing entry of a loop.
        ++skipped;
      }
    }
    lists.push_back(std::move(actions));
  }
  logSkipped(skipped, "curve actions");
  return lists;
}
