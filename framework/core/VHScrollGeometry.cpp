/*
 * Turns lengths, offsets and drag distances along one axis into page numbers, bounds and rest
 * positions. Nothing is kept between calls, so a result depends on the arguments alone. Horizontal
 * content advances towards smaller x and vertical content towards larger y, which is why the two
 * bounds functions mirror each other and pageTurn swaps its answers.
 */
#include "framework/core/VHScrollGeometry.h"

#include <algorithm>
#include <cmath>

namespace VHScrollGeometry {

float pageCount(float contentLength, float viewLength) {
  // Written as a negation so that a NaN length gives 0 pages too, like zero and negative ones.
  if (!(viewLength > 0)) return 0;
  float pages = contentLength / viewLength;
  float whole = std::floor(pages);
  // With a view of 500, content of 1020 (2.04) makes 2 pages and 1030 (2.06) makes 3.
  return pages - whole > kPageRemainder ? whole + 1 : whole;
}

Bounds horizontalBounds(float firstPageX, float contentWidth, float scrollWidth, float firstSpace, float lastSpace) {
  Bounds b;
  // Content 900 in a view of 300 from 0 reaches down to -600. For content shorter than the view,
  // min keeps the first-page position, so the range does not turn inside out.
  b.minimum = std::min(firstPageX, firstPageX - (contentWidth - scrollWidth)) - lastSpace;
  b.maximum = firstPageX + firstSpace;
  return b;
}

Bounds verticalBounds(float firstPageY, float contentHeight, float scrollHeight, float firstSpace, float lastSpace) {
  Bounds b;
  b.minimum = firstPageY - firstSpace;
  b.maximum = std::max(firstPageY, firstPageY + contentHeight - scrollHeight) + lastSpace;
  return b;
}

float pageFromOffset(float offset, float viewLength, float pageCount) {
  float page = viewLength != 0 ? offset / viewLength : 0;
  return page >= pageCount ? pageCount - 1 : page;
}

PageSpan pageItems(const std::vector<float>& extents, float spacing, float scale, float viewLength, float page) {
  PageSpan span;
  if (extents.empty()) return span;
  float pageStart = viewLength * page;
  float pageEnd = viewLength * (page + 1) - 1;
  float withSpacing = 0;
  float withoutSpacing = 0;
  for (size_t i = 0; i < extents.size(); ++i) {
    float slot = (extents[i] + spacing) * scale;
    withSpacing += slot;
    withoutSpacing += extents[i] * scale;
    // Four items of 50, no spacing, scale 1, view 100, page 1: the third item ends at 150, 50 past
    // the page start and over half its length, so first is 2 and start is 100. The fourth reaches
    // 199, so last is 3.
    if (span.first == -1 && withoutSpacing - pageStart > extents[i] * scale / 2) {
      span.first = static_cast<int>(i);
      span.hasStart = true;
      span.start = withSpacing - slot;
    }
    if (withSpacing >= pageEnd) {
      span.last = static_cast<int>(i);
      return span;
    }
  }
  span.last = static_cast<int>(extents.size()) - 1;
  return span;
}

std::vector<float> adoptedSlots(const std::vector<Child>& children, float firstStart) {
  std::vector<float> slots;
  const Child* previous = nullptr;
  for (size_t i = 0; i < children.size(); ++i) {
    const Child& c = children[i];
    if (!c.item) continue;
    float start = previous ? (previous->end + c.begin) / 2 : firstStart;
    float end = i + 1 < children.size() ? (c.end + children[i + 1].begin) / 2 : c.end;
    slots.push_back(end - start);
    // Children that are not items never become previous. Items at 0–10 and 20–30 with another
    // child at 14–16 between them get slots 0–12 and 15–30, which do not touch.
    previous = &c;
  }
  return slots;
}

// The further out the content already is, the less a step moves it: 50 beyond an edge, a step of
// 10 moves it 5. On false, damped is left unwritten.
bool rubberBand(float current, float step, float minimum, float maximum, float* damped) {
  float edge;
  if (current < minimum)
    edge = minimum;
  else if (current > maximum)
    edge = maximum;
  else
    return false;
  *damped = current + step * kRubberBand / (std::fabs(current - edge) + kRubberBand);
  return true;
}

PageTurn pageTurn(bool horizontal, float distance) {
  if (distance < -kPageTurnDistance) return horizontal ? PageTurn::kNext : PageTurn::kPrevious;
  if (distance > kPageTurnDistance) return horizontal ? PageTurn::kPrevious : PageTurn::kNext;
  return PageTurn::kStay;
}

Settle settleFree(float current, float distance, int64_t ms, float minimum, float maximum) {
  Settle s;
  // The lower time limit also keeps zero out of the division below.
  if (ms >= kFlickMinMs && ms <= kFlickMaxMs && std::fabs(distance) > kFlickDistance) {
    float target = current + distance * static_cast<float>(kFlickThrowMs / ms);
    s.animate = true;
    s.seconds = kThrowSeconds;
    if (target < minimum) {
      // The rest point is the edge however far the throw would go: with a minimum of -600, a
      // target of -900 overshoots to -650 and rests at -600.
      s.rest = minimum;
      s.overshoot = true;
      s.overshootPoint = minimum - kOvershoot;
    } else if (target > maximum) {
      s.rest = maximum;
      s.overshoot = true;
      s.overshootPoint = maximum + kOvershoot;
    } else {
      s.rest = target;
    }
    return s;
  }
  if (current < minimum || current > maximum) {
    s.animate = true;
    s.rest = current < minimum ? minimum : maximum;
    s.seconds = kSnapBackSeconds;
  } else {
    s.rest = current;
  }
  return s;
}

engine::Rect limitRect(bool horizontal, const Bounds& bounds, float after, float before) {
  // Bounds -600 to 0 with before 20 and after 30 give a start of -620 and a length of 650, ending
  // at 30.
  float from = bounds.minimum - before;
  float length = bounds.maximum - bounds.minimum + before + after;
  if (horizontal) return engine::Rect(from, -kLimitAcross, length, 2 * kLimitAcross);
  return engine::Rect(-kLimitAcross, from, 2 * kLimitAcross, length);
}

}  // namespace VHScrollGeometry
