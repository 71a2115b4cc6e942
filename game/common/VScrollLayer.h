#pragma once
// The vertical list of framed item icons inside every item picker bar. On
// top of the framework's vertical scroll view it lays its items out again
// from the top of the view and takes an item out or puts it back with a
// short animation: the item fades (0.15 s out, 0.3 s in) while the others
// glide (0.3 s) to close the gap or make room.
//
// Ownership: as the scroll view's (the list holds its listed items, their
// frames are its children). An item taken out is dropped from the list but
// its frame stays a hidden child until the list is filled again; an item
// inserted is held by the list from then on. The done callbacks are held by
// the list's pending delayed calls and die with the list. Engine thread
// only.
#include <functional>

#include "framework/core/VHScrollLayer.h"

class VScrollLayer : public VHVScrollLayer {
 public:
  using Done = std::function<void(VHScrollLayer*)>;

  static constexpr float kFadeOutSeconds = 0.15f;
  static constexpr float kGlideSeconds = 0.3f;

  // Autoreleased; null when the layer cannot initialise.
  static VScrollLayer* create() { return engine::createObject<VScrollLayer>(); }

  // Lays the items out from the top of the view rectangle down, each its
  // height times its y scale plus the spacing below the one before; only y
  // changes. Every item becomes visible, opaque and enabled: at once, or
  // gliding and fading over 0.3 s when `animated`, except item `index`
  // (-1: none), which takes its place at once. Each item's tag becomes its
  // index and its saved position its new place.
  void refreshCoordinate(bool animated, int index);
  // Fades the item out (0.15 s) and hides it, disabled. With `takeOut` it
  // also leaves the list, the rest close the gap (gliding, or at once), and
  // 0.3 s later the content length is recomputed and `done` runs. Without
  // `takeOut` the hidden item keeps its place and `done` never runs.
  void removeItem(VHScrollItem* item, bool animated, bool takeOut, const Done& done);
  // Puts the item at `index` (clamped: past the end appends, negative puts
  // it first) unless it is listed already, moves its frame under the list
  // keeping its place on screen, fades it in there while the items after it
  // glide down, and 0.3 s later recomputes the content length and runs
  // `done`. A null item is refused (one log line).
  void insertItem(int index, VHScrollItem* item, const Done& done);

 private:
  // Recomputes the content length and runs `done`, 0.3 s from now.
  void finishLater(const Done& done);
};
