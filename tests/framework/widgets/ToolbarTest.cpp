// Button bars, the music switch, and which toolbar answers the device keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/widgets/QBToolbar.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Vec2;

class ToolbarTest : public WidgetFixture {
 protected:
  // A toolbar whose clicks and back key are noted as "<who>:<tag>" and
  // "<who>:back" ("<who>:<tag>:null" for a click without touch event).
  QBToolbar* toolbar(const std::string& who, int z = 0, bool backCallback = true) {
    // The lambda captures who by value because the bar calls it long after this function has
    // returned. A click without a touch event gets the suffix ":null", which is how the tests tell
    // a key press from a tap.
    QBToolbar* bar = QBToolbar::create([this, who](Node* node, VHTouchEvent* event) {
      note(who + ":" + std::to_string(node->getTag()) + (event ? "" : ":null"));
    });
    if (backCallback) bar->setOnBackKey([this, who] { note(who + ":back"); });
    scene()->addChild(bar, z);
    return bar;
  }
  // The picture has to exist on disk before the bar loads it by name. At 60 pixels wide, buttons
  // placed 100 apart do not overlap, so a tap hits one of them at most.
  VHButton* addButton(QBToolbar* bar, int tag, const Vec2& at) {
    picture("button/b" + std::to_string(tag) + ".png", 60, 40);
    return bar->addButton(("button/b" + std::to_string(tag) + ".png").c_str(), at.x, at.y, tag);
  }
  // The count runs over the whole test and reading it does not reset it, so a second request shows
  // as 2.
  int javaExitRequests() { return static_cast<int>(javaSide().callsWithCode(16).size()); }
};

TEST_F(ToolbarTest, ButtonRowReportsEachClickWithItsButtonAndTouch) {
  QBToolbar* bar = toolbar("bar");
  addButton(bar, 11, Vec2(100, 100));
  addButton(bar, 12, Vec2(200, 100));
  addButton(bar, 13, Vec2(300, 100));
  step();
  tap(Vec2(300, 100));
  tap(Vec2(100, 100));
  tap(Vec2(200, 300));  // between the buttons: the toolbar itself takes nothing
  tap(Vec2(200, 100));
  EXPECT_EQ(journal(), "bar:13 bar:11 bar:12");
  EXPECT_EQ(bar->getButtonByTag(12)->getTag(), 12);
  EXPECT_EQ(bar->getButtonByTag(99), nullptr);
}

TEST_F(ToolbarTest, MusicButtonMutesAndUnmutesMusicAndEffectsTogether) {
  struct Case {
    const char* onFile;
    const char* offFile;
    const char* shownOn;
    const char* shownOff;
  };
  for (const Case& c :
       {Case{"", "", QBToolbar::kMusicOnDefault, QBToolbar::kMusicOffDefault},
        Case{"button/music_on.png", "button/music_off.png", "button/music_on.png", "button/music_off.png"}}) {
    // All four pictures exist in both rounds, so a wrong choice shows up as a wrong file name and
    // not as a failed load.
    for (const char* file :
         {QBToolbar::kMusicOnDefault, QBToolbar::kMusicOffDefault, "button/music_on.png", "button/music_off.png"})
      picture(file, 50, 50);
    QBToolbar* bar = QBToolbar::create(nullptr);
    bar->setMusicButtonFile(c.onFile, c.offFile);
    VHButton* music = bar->addButton("button/music_on.png", 100, 100, QBToolbar::kMusicButtonTag);
    scene()->addChild(bar);
    // In the first round the button was built from button/music_on.png but must now show
    // kMusicOnDefault, so entering the scene has replaced its picture.
    EXPECT_EQ(std::string(music->getSpriteFileName()), c.shownOn) << "entering shows the current state";

    // The click callback already sees the new state.
    bar->setOnButtonClick([this](Node*, VHTouchEvent*) {
      note(std::string("muted:") + (VHUtils::getIsBGMusicMute() ? "music" : "-") +
           (VHUtils::getIsEffectMute() ? "+effects" : ""));
    });
    tap(Vec2(100, 100));
    EXPECT_EQ(journal(), "muted:music+effects");
    auto* settings = engine::UserSettings::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("isBGMusicMute"), 1);
    EXPECT_EQ(settings->getIntegerForKey("isEffectMute"), 1);
    EXPECT_EQ(std::string(music->getSpriteFileName()), c.shownOff);

    // The second tap also puts the shared mute state back, so the next round starts with music on
    // again.
    tap(Vec2(100, 100));
    EXPECT_EQ(journal(), "muted:-");
    EXPECT_EQ(settings->getIntegerForKey("isBGMusicMute"), 0);
    EXPECT_EQ(settings->getIntegerForKey("isEffectMute"), 0);
    EXPECT_EQ(std::string(music->getSpriteFileName()), c.shownOn);
    bar->removeFromParent();
  }
}

TEST_F(ToolbarTest, BackKeyPressesCloseThenHomeThenBackButtonAndRunsTheBackAction) {
  struct Case {
    std::vector<int> tags;
    std::string expected;
  };
  // The order of choice is 3103, 3105, 3104, whatever the order of adding: the first case adds
  // 3103 last and still expects it. Tag 11 is no target, so just the back action runs.
  const std::vector<Case> cases = {
      {{3104, 3105, 3103}, "bar:3103:null bar:back"},
      {{3104, 3105}, "bar:3105:null bar:back"},
      {{3104}, "bar:3104:null bar:back"},
      {{11}, "bar:back"},
  };
  for (const Case& c : cases) {
    QBToolbar* bar = toolbar("bar");
    float x = 100;
    // x grows before it is used, so the buttons stand at 200, 300 and 400.
    for (int tag : c.tags) addButton(bar, tag, Vec2(x += 100, 100));
    step();
    pressBack();
    EXPECT_EQ(journal(), c.expected);
    bar->removeFromParent();
    // The 800 ms block outlives the removed bar, so without this wait the next case's press would
    // be swallowed.
    passMillis(1000);
  }
}

TEST_F(ToolbarTest, APressIsActedOnOnlyMoreThan800MsAfterTheLast) {
  toolbar("bar");
  step();
  pressBack();
  EXPECT_EQ(journal(), "bar:back");
  passMillis(800);
  pressBack();
  EXPECT_EQ(journal(), "") << "exactly 800 ms later";
  // The press refused at 800 ms must not start a new wait. If it did, this one, 1 ms later, would
  // be refused as well.
  passMillis(1);
  pressBack();
  EXPECT_EQ(journal(), "bar:back") << "801 ms after the first";
}

TEST_F(ToolbarTest, OnlyTheFrontMostOfTwoToolbarsReactsOncePerPress) {
  QBToolbar* back = toolbar("scene", 0);
  addButton(back, 3103, Vec2(100, 100));
  QBToolbar* front = toolbar("front", 1);
  step();
  pressBack();
  EXPECT_EQ(journal(), "front:back");
  passMillis(500);
  // With the front bar hidden the scene's bar is next in line, yet it stays silent although it has
  // not answered anything itself: the wait is shared between bars.
  front->setVisible(false);
  pressBack();
  EXPECT_EQ(journal(), "") << "the press blocks every toolbar for 800 ms";
  // 500 + 301 = 801 ms since the press that was answered.
  passMillis(301);
  pressBack();
  EXPECT_EQ(journal(), "scene:3103:null scene:back") << "a hidden toolbar does not answer";
}

TEST_F(ToolbarTest, AToolbarWithNothingToDoLeavesThePressToTheNextOne) {
  toolbar("scene", 0);
  // This bar has neither a back callback nor a button, so it must not use up the press although it
  // lies in front.
  toolbar("empty", 1, false);
  step();
  pressBack();
  EXPECT_EQ(journal(), "scene:back");
}

TEST_F(ToolbarTest, ADisabledTargetIsNotPressedButThePressStillCountsAndBlocks) {
  toolbar("scene", 0);
  QBToolbar* front = toolbar("front", 1);
  addButton(front, 3103, Vec2(100, 100))->setEnabled(false);
  step();
  pressBack();
  // The click is missing but the back action still runs, and the bar behind gets nothing.
  EXPECT_EQ(journal(), "front:back");
}

TEST_F(ToolbarTest, AHiddenTargetIsPressedOnlyWithTheInvisibleBackKey) {
  for (bool invisibleBackKey : {false, true}) {
    // Without a back callback the journal can hold nothing but the button's click.
    QBToolbar* bar = toolbar("bar", 0, false);
    addButton(bar, 3103, Vec2(100, 100))->setVisible(false);
    bar->setInvisibleBackKey(invisibleBackKey);
    step();
    pressBack();
    EXPECT_EQ(journal(), invisibleBackKey ? "bar:3103:null" : "") << invisibleBackKey;
    bar->removeFromParent();
    passMillis(1000);
  }
}

TEST_F(ToolbarTest, WithTheBackKeyOffOnlyTheMenuKeyWorksAtMostOncePer800Ms) {
  toolbar("bar");
  step();
  QBToolbar::setBackKeyEnabled(false);
  pressBack();
  EXPECT_EQ(journal(), "");
  pressMenu();
  pressMenu();
  EXPECT_EQ(javaExitRequests(), 1);
  EXPECT_EQ(javaSide().callsWithCode(16).front().text, "");
  passMillis(801);
  pressMenu();
  EXPECT_EQ(javaExitRequests(), 2);
  // The switch is static and so outlives this test's bar; left off, it would silence the back key
  // in later tests. The back press that follows comes right after a menu press, so the two keys
  // wait separately.
  QBToolbar::setBackKeyEnabled(true);
  pressBack();
  EXPECT_EQ(journal(), "bar:back");
}

TEST_F(ToolbarTest, TheMenuKeyOfTwoToolbarsSendsOneExitRequest) {
  toolbar("scene", 0);
  toolbar("front", 1);
  step();
  pressMenu();
  EXPECT_EQ(javaExitRequests(), 1);
  EXPECT_EQ(journal(), "") << "the menu key runs no back action";
}

TEST_F(ToolbarTest, AClockSetBackDoesNotSilenceTheKeys) {
  toolbar("bar");
  step();
  pressBack();
  pressMenu();
  EXPECT_EQ(journal(), "bar:back");
  // An hour back makes the time since the last press -3600000 ms. A plain "more than 800" check
  // would then refuse both keys for over an hour.
  engine::Clock::setWallMillis(engine::Clock::wallMillis() - 3600 * 1000);
  pressBack();
  pressMenu();
  EXPECT_EQ(journal(), "bar:back");
  EXPECT_EQ(javaExitRequests(), 2);
}

TEST_F(ToolbarTest, AToolbarOffStageHearsNoKeys) {
  QBToolbar* bar = toolbar("bar");
  step();
  // The extra reference keeps the bar alive between leaving the scene and being added again; it is
  // given back once the scene holds the bar.
  bar->retain();
  bar->removeFromParent();
  pressBack();
  EXPECT_EQ(journal(), "");
  scene()->addChild(bar);
  bar->release();
  // No time has passed since the unheard press, so a press that no bar hears starts no wait.
  pressBack();
  EXPECT_EQ(journal(), "bar:back");
}

}  // namespace
}  // namespace carnival::test
