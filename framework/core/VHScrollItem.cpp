/*
 * Builds scroll entries that pair a mixin with its slot size; the file-list form loads sprites,
 * measures them after scaling and wraps them through the single-item form.
 */
#include "framework/core/VHScrollItem.h"

#include "bridge/VHLog.h"
#include "engine/Node.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSprite.h"

VHScrollItem* VHScrollItem::create(VHBase* content, float width, float height) {
  return engine::createObject<VHScrollItem>(content, width, height);
}

VHScrollItem::Items VHScrollItem::create(const std::vector<std::string>& files, float x, float y, float scale) {
  Items items;
  for (size_t i = 0; i < files.size(); ++i) {
    VHSprite* sprite = VHSprite::create(files[i].c_str(), true);
    if (!sprite) {
      vhlog::error("VHScrollItem: cannot load \"%s\"", files[i].c_str());
      continue;
    }
    // The tag follows the place in files, not in the returned list: if the second of three files
    // fails, the two items carry tags 0 and 2.
    sprite->setTag(static_cast<int>(i));
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    engine::Size size = sprite->getContentScaleSize();
    items.emplace_back(create(sprite, size.width, size.height));
  }
  return items;
}

bool VHScrollItem::init(VHBase* content, float width, float height) {
  if (!content) return false;
  m_content = content;
  m_width = width;
  m_height = height;
  return true;
}

engine::Node* VHScrollItem::getContentNode() const { return m_content ? m_content->nodeInstance() : nullptr; }
