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

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Value.h"

namespace engine {
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture2D;
class TransitionScene;
}  // namespace engine

// The Java side's one way in: cppcallback(int type, String text, int code) of
// "vh/utils/VHUtils". The Java side calls it on the engine thread.
extern "C" JNIEXPORT void JNICALL Java_vh_utils_VHUtils_cppcallback(JNIEnv* env, jclass cls, jint type, jstring text,
                                                                    jint code);

// How the viewport origin enters a design-to-screen position.
enum VHAlignment : int {
  VHAlignmentOffset = 0,        // scale, then add the origin once
  VHAlignmentNoOffset = 1,      // scale only
  VHAlignmentDoubleOffset = 2,  // scale, then add the origin twice
};

// A permission number agreed with the Java side.
using AndroidPermission = int;

// Where an interstitial ad shows; sent to the Java side as its number.
enum VHChartboostLocation : int {
  VHChartboostLocationPhotoClose = 0,  // closing the scene base's photo view
  VHChartboostLocationPlayButton = 1,  // the play button, and the start-up
  VHChartboostLocationResume = 2,      // back from the background
  VHChartboostLocationHub = 3,         // entering the hub
};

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

  // ===================================================== platform services
  // (VHUtilsServices.cpp) Each service packs its arguments into one
  // parameter text and sends one action code. Texts are built to their full
  // length; a free-text part of a message with several fields never carries
  // the field separator (it is stripped, with one log line), so later fields
  // cannot shift. A message that is one text alone (showMessage,
  // showMessageYesNo, showMessage3Button without a title) goes unchanged.
  // Cached replies are asked for again while they are empty.

  // ---- ads ----
  // Stores y as the last banner y (even with ads disabled), then sends 12
  // with positions and sizes converted to screen pixels; negative positions
  // and sizes not above zero go unchanged, as codes for the Java side. Ends
  // the app before start().
  static void showAds(const char* unitId, char sizeCode, int x, int y, int w, int h,
                      VHAlignment alignment = VHAlignmentOffset, const engine::Vec2& extra = engine::Vec2());
  static void hideAds();
  static bool isAdsVisible();
  static bool isAdsReallyVisible();
  static int getAdsLastPosY();
  static void setAdsDisabled(bool disabled);
  static bool isAdsDisabled();
  // The banner size in design units; (0, 0) when the reply has no ",".
  static engine::Size getAdsSize(char sizeCode);
  // Sends 31 unless ads are disabled.
  static void showChartboost(VHChartboostLocation location);
  // Counts calls across all locations; shows on the `every`-th call or when
  // forced, and then restarts the count.
  static void showChartboost(int every, bool force, bool force2, VHChartboostLocation location);
  static void showChartboostOnAppStartup(bool skip, bool force, bool force2, int every);
  static void showChartboostOnAppResume(bool force, bool force2, int every);
  // The first press after install never shows an interstitial; presses
  // within 3000 ms of the last allowed one do nothing.
  static void showChartboostOnPlayButton(bool unused, bool force, bool force2, int every);
  static bool isInterstitialReady(VHChartboostLocation location);
  static void showTovraCrossInterstitial();
  static void prepareAdsFullScreen(const char* text);
  static void showAdsFullScreen();
  static void setChartboostParentControlEnabled();
  static void showFeedList(float x, float y, float w, float h);
  static void hideFeedList();

  // ---- cross-promotion ----
  static void updateMoreGameData(const char* folder, bool flag, const char* appId);
  static void showMoreGameButton(int x, int y, int w, int h, const char* a, const char* b, VHAlignment alignment,
                                 char c);
  // x and y are scaled as sizes; each alignment must be 1 or 2, or nothing
  // is sent.
  static void showMoreGameButtonNew(int x, int y, int hAlign, int vAlign, bool flag);
  static void hideMoreGameButton();
  static void setMoreGameFolder(const char* text);
  static void showMoreGameDialog(const char* a, const char* b);
  static void setMoreGameDialogClickCallbackEnabled(bool enabled);
  // The Java side then reports its more-games events (callbacks 68 to 70).
  static void setMoreGameEventCallbackEnabled();
  // False only for the reply "0".
  static bool isMoreGameEnabled();

  // ---- rating ----
  static void callRating(bool userInitiated, const char* a, const char* b, const char* c, bool flag);
  static void checkRatingOnStartup(const char* a, const char* b, const char* c, bool flag);
  static void promptForRating(const char* a, const char* b, const char* c, bool flag);
  static void firstTimeRating(const char* a, const char* b, const char* c);
  static void setRateClickCallbackEnabled(bool enabled);

  // ---- analytics ----
  // The values are texts ended by a null pointer.
  static void umengEvent(const char* name, ...);
  static void umengEvent0(const char* name);
  static void umengEvent1(const char* name, const char* value);

  // ---- sharing, e-mail, web and dialogs ----
  static void openURL(const char* url, bool flag);
  // A null URL opens the publisher's page (a build setting).
  static void openAlbumPage(const char* url);
  static void sendEMail(const char* recipient, const char* subject, const char* body, const char* attachment);
  static void facebookUploadPhoto(const char* photoPath, const char* text, const char* appId);
  static void sharePhoto(const char* photoPath, const char* text, const char* appId);
  static void richSharePhoto(const char* photoPath, const char* text, const char* a, const char* b);
  static void showAwardDialog(const char* a, const char* b);
  static void showForParentDialog(const char* a, const char* b);
  static void showVerificationDialog(int n);
  // Empties the reply slot: a callback stored before is dropped.
  static void showMessage(const char* text);
  static void showMessage(const char* title, const char* text);
  // The answer reaches `callback` (stored in the one reply slot).
  static void showMessageYesNo(const char* text, int tag, ActionCallback callback);
  static void showMessageYesNo(const char* title, const char* text, int tag, ActionCallback callback);
  static void showMessage3Button(const char* text, int tag, ActionCallback callback);
  // Null button2 / button3 are left out; a null title leaves a leading "|".
  static void showMessage3Button(const char* title, const char* text, const char* button1, const char* button2,
                                 const char* button3, int tag, ActionCallback callback);

  // ---- photos, camera and video ----
  static void showARCamera(int arg, const char* text, bool f1, bool f2, bool f3, bool f4, ActionCallback callback,
                           bool f5, const char* mode);
  static void selectPhotoFromDeviceAlbum(int arg, ActionCallback callback, bool flag);
  static void selectPhotoFromDeviceCamera(int arg, ActionCallback callback, bool flag);
  // Rectangles in design units become "x,y,w,h" in screen pixels (origin
  // without viewport offset).
  static void playVideo(const char* path, ActionCallback callback, const char* skipImage, const engine::Rect& skipRect,
                        const engine::Rect& videoRect);

  // ---- notifications, voice, haptics ----
  static void talkingStartRecord(float a, float b, float c, bool flag, float d, int arg, ActionCallback callback);
  static void talkingStopRecord();
  static void talkingStartPlayLast(float value, int arg, ActionCallback callback);
  static void talkingStopPlaying(bool flag);
  static void clearAllLocalNotifications();
  static void addLocalNotification(const char* text, float seconds, bool flag, const char* text2);
  static void playVibrateEffect();
  static void playUIImpactFeedback(int n);

  // ---- device facts ----
  static std::string getDeviceType();
  static bool isIPhone5();
  static bool isSmallScreen();
  static bool isLowPerformanceDevice();
  static bool isIosLowPerformanceDevice();
  static bool isIosLowPerformanceDeviceIPad2();
  static bool isIosLowPerformanceDeviceIPad2Mini1();
  static int getDeviceOSVersion();
  static std::string getDeviceOrientation();
  static std::string getStatusBarOrientation();
  static bool isIosRetina();
  static int getIOSDisplayScaleTimes();
  static std::string getSystemLanguage();
  static std::string getDeviceOSFullname();
  static std::string getAnalyticsDeviceType();
  static std::string getLocalizedString(const char* key);
  // 0 for an empty reply.
  static int64_t getSystemUptime();
  // True when the Java side handled the key (the reply begins with "1").
  static bool backPressed();
  static bool isNetworkAvailable();
  static bool isWifiNetworkAvailable();
  // The Java side's temporary folder, as it comes (it ends with "/").
  static std::string getTemporaryFolderPath();
  static std::string getPlatformStoreName();
  static std::string getTovraChannel();
  // The base id plus the suffix of the distribution channel, not twice.
  static std::string getFullPackageName(const char* basePackage);

  // ---- permissions ----
  // The reverse of permission2Str; a piece that is not a number reads 0.
  static std::vector<AndroidPermission> str2Permission(const std::string& text);
  static bool hasAndroidPermission(const std::vector<AndroidPermission>& permissions);
  static bool hasAndroidPermission(AndroidPermission permission);
  // Replaces permissionListCache; the result comes back as callback 6002.
  static void requestAndroidPermission(const std::vector<AndroidPermission>& permissions);
  static void requestAndroidPermission(AndroidPermission permission);

  // ---- first-run and version flags ----
  static bool isFirstRunAfterInstall();
  static bool isInstallRun();
  static bool isUseNewAndroidAdRule();
  static void setTovraNativeAndroidVersion(int version);

  // Back to the state at load: ads flags, banner y, counter, cached replies
  // and device tests, and the kept screenshot. Tests only.
  static void resetServicesForTests();

  // =========================================================== screenshots
  // (VHUtilsScreenshot.cpp) One last screenshot per process: a kept image
  // (the bridge holds one reference) with its texture under "_K_VH_SC" in
  // the texture cache, or an adopted image file with its cached texture.
  // Every capture or adoption drops what was kept. The returned textures
  // belong to the texture cache. Engine thread only.
  static constexpr const char* kScreenShotTextureKey = "_K_VH_SC";

  // Draws `node` into an off-screen picture of `rect` (the visible area when
  // its width is 0); with frameSize at the device's pixel size. The node is
  // re-anchored, moved and scaled for the drawing and put back afterwards.
  // Null for a null node or an empty picture.
  static engine::Texture2D* captureScreen(engine::Node* node, const engine::Rect& rect, bool frameSize);
  static engine::Texture2D* captureScreen(engine::Node* node, bool frameSize);
  // Adopts what `rt` has drawn (the renderer is not flushed here).
  static engine::Texture2D* captureScreenFromRender(engine::RenderTexture* rt);
  // Adopts an image file; null (nothing kept) when it can't be loaded.
  static engine::Texture2D* captureScreenFromFile(const char* path);
  static engine::Texture2D* getLastScreenShotTexture();
  static engine::Image* getLastScreenShotImage();
  static void releaseLastScreenShot();
  // Writes the kept screenshot (JPEG by a ".jpg" path; without alpha when
  // jpg is set). Unblending works on a copy: the kept image stays as it was.
  // Answers whether the file was written.
  static bool saveLastScreenShot(const char* path, bool jpg, bool unblendAlpha);
  // Into the Java side's temporary folder as "screenshot.jpg"/".png"; the
  // path, or empty when nothing was written (or the folder is unusable).
  static std::string saveLastScreenShot(bool jpg, bool unblendAlpha);
  // Into the album folder the Java side names, as <album><time>.jpg/.png;
  // actions 17 (the path) and 34 follow only a successful write.
  static bool saveLastScreenShotToSystemAlbum(const char* albumName, bool jpg, bool unblendAlpha);

  // ======================================================= Bézier paths
  // (VHUtilsBezier.cpp) Property lists of cubic Bézier curves: "points"
  // holds "anchor|incoming|outgoing" position texts, "curves" index lists
  // into "points". Indices outside "points" (and moves that would need the
  // record before the first) are skipped with one log line per file.
  struct BezierPoint {
    engine::Vec2 anchor;
    engine::Vec2 incoming;
    engine::Vec2 outgoing;
  };
  using BezierCurves = std::vector<std::vector<BezierPoint>>;
  using BezierPointLists = std::vector<std::vector<engine::Vec2>>;
  // The lists hold the actions; run a curve's list as one sequence.
  using BezierActionLists = std::vector<std::vector<engine::RefPtr<engine::FiniteTimeAction>>>;

  // Each curve as its records, in index order. Empty for a missing file.
  static BezierCurves preReadBezierPlist(const char* path);
  static BezierCurves preReadBezierPlist(const engine::ValueMap& plist);
  // Each curve sampled about every `spacing` units, ending on its last anchor.
  static BezierPointLists readBezierPonitsFromPlist(const char* path, int spacing, int samples);
  static BezierPointLists readBezierPonitsFromPlist(const engine::ValueMap& plist, int spacing, int samples);
  // Each curve as a placement and one absolute Bézier move per index after
  // the first; with closeLoop the last move returns to the first record.
  static BezierActionLists readBezierActionPlist(const char* path, float segmentDuration, bool closeLoop);
  static BezierActionLists readBezierActionPlist(const engine::ValueMap& plist, float segmentDuration, bool closeLoop);
  // Appends points of one segment about every `spacing` units (its length
  // estimated with `samples` steps), without its end point.
  static void getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& p1,
                             const engine::Vec2& p2, const engine::Vec2& p3, int spacing, int samples);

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

  // ------------------------------------------------------------- particles
  // Particles from the property list `file`, added to `parent` at `z` and
  // named by the file; with autoRemove they leave the parent when they
  // finish. With atCentre they sit at the centre of the parent's touch
  // rectangle (a node with the touch mixin) or of its content size, else at
  // `position`; then scaled and turned (degrees). The parent owns them. Null
  // (one log line, nothing added) for a null file or parent or a list that
  // cannot be read.
  static engine::ParticleSystemQuad* playParticle(const char* file, engine::Node* parent, int z, bool autoRemove,
                                                  bool atCentre, const engine::Vec2& position, float scale,
                                                  float rotation);

  // The framework's answer to "is this a node with the touch mixin, and
  // what is its touch rectangle in its own space". The framework sets it
  // once at load; without it every node counts as a plain engine node.
  using TouchRectLookup = bool (*)(engine::Node* node, engine::Rect* rect);
  static void setTouchRectLookup(TouchRectLookup lookup);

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
