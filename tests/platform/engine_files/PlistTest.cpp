/*
 * Sends values through property list files and back, and feeds the reader bad input. The
 * round-trip tests write what everyKind supplies, read it again and compare it with afterTrip, the
 * model of what the format does not keep. The malformed-input tests lean on the log capture: it is
 * cleared before an input is read, then the result must be empty and the number of "engine" lines
 * exact. kGood and deeplyNested supply texts that are cut short or nested too far.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/PlistWriter.h"
#include "engine/Value.h"
#include "support/FilesFixture.h"

using namespace engine;

namespace {

class Plist : public carnival::test::FilesFixture {};

// What a value becomes after a trip through a file: floats are written with
// the digits of a float and read as double, unsigned values that fit an int
// read as int; nulls are left out.
Value afterTrip(const Value& v) {
  // Containers recurse, so a float or a null deep inside is treated like one at the first level. A
  // null passed in directly falls to the default branch and stays null; only nulls held by a
  // container are dropped.
  switch (v.getType()) {
    case Value::Type::FLOAT: {
      char digits[32];
      // Nine significant digits tell any two floats apart. 1.1f prints as 1.10000002 and is read
      // as the double nearest to that text, which is neither the double 1.1 nor the exact value of
      // 1.1f.
      std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(v.asFloat()));
      return Value(std::strtod(digits, nullptr));
    }
    // The comparison comes before the cast, so the cast stays in range: 7u turns into the int 7,
    // while UINT_MAX is returned unchanged as unsigned.
    case Value::Type::UNSIGNED: return v.asUnsignedInt() <= INT_MAX ? Value(static_cast<int>(v.asUnsignedInt())) : v;
    case Value::Type::VECTOR: {
      ValueVector out;
      // Dropping a null shortens the vector and moves later items down. The inner list of
      // everyKind has seven items and comes back with six.
      for (const Value& item : v.asValueVector())
        if (!item.isNull()) out.push_back(afterTrip(item));
      return Value(std::move(out));
    }
    case Value::Type::MAP: {
      ValueMap out;
      for (const auto& entry : v.asValueMap())
        if (!entry.second.isNull()) out.emplace(entry.first, afterTrip(entry.second));
      return Value(std::move(out));
    }
    default: return v;
  }
}

// Samples of the value kinds, with the spots where a text format can lose something: the ends of
// the number ranges, markup characters, line ends, text made of blanks alone, control characters
// and odd keys. New kinds belong here, since both round-trip tests use this map.
ValueMap everyKind() {
  ValueVector inner{
      Value(1), Value("two"), Value(3.5), Value(false), Value(ValueMap{{"deep", Value(true)}}), Value(ValueVector{}),
      Value()};
  ValueMap nested{{"list", Value(inner)}, {"empty", Value(ValueMap{})}};
  // The "control" text is split into two literals because a hex escape takes in all hex digits
  // that follow it; written in one piece, the e of "esc" would become part of \x07.
  return ValueMap{
      {"yes", Value(true)},
      {"no", Value(false)},
      {"zero", Value(0)},
      {"intMin", Value(INT_MIN)},
      {"intMax", Value(INT_MAX)},
      {"smallUnsigned", Value(7u)},
      {"wideUnsigned", Value(UINT_MAX)},
      {"float", Value(1.1f)},
      {"floatTiny", Value(FLT_MIN)},
      {"tenth", Value(0.1)},
      {"third", Value(1.0 / 3.0)},
      {"dblMax", Value(DBL_MAX)},
      {"dblDenormal", Value(std::numeric_limits<double>::denorm_min())},
      {"negative", Value(-2.5e-7)},
      {"plain", Value("Balloon pop")},
      {"empty", Value("")},
      {"unicode", Value("Kinderspa\xc3\x9f \xe2\x98\x85 \xe6\xb8\xb8\xe4\xb9\x90\xe5\x9c\xba \xf0\x9f\x8e\xaa")},
      {"markup", Value("a < b && c > d; \"quoted\" 'single' &amp; <tag/> ]]>")},
      {"lines", Value("first\r\nsecond\rthird\n\tindented  ")},
      {"blank", Value("  \t\n ")},
      {"control", Value(std::string("bell\x07"
                                    "esc\x1b"))},
      {"nested", Value(nested)},
      {"null", Value()},
      {"key with <&> \xc3\xa9", Value("odd key")},
      {" ", Value("blank key")},
  };
}

TEST_F(Plist, MapRoundTripKeepsEveryKindAndText) {
  const ValueMap original = everyKind();
  const std::string path = writable() + "every.plist";
  ASSERT_TRUE(files->writeValueMapToFile(original, path));
  ValueMap back = files->getValueMapFromFile(path);

  // The original can't be the yardstick, as types change and nulls vanish on the way; this is the
  // original with those changes applied.
  const ValueMap expected = afterTrip(Value(original)).asValueMap();
  // Catches surplus keys, such as a null that was written after all. The loop below finds only
  // missing or changed ones.
  EXPECT_EQ(back.size(), expected.size());
  for (const auto& [key, want] : expected) {
    auto it = back.find(key);
    ASSERT_NE(it, back.end()) << key;
    EXPECT_TRUE(it->second == want) << key << ": got \"" << it->second.asString() << "\" want \"" << want.asString()
                                    << "\"";
  }
  // The types are pinned on their own: INT_MAX is the largest value that still reads as int, and
  // UINT_MAX has to stay unsigned.
  EXPECT_EQ(back.at("intMax").getType(), Value::Type::INTEGER);
  EXPECT_EQ(back.at("wideUnsigned").getType(), Value::Type::UNSIGNED);
  EXPECT_EQ(back.at("tenth").getType(), Value::Type::DOUBLE);
  // A float comes back as the double of its printed digits, which is the same float.
  EXPECT_EQ(back.at("float").asFloat(), 1.1f);
  EXPECT_EQ(back.at("floatTiny").asFloat(), FLT_MIN);
  EXPECT_TRUE(platform::log::capturedWithTag("engine").empty());
}

TEST_F(Plist, VectorRoundTrip) {
  // The top level is a vector here, which takes the separate vector calls, and the whole everyKind
  // map sits inside it to cover maps within vectors.
  const ValueVector original{Value("a&b"), Value(ValueVector{Value(1), Value(2.25)}), Value(everyKind()), Value(-1)};
  const std::string path = writable() + "list.plist";
  ASSERT_TRUE(files->writeValueVectorToFile(original, path));
  EXPECT_TRUE(Value(files->getValueVectorFromFile(path)) == afterTrip(Value(original)));
}

TEST_F(Plist, WritingIsDeterministicWithSortedKeys) {
  ValueMap a, b;
  // Both maps get the same four pairs, inserted in a different order, so a writer that followed
  // the hash map's own order could give two different texts.
  for (const char* k : {"zeta", "alpha", "mid", "Beta"}) a.emplace(k, Value(k));
  for (const char* k : {"mid", "Beta", "zeta", "alpha"}) b.emplace(k, Value(k));
  b.rehash(64);  // another bucket layout, another iteration order
  const std::string text = PlistWriter::writeMap(a);
  EXPECT_EQ(text, PlistWriter::writeMap(b));
  // The order is by byte value, not by alphabet: 'B' is 0x42 and 'a' is 0x61, so Beta comes before
  // alpha.
  size_t beta = text.find("<key>Beta"), alpha = text.find("<key>alpha"), mid = text.find("<key>mid"),
         zeta = text.find("<key>zeta");
  EXPECT_TRUE(beta < alpha && alpha < mid && mid < zeta) << text;
}

TEST_F(Plist, ReadsPlistsOfOtherTools) {
  ValueMap map = files->getValueMapFromFile("tests/fixtures/engine_files/foreign.plist");
  ASSERT_FALSE(map.empty());
  EXPECT_EQ(map["frames"].asValueMap().at("balloon.png").asValueMap().at("frame").asString(), "{{2,2},{64,80}}");
  EXPECT_TRUE(map["frames"].asValueMap().at("balloon.png").asValueMap().at("rotated") == Value(false));
  EXPECT_TRUE(map["created"] == Value("2024-05-01T10:00:00Z"));
  EXPECT_TRUE(map["blob"] == Value("SGVsbG8="));
  EXPECT_TRUE(map["small"] == Value(-42));
  // 4000000000 lies between INT_MAX (2147483647) and UINT_MAX (4294967295), so unsigned is
  // expected; -9000000000 fits neither 32-bit type and is expected as a double.
  EXPECT_TRUE(map["wide"] == Value(4000000000u));
  EXPECT_TRUE(map["huge"] == Value(-9000000000.0));
  EXPECT_TRUE(map["scale"] == Value(0.5));
  EXPECT_TRUE(map["list"] == Value(ValueVector{Value(true), Value(""), Value(7)}));
}

struct BadPlist {
  const char* name;
  // A std::string rather than a char pointer, so that a row can hold a zero byte and its full size
  // reaches the reader.
  std::string text;
};

// Opens and closes the same number of arrays under one key, so the depth is the one thing that can
// make the text unacceptable. A depth of 2 gives an array holding an empty array.
std::string deeplyNested(int depth) {
  std::string s = "<plist><dict><key>k</key>";
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s + "</dict></plist>";
}

// Valid as a whole; the tests pass on only its first part, so a failure comes from the cut.
const std::string kGood =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
    "<key>b</key><string>text</string></dict></plist>";

TEST_F(Plist, MalformedInputGivesEmptyResultAndOneLogLine) {
  // Cutting three characters leaves the last closing tag unfinished with all the data already
  // read, which must still count as malformed. The binary row states its length of 12 (eight
  // letters and digits, four raw bytes), because the conversion from a plain literal would stop at
  // the zero byte.
  const BadPlist cases[] = {
      {"empty", ""},
      {"not xml", "hello, world"},
      {"truncated", kGood.substr(0, kGood.size() / 2)},
      {"truncated at the end", kGood.substr(0, kGood.size() - 3)},
      {"unclosed dict", "<plist><dict><key>a</key><string>x</string></plist>"},
      {"wrong root", "<html><body/></html>"},
      {"empty plist", "<plist version=\"1.0\"></plist>"},
      {"array where a dict is asked", "<plist><array><string>x</string></array></plist>"},
      {"two values in plist", "<plist><dict/><dict/></plist>"},
      {"key without value", "<plist><dict><key>a</key></dict></plist>"},
      {"value without key", "<plist><dict><string>x</string></dict></plist>"},
      {"unknown element", "<plist><dict><key>a</key><colour>red</colour></dict></plist>"},
      {"integer not a number", "<plist><dict><key>a</key><integer>twelve</integer></dict></plist>"},
      {"integer with tail", "<plist><dict><key>a</key><integer>12px</integer></dict></plist>"},
      {"empty integer", "<plist><dict><key>a</key><integer/></dict></plist>"},
      {"real not a number", "<plist><dict><key>a</key><real>1.2.3</real></dict></plist>"},
      {"markup inside a string", "<plist><dict><key>a</key><string>x<b/>y</string></dict></plist>"},
      {"markup inside a key", "<plist><dict><key><b/></key><string>x</string></dict></plist>"},
      {"nested too deep", deeplyNested(400)},
      {"binary", std::string("bplist00\0\x01\x02\xff", 12)},
  };
  for (const BadPlist& c : cases) {
    // Without this the count below would include the lines of earlier rows.
    platform::log::clearCapture();
    ValueMap map = files->getValueMapFromData(c.text.data(), c.text.size());
    EXPECT_TRUE(map.empty()) << c.name;
    // An empty dict would give an empty map too, so the log line is what shows that the input was
    // refused.
    EXPECT_EQ(platform::log::capturedWithTag("engine").size(), 1u) << c.name;
    EXPECT_TRUE(platform::log::contains("engine", "plist")) << c.name;
  }
}

TEST_F(Plist, MissingOrTruncatedFileGivesEmptyResultAndOneLogLine) {
  // The first 60 characters end right after the first key element, so the key has no value and the
  // dict is still open.
  const std::string truncated = putFile("truncated.plist", kGood.substr(0, 60));
  for (const std::string& name : {std::string("no/such.plist"), truncated, scratch() + "absent.plist"}) {
    platform::log::clearCapture();
    EXPECT_TRUE(files->getValueMapFromFile(name).empty()) << name;
    EXPECT_TRUE(files->getValueVectorFromFile(name).empty()) << name;
    EXPECT_EQ(platform::log::capturedWithTag("engine").size(), 2u) << name;  // one per read
  }
}

}  // namespace
