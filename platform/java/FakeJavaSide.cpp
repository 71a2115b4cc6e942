/*
 * Stands in for the Java side of a JNI bridge inside the same process. Native code reaches it
 * through a JNIEnv whose function table belongs to the single instance; it looks up the class and
 * a static method, then calls that method with a numeric code. callStatic() records the call,
 * picks scripted or default callbacks, and for the string-returning form gives back a reply.
 * Callbacks are delivered at once or queued until pump() runs on the engine thread. Strings and
 * classes are heap objects tracked as live local references, and misuse of them aborts the
 * process.
 */
#include "java/FakeJavaSide.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "android/log.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"

namespace java {

namespace {

constexpr const char* kClassName = "vh/utils/VHUtils";
constexpr const char* kNativeName = "cppcallback";
constexpr const char* kNativeSignature = "(ILjava/lang/String;I)V";
// The name under which JNI finds an exported native method: Java_, then the class path and the
// method name joined by underscores. It has to agree with the class and method names above.
constexpr const char* kNativeSymbol = "Java_vh_utils_VHUtils_cppcallback";

struct MethodDesc {
  const char* name;
  const char* signature;
  FakeJavaSide::Form form;
};
// The address of an entry serves as its jmethodID, so the table needs static storage and a method
// is known by its place here.
const MethodDesc kMethods[] = {
    {"cpp_actionvoid", "(ILjava/lang/String;)V", FakeJavaSide::Form::VOID},
    {"cpp_actionvoid_callback", "(IILjava/lang/String;)V", FakeJavaSide::Form::CALLBACK},
    {"cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;", FakeJavaSide::Form::RETSTRING},
};

// Compares addresses without reading through the id, so an unknown id gives null and not a bad
// read.
const MethodDesc* methodOf(jmethodID id) {
  for (const MethodDesc& m : kMethods) {
    if (reinterpret_cast<jmethodID>(const_cast<MethodDesc*>(&m)) == id) return &m;
  }
  return nullptr;
}

// Logs, then aborts, so a broken JNI rule stops at the call that broke it.
[[noreturn]] void fault(const char* what) {
  __android_log_print(ANDROID_LOG_FATAL, "engine", "in-process Java side: %s", what);
  std::abort();
}

}  // namespace

FakeJavaSide& FakeJavaSide::instance() {
  static FakeJavaSide side;
  return side;
}

FakeJavaSide::FakeJavaSide() : m_table(makeTable()) {
  // The environment points into this same object, so the instance must stay where it is. The
  // thread that first asks for the instance becomes the engine thread, until reset() names
  // another.
  m_env.functions = &m_table;
  m_engineThread = std::this_thread::get_id();
}

// Makes the calling thread the engine thread and returns scripts, records and settings to their
// initial state. Strings, classes and character buffers still held by native code are freed here,
// so no such pointer may be used afterwards.
void FakeJavaSide::reset() {
  m_settings = Settings();
  m_engineThread = std::this_thread::get_id();
  m_calls.clear();
  m_replies.clear();
  m_scripted.clear();
  m_classMissing = false;
  m_methodMissing.clear();
  m_registered = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
  }
  for (auto& [chars, object] : m_chars) delete[] chars;
  m_chars.clear();
  for (Object* object : m_localRefs) delete object;
  m_localRefs.clear();
  m_exceptionPending = false;
}

std::vector<FakeJavaSide::Call> FakeJavaSide::callsWithCode(int code) const {
  std::vector<Call> out;
  for (const Call& call : m_calls) {
    if (call.code == code) out.push_back(call);
  }
  return out;
}

void FakeJavaSide::setReply(int code, const std::string& text) { m_replies[code] = text; }

// A script replaces the default callbacks for the code, so an empty list silences it. Replies are
// kept apart and are not affected.
void FakeJavaSide::setCallbacks(int code, const std::vector<Callback>& callbacks, Delivery delivery) {
  m_scripted[code] = Scripted{callbacks, delivery};
}

void FakeJavaSide::clearScript(int code) {
  m_replies.erase(code);
  m_scripted.erase(code);
}

void FakeJavaSide::setMethodMissing(const std::string& name, bool missing) { m_methodMissing[name] = missing; }

void FakeJavaSide::assertEngineThread(const char* what) const {
  if (std::this_thread::get_id() != m_engineThread) fault(what);
}

// ---- callbacks ----

void FakeJavaSide::post(const Callback& callback) {
  // The lock covers the queue alone, which lets other threads post; the remaining state has no
  // lock.
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_queue.push_back(callback);
}

size_t FakeJavaSide::pendingCallbacks() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_queue.size();
}

void FakeJavaSide::pump() {
  assertEngineThread("pump() called off the engine thread");
  std::vector<Callback> batch;
  {
    // Takes the whole queue under the lock and delivers after releasing it. A callback can
    // therefore post again without deadlocking, and what it posts waits for the next pump(): with
    // two queued and the first posting a third, this run delivers two.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    batch.swap(m_queue);
  }
  for (const Callback& callback : batch) deliver(callback);
}

// An explicitly registered function wins; otherwise the exported symbol is searched for among the
// loaded libraries. The result is null when neither exists.
FakeJavaSide::NativeEntry FakeJavaSide::nativeEntry() const {
  if (m_registered) return m_registered;
  return reinterpret_cast<NativeEntry>(dlsym(RTLD_DEFAULT, kNativeSymbol));
}

void FakeJavaSide::deliver(const Callback& callback) {
  assertEngineThread("a callback would reach the native side off the engine thread");
  NativeEntry entry = nativeEntry();
  if (!entry) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "in-process Java side: no native %s; callback %d dropped",
                        kNativeName, callback.code);
    return;
  }
  // The arguments are local references of the call's frame; the JVM frees
  // them when the native method returns (the native side may delete them).
  jobject cls = newLocalRef(true, kClassName);
  jobject text = newLocalRef(false, callback.text);
  entry(&m_env, static_cast<jclass>(cls), callback.type, static_cast<jstring>(text), callback.code);
  // The native side may have deleted these already, and deleting a dead reference is fatal, hence
  // the check first.
  if (isLocalRef(text)) deleteLocalRef(text);
  if (isLocalRef(cls)) deleteLocalRef(cls);
}

// ---- references and strings ----

jobject FakeJavaSide::newLocalRef(bool isClass, const std::string& text) {
  Object* object = new Object{isClass, text};
  m_localRefs.push_back(object);
  return reinterpret_cast<jobject>(object);
}

// Searches by address and does not look inside the object, so it can be asked about a reference
// that has already been deleted.
bool FakeJavaSide::isLocalRef(jobject ref) const {
  Object* object = reinterpret_cast<Object*>(ref);
  return std::find(m_localRefs.begin(), m_localRefs.end(), object) != m_localRefs.end();
}

void FakeJavaSide::deleteLocalRef(jobject ref) {
  if (!ref) return;
  Object* object = reinterpret_cast<Object*>(ref);
  auto it = std::find(m_localRefs.begin(), m_localRefs.end(), object);
  if (it == m_localRefs.end()) fault("DeleteLocalRef of a reference that is not live");
  m_localRefs.erase(it);
  delete object;
}

// Knows a single class. Success hands out a new local reference on each call, which stays live
// until it is deleted or reset() runs; failure leaves an exception pending, as JNI does.
jclass FakeJavaSide::findClass(const char* name) {
  if (m_classMissing || !name || std::strcmp(name, kClassName) != 0) {
    m_exceptionPending = true;  // NoClassDefFoundError
    return nullptr;
  }
  return static_cast<jclass>(newLocalRef(true, name));
}

jmethodID FakeJavaSide::getStaticMethodID(jclass cls, const char* name, const char* signature) {
  if (!cls || !isLocalRef(cls)) fault("GetStaticMethodID on a class that is not live");
  if (name && signature) {
    auto missing = m_methodMissing.find(name);
    bool isMissing = missing != m_methodMissing.end() && missing->second;
    for (const MethodDesc& m : kMethods) {
      // Name and signature must both match, as in JNI; a method marked missing fails even with the
      // right signature.
      if (!isMissing && std::strcmp(m.name, name) == 0 && std::strcmp(m.signature, signature) == 0) {
        return reinterpret_cast<jmethodID>(const_cast<MethodDesc*>(&m));
      }
    }
  }
  m_exceptionPending = true;  // NoSuchMethodError
  return nullptr;
}

bool FakeJavaSide::methodTakesArg(jmethodID method) {
  const MethodDesc* desc = methodOf(method);
  return desc && desc->form == Form::CALLBACK;
}

jstring FakeJavaSide::newStringUTF(const char* utf) {
  if (!utf) return nullptr;
  return static_cast<jstring>(newLocalRef(false, utf));
}

jsize FakeJavaSide::getStringUTFLength(jstring string) {
  if (!string || !isLocalRef(string)) fault("GetStringUTFLength on a string that is not live");
  // Counts the bytes of the stored text without the terminator, so a caller copying the characters
  // needs one more byte.
  return static_cast<jsize>(reinterpret_cast<Object*>(string)->text.size());
}

const char* FakeJavaSide::getStringUTFChars(jstring string) {
  if (!string || !isLocalRef(string)) fault("GetStringUTFChars on a string that is not live");
  const std::string& text = reinterpret_cast<Object*>(string)->text;
  // The characters are a separate copy, so they remain valid after the string reference is
  // deleted. They must be given back through releaseStringUTFChars() with this same pointer, which
  // is the key it looks up.
  char* chars = new char[text.size() + 1];
  std::memcpy(chars, text.c_str(), text.size() + 1);
  m_chars[chars] = reinterpret_cast<Object*>(string);
  return chars;
}

void FakeJavaSide::releaseStringUTFChars(jstring, const char* chars) {
  auto it = m_chars.find(chars);
  if (it == m_chars.end()) fault("ReleaseStringUTFChars of chars not handed out");
  delete[] it->first;
  m_chars.erase(it);
}

jint FakeJavaSide::registerNatives(jclass cls, const JNINativeMethod* methods, jint count) {
  if (!cls || !isLocalRef(cls)) fault("RegisterNatives on a class that is not live");
  for (jint i = 0; i < count; ++i) {
    // Accepts just the one native method. A mismatch stops the loop with an exception pending and
    // JNI_ERR, while an entry accepted before it stays registered.
    if (std::strcmp(methods[i].name, kNativeName) != 0 || std::strcmp(methods[i].signature, kNativeSignature) != 0) {
      m_exceptionPending = true;  // NoSuchMethodError
      return JNI_ERR;
    }
    m_registered = reinterpret_cast<NativeEntry>(methods[i].fnPtr);
  }
  return JNI_OK;
}

// ---- the Java class ----

jobject FakeJavaSide::callStatic(jmethodID method, int code, int arg, jstring text) {
  const MethodDesc* desc = methodOf(method);
  if (!desc) fault("a static call with an unknown method id");
  if (text && !isLocalRef(text)) fault("a static call with a string that is not live");
  // Copied before any callback runs, since an immediate one may delete the string reference.
  std::string parameter = text ? reinterpret_cast<Object*>(text)->text : std::string();
  // Recorded ahead of the callbacks, so calls made from within an immediate callback appear after
  // the call that caused them.
  m_calls.push_back(Call{desc->form, code, arg, parameter});

  std::vector<Callback> callbacks;
  Delivery delivery = Delivery::LATER;
  auto scripted = m_scripted.find(code);
  if (scripted != m_scripted.end()) {
    // Works on a copy of the script, so a callback may change or clear the script for this code
    // while the loop runs.
    callbacks = scripted->second.callbacks;
    delivery = scripted->second.delivery;
  } else {
    callbacks = defaultCallbacks(code, arg, parameter);
  }
  for (const Callback& callback : callbacks) {
    if (delivery == Delivery::IMMEDIATE) {
      // Enters native code again before the Java call has returned to it; the queued way lets the
      // caller finish first.
      deliver(callback);
    } else {
      post(callback);
    }
  }

  if (desc->form != Form::RETSTRING) return nullptr;
  // Looked up after the callbacks, so a reply set during an immediate one is already used for this
  // call.
  auto reply = m_replies.find(code);
  std::string answer = reply != m_replies.end() ? reply->second : defaultReply(code, parameter);
  return newLocalRef(false, answer);
}

// What a desktop answers: no ads, no store, a network, folders under the
// writable folder.
std::string FakeJavaSide::defaultReply(int code, const std::string& text) const {
  switch (code) {
    case 5: {  // the album folder for a name
      // Keeps the last path component: "trips/summer" becomes "summer" and the folder ends in
      // "Album/summer/".
      std::string name = std::filesystem::path(text).filename().string();
      std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "Album/" + name + "/";
      std::error_code ec;
      // The error code keeps a failure from throwing; the path is returned whether or not the
      // folder could be made.
      std::filesystem::create_directories(folder, ec);
      return folder;
    }
    case 28: return listFolder(text);
    case 32:  // back pressed: not handled by the Java side
      return "0";
    case 33: return m_settings.deviceType;
    case 36:
    case 57:
    case 118: return "0";  // no ads shown or ready
    case 40: return engine::FileUtils::getInstance()->getTemporaryPath();
    case 64:
    case 104:
    case 136:
    case 6000: return "Y";
    case 78: return m_settings.storeName;
    case 79: return "0";  // no cross-promotion on a desktop
    case 80: return std::to_string(engine::Clock::monotonicMillis());
    // A width of 320 and a height of 50 come out as "{320,50}".
    case 102: return "{" + std::to_string(m_settings.bannerWidth) + "," + std::to_string(m_settings.bannerHeight) + "}";
    case 106: return m_settings.osFullName;
    case 107: return m_settings.analyticsDeviceType;
    case 114:  // no translations: the key itself
      return text;
    case 126: return m_settings.channel;
    case 148: return "{}";
    default: return "";
  }
}

// Dialogs answer at once with their first choice, the camera and the album
// are cancelled, videos end, permissions are granted and the exit request is
// accepted.
std::vector<FakeJavaSide::Callback> FakeJavaSide::defaultCallbacks(int code, int, const std::string&) const {
  switch (code) {
    case 3:  // yes/no: yes
      // The three values are the type, the text and the code that deliver() passes on to the
      // native method.
      return {{1, "", 3}};
    case 16:  // the exit request: quit
      return {{0, "", 16}};
    case 27:
    case 30:
    case 45:
    case 47:
    case 90: return {{0, "", code}};
    // The answer arrives under a different code from the request: 6001 is asked, 6002 replies.
    case 6001: return {{0, "Y", 6002}};
    default: return {};
  }
}

// "folder|ext": the names of the folder's plain files ending with ext, sorted,
// each followed by "|".
std::string FakeJavaSide::listFolder(const std::string& request) const {
  size_t bar = request.find('|');
  // Without a bar the whole request is the folder and the extension is empty, which matches every
  // name.
  std::string folder = request.substr(0, bar);
  std::string ext = bar == std::string::npos ? "" : request.substr(bar + 1);
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range, and so an empty
  // answer.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
    // The size test comes first because the subtraction would wrap for a name shorter than the
    // extension.
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified, so sorting makes the answer repeatable: b.png and a.png give
  // "a.png|b.png|".
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += name + "|";
  return out;
}

}  // namespace java
