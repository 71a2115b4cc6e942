// The barbecue's skewering played through the scene registry: the tip
// dialog before the skewers take touches, the oldest piece taken and the
// ready flag holding the next one back, the fourth piece ending the drag,
// and three full skewers handed on before game 15 opens.
#include <gtest/gtest.h>

#include "CookingFixture.h"
#include "app/Loading.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P007.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Skewering : public CookingFixture {
 protected:
  void TearDown() override {
    P007::releaseStaticSticks();
    CookingFixture::TearDown();
  }
  P007* scene() const { return dynamic_cast<P007*>(stageLayer()); }
  // Opens the game, skips the dialogue and runs until the tip has closed by
  // itself; the skewer is then in place.
  P007* playing() {
    P007* s = dynamic_cast<P007*>(openGame(GameNumber::P007));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    EXPECT_TRUE(skipDialogue());
    EXPECT_TRUE(until([s] { return s->getTipDialog() && s->getTipDialog()->isShowing(); }, 6));
    EXPECT_FALSE(s->isTipClosed());
    EXPECT_TRUE(until([s] { return s->isTipClosed(); }, 4.5));
    step(45);  // the closing dialog takes touches until it has gone
    return s;
  }
  // The skewer stands in its place and takes touches.
  static bool arrived(VHSprite* stick) {
    return stick->isEnabled() && stick->getPosition().distance(stick->getSavedPosition()) < 0.5f;
  }
  // Where the finger goes to bring the skewer's tip onto a world point,
  // with the skewer following the finger.
  Vec2 fingerFor(const Vec2& target) const {
    VHSprite* stick = scene()->getCurrentStick();
    return m_finger + target - P007::tipPoint(stick);
  }
  void grab() {
    m_finger = worldOf(scene()->getCurrentStick());
    press(1, m_finger);
    step(15);  // the skewer has come under the finger
  }
  // Moves the finger so that the tip lands on the piece, in one step.
  void tipOnto(VHSprite* piece) {
    const Vec2 at = piece->getParent()->convertToWorldSpace(piece->getPosition());
    m_finger = fingerFor(at) + Vec2(0.5f, 0);
    move(1, m_finger);
  }
  // Puts a piece under the tip (pieces fly: the next frame moves them on).
  void pieceUnderTip(VHSprite* piece) {
    const Vec2 tip = P007::tipPoint(scene()->getCurrentStick());
    piece->setPosition(piece->getParent()->convertToNodeSpace(tip + Vec2(0, 5)));
  }
  // Stops the throw timer and waits until the sky is empty, so that only
  // pieces thrown by hand fly.
  void quiet() {
    scene()->unschedule(P007::kThrowKey);
    ASSERT_TRUE(until([this] { return scene()->getFlying().empty(); }, 4));
  }
  // Throws by hand with the timer stopped; the new piece.
  VHSprite* throwOne() {
    scene()->throwFromLeftupToRightup();
    return scene()->getFlying().back().get();
  }
  // Catches four pieces thrown by hand onto the current skewer.
  void fillStick() {
    grab();
    for (int n = 0; n < P007::kPiecesPerStick; ++n) {
      ASSERT_TRUE(until([this] { return scene()->isReady(); }, 2));
      VHSprite* piece = throwOne();
      pieceUnderTip(piece);
      m_finger += Vec2(1, 0);
      move(1, m_finger);
      ASSERT_EQ(piece->getParent(), scene()->getCurrentStick());
    }
    release(1);
  }
  Vec2 m_finger;
};

TEST_F(Skewering, TheSkewerTakesNoTouchBeforeTheTipHasClosed) {
  P007* s = dynamic_cast<P007*>(openGame(GameNumber::P007));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(skipDialogue());
  ASSERT_TRUE(until([s] { return !s->getFlying().empty(); }, 4));
  EXPECT_FALSE(s->isTipClosed());
  ASSERT_NE(s->getCurrentStick(), nullptr);
  EXPECT_FALSE(s->stickTouchAble(s->getCurrentStick(), nullptr));
  ASSERT_TRUE(until([s] { return s->getTipDialog()->isShowing(); }, 3));
  ASSERT_TRUE(until([s] { return s->isTipClosed(); }, 4.5));
}

TEST_F(Skewering, TheOldestPieceIsTakenAndTheReadyFlagHoldsTheNextBack) {
  P007* s = playing();
  ASSERT_NE(s, nullptr);
  quiet();
  grab();
  const size_t before = s->getFlying().size();
  VHSprite* first = throwOne();
  VHSprite* second = throwOne();
  pieceUnderTip(first);
  pieceUnderTip(second);
  m_finger += Vec2(1, 0);
  move(1, m_finger);
  EXPECT_EQ(first->getParent(), s->getCurrentStick());
  EXPECT_EQ(second->getParent(), s);
  EXPECT_EQ(s->getFlying().size(), before + 1);
  EXPECT_FALSE(s->isReady());
  EXPECT_EQ(s->getPieceCount(), 1);
  // Still sliding: the next piece is not taken.
  pieceUnderTip(second);
  m_finger += Vec2(1, 0);
  move(1, m_finger);
  EXPECT_EQ(second->getParent(), s);
  ASSERT_TRUE(until([s] { return s->isReady(); }, 2));
  EXPECT_GT(s->getLanding().y, P007::kLandingStart);
  pieceUnderTip(second);
  m_finger += Vec2(1, 0);
  move(1, m_finger);
  EXPECT_EQ(second->getParent(), s->getCurrentStick());
  EXPECT_EQ(s->getPieceCount(), 2);
  release(1);
}

TEST_F(Skewering, TheFourthPieceEndsTheDragAndThreeSkewersGoOnToTheGrilling) {
  P007* s = playing();
  ASSERT_NE(s, nullptr);
  for (int k = 0; k < P007::kStickCount; ++k) {
    ASSERT_TRUE(until([s, k] { return s->getStickIndex() == k && arrived(s->getCurrentStick()); }, 5));
    quiet();
    VHSprite* stick = s->getCurrentStick();
    fillStick();
    // The fourth piece cancelled the touch: the skewer stays where it was left.
    EXPECT_FALSE(stick->isTracking());
    EXPECT_EQ(stick->getChildrenCount(), static_cast<size_t>(P007::kPiecesPerStick));
    if (k + 1 < P007::kStickCount) {
      ASSERT_TRUE(until([s, k] { return s->getStickIndex() == k + 1; }, 4));
      EXPECT_FLOAT_EQ(s->getLanding().y, P007::kLandingStart);
    }
  }
  ASSERT_TRUE(until([s] { return s->getProgressBar()->getStarNum() == 1; }, 4));
  ASSERT_EQ(P007::m_staticStickV.size(), 3u);
  for (const auto& stick : P007::m_staticStickV) EXPECT_EQ(stick->getChildrenCount(), 4u);
  // Game 15 opens 2 s after the star.
  step(100);
  EXPECT_FALSE(Loading::s_isLoading);
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 0.6));
  Loading* loading = nullptr;
  ASSERT_TRUE(until(
      [&] {
        engine::Scene* running = director()->getRunningScene();
        if (!running) return false;
        for (engine::Node* child : running->getChildren())
          if ((loading = dynamic_cast<Loading*>(child))) return true;
        return false;
      },
      2));
  EXPECT_EQ(loading->getGameNumber(), GameNumber::P015);
}

}  // namespace
}  // namespace carnival::test
