/*
 * Opens the parade float past its dialogue and puts things on it by category and item number. Its
 * picker() answers the bar of P005, through which the inherited category, icon and drop helpers
 * work on this scene too.
 */
#include "ParadeFixture.h"

#include <cmath>

#include "app/KXActionHelper.h"
#include "framework/core/VHSprite.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/P005.h"
#include "support/Input.h"

namespace carnival::test {

using engine::Vec2;

// The base's reset is kept because this one replaces it for the whole fixture.
void ParadeFixture::resetRunValues() {
  DressFixture::resetRunValues();
  P005::resetForTests();
}

ScrollDoubleLayer* ParadeFixture::picker() const { return parade() ? parade()->scrollMenu : nullptr; }

P005* ParadeFixture::openParade() {
  if (!openScene(GameNumber::P005)) return nullptr;
  EXPECT_TRUE(skipDialogue());
  // The bar slides in 1.0 s after the dialogue, for 0.6 s; the first
  // category's list then shows its scroll demonstration.
  advance(2.0);
  if (ScrollDoubleLayer* bar = picker()) {
    VScrollLayer* list = bar->getItemList();
    runUntil([list] { return !list->isScrollPaused() && !list->getActionByTag(KXActionHelper::kTagScrollBarDemo); }, 4);
    advance(0.15);
  }
  return parade();
}

P005* ParadeFixture::parade() const { return sceneAs<P005>(); }

void ParadeFixture::useItem(const std::string& category, int index) {
  if (!picker() || picker()->getCurrentCategory() != category) openCategory(category);
  pickItem(index);
  advance(0.6);
}

void ParadeFixture::pickItem(int index) {
  ScrollDoubleLayer* bar = picker();
  ASSERT_NE(bar, nullptr);
  for (int tries = 0; tries < 20; ++tries) {
    VHSprite* icon = itemIcon(index);
    ASSERT_NE(icon, nullptr) << "item " << index;
    const Vec2 at = worldCentre(icon);
    const engine::Node* view = bar->getItemsBackground();
    const Vec2 middle(at.x, worldCentre(view).y);
    // An icon counts as reachable when its centre is at least 60 inside the view's edge. In a view
    // 600 high the reach is 240, so an icon 300 below the middle calls for another upward drag of
    // 120.
    const float reach = view->getContentSize().height * view->getScaleY() / 2 - 60;
    if (std::fabs(at.y - middle.y) < reach) break;
    const float way = at.y < middle.y ? 120 : -120;
    drag(0, middle, middle + Vec2(0, way), 6, [this] { step(1); });
    advance(0.8);
  }
  tapItem(index);
}

// -1 means no scene or no bar, which keeps it apart from a bar with no star lit.
int ParadeFixture::litStars() const {
  return parade() && parade()->progressBar ? parade()->progressBar->getStarNum() : -1;
}

engine::Vec2 ParadeFixture::floatCentre() const { return worldCentre(parade()->basic); }

}  // namespace carnival::test
