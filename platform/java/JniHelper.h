#pragma once
// The engine's JNI utility: the JNI environment of the calling thread and the
// look-up of static Java methods.
//
// With a Java VM set (the device, or the embedded JVM of one test) every call
// goes to it; calling threads are attached on first use and detached when they
// end. Without one, the in-process Java side (FakeJavaSide.h) serves the same
// JNI calls through its own function table, so callers run one code path.
#include <jni.h>

namespace java {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  // A local reference: the caller deletes it when done.
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  // The VM does not become ours: whoever created it destroys it, after
  // setting null here.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The env of the calling thread; null when the thread cannot be attached.
  static JNIEnv* getEnv();

  // Finds the static method `name` with `signature` of `className` (slashes,
  // "vh/utils/VHUtils"). False when the class or the method is missing; the
  // Java exception raised by the failed look-up is cleared, nothing is logged.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* name, const char* signature);

  // Clears a pending Java exception; true when there was one.
  static bool clearException(JNIEnv* env);
};

}  // namespace java
