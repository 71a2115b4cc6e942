/*
 * Keeps two values in memory for the run, a model name and a flag, registers their reset with the
 * process-state helper during static initialisation, and builds the photo path afresh on each
 * call.
 */
#include "game/common/DressUpShared.h"

#include "bridge/VHUtils.h"
#include "engine/ProcessState.h"

bool g_isShowDuduDialog = false;

std::string DressUpShared::s_currentModelName = DressUpShared::kDefaultGuest;
namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("DressUpShared", &DressUpShared::resetForTests);
}  // namespace

const std::string& DressUpShared::getCurrentModelName() { return s_currentModelName; }

void DressUpShared::setCurrentModelName(const std::string& modelName) { s_currentModelName = modelName; }

std::string DressUpShared::spaPhotoPath() {
  std::string folder = VHUtils::getTemporaryFolderPath();
  // No folder from the Java side: no photo (never one in the working folder).
  if (folder.empty()) return std::string();
  // back() needs the empty check above. "/tmp/x" and "/tmp/x/" both give
  // "/tmp/x/duduSpa_photo.png".
  if (folder.back() != '/') folder += '/';
  return folder + kSpaPhotoFile;
}

void DressUpShared::resetForTests() {
  s_currentModelName = kDefaultGuest;
  g_isShowDuduDialog = false;
}
