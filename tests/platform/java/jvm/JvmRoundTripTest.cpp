// The bridge against a real JVM: the three methods by name and signature, the
// native entry called from Java, strings both ways, a Java exception.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "bridge/VHUtils.h"
#include "engine/EventDispatcher.h"
#include "engine/Value.h"
#include "java/JniHelper.h"
#include "support/JavaSideFixture.h"

namespace {

// One JVM per process: a JVM cannot be created twice.
struct Jvm {
  JavaVM* vm = nullptr;
  std::string whyNot;
};

Jvm startJvm() {
  Jvm jvm;
#if defined(CARNIVAL_JVM_LIBRARY) && defined(CARNIVAL_TEST_CLASSES)
  void* library = dlopen(CARNIVAL_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    jvm.whyNot = std::string("can't load ") + CARNIVAL_JVM_LIBRARY + ": " + dlerror();
    return jvm;
  }
  using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
  auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) {
    jvm.whyNot = "libjvm has no JNI_CreateJavaVM";
    return jvm;
  }
  std::string classPath = std::string("-Djava.class.path=") + CARNIVAL_TEST_CLASSES;
  // -Xrs keeps the JVM's hands off the process's signals; a small heap and
  // the serial collector keep it light in a shared sandbox.
  std::vector<std::string> texts = {
      classPath, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC", "-XX:-UsePerfData", "-XX:TieredStopAtLevel=1"};
  std::vector<JavaVMOption> options;
  for (std::string& text : texts) options.push_back(JavaVMOption{text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  jint status = create(&jvm.vm, reinterpret_cast<void**>(&env), &args);
  if (status != JNI_OK) {
    jvm.vm = nullptr;
    jvm.whyNot = "JNI_CreateJavaVM failed with " + std::to_string(status);
    return jvm;
  }
  // The entry is exported under its JNI name; a JVM only looks there in
  // libraries it loaded itself, so the test registers it.
  jclass cls = env->FindClass("vh/utils/VHUtils");
  if (!cls) {
    env->ExceptionClear();
    jvm.whyNot = std::string("vh/utils/VHUtils not found in ") + CARNIVAL_TEST_CLASSES;
    return jvm;
  }
  JNINativeMethod native{const_cast<char*>("cppcallback"), const_cast<char*>("(ILjava/lang/String;I)V"),
                         reinterpret_cast<void*>(&Java_vh_utils_VHUtils_cppcallback)};
  if (env->RegisterNatives(cls, &native, 1) != JNI_OK) jvm.whyNot = "RegisterNatives failed";
  env->DeleteLocalRef(cls);
#else
  jvm.whyNot = "no JDK (javac and libjvm) was found at build time";
#endif
  return jvm;
}

bool g_jvmStarted = false;

const Jvm& jvm() {
  static Jvm instance = startJvm();
  g_jvmStarted = instance.vm != nullptr;
  return instance;
}

class RealJvm : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    if (!jvm().vm) GTEST_SKIP() << "no embedded JVM: " << jvm().whyNot;
    java::JniHelper::setJavaVM(jvm().vm);
    VHUtils::callaction_retstr(1, "");  // empties the Java side's log
  }
  void TearDown() override {
    java::JniHelper::setJavaVM(nullptr);
    JavaSideFixture::TearDown();
  }
  // What the Java class logged since the last call.
  static std::string javaLog() { return VHUtils::callaction_retstr(1, ""); }
};

TEST_F(RealJvm, ThreeFormsAndTheNativeEntryRoundTrip) {
  VHUtils::callaction_void(12, "5,-2,-1,0,0,unit,0,0");
  EXPECT_EQ(VHUtils::callaction_retstr(114, "caf\xc3\xa9 \xe4\xb8\xad"), "reply 114 CAF\xc3\x89 \xe4\xb8\xad");
  EXPECT_EQ(VHUtils::callaction_retstr(64, nullptr), "reply 64 ");

  std::vector<std::pair<int, std::string>> answers;
  VHUtils::callaction_void_callback(3, 5, "Quit?", [&](int type, const char* text) {
    answers.push_back({type, text});
  });
  EXPECT_TRUE(answers.empty()) << "the answer came through the entry and waits for the next tick";
  step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, 5);
  EXPECT_EQ(answers[0].second, "answer to Quit?");

  EXPECT_EQ(javaLog(),
            "void 12 5,-2,-1,0,0,unit,0,0\n"
            "retstring 114 caf\xc3\xa9 \xe4\xb8\xad\n"
            "retstring 64 \n"
            "callback 3 5 Quit?\n"
            "retstring 1 \n");
}

TEST_F(RealJvm, JavaEventsAndFailuresOnTheJavaSide) {
  std::vector<std::string> values;
  director()->getEventDispatcher()->addCustomEventListener("qbGiftNotif", [&](engine::EventCustom* event) {
    values.push_back(static_cast<engine::Value*>(event->getUserData())->asString());
  });
  VHUtils::callaction_void(56, "qbGiftNotif,7");  // the Java class posts it back at once
  EXPECT_EQ(values, (std::vector<std::string>{"7"}));

  // A Java exception is cleared, so the next calls work.
  VHUtils::callaction_void(99, "");
  EXPECT_TRUE(platform::log::contains("VHUtils", "99"));
  EXPECT_EQ(VHUtils::callaction_retstr(98, "x"), "") << "a null reply reads as empty";
  EXPECT_EQ(VHUtils::callaction_retstr(7, "x"), "reply 7 X");
}

TEST_F(RealJvm, AnotherThreadIsAttachedOnItsFirstCall) {
  std::string reply;
  std::thread worker([&] { reply = VHUtils::callaction_retstr(40, "tmp"); });
  worker.join();
  EXPECT_EQ(reply, "reply 40 TMP");
}

}  // namespace

// A started JVM keeps its threads to the end and guards pages of their stacks,
// which an exit-time leak scan of the process would trip over: once the tests
// have run, a process with a JVM leaves without the exit handlers.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (g_jvmStarted) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
