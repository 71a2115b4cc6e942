#pragma once
// The one static façade between the native code and the Java side, and the
// system's box of small helpers.
//
// Native to Java: three call forms on the Java class "vh/utils/VHUtils", each
// carrying an action code and one parameter text. Java to native: the one
// entry `Java_vh_utils_VHUtils_cppcallback`, which purges textures (type 15),
// posts a named event (code 56), runs the dispatcher, or hands the callback to
// the one stored reply callback at the next tick.
//
// Engine thread only: the bridge state is not guarded, and the Java entry
// touches engine objects within the call.
//
// Deferred work (replies, delayed events, closures) runs from the engine's
// scheduler with the one `VHUtilsTimer` as target.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
class Scene;
class TransitionScene;
}

// The Java side's one way in: cppcallback(int type, String text, int code) of
// "vh/utils/VHUtils". The Java side calls it on the engine thread.
extern "C" JNIEXPORT void JNICALL Java_vh_utils_VHUtils_cppcallback(JNIEnv* env, jclass cls, jint type,
                                                                   jstring text, jint code);

// How the viewport origin enters a design-to-screen position.
enum VHAlignment : int {
  VHAlignmentOffset = 0,        // scale, then add the origin once
  VHAlignmentNoOffset = 1,      // scale only
  VHAlignmentDoubleOffset = 2,  // scale, then add the origin twice
};

// A permission number agreed with the Java side.
using AndroidPermission = int;

class VHUtils {
 public:
  VHUtils() = delete;

  // Receives (type, text) of a Java answer. The text lives only during the
  // call. The callback may call the bridge again, including replacing or
  // clearing itself.
  using ActionCallback = std::function<void(int, const char*)>;
  using Closure = std::function<void(float)>;

  // ---------------------------------------------------------------- bridge
  // Sends an action without reply.
  static void callaction_void(int code, const char* text);
  // Stores `callback` in the one reply slot (replacing and destroying the one
  // there, even when the Java method is missing), then sends the action. The
  // answer reaches the stored callback at the next tick after it arrives.
  static void callaction_void_callback(int code, int arg, const char* text, ActionCallback callback);
  // The Java side's reply; empty when the method is missing. A null text is
  // sent as an empty text.
  static std::string callaction_retstr(int code, const char* text);
  // Empties the reply slot.
  static void clearActionCallback();
  // The dispatcher: turns the current callback into engine calls and events.
  // True when it consumed the callback.
  static bool handleActionCallback();

  // Once at launch: creates the utility timer and advances the first-run
  // flags. Later calls do nothing.
  static void start();
  static void onAppResume(bool resumed);

  // Sound around full-screen ads: callback 119 calls `pause`, 120 `resume`,
  // 94 pauses and 76/95 resume. By default they are the audio façade's
  // pauseGameSound/resumeGameSound; tests may put probes in their place.
  struct GameSoundHooks {
    std::function<void()> pause;
    std::function<void()> resume;
  };
  static void setGameSoundHooks(GameSoundHooks hooks);

  // Back to the state at load (reply slot, pending reply, started flag, key
  // counter, click table, hooks). Tests only; the utility timer is kept.
  static void resetForTests();

  // The permissions last requested; the 6002 result reports them.
  static std::vector<AndroidPermission> permissionListCache;
  // The numbers in decimal joined with ","; empty for an empty list.
  static std::string permission2Str(const std::vector<AndroidPermission>& permissions);

  // Published by the screenshot code while it draws; read by the framework
  // layer's clipping.
  static bool s_isCaptureScreen;
  static bool s_isCaptureScreenFrameSize;
  static engine::Vec2 s_isCaptureScreenOffset;

  // ---------------------------------------------------------- time, random
  // Wall-clock milliseconds (the engine clock).
  static int64_t millisecond();
  // Local date "%Y%m%d" and date-time "%Y%m%d%H%M%S".
  static std::string getSystemYMD();
  static std::string getSystemYMDHMS();
  // Seeds rand() with the current time in seconds.
  static void randomize();
  // rand() % n; 0 when n is 0.
  static int randomInt(int n);

  // ------------------------------------------------------ numbers in texts
  // The text followed by n with at least `width` digits (leading zeros).
  static std::string stringAddInt(const char* text, int n, int width);
  static void stringAddInt(std::string& text, int n, int width);
  // prefix + n (padded to width) + ext, ".png" when ext is null. Neither text
  // is a format.
  static std::string createFileName(const char* prefix, int n, int width, const char* ext = nullptr);
  // prefix + a + "-" + b (both padded) + ".png".
  static std::string createFileNameSuffix(const char* prefix, int a, int b, int width);
  // A new array of `count` new texts prefix + (start + i) + ".png"; free it
  // with deleteFileList. Null when count is not positive.
  static char** createFileList(const char* prefix, int count, int start, int width);
  static void deleteFileList(char** list, int count);
  // "{x,y}": x between the first character and the first ",", y from after it
  // up to the last character. Without "," x and y stay as they are.
  static void parsePositionCString(const char* text, float& x, float& y);
  static void parsePositionString(const std::string& text, float& x, float& y);
  // Appends the numbers of "1,2,3"; a trailing "," adds nothing.
  static void parseIntString(const char* text, std::vector<int>& out);
  // "r|g|b" (each modulo 256); black with fewer than two "|".
  static engine::Color3B parseColorString(const std::string& text);

  // ----------------------------------------------------------------- texts
  // Appends the pieces between runs of any of the separator characters.
  static void split(const std::string& text, const char* separators, std::vector<std::string>& out);
  static void split(const char* text, const char* separators, std::vector<std::string>& out);
  static bool equals(const std::string& a, const char* b);
  static bool equals(const char* a, const char* b);
  static bool startWith(const std::string& text, const char* prefix);
  static bool startWith(const char* text, const char* prefix);
  static bool endWith(const std::string& text, const char* suffix);
  static bool endWith(const char* text, const char* suffix);
  // Replaces the first occurrence; false when there is none.
  static bool replace(std::string& text, const char* from, const char* to);
  static std::string replace(const char* text, const char* from, const char* to);
  // Replaces until no occurrence is left, searching from the start each time;
  // when `to` itself contains `from` the search goes on after the inserted
  // text instead, so it always ends. An empty `from` is refused (false).
  static bool replaceAll(std::string& text, const char* from, const char* to);
  static std::string replaceAll(const char* text, const char* from, const char* to);

  // ------------------------------------------------------ files and folders
  static bool fileExists(const char* path);
  // Up to and including the last "/"; empty without one.
  static std::string getFilePath(const char* path);
  // After the last "/".
  static std::string getFileName(const char* path);
  // The number between the last "/" and the last "."; -1 without both.
  static int getFileNameNo(const char* path);
  // "dir/name_002.png" with "_" gives "dir/name.png".
  static std::string removeFileSuffix(const char* name, const char* marker);
  // Replaces a marked suffix: ("dir/a_on.png", "_", "s") gives "dir/a_s.png".
  static std::string addFileSuffix(const char* name, const char* marker, const char* suffix);
  static std::string addFileSuffix(const char* name, const char* marker, int suffix);
  // The writable folder with `sub` below it (created, mode 0755), ending "/".
  static std::string getWritableFolderPath(const char* sub);
  static std::string getCachesFolderPath(const char* sub);
  // remove(3)'s result.
  static int deleteFile(const char* path);
  // A byte copy, written atomically. False (target untouched) when the source
  // cannot be read or the target cannot be written.
  static bool copyFile(const char* from, const char* to);
  // Appends folder + "/" + name for the folder's files ending with ext. The
  // app's private data is read directly, any other folder is listed by the
  // Java side. Order 1 sorts the whole list, 2 reverses it.
  static void getFolderFiles(const char* folder, std::vector<std::string>& out, const char* ext, int order);
  // Where the app's private data lives ("/data/data/"); tests point it at a
  // scratch folder.
  static void setPrivateDataFolder(const std::string& prefix);

  // -------------------------------------------------------- click throttle
  // True when `interval` ms have passed since the last allowed click of the
  // key (or the clock went back, or the key is new).
  static bool canClick(const char* key, long interval);
  static std::map<std::string, int64_t> s_canClickLastTimeMap;

  // Runs `closure` once after `delay` seconds, on the engine's scheduler.
  static void delayExecute(float delay, Closure closure);

  // -------------------------------------------- design and screen pixels
  // Through the director's GL view: its scale and viewport origin (scale 1
  // and origin (0, 0) while there is no view).
  static int design2RuntimeX(int x, VHAlignment alignment);
  static int design2RuntimeY(int y, VHAlignment alignment);
  static int design2RuntimeW(int w);
  static int design2RuntimeH(int h);
  static float runtime2DesignW(int w);
  static float runtime2DesignH(int h);

  // ---------------------------------------------------------------- angles
  static float radianToDegree(float radian);
  static float degreeToRadian(float degree);
  // atan(dy / dx) of p1 - p2; 0 when dy is 0, pi/2 when dx is 0.
  static float twoPointRadian(const engine::Vec2& p1, const engine::Vec2& p2);
  // The direction from p2 to p1 in [0, 2 pi).
  static float twoPointRadianNormal(const engine::Vec2& p1, const engine::Vec2& p2);
  static float twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2);
  // The unsigned difference of two angles within one turn, folded into 0..180.
  static float subDegree(float a, float b);

  // ------------------------------------------------ rectangles and points
  static engine::Rect zoomRect(const engine::Rect& rect, float factor);
  // The bounding box in world space; the zero rect for a null node.
  static engine::Rect calculateAABBInWorld(engine::Node* node);
  static engine::Rect combineAABBInWorld(const engine::Rect& rect, engine::Node* node);
  // The union of the world boxes of the nodes up to a null.
  static engine::Rect combineAABBInWorld(engine::Node* first, ...);
  // The caller owns the list and its points.
  static std::vector<engine::Vec2*>* cloneCcpArray(const std::vector<engine::Vec2*>* points);
  static void clearCcpArray(std::vector<engine::Vec2*>* points);
  static void releaseCcpArray(std::vector<engine::Vec2*>* points);

  // ------------------------------------------------------------ node tree
  static bool isVisibleInParent(engine::Node* node);
  // A direct child first, then depth-first in child order; null when none.
  static engine::Node* findChildByTag(engine::Node* node, int tag);
  static engine::Node* findChildByNameStartWith(engine::Node* node, const char* prefix);
  static engine::Vec2 getNodeToWorldScale(engine::Node* node);
  static float getNodeToWorldRotation(engine::Node* node);
  static engine::Vec2 getNodeToWorldRotationXY(engine::Node* node);
  // Changes the anchor and moves the node so it stays in place (unrotated).
  static void setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
  // The same under any transform; a node without a parent is left alone.
  static void setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor);

  // ---------------------------------------------------------------- scenes
  // Replaces the running scene, through a fade via black when duration is
  // not 0.
  static void showScene(engine::Scene* scene, float duration);
  static void showScene(engine::TransitionScene* transition);

  // ======================================================== audio façade
  // (VHUtilsAudio.cpp) All sound goes through the engine's audio engine.
  // Music is one looping track played and set with the absolute flag, so the
  // effects' master factor (the effect mute) leaves it alone. Effects are
  // files registered under a short key, their base name. Engine thread only.

  // Music. Asking again for the path that plays (or is paused) keeps it
  // running and changes nothing, not even the volume.
  static int playBackgroundMusic(const char* path, float volume);
  static void stopBackgroundMusic();
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  // The volume the music has when audible; set at once unless muted.
  static void setBackgroundMusicVolume(float volume);
  static float getBackgroundMusicVolume();
  static int getBackgroundMusicId();
  // Stored as "isBGMusicMute" (flushed). Muted music keeps running at 0.
  static bool getIsBGMusicMute();
  static void setIsBGMusicMute(bool mute);

  // Effect registry: key i names path i. Duplicates are allowed; look-ups
  // take the first match.
  static std::vector<std::string> s_effectKeyVector;
  static std::vector<std::string> s_effectVector;
  // Registers and preloads a file the file utilities find; otherwise logs and
  // registers nothing.
  static void addEffect(const char* key, const char* path);
  static void addEffect(const char* path);
  static void addEffectOnce(const char* path);
  // "sound/button.mp3" gives "button": after the last "/", up to the last ".".
  static std::string getEffectKeyByFileName(const std::string& path);
  static int getEffectIndexByKey(const char* key);
  static std::string getEffectFileNameByKey(const char* key);
  // Uncache only; the registry stays.
  static void releaseEffect(const char* path);
  static void releaseEffectByKey(const char* key);
  // Unloads and unregisters every path not kept (exact texts); each entry
  // leaves with its own key, so the two lists stay in step.
  static void clearAllEffectExcept(const std::vector<std::string>& keep);
  // The paths to keep, ended by a null pointer.
  static void clearAllEffectExcept(const char* path, ...);
  static void clearEffect();
  static void clearAllEffect();

  // Effects: an audio id, or -1 for an unknown key or index or a failed start.
  // The mute switch silences new effects through the master factor; the
  // Force forms skip that step.
  static int playEffect(const char* key, bool loop, float volume);
  static int playEffectForce(const char* key, bool loop, float volume);
  static int playEffectByIndex(int index, bool loop, float volume);
  static int playEffectForceByIndex(int index, bool loop, float volume);
  static void stopEffect(int id);
  static void pauseEffect(int id);
  static void resumeEffect(int id);
  // Every id but the music.
  static void stopAllEffect();
  static void pauseAllEffect();
  static void resumeAllEffect();
  // Stops every id except the listed ones and the music.
  static void stopAllEffectExcept(const std::vector<int>& ids);
  // Keeps `id` and the ids after it up to the first 0, which ends the list
  // (so 0 itself can only be kept first; a first 0 ends the list at once).
  static void stopAllEffectExcept(int id, ...);
  static bool isEffectPlaying(int id);
  static bool isEffectPaused(int id);
  static bool isEffectPlayingOrPaused(int id);
  // Stored as "isEffectMute" (flushed); sets the master factor of every id
  // but the music to 0 or 1.
  static bool getIsEffectMute();
  static void setIsEffectMute(bool mute);

  // Whole game. pauseGameSound silences every id (the music too) by volume;
  // resumeGameSound restores what the mute switches allow.
  static void pauseGameSound();
  static void resumeGameSound();
  // The engine's pause all and resume all (background periods).
  static void pauseSound3x();
  static void resumeSound();

  // Volume fades run every frame on the utility timer under the returned key
  // "_effectTimer<n>" (the first of a run ends in 1), after `delay` seconds.
  // At the end: the target volume (stored as the music volume for the
  // music), the stop when asked, then the callback, which may start or break
  // other fades.
  using FadeCallback = std::function<void()>;
  static std::string setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                           FadeCallback callback);
  static std::string stopEffectFadeOut(int id, float duration, float delay, FadeCallback callback);
  // Leaves the volume where the fade left it; no stop, no callback.
  static void breakEffectVolumeFade(const std::string& key);

  // Back to the state at load: music, registry, mute caches, fade counter.
  // Tests only; running fades are not broken.
  static void resetAudioForTests();
  // ==================================================== end audio façade

 private:
  friend void ::Java_vh_utils_VHUtils_cppcallback(JNIEnv*, jclass, jint, jstring, jint);
  friend class VHUtilsTimer;

  // The Java entry after the JNI layer: text is never null.
  static void onJavaCallback(int type, const char* text, int code);
  // The showAds/updateMoreGameData guard: false (after the log line and
  // ending the engine) when start() has not run.
  static bool requireStarted(const char* who);
  // Posts `name` after 0.1 s with a value object holding `text`.
  static void postLater(const char* name, const std::string& text);
  // Runs the pending reply (the utility timer's tick).
  static void runPendingReply();
};
