#pragma once
// The arithmetic of the scroll views, apart from any node: page counts,
// bounds, the pages' first and last items, the slots of adopted children,
// the rubber band, page turns and the free-mode settle after a drag.
//
// Everything works on one axis. "Along" means x for a horizontal view and
// y for a vertical one; lengths are scaled extents unless a name says
// otherwise. Pure functions, any thread.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace VHScrollGeometry {

// The tag of every settle, flick and page animation of a view.
constexpr int kActionTag = 3101;
// A drag end further than this turns a page (exactly this far does not).
constexpr float kPageTurnDistance = 100.0f;
// A flick is longer than this...
constexpr float kFlickDistance = 30.0f;
// ...and lasts 1 to 299 ms; it throws the content by distance × (200 / ms).
constexpr int64_t kFlickMinMs = 1;
constexpr int64_t kFlickMaxMs = 299;
constexpr int64_t kFlickThrowMs = 200;
// A throw past either end overshoots by this much before springing back.
constexpr float kOvershoot = 50.0f;
// Beyond either end a finger step moves the content by step × 50 / (d + 50).
constexpr float kRubberBand = 50.0f;
constexpr float kPageSeconds = 0.3f;
constexpr float kThrowSeconds = 0.3f;
constexpr float kOvershootSeconds = 0.1f;
constexpr float kSnapBackSeconds = 0.2f;
constexpr float kResumeSeconds = 0.1f;
// A rest beyond this fraction of a view length starts a page of its own.
constexpr float kPageRemainder = 0.05f;
// The limit rectangle spans this far either side across the axis.
constexpr float kLimitAcross = 10000.0f;

// ⌊L / V⌋, plus one when the rest of L / V is above 0.05.
float pageCount(float contentLength, float viewLength);

struct Bounds {
  float minimum = 0;
  float maximum = 0;
};
// `firstPage` is the view's position showing its first page; the spaces
// give extra room before the first and after the last item.
Bounds horizontalBounds(float firstPageX, float contentWidth, float scrollWidth, float firstSpace, float lastSpace);
Bounds verticalBounds(float firstPageY, float contentHeight, float scrollHeight, float firstSpace, float lastSpace);

// The page a position shows, from its offset from the first-page position
// along the content's direction; capped at pageCount − 1, with no lower
// limit and no rounding.
float pageFromOffset(float offset, float viewLength, float pageCount);

// What a page holds. `start` is the content offset (scaled) of the first
// item's slot; it is valid only with `hasStart`.
struct PageSpan {
  int first = -1;
  int last = -1;
  bool hasStart = false;
  float start = 0;
};
// `extents` are the items' unscaled slot lengths along the axis. The first
// item is the first whose (spacing-free) end lies more than half its
// length beyond the page start; the last is the first whose end, spacing
// included, reaches the page end (or the last item).
PageSpan pageItems(const std::vector<float>& extents, float spacing, float scale, float viewLength, float page);

// One child in the order a view adopts them: its extent along the axis in
// content order (for a vertical view, top and bottom negated, so that
// `begin` < `end` still reads "earlier, later"). Only items get slots, but
// every child counts as the next neighbour of the item before it.
struct Child {
  float begin = 0;
  float end = 0;
  bool item = false;
};
// The slot of every item (in child order, items only): from the first
// item's `firstStart` or halfway from the previous item's end, to halfway
// towards the next child's begin or the item's own end when it is the
// last child.
std::vector<float> adoptedSlots(const std::vector<Child>& children, float firstStart);

// The coordinate a drag step moves the content to beyond either end, or
// false when `current` lies within the bounds (the step then stands).
bool rubberBand(float current, float step, float minimum, float maximum, float* damped);

enum class PageTurn { kStay, kNext, kPrevious };
// A horizontal view turns on to the next page when dragged left, a
// vertical one when dragged up.
PageTurn pageTurn(bool horizontal, float distance);

// The free-mode settle after a drag of `distance` over `ms`.
struct Settle {
  // False: the content rests where it is; report the stop at once.
  bool animate = false;
  float rest = 0;
  bool overshoot = false;
  float overshootPoint = 0;
  // The length of the move to the rest point.
  float seconds = 0;
};
Settle settleFree(float current, float distance, int64_t ms, float minimum, float maximum);

// The move-able rectangle of a limited view: the axis from minimum − before
// to maximum + after, the other axis ±10000.
engine::Rect limitRect(bool horizontal, const Bounds& bounds, float after, float before);

}  // namespace VHScrollGeometry
