#pragma once
// Lets an owner supply the scroll items of a category in place of the item
// picker bar's own. The bar does not own its delegate.
#include <string>

#include "framework/core/VHScrollItem.h"

class ScrollBaseLayer;

class ScrollBaseLayerDelegate {
 public:
  virtual ~ScrollBaseLayerDelegate();
  // The default builds them as the bar does (ScrollBaseLayer::getScrollItems).
  virtual VHScrollItem::Items getScrollItems(ScrollBaseLayer* bar, const std::string& category);
};
