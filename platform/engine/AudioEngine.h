#pragma once
// The audio engine stand-in: sounds have ids, states, volumes and lengths, and
// finish on the engine clock, but nothing reaches a sound device.
//
// A sound's length is read from its file with libsndfile; a file that exists
// but is empty or no sound plays as a sound of length 0 (one log line naming
// it; it finishes at the next tick). A path that no search path finds gives
// -1. Finish callbacks run on the engine thread, from the
// frame loop (the engine registers its own update with the scheduler).
//
// Volumes: an absolute volume is used as given; any other is multiplied by
// the master effect factor current when it was set. Setting the factor with
// re-applying makes live ids take the new factor; setting it "only" leaves
// live ids as they sound. Every volume is clamped to 0..1.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  enum class AudioState { ERROR = -1, INITIALIZING = 0, PLAYING = 1, PAUSED = 2 };
  static constexpr int INVALID_AUDIO_ID = -1;
  static constexpr float TIME_UNKNOWN = -1.0f;
  using FinishCallback = std::function<void(int id, const std::string& path)>;

  static int play2d(const std::string& path, bool loop = false, float volume = 1.0f, bool absolute = false);
  static void stop(int id);
  static void stopAll();
  static void pause(int id);
  static void pauseAll();
  static void resume(int id);
  static void resumeAll();
  static AudioState getState(int id);

  static void setVolume(int id, float volume, bool absolute = false);
  // The id's volume as last set (before the master factor).
  static float getVolume(int id);
  // The volume the id sounds at (after the master factor).
  static float getEffectiveVolume(int id);
  static void setLoop(int id, bool loop);
  static bool isLoop(int id);
  static float getDuration(int id);
  static float getCurrentTime(int id);
  static void setFinishCallback(int id, const FinishCallback& callback);

  // The factor that every non-absolute volume is multiplied by.
  static void setMasterEffectFactor(float factor, int exceptId);
  static void setMasterEffectFactorOnly(float factor);
  static float getMasterEffectFactor();
  static void pauseAllExcept(int id);
  static void resumeAllExcept(int id);
  static void stopAllExcept(int id);
  static void stopAllExcept(const std::vector<int>& ids);

  static void preload(const std::string& path, const std::function<void(bool)>& callback = nullptr);
  static void uncache(const std::string& path);
  static void uncacheAll();
  static bool isCached(const std::string& path);
  static int getPlayingAudioCount();
  // Live ids, ascending.
  static std::vector<int> liveIds();

  // Advances every playing sound; finished ones end and call back.
  static void update(float dt);
  // Back to the state at launch (tests).
  static void end();

  // Test seams.
  struct Call {
    std::string op;
    int id;
    std::string path;
    float volume;
    bool loop;
  };
  static const std::vector<Call>& callLog();
  static void clearCallLog();
  // Plays of this path give -1, as when the device can't start a sound.
  static void failPath(const std::string& path);
};

}  // namespace engine
