/*
 * Provides the stage, pictures and filled scroll views that the scroll tests share. A view is
 * built in one chain: staged calls fill, which hands the view the sprite items from spriteItems,
 * whose pictures are written on demand by picture. Sprites find those pictures by bare name, so
 * SetUp has to register the scratch folder before a view is made. Drags run a frame through their
 * step callback, and TearDown lets background loads finish before the engine goes down.
 */
#include "ScrollFixture.h"

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSprite.h"
#include "support/PictureFiles.h"

namespace carnival::test {

using engine::Rect;
using engine::Vec2;

void ScrollFixture::SetUp() {
  EngineFixture::SetUp();
  files->addSearchPath(scratch());
  // A transparent single pixel. A failure here leaves SetUp at once, so the scene is not created.
  ASSERT_TRUE(writePicture(scratch(), VHSprite::kPlaceholderFile, 1, 1, engine::Color4B(0, 0, 0, 0)));
  m_scene = runScene(engine::Scene::create());
}

void ScrollFixture::TearDown() {
  // Lazy pictures load in the background and hold their sprite until the
  // load reports.
  engine::TextureCache::getInstance()->waitForLoader();
  // One frame after the wait lets finished loads report while the engine is still up, hence before
  // the base class tears it down.
  step();
  EngineFixture::TearDown();
  // This value is static and outlives the test, so a touch left over from one test would carry
  // into the next.
  VHBase::globalMovingTouchId = -1;
}

// The size is part of the name, so requests for the same size share one file, and the bare name
// returned resolves through the search path.
std::string ScrollFixture::picture(int w, int h) {
  std::string name = "pic_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  std::string path = scratch() + name;
  if (!files->isFileExist(path)) {
    EXPECT_TRUE(writePicture(scratch(), name, w, h)) << name;
  }
  return name;
}

VHScrollItem::Items ScrollFixture::spriteItems(bool horizontal, const std::vector<float>& extents, bool lazy) {
  VHScrollItem::Items items;
  for (float extent : extents) {
    // Fractions are cut off here, and the item gets the cut size too, so slot and picture agree.
    int w = static_cast<int>(horizontal ? extent : kItemThickness);
    int h = static_cast<int>(horizontal ? kItemThickness : extent);
    std::string file = picture(w, h);
    VHSprite* sprite = lazy ? VHSprite::spriteWithoutLoad(file.c_str()) : VHSprite::create(file.c_str(), true);
    EXPECT_NE(sprite, nullptr) << file;
    // Only the cross coordinate is set; the one along the axis is left to the view's layout.
    if (horizontal)
      sprite->setPositionY(kAcross);
    else
      sprite->setPositionX(kAcross);
    items.emplace_back(VHScrollItem::create(sprite, static_cast<float>(w), static_cast<float>(h)));
  }
  return items;
}

void ScrollFixture::fill(VHScrollLayer* view, bool horizontal, const std::vector<float>& extents, const Rect& viewRect,
                         float spacing, bool lazy) {
  view->initWithItems(spriteItems(horizontal, extents, lazy), viewRect, nullptr, lazy, 255, engine::Color3B::WHITE,
                      false, false, true, spacing, 0);
  // The callback holds the fixture's pointer and so must not run after the fixture is gone.
  view->setOnScrollStoped([this](VHScrollLayer*) { ++stops; });
}

// The view is filled before it joins the scene, and it is asked for its own axis, so the extents
// always run along it.
VHScrollLayer* ScrollFixture::staged(VHScrollLayer* view, const std::vector<float>& extents, const Rect& viewRect,
                                     float spacing, bool lazy) {
  fill(view, view->isHScrollbox(), extents, viewRect, spacing, lazy);
  m_scene->addChild(view);
  return view;
}

VHHScrollLayer* ScrollFixture::horizontalView(const std::vector<float>& widths, const Rect& viewRect, float spacing,
                                              bool lazy) {
  // The downcast is sound because staged returns the very view it was given.
  return static_cast<VHHScrollLayer*>(staged(VHHScrollLayer::create(), widths, viewRect, spacing, lazy));
}

VHVScrollLayer* ScrollFixture::verticalView(const std::vector<float>& heights, const Rect& viewRect, float spacing,
                                            bool lazy) {
  return static_cast<VHVScrollLayer*>(staged(VHVScrollLayer::create(), heights, viewRect, spacing, lazy));
}

void ScrollFixture::dragBy(const Vec2& from, const Vec2& by, int moves) {
  drag(1, from, from + by, moves, [this] { step(); });
}

float ScrollFixture::along(VHScrollLayer* view) {
  return view->isHScrollbox() ? view->getPositionX() : view->getPositionY();
}

}  // namespace carnival::test
