/*
 * Builds the scene each calendar test starts from and gives the tests direct ways to set and read
 * the state the calendar works on. That state lives in the shared user settings as a date string,
 * a star total and the received gifts, so a test prepares it before open(). The counter made in
 * SetUp is handed to the calendar, which ties a star gift to the number counterShows() reads.
 */
#include "CalendarFixture.h"

#include <cstdio>

#include "app/DataManager.h"
#include "engine/Label.h"
#include "engine/UserSettings.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarBar.h"
#include "game/hub/DailyBonus.h"
#include "support/PictureFiles.h"
#include "support/SoundFiles.h"
#include "support/StarsResources.h"

namespace carnival::test {

namespace {

engine::UserSettings* store() { return engine::UserSettings::getInstance(); }

}  // namespace

void CalendarFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "tests/fixtures/stars/"});

  const std::string pics = scratch() + "pics";
  ASSERT_TRUE(writeStarsResources(scratch(), {"wheel", "wandwalk", "unlockend", "magic002", "bgchange"}));
  ASSERT_TRUE(writePicture(pics, "wheel.png", 200, 200, engine::Color4B(0, 120, 255, 255)));
  ASSERT_TRUE(writePicture(pics, "arrow.png", 20, 30, engine::Color4B(255, 0, 0, 255)));
  for (int day = 1; day <= DailyBonus::kDays; ++day) {
    char name[32];
    // The received look replaces the part after the last "_".
    std::snprintf(name, sizeof name, "gift%03i.png", day);
    ASSERT_TRUE(writePicture(pics, name, 24, 24, engine::Color4B(0, 200, 0, 255)));
    std::snprintf(name, sizeof name, "gift%03i_s.png", day);
    ASSERT_TRUE(writePicture(pics, name, 24, 24, engine::Color4B(90, 90, 90, 255)));
  }
  for (const char* name :
       {"Common_007", "Common_08", "Common_09", "Common_19", "Pirra_004", "Pirra_017", "Pirra_052", "Pirra_053"})
    writeWav(scratch() + "sound/" + name + ".mp3", 0.3);

  m_scene = runScene(engine::Scene::create());
  m_counter = StarBar::create(m_scene, 1);
  m_counter->show(true, 0);
  advance(0.6);
}

void CalendarFixture::storeDate(const std::string& date) {
  store()->setStringForKey("gift_last_date", date);
  store()->flush();
}

// A missing key reads as "0", so a deleted date and a stored "0" look the same to callers.
std::string CalendarFixture::storedDate() { return store()->getStringForKey("gift_last_date", "0"); }

void CalendarFixture::storeTotal(int stars) {
  store()->setIntegerForKey("total_stars", stars);
  store()->flush();
  m_counter->refresh(stars);
}

// The key table counts from zero, so day 1 uses itemsKeys[0], and days must lie in 1 to kDays.
void CalendarFixture::receive(std::initializer_list<int> days) {
  for (int day : days) {
    const char* key = DailyBonus::itemsKeys[day - 1];
    if (DailyBonus::starsOfDay(day) > 0)
      DataManager::setItemGetted(key);
    else
      DataManager::setItemWaitGet(key, true);
  }
}

// Adds to the gifts already received and clears nothing, so `day` itself stays received if an
// earlier call marked it.
void CalendarFixture::leaveOnly(int day) {
  for (int d = 1; d <= DailyBonus::kDays; ++d)
    if (d != day) receive({d});
}

DailyBonus* CalendarFixture::open() { return DailyBonus::showInNode(m_scene, m_counter); }

engine::Vec2 CalendarFixture::wheelCentre(DailyBonus* calendar) const {
  return calendar->getWheel()->getPositionWorld();
}

// 3.5 s gives 210 steps. The date is read before each step and once after the last, so one stored
// in the final frame still counts. Any date other than "0" at the call returns true at once.
bool CalendarFixture::runUntilDateStored(double seconds) {
  for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
    if (storedDate() != "0") return true;
    step();
  }
  return storedDate() != "0";
}

std::string CalendarFixture::counterShows() const { return m_counter->getStarLabel()->getString(); }

}  // namespace carnival::test
