/*
 * Lays out a row of slot sprites and moves one marker sprite over the selected slot, which is
 * hidden meanwhile. Changes of files or count rebuild all children; slots are later found by their
 * tag, which is their index.
 */
#include "framework/core/VHTrackBar.h"

#include "bridge/VHLog.h"
#include "framework/core/VHSprite.h"

namespace {
// Below 0, so it can never equal a slot's index.
constexpr int kMarkerTag = -1;
}  // namespace

bool VHTrackBar::init() {
  if (!VHLayer::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

void VHTrackBar::setSpriteFile(const char* slotFile, const char* markerFile, float scale, float gap) {
  m_hasSlotFile = slotFile != nullptr;
  m_slotFile = slotFile ? slotFile : "";
  m_markerFile = markerFile ? markerFile : "";
  m_scale = scale;
  m_gap = gap;
  recreateSprites();
}

void VHTrackBar::setCount(int n) {
  if (n <= 0) return;
  m_count = n;
  recreateSprites();
  setSelectIndex(1);
}

VHSprite* VHTrackBar::makePicture(const std::string& file) const {
  VHSprite* sprite = file.empty() ? nullptr : VHSprite::create(file.c_str(), true);
  if (!sprite) {
    vhlog::error("VHTrackBar: cannot load \"%s\"", file.c_str());
    return nullptr;
  }
  sprite->setScale(m_scale);
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  return sprite;
}

void VHTrackBar::recreateSprites() {
  removeAllChildrenWithCleanup(true);
  // The old marker went with the children, so the pointer must not outlive them.
  m_marker = nullptr;
  if (m_count < 1 || !m_hasSlotFile) return;

  // Without a marker picture the slots are spaced by their own width and
  // stay shown when selected (nothing would stand in for them).
  m_marker = makePicture(m_markerFile);
  engine::Size cell;
  if (m_marker) {
    m_marker->setVisible(false);
    addChild(m_marker, 1, kMarkerTag);
    cell = m_marker->getBoundingBox().size;
  }
  for (int i = 0; i < m_count; ++i) {
    VHSprite* slot = makePicture(m_slotFile);
    // A slot that fails to load leaves its place empty; the others keep their positions and tags.
    if (!slot) continue;
    if (!m_marker && cell.width == 0 && cell.height == 0) cell = slot->getBoundingBox().size;
    slot->setPosition(i * (cell.width + m_gap), 0);
    addChild(slot, 0, i);
  }
  // Five slots with a 20 wide cell and gap 10 give 5 * 20 + 4 * 10 = 140. The cell is a bounding
  // box, so the scale is already in it.
  setContentSize(engine::Size(m_count * cell.width + (m_count - 1) * m_gap, cell.height));
}

void VHTrackBar::setSelectIndex(int index) {
  if (getChildrenCount() == 0 || index < 0 || index >= m_count) return;
  // The old slot is shown before the new one is hidden, so selecting the same index again still
  // ends with it hidden.
  if (m_selectedIndex >= 0)
    if (engine::Node* old = getChildByTag(m_selectedIndex)) old->setVisible(true);
  engine::Node* slot = getChildByTag(index);
  if (m_marker && slot) {
    m_marker->setVisible(true);
    m_marker->setPosition(slot->getPosition());
  }
  m_selectedIndex = index;
  if (slot && m_marker) slot->setVisible(false);
}

VHBase* VHTrackBar::clone(bool, bool) {
  VHTrackBar* copy = create();
  if (!copy) return nullptr;
  VHBase::copyProperties(this, copy, true);
  copy->m_hasSlotFile = m_hasSlotFile;
  copy->m_slotFile = m_slotFile;
  copy->m_markerFile = m_markerFile;
  copy->m_count = m_count;
  copy->m_scale = m_scale;
  copy->m_gap = m_gap;
  // Needs the fields above. The selection follows, because a rebuild leaves the marker hidden; an
  // index of -1 is ignored there.
  copy->recreateSprites();
  copy->setSelectIndex(m_selectedIndex);
  return copy;
}
