// The popup menu: where its lines fly out and back, fixed buttons, auto
// close, removal, the main button's picture and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "framework/core/VHButton.h"
#include "framework/widgets/QBPopupMenu.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Vec2;

// Tags identify the buttons: they appear as text in the journal, and at() and shows() look buttons
// up by them.
constexpr int kMain = 3101;
constexpr int kHome = 3105;
constexpr int kMusic = 3102;
constexpr int kCamera = 109;
constexpr int kMore = 114;

// 65 in from the right and top edges of the 1363 x 768 window, mirroring the (65, 65) used for the
// lower left.
const Vec2 kTopRight(1298, 703);

// Builds menus around one 100 x 80 main button, with lines whose buttons rest inside it and fly
// out in fixed steps. Tests set the menu up, put it on stage, open or close it, let the moves
// settle, and then compare positions, visibility and the journal. The helpers look at the menu
// made last, and reading the journal empties it.
class PopupMenuTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // The main button is 100 x 80, so with the gap of 10 the row's step is
    // 110 and the column's 90.
    picture("button/menu.png", 100, 80);
    // The picture the main button changes to while the menu is open. Its name is the closed file's
    // with "_opened" added, and it has the same size, so the steps stay the same.
    picture("button/menu_opened.png", 100, 80);
    for (const char* file : {"button/home.png", "button/crown.png", "button/camera.png", "button/rate.png",
                             "button/music_def_on.png", "button/music_def_off.png"})
      picture(file, 60, 60);
  }
  // A menu with its main button at `at`, clicks noted as "<tag>" or
  // "<tag>:null", open and close as "open" and "close". Not on stage yet.
  QBPopupMenu* menu(const Vec2& at) {
    // One callback serves the main button and the lines, so the tag is what tells clicks apart. A
    // null event marks a press that came from code and not from a touch.
    QBPopupMenu* m = QBPopupMenu::create(
        [this](Node* node, VHTouchEvent* event) { note(std::to_string(node->getTag()) + (event ? "" : ":null")); });
    m->setMainButton("button/menu.png", at.x, at.y, kMain, 1.0f, nullptr, nullptr, 100, 0);
    m->setOpenMenuCallBack([this] { note("open"); });
    m->setCloseMenuCallBack([this] { note("close"); });
    m_menu = m;
    return m;
  }
  // Runs one frame so the menu is placed before anything is checked, then drops notes left from
  // setting it up.
  void onStage(QBPopupMenu* m) {
    scene()->addChild(m, 10);
    step();
    journal();
  }
  // The tag must belong to a button still in the menu, since the result of the lookup is used
  // without a check. Tests of removal call getButtonByTag() themselves for this reason.
  Vec2 at(int tag) const { return m_menu->getButtonByTag(tag)->getPosition(); }
  bool shows(int tag) const { return m_menu->getButtonByTag(tag)->isVisible(); }
  // Runs the frames through the end of the button moves that start now.
  void settle() {
    // The added frame carries the check past the end of the moves, where closing buttons are also
    // hidden.
    advance(QBPopupMenu::kMoveDuration);
    step();
  }

  QBPopupMenu* m_menu = nullptr;
};

// Allows a small error per coordinate, because moved positions are sums of floats and need not
// match exactly.
void expectAt(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// Each line runs toward the farther side of the window, whose middle is (681.5, 384). A main
// button at x 1298 sends its row left, so the second button stops at 1298 - 220 = 1078; only a
// position beyond the middle turns the direction, so the exact middle goes right and up.
TEST_F(PopupMenuTest, LinesFlyOutAwayFromTheNearerEdgesAndBackIntoTheMainButton) {
  struct Case {
    const char* where;
    Vec2 main;
    float dx, dy;  // the row's and the column's step
  };
  const std::vector<Case> cases = {
      {"top right", kTopRight, -110, -90},
      {"bottom left", Vec2(65, 65), 110, 90},
      {"top left", Vec2(65, 703), 110, -90},
      {"bottom right", Vec2(1298, 65), -110, 90},
      {"exactly the middle counts as lower left", Vec2(681.5f, 384), 110, 90},
  };
  for (const Case& c : cases) {
    QBPopupMenu* m = menu(c.main);
    m->addHorizontalButton("button/home.png", kHome);
    m->addHorizontalButton("button/crown.png", kMore);
    m->addVerticalButton("button/music_def_on.png", kMusic);
    m->addVerticalButton("button/camera.png", kCamera);
    onStage(m);
    for (int tag : {kHome, kMore, kMusic, kCamera}) {
      expectAt(at(tag), c.main, std::string(c.where) + ": resting in the main button");
      EXPECT_FALSE(shows(tag)) << c.where;
    }

    // Opens with a real tap, so the case also covers the path from the main button's click to the
    // moves.
    tap(c.main);
    settle();
    EXPECT_TRUE(m->isOpened());
    expectAt(at(kHome), c.main + Vec2(c.dx, 0), c.where);
    expectAt(at(kMore), c.main + Vec2(2 * c.dx, 0), c.where);
    expectAt(at(kMusic), c.main + Vec2(0, c.dy), c.where);
    expectAt(at(kCamera), c.main + Vec2(0, 2 * c.dy), c.where);
    for (int tag : {kHome, kMore, kMusic, kCamera}) EXPECT_TRUE(shows(tag)) << c.where;

    tap(c.main);
    settle();
    EXPECT_FALSE(m->isOpened());
    for (int tag : {kHome, kMore, kMusic, kCamera}) {
      expectAt(at(tag), c.main, std::string(c.where) + ": back in the main button");
      EXPECT_FALSE(shows(tag)) << c.where;
    }
    // The next case makes buttons with the same tags, so this menu leaves the stage first.
    m->removeFromParent();
  }
}

TEST_F(PopupMenuTest, AFixedButtonStaysVisibleBesideTheMainButtonWhenClosed) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  m->addFixedHorizontalButton("button/crown.png", kMore);
  m->addFixedVerticalButton("button/rate.png", 111);
  onStage(m);
  // Hidden buttons take up no slot while closed: the fixed one stands at 1298 - 110 = 1188,
  // although the home button was added to the row before it.
  expectAt(at(kMore), kTopRight + Vec2(-110, 0), "one step out while closed");
  expectAt(at(111), kTopRight + Vec2(0, -90), "the column's fixed slot");
  EXPECT_TRUE(shows(kMore));

  m->openMenu(false);
  settle();
  // Open, the home button needs the first slot and the fixed one moves out to 1298 - 220 = 1078.
  expectAt(at(kMore), kTopRight + Vec2(-220, 0), "two steps out while open");
  m->closeMenu(false, false);
  settle();
  expectAt(at(kMore), kTopRight + Vec2(-110, 0), "back to its slot");
  EXPECT_TRUE(shows(kMore));
  EXPECT_FALSE(shows(kHome));
}

TEST_F(PopupMenuTest, RestingButtonsLieBehindTheMainButtonLaterOnesFurtherBack) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  m->addHorizontalButton("button/crown.png", kMore);
  onStage(m);
  // A lower z-order is drawn further back, and each later button gets one less. Resting buttons
  // therefore stack in a set order under the main button.
  EXPECT_EQ(m->getButtonByTag(kHome)->getLocalZOrder(), 99);
  EXPECT_EQ(m->getButtonByTag(kMore)->getLocalZOrder(), 98);
}

TEST_F(PopupMenuTest, TheMainButtonTogglesTheMenuAndReportsEachClickOnce) {
  QBPopupMenu* m = menu(kTopRight);
  m->addVerticalButton("button/camera.png", kCamera);
  onStage(m);
  tap(kTopRight);
  // The order matters: the menu changes state and runs its open callback before the click itself
  // is reported.
  EXPECT_EQ(journal(), "open 3101");
  settle();
  // One column step below the main button, at (1298, 613), where the camera button has come to
  // rest.
  tap(kTopRight + Vec2(0, -90));
  EXPECT_EQ(journal(), "109") << "a line button reports and leaves the menu open";
  EXPECT_TRUE(m->isOpened());
  tap(kTopRight);
  EXPECT_EQ(journal(), "close 3101");
  EXPECT_FALSE(m->isOpened());
}

TEST_F(PopupMenuTest, TheMainButtonShowsItsOpenedPictureWhileOpen) {
  QBPopupMenu* m = menu(kTopRight);
  onStage(m);
  VHButton* main = m->getMainButton();
  m->openMenu(false);
  // Checked without letting frames pass: the picture changes with the state, not at the end of the
  // moves.
  EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
  m->closeMenu(false, false);
  EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
}

TEST_F(PopupMenuTest, AutoCloseClosesAnOpenMenuOnATouchElsewhereAndLetsTheTouchThrough) {
  // Stands at the spot the test taps, so its note shows that closing the menu did not use up the
  // touch.
  VHButton* below = button("below", 60, 60, Vec2(300, 300), 7);
  below->setOnClick([this](Node*, VHTouchEvent*) { note("below"); });
  scene()->addChild(below, 0);
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  m->setAutoCloseMenu(true);
  onStage(m);

  tap(Vec2(300, 300));
  EXPECT_EQ(journal(), "below") << "a closed menu does nothing";
  m->openMenu(false);
  settle();
  journal();
  tap(Vec2(300, 300));
  // The menu closes by pressing its own main button, hence the null event, and the button
  // underneath still gets the same touch afterwards.
  EXPECT_EQ(journal(), "close 3101:null below");
  EXPECT_FALSE(m->isOpened());
  settle();
  EXPECT_FALSE(shows(kHome)) << "closed with its animation";
  expectAt(at(kHome), kTopRight, "home");
}

TEST_F(PopupMenuTest, WithoutAutoCloseATouchElsewhereLeavesTheMenuOpen) {
  QBPopupMenu* m = menu(kTopRight);
  onStage(m);
  m->openMenu(false);
  tap(Vec2(300, 300));
  EXPECT_TRUE(m->isOpened());
}

TEST_F(PopupMenuTest, RemovingAButtonClosesAnOpenMenuAndTheButtonLeavesAfterItsMove) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  m->addFixedHorizontalButton("button/crown.png", kMore);
  m->addVerticalButton("button/camera.png", kCamera);
  onStage(m);
  // No button carries this tag, so both lines must stay as they are.
  m->removeItem(4242);
  EXPECT_EQ(m->getHorizontalButtonCount(), 2u) << "an unknown tag changes nothing";

  m->openMenu(false);
  settle();
  journal();
  m->removeItem(kMore);
  // Removing from an open menu first closes it through the main button, which gives the same notes
  // as an automatic close.
  EXPECT_EQ(journal(), "close 3101:null");
  EXPECT_EQ(m->getHorizontalButtonCount(), 1u) << "the tag leaves the lists at once";
  // The button has left the row's count but is still a child of the menu, because it has to finish
  // moving back. The lookup finds it until then.
  EXPECT_NE(m->getButtonByTag(kMore), nullptr);
  advance(0.45);
  EXPECT_NE(m->getButtonByTag(kMore), nullptr);
  // 0.45 s + 0.1 s lies just past the 0.5 s at which the button is dropped, so the two checks
  // enclose that moment.
  advance(0.1);
  EXPECT_EQ(m->getButtonByTag(kMore), nullptr) << "gone 0.5 s later";

  // The menu is closed by now and has no move to wait for, hence no delay and no close note.
  m->removeItem(kCamera);
  EXPECT_EQ(m->getButtonByTag(kCamera), nullptr) << "a closed menu drops it at once";
  EXPECT_EQ(m->getVerticalButtonCount(), 0u);
  EXPECT_EQ(journal(), "");
}

TEST_F(PopupMenuTest, AnOpenRightAfterACloseStopsTheCloseMoves) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  onStage(m);
  m->openMenu(false);
  settle();
  m->closeMenu(false, false);
  // Stops partway through the close, with its moves and the hiding at their end still pending.
  advance(0.1);
  m->openMenu(false);
  settle();
  // Goes beyond the time the first close would have needed, so a hide left over from it would show
  // up in the checks below.
  advance(0.2);
  expectAt(at(kHome), kTopRight + Vec2(-110, 0), "out, not hidden by the old close");
  EXPECT_TRUE(shows(kHome));
}

TEST_F(PopupMenuTest, TheBackKeyPressesTheHiddenHomeButtonOfAClosedMenu) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  onStage(m);
  // Makes sure the button really is hidden, since otherwise the test would not show that the back
  // key can press an invisible one.
  ASSERT_FALSE(shows(kHome));
  pressBack();
  EXPECT_EQ(journal(), "3105:null");
}

TEST_F(PopupMenuTest, ReplacingALinesTagsPlacesItAtOnce) {
  QBPopupMenu* m = menu(kTopRight);
  m->addHorizontalButton("button/home.png", kHome);
  m->addVerticalButton("button/camera.png", kCamera);
  onStage(m);
  m->openMenu(false);
  settle();
  // The home button stands out in the row when it is named for the column. It must go back into
  // the main button and be hidden in this same call, so no frames run before the checks.
  m->setVerticalButtonTags({kCamera, kHome});
  EXPECT_EQ(m->getVerticalButtonCount(), 2u);
  EXPECT_FALSE(shows(kHome));
  expectAt(at(kHome), kTopRight, "home rests in the main button");
}

}  // namespace
}  // namespace carnival::test
