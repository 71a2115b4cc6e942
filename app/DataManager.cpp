/*
 * Keeps the player's progress in the settings store: stars, items, the gift date, counters and
 * photos. A list is one text with "#" between its entries, so a change reads the whole list, edits
 * the copy and writes it back. Items go from the waiting list to the collected one. Photos go from
 * the "alter" list to a numbered album slot, and their files are renamed to match. Only the dress
 * flag lives in memory alone.
 */
#include "app/DataManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/ResourcePath.h"
#include "engine/UserSettings.h"

namespace {
constexpr const char* kTotalStars = "total_stars";
constexpr const char* kWaitItems = "waitget_items";
constexpr const char* kGotItems = "getted_items";
constexpr const char* kGiftDate = "gift_last_date";
constexpr const char* kStartAnimation = "start_animation_times";
constexpr const char* kSkipTimes = "skip_times";
constexpr const char* kAlter = "alter";
constexpr const char* kAlbum = "album";
// Five slots, each "0" while empty. The number of entries must agree with kPhotoSlots, since
// removePhoto leaves an album of any other size unchanged.
constexpr const char* kAlbumDefault = "0#0#0#0#0";
constexpr const char* kEmptySlot = "0";
constexpr size_t kPhotoSlots = 5;

#ifdef DEBUG_APP
constexpr int kDefaultStars = 100;
#else
constexpr int kDefaultStars = 0;
#endif

engine::UserSettings* store() { return engine::UserSettings::getInstance(); }

std::vector<std::string> readList(const char* key, const char* defaultValue = "") {
  return KXUtils::split(store()->getStringForKey(key, defaultValue), "#");
}

// The number after the last "_" of a name ("alter_3.jpg" gives 3), read as
// atoi reads, so a name without one gives 0.
int trailingNumber(const std::string& name) {
  const std::vector<std::string> pieces = KXUtils::split(name, "_");
  return pieces.empty() ? 0 : std::atoi(pieces.back().c_str());
}

// Keys end up inside a "#"-joined text; an empty key or one holding "#"
// would corrupt the list for every other item.
bool isStorableItemKey(const std::string& key, const char* who) {
  if (!key.empty() && key.find('#') == std::string::npos) return true;
  vhlog::warn("%s: item key \"%s\" refused", who, key.c_str());
  return false;
}

// Both lists compare normalised keys, also against pieces stored before
// normalisation applied to the waiting list.
std::vector<std::string>::iterator findItem(std::vector<std::string>& list, const std::string& normalizedKey) {
  return std::find_if(list.begin(), list.end(),
                      [&](const std::string& piece) { return DataManager::normalizeItemKey(piece) == normalizedKey; });
}

std::string photoName(const char* list, int n, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_%i%s", list, n, suffix);
  return name;
}

// "alter_3.jpg" gives "alter_3_icon.png".
std::string iconNameOf(const std::string& photo) {
  std::string icon = photo;
  const size_t jpg = icon.rfind(".jpg");
  if (jpg != std::string::npos) icon.replace(jpg, 4, "_icon.png");
  return icon;
}

// Photo and icon names become paths in the writable folder: a name that is
// not a plain file name ("../outside/x.jpg") is refused, with one log line.
bool isPhotoName(const std::string& name, const char* who) {
  if (engine::isPlainFileName(name)) return true;
  vhlog::warn("%s: photo name \"%.80s\" refused", who, name.c_str());
  return false;
}

// Adds one to a stored counter and returns the new value. A counter not stored yet reads as 0, so
// the first call gives 1.
int incrementCounter(const char* key, bool flush) {
  const int value = store()->getIntegerForKey(key, 0) + 1;
  store()->setIntegerForKey(key, value);
  if (flush) store()->flush();
  return value;
}

}  // namespace

bool DataManager::s_pirraDressChanged = false;

namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("DataManager", [] { DataManager::setPirraDressIsChanged(false); });
}  // namespace

// ---------------------------------------------------------------- stars

int DataManager::getTotalStars() {
  const int stored = store()->getIntegerForKey(kTotalStars, kDefaultStars);
  const int total = std::clamp(stored, 0, kMaxStars);
  // A stored total out of range is also corrected in the store, so this getter may write: a stored
  // -5 is returned as 0 and saved as 0.
  if (total != stored) {
    store()->setIntegerForKey(kTotalStars, total);
    store()->flush();
  }
  return total;
}

bool DataManager::addStars(int delta, bool notify) {
  // In 64 bits, so that no delta can wrap the sum.
  const int64_t total = int64_t{getTotalStars()} + delta;
  // Spending more than the player has is refused whole: with 30 stars, a delta of -40 returns
  // false, stores nothing and notifies nobody. A gain beyond kMaxStars is cut to that limit and
  // still returns true.
  if (total < 0) return false;
  store()->setIntegerForKey(kTotalStars, static_cast<int>(std::min<int64_t>(total, kMaxStars)));
  store()->flush();
  // Comes after the write, so a listener that calls getTotalStars reads the new total.
  if (notify) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("star_change_notify");
  return true;
}

// ---------------------------------------------------------------- items

std::string DataManager::normalizeItemKey(const std::string& key) {
  static const std::string pattern = "p003_pattern";
  if (key.compare(0, pattern.size(), pattern) != 0) return key;
  // Reduces the ending to a plain number: "p003_pattern_07" becomes "p003_pattern_7", and a bare
  // "p003_pattern" becomes "p003_pattern_0". Normalising a second time changes nothing, so methods
  // here can hand each other keys that are already normalised.
  return pattern + "_" + std::to_string(trailingNumber(key));
}

std::vector<std::string> DataManager::getWaitGetItems() { return readList(kWaitItems); }

// Tells whether the item is on the waiting list, not whether it was collected; isItemGetted
// answers that.
bool DataManager::isWaitItemGetted(const std::string& key) {
  std::vector<std::string> waiting = readList(kWaitItems);
  return findItem(waiting, normalizeItemKey(key)) != waiting.end();
}

bool DataManager::isItemGetted(const std::string& key) {
  std::vector<std::string> got = readList(kGotItems);
  return findItem(got, normalizeItemKey(key)) != got.end();
}

// With add, puts the item on the waiting list unless it is there already or was collected before;
// without add, takes it off. The list is written back even when removing an item that was not
// waiting.
void DataManager::setItemWaitGet(const std::string& key, bool add) {
  if (!isStorableItemKey(key, "setItemWaitGet")) return;
  const std::string item = normalizeItemKey(key);
  std::vector<std::string> waiting = readList(kWaitItems);
  auto found = findItem(waiting, item);
  if (found != waiting.end()) {
    if (add) return;
    waiting.erase(found);
  } else if (add && !isItemGetted(item)) {
    waiting.push_back(item);
  }
  saveVectorValue(waiting, kWaitItems);
}

void DataManager::setItemGetted(const std::string& key) {
  if (!isStorableItemKey(key, "setItemGetted")) return;
  const std::string item = normalizeItemKey(key);
  std::vector<std::string> got = readList(kGotItems);
  if (findItem(got, item) == got.end()) {
    got.push_back(item);
    // The collected list is written before the waiting entry goes. A stop between the two writes
    // leaves the item in both lists, not in neither, and the next call finds it still waiting and
    // completes the removal.
    saveVectorValue(got, kGotItems);
  } else if (!isWaitItemGetted(item)) {
    return;  // collected before and not waiting: nothing to write
  }
  setItemWaitGet(item, false);
}

void DataManager::saveVectorValue(const std::vector<std::string>& values, const std::string& key) {
  std::string text;
  for (const std::string& value : values) text += value + "#";
  // Drops the "#" after the last value, so "a" and "b" give "a#b". An empty list gives an empty
  // text, on which pop_back must not be called.
  if (!text.empty()) text.pop_back();
  store()->setStringForKey(key.c_str(), text);
  store()->flush();
}

// ---------------------------------------------------------------- daily gift

int64_t DataManager::getGiftLastDate() {
  // The stored text is year, month and day as eight digits, so as a number a later day is greater.
  // It gives 0 before the first gift.
  return std::strtoll(store()->getStringForKey(kGiftDate, "0").c_str(), nullptr, 10);
}

void DataManager::setCurrentGiftDate() {
  const std::tm now = engine::Clock::localTime();
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", &now);
  store()->setStringForKey(kGiftDate, date);
  store()->flush();
}

// ---------------------------------------------------------------- counters

int DataManager::minigameFinish(GameNumber game) {
  char key[32];
  // Game 7 counts under "p007_finish_times". Changing this format would make the counts start
  // again from 0.
  std::snprintf(key, sizeof key, "p%03i_finish_times", static_cast<int>(game));
  return incrementCounter(key, true);
}

int DataManager::playStartAnimation() { return incrementCounter(kStartAnimation, true); }

int DataManager::getSkipTimes() { return store()->getIntegerForKey(kSkipTimes, 0); }

// Unlike the other counters this one is not flushed here; it is left to a later flush of the
// store.
void DataManager::skipStartAnimation() { incrementCounter(kSkipTimes, false); }

// ---------------------------------------------------------------- dress flag

void DataManager::setPirraDressIsChanged(bool changed) { s_pirraDressChanged = changed; }

bool DataManager::isPirraDressChanged() { return s_pirraDressChanged; }

// ---------------------------------------------------------------- photos

std::vector<std::string> DataManager::getPhotos(bool album) {
  std::vector<std::string> photos = album ? readList(kAlbum, kAlbumDefault) : readList(kAlter);
  // A stored name that is no plain file name never reaches a caller: an
  // album slot holding one reads empty, an "alter" entry is left out.
  for (auto it = photos.begin(); it != photos.end();) {
    // Album entries are positions, so a refused name is replaced there: erasing it would move the
    // photos behind it to other slots. The "alter" list has no fixed places and can shrink.
    if (*it == kEmptySlot || isPhotoName(*it, "getPhotos")) {
      ++it;
    } else if (album) {
      *it++ = kEmptySlot;
    } else {
      it = photos.erase(it);
    }
  }
  return photos;
}

// Picks a file name, has the two writers save the photo and its icon, and lists the photo only
// when both succeed. With alter_1.jpg and alter_3.jpg listed, the new photo becomes alter_2.jpg.
bool DataManager::savePhotoToAlter(const PhotoFileWriter& savePhoto, const PhotoFileWriter& saveIcon) {
  std::vector<std::string> alter = getPhotos(false);
  int n = 0;
  if (alter.size() >= kPhotoSlots) {
    // Takes over the number of the front entry, so the new files are written under the old names:
    // with alter_4.jpg in front, the new photo is alter_4.jpg again.
    n = trailingNumber(alter.front());  // the oldest photo makes room
  } else {
    // The first free number ends the loop. Fewer than five entries cannot use up five numbers, so
    // n is always set here.
    for (int candidate = 1; candidate <= static_cast<int>(kPhotoSlots) && n == 0; ++candidate) {
      bool used = std::any_of(alter.begin(), alter.end(),
                              [&](const std::string& name) { return trailingNumber(name) == candidate; });
      if (!used) n = candidate;
    }
  }
  const std::string photo = photoName(kAlter, n, ".jpg");
  // A missing writer counts as a failure, and the icon is not tried once the photo has failed.
  const bool photoSaved = savePhoto && savePhoto(photo);
  const bool iconSaved = photoSaved && saveIcon && saveIcon(photoName(kAlter, n, "_icon.png"));
  if (!iconSaved) {
    // The list keeps naming only photos whose files are all there.
    vhlog::warn("savePhotoToAlter: %s not saved", photo.c_str());
    return false;
  }
  alter.push_back(photo);
  // New photos join at the back and the front one leaves, which keeps the list in order from
  // oldest to newest. In a full list the entry that leaves is the one whose number was reused.
  if (alter.size() > kPhotoSlots) alter.erase(alter.begin());
  saveVectorValue(alter, kAlter);
  return true;
}

bool DataManager::savePhotoToAlter(engine::RenderTexture* icon) {
  // The game-side click table is not built yet; the bridge's throttle keeps
  // the same rule under its own key.
  if (!KXUtils::canClick("save_photo", 2500)) return false;
  const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
  // Both writers run before this call returns, which the reference to the local folder relies on.
  // The screenshot gets a full path, the icon only the file name.
  return savePhotoToAlter(
      [&folder](const std::string& name) { return VHUtils::saveLastScreenShot((folder + name).c_str(), true, false); },
      [icon](const std::string& name) { return icon && icon->saveToFile(name, true); });
}

// Changes the list only; the picture files are not touched. An album entry turns into "0" and
// keeps its slot, an "alter" entry is erased, and a name that is not listed writes nothing.
void DataManager::removePhoto(const std::string& name, bool album) {
  std::vector<std::string> photos = getPhotos(album);
  auto found = std::find(photos.begin(), photos.end(), name);
  if (album) {
    if (photos.size() != kPhotoSlots || found == photos.end()) return;
    *found = kEmptySlot;
  } else {
    if (found == photos.end()) return;
    photos.erase(found);
  }
  saveVectorValue(photos, album ? kAlbum : kAlter);
}

// Moves a photo and its icon into an album slot, counted from 1: slot 2 is album[1], with the
// files album_2.jpg and album_2_icon.png. The lists change only after both renames have succeeded.
void DataManager::setAlterAsAlbum(const std::string& name, int slot) {
  if (!isPhotoName(name, "setAlterAsAlbum")) return;
  std::vector<std::string> album = getPhotos(true);
  if (slot < 1 || slot > static_cast<int>(album.size())) {
    vhlog::warn("setAlterAsAlbum: no album slot %d", slot);
    return;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath();
  const std::string photo = photoName(kAlbum, slot, ".jpg");
  // The icon moves first, so a failure here returns with the photo and both lists as they were.
  if (!files->renameFile(folder + iconNameOf(name), folder + iconNameOf(photo))) {
    vhlog::warn("setAlterAsAlbum: icon of %s not moved", name.c_str());
    return;
  }
  if (!files->renameFile(folder + name, folder + photo)) {
    // Put the icon back, so that the photo stays whole where it was listed.
    files->renameFile(folder + iconNameOf(photo), folder + iconNameOf(name));
    vhlog::warn("setAlterAsAlbum: %s not moved", name.c_str());
    return;
  }
  album[slot - 1] = photo;
  saveVectorValue(album, kAlbum);
  // Comes after the album is written, so a stop between the two writes leaves the photo listed in
  // the album, where its files now are.
  removePhoto(name, false);
}
