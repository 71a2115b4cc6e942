// The spa makeover through the registry, over the bundled layout and the
// small customer skeleton of tests/fixtures/spa (the blemish bones
// "guadian01" to "guadian13" at least 20 apart, hairs 1 and 2 just 30 apart;
// the eye, mouth and head bones; the make-up slots; the sticker outline
// "box"; the lip skins 001, 002 and 011). The tools are dragged through the
// dispatcher.
#include <string>

#include "DressFixture.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/DressUpShared.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P003.h"
#include "game/hub/P014.h"
#include "support/GLFixture.h"
#include "support/Input.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

Vec2 worldOf(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// The picker helpers of the dress-up fixture, over the spa's picker.
class Spa : public DressFixture {
 protected:
  static constexpr int kFinger = 7;

  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(
        writePicture(scratch() + "game/skeleton/p003/dudu", "dudu.png", 16, 8, engine::Color4B(200, 170, 150, 255)));
    searchPaths({"tests/fixtures/spa/", "resources/"});
  }

  // The spa past its dialogue, the customer shown and the tweezers in.
  P003* openSpa() {
    openScene(GameNumber::P003);
    P003* spa = sceneAs<P003>();
    if (!spa) return nullptr;
    EXPECT_TRUE(skipDialogue());
    // The customer 1 s after the dialogue, the tweezers 1.5 s later, in 0.5 s.
    advance(3.2);
    return spa;
  }

  void resetRunValues() override {
    DressFixture::resetRunValues();
    P003::resetForTests();
  }
  ScrollDoubleLayer* picker() const override {
    P003* spa = sceneAs<P003>();
    return spa ? spa->getScrollLayer() : nullptr;
  }

  VHSprite* node(const char* key) const { return sceneAs<P003>()->sceneJson->getSubSprite(key); }

  // Presses on a tool and lets it fly to the finger; answers the tip's
  // distance from the finger, so that the tip can be steered to a point.
  Vec2 grab(VHSprite* tool, float inset) {
    const Vec2 finger = worldCentre(tool);
    press(kFinger, finger);
    advance(0.3);
    m_finger = finger;
    return tool->convertToWorldSpace(Vec2(inset, tool->getContentSize().height - inset)) - finger;
  }
  // One move step of the finger (then a frame).
  void moveFinger(const Vec2& to) {
    m_finger = to;
    move(kFinger, to);
    step();
  }
  // Steers the tip (offset from grab) onto `point`: a move there, then a
  // small one so that the step sees the tip in place.
  void tipTo(const Vec2& tipOffset, const Vec2& point) {
    moveFinger(point - tipOffset);
    moveFinger(point - tipOffset + Vec2(0.5f, 0));
  }

  // Pulls every hair, one by one, and lifts the finger.
  void pullAllHairs(P003* spa) {
    const Vec2 offset = grab(node("tweezers"), 10);
    while (!spa->getHairs().empty()) {
      tipTo(offset, worldOf(spa->getHairs().front().get()));
      advance(0.35);
    }
    release(kFinger, m_finger);
  }
  void popAllPimples(P003* spa) {
    const Vec2 offset = grab(node("doudou"), 5);
    while (!spa->getPimples().empty()) tipTo(offset, worldOf(spa->getPimples().front().get()));
    release(kFinger, m_finger);
  }
  // Drags plate piece `piece` so that its mask lands on dark circle `circle`.
  void laysMask(P003* spa, int piece, int circle) {
    VHSprite* on = node(piece == 1 ? "facemask_1" : "facemask_2");
    const Vec2 at = worldCentre(on);
    press(kFinger, at);
    step();
    const Vec2 target = worldOf(spa->getDarkCircles()[circle - 1].get());
    // The mask follows at (-30, +30) from the finger.
    move(kFinger, target - Vec2(-30, 30));
    step();
    release(kFinger, target - Vec2(-30, 30));
    step();
  }

  // Stages 0 to 2 played; the picker in for the make-up.
  // Stages 0 and 1 played; the plate in for the masks.
  P003* reachMasks() {
    P003* spa = openSpa();
    if (!spa) return nullptr;
    pullAllHairs(spa);
    advance(2.5);
    popAllPimples(spa);
    // The plate 1 s later, in 0.5 s.
    advance(1.7);
    EXPECT_EQ(spa->getStage(), 2);
    return spa;
  }
  P003* reachMakeup() {
    P003* spa = reachMasks();
    if (!spa) return nullptr;
    laysMask(spa, 1, 1);
    advance(0.3);
    laysMask(spa, 2, 2);
    // The stage ends 2 s later, the make-up 2 s after that; the picker slides in.
    advance(5.0);
    EXPECT_EQ(spa->getStage(), 3);
    return spa;
  }
  // Drags item `index` of the open category from the picker along `path`
  // (world points), then lets go.
  void strokeWithItem(int index, const std::vector<Vec2>& path) {
    VHSprite* icon = itemIcon(index);
    ASSERT_NE(icon, nullptr);
    const Vec2 from = worldCentre(icon);
    press(kFinger, from);
    step();
    // Out of the picker to the left, far enough to lift a copy.
    for (int i = 1; i <= 4; ++i) {
      move(kFinger, from + Vec2(-25.0f * i, 0));
      step();
    }
    for (const Vec2& p : path) {
      move(kFinger, p);
      step();
    }
    release(kFinger, path.back());
    advance(0.6);
  }

  void carry(VHSprite* tool, const std::vector<Vec2>& path);

  Vec2 m_finger;
};

TEST_F(Spa, SetsTheCustomerUpHiddenWithHerBlemishesBoundAndBareLips) {
  g_isShowDuduDialog = true;
  openScene(GameNumber::P003);
  P003* spa = sceneAs<P003>();
  ASSERT_NE(spa, nullptr);
  // Entering clears the hub's photo flag.
  EXPECT_FALSE(g_isShowDuduDialog);
  Model* dudu = spa->getDuduModel();
  ASSERT_NE(dudu, nullptr);
  EXPECT_FALSE(dudu->isVisible());
  EXPECT_EQ(dudu->skeleton->getUserString(), "skin011");
  ASSERT_EQ(spa->getHairs().size(), 6u);
  ASSERT_EQ(spa->getDarkCircles().size(), 2u);
  ASSERT_EQ(spa->getPimples().size(), 5u);
  EXPECT_EQ(spa->getDarkCircles()[0]->getUserString(), "lyz");
  EXPECT_EQ(spa->getDarkCircles()[1]->getUserString(), "ryz");
  const int z = dudu->skeleton->getLocalZOrder() + 1;
  EXPECT_EQ(spa->getHairs()[0]->getLocalZOrder(), z);
  EXPECT_EQ(spa->getHairs()[0]->getParent(), dudu->skeleton->getParent());
  // Each blemish sits on its bone (bindings follow from the next frame).
  step();
  EXPECT_LT(worldOf(spa->getHairs()[2].get()).distance(dudu->skeleton->getBoneWorldPosition("guadian03")), 1);
  EXPECT_LT(worldOf(spa->getDarkCircles()[1].get()).distance(dudu->skeleton->getBoneWorldPosition("guadian08")), 1);
  EXPECT_LT(worldOf(spa->getPimples()[4].get()).distance(dudu->skeleton->getBoneWorldPosition("guadian13")), 1);
  for (const auto& mask : spa->getEyeMasks()) EXPECT_FALSE(mask->isVisible());
  EXPECT_FALSE(node("snapshot_bg")->isVisible());
  // The tools wait off the right edge.
  EXPECT_GT(worldCentre(node("tweezers")).x, 1363);
}

TEST_F(Spa, AfterTheDialogueTheCustomerShowsAndTheTweezersComeIn) {
  openScene(GameNumber::P003);
  P003* spa = sceneAs<P003>();
  ASSERT_NE(spa, nullptr);
  ASSERT_TRUE(skipDialogue());
  advance(0.9);
  EXPECT_FALSE(spa->getDuduModel()->isVisible());
  advance(0.2);
  EXPECT_TRUE(spa->getDuduModel()->isVisible());
  EXPECT_EQ(plays("Common:014"), 1);
  // 1.5 s later the tweezers slide in to their home, in 0.5 s.
  advance(2.1);
  VHSprite* tweezers = node("tweezers");
  EXPECT_LT(worldOf(tweezers).distance(tweezers->getParent()->convertToWorldSpace(tweezers->getSavedPosition())), 20);
  advance(0.6);
  EXPECT_EQ(plays("P003:005"), 1);
}

TEST_F(Spa, ASecondHairInReachWaitsOutThePull) {
  P003* spa = openSpa();
  ASSERT_NE(spa, nullptr);
  const Vec2 offset = grab(node("tweezers"), 10);
  // Between hairs 1 and 2 (30 apart): both within 20, the nearer goes first.
  const Vec2 one = worldOf(spa->getHairs()[0].get());
  const Vec2 two = worldOf(spa->getHairs()[1].get());
  tipTo(offset, one + (two - one) * 0.4f);
  EXPECT_EQ(spa->getHairs().size(), 5u);
  EXPECT_EQ(plays("P003:009"), 1);
  // Still busy: the other hair stays.
  tipTo(offset, two);
  EXPECT_EQ(spa->getHairs().size(), 5u);
  advance(0.35);
  moveFinger(m_finger + Vec2(0.5f, 0));
  EXPECT_EQ(spa->getHairs().size(), 4u);
  release(kFinger, m_finger);
}

TEST_F(Spa, TheLastHairEndsTheTouchAndStageOneBeginsLater) {
  P003* spa = openSpa();
  ASSERT_NE(spa, nullptr);
  const Vec2 offset = grab(node("tweezers"), 10);
  while (spa->getHairs().size() > 1) {
    tipTo(offset, worldOf(spa->getHairs().front().get()));
    advance(0.35);
  }
  tipTo(offset, worldOf(spa->getHairs().front().get()));
  EXPECT_TRUE(spa->getHairs().empty());
  // The touch is over: moving on and lifting do not bring the tweezers home.
  moveFinger(m_finger + Vec2(-300, 0));
  release(kFinger, m_finger);
  advance(0.35);
  EXPECT_EQ(spa->getStage(), 1);
  EXPECT_LT(worldCentre(node("tweezers")).y, 300);
  // The pimple tool 1.5 s after the stage began, in 0.5 s.
  VHSprite* doudou = node("doudou");
  advance(1.3);
  EXPECT_GT(worldCentre(doudou).x, 1363);
  advance(0.8);
  EXPECT_LT(worldCentre(doudou).x, 1363);
}

TEST_F(Spa, ThePimpleToolPopsOnePimplePerMoveStep) {
  P003* spa = openSpa();
  ASSERT_NE(spa, nullptr);
  pullAllHairs(spa);
  advance(2.5);
  ASSERT_EQ(spa->getStage(), 1);
  const Vec2 offset = grab(node("doudou"), 5);
  tipTo(offset, worldOf(spa->getPimples()[0].get()));
  EXPECT_EQ(spa->getPimples().size(), 4u);
  EXPECT_EQ(plays("P003:010"), 1);
  // 12 px off is out of reach.
  tipTo(offset, worldOf(spa->getPimples()[0].get()) + Vec2(12, 0));
  EXPECT_EQ(spa->getPimples().size(), 4u);
  while (!spa->getPimples().empty()) tipTo(offset, worldOf(spa->getPimples().front().get()));
  release(kFinger, m_finger);
  EXPECT_EQ(spa->getStage(), 2);
  EXPECT_EQ(plays("P003:010"), 5);
}

TEST_F(Spa, TheMasksCrossOverAndTheFirstStarComesAtStageThreeAndAHalfSecondsMore) {
  P003* spa = reachMasks();
  ASSERT_NE(spa, nullptr);
  // Piece 1 on the right eye, piece 2 on the left.
  laysMask(spa, 1, 2);
  advance(0.3);
  EXPECT_FALSE(spa->getDarkCircles()[1]->isEnabled());
  EXPECT_TRUE(spa->getDarkCircles()[0]->isEnabled());
  const Vec2 rightEye = spa->getDuduModel()->skeleton->getBoneWorldPosition("ryz");
  EXPECT_LT(worldOf(spa->getEyeMasks()[0].get()).distance(rightEye), 2);
  // A used piece takes no touch.
  EXPECT_FALSE(node("facemask_1")->isVisible());
  laysMask(spa, 2, 1);
  advance(0.3);
  EXPECT_EQ(plays("P003:012"), 2);
  // Both covered: 2 s later the stage ends, 1.5 s after that the star.
  advance(1.8);
  EXPECT_EQ(spa->getStage(), 3);
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 0);
  advance(1.6);
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 1);
}

TEST_F(Spa, AMaskDroppedAwayFromTheEyesFliesBackToThePlate) {
  P003* spa = reachMasks();
  ASSERT_NE(spa, nullptr);
  VHSprite* piece = node("facemask_2");
  const Vec2 at = worldCentre(piece);
  press(kFinger, at);
  step();
  move(kFinger, Vec2(900, 150));
  step();
  release(kFinger, Vec2(900, 150));
  advance(0.6);
  EXPECT_TRUE(piece->isVisible());
  EXPECT_FALSE(spa->getEyeMasks()[1]->isVisible());
  EXPECT_TRUE(spa->getDarkCircles()[0]->isEnabled());
  EXPECT_TRUE(spa->getDarkCircles()[1]->isEnabled());
}

TEST_F(Spa, SetsTheMakeupUpOutOfViewUntilStageThree) {
  openScene(GameNumber::P003);
  P003* spa = sceneAs<P003>();
  ASSERT_NE(spa, nullptr);
  ASSERT_NE(spa->getScrollLayer(), nullptr);
  // Item 1 chosen in the four colour categories.
  for (const char* category : {"p003_eyebrow", "p003_eyeshadow", "p003_cheek", "p003_mouth"}) {
    const std::vector<std::string> chosen = spa->getScrollLayer()->getChoices(category);
    EXPECT_EQ(chosen.size(), 1u) << category;
  }
  ASSERT_NE(spa->getClean(), nullptr);
  EXPECT_EQ(spa->getClean()->getParent(), spa);
  EXPECT_EQ(spa->getClean()->getLocalZOrder(), spa->getScrollLayer()->getLocalZOrder() + 1);
  EXPECT_LT(worldCentre(spa->getClean()).y, 0);
  EXPECT_EQ(spa->sceneJson->getSubLayer("drawLayer")->getLocalZOrder(), 100);
  ASSERT_NE(spa->getDecoLayer(), nullptr);
  EXPECT_FALSE(spa->getDecoLayer()->isEnabled());
  EXPECT_NE(spa->getDrawLayer()->getCateRender("meimaol"), nullptr);
  EXPECT_EQ(spa->getBrush(), nullptr);
}

TEST_F(Spa, ALipColourNearTheMouthSwitchesTheSkinAndStrokesLightTheStars) {
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  EXPECT_FALSE(spa->nextButton->isVisible());
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 1);
  const Vec2 mouth = spa->getDuduModel()->skeleton->getBoneWorldPosition("zui");
  openCategory("p003_mouth");
  // Far from the mouth nothing changes; within 100 px item 2's lips go on.
  strokeWithItem(2, {mouth + Vec2(0, 300), mouth + Vec2(150, 0)});
  EXPECT_EQ(spa->getDuduModel()->skeleton->getUserString(), "skin011");
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 2);
  EXPECT_TRUE(spa->nextButton->isVisible());
  strokeWithItem(2, {mouth + Vec2(0, 300), mouth + Vec2(60, 0)});
  EXPECT_EQ(spa->getDuduModel()->skeleton->getUserString(), "skin002");
  EXPECT_EQ(plays("Common:064"), 1);
  // The three colour kinds count when their strokes begin: three stars.
  const Vec2 face = spa->getDuduModel()->skeleton->getBoneWorldPosition("meimaol");
  for (const char* category : {"p003_eyebrow", "p003_eyeshadow"}) {
    openCategory(category);
    strokeWithItem(2, {face, face + Vec2(30, 0)});
    EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 2) << category;
  }
  openCategory("p003_cheek");
  strokeWithItem(2, {face, face + Vec2(30, 0)});
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 3);
  // The remover wipes across the mouth: bare lips again, the stars stay.
  advance(0.6);
  VHSprite* clean = spa->getClean();
  ASSERT_TRUE(spa->isCleanVisible());
  const Vec2 at = worldCentre(clean);
  press(kFinger, at);
  advance(0.3);
  const Vec2 grip = worldCentre(clean) - at;
  move(kFinger, mouth - grip + Vec2(0, 5));
  step();
  move(kFinger, mouth - grip);
  step();
  release(kFinger, mouth - grip);
  advance(0.6);
  EXPECT_EQ(spa->getDuduModel()->skeleton->getUserString(), "skin011");
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 3);
}

// Drags a carried tool: a press on it, a wait while it flies to the finger,
// the finger along `path`, then lets go.
void Spa::carry(VHSprite* tool, const std::vector<Vec2>& path) {
  press(kFinger, worldCentre(tool));
  advance(0.3);
  for (const Vec2& p : path) {
    move(kFinger, p);
    step();
  }
  release(kFinger, path.back());
  advance(0.6);
}

TEST_F(Spa, AnEyebrowStrokePaintsTheItemsPictureOffsetFromTheFingerAndTheRemoverWipesIt) {
  if (!ensureGL()) GTEST_SKIP() << "no EGL";
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  engine::RenderTexture* brow = spa->getDrawLayer()->getCateRender("meimaol");
  ASSERT_NE(brow, nullptr);
  const int cx = static_cast<int>(brow->getContentSize().width / 2);
  const int cy = static_cast<int>(brow->getContentSize().height / 2);
  // Picture 001 from the start.
  const engine::Color4B first(0x6d, 0x4c, 0x41, 255), second(0x8e, 0x24, 0xaa, 255);
  EXPECT_TRUE(near(GLFixture::pixelAt(brow, cx, cy), first, 10));
  openCategory("p003_eyebrow");
  tapItem(2);
  advance(0.8);
  ASSERT_TRUE(spa->isBrushVisible());
  // The brush paints (-41, 88) from the finger: a stroke below and right of
  // the brow paints its middle with picture 002.
  const Vec2 middle = spa->getDuduModel()->skeleton->getBoneWorldPosition("meimaol");
  const Vec2 finger = middle - Vec2(-41, 88);
  carry(spa->getBrush(), {finger + Vec2(-30, 0), finger + Vec2(-10, 0), finger + Vec2(10, 0), finger + Vec2(30, 0)});
  EXPECT_TRUE(near(GLFixture::pixelAt(brow, cx, cy), second, 10));
  // The remover wipes where the finger goes, with no offset.
  VHSprite* clean = spa->getClean();
  ASSERT_TRUE(spa->isCleanVisible());
  carry(clean, {middle + Vec2(-30, 0), middle + Vec2(-10, 0), middle + Vec2(10, 0), middle + Vec2(30, 0)});
  EXPECT_LT(GLFixture::pixelAt(brow, cx, cy).a, 10);
  // Wiping takes no star away.
  EXPECT_EQ(spa->getStarProgressBar()->getStarNum(), 2);
}

TEST_F(Spa, StickersTappedLandInsideTheOutlineAndTheCancelItemTakesTheLatestOff) {
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  openCategory("p003_paster");
  tapItem(3);
  advance(0.5);
  DecorationLayer* deco = spa->getDecoLayer();
  ASSERT_EQ(deco->getDecorationsCount(DecorationLayer::kDefaultCategory), 1);
  const auto stickers = deco->getDecorations(DecorationLayer::kDefaultCategory);
  EXPECT_TRUE(
      KXUtils::isPointInSkeletonBoundbox(worldOf(stickers.front().get()), spa->getDuduModel()->skeleton.get(), "box"));
  advance(0.4);
  tapItem(0);
  advance(0.5);
  EXPECT_EQ(deco->getDecorationsCount(DecorationLayer::kDefaultCategory), 0);
  EXPECT_TRUE(spa->getScrollLayer()->getChoices("p003_paster").empty());
}

TEST_F(Spa, WithoutACaptureTheEndLeavesTheFlagClearAndWritesNoPhoto) {
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  // An earlier picture stays the last one when a capture fails; an area
  // without height cannot be captured.
  VHUtils::captureScreen(spa->getDuduModel(), engine::Rect(0, 0, 8, 8), false);
  VHLayer* area = spa->sceneJson->getSubLayer("snapshot_layer");
  area->setContentSize(engine::Size(area->getContentSize().width, 0));
  openCategory("p003_mouth");
  const Vec2 mouth = spa->getDuduModel()->skeleton->getBoneWorldPosition("zui");
  strokeWithItem(2, {mouth + Vec2(0, 300), mouth + Vec2(40, 0)});
  ASSERT_TRUE(spa->nextButton->isVisible());
  tapNode(spa->nextButton);
  advance(5);
  EXPECT_FALSE(g_isShowDuduDialog);
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(P003::photoPath()));
  EXPECT_FALSE(spa->isEnabled());
  EXPECT_EQ(awardedStars(), 0);
}

TEST_F(Spa, TheEndSavesAnRgbPhotoSetsTheFlagAndAwardsTheLitStars) {
  if (!ensureGL()) GTEST_SKIP() << "no EGL";
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  openCategory("p003_mouth");
  const Vec2 mouth = spa->getDuduModel()->skeleton->getBoneWorldPosition("zui");
  strokeWithItem(2, {mouth + Vec2(0, 300), mouth + Vec2(40, 0)});
  ASSERT_TRUE(spa->nextButton->isVisible());
  EXPECT_FALSE(g_isShowDuduDialog);
  tapNode(spa->nextButton);
  step();
  ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(P003::photoPath()));
  EXPECT_TRUE(g_isShowDuduDialog);
  engine::RefPtr<engine::Image> photo = engine::adopt(engine::Image::create());
  ASSERT_TRUE(photo->initWithImageFile(P003::photoPath()));
  EXPECT_FALSE(photo->hasAlpha());
  const engine::Size area = spa->sceneJson->getSubLayer("snapshot_layer")->getContentSize();
  EXPECT_EQ(photo->getWidth(), static_cast<int>(area.width));
  EXPECT_EQ(photo->getHeight(), static_cast<int>(area.height));
  // The star dialog 4.3 s after the tap, with the two stars lit.
  advance(4.1);
  EXPECT_EQ(awardedStars(), 0);
  EXPECT_EQ(untilStarsAwarded(3), 2);
}

TEST_F(Spa, AWholePlayEndsWithThreeStarsAndTheHubOffersThePhoto) {
  if (!ensureGL()) GTEST_SKIP() << "no EGL";
  // Today's gift taken, so that the hub comes back without its calendar.
  engine::UserSettings::getInstance()->setStringForKey("gift_last_date", "20260314");
  P003* spa = reachMakeup();
  ASSERT_NE(spa, nullptr);
  const Vec2 brow = spa->getDuduModel()->skeleton->getBoneWorldPosition("meimaol");
  for (const char* category : {"p003_eyebrow", "p003_eyeshadow", "p003_cheek"}) {
    openCategory(category);
    strokeWithItem(2, {brow, brow + Vec2(40, 0)});
  }
  openCategory("p003_mouth");
  const Vec2 mouth = spa->getDuduModel()->skeleton->getBoneWorldPosition("zui");
  strokeWithItem(1, {mouth + Vec2(0, 300), mouth + Vec2(30, 0)});
  EXPECT_EQ(spa->getDuduModel()->skeleton->getUserString(), "skin001");
  openCategory("p003_paster");
  tapItem(5);
  advance(0.5);
  ASSERT_EQ(spa->getStarProgressBar()->getStarNum(), 3);
  tapNode(spa->nextButton);
  EXPECT_EQ(untilStarsAwarded(8), 3);
  // The star dialog goes back to the hub, which offers the spa photo.
  EXPECT_TRUE(runUntil(
      [this] {
        auto* hub = sceneAs<P014>();
        return hub && hub->getSpaDialog();
      },
      30));
}

}  // namespace
}  // namespace carnival::test
