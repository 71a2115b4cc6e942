#pragma once
// The player's progress: star total, items waiting to be collected and items
// collected, the day of the last daily gift, finish counters per game, the
// intro counters and the photo lists. Everything lives in the engine's
// user-settings store and every read goes to the store; nothing is copied
// into memory but the dress flag, which lasts for the run.
//
// Lists are stored as their keys joined with "#" (an empty list as an empty
// text). Item keys of the spa's patterns ("p003_pattern_07") are normalised
// to "p003_pattern_7" wherever an item is stored or compared, in both lists,
// so that collecting an item always takes it off the waiting list.
//
// Writes are flushed, except "skip_times". Engine thread only; the
// read-modify-write of a counter or list is not guarded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameNumber.h"

namespace engine {
class RenderTexture;
}

class DataManager {
 public:
  DataManager() = delete;

  static constexpr int kMaxStars = 9999;

  // ---- stars ----
  // The stored total within 0..9999; a stored value outside is clamped,
  // written back and flushed.
  static int getTotalStars();
  // Adds `delta` to the total. A result below 0 is refused (false, nothing
  // stored, nothing posted); otherwise the total is stored clamped to 9999
  // and flushed, and with `notify` "star_change_notify" is posted (no data).
  static bool addStars(int delta, bool notify);

  // ---- items ----
  // The stored keys of "waitget_items", as they are.
  static std::vector<std::string> getWaitGetItems();
  // Whether the item waits to be collected.
  static bool isWaitItemGetted(const std::string& key);
  // Whether the item has been collected.
  static bool isItemGetted(const std::string& key);
  // Puts the item on the waiting list (unless collected already) or takes it
  // off. Empty keys and keys holding "#" are refused with a log line.
  static void setItemWaitGet(const std::string& key, bool add);
  // Records the item as collected and takes it off the waiting list.
  static void setItemGetted(const std::string& key);
  // Writes `values` joined with "#" under `key` and flushes.
  static void saveVectorValue(const std::vector<std::string>& values, const std::string& key);
  // The key as the item lists store it.
  static std::string normalizeItemKey(const std::string& key);

  // ---- daily gift ----
  // "gift_last_date" as a decimal number; 0 when nothing is stored.
  static int64_t getGiftLastDate();
  // Stores today's local date as yyyymmdd and flushes.
  static void setCurrentGiftDate();

  // ---- counters ----
  // Adds 1 to the game's "p%03i_finish_times", flushes, returns the new count.
  static int minigameFinish(GameNumber game);
  // Adds 1 to "start_animation_times", flushes, returns the new count.
  static int playStartAnimation();
  static int getSkipTimes();
  // Adds 1 to "skip_times" without flushing.
  static void skipStartAnimation();

  // ---- dress flag (memory only) ----
  static void setPirraDressIsChanged(bool changed);
  static bool isPirraDressChanged();

  // ---- photo lists ----
  // "alter": up to five photo file names; "album": five slots, "0" when empty.
  // Files live in the writable folder. A stored name that is not a plain
  // file name (one holding "/", "\\" or "..") is left out of "alter" and
  // reads as an empty album slot, with one log line.
  static std::vector<std::string> getPhotos(bool album);
  // Writes one file under the given name in the writable folder; true when
  // the whole file was written.
  using PhotoFileWriter = std::function<bool(const std::string& fileName)>;
  // Saves a new photo into "alter": picks its number, has `savePhoto` write
  // "alter_<n>.jpg" and `saveIcon` write "alter_<n>_icon.png", and lists the
  // photo only when both were written (dropping the oldest beyond five).
  static bool savePhotoToAlter(const PhotoFileWriter& savePhoto, const PhotoFileWriter& saveIcon);
  // The same with the kept screenshot as the photo and `icon` as its icon;
  // refused (false) within 2.5 s of the last accepted save.
  static bool savePhotoToAlter(engine::RenderTexture* icon);
  // Empties the album slot or drops the "alter" entry holding `name`; stores
  // the list only when the name was found.
  static void removePhoto(const std::string& name, bool album);
  // Moves the "alter" photo `name` (and its icon) into album slot 1..5 as
  // "album_<slot>.jpg"; the lists change only when both files were moved. A
  // name that is not a plain file name is refused (one log line).
  static void setAlterAsAlbum(const std::string& name, int slot);

 private:
  static bool s_pirraDressChanged;
};
