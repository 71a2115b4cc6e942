#include "ConfigTestBase.h"

#include <filesystem>
#include <fstream>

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
#include "engine/UserSettings.h"

namespace carnival::test {

namespace {
template <typename T>
void resetTable() {
  ConfigDataTemplate<T>::destroyRows();
  ConfigDataTemplate<T>::lastLoadLanguage.clear();
  ConfigDataTemplate<T>::isInstance = false;
}
}  // namespace

void resetAllTables() {
  resetTable<CommonTemplate>();
  resetTable<AnimeTemplate>();
  resetTable<ModelConfig>();
  resetTable<DressConfig>();
  resetTable<ScrollCategoryConfig>();
  resetTable<ScrollItemsConfig>();
  resetTable<TextConfig>();
  resetTable<MessageTemplate>();
}

void ConfigTestBase::SetUp() {
  TestEnvironment::SetUp();
  engine::FileUtils::resetInstance();
  auto* files = engine::FileUtils::getInstance();
  files->setWritablePath(scratch() + "writable/");
  files->createDirectory(scratch() + "writable/");
  files->setSearchPaths({"resources/"});
  engine::UserSettings::resetInstance();
  engine::setCurrentSystemLanguage(engine::LanguageType::ENGLISH);
  ConfigLanguageSetting::release();
  AppSettings::reset();
  resetAllTables();
}

void ConfigTestBase::TearDown() {
  resetAllTables();
  AppSettings::reset();
  ConfigLanguageSetting::release();
  engine::UserSettings::resetInstance();
  engine::FileUtils::resetInstance();
  engine::setCurrentSystemLanguage(engine::LanguageType::ENGLISH);
  TestEnvironment::TearDown();
}

void ConfigTestBase::useSearchPaths(const std::vector<std::string>& paths) {
  engine::FileUtils::getInstance()->setSearchPaths(paths);
  engine::FileUtils::getInstance()->purgeCachedEntries();
}

void ConfigTestBase::setLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }

std::string ConfigTestBase::writeScratchFile(const std::string& relativePath, const std::string& contents) {
  const std::string path = scratch() + relativePath;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << contents;
  engine::FileUtils::getInstance()->purgeCachedEntries();
  return path;
}

}  // namespace carnival::test
