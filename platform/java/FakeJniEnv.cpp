// The JNIEnv function table of the in-process Java side.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "android/log.h"
#include "java/FakeJavaSide.h"

namespace java {

namespace {

FakeJavaSide& side() { return FakeJavaSide::instance(); }

// Entries nobody implemented: a native call we do not serve is a fault of the
// stand-in, so stop loudly with the entry's index in the table.
template <size_t N>
void unusedEntry() {
  __android_log_print(ANDROID_LOG_FATAL, "engine", "in-process Java side: JNI entry %zu is not served", N);
  std::abort();
}

constexpr size_t kEntries = sizeof(JNINativeInterface_) / sizeof(void*);

template <size_t... I>
void fillUnused(void** slots, std::index_sequence<I...>) {
  ((slots[I] = reinterpret_cast<void*>(&unusedEntry<I>)), ...);
}

jint JNICALL jniGetVersion(JNIEnv*) { return JNI_VERSION_1_6; }
jclass JNICALL jniFindClass(JNIEnv*, const char* name) { return side().findClass(name); }
jboolean JNICALL jniExceptionCheck(JNIEnv*) { return side().exceptionPending() ? JNI_TRUE : JNI_FALSE; }
void JNICALL jniExceptionClear(JNIEnv*) { side().clearException(); }
void JNICALL jniExceptionDescribe(JNIEnv*) {}
void JNICALL jniDeleteLocalRef(JNIEnv*, jobject ref) { side().deleteLocalRef(ref); }
jmethodID JNICALL jniGetStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
  return side().getStaticMethodID(cls, name, sig);
}
jstring JNICALL jniNewStringUTF(JNIEnv*, const char* utf) { return side().newStringUTF(utf); }
jsize JNICALL jniGetStringUTFLength(JNIEnv*, jstring s) { return side().getStringUTFLength(s); }
const char* JNICALL jniGetStringUTFChars(JNIEnv*, jstring s, jboolean* isCopy) {
  if (isCopy) *isCopy = JNI_TRUE;
  return side().getStringUTFChars(s);
}
void JNICALL jniReleaseStringUTFChars(JNIEnv*, jstring s, const char* chars) { side().releaseStringUTFChars(s, chars); }
jint JNICALL jniRegisterNatives(JNIEnv*, jclass cls, const JNINativeMethod* methods, jint count) {
  return side().registerNatives(cls, methods, count);
}

// The three methods take (int code, [int arg,] String text); the method id
// tells whether the middle int is there.
jobject callV(jmethodID method, va_list args, bool withArg) {
  int code = va_arg(args, jint);
  int arg = withArg ? va_arg(args, jint) : 0;
  jstring text = va_arg(args, jstring);
  return side().callStatic(method, code, arg, text);
}
jobject callA(jmethodID method, const jvalue* args, bool withArg) {
  int code = args[0].i;
  int arg = withArg ? args[1].i : 0;
  jstring text = static_cast<jstring>(args[withArg ? 2 : 1].l);
  return side().callStatic(method, code, arg, text);
}
bool takesArg(jmethodID method) { return FakeJavaSide::methodTakesArg(method); }
// A value returned to a void call is dropped, as the JVM does.
void drop(jobject result) {
  if (result) side().deleteLocalRef(result);
}

jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass, jmethodID m, va_list args) {
  return callV(m, args, takesArg(m));
}
jobject JNICALL callStaticObjectMethod(JNIEnv*, jclass, jmethodID m, ...) {
  va_list args;
  va_start(args, m);
  jobject result = callV(m, args, takesArg(m));
  va_end(args);
  return result;
}
jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
  return callA(m, args, takesArg(m));
}
void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID m, va_list args) { drop(callV(m, args, takesArg(m))); }
void JNICALL callStaticVoidMethod(JNIEnv*, jclass, jmethodID m, ...) {
  va_list args;
  va_start(args, m);
  drop(callV(m, args, takesArg(m)));
  va_end(args);
}
void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID m, const jvalue* args) {
  drop(callA(m, args, takesArg(m)));
}

}  // namespace

JNINativeInterface_ FakeJavaSide::makeTable() {
  JNINativeInterface_ table;
  void* slots[kEntries];
  fillUnused(slots, std::make_index_sequence<kEntries>());
  for (size_t i = 0; i < 4; ++i) slots[i] = nullptr;  // reserved0..3
  std::memcpy(&table, slots, sizeof(table));
  table.GetVersion = jniGetVersion;
  table.FindClass = jniFindClass;
  table.ExceptionCheck = jniExceptionCheck;
  table.ExceptionClear = jniExceptionClear;
  table.ExceptionDescribe = jniExceptionDescribe;
  table.DeleteLocalRef = jniDeleteLocalRef;
  table.GetStaticMethodID = jniGetStaticMethodID;
  table.NewStringUTF = jniNewStringUTF;
  table.GetStringUTFLength = jniGetStringUTFLength;
  table.GetStringUTFChars = jniGetStringUTFChars;
  table.ReleaseStringUTFChars = jniReleaseStringUTFChars;
  table.RegisterNatives = jniRegisterNatives;
  table.CallStaticObjectMethod = callStaticObjectMethod;
  table.CallStaticObjectMethodV = callStaticObjectMethodV;
  table.CallStaticObjectMethodA = callStaticObjectMethodA;
  table.CallStaticVoidMethod = callStaticVoidMethod;
  table.CallStaticVoidMethodV = callStaticVoidMethodV;
  table.CallStaticVoidMethodA = callStaticVoidMethodA;
  return table;
}

}  // namespace java
