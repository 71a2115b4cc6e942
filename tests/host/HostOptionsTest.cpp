/*
 * Checks how command-line arguments become host options, and how the host ends when they are bad
 * or ask for help. The first two tests call parseHostOptions directly and read the ok flag, the
 * options and the error text it returns. The last two go through hostMain, so they judge by the
 * exit code and the captured output: errors arrive on stderr, help on stdout. In both of them the
 * host has to finish without an application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Host.h"
#include "host/core/HostOptions.h"

namespace carnival::host {
namespace {

TEST(HostOptions, ReadsEveryOptionInBothForms) {
  ParsedOptions defaults = parseHostOptions({});
  ASSERT_TRUE(defaults.ok);
  EXPECT_EQ(defaults.options.width, 1363);
  EXPECT_EQ(defaults.options.height, 768);
  // Below zero stands for "no --seconds given". No argument can produce it, because the parser
  // takes only values above 0.
  EXPECT_LT(defaults.options.seconds, 0);
  EXPECT_TRUE(defaults.options.script.empty());
  EXPECT_TRUE(defaults.options.resources.empty());

  ParsedOptions p =
      parseHostOptions({"--size", "2400x1080", "--resources=res", "--out", "o", "--seconds=2.5", "--script", "s.txt"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.width, 2400);
  EXPECT_EQ(p.options.height, 1080);
  EXPECT_EQ(p.options.resources, "res");
  EXPECT_EQ(p.options.out, "o");
  EXPECT_DOUBLE_EQ(p.options.seconds, 2.5);
  EXPECT_EQ(p.options.script, "s.txt");
  EXPECT_FALSE(p.options.help);

  EXPECT_TRUE(parseHostOptions({"--help"}).options.help);
  // A repeated option is no error: the last one wins. A capital X separates width and height as
  // well as a small one.
  EXPECT_EQ(parseHostOptions({"--size", "800x600", "--size", "640X480"}).options.width, 640);
}

TEST(HostOptions, RejectsBadArgumentsWithAMessageNamingThem) {
  // Each message is only a part of the expected error, looked up with find, so the 5000-byte
  // argument is checked by its first four letters.
  const std::pair<std::vector<std::string>, const char*> table[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--size"}, "option --size needs a value"},
      {{"--size", "1363"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "0x768"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "-5x768"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "99999x768"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "800x600x2"}, "--size wants WIDTHxHEIGHT"},
      {{"--seconds", "0"}, "--seconds wants a number"},
      {{"--seconds", "ten"}, "--seconds wants a number"},
      {{"--seconds", "nan"}, "--seconds wants a number"},
      {{"--seconds", "1e9"}, "--seconds wants a number of seconds above 0 and at most 86400, got \"1e9\""},
      {{"--seconds", "86400.5"}, "at most 86400"},
      {{std::string(5000, 'z')}, "unexpected argument \"zzzz"},
      {{"--out="}, "--out needs a folder"},
      {{"--resources", ""}, "--resources needs a folder"},
      {{"--script"}, "--script needs a value"},
      {{"--help=yes"}, "--help takes no value"},
  };
  for (const auto& [args, message] : table) {
    ParsedOptions p = parseHostOptions(args);
    EXPECT_FALSE(p.ok) << args[0];
    EXPECT_NE(p.error.find(message), std::string::npos) << p.error;
  }
}

TEST(HostOptions, BadOptionsExitWithTwoBeforeMakingTheApplication) {
  bool made = false;
  // Only notes that it was called. Returning null is enough, since a bad option has to end the
  // host before this point.
  auto factory = [&made]() -> engine::Application* {
    made = true;
    return nullptr;
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(hostMain({"--bogus"}, factory), 2);
  EXPECT_EQ(hostMain({"--size", "big"}, factory), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("carnival-host: unknown option --bogus (see --help)"), std::string::npos) << err;
  EXPECT_FALSE(made);
}

TEST(HostOptions, HelpDescribesTheScriptFormat) {
  testing::internal::CaptureStdout();
  // The factory is left empty: help has to return 0 before an application is needed.
  EXPECT_EQ(hostMain({"--help"}, {}), 0);
  std::string out = testing::internal::GetCapturedStdout();
  for (const char* part :
       {"--size WxH", "--resources DIR", "--out DIR", "--seconds S", "--script FILE", "at 1.5 tap 680 384",
        "at 2 drag 100 100 600 100 0.5", "at 5 screenshot name", "at 4 background", "at 9 quit"})
    EXPECT_NE(out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace carnival::host
