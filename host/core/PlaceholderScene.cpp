/*
 * Builds flat colour layers from the visible area as it is at creation, then moves just the
 * marker. Touches that begin and touches that move go through the same method, which centres the
 * marker on the finger and shows it.
 */
#include "host/core/PlaceholderScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"

namespace carnival::host {

const engine::Color4B PlaceholderScene::kBackdrop(38, 70, 83, 255);
const engine::Color4B PlaceholderScene::kPanel(233, 196, 106, 255);
const engine::Color4B PlaceholderScene::kMarker(231, 111, 81, 255);

PlaceholderScene* PlaceholderScene::create() { return engine::createObject<PlaceholderScene>(); }

bool PlaceholderScene::init() {
  if (!Scene::init()) return false;
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 origin = director->getVisibleOrigin();
  engine::Size visible = director->getVisibleSize();

  auto* backdrop = engine::LayerColor::create(kBackdrop, visible.width, visible.height);
  backdrop->setPosition(origin);
  addChild(backdrop);

  engine::Size panel(visible.width * 0.4f, visible.height * 0.4f);
  auto* middle = engine::LayerColor::create(kPanel, panel.width, panel.height);
  // Half of what the panel leaves free goes on either side: a visible width of 1000 gives a panel
  // of 400 that starts 300 from the origin.
  middle->setPosition(origin.x + (visible.width - panel.width) / 2, origin.y + (visible.height - panel.height) / 2);
  addChild(middle);

  m_marker = engine::LayerColor::create(kMarker, kMarkerSide, kMarkerSide);
  m_marker->setVisible(false);
  addChild(m_marker);

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    showMarker(touch->getLocation());
    // Claiming the touch is what makes its moves arrive at onTouchMoved.
    return true;
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { showMarker(touch->getLocation()); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void PlaceholderScene::showMarker(const engine::Vec2& location) {
  // The position is the layer's lower left corner, so a touch at (100, 60) puts it at (80, 40).
  m_marker->setPosition(location.x - kMarkerSide / 2, location.y - kMarkerSide / 2);
  m_marker->setVisible(true);
}

}  // namespace carnival::host
