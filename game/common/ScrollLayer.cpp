/*
 * Makes a one-level bar and loads its category only once init has succeeded; a bar that fails is
 * deleted.
 */
#include "game/common/ScrollLayer.h"

ScrollLayer* ScrollLayer::create(_eDirection side, const std::string& category, engine::Node* parent) {
  auto* bar = new (std::nothrow) ScrollLayer();
  if (!bar || !bar->init(1, side, parent)) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  bar->loadItemsWithCategory(category);
  return bar;
}

ScrollLayer::~ScrollLayer() = default;
