/*
 * Returns the static tables, the app settings and the language setting to their unbuilt state
 * around each test, since they outlive the fixture object. SetUp runs the base fixture first
 * because it then uses its files object, and TearDown resets the state before the base fixture
 * ends. Tests choose search paths and language afterwards, before their first look-up.
 */
#include "ConfigTestBase.h"

#include "config/AnimeTemplate.h"
#include "config/AppSettings.h"
#include "config/CommonTemplate.h"
#include "config/ConfigLanguageSetting.h"
#include "config/DressConfig.h"
#include "config/MessageTemplate.h"
#include "config/ModelConfig.h"
#include "config/ScrollCategoryConfig.h"
#include "config/ScrollItemsConfig.h"
#include "config/TextConfig.h"
#include "engine/FileUtils.h"
#include "engine/SystemLanguage.h"

namespace carnival::test {

namespace {
template <typename T>
void resetTable() {
  ConfigDataTemplate<T>::destroyRows();
  ConfigDataTemplate<T>::lastLoadLanguage.clear();
  ConfigDataTemplate<T>::isInstance = false;
}

// A table without a line here would carry its rows from one test into the next.
void resetConfigState() {
  resetTable<CommonTemplate>();
  resetTable<AnimeTemplate>();
  resetTable<ModelConfig>();
  resetTable<DressConfig>();
  resetTable<ScrollCategoryConfig>();
  resetTable<ScrollItemsConfig>();
  resetTable<TextConfig>();
  resetTable<MessageTemplate>();
  AppSettings::reset();
  ConfigLanguageSetting::release();
  engine::setCurrentSystemLanguage(engine::LanguageType::ENGLISH);
}
}  // namespace

void resetAllTables() { resetConfigState(); }

void ConfigTestBase::SetUp() {
  FilesFixture::SetUp();
  files->setSearchPaths({"resources/"});
  resetConfigState();
}

void ConfigTestBase::TearDown() {
  resetConfigState();
  FilesFixture::TearDown();
}

void ConfigTestBase::useSearchPaths(const std::vector<std::string>& paths) {
  files->setSearchPaths(paths);
  files->purgeCachedEntries();
}

void ConfigTestBase::setLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }

}  // namespace carnival::test
