// The in-process Java side through raw JNI, as any native caller sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/FileUtils.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"
#include "support/JavaSideFixture.h"

namespace {

using java::FakeJavaSide;
using java::JniHelper;
using java::JniMethodInfo;

// One call of the native entry. The text is held as a std::string because the JNI characters are
// given back before the callback returns, and the thread id lets a test check where the call ran.
struct Received {
  int type;
  std::string text;
  int code;
  std::thread::id thread;
};
// Global because a registered native is a plain function pointer with no room for a test object.
// SetUp empties it, and there is no lock, so a test joins its other threads before reading it.
std::vector<Received> g_received;

void JNICALL nativeCallback(JNIEnv* env, jclass, jint type, jstring text, jint code) {
  const char* chars = env->GetStringUTFChars(text, nullptr);
  // The characters are copied into the std::string here, so they can be released on the next line.
  g_received.push_back({type, chars, code, std::this_thread::get_id()});
  env->ReleaseStringUTFChars(text, chars);
}

class FakeJava : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    g_received.clear();
    JNIEnv* env = JniHelper::getEnv();
    jclass cls = env->FindClass("vh/utils/VHUtils");
    // The signature reads int, String, int, returning void, and must match the parameters of
    // nativeCallback after env and class: the cast of the function pointer hides a mismatch from
    // the compiler.
    JNINativeMethod method{const_cast<char*>("cppcallback"), const_cast<char*>("(ILjava/lang/String;I)V"),
                           reinterpret_cast<void*>(&nativeCallback)};
    ASSERT_EQ(env->RegisterNatives(cls, &method, 1), JNI_OK);
    // The tests compare liveLocalRefs() with absolute counts, so a class reference left over from
    // here would shift them.
    env->DeleteLocalRef(cls);
  }

  // cpp_action_retstring through the A form, as raw JNI.
  std::string reply(int code, const char* text) {
    JniMethodInfo info;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this method
    // returns a string.
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "vh/utils/VHUtils", "cpp_action_retstring",
                                               "(ILjava/lang/String;)Ljava/lang/String;"));
    // The A form reads its arguments from a jvalue array, where the member written must match the
    // signature: i for the int, l for the String object.
    jvalue args[2];
    args[0].i = code;
    args[1].l = info.env->NewStringUTF(text);
    jstring result = static_cast<jstring>(info.env->CallStaticObjectMethodA(info.classID, info.methodID, args));
    const char* chars = info.env->GetStringUTFChars(result, nullptr);
    std::string out = chars;
    info.env->ReleaseStringUTFChars(result, chars);
    // Result, argument and class are separate local references, and DesktopAnswers expects a count
    // of 0 after many calls.
    info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(args[1].l);
    info.env->DeleteLocalRef(info.classID);
    return out;
  }
  // Uses the variadic call form, where reply() uses the array form. A failed ASSERT here leaves
  // only this helper, and the calling test runs on.
  void callVoid(int code, const char* text) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "vh/utils/VHUtils", "cpp_actionvoid", "(ILjava/lang/String;)V"));
    jstring s = info.env->NewStringUTF(text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, code, s);
    info.env->DeleteLocalRef(s);
    info.env->DeleteLocalRef(info.classID);
  }
};

// A look-up needs class, name and signature to match: cpp_actionvoid with the signature of
// cpp_actionvoid_callback is not found, and neither is cppcallback, which is the native entry and
// not one of the three methods.
TEST_F(FakeJava, MethodLookUpFindsOnlyTheThreeMethodsWithTheirSignatures) {
  struct Case {
    const char* cls;
    const char* name;
    const char* signature;
    bool found;
  } cases[] = {
      {"vh/utils/VHUtils", "cpp_actionvoid", "(ILjava/lang/String;)V", true},
      {"vh/utils/VHUtils", "cpp_actionvoid_callback", "(IILjava/lang/String;)V", true},
      {"vh/utils/VHUtils", "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;", true},
      {"vh/utils/VHUtils", "cpp_actionvoid", "(IILjava/lang/String;)V", false},
      {"vh/utils/VHUtils", "cppcallback", "(ILjava/lang/String;I)V", false},
      {"vh/utils/Other", "cpp_actionvoid", "(ILjava/lang/String;)V", false},
  };
  for (const Case& c : cases) {
    JniMethodInfo info;
    EXPECT_EQ(JniHelper::getStaticMethodInfo(info, c.cls, c.name, c.signature), c.found) << c.name << c.signature;
    EXPECT_FALSE(javaSide().exceptionPending()) << "the failed look-up's exception is cleared";
    EXPECT_EQ(javaSide().liveLocalRefs(), c.found ? 1u : 0u) << "only the class reference stays with the caller";
    // Without this the next round would start with one reference and the count above would be off
    // by one.
    if (c.found) info.env->DeleteLocalRef(info.classID);
  }
  javaSide().setMethodMissing("cpp_actionvoid", true);
  JniMethodInfo info;
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "vh/utils/VHUtils", "cpp_actionvoid", "(ILjava/lang/String;)V"));
  // cpp_action_retstring was not marked missing, so this look-up fails because of the class alone.
  javaSide().setClassMissing(true);
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "vh/utils/VHUtils", "cpp_action_retstring",
                                              "(ILjava/lang/String;)Ljava/lang/String;"));
  EXPECT_EQ(javaSide().liveLocalRefs(), 0u);
}

TEST_F(FakeJava, DesktopAnswers) {
  javaSide().settings().storeName = "Desk Store";
  struct Case {
    int code;
    const char* text;
    // A std::string and not a literal, since the row for code 40 takes its answer from FileUtils
    // at run time.
    std::string answer;
  } cases[] = {
      {64, "", "Y"},
      {104, "", "Y"},
      {6000, "3,4", "Y"},
      {136, "3", "Y"},
      {36, "", "0"},
      {118, "", "0"},
      {79, "", "0"},
      {78, "", "Desk Store"},
      {126, "", "GOOGLE_PLAY"},
      {102, "5", "{320,50}"},
      {114, "hello_key", "hello_key"},
      {40, "", engine::FileUtils::getInstance()->getTemporaryPath()},
      {9999, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(reply(c.code, c.text), c.answer) << c.code;

  // The step up to the parent is dropped: "../Carnival" ends up as Album/Carnival/ below the
  // writable folder, and the directory exists once the call returns.
  std::string album = reply(5, "../Carnival");
  EXPECT_EQ(album, writable() + "Album/Carnival/") << "a folder under the writable folder, whatever the name";
  EXPECT_TRUE(std::filesystem::is_directory(album));

  // A scripted reply replaces the built-in answer until clearScript() brings it back.
  javaSide().setReply(64, "N");
  EXPECT_EQ(reply(64, ""), "N");
  javaSide().clearScript(64);
  EXPECT_EQ(reply(64, ""), "Y");
  EXPECT_EQ(javaSide().liveLocalRefs(), 0u);
  EXPECT_EQ(javaSide().unreleasedChars(), 0u);
}

TEST_F(FakeJava, CallbacksReachTheNativeEntryOnlyFromThePumpOnTheEngineThread) {
  callVoid(6001, "3,4");  // the permission request answers later with 6002
  std::thread other([this] { javaSide().post({7, "from another thread", 3}); });
  // Joining first makes sure the post has happened before the queue is counted.
  other.join();
  EXPECT_TRUE(g_received.empty()) << "nothing arrives inside the call or from the other thread";
  EXPECT_EQ(javaSide().pendingCallbacks(), 2u);

  step();
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[0].code, 6002);
  EXPECT_EQ(g_received[0].text, "Y");
  EXPECT_EQ(g_received[1].text, "from another thread");
  for (const auto& r : g_received) EXPECT_EQ(r.thread, std::this_thread::get_id());

  // Emptied so that the count of 2 below covers just the scripted callbacks. There is no step()
  // after this call, so they must arrive inside it.
  g_received.clear();
  javaSide().setCallbacks(94, {{0, "now", 94}, {1, "then", 95}}, FakeJavaSide::Delivery::IMMEDIATE);
  callVoid(94, "");
  ASSERT_EQ(g_received.size(), 2u) << "scripted to answer inside the call";
  EXPECT_EQ(g_received[1].code, 95);
  EXPECT_EQ(javaSide().liveLocalRefs(), 0u);
  EXPECT_EQ(javaSide().unreleasedChars(), 0u);
}

using FakeJavaDeathTest = FakeJava;

// The threadsafe style runs the test again in a fresh child process instead of continuing from a
// bare fork, which matters because the second statement starts a thread. Entry 171 is the slot of
// GetArrayLength in the JNI function table.
TEST_F(FakeJavaDeathTest, AnEntryTheStandInDoesNotServeStopsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  JNIEnv* env = JniHelper::getEnv();
  EXPECT_DEATH(env->GetArrayLength(nullptr), "JNI entry 171 is not served");
  EXPECT_DEATH(std::thread([this] { javaSide().pump(); }).join(), "off the engine thread");
}

}  // namespace
