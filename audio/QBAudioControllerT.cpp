/*
 * Plays sounds by key from the rows of a config table, keeping one record per key with its state,
 * countdowns and latest effect id. play checks the exclusive partners, registers the row's files,
 * picks one and either starts it or leaves it waiting. The repeating step that play schedules,
 * tick, later starts delayed sounds and stops timed ones. The record map also tells which keys are
 * already preloaded, so preloadOne has to run before a key's record is made. Stopping settles
 * records; clearing erases them.
 */
#include "audio/QBAudioControllerT.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "audio/SoundTemplate.h"
#include "bridge/VHUtils.h"
#include "config/ConfigDataTemplate.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace {

constexpr float kTickInterval = 0.1f;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The texts before the null pointer that ends a variadic list.
std::vector<std::string> collect(const char* first, va_list args) {
  std::vector<std::string> out;
  for (const char* k = first; k; k = va_arg(args, const char*)) out.emplace_back(k);
  return out;
}

}  // namespace

template <typename T>
QBAudioControllerT<T>::~QBAudioControllerT() {
  // The scheduled step captures this, so it must be removed before the object goes. Without a
  // director there is no scheduler to clear.
  if (engine::Director* director = engine::Director::getExistingInstance())
    director->getScheduler()->unschedule(kTickKey, this);
  conParams.clear();
  preloadedFiles.clear();
  orderIndex.clear();
}

// InitData runs before each lookup, so callers need no set-up of their own. The row stays owned by
// the table; an unknown key gives null.
template <typename T>
T* QBAudioControllerT<T>::rowOf(const std::string& key) {
  T::InitData();
  auto& rows = ConfigDataTemplate<T>::mapdata;
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : it->second.get();
}

template <typename T>
std::string QBAudioControllerT<T>::fileBaseName(const std::string& path) {
  return VHUtils::getEffectKeyByFileName(path);
}

// Appends to out without clearing it, which clearAllExcept uses to gather the files of several
// keys. "a:b" gives "a" and "b"; an empty text still gives one empty entry.
template <typename T>
void QBAudioControllerT<T>::split(const std::string& text, char separator, std::vector<std::string>& out) {
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    out.push_back(text.substr(start, at - start));
  out.push_back(text.substr(start));
}

template <typename T>
int QBAudioControllerT<T>::play(const std::string& key) {
  T* row = rowOf(key);
  if (!row) return -1;
  return play(key, row->duration, row->delay, row->loop, row, row->volume);
}

template <typename T>
bool QBAudioControllerT<T>::isTickScheduled() const {
  return scheduler()->isScheduled(kTickKey, this);
}

// The scheduled step stays in place; with no records left it has nothing to do.
template <typename T>
void QBAudioControllerT<T>::resetForTests() {
  conParams.clear();
  preloadedFiles.clear();
  orderIndex.clear();
}

template <typename T>
int QBAudioControllerT<T>::play(const std::string& key, float duration, float delay, bool loop, T* row, float volume) {
  // The scheduler is asked each time: a director made anew (after
  // Director::resetInstance) has a scheduler of its own without the step.
  if (!isTickScheduled()) {
    VHUtils::randomize();
    scheduler()->schedule([this](float dt) { tick(dt); }, this, kTickInterval, engine::Scheduler::REPEAT_FOREVER, 0,
                          false, kTickKey);
  }
  if (!row) row = rowOf(key);
  if (!row) return -1;

  // A listed key blocks while it has a timed stop pending or its sound is
  // known to the engine; a key never played since the last unload does not.
  if (!row->exclusiveKeys.empty()) {
    std::vector<std::string> partners;
    split(row->exclusiveKeys, ',', partners);
    // Names are matched exactly as split, with no trimming. A refusal returns before the key's own
    // record is touched or a file is drawn.
    for (const std::string& partner : partners) {
      auto it = conParams.find(partner);
      if (it == conParams.end()) continue;
      if (it->second->state == ConParam::kPlayingTimed || VHUtils::isEffectPlayingOrPaused(it->second->audioId))
        return -1;
    }
  }

  // Must come before getFreeConParam: once the key has a record, preloadOne returns at once and
  // the row's files would not be registered.
  preloadOne(key);
  const std::string path = getSoundFilePath(key, row);
  ConParam* record = getFreeConParam(key);
  // A delay wins over a duration: delay 0.5 with duration 2 waits first and tick makes it timed
  // later; delay 0 with duration 2 is timed at once; with both 0 the sound plays with no timed
  // stop.
  record->state =
      delay > 0 ? ConParam::kWaitingForDelay : (duration > 0 ? ConParam::kPlayingTimed : ConParam::kCreated);
  record->effectKey = fileBaseName(path);
  record->paused = false;
  record->loop = loop;
  record->duration = duration;
  record->delay = delay;
  record->volume = volume;
  switch (record->state) {
    case ConParam::kCreated:
      record->audioId = VHUtils::playEffect(record->effectKey.c_str(), loop, volume);
      record->state = ConParam::kSettled;
      return record->audioId;
    case ConParam::kPlayingTimed:
      record->audioId = VHUtils::playEffect(record->effectKey.c_str(), loop, volume);
      return record->audioId;
    default:  // waiting: tick starts it when the delay has run out
      // No effect has been started for this call yet, so the id returned is the one the record
      // already held.
      return record->audioId;
  }
}

template <typename T>
void QBAudioControllerT<T>::tick(float elapsedSeconds) {
  for (auto& [key, record] : conParams) {
    ConParam& r = *record;
    if (r.paused) continue;
    if (r.state == ConParam::kWaitingForDelay) {
      // With steps of 0.1, a delay of 0.25 goes 0.15, 0.05, -0.05 and the sound starts on the
      // third step. Its duration is first reduced on the step after that, since one step handles
      // one state.
      r.delay -= elapsedSeconds;
      if (r.delay <= 0) {
        r.audioId = VHUtils::playEffect(r.effectKey.c_str(), r.loop, r.volume);
        r.state = r.duration <= 0 ? ConParam::kSettled : ConParam::kPlayingTimed;
      }
    } else if (r.state == ConParam::kPlayingTimed) {
      r.duration -= elapsedSeconds;
      if (r.duration < 0) {
        VHUtils::stopEffect(r.audioId);
        r.state = ConParam::kSettled;
      }
    }
  }
}

template <typename T>
std::string QBAudioControllerT<T>::getSoundFilePath(const std::string& key, T* row) {
  if (!row) row = rowOf(key);
  if (!row) return std::string();
  std::vector<std::string> paths;
  split(row->fileList, ':', paths);
  // At least 1, since split returns an entry even for an empty list; the modulo below relies on
  // it.
  const int n = static_cast<int>(paths.size());
  // Drawn on every call, whatever the mode, so the generator's sequence is
  // the same as the game's on the device.
  const int byChance = std::rand() % n;

  if (row->playMode == "Order") {
    auto it = orderIndex.find(key);
    if (it == orderIndex.end()) {
      orderIndex[key] = 0;
      return paths[0];
    }
    // With three files, successive calls return entries 0, 1, 2 and then 0 again.
    if (++it->second >= n) it->second = 0;
    return paths[it->second];
  }
  if (row->playMode == "NoRepetitionRandom") {
    auto it = orderIndex.find(key);
    if (it == orderIndex.end()) {
      orderIndex[key] = byChance;
      return paths[byChance];
    }
    if (n == 1) return paths[byChance];
    // Leaves out the last index, so no file comes twice running: with three files and 1 played
    // last, the draw is between 0 and 2. It takes a second random number.
    std::vector<int> others;
    for (int i = 0; i < n; ++i)
      if (i != it->second) others.push_back(i);
    const int pick = others[static_cast<size_t>(std::rand()) % others.size()];
    it->second = pick;
    return paths[pick];
  }
  return paths[byChance];
}

template <typename T>
ConParam* QBAudioControllerT<T>::getFreeConParam(const std::string& key) {
  std::unique_ptr<ConParam>& record = conParams[key];
  if (!record) record = std::make_unique<ConParam>();
  return record.get();
}

template <typename T>
void QBAudioControllerT<T>::preloadOne(const std::string& key) {
  if (conParams.count(key)) return;  // registered when the record was made
  T* row = rowOf(key);
  if (!row) return;
  getFreeConParam(key);
  std::vector<std::string> paths;
  split(row->fileList, ':', paths);
  for (const std::string& path : paths) {
    auto it = preloadedFiles.find(path);
    // addEffect is called once for a path shared by several keys; the count goes up for each
    // listing.
    if (it == preloadedFiles.end()) {
      VHUtils::addEffect(path.c_str());
      it = preloadedFiles.emplace(path, 0).first;
    }
    ++it->second;
  }
}

template <typename T>
void QBAudioControllerT<T>::preload(const std::string& group) {
  // Keys are copied first: preloadOne may look rows up, and the listing
  // vector is shared with every other caller of Lis.
  std::vector<std::string> keys;
  for (const T* row : ConfigDataTemplate<T>::Lis(group)) keys.push_back(row->key);
  for (const std::string& key : keys) preloadOne(key);
}

// The arguments must be C strings ended by a null const char pointer, which collect reads up to. A
// null first key keeps nothing.
template <typename T>
void QBAudioControllerT<T>::stopAllExcept(const char* key, ...) {
  va_list args;
  va_start(args, key);
  const std::vector<std::string> keep = collect(key, args);
  va_end(args);

  std::vector<int> ids;
  for (auto& [k, record] : conParams) {
    if (std::find(keep.begin(), keep.end(), k) != keep.end()) {
      // Kept sounds are spared by their latest effect id, and their records, countdowns included,
      // stay as they are.
      ids.push_back(record->audioId);
      continue;
    }
    record->paused = false;
    record->state = ConParam::kSettled;
  }
  VHUtils::stopAllEffectExcept(ids);
}

template <typename T>
void QBAudioControllerT<T>::clearAllExcept(const char* key, ...) {
  va_list args;
  va_start(args, key);
  const std::vector<std::string> keep = collect(key, args);
  va_end(args);
  clearAllExcept(keep);
}

template <typename T>
void QBAudioControllerT<T>::clearAllExcept(const std::vector<std::string>& keys) {
  std::vector<std::string> files;
  // The rows' whole file lists are kept, not just the file last picked, so any later pick of a
  // kept key is covered.
  for (const std::string& key : keys)
    if (T* row = rowOf(key)) split(row->fileList, ':', files);
  for (auto it = conParams.begin(); it != conParams.end();) {
    if (std::find(keys.begin(), keys.end(), it->first) != keys.end())
      ++it;
    else
      it = conParams.erase(it);
  }
  VHUtils::clearAllEffectExcept(files);
  preloadedFiles.clear();
  // This covers the kept keys too: their next "Order" play begins again at the first file.
  orderIndex.clear();
}

template <typename T>
bool QBAudioControllerT<T>::isPlaying(const std::string& key) {
  auto it = conParams.find(key);
  if (it == conParams.end()) return false;
  const ConParam& r = *it->second;
  // A timed record answers from its own state, so it counts as playing until its countdown ends,
  // even if the effect is shorter.
  if (r.state == ConParam::kPlayingTimed) return !r.paused;
  return VHUtils::isEffectPlaying(r.audioId);
}

template <typename T>
void QBAudioControllerT<T>::stop(const std::string& key) {
  auto it = conParams.find(key);
  if (it == conParams.end()) return;
  it->second->paused = false;
  // This also cancels a start still waiting for its delay, because tick passes over settled
  // records.
  it->second->state = ConParam::kSettled;
  VHUtils::stopEffect(it->second->audioId);
}

// The member definitions live in this source file, so each further row type needs its own
// instantiation here to link.
template class QBAudioControllerT<SoundTemplate>;
