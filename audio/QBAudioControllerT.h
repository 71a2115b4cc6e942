#pragma once
// The audio controller: plays sound effects by sound key with the rules of
// the key's table row (file choice, start delay, timed stop, loop,
// exclusivity, volume), on top of the effect registry of VHUtils.
//
// T is the table record type; the one instance, QBAudioControllerT<SoundTemplate>,
// is compiled in QBAudioControllerT.cpp. The
// controller owns its ConParam records; it never keeps a table row across a
// call, since a rebuild of the table destroys the rows.
//
// Timing: the first full-form play schedules `tick` every 0.1 s on the
// director's scheduler with the controller as target, for the rest of the
// controller's life (a later play puts it on a new director's scheduler);
// the destructor unschedules it. Engine thread only; a
// play may be requested from inside any scheduled callback or handler.
//
// Music never passes through here: the base scene only asks getSoundFilePath
// for its "BGM" file and plays it on the façade's music channel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

// The playing state of one key.
struct ConParam {
  int audioId = -1;                // the sound the key started last (-1: none or failed)
  float duration = 0;              // seconds left before a timed stop
  float delay = 0;                 // seconds left before a delayed start
  std::string effectKey = "none";  // registry key (base name) of the file chosen last
  bool paused = false;             // while set, tick leaves the record alone; nothing sets it
  bool loop = true;
  // Values of `state`.
  static constexpr int kCreated = 0;
  static constexpr int kWaitingForDelay = 1;
  // Sounding whatever the engine says until the timed stop.
  static constexpr int kPlayingTimed = 2;
  // Started, stopped or cancelled: tick leaves it alone.
  static constexpr int kSettled = 3;
  int state = kCreated;
  float volume = 1.0f;
};

template <typename T>
class QBAudioControllerT : public engine::Ref {
 public:
  QBAudioControllerT() = default;
  ~QBAudioControllerT() override;

  // Plays the key by its row; -1 for a key the table lacks or a refused play,
  // else what the full form answers. Nothing is logged for a refusal.
  int play(const std::string& key);
  // `row` may be null (the key's table row is then used); it supplies only
  // the files, the play mode and the exclusive keys. Answers the new audio id;
  // while a delay runs, the key's previous id (or -1); -1 when the key may
  // not play or the start failed.
  int play(const std::string& key, float duration, float delay, bool loop, T* row, float volume);
  bool isPlaying(const std::string& key);
  // Stops the key's sound and cancels a pending start; nothing for a key
  // without a record.
  void stop(const std::string& key);
  // Preloads every row of the group ("Common", "P004:" ...), in key order.
  void preload(const std::string& group);
  // Registers the key's files with the effect registry, each file once
  // between two unloads. A key without a row is ignored.
  void preloadOne(const std::string& key);
  // Stops everything but the named keys' sounds and the music, ended by a
  // null pointer; the other keys' pending starts and timed stops are dropped.
  void stopAllExcept(const char* key, ...);
  // Unloads every file and record but those of the named keys (ended by a
  // null pointer). Order cycles start over, the named keys' too.
  void clearAllExcept(const char* key, ...);
  void clearAllExcept(const std::vector<std::string>& keys);
  // The file to play next for the key by its row's play mode; empty for a
  // key without a row when `row` is null.
  std::string getSoundFilePath(const std::string& key, T* row);
  // The key's record, created when missing.
  ConParam* getFreeConParam(const std::string& key);
  // Appends the pieces between single-character separators; empty pieces
  // stay, and `out` is not emptied first.
  static void split(const std::string& text, char separator, std::vector<std::string>& out);
  // The scheduled step: counts delays and timed stops down by `elapsed`.
  void tick(float elapsedSeconds);

  // The base name of a path: the effect registry's key for the file.
  static std::string fileBaseName(const std::string& path);

  // State, readable for the app and tests.
  const std::map<std::string, std::unique_ptr<ConParam>>& getConParams() const { return conParams; }
  const std::map<std::string, int>& getPreloadedFiles() const { return preloadedFiles; }
  // Whether the running director's scheduler holds the 0.1-s step.
  bool isTickScheduled() const;
  // Forgets every record (part of the process state a fresh engine starts
  // from). Only after the director was replaced: the records' sounds and the
  // step went with the old engine.
  void resetForTests();

  static constexpr const char* kTickKey = "QBAudioControllerT::tick";

 private:
  // The key's table row after a rebuild check, or null.
  static T* rowOf(const std::string& key);

  std::map<std::string, std::unique_ptr<ConParam>> conParams;
  // Paths handed to the registry since the last unload, with a count of the
  // preloads that named them (kept, never read).
  std::map<std::string, int> preloadedFiles;
  // Index of the file chosen last, for "Order" and "NoRepetitionRandom".
  std::map<std::string, int> orderIndex;
};
