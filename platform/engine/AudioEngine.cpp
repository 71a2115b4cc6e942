/*
 * Models sound playback as bookkeeping on the engine clock. play2d resolves a path, measures the
 * file's length and files a Sound under a fresh id; the scheduled update then moves each playing
 * sound's time forward until it ends or wraps. The functions share one State without a lock, so
 * they belong on a single thread. A record exists only while its sound is live: stopping or
 * finishing erases it, and later queries for that id get fallback values instead of an error.
 */
#include "engine/AudioEngine.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "android/log.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// volume and factor stay separate so that a new master factor can be applied without losing the
// sound's own volume. time wraps on looping sounds, so it is the position within the current pass.
struct Sound {
  std::string path;
  bool loop = false;
  float volume = 1.0f;
  // The master factor this id last took: 1 for an absolute volume.
  float factor = 1.0f;
  double duration = 1.0;
  double time = 0;
  AudioEngine::AudioState state = AudioEngine::AudioState::INITIALIZING;
  AudioEngine::FinishCallback onFinish;
};

// sounds is an ordered map, which is what makes liveIds ascending. failing holds paths that play2d
// must refuse, and cache also keeps lengths of 0 for files that could not be read.
struct State {
  std::map<int, Sound> sounds;
  // Ids start at 0, so INVALID_AUDIO_ID (-1) never matches a live sound and can also mean "no
  // exception" in the ...Except functions.
  int nextId = 0;
  float master = 1.0f;
  std::unordered_map<std::string, double> cache;  // full path -> length
  std::set<std::string> failing;
  std::vector<AudioEngine::Call> log;
  Scheduler* registeredWith = nullptr;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& state() {
  static State s;
  return s;
}

// Only the address matters: it is the key under which the scheduler knows the update. The value is
// not read.
int g_updateTarget = 0;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Logs the volume as the caller passed it, before clamping: play2d with 1.5 logs 1.5 while the
// sound itself holds 1.
void record(const char* op, int id, const std::string& path = "", float volume = 0, bool loop = false) {
  state().log.push_back({op, id, path, volume, loop});
}

// Whether the first bytes start a file libsndfile reads: WAV, AIFF, Ogg,
// FLAC, or MPEG audio (an ID3 tag or a frame header). Anything else is not
// handed to it, because its MPEG decoder prints lines of its own about junk.
bool looksLikeSound(const unsigned char* b, size_t n) {
  auto starts = [&](const char* magic) {
    const size_t length = std::char_traits<char>::length(magic);
    // The length test comes first so that a file shorter than the magic is not compared past its
    // end.
    return n >= length && std::equal(magic, magic + length, reinterpret_cast<const char*>(b));
  };
  if (starts("RIFF") || starts("RIFX") || starts("RF64") || starts("FORM") || starts("OggS") || starts("fLaC") ||
      starts("ID3"))
    return true;
  // An MPEG frame: the sync bits, then no reserved version, layer, bitrate
  // or sample rate.
  return n >= 3 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && ((b[1] >> 3) & 3) != 1 && ((b[1] >> 1) & 3) != 0 &&
         (b[2] >> 4) != 15 && ((b[2] >> 2) & 3) != 3;
}

// The length in seconds; 0 (one log line naming the file) for a file that
// is empty or no sound, which then finishes at the next tick.
double readLength(const std::string& fullPath) {
  auto& s = state();
  // A length of 0 is cached too, so a bad file is opened and logged once until its entry is
  // removed.
  auto it = s.cache.find(fullPath);
  if (it != s.cache.end()) return it->second;
  unsigned char head[12];
  size_t n = 0;
  if (FILE* f = std::fopen(fullPath.c_str(), "rb")) {
    n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
  }
  double length = 0;
  const char* problem = nullptr;
  if (n == 0) {
    problem = "is empty";
  } else if (!looksLikeSound(head, n)) {
    problem = "is no sound file";
  } else {
    SF_INFO info{};
    SNDFILE* f = sf_open(fullPath.c_str(), SFM_READ, &info);
    // 88200 frames at 44100 per second give 2.0 seconds.
    if (f && info.samplerate > 0 && info.frames > 0) length = static_cast<double>(info.frames) / info.samplerate;
    if (f) sf_close(f);
    if (length <= 0) problem = "cannot be decoded";
  }
  if (problem)
    __android_log_print(ANDROID_LOG_WARN, "engine", "audio: %s %s: it plays as a sound of length 0", fullPath.c_str(),
                        problem);
  s.cache[fullPath] = length;
  return length;
}

// Runs on every successful play, so the update is registered again if the scheduler no longer has
// it.
void ensureTicking() {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  if (!scheduler || scheduler->isUpdateScheduled(&g_updateTarget)) return;
  scheduler->scheduleUpdate(&g_updateTarget, Scheduler::PRIORITY_SYSTEM, false,
                            [](float dt) { AudioEngine::update(dt); });
}

// The pointer stays valid while other sounds come and go, but not once this id is erased.
Sound* find(int id) {
  auto it = state().sounds.find(id);
  return it == state().sounds.end() ? nullptr : &it->second;
}

}  // namespace

// A refused play uses up no id, yet is still logged, with id -1.
int AudioEngine::play2d(const std::string& path, bool loop, float volume, bool absolute) {
  auto& s = state();
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  // A failing path matches either as the caller wrote it or as resolved.
  if (full.empty() || s.failing.count(path) || s.failing.count(full)) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "audio: can't play %s", path.c_str());
    record("play", INVALID_AUDIO_ID, path, volume, loop);
    return INVALID_AUDIO_ID;
  }
  int id = s.nextId++;
  Sound sound;
  sound.path = path;
  sound.loop = loop;
  sound.volume = clamp01(volume);
  // The master factor is captured here: with master 0.5, volume 0.8 sounds at 0.4, or at 0.8 when
  // absolute.
  sound.factor = absolute ? 1.0f : s.master;
  sound.duration = readLength(full);
  s.sounds[id] = sound;
  record("play", id, path, volume, loop);
  ensureTicking();
  return id;
}

// Drops the record together with its finish callback, which is then not called. An unknown id
// leaves no log entry.
void AudioEngine::stop(int id) {
  if (state().sounds.erase(id)) record("stop", id);
}

void AudioEngine::stopAll() {
  state().sounds.clear();
  record("stopAll", INVALID_AUDIO_ID);
}

// Also works before the first tick; resume then goes straight to PLAYING.
void AudioEngine::pause(int id) {
  if (Sound* s = find(id)) {
    s->state = AudioState::PAUSED;
    record("pause", id);
  }
}

// Logged as "pauseAllExcept" with id -1, not under a name of its own.
void AudioEngine::pauseAll() { pauseAllExcept(INVALID_AUDIO_ID); }

void AudioEngine::resume(int id) {
  if (Sound* s = find(id); s && s->state == AudioState::PAUSED) {
    s->state = AudioState::PLAYING;
    record("resume", id);
  }
}

void AudioEngine::resumeAll() { resumeAllExcept(INVALID_AUDIO_ID); }

AudioEngine::AudioState AudioEngine::getState(int id) {
  Sound* s = find(id);
  return s ? s->state : AudioState::ERROR;
}

// Takes the master factor afresh, so an id may switch between absolute and scaled volume with each
// call.
void AudioEngine::setVolume(int id, float volume, bool absolute) {
  if (Sound* s = find(id)) {
    s->volume = clamp01(volume);
    s->factor = absolute ? 1.0f : state().master;
    record("setVolume", id, "", volume);
  }
}

float AudioEngine::getVolume(int id) {
  Sound* s = find(id);
  return s ? s->volume : 0.0f;
}

float AudioEngine::getEffectiveVolume(int id) {
  Sound* s = find(id);
  if (!s) return 0.0f;
  return clamp01(s->volume * s->factor);
}

// May change in mid-play: update looks at the flag only when the sound reaches its end.
void AudioEngine::setLoop(int id, bool loop) {
  if (Sound* s = find(id)) s->loop = loop;
}
bool AudioEngine::isLoop(int id) {
  Sound* s = find(id);
  return s && s->loop;
}
float AudioEngine::getDuration(int id) {
  Sound* s = find(id);
  return s ? static_cast<float>(s->duration) : TIME_UNKNOWN;
}
float AudioEngine::getCurrentTime(int id) {
  Sound* s = find(id);
  return s ? static_cast<float>(s->time) : 0.0f;
}
void AudioEngine::setFinishCallback(int id, const FinishCallback& callback) {
  if (Sound* s = find(id)) s->onFinish = callback;
}

// The excepted id keeps the factor it had.
void AudioEngine::setMasterEffectFactor(float factor, int exceptId) {
  // Re-applying: every live id but the excepted one now sounds at its own
  // volume times the new factor, however its volume was set.
  auto& s = state();
  s.master = clamp01(factor);
  for (auto& [id, sound] : s.sounds)
    if (id != exceptId) sound.factor = s.master;
  record("setMaster", exceptId, "", factor);
}

// Only sounds played, or volumes set, after this call take the new factor.
void AudioEngine::setMasterEffectFactorOnly(float factor) {
  state().master = clamp01(factor);
  record("setMasterOnly", INVALID_AUDIO_ID, "", factor);
}

float AudioEngine::getMasterEffectFactor() { return state().master; }

void AudioEngine::pauseAllExcept(int id) {
  for (auto& [sid, sound] : state().sounds)
    if (sid != id && sound.state != AudioState::PAUSED) sound.state = AudioState::PAUSED;
  record("pauseAllExcept", id);
}

void AudioEngine::resumeAllExcept(int id) {
  for (auto& [sid, sound] : state().sounds)
    if (sid != id && sound.state == AudioState::PAUSED) sound.state = AudioState::PLAYING;
  record("resumeAllExcept", id);
}

void AudioEngine::stopAllExcept(int id) { stopAllExcept(std::vector<int>{id}); }

// An empty list stops everything. The log entry names just the first id kept.
void AudioEngine::stopAllExcept(const std::vector<int>& ids) {
  auto& sounds = state().sounds;
  for (auto it = sounds.begin(); it != sounds.end();) {
    if (std::find(ids.begin(), ids.end(), it->first) == ids.end())
      it = sounds.erase(it);
    else
      ++it;
  }
  record("stopAllExcept", ids.empty() ? INVALID_AUDIO_ID : ids.front());
}

// The callback runs before preload returns. It reports whether the path was found, so an
// undecodable file still gives true.
void AudioEngine::preload(const std::string& path, const std::function<void(bool)>& callback) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  bool ok = !full.empty();
  if (ok) readLength(full);
  record("preload", INVALID_AUDIO_ID, path);
  if (callback) callback(ok);
}

// Stops the sounds played under exactly this path string, while the cached length is looked up by
// the resolved path.
void AudioEngine::uncache(const std::string& path) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  auto& sounds = state().sounds;
  for (auto it = sounds.begin(); it != sounds.end();) {
    if (it->second.path == path)
      it = sounds.erase(it);
    else
      ++it;
  }
  state().cache.erase(full);
  record("uncache", INVALID_AUDIO_ID, path);
}

void AudioEngine::uncacheAll() {
  state().sounds.clear();
  state().cache.clear();
  record("uncacheAll", INVALID_AUDIO_ID);
}

bool AudioEngine::isCached(const std::string& path) {
  return state().cache.count(FileUtils::getInstance()->fullPathForFilename(path)) > 0;
}

// Counts paused and not yet started sounds as well.
int AudioEngine::getPlayingAudioCount() { return static_cast<int>(state().sounds.size()); }

std::vector<int> AudioEngine::liveIds() {
  std::vector<int> ids;
  for (auto& kv : state().sounds) ids.push_back(kv.first);
  return ids;
}

// A 2 second sound at 1.9 with dt 0.2 reaches 2.1: it finishes, or continues from 0.1 when
// looping.
void AudioEngine::update(float dt) {
  auto& s = state();
  std::vector<std::pair<int, Sound>> finished;
  for (auto it = s.sounds.begin(); it != s.sounds.end();) {
    Sound& sound = it->second;
    if (sound.state == AudioState::INITIALIZING) sound.state = AudioState::PLAYING;
    if (sound.state == AudioState::PLAYING) {
      sound.time += dt;
      if (sound.time >= sound.duration) {
        // A looping sound of length 0 must finish here, because subtracting 0 would never end the
        // wrap below.
        if (sound.loop && sound.duration > 0) {
          while (sound.time >= sound.duration) sound.time -= sound.duration;
        } else {
          // Copied before the erase, which destroys the record and its callback.
          finished.emplace_back(it->first, sound);
          it = s.sounds.erase(it);
          continue;
        }
      }
    }
    ++it;
  }
  // Callbacks may play or stop other sounds: call them after the walk.
  for (auto& [id, sound] : finished) {
    // The id is already gone when its callback runs, so getState(id) gives ERROR there.
    record("finish", id, sound.path);
    if (sound.onFinish) sound.onFinish(id, sound.path);
  }
}

// Ids restart at 0, so an id kept from before may later name a different sound. Pending finish
// callbacks are dropped.
void AudioEngine::end() {
  auto& s = state();
  s.sounds.clear();
  s.cache.clear();
  s.failing.clear();
  s.log.clear();
  s.master = 1.0f;
  s.nextId = 0;
}

// Refers to the live log: later calls append to it and clearCallLog empties it.
const std::vector<AudioEngine::Call>& AudioEngine::callLog() { return state().log; }
void AudioEngine::clearCallLog() { state().log.clear(); }

namespace {
// Each test reads only the calls it made itself.
[[maybe_unused]] const bool kProcessStateAdded = ProcessState::add("AudioEngine call log", &AudioEngine::clearCallLog);
}  // namespace
// The path stays refused until end().
void AudioEngine::failPath(const std::string& path) { state().failing.insert(path); }

}  // namespace engine
