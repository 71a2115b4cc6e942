/*
 * Supplies the default item source: without an override, the request goes straight back to the
 * bar, and a null bar yields an empty list.
 */
#include "game/common/ScrollBaseLayerDelegate.h"

#include "game/common/ScrollBaseLayer.h"

ScrollBaseLayerDelegate::~ScrollBaseLayerDelegate() = default;

VHScrollItem::Items ScrollBaseLayerDelegate::getScrollItems(ScrollBaseLayer* bar, const std::string& category) {
  return bar ? bar->getScrollItems(category) : VHScrollItem::Items();
}
