// The XML table reader and the message table built from it, on fixtures
// under tests/fixtures/config/.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConfigTestBase.h"
#include "LogCapture.h"
#include "config/MessageTemplate.h"
#include "config/XmlTable.h"

namespace carnival::test {
namespace {

// The closing slash is needed, as a test below appends "malformed/" directly to it.
const char* const kFixtures = "tests/fixtures/config/";

class XmlTablesTest : public ConfigTestBase {
 protected:
  void SetUp() override {
    ConfigTestBase::SetUp();
    // The short file names in the tests are found through this path. Tests that need other files
    // set their own before the first look-up.
    useSearchPaths({kFixtures});
  }
  // Lists the keys in the table's own order, which is sorted and not the order of the file.
  // Expected lists have to be written sorted.
  static std::vector<std::string> rowKeys(const XmlTable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : table.queryAttributes()) keys.push_back(key);
    return keys;
  }
  static std::string message(const std::string& key) {
    const auto row = ConfigDataTemplateXml<MessageTemplate>::find(key);
    return row ? row->text : "<none>";
  }
};

TEST_F(XmlTablesTest, RowsAreKeyedByTheirFirstAttributeAndTheFirstRowWins) {
  XmlTable table;
  table.parse("configXml/MessageTemplate.xml");
  using V = std::vector<std::string>;
  // The element without attributes has nothing to key it by and is skipped.
  EXPECT_EQ(rowKeys(table), (V{"aaa comes first", "any_name", "dup", "entities", "hello", "no_text"}));
  ASSERT_TRUE(table.queryAttribute("dup"));
  EXPECT_EQ(table.queryAttribute("dup")->convertToString("Text"), "first");
  // Entities are already decoded when a value is read.
  EXPECT_EQ(table.queryAttribute("entities")->convertToString("Text"), "Tom & Jerry <3> \"x\"");
  EXPECT_EQ(table.queryAttribute("any_name")->values.size(), 2u);
  // An element inside a row is not a row of its own.
  EXPECT_FALSE(table.queryAttribute("nested"));
  EXPECT_FALSE(table.queryAttribute("missing"));
  EXPECT_EQ(table.queryAttributes().size(), 6u);
}

TEST_F(XmlTablesTest, OnlyTheFirstXmlTableElementCounts) {
  XmlTable table;
  table.parse("xml/after_other.xml");
  EXPECT_EQ(rowKeys(table), std::vector<std::string>{"a"});
}

TEST_F(XmlTablesTest, RowsAccumulateOverParsesAndTheFirstStays) {
  XmlTable table;
  table.parse("xml/after_other.xml");
  table.parse("xml/more.xml");
  // A second parse adds to the rows already there and does not clear them. For "a" the text from
  // the earlier file stays, the same rule as for repeated keys within one file.
  EXPECT_EQ(rowKeys(table), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(table.queryAttribute("a")->convertToString("Text"), "from the first table");
}

TEST_F(XmlTablesTest, BrokenFilesGiveNoRowsAndOneClearLine) {
  const struct {
    const char* file;
    const char* logged;
  } cases[] = {
      {"malformed/configXml/MessageTemplate.xml", "is malformed"},
      {"xml/no_table.xml", "has no XML_TABLE element"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of one below belongs to this file alone.
    platform::log::clearCapture();
    XmlTable table;
    table.parse(c.file);
    EXPECT_TRUE(table.queryAttributes().empty()) << c.file;
    EXPECT_EQ(platform::log::countContaining("VHUtils", c.logged), 1u) << c.file;
    EXPECT_TRUE(platform::log::contains("VHUtils", c.file)) << c.file;
  }
}

// A missing file is no failure for the caller: parse returns and the table is simply empty.
TEST_F(XmlTablesTest, MissingFileAddsNothing) {
  XmlTable table;
  table.parse("xml/no_such_file.xml");
  EXPECT_TRUE(table.queryAttributes().empty());
}

TEST_F(XmlTablesTest, TypedReadsOfAttributes) {
  XmlTable table;
  table.parse("xml/attributes.xml");
  const XmlTableAttributes* row = table.queryAttribute("values");
  ASSERT_TRUE(row);
  const struct {
    const char* name;
    // Integer reads take the leading number, so "12abc" gives 12 and "1.5" gives 1; text without
    // one gives 0. Values out of range stop at the limits, as 99999999999 becomes 2147483647. An
    // absent attribute reads like an empty one.
    int asInt;
    float asFloat;
    // True for the exact word "true" and for the non-zero numbers listed, even "-3" and "12abc".
    // "True" and "yes" count as false, so the spelling in a table matters.
    bool asBool;
    const char* asString;
  } cases[] = {
      {"leading", 12, 12.0f, true, "12abc"},
      {"letters", 0, 0.0f, false, "abc"},
      {"half", 1, 1.5f, true, "1.5"},
      {"one", 1, 1.0f, true, "1"},
      {"minus", -3, -3.0f, true, "-3"},
      {"word", 0, 0.0f, true, "true"},
      {"zero", 0, 0.0f, false, "0"},
      {"empty", 0, 0.0f, false, ""},
      {"wordFalse", 0, 0.0f, false, "false"},
      {"capital", 0, 0.0f, false, "True"},
      {"yes", 0, 0.0f, false, "yes"},
      {"absent", 0, 0.0f, false, ""},
      {"tooBig", 2147483647, 99999999999.0f, true, "99999999999"},
      {"tooSmall", -2147483647 - 1, -99999999999.0f, true, "-99999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(row->convertToInt(c.name), c.asInt) << c.name;
    EXPECT_FLOAT_EQ(row->convertToFloat(c.name), c.asFloat) << c.name;
    EXPECT_EQ(row->convertToBool(c.name), c.asBool) << c.name;
    EXPECT_EQ(row->convertToString(c.name), c.asString) << c.name;
  }
  // Where an integer stops at its limit, a float that is too large becomes infinity.
  EXPECT_TRUE(std::isinf(row->convertToFloat("huge")));
}

TEST_F(XmlTablesTest, MessageFileFollowsTheLanguageName) {
  // Chinese and Korean have texts of their own, while Japanese, the nameless 6 and English all
  // read "Hello". The closing return to 1 checks that the Chinese file is loaded again after the
  // others.
  const struct {
    int code;
    const char* hello;
  } cases[] = {
      {1, "你好"}, {8, "안녕하세요"}, {9, "Hello"}, {6, "Hello"}, {0, "Hello"}, {1, "你好"},
  };
  for (const auto& c : cases) {
    setLanguage(c.code);
    EXPECT_EQ(message("hello"), c.hello) << c.code;
  }
  EXPECT_EQ(MessageTemplate::fileFor("Korean"), "configXml/MessageTemplate_Korean.xml");
  // The language name is matched with its case, so "korean" falls back to the common file.
  EXPECT_EQ(MessageTemplate::fileFor("korean"), "configXml/MessageTemplate.xml");
}

TEST_F(XmlTablesTest, MessagesComeFromKeyAndTextAttributes) {
  setLanguage(0);
  EXPECT_EQ(message("dup"), "first");
  // The row that XmlTable files under "aaa comes first" is found here by its Key attribute. The
  // message table makes its own keys, so the order of attributes in the file does not matter to
  // it.
  EXPECT_EQ(message("text_first"), "aaa comes first");
  EXPECT_EQ(message("any_name"), "Every child element is a row");
  EXPECT_EQ(message("no_text"), "");
  EXPECT_EQ(message("aaa comes first"), "<none>");
  EXPECT_EQ(ConfigDataTemplateXml<MessageTemplate>::mapdata.size(), 6u);
}

TEST_F(XmlTablesTest, MalformedMessageFileGivesAnEmptyTable) {
  // Has to precede the first look-up, because that is when the file is read.
  useSearchPaths({std::string(kFixtures) + "malformed/"});
  setLanguage(0);
  EXPECT_EQ(message("hello"), "<none>");
  EXPECT_TRUE(ConfigDataTemplateXml<MessageTemplate>::mapdata.empty());
  // The table counts as built even though it is empty.
  EXPECT_TRUE(ConfigDataTemplateXml<MessageTemplate>::isInstance);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "is malformed"), 1u);
}

TEST_F(XmlTablesTest, TableBuiltFromAMissingFileStaysEmptyUntilTheLanguageChanges) {
  useSearchPaths({scratch()});
  setLanguage(2);
  EXPECT_EQ(message("hello"), "<none>");
  putFile("configXml/MessageTemplate.xml", "<XML_TABLE><Row Key=\"hello\" Text=\"arrived\"/></XML_TABLE>");
  files->purgeCachedEntries();
  EXPECT_EQ(message("hello"), "<none>");
  // From French to German: the name changes, and that alone triggers the build that reads the new
  // file.
  setLanguage(4);
  EXPECT_EQ(message("hello"), "arrived");
}

TEST_F(XmlTablesTest, ReleaseFreesTheRowsAndTheNextLookUpBuildsAgain) {
  setLanguage(0);
  EXPECT_EQ(message("hello"), "Hello");
  // Unlike a change of language, this empties the table at once and resets the built flag. The
  // look-up at the end needs no other preparation to get its row back.
  ConfigDataTemplateXml<MessageTemplate>::Release();
  EXPECT_TRUE(ConfigDataTemplateXml<MessageTemplate>::mapdata.empty());
  EXPECT_FALSE(ConfigDataTemplateXml<MessageTemplate>::isInstance);
  EXPECT_EQ(message("hello"), "Hello");
}

TEST_F(XmlTablesTest, ShippedMessageFilesAreWellFormedTables) {
  useSearchPaths({"resources/"});
  for (const char* name : {"Chinese", "Korean", "English"}) {
    platform::log::clearCapture();
    XmlTable table;
    table.parse(MessageTemplate::fileFor(name));
    // Parsing logs a line for a malformed file and for one without XML_TABLE, so an empty log
    // rules out both. The rows themselves are not checked here.
    EXPECT_TRUE(platform::log::captured().empty()) << name;
  }
}

}  // namespace
}  // namespace carnival::test
