#pragma once
// The in-process Java side: the Java class "vh/utils/VHUtils" as the native
// code sees it through JNI, for tests and the desktop host.
//
// It serves a JNIEnv function table of its own (JniHelper hands it out when no
// Java VM is set) with the calls the bridge makes: FindClass,
// GetStaticMethodID, NewStringUTF, the static void and object calls (plain, V
// and A forms), UTF chars, local references, exceptions and RegisterNatives.
// Any other entry logs its index under "engine" and aborts, so a new JNI call
// in native code shows up at once in the tests.
//
// Every call of the three static methods is recorded. Each action code has a
// desktop answer (the reply text of "cpp_action_retstring", and the callbacks
// the Java side sends back through `cppcallback`); tests script other answers
// per code, or make a method (or the class) missing.
//
// Callbacks go to the native method `cppcallback(int, String, int)` of the
// class: the one registered through RegisterNatives, else the exported
// function of the standard JNI name `Java_vh_utils_VHUtils_cppcallback`, found
// in the process the way a JVM finds it (the executable must export its
// symbols: ENABLE_EXPORTS). Callbacks reach it only on the engine thread:
// those sent later wait in a queue that `pump()` empties; the host and the
// tests call `pump()` once per frame, before the director's frame, even while
// the frame loop is stopped (as the device's UI thread keeps posting to the
// GL thread while the engine's animation is stopped).
//
// Engine thread only, except `post`, which any thread may call.
#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace java {

class FakeJavaSide {
 public:
  enum class Form { VOID, CALLBACK, RETSTRING };

  // One call of a static Java method. `arg` is 0 for the forms without one.
  struct Call {
    Form form;
    int code;
    int arg;
    std::string text;
  };

  // One call of the native entry: cppcallback(type, text, code).
  struct Callback {
    int type;
    std::string text;
    int code;
  };

  // How scripted callbacks of an action reach the native side.
  enum class Delivery {
    LATER,      // queued; the next pump() delivers them (the default)
    IMMEDIATE,  // inside the Java call, before it returns (as a JVM may do)
  };

  // What a desktop answers; the host sets these from its configuration.
  struct Settings {
    std::string storeName = "GooglePlay";         // action 78
    std::string channel = "GOOGLE_PLAY";          // action 126
    std::string deviceType = "Desktop";           // action 33
    std::string osFullName = "Linux";             // action 106
    std::string analyticsDeviceType = "Desktop";  // action 107
    int bannerWidth = 320, bannerHeight = 50;     // action 102, screen pixels
  };

  static FakeJavaSide& instance();

  // Back to the desktop answers, an empty log and queue, no registered
  // native; the calling thread becomes the engine thread.
  void reset();
  Settings& settings() { return m_settings; }
  void setEngineThread(std::thread::id id) { m_engineThread = id; }

  // The env JniHelper serves while no VM is set.
  JNIEnv* env() { return &m_env; }

  // ---- call log ----
  const std::vector<Call>& calls() const { return m_calls; }
  std::vector<Call> callsWithCode(int code) const;
  void clearCalls() { m_calls.clear(); }

  // ---- scripting ----
  // The reply of "cpp_action_retstring" for a code.
  void setReply(int code, const std::string& text);
  // The callbacks the Java side sends after an action of `code` (any form);
  // an empty list sends none.
  void setCallbacks(int code, const std::vector<Callback>& callbacks, Delivery delivery = Delivery::LATER);
  // Back to the desktop answer of a code.
  void clearScript(int code);
  // A missing class or method: the look-up fails as on a device without it.
  void setClassMissing(bool missing) { m_classMissing = missing; }
  void setMethodMissing(const std::string& name, bool missing);

  // ---- callbacks into the native side ----
  // Queues a callback for the next pump(). Any thread.
  void post(const Callback& callback);
  // Delivers the callbacks queued before the call, in order; those queued
  // while it delivers wait for the next pump().
  // Engine thread only.
  void pump();
  size_t pendingCallbacks() const;
  // Calls the native entry now. Engine thread only.
  void deliver(const Callback& callback);

  // ---- JNI bookkeeping ----
  // Local references handed out and not yet deleted, and UTF chars not yet
  // released: both must be 0 whenever native code has returned.
  size_t liveLocalRefs() const { return m_localRefs.size(); }
  size_t unreleasedChars() const { return m_chars.size(); }

  // ---- the function table's implementation (FakeJniEnv.cpp) ----
  // What a local reference points to: a class or a string.
  struct Object {
    bool isClass;
    std::string text;  // the class name, or the string's UTF-8
  };
  jobject newLocalRef(bool isClass, const std::string& text);
  void deleteLocalRef(jobject ref);
  bool isLocalRef(jobject ref) const;
  jclass findClass(const char* name);
  jmethodID getStaticMethodID(jclass cls, const char* name, const char* signature);
  jstring newStringUTF(const char* utf);
  const char* getStringUTFChars(jstring string);
  void releaseStringUTFChars(jstring string, const char* chars);
  jsize getStringUTFLength(jstring string);
  jint registerNatives(jclass cls, const JNINativeMethod* methods, jint count);
  // Runs one of the three static methods with its decoded arguments.
  jobject callStatic(jmethodID method, int code, int arg, jstring text);
  static bool methodTakesArg(jmethodID method);
  bool exceptionPending() const { return m_exceptionPending; }
  void clearException() { m_exceptionPending = false; }

 private:
  FakeJavaSide();
  static JNINativeInterface_ makeTable();
  void assertEngineThread(const char* what) const;
  std::string defaultReply(int code, const std::string& text) const;
  std::vector<Callback> defaultCallbacks(int code, int arg, const std::string& text) const;
  std::string listFolder(const std::string& request) const;

  using NativeEntry = void (*)(JNIEnv*, jclass, jint, jstring, jint);
  NativeEntry nativeEntry() const;

  JNINativeInterface_ m_table;
  JNIEnv m_env;
  Settings m_settings;
  std::thread::id m_engineThread;
  std::vector<Call> m_calls;
  std::map<int, std::string> m_replies;
  struct Scripted {
    std::vector<Callback> callbacks;
    Delivery delivery;
  };
  std::map<int, Scripted> m_scripted;
  bool m_classMissing = false;
  std::map<std::string, bool> m_methodMissing;
  NativeEntry m_registered = nullptr;

  mutable std::mutex m_queueMutex;
  std::vector<Callback> m_queue;

  std::vector<Object*> m_localRefs;
  std::map<const char*, Object*> m_chars;
  bool m_exceptionPending = false;
};

}  // namespace java
