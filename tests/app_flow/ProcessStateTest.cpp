// The one reset of the process state: every static the linked subsystems
// keep between scenes is back at its start value after
// engine::ProcessState::reset, which the engine fixture runs before each
// test.
#include <gtest/gtest.h>

#include "SceneFlowFixture.h"
#include "app/CommonSound.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/ProcessState.h"
#include "framework/core/VHButton.h"
#include "framework/widgets/QBToolbar.h"
#include "framework/widgets/VHCanvas.h"

namespace flow {
namespace {

using ProcessState = SceneFlowFixture;

// Gives statics from several subsystems values that differ from their start values, calls the
// process-state reset once, and reads each of them back, so a check passes only when the reset
// reached that static. The second test works on the registry itself, with a counting callback in
// place of a real subsystem.
TEST_F(ProcessState, OneResetPutsEveryLinkedStaticBack) {
  EXPECT_GE(engine::ProcessState::count(), 10u) << "the bridge, framework and app statics registered themselves";
  PBase::s_lastGame = 9;
  Loading::s_isLoading = true;
  Loading::s_intoMiniGameCount = 4;
  QBToolbar::setBackKeyEnabled(false);
  QBToolbar::s_keyBackClickedTime = 123;
  VHButton::setDefaultClickSoundName("click");
  VHCanvas::setUseRenderQueueMode(false);
  KXActionHelper::s_demoedNames["list"] = "demoed";
  DataManager::setPirraDressIsChanged(true);
  EventAddStar award;
  award.stars = 3;
  MainEvents::setStarEvent(award);
  CommonSound::sound.getFreeConParam("Common:button");

  engine::ProcessState::reset();

  // The start value here is 13, not 0, so a reset that merely zeroed the field would fail.
  EXPECT_EQ(PBase::getLastGame(), 13);
  EXPECT_FALSE(Loading::s_isLoading);
  EXPECT_EQ(Loading::s_intoMiniGameCount, 0);
  EXPECT_TRUE(QBToolbar::s_backKeyEnabled);
  EXPECT_EQ(QBToolbar::s_keyBackClickedTime, 0);
  // The default click sound is read through a button created after the reset, which takes the
  // default in force at that moment.
  EXPECT_EQ(VHButton::create()->getClickSoundName(), "");
  EXPECT_TRUE(VHCanvas::isUseRenderQueueMode());
  EXPECT_TRUE(KXActionHelper::s_demoedNames.empty());
  EXPECT_FALSE(DataManager::isPirraDressChanged());
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
  EXPECT_TRUE(CommonSound::sound.getConParams().empty());
}

// The entry stays registered when this test ends, so the counter is static and the callback
// captures nothing; a later reset can still call it.
TEST(ProcessStateRegistry, ARepeatedRegistrationKeepsOneEntry) {
  static int calls = 0;
  const size_t before = engine::ProcessState::count();
  auto reset = [] { ++calls; };
  EXPECT_TRUE(engine::ProcessState::add("twice", reset));
  EXPECT_TRUE(engine::ProcessState::add("twice", reset));
  EXPECT_FALSE(engine::ProcessState::add("none", nullptr));
  // Three calls add one entry: the repeat is accepted without growing the list, and the null
  // callback is refused. The count is compared with the earlier one because other statics are
  // registered already.
  EXPECT_EQ(engine::ProcessState::count(), before + 1);
  engine::ProcessState::reset();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace flow
