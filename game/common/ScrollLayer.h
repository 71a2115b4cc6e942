#pragma once
// The one-level item picker bar: the items of one fixed category, loaded
// when the bar is made (see ScrollBaseLayer for everything it does).
#include <string>

#include "game/common/ScrollBaseLayer.h"

class ScrollLayer : public ScrollBaseLayer {
 public:
  // Builds the bar on `side`, adds it to `parent` and loads `category`.
  // Autoreleased; null when the bar cannot initialise.
  static ScrollLayer* create(_eDirection side, const std::string& category, engine::Node* parent);

  ~ScrollLayer() override;
};
