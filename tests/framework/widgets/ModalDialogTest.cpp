// The modal dialog: show and close animations over the mask, the ways to
// close it, its callbacks, and what it lets through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/LayerColor.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBToolbar.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The content: 400 x 300 with a background picture, its lower left corner
// here; a close button near its top right corner.
const Vec2 kContentCorner(481.5f, 234);
// Measured from the content's lower left corner, so the world position is (861.5, 514). That holds
// while the content stands at scale 1, which is why tests let the show finish before they tap
// there.
const Vec2 kCloseButtonInContent(380, 280);
const Vec2 kCloseButtonWorld = kContentCorner + kCloseButtonInContent;
// Lies within the content, which spans 481.5 to 881.5 across and 234 to 534 up, and well away from
// the close button.
const Vec2 kInsideContent(560, 300);
const Vec2 kOutside(100, 100);

// Builds dialogs around a 400 x 300 content and records what their callbacks report. Tests read
// the record with journal(), which also empties it, so a bare journal() call drops notes such as
// "shown" before the step under test. Animations run by stepping frames, so the times passed to
// advance() and through() decide which phase a check sees.
class ModalDialogTest : public WidgetFixture {
 protected:
  // Content with a close button of the tag when `closeTag` is not 0; its
  // click is noted as "button" ("button:null" without touch event) and then
  // runs `onButton`.
  VHLayer* content(int closeTag = 0, std::function<void()> onButton = {}) {
    // The panel's corner plus half its size is (681.5, 384), the middle of the 1363 x 768 window.
    // The background at (200, 150) is likewise centred in the panel.
    VHLayer* layer = panel(Size(400, 300), kContentCorner);
    picture("panel.png", 400, 300);
    VHSprite* background = VHSprite::create("panel.png", true);
    background->setPosition(200, 150);
    layer->addChild(background);
    if (closeTag) {
      // Without a tag m_close keeps its former value, so it may be used only after a call that
      // passed one.
      m_close = button("close", 40, 40, kCloseButtonInContent, closeTag);
      // The handler captures `onButton` by value because it runs long after this function's
      // parameter is gone.
      m_close->setOnClick([this, onButton](Node*, VHTouchEvent* event) {
        note(event ? "button" : "button:null");
        if (onButton) onButton();
      });
      layer->addChild(m_close, 5);
    }
    return layer;
  }
  // A dialog in the scene whose callbacks note "shown" and "closed".
  QBModalDialog* dialog(VHLayer* content, bool removeOnClose = true) {
    QBModalDialog* d = QBModalDialog::create(content, removeOnClose);
    d->setOnDialogShown([this](QBModalDialog*) { note("shown"); });
    d->setOnDialogClose([this](QBModalDialog*) { note("closed"); });
    // Z-order 10 puts the dialog above the buttons and toolbars that tests add to the scene at 0,
    // so it is offered touches and the back key before them.
    scene()->addChild(d, 10);
    // maskInWorld() reads this pointer, so it describes the latest dialog made.
    m_dialog = d;
    return d;
  }
  // Runs the frames up to and including the one on which actions of
  // `seconds` that start now end.
  void through(double seconds) {
    // The extra step matters at exact durations: without it a check could land one frame before
    // the action's end.
    advance(seconds);
    step();
  }
  Rect maskInWorld() const {
    engine::LayerColor* mask = m_dialog->getMaskLayer();
    Size s = mask->getContentSize();
    // Going through the world transform includes the dialog's own position and scale, so the
    // result can be compared directly with the window.
    return Rect(0, 0, s.width, s.height).applyTransform(mask->getNodeToWorldAffineTransform());
  }

  VHButton* m_close = nullptr;
  QBModalDialog* m_dialog = nullptr;
};

TEST_F(ModalDialogTest, ShowsOverTheMaskWithItsAnimationAndReportsTheEnd) {
  struct Case {
    int type;
    double duration;
    // The scale to reach at `peakAt` seconds, checked as a lower bound with 0.01 of slack: the
    // bounce must be at 1.19 or more after 0.2 s, and the back-out at 0.99 or more after 0.3 s.
    float peakAt, peakScale;
  };
  for (const Case& c :
       {Case{QBModalDialogAnimationBounce, 0.4, 0.2f, 1.2f}, Case{QBModalDialogAnimationBackOut, 0.5, 0.3f, 1.0f}}) {
    VHLayer* box = content();
    QBModalDialog* d = dialog(box);
    step();
    EXPECT_FALSE(d->isShowing()) << "a new dialog is hidden";
    d->show(c.type);
    EXPECT_TRUE(d->isShowing());
    EXPECT_FLOAT_EQ(box->getScale(), 0.5f) << "from half its scale";
    EXPECT_EQ(maskInWorld(), Rect(0, 0, 1363, 768));
    through(c.peakAt);
    EXPECT_TRUE(box->isVisible());
    EXPECT_GE(box->getScale(), c.peakScale - 0.01f) << c.type;
    // The step inside the previous through() already supplies the extra frame, so a plain
    // advance() for the rest reaches the end: 0.2 s + 0.2 s for the bounce, 0.3 s + 0.2 s for the
    // back-out.
    advance(c.duration - c.peakAt);
    EXPECT_EQ(journal(), "shown") << c.type;
    EXPECT_TRUE(d->isShown());
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
    EXPECT_EQ(box->getOpacity(), 255);
    // The mask fades over 0.5 s whatever the content does. After the 0.4 s bounce that leaves 0.1
    // s to run; after the back-out nothing but one more frame.
    through(0.5 - c.duration);
    EXPECT_EQ(d->getMaskLayer()->getOpacity(), QBModalDialog::kDefaultMaskOpacity);
    // The dialog is still showing, so it has to leave before the next case puts another one on
    // stage.
    d->removeFromParent();
  }
}

TEST_F(ModalDialogTest, AnUnknownAnimationTypeShowsTheMaskButNeverTheContent) {
  VHLayer* box = content();
  QBModalDialog* d = dialog(box);
  d->show(QBModalDialogAnimationNone);
  // One second is longer than the mask's fade and both known animations, so nothing can still be
  // pending when the checks run.
  through(1);
  EXPECT_TRUE(d->isShowing());
  EXPECT_FALSE(d->isShown());
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(d->getMaskLayer()->getOpacity(), 150);
  // The "shown" report belongs to the end of the content's animation. With no such animation it
  // does not come, even though the mask has finished fading.
  EXPECT_EQ(journal(), "");
}

TEST_F(ModalDialogTest, ClosesByButtonBackKeyOrOutsideTapThenHidesAndRemovesItself) {
  struct Case {
    const char* what;
    int closeTag;       // 0: no close button
    bool clickOutside;  // setClickOutsideClose(true)
    bool back;          // the back key, else a tap
    Vec2 tapAt;
    const char* expected;
  };
  // "button:null" marks a press made by the dialog in place of a real touch. With a close button
  // the key or outside tap presses it, and its handler closes the dialog; without one the dialog
  // closes itself, so "closed" stands alone.
  const std::vector<Case> cases = {
      {"tap on the close button", 3103, false, false, kCloseButtonWorld, "button closed"},
      {"back key presses 3103", 3103, false, true, {}, "button:null closed"},
      {"back key presses 3104", 3104, false, true, {}, "button:null closed"},
      {"back key without a close button", 0, false, true, {}, "closed"},
      {"outside tap presses the close button", 3103, true, false, kOutside, "button:null closed"},
      {"outside tap without a close button", 0, true, false, kOutside, "closed"},
  };
  for (const Case& c : cases) {
    QBModalDialog* d = nullptr;
    // The handler holds `d` by reference because the dialog does not exist yet when its content is
    // built. It is read at the click, by which time the assignment has been made.
    d = dialog(content(c.closeTag, [&d] { d->close(-1); }));
    engine::RefPtr<QBModalDialog> keep(d);  // to look at it after it left
    d->setClickOutsideClose(c.clickOutside);
    d->show(QBModalDialogAnimationBackOut);
    through(0.5);
    EXPECT_EQ(journal(), "shown") << c.what;
    if (c.back)
      pressBack();
    else
      tap(c.tapAt);
    EXPECT_EQ(journal(), c.expected) << c.what;
    EXPECT_TRUE(d->isShowing()) << c.what << ": visible while it animates out";
    // The close animation lasts 0.5 s, but hiding waits until 0.6 s, so the dialog must still
    // count as showing here.
    advance(0.5);
    EXPECT_TRUE(d->isShowing()) << c.what;
    through(0.1);
    EXPECT_FALSE(d->isShowing()) << c.what << ": hidden 0.6 s after the close";
    EXPECT_EQ(d->getParent(), scene()) << c.what;
    // Hiding and removal are separate moments 0.1 s apart, which is six frames at 60 per second.
    // The parent check just before this line holds the gap open.
    step(6);
    EXPECT_EQ(d->getParent(), nullptr) << c.what << ": removed 0.7 s after the close";
    // A back press within 800 ms of an earlier one is ignored, so the clock is moved on before the
    // next case presses the key.
    passMillis(1000);
  }
}

TEST_F(ModalDialogTest, TheBackKeyPressingTheCloseButtonDoesNotCloseByItself) {
  // No action is passed for the button, so its click is noted and nothing calls close(). The
  // dialog leaves closing to the handler and does not close on its own after pressing.
  QBModalDialog* d = dialog(content(3103));
  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  journal();
  pressBack();
  through(1);
  EXPECT_EQ(journal(), "button:null");
  EXPECT_TRUE(d->isShown());
}

TEST_F(ModalDialogTest, AHiddenOrDisabledCloseButtonMakesTheBackKeyAndOutsideTapDoNothing) {
  for (bool hidden : {true, false}) {
    QBModalDialog* d = dialog(content(3103));
    d->setClickOutsideClose(true);
    d->show(QBModalDialogAnimationBackOut);
    through(0.5);
    journal();
    // A close button that exists but cannot be used differs from none at all: the dialog neither
    // presses it nor falls back to closing itself.
    if (hidden)
      m_close->setVisible(false);
    else
      m_close->setEnabled(false);
    pressBack();
    tap(kOutside);
    // Waiting longer than a full close shows that no delayed hide was started either.
    through(1);
    EXPECT_EQ(journal(), "") << hidden;
    EXPECT_TRUE(d->isShown()) << hidden;
    d->removeFromParent();
    passMillis(1000);
  }
}

TEST_F(ModalDialogTest, CallbacksRunAtTheEndOfTheShowAndAtTheStartOfTheClose) {
  // With removeOnClose false the dialog stays in the scene after hiding, which the second show
  // below needs.
  QBModalDialog* d = dialog(content(), false);
  // Replaces the callback set by dialog(), so each close leaves one note carrying the state flags
  // at the moment of the call.
  d->setOnDialogClose([this](QBModalDialog* self) {
    note(std::string("closed:") + (self->isShowing() ? "showing" : "hidden") + (self->isShown() ? ":shown" : ""));
  });
  d->show(QBModalDialogAnimationBounce);
  // 0.3 s is inside the 0.4 s bounce, so the close that follows interrupts the show before it can
  // report.
  advance(0.3);
  EXPECT_EQ(journal(), "");
  d->close(-1);
  EXPECT_EQ(journal(), "closed:showing") << "closed before the show ended: never shown";
  // Long enough for the interrupted show's remaining 0.1 s and for the whole close, so a late
  // "shown" would turn up in the journal.
  through(1);
  EXPECT_EQ(journal(), "");

  d->show(QBModalDialogAnimationBounce);
  through(0.4);
  EXPECT_EQ(journal(), "shown");
  d->close(-1);
  EXPECT_EQ(journal(), "closed:showing:shown") << "the shown flag stays until the hide";
  through(0.6);
  EXPECT_FALSE(d->isShown());
}

TEST_F(ModalDialogTest, ASecondCloseAndACloseBeforeTheFirstShowDoNothing) {
  VHLayer* box = content();
  QBModalDialog* d = dialog(box, false);
  // The dialog has not been shown yet, so there is nothing to close and the callback must stay
  // silent.
  d->close(-1);
  EXPECT_EQ(journal(), "");
  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  journal();
  // The nested close() must find the dialog already closing. If that state were set after the
  // callback, this handler would call itself without end.
  d->setOnDialogClose([this, d](QBModalDialog*) {
    note("closed");
    d->close(-1);  // from inside the callback too
  });
  d->close(-1);
  // Asks for another animation on purpose: a bounce would take the content down to 0.1 of its
  // scale, while the back-out already running ends at 0.5, so the final scale tells which one ran.
  d->close(QBModalDialogAnimationBounce);
  EXPECT_EQ(journal(), "closed");
  through(0.5);
  EXPECT_FLOAT_EQ(box->getScale(), 0.5f) << "the first close's animation ran undisturbed";
}

TEST_F(ModalDialogTest, AShowDuringTheCloseDoesNothingAndAHiddenDialogShowsAgain) {
  QBModalDialog* d = dialog(content(3103), false);
  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  d->close(-1);
  advance(0.3);
  d->show(QBModalDialogAnimationBackOut);
  // 0.3 s + 0.3 s completes the 0.6 s of the first close. Had the show in between taken effect,
  // the dialog would still be showing.
  through(0.3);
  EXPECT_FALSE(d->isShowing());
  EXPECT_EQ(journal(), "shown closed");
  EXPECT_FALSE(m_close->isEnabled());

  d->show(QBModalDialogAnimationBackOut);
  EXPECT_TRUE(m_close->isEnabled()) << "the content's buttons work from the start of the show";
  through(0.5);
  EXPECT_EQ(journal(), "shown");
  // The content must return to its exact place after a close and a new show, or the tap below
  // would miss the button.
  EXPECT_EQ(d->getContentNode()->getPosition(), kContentCorner);
  tap(kCloseButtonWorld);
  EXPECT_EQ(journal(), "button");
}

TEST_F(ModalDialogTest, TheCloseAnimationFollowsTheShowType) {
  struct Case {
    // A closeType of -1 stands for the animation matching the show; naming a type overrides it, as
    // in the last case.
    int showType, closeType;
    float at, scale;  // the content's scale `at` seconds into the close
  };
  // A content of saved scale 2: back-out ends at the absolute scale 0.5,
  // the bounce at 0.1 of the saved scale.
  for (const Case& c :
       {Case{QBModalDialogAnimationBackOut, -1, 0.5f, 0.5f}, Case{QBModalDialogAnimationBounce, -1, 0.2f, 2.6f},
        Case{QBModalDialogAnimationBounce, -1, 0.4f, 0.2f},
        Case{QBModalDialogAnimationBounce, QBModalDialogAnimationBackOut, 0.5f, 0.5f}}) {
    VHLayer* box = content();
    // At scale 1, a final 0.5 would look the same whether absolute or relative. At 2 they differ,
    // and the bounce gives 1.3 x 2 = 2.6 at its peak and 0.1 x 2 = 0.2 at its end.
    box->setScale(2);
    QBModalDialog* d = dialog(box);
    d->show(c.showType);
    through(0.5);
    EXPECT_FLOAT_EQ(box->getScale(), 2);
    d->close(c.closeType);
    through(c.at);
    EXPECT_NEAR(box->getScale(), c.scale, 1e-3) << c.showType << " " << c.closeType << " at " << c.at;
    // Tops the time up to 0.6 s after the close, when the content is hidden, whichever moment the
    // case looked at.
    through(0.6 - c.at);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getOpacity(), 0);
    d->removeFromParent();
  }
}

TEST_F(ModalDialogTest, ATapOutsideIsSwallowedAndATapInsideNeverReachesTheDialog) {
  // Placed exactly where the outside taps land, so its note shows whether a tap got past the
  // dialog.
  VHButton* below = button("below", 60, 60, kOutside, 7);
  below->setOnClick([this](Node*, VHTouchEvent*) { note("below"); });
  scene()->addChild(below);
  QBModalDialog* d = dialog(content());
  step();
  tap(kOutside);
  EXPECT_EQ(journal(), "below") << "a hidden dialog lets touches through";

  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  journal();
  tap(kOutside);
  EXPECT_EQ(journal(), "") << "taken by the dialog, which does nothing by default";
  EXPECT_TRUE(d->isShown());

  d->setOnClickOutside([this](Node*, VHTouchEvent* event) { note(event ? "outside" : "outside:null"); });
  tap(kOutside);
  // Two taps but one expected note: the content covers this point, so the outside callback must
  // not run for it.
  tap(kInsideContent);
  EXPECT_EQ(journal(), "outside");

  // Switching outside closing off also drops the callback set above, while the dialog goes on
  // taking the touch.
  d->setClickOutsideClose(false);
  tap(kOutside);
  EXPECT_EQ(journal(), "") << "still taken after the callback is cleared";
}

TEST_F(ModalDialogTest, TheBackKeyReachesTheDialogOverTheScenesToolbarOncePerPress) {
  QBToolbar* sceneBar = QBToolbar::createBackKey([this] { note("scene:back"); });
  scene()->addChild(sceneBar, 0);
  QBModalDialog* d = dialog(content(), false);
  step();
  pressBack();
  EXPECT_EQ(journal(), "scene:back") << "a hidden dialog does not answer";
  // Moves past the 800 ms window opened by the press the scene's bar answered, so the dialog's own
  // press below counts.
  passMillis(1000);

  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  journal();
  pressBack();
  EXPECT_EQ(journal(), "closed");
  // The dialog is hidden by now, so the next press would belong to the scene's bar. That bar stays
  // silent too, so the waiting time holds across toolbars and not per toolbar.
  through(0.6);
  pressBack();
  EXPECT_EQ(journal(), "") << "within 800 ms of the press";
  // The 0.6 s of frames since the counted press and these 200 ms add up to just over 800 ms.
  passMillis(200);
  pressBack();
  EXPECT_EQ(journal(), "scene:back");
}

TEST_F(ModalDialogTest, WithTheBackKeyOffTheDialogLeavesTheKeyToTheScene) {
  QBToolbar* sceneBar = QBToolbar::createBackKey([this] { note("scene:back"); });
  scene()->addChild(sceneBar, 0);
  QBModalDialog* d = dialog(content());
  // With the option off the dialog has no back key toolbar, so even while shown it does not stand
  // between the key and the scene's bar.
  d->setKeyEscapeClose(false);
  EXPECT_EQ(d->getBackKeyToolbar(), nullptr);
  d->show(QBModalDialogAnimationBackOut);
  through(0.5);
  journal();
  pressBack();
  EXPECT_EQ(journal(), "scene:back");
  EXPECT_TRUE(d->isShown());
}

TEST_F(ModalDialogTest, MaskOpacityAndDurationApplyFromTheNextShow) {
  QBModalDialog* d = dialog(content(), false);
  d->show(QBModalDialogAnimationBackOut);
  d->setMaskOpacity(80);
  d->setMaskDuration(0.25f);
  // Halfway through the fade that began with 0.5 s. Had the new 0.25 s applied to it, the fade
  // would be over by now.
  through(0.25);
  EXPECT_LT(d->getMaskLayer()->getOpacity(), 150) << "the running fade keeps its 0.5 s";
  through(0.25);
  // The running fade also keeps its old target of 150; the 80 set meanwhile has to wait for
  // another show.
  EXPECT_EQ(d->getMaskLayer()->getOpacity(), 150);
  d->close(-1);
  // The close starts a new fade and so does use the new duration, reaching zero after 0.25 s.
  through(0.25);
  EXPECT_EQ(d->getMaskLayer()->getOpacity(), 0);
  // Together with the 0.25 s before, this passes the 0.6 s at which the dialog hides. A show
  // during the close would be ignored.
  through(0.5);
  d->show(QBModalDialogAnimationBackOut);
  through(0.25);
  EXPECT_EQ(d->getMaskLayer()->getOpacity(), 80);
}

TEST_F(ModalDialogTest, TheMaskCoversTheWindowOnEveryShowOfAMovedDialog) {
  QBModalDialog* d = dialog(content(), false);
  d->setPosition(100, 50);
  // One show would prove the mask is moved back by (-100, -50) to the window's corner. Repeating
  // it catches a correction that adds up from show to show.
  for (int show = 0; show < 3; ++show) {
    d->show(QBModalDialogAnimationBackOut);
    EXPECT_EQ(maskInWorld(), Rect(0, 0, 1363, 768)) << "show " << show;
    through(0.5);
    d->close(-1);
    // Each close must be complete before the next round, or its show would do nothing.
    through(0.6);
  }
}

}  // namespace
}  // namespace carnival::test
