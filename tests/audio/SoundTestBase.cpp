/*
 * Gives each sound test the same clean start by resetting the sound table, the stored language
 * setting and the system language after the engine fixture is set up, and again before it is torn
 * down.
 */
#include "SoundTestBase.h"

#include "audio/SoundTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/SystemLanguage.h"

namespace carnival::test {

void resetSoundTable() {
  using Table = ConfigDataTemplate<SoundTemplate>;
  Table::destroyRows();
  Table::lastLoadLanguage.clear();
  Table::isInstance = false;
}

namespace {
void resetLanguage() {
  resetSoundTable();
  ConfigLanguageSetting::release();
  engine::setCurrentSystemLanguage(engine::LanguageType::ENGLISH);
}
}  // namespace

void SoundTestBase::SetUp() {
  EngineFixture::SetUp();
  resetLanguage();
}

void SoundTestBase::TearDown() {
  resetLanguage();
  EngineFixture::TearDown();
}

void SoundTestBase::setLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }

}  // namespace carnival::test
