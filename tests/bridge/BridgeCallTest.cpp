// The three call forms and the reply path, through the in-process Java side.
#include <gtest/gtest.h>

#include <memory>

#include "BridgeFixture.h"
#include "bridge/VHUtilsTimer.h"
#include "engine/Scheduler.h"

using carnival::test::BridgeFixture;
using Form = java::FakeJavaSide::Form;

namespace {

// The text is copied into a string, so a recorded answer does not depend on the pointer the
// callback was given.
struct Reply {
  int type;
  std::string text;
  bool operator==(const Reply& o) const { return type == o.type && text == o.text; }
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Reply;
// failed comparisons then print the type and text.
void PrintTo(const Reply& r, std::ostream* os) { *os << "(" << r.type << ", \"" << r.text << "\")"; }

class BridgeCalls : public BridgeFixture {
 protected:
  std::vector<Reply> replies;
  // The closure writes into this fixture's list through `this` and is stored by the bridge, so it
  // must not run once the test object is gone.
  VHUtils::ActionCallback recorder() {
    return [this](int type, const char* text) { replies.push_back({type, text}); };
  }
  // Every local reference and string the bridge took is given back.
  void expectJniBalanced(const char* what) {
    EXPECT_EQ(javaSide().liveLocalRefs(), 0u) << what;
    EXPECT_EQ(javaSide().unreleasedChars(), 0u) << what;
  }
};

TEST_F(BridgeCalls, EachFormReachesItsMethodWithCodeArgAndText) {
  javaSide().setReply(64, "Y");
  VHUtils::callaction_void(12, "5,-2,-1,0,0,unit,0,0");
  VHUtils::callaction_void_callback(30, 7, "|0|0|0|0|0|OPEN_CAMERA,1", recorder());
  std::string reply = VHUtils::callaction_retstr(64, nullptr);
  // The text ends in a two-byte UTF-8 character; the comparison below shows that both bytes arrive
  // unchanged.
  VHUtils::callaction_void(43, "caf\xc3\xa9");

  ASSERT_EQ(javaSide().calls().size(), 4u);
  struct Expected {
    Form form;
    int code, arg;
    const char* text;
  } expected[] = {
      {Form::VOID, 12, 0, "5,-2,-1,0,0,unit,0,0"},
      {Form::CALLBACK, 30, 7, "|0|0|0|0|0|OPEN_CAMERA,1"},
      {Form::RETSTRING, 64, 0, ""},  // a null text goes as an empty text
      {Form::VOID, 43, 0, "caf\xc3\xa9"},
  };
  for (size_t i = 0; i < 4; ++i) {
    const auto& call = javaSide().calls()[i];
    EXPECT_EQ(call.form, expected[i].form) << i;
    EXPECT_EQ(call.code, expected[i].code) << i;
    EXPECT_EQ(call.arg, expected[i].arg) << i;
    EXPECT_EQ(call.text, expected[i].text) << i;
  }
  EXPECT_EQ(reply, "Y");
  expectJniBalanced("after the three forms");
}

TEST_F(BridgeCalls, MissingJavaSideGivesNothingButTheCallbackIsStillStored) {
  struct Case {
    const char* name;
    bool classMissing;
    const char* missingMethod;
  } cases[] = {
      {"class missing", true, nullptr},
      {"void method missing", false, "cpp_actionvoid"},
      {"callback method missing", false, "cpp_actionvoid_callback"},
      {"reply method missing", false, "cpp_action_retstring"},
  };
  for (const Case& c : cases) {
    // Both sides are reset before the missing parts are chosen, so one case's missing class or
    // method does not carry over to the next.
    javaSide().reset();
    VHUtils::resetForTests();
    replies.clear();
    javaSide().setClassMissing(c.classMissing);
    if (c.missingMethod) javaSide().setMethodMissing(c.missingMethod, true);
    javaSide().setReply(64, "Y");

    VHUtils::callaction_void(13, "");
    VHUtils::callaction_void_callback(3, 1, "title|text", recorder());
    std::string reply = VHUtils::callaction_retstr(64, "");

    // The class flag is tested first because the method name is null in that case, and a
    // std::string must not be built from a null pointer.
    bool voidGone = c.classMissing || std::string(c.missingMethod) == "cpp_actionvoid";
    bool callbackGone = c.classMissing || std::string(c.missingMethod) == "cpp_actionvoid_callback";
    bool replyGone = c.classMissing || std::string(c.missingMethod) == "cpp_action_retstring";
    // A missing method affects its own form only. With "cpp_actionvoid" gone, code 13 is recorded
    // 0 times, while code 3 is still recorded once and the reply is still "Y".
    EXPECT_EQ(javaSide().callsWithCode(13).size(), voidGone ? 0u : 1u) << c.name;
    EXPECT_EQ(javaSide().callsWithCode(3).size(), callbackGone ? 0u : 1u) << c.name;
    EXPECT_EQ(reply, replyGone ? "" : "Y") << c.name;
    expectJniBalanced(c.name);

    // Whatever was missing, the callback was stored: an answer arriving later
    // reaches it (the Java side's own answer, when it has one, arrives in the
    // same frame and is replaced).
    javaSide().post({4, "late", 3});
    step(2);
    EXPECT_EQ(replies, (std::vector<Reply>{{4, "late"}})) << c.name;
  }
}

TEST_F(BridgeCalls, AnswerReachesTheStoredCallbackAtTheNextTickAndTheSlotStaysFilled) {
  // The answer is delivered immediately, yet the callback does not run inside the call that asked:
  // the list is still empty until the next step.
  javaSide().setCallbacks(3, {{1, "yes", 3}}, java::FakeJavaSide::Delivery::IMMEDIATE);
  VHUtils::callaction_void_callback(3, 5, "Quit?", recorder());
  EXPECT_TRUE(replies.empty()) << "the answer waits for the next tick";
  step();
  EXPECT_EQ(replies, (std::vector<Reply>{{1, "yes"}}));

  // A second answer reaches the same callback: delivering does not empty it.
  javaCalls(0, "again", 3);
  step();
  EXPECT_EQ(replies, (std::vector<Reply>{{1, "yes"}, {0, "again"}}));

  VHUtils::clearActionCallback();
  javaCalls(2, "dropped", 3);
  step(2);
  EXPECT_EQ(replies.size(), 2u) << "no stored callback: the answer is dropped";
  expectJniBalanced("after the answers");
}

TEST_F(BridgeCalls, OnlyOneReplyWaitsPerTick) {
  // There is room for one waiting answer. An unconsumed one overwrites it, while codes 121 and 122
  // are consumed by the dispatcher and leave it untouched, so {1, "first"} followed by code 121
  // still delivers "first".
  struct Case {
    const char* name;
    std::vector<java::FakeJavaSide::Callback> sameFrame;
    std::vector<Reply> expected;
  } cases[] = {
      {"two unconsumed: the second wins", {{1, "first", 3}, {2, "second", 3}}, {{2, "second"}}},
      {"unconsumed then consumed: the first stays", {{1, "first", 3}, {0, "", 121}}, {{1, "first"}}},
      {"consumed only: nothing", {{0, "", 122}}, {}},
  };
  javaSide().setCallbacks(3, {});  // only the answers below
  for (const Case& c : cases) {
    replies.clear();
    VHUtils::callaction_void_callback(3, 0, "", recorder());
    for (const auto& callback : c.sameFrame) javaSide().post(callback);
    // More ticks than one delivery needs, so an overwritten answer that was merely delayed would
    // show up as an extra entry.
    step(3);
    EXPECT_EQ(replies, c.expected) << c.name;
  }
}

TEST_F(BridgeCalls, CallbackMayReplaceOrClearItselfWhileItRuns) {
  javaSide().setCallbacks(3, {});  // only the answers below
  // Shared ownership lets the inner closure keep its own hold on the list for as long as the
  // bridge stores it.
  auto second = std::make_shared<std::vector<Reply>>();
  std::string captured = "kept alive while it runs";
  // The two pushes stand on either side of the replacement. The second reads `captured` after the
  // stored function has been overwritten, which works only if the bridge runs a copy of the
  // callback and not the stored object itself.
  VHUtils::callaction_void_callback(3, 0, "", [this, second, captured](int type, const char* text) {
    replies.push_back({type, text});
    // Replacing the slot destroys this very function object's stored copy.
    VHUtils::callaction_void_callback(27, 0, "", [second](int t, const char* x) { second->push_back({t, x}); });
    replies.push_back({type, captured});
  });
  javaCalls(1, "a", 3);
  step();
  EXPECT_EQ(replies, (std::vector<Reply>{{1, "a"}, {1, "kept alive while it runs"}}));
  // The Java side's default answer to the dialog of code 27 reaches the new one.
  step(2);
  EXPECT_EQ(*second, (std::vector<Reply>{{0, ""}}));

  // The same rule for clearing: the captured `this` is still used after the slot has been emptied.
  VHUtils::callaction_void_callback(3, 0, "", [this](int type, const char*) {
    VHUtils::clearActionCallback();
    replies.push_back({type, "cleared"});
  });
  javaCalls(9, "", 3);
  step();
  EXPECT_EQ(replies.back(), (Reply{9, "cleared"}));
}

// Both delayExecute functions draw from one counter, so the third closure gets "_utilsTimer3"
// although it is scheduled through VHUtils. The expected names need that counter to start at 1 in
// this test.
TEST_F(BridgeCalls, OneShotClosuresAreKeyedInOrderAndRunOnceAfterTheirDelay) {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  std::vector<std::string> ran;
  std::string first = VHUtilsTimer::delayExecute(0.1f, [&](float) { ran.push_back("first"); });
  std::string second = VHUtilsTimer::delayExecute(0.05f, [&](float) { ran.push_back("second"); });
  VHUtils::delayExecute(0.05f, [&](float) { ran.push_back("third"); });
  EXPECT_EQ(first, "_utilsTimer1");
  EXPECT_EQ(second, "_utilsTimer2");
  EXPECT_TRUE(scheduler->isScheduled("_utilsTimer3", VHUtilsTimer::getInstance()));

  // The returned key together with the timer instance is what cancels a closure. "second" is due
  // at the same 0.05 s as "third", so its absence below comes from the cancelling and not from the
  // time.
  scheduler->unschedule("_utilsTimer2", VHUtilsTimer::getInstance());
  advance(0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"third"}));
  advance(0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"third", "first"}));
  // Half a second is many times either delay, so a repeating timer would add entries here.
  advance(0.5);
  EXPECT_EQ(ran.size(), 2u) << "each closure runs once";
}

}  // namespace
