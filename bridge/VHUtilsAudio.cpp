// The audio façade: music, the effect registry, the mute switches, whole-game
// silence and volume fades, all over the engine's audio engine.
#include <algorithm>
#include <cstdarg>
#include <memory>
#include <utility>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "bridge/VHUtilsTimer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "engine/Scheduler.h"
#include "engine/UserSettings.h"

using engine::AudioEngine;

namespace {
// Keys under which the two switches are persisted. Renaming either one makes readMute fall back to
// its default of 0, so a player's saved choice would be lost.
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";
constexpr int kInvalid = AudioEngine::INVALID_AUDIO_ID;

struct AudioState {
  // The id doubles as the test for "this is the music": fades and the calls that spare the music
  // compare against it. It is kInvalid while no track is held.
  int musicId = kInvalid;
  std::string musicPath;
  bool musicPlaying = false;
  // The volume asked for, kept even while the track is muted at 0, so that unmuting or
  // resumeGameSound can restore it.
  float musicVolume = 1.0f;
  int musicMute = -1;  // -1: not read yet
  int effectMute = -1;
  int fadeCounter = 0;
};

// A function-local static is built on first use, so callers don't depend on the order in which
// globals are initialised.
AudioState& audio() {
  static AudioState s;
  return s;
}

bool valid(int id) { return id != kInvalid; }

// The cached switch, read from the store on first use.
bool readMute(int& cache, const char* key) {
  // Folds the stored number to 0 or 1: a missing key or a stored 2 both give 0, and only 1 means
  // muted. After that the store isn't read again until the cache goes back to -1.
  if (cache < 0) cache = engine::UserSettings::getInstance()->getIntegerForKey(key, 0) == 1 ? 1 : 0;
  return cache == 1;
}

// Answers false when the switch already had that value.
bool storeMute(int& cache, const char* key, bool mute) {
  // A cache still at -1 matches neither value, so a first call before any read is written out and
  // reported as a change, even if the store already holds the same setting.
  if (cache == (mute ? 1 : 0)) return false;
  cache = mute ? 1 : 0;
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  settings->setIntegerForKey(key, cache);
  settings->flush();
  return true;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// One running fade; the scheduled closure owns it.
struct Fade {
  // Compared with the current music id on every tick, not once at the start, so what counts as
  // music is decided at that moment.
  int id;
  float duration;
  float target;
  bool stopAtEnd;
  VHUtils::FadeCallback callback;
  std::string key;
  // The start volume is taken on the first tick rather than at scheduling, so a change made during
  // the delay is respected.
  bool startKnown = false;
  float start = 0;
  float elapsed = 0;
};

// Effects fade under the master factor. The music fades with the absolute
// flag and stays at 0 while it is muted: under the factor the effect switch
// would silence the music, and a muted track would become audible.
void setFadeVolume(const Fade& fade, float volume) {
  // The validity test matters because musicId is kInvalid when there is no music; a fade on an
  // invalid id would otherwise match and be handled as the music.
  if (valid(fade.id) && fade.id == audio().musicId)
    AudioEngine::setVolume(fade.id, VHUtils::getIsBGMusicMute() ? 0.0f : volume, true);
  else
    AudioEngine::setVolume(fade.id, volume);
}

// The first tick just records the start, and later ticks add dt. Fading from 1.0 to 0 over 2
// seconds with ticks of 0.5 gives 1.0, 0.75, 0.5, 0.25 and then exactly 0 on the fifth tick.
void runFade(Fade& fade, float dt) {
  if (!fade.startKnown) {
    fade.start = AudioEngine::getVolume(fade.id);
    fade.startKnown = true;
  } else {
    fade.elapsed += dt;
  }
  // A duration of 0 fails this test on the first tick, so the fade jumps straight to its target
  // and the division is not reached.
  if (fade.elapsed < fade.duration) {
    setFadeVolume(fade, fade.start + (fade.target - fade.start) * fade.elapsed / fade.duration);
    return;
  }
  setFadeVolume(fade, fade.target);
  if (valid(fade.id) && fade.id == audio().musicId) {
    // The reached volume becomes the remembered one; otherwise unmuting would bring back the level
    // from before the fade.
    audio().musicVolume = fade.target;
    // Goes through stopBackgroundMusic rather than the engine, so that the id, path and playing
    // flag are cleared as well.
    if (fade.stopAtEnd) VHUtils::stopBackgroundMusic();
  } else if (fade.stopAtEnd) {
    AudioEngine::stop(fade.id);
  }
  // Inside the tick an unscheduled closure lives on until the tick is over,
  // so the fade may end itself before the callback runs.
  scheduler()->unschedule(fade.key, VHUtilsTimer::getInstance());
  if (fade.callback) fade.callback();
}

}  // namespace

std::vector<std::string> VHUtils::s_effectKeyVector;
std::vector<std::string> VHUtils::s_effectVector;

// ---------------------------------------------------------------- music

int VHUtils::playBackgroundMusic(const char* path, float volume) {
  // Asking for the track that is already held returns its id and leaves it running; the volume
  // argument is ignored in that case. Any other path replaces the current track.
  AudioState& a = audio();
  const std::string p = path ? path : "";
  if (p == a.musicPath && valid(a.musicId) && AudioEngine::getState(a.musicId) != AudioEngine::AudioState::ERROR)
    return a.musicId;
  a.musicPath = p;
  a.musicPlaying = true;
  a.musicVolume = volume;
  if (valid(a.musicId)) AudioEngine::stop(a.musicId);
  // A muted track is still started, at volume 0, so unmuting only has to raise the volume. If this
  // yields kInvalid, the validity test above fails next time and the same path is tried again.
  a.musicId = AudioEngine::play2d(p, true, getIsBGMusicMute() ? 0.0f : volume, true);
  return a.musicId;
}

void VHUtils::stopBackgroundMusic() {
  AudioState& a = audio();
  if (valid(a.musicId)) AudioEngine::stop(a.musicId);
  a.musicId = kInvalid;
  a.musicPlaying = false;
  // With the path and id cleared, the next request for the same track starts it anew.
  a.musicPath.clear();
}

void VHUtils::pauseBackgroundMusic() {
  if (valid(audio().musicId)) AudioEngine::pause(audio().musicId);
}

void VHUtils::resumeBackgroundMusic() {
  if (valid(audio().musicId)) AudioEngine::resume(audio().musicId);
}

void VHUtils::setBackgroundMusicVolume(float volume) {
  AudioState& a = audio();
  // Remembered before the mute check, so a volume set while muted takes effect on unmuting.
  a.musicVolume = volume;
  if (!getIsBGMusicMute() && valid(a.musicId)) AudioEngine::setVolume(a.musicId, volume, true);
}

float VHUtils::getBackgroundMusicVolume() { return audio().musicVolume; }

int VHUtils::getBackgroundMusicId() { return audio().musicId; }

bool VHUtils::getIsBGMusicMute() { return readMute(audio().musicMute, kMusicMuteKey); }

void VHUtils::setIsBGMusicMute(bool mute) {
  AudioState& a = audio();
  if (!storeMute(a.musicMute, kMusicMuteKey, mute)) return;
  // Pausing leaves musicPlaying set, so a paused track also gets the new volume.
  if (a.musicPlaying && valid(a.musicId)) AudioEngine::setVolume(a.musicId, mute ? 0.0f : a.musicVolume, true);
}

// ------------------------------------------------------- effect registry

std::string VHUtils::getEffectKeyByFileName(const std::string& path) {
  // The directory is cut first so that a dot in a folder name can't be taken for the extension.
  // "a.b/hit.big.mp3" gives "hit.big", and a name without a dot is kept whole.
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

void VHUtils::addEffect(const char* key, const char* path) {
  const std::string p = path ? path : "";
  if (p.empty() || !engine::FileUtils::getInstance()->isFileExist(p)) {
    vhlog::debug("WARNING addEffect: Not found sound file: %s", p.c_str());
    return;
  }
  // The two vectors are parallel: index i in one belongs to index i in the other, so they must
  // grow and shrink together. Duplicate keys are accepted here; addEffectOnce is the variant that
  // checks.
  s_effectKeyVector.push_back(key ? key : "");
  s_effectVector.push_back(p);
  AudioEngine::preload(p);
}

void VHUtils::addEffect(const char* path) {
  const std::string p = path ? path : "";
  addEffect(getEffectKeyByFileName(p).c_str(), p.c_str());
}

void VHUtils::addEffectOnce(const char* path) {
  const std::string p = path ? path : "";
  const std::string key = getEffectKeyByFileName(p);
  if (getEffectIndexByKey(key.c_str()) < 0) addEffect(key.c_str(), p.c_str());
}

// A linear search that returns the first match, so an earlier entry hides later ones with the same
// key. An index held by a caller can go stale once clearAllEffectExcept removes an entry before
// it.
int VHUtils::getEffectIndexByKey(const char* key) {
  if (!key) return -1;
  auto it = std::find(s_effectKeyVector.begin(), s_effectKeyVector.end(), key);
  return it == s_effectKeyVector.end() ? -1 : static_cast<int>(it - s_effectKeyVector.begin());
}

std::string VHUtils::getEffectFileNameByKey(const char* key) {
  const int index = getEffectIndexByKey(key);
  return index < 0 ? std::string() : s_effectVector[index];
}

void VHUtils::releaseEffect(const char* path) {
  // Drops the engine's cached sound but leaves the registry entry, so its key still resolves to
  // the path.
  if (path) AudioEngine::uncache(path);
}

void VHUtils::releaseEffectByKey(const char* key) {
  const int index = getEffectIndexByKey(key);
  if (index >= 0) AudioEngine::uncache(s_effectVector[index]);
}

void VHUtils::clearAllEffectExcept(const std::vector<std::string>& keep) {
  // Key and path leave together by position: removing "the first key equal
  // to the path's base name" would take the wrong key when a file was
  // registered under another key or a duplicate precedes it.
  for (size_t i = 0; i < s_effectVector.size();) {
    // The keep list is matched against full registered paths, not keys. The index stays put after
    // an erase because the next entry has moved into its place.
    if (std::find(keep.begin(), keep.end(), s_effectVector[i]) != keep.end()) {
      ++i;
      continue;
    }
    AudioEngine::uncache(s_effectVector[i]);
    s_effectVector.erase(s_effectVector.begin() + static_cast<std::ptrdiff_t>(i));
    s_effectKeyVector.erase(s_effectKeyVector.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void VHUtils::clearAllEffectExcept(const char* path, ...) {
  std::vector<std::string> keep;
  va_list args;
  va_start(args, path);
  // The argument list must end with a null const char*. A null first argument reads nothing
  // further and clears the whole registry.
  for (const char* p = path; p; p = va_arg(args, const char*)) keep.emplace_back(p);
  va_end(args);
  clearAllEffectExcept(keep);
}

// The explicit vector type selects the vector overload rather than the variadic one.
void VHUtils::clearEffect() { clearAllEffectExcept(std::vector<std::string>()); }

void VHUtils::clearAllEffect() { clearAllEffectExcept(std::vector<std::string>()); }

// --------------------------------------------------------------- effects

int VHUtils::playEffect(const char* key, bool loop, float volume) {
  return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int VHUtils::playEffectForce(const char* key, bool loop, float volume) {
  return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int VHUtils::playEffectByIndex(int index, bool loop, float volume) {
  // The saved switch is applied to the engine here as well, since a mute loaded from the store has
  // not passed through setIsEffectMute in this run.
  if (getIsEffectMute()) AudioEngine::setMasterEffectFactorOnly(0);
  return playEffectForceByIndex(index, loop, volume);
}

int VHUtils::playEffectForceByIndex(int index, bool loop, float volume) {
  // An unknown key arrives as -1 from getEffectIndexByKey and ends here as kInvalid, so playing an
  // unregistered effect does nothing.
  if (index < 0 || index >= static_cast<int>(s_effectVector.size())) return kInvalid;
  return AudioEngine::play2d(s_effectVector[index], loop, volume, false);
}

void VHUtils::stopEffect(int id) {
  if (valid(id)) AudioEngine::stop(id);
}

void VHUtils::pauseEffect(int id) {
  if (valid(id)) AudioEngine::pause(id);
}

void VHUtils::resumeEffect(int id) {
  if (valid(id)) AudioEngine::resume(id);
}

void VHUtils::stopAllEffect() { AudioEngine::stopAllExcept(audio().musicId); }

void VHUtils::pauseAllEffect() { AudioEngine::pauseAllExcept(audio().musicId); }

void VHUtils::resumeAllEffect() { AudioEngine::resumeAllExcept(audio().musicId); }

void VHUtils::stopAllEffectExcept(const std::vector<int>& ids) {
  std::vector<int> keep = ids;
  // The music id is added so that stopping effects leaves the music running.
  keep.push_back(audio().musicId);
  AudioEngine::stopAllExcept(keep);
}

void VHUtils::stopAllEffectExcept(int id, ...) {
  std::vector<int> keep{id};
  // The list ends with 0, so a first argument of 0 means no further arguments may be read.
  if (id != 0) {
    va_list args;
    va_start(args, id);
    for (int next = va_arg(args, int); next != 0; next = va_arg(args, int)) keep.push_back(next);
    va_end(args);
  }
  stopAllEffectExcept(keep);
}

bool VHUtils::isEffectPlaying(int id) {
  const auto state = AudioEngine::getState(id);
  // A sound still being initialised counts as playing, so the answer is already true right after a
  // successful play call.
  return state == AudioEngine::AudioState::INITIALIZING || state == AudioEngine::AudioState::PLAYING;
}

bool VHUtils::isEffectPaused(int id) { return AudioEngine::getState(id) == AudioEngine::AudioState::PAUSED; }

bool VHUtils::isEffectPlayingOrPaused(int id) { return AudioEngine::getState(id) != AudioEngine::AudioState::ERROR; }

bool VHUtils::getIsEffectMute() { return readMute(audio().effectMute, kEffectMuteKey); }

void VHUtils::setIsEffectMute(bool mute) {
  if (!storeMute(audio().effectMute, kEffectMuteKey, mute)) return;
  // Passing the music id keeps the music out of the effect factor.
  AudioEngine::setMasterEffectFactor(mute ? 0.0f : 1.0f, audio().musicId);
}

// ------------------------------------------------------------ whole game

void VHUtils::pauseGameSound() { AudioEngine::setMasterEffectFactor(0, kInvalid); }

void VHUtils::resumeGameSound() {
  AudioState& a = audio();
  // The music gets its remembered volume back as an absolute value, and each half is restored only
  // if its own switch is not muted.
  if (!getIsBGMusicMute() && valid(a.musicId)) AudioEngine::setVolume(a.musicId, a.musicVolume, true);
  if (!getIsEffectMute()) AudioEngine::setMasterEffectFactor(1, a.musicId);
}

void VHUtils::pauseSound3x() { AudioEngine::pauseAll(); }

void VHUtils::resumeSound() { AudioEngine::resumeAll(); }

// ----------------------------------------------------------------- fades

std::string VHUtils::setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                           FadeCallback callback) {
  // The counter gives each fade its own key, such as "_effectTimer1", so several can run side by
  // side and be cancelled separately.
  const std::string key = "_effectTimer" + std::to_string(++audio().fadeCounter);
  // Shared ownership lets the closure be copied while its copies work on one Fade, whose elapsed
  // time must persist between ticks.
  auto fade = std::make_shared<Fade>(Fade{id, duration, target, stopAtEnd, std::move(callback), key});
  scheduler()->schedule([fade](float dt) { runFade(*fade, dt); }, VHUtilsTimer::getInstance(), 0,
                        engine::Scheduler::REPEAT_FOREVER, delay, false, key);
  return key;
}

std::string VHUtils::stopEffectFadeOut(int id, float duration, float delay, FadeCallback callback) {
  return setEffectVolumeFadeTo(id, duration, 0, delay, true, std::move(callback));
}

void VHUtils::breakEffectVolumeFade(const std::string& key) {
  // Cancelling leaves the volume where the last tick put it; the sound is not stopped and the
  // callback does not run.
  scheduler()->unschedule(key, VHUtilsTimer::getInstance());
}

void VHUtils::resetAudioForTests() {
  // Both switches return to -1 and are read from the store again on next use. Sounds already
  // playing are not stopped.
  audio() = AudioState();
  s_effectKeyVector.clear();
  s_effectVector.clear();
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("VHUtils audio", &VHUtils::resetAudioForTests);
}  // namespace
