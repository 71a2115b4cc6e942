/*
 * Sizes two opaque strips from the width left over beside the play frame and pins each to its own
 * window edge.
 */
#include "app/WhiteSideBars.h"

#include "app/Common.h"
#include "engine/LayerColor.h"

void addWhiteSideBars(engine::Node* parent, const engine::Size& winSize) {
  if (!parent || !Common::isWideScreenSize(winSize)) return;
  // Half of the excess width: a wide window of 1663 against the 1363 frame gives bars of 150.
  const float width = (winSize.width - Common::kPlayFrameWidth) * 0.5f;
  const engine::Color4B white(255, 255, 255, 255);
  engine::LayerColor* left = engine::LayerColor::create(white, width, winSize.height);
  engine::LayerColor* right = engine::LayerColor::create(white, width, winSize.height);
  // Both or neither: nothing joins the parent unless both bars were made.
  if (!left || !right) return;
  // Anchor-point positioning, so each bar is placed by its outer corner.
  left->setIgnoreAnchorPointForPosition(false);
  left->setAnchorPoint(engine::Vec2(0, 0));
  left->setPosition(engine::Vec2(0, 0));
  right->setIgnoreAnchorPointForPosition(false);
  right->setAnchorPoint(engine::Vec2(1, 0));
  right->setPosition(engine::Vec2(winSize.width, 0));
  parent->addChild(left, kWhiteSideBarZOrder);
  parent->addChild(right, kWhiteSideBarZOrder);
}
