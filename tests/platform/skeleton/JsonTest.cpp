#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "skeleton/Json.h"

using skeleton::Json;

namespace {

TEST(Json, ReadsTypedItemsWithCaseInsensitiveMembers) {
  std::string error;
  auto root = Json::parse(R"({"Name": "hero", "Count": 3.9, "Neg": -2.7, "Scale": 0.5,
                              "On": true, "Off": false, "Nothing": null,
                              "List": [10, "x", {}], "Big": 1e20})",
                          &error);
  ASSERT_TRUE(root) << error;
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(root->isObject());
  EXPECT_EQ(root->size(), 9);

  for (const char* key : {"name", "NAME", "nAmE"}) {
    const Json* name = root->get(key);
    ASSERT_NE(name, nullptr) << key;
    EXPECT_EQ(name->name(), "Name");
    EXPECT_EQ(name->stringValue(), "hero");
  }
  EXPECT_STREQ(root->getString("NAME", "none"), "hero");
  EXPECT_EQ(root->getInt("count", 0), 3);      // truncated
  EXPECT_EQ(root->getInt("neg", 0), -2);       // toward zero
  EXPECT_EQ(root->getInt("big", 0), INT_MAX);  // saturated
  EXPECT_FLOAT_EQ(root->getFloat("scale", 0), 0.5f);
  EXPECT_TRUE(root->getBool("on", false));
  EXPECT_FALSE(root->getBool("off", true));
  EXPECT_FALSE(root->getBool("count", true));  // only the literal true is true
  EXPECT_TRUE(root->getBool("missing", true));
  EXPECT_TRUE(root->get("nothing")->isNull());

  // Missing members and members of another type give the defaults.
  EXPECT_STREQ(root->getString("missing", "none"), "none");
  EXPECT_EQ(root->getString("count", nullptr), nullptr);
  EXPECT_EQ(root->getInt("name", 7), 7);
  EXPECT_FLOAT_EQ(root->getFloat("list", 1.5f), 1.5f);

  const Json* list = root->get("list");
  ASSERT_TRUE(list && list->isArray());
  EXPECT_EQ(list->size(), 3);
  EXPECT_EQ(list->at(0)->intValue(), 10);
  EXPECT_EQ(list->at(1)->stringValue(), "x");
  EXPECT_TRUE(list->at(2)->isObject());
  EXPECT_EQ(list->at(3), nullptr);
  EXPECT_EQ(list->at(-1), nullptr);
  EXPECT_TRUE(list->at(0)->name().empty());
  EXPECT_EQ(list->get("x"), nullptr);  // arrays have no members

  // child/next walk the same items as index access and range-for.
  int walked = 0;
  for (const Json* item = root->child(); item; item = item->next()) EXPECT_EQ(item, root->at(walked++));
  EXPECT_EQ(walked, root->size());
}

TEST(Json, SkipsByteOrderMarkAndKeepsEscapes) {
  auto root = Json::parse("\xEF\xBB\xBF{\"t\": \"a\\u00e9\\n\"}");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->get("t")->stringValue(), "a\xC3\xA9\n");
}

TEST(Json, MalformedTextGivesErrorAndNull) {
  const std::string deep(Json::kMaxDepth + 1, '[');
  const std::string deepClosed = deep + std::string(Json::kMaxDepth + 1, ']');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"blank", "  \n"},
      {"unclosed object", "{"},
      {"trailing comma", "[1,]"},
      {"missing value", "{\"a\":}"},
      {"bad literal", "nul"},
      {"unterminated string", "\"abc"},
      {"two roots", "{} {}"},
      {"single quotes", "{'a': 1}"},
      {"nan", "[NaN]"},
      {"embedded zero", std::string("{\"a\":\0 1}", 9)},
      {"too deep", deepClosed},
      {"too deep, cut off", deep},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Json::parse(c.text, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  Json::parse(deepClosed, &error);
  EXPECT_NE(error.find("deeper"), std::string::npos) << error;
}

TEST(Json, NestingUpToTheLimitIsRead) {
  const int depth = Json::kMaxDepth;
  auto root = Json::parse(std::string(depth, '[') + std::string(depth, ']'));
  ASSERT_TRUE(root);
  int levels = 1;
  for (const Json* item = root.get(); item->child(); item = item->child()) ++levels;
  EXPECT_EQ(levels, depth);
}

// Wide and nested containers: every member is found in any case, absent names
// are not (however many members share their hash's bit), a scalar document is
// its own root, and nested items keep their place and their siblings' links.
TEST(Json, WideAndNestedContainersKeepEveryMember) {
  std::string text = "{";
  for (int i = 0; i < 200; ++i)
    text += (i ? "," : "") + std::string("\"Member") + std::to_string(i) + "\": " + std::to_string(i);
  text += R"(, "Nested": {"Inner": [[1, {"Deep": "yes"}], [], {}], "After": 2}})";
  std::string error;
  auto root = Json::parse(text, &error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->size(), 201);
  for (int i = 0; i < 200; ++i) {
    const std::string name = "member" + std::to_string(i);
    ASSERT_NE(root->get(name), nullptr) << name;
    EXPECT_EQ(root->getInt("MEMBER" + std::to_string(i), -1), i);
    EXPECT_EQ(root->get("absent" + std::to_string(i)), nullptr);
  }
  const Json* nested = root->get("nested");
  ASSERT_TRUE(nested && nested->isObject());
  EXPECT_EQ(nested->getInt("after", 0), 2);
  const Json* inner = nested->get("inner");
  ASSERT_TRUE(inner && inner->isArray());
  ASSERT_EQ(inner->size(), 3);
  EXPECT_STREQ(inner->at(0)->at(1)->getString("deep", ""), "yes");
  EXPECT_EQ(inner->at(0)->next(), inner->at(1));
  EXPECT_EQ(inner->at(2)->next(), nullptr);
  EXPECT_EQ(inner->at(0)->at(1)->next(), nullptr);

  auto scalar = Json::parse("  42 ");
  ASSERT_TRUE(scalar);
  EXPECT_EQ(scalar->intValue(), 42);
}

// The tree keeps its own copy of the text: names and strings stay readable
// after the caller's text is gone or changed, end in a zero byte (escapes
// decode shorter than they were written), and a moved root keeps them all.
TEST(Json, TreeOutlivesItsTextAndMovesWhole) {
  auto text = std::make_unique<std::string>(R"({"Long\u0041Name": "line\none\t\u00e9", "Zero": "a\u0000b",
                                               "Items": ["first", {"Key": "value"}], "Empty": ""})");
  std::unique_ptr<Json> parsed = Json::parse(*text);
  ASSERT_TRUE(parsed);
  std::fill(text->begin(), text->end(), 'x');
  text.reset();

  Json root = std::move(*parsed);
  parsed.reset();
  const Json* name = root.get("longaname");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->name(), "LongAName");
  EXPECT_EQ(name->name().data()[name->name().size()], '\0');
  EXPECT_EQ(name->stringValue(), "line\none\t\xC3\xA9");
  EXPECT_STREQ(name->cString(), "line\none\t\xC3\xA9");
  EXPECT_EQ(root.get("zero")->stringValue(), std::string("a\0b", 3));
  EXPECT_STREQ(root.getString("zero", nullptr), "a");  // C interfaces stop at the zero
  EXPECT_STREQ(root.get("items")->at(1)->getString("KEY", ""), "value");
  EXPECT_STREQ(root.get("items")->at(0)->cString(), "first");
  EXPECT_STREQ(root.getString("empty", nullptr), "");
  EXPECT_STREQ(root.get("items")->cString(), "");  // not a string: ""

  auto word = Json::parse("\"alone\"");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->stringValue(), "alone");
}

}  // namespace
