#pragma once
// A page indicator: a row of equal slot pictures with one marker picture
// over the selected slot. A paged scroll view keeps it in step with its
// page (VHScrollLayer::setPageChangedTrackbar). Positioned by its centre.
//
// Ownership: the bar owns its sprites (children: the marker at z 1, tag
// −1; slot i at z 0, tag i). File names are copied. Engine thread only.
#include <string>

#include "framework/core/VHLayer.h"

class VHSprite;

class VHTrackBar : public VHLayer {
 public:
  // Autoreleased; null when the layer cannot be initialised.
  static VHTrackBar* create() { return engine::createObject<VHTrackBar>(); }
  // The layer's initialiser, then anchored at its centre for positioning.
  bool init() override;

  // Stores the files, scale and gap and rebuilds the sprites.
  void setSpriteFile(const char* slotFile, const char* markerFile, float scale, float gap);
  // For n above 0: n slots, rebuilt, then index 1 selected (so a bar of one
  // slot shows no marker). Nothing for n of 0 or less.
  void setCount(int n);
  int getCount() const { return m_count; }
  int getSelectedIndex() const { return m_selectedIndex; }
  // Puts the marker on slot `index` and hides that slot (a bar whose marker
  // picture is missing keeps the slot shown); an index outside the slots,
  // or a bar without sprites, changes nothing.
  void setSelectIndex(int index);
  // Rebuilds the marker (hidden) and the slots, spaced by the marker's
  // width plus the gap. Keeps the selected index.
  void recreateSprites();
  // A bar with the same files, count, scale, gap and selection; both flags
  // are ignored (callbacks and switches are always copied).
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

  const std::string& getSlotFile() const { return m_slotFile; }
  const std::string& getMarkerFile() const { return m_markerFile; }
  VHSprite* getMarker() const { return m_marker; }

 private:
  VHSprite* makePicture(const std::string& file) const;

  int m_selectedIndex = -1;
  int m_count = 0;
  std::string m_slotFile;
  std::string m_markerFile;
  bool m_hasSlotFile = false;
  float m_scale = 1.0f;
  float m_gap = 0;
  // A child; null without a marker picture.
  VHSprite* m_marker = nullptr;
};
