// The photo contest: its tip once per game and installation, then the
// contest e-mail, with the hot-chocolate game's own photo.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SharingFixture.h"
#include "bridge/VHUtils.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "support/Input.h"

namespace sharing {
namespace {

constexpr const char* kContestStart = "contest@pirra-carnival.example|";

class ContestTest : public SharingFixture {
 protected:
  // Stages the scene, takes its photo and waits out the camera flash. The Java calls recorded up
  // to here are dropped last, so a later sent(2) counts only what the contest sends.
  template <GameNumber N>
  PBase* photoIn() {
    PBase* scene = show<Scene<N>>();
    scene->showSnapshot();
    advance(0.6);
    javaSide().clearCalls();
    return scene;
  }
  static bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
  static bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned: with a text shorter than the
    // ending it would wrap round and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }
  std::string screenshot() const { return files->getTemporaryPath() + "screenshot.jpg"; }
};

TEST_F(ContestTest, TheTipShowsOncePerGameAcrossRuns) {
  struct Run {
    GameNumber game;
    bool tip;
  };
  // Each row is a new run of the app: what was flushed survives it.
  const Run runs[] = {{GameNumber::P003, true},
                      {GameNumber::P003, false},
                      {GameNumber::P005, true},
                      {GameNumber::P003, false},
                      {GameNumber::P005, false}};
  for (const Run& run : runs) {
    SCOPED_TRACE(static_cast<int>(run.game));
    // Without the kill the rows would share the settings held in memory, and a tip mark that was
    // never flushed would still pass. Row 1 shows the tip, row 2 must find its mark, and row 3
    // shows the tip again because P005 has a mark of its own.
    engine::UserSettings::simulateKill();
    PBase* scene = run.game == GameNumber::P003 ? photoIn<GameNumber::P003>() : photoIn<GameNumber::P005>();
    scene->showContestDialog();
    step();
    const std::vector<QBModalDialog*> shown = dialogs(scene);
    if (run.tip) {
      // The tip and the mail exclude each other: the call that shows the tip sends nothing, and
      // once the mark is set the same call sends the mail straight away.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]->getLocalZOrder(), PBase::kContestTipZOrder);
      EXPECT_TRUE(shown[0]->isShowing());
      EXPECT_TRUE(sent(2).empty());
    } else {
      EXPECT_TRUE(shown.empty());
      ASSERT_EQ(sent(2).size(), 1u);
      EXPECT_TRUE(startsWith(sent(2)[0], kContestStart)) << sent(2)[0];
      EXPECT_TRUE(endsWith(sent(2)[0], "|" + screenshot())) << sent(2)[0];
    }
  }
  // Spelled out, because a changed key would show the tip again to players who have already seen
  // it.
  EXPECT_EQ(PBase::contestTipKey(GameNumber::P005), "game005_contest_tip");
}

// The tip's "go" enters the photo, its "cancel" only closes it; both reach
// the scene through taps once the layout's sprites take touches.
TEST_F(ContestTest, TheTipsButtons) {
  for (const char* button : {"go", "cancel"}) {
    SCOPED_TRACE(button);
    // The first round marks the tip as shown, so without this reset the second round would find no
    // dialog.
    engine::UserSettings::getInstance()->setBoolForKey(PBase::contestTipKey(GameNumber::P003).c_str(), false);
    PBase* scene = photoIn<GameNumber::P003>();
    scene->showContestDialog();
    advance(0.6);
    ASSERT_EQ(dialogs(scene).size(), 1u);
    VHLayerJson* layout = layoutOf(dialogs(scene)[0]);
    ASSERT_NE(layout, nullptr);
    engine::Node* node = layout->getSubNode(button);
    ASSERT_NE(node, nullptr);
    // The skip returns from the test, so the "cancel" round is not run either.
    if (!VHBase::convertToVHBase(node)) GTEST_SKIP() << "layout sprites take no touches yet";
    carnival::test::tap(onScreen(node));
    advance(QBModalDialog::kRemoveDelay + 0.05);
    EXPECT_TRUE(dialogs(scene).empty());
    EXPECT_EQ(sent(2).size(), std::string(button) == "go" ? 1u : 0u);
  }
}

TEST_F(ContestTest, TheHotChocolateGameEntersItsOwnPhotoWhenItHasOne) {
  engine::UserSettings::getInstance()->setBoolForKey(PBase::contestTipKey(GameNumber::P011).c_str(), true);
  PBase* scene = photoIn<GameNumber::P011>();
  scene->showContest();
  ASSERT_EQ(sent(2).size(), 1u);
  EXPECT_TRUE(endsWith(sent(2)[0], "|" + screenshot())) << "no own photo yet";

  const std::string own = files->getWritablePath() + "temp_photo.png";
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // contest looks for it. Its five bytes are no picture: being there is enough.
  std::ofstream(own) << "photo";
  javaSide().clearCalls();
  scene->showContest();
  ASSERT_EQ(sent(2).size(), 1u);
  EXPECT_TRUE(endsWith(sent(2)[0], "|" + own)) << sent(2)[0];
  // The share button still carries the screenshot.
  tapPreviewButton(scene, PBase::kSnapshotEmailTag);
  ASSERT_EQ(sent(2).size(), 2u);
  EXPECT_TRUE(endsWith(sent(2)[1], "|" + screenshot())) << sent(2)[1];

  // Other games never look for it.
  javaSide().clearCalls();
  engine::UserSettings::getInstance()->setBoolForKey(PBase::contestTipKey(GameNumber::P003).c_str(), true);
  // The own photo still lies on disk here, so the screenshot at the end proves that P003 passes it
  // over.
  photoIn<GameNumber::P003>()->showContest();
  ASSERT_EQ(sent(2).size(), 1u);
  EXPECT_TRUE(endsWith(sent(2)[0], "|" + screenshot()));
}

TEST_F(ContestTest, TheContestAnswerOfAMessage) {
  struct Case {
    int tag;
    const char* reply;
    bool sends;
  };
  // In these rows a mail needs both tag 115 and a reply that begins with Y. An empty or null reply
  // counts as a no, and the "Y" to 114 sends nothing.
  const Case cases[] = {{115, "Y", true}, {115, "Yes", true},    {115, "N", false},
                        {115, "", false}, {115, nullptr, false}, {114, "Y", false}};
  PBase* scene = photoIn<GameNumber::P003>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << (c.reply ? c.reply : "(null)"));
    javaSide().clearCalls();
    scene->messageAlterButtonDone(c.tag, c.reply);
    EXPECT_EQ(sent(2).size(), c.sends ? 1u : 0u);
  }
}

}  // namespace
}  // namespace sharing
