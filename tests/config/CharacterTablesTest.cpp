// Look-ups in the character and dress tables, which answer the same rows
// under every language name, and the rules read from their rows.
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestBase.h"
#include "config/DressConfig.h"
#include "config/ModelConfig.h"

namespace carnival::test {
namespace {

class CharacterTablesTest : public ConfigTestBase {};

TEST_F(CharacterTablesTest, ModelRowsUnderEitherSet) {
  const struct {
    const char* key;
    bool animal;
    const char* skeleton;
    const char* skin;
    // Checked against both startAnimation and baseAnimation, which hold the same name in these
    // rows.
    const char* startAnimation;
    const char* bubbleScale;
    const char* bubblePosition;
    // 101 lies above the cap of bubbleShownSeconds(), so those rows give its largest result, while
    // the 0 of "bigDudu" gives 0.
    float show;
    // Names joined by "#". One list serves as the expected value for both the idle and the tap
    // animations.
    const char* animations;
    engine::Size size;
  } cases[] = {
      {"pirra",
       false,
       "game/skeleton/p001/pirra",
       "",
       "aniIdle",
       "{-0.7, 0.7}",
       "{82, 638}",
       101,
       "aniHair#aniLookdown#aniLookup#aniNod#aniSalute#aniSmile#aniWow",
       {180, 730}},
      {"fguest_b",
       false,
       "game/skeleton/p002/fguest/fguest",
       "fguestb",
       "aniIdle",
       "{0.7, 0.7}",
       "{-143, 606}",
       101,
       "aniNod#aniSalute#aniSmile#aniClick#aniShock",
       {180, 730}},
      {"mguest_a",
       false,
       "game/skeleton/p002/mguest/mguest",
       "mguesta",
       "aniIdle",
       "{0.7, 0.7}",
       "{-143, 606}",
       101,
       "aniNod#aniSalute#aniSmile#aniClick#aniShock",
       {180, 730}},
      {"dudu",
       false,
       "game/skeleton/p002/dudu/dudu",
       "",
       "aniIdle",
       "{0.7, 0.7}",
       "{-143, 606}",
       101,
       "aniNod#aniSalute#aniSmile#aniClick#aniShock",
       {180, 790}},
      {"bear_a",
       true,
       "game/skeleton/p008/pet/pet01",
       "",
       "aniIdle",
       "{-1.0, 1.0}",
       "{138, 202}",
       101,
       "aniHungry#aniHappy#aniWalk",
       {270, 330}},
      {"fox",
       true,
       "game/skeleton/p008/pet/pet04",
       "",
       "aniIdle",
       "{-1.0, 1.0}",
       "{138, 202}",
       101,
       "aniHungry#aniHappy#aniWalk",
       {330, 390}},
      {"squirrel",
       true,
       "game/skeleton/p008/pet/pet12",
       "",
       "aniIdle",
       "{-1.0, 1.0}",
       "{138, 202}",
       101,
       "aniHungry#aniHappy#aniWalk",
       {320, 350}},
      {"bigDudu", false, "game/skeleton/p003/dudu/dudu", "skin001", "aniNormal", "", "", 0, "aniTired", {550, 750}},
  };
  // Both codes are tried within one test, so the second pass also covers a language change after
  // the table has already been used.
  for (int code : {1, 0}) {
    setLanguage(code);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " under " + std::to_string(code));
      const auto row = ConfigDataTemplate<ModelConfig>::find(c.key);
      // Stops the test on a missing row, because the lines below dereference it.
      ASSERT_TRUE(row);
      EXPECT_EQ(row->animal, c.animal);
      EXPECT_EQ(row->skeleton, c.skeleton);
      EXPECT_EQ(row->skin, c.skin);
      EXPECT_EQ(row->startAnimation, c.startAnimation);
      EXPECT_EQ(row->baseAnimation, c.startAnimation);
      EXPECT_EQ(row->bubbleScale, c.bubbleScale);
      EXPECT_EQ(row->bubblePosition, c.bubblePosition);
      EXPECT_FLOAT_EQ(row->bubbleShowSeconds, c.show);
      EXPECT_EQ(row->idleAnimations, c.animations);
      EXPECT_EQ(row->tapAnimations, c.animations);
      // The size is computed from the row's touchRect text, so this also checks that the text has
      // the four parts touchSize() needs.
      EXPECT_EQ(row->touchSize(), c.size);
    }
  }
}

TEST_F(CharacterTablesTest, TwelvePetsAmongTwentyModels) {
  // The loop reads mapdata directly, without a find() before it, so the rows have to be built
  // first.
  ModelConfig::InitData();
  int pets = 0;
  for (const auto& [key, row] : ConfigDataTemplate<ModelConfig>::mapdata) pets += row->animal ? 1 : 0;
  EXPECT_EQ(ConfigDataTemplate<ModelConfig>::mapdata.size(), 20u);
  EXPECT_EQ(pets, 12);
  // Keys are matched with their case: "pirra" has a row and "Pirra" has none.
  EXPECT_FALSE(ConfigDataTemplate<ModelConfig>::find("Pirra"));
  EXPECT_EQ(ModelConfig::skeletonOf("cat"), "game/skeleton/p008/pet/pet10");
  // An unknown name gives an empty path, so callers can ask without checking for the row first.
  EXPECT_EQ(ModelConfig::skeletonOf("nobody"), "");
}

// The text is split at commas and must give exactly four parts, of which the last two are width
// and height: "-140,-10,270,330" gives 270 by 330. Any other number of parts gives the default of
// 300 by 600. A trailing comma counts as a fifth, empty part, so "0,0,180,730," gets the default
// too. A part that is not a number reads as 0 without rejecting the rest, as "1,2,abc,40" shows.
TEST_F(CharacterTablesTest, TouchSizeReadsOnlyWidthAndHeightOfFourParts) {
  const struct {
    const char* rect;
    engine::Size size;
  } cases[] = {
      {"-140,-10,270,330", {270, 330}}, {"0,0,180,730", {180, 730}},  {"0,0,180", {300, 600}},
      {"0,0,180,730,1", {300, 600}},    {"0,0,180,730,", {300, 600}}, {"", {300, 600}},
      {"1,2,abc,40", {0, 40}},
  };
  for (const auto& c : cases) {
    ModelConfig row;
    row.touchRect = c.rect;
    EXPECT_EQ(row.touchSize(), c.size) << c.rect;
  }
}

// Fractions are dropped, not rounded, so 99.9 gives 99. From 100 on the result is 4294967294, one
// below the largest 32-bit unsigned value. Negative times give 0; they need their own handling
// because converting a negative float to unsigned is undefined in C++.
TEST_F(CharacterTablesTest, BubbleShowTimeIsCutAndCappedAtOneHundred) {
  const struct {
    float seconds;
    unsigned shown;
  } cases[] = {
      {101.0f, 4294967294u}, {100.0f, 4294967294u}, {99.9f, 99u}, {5.9f, 5u}, {0.0f, 0u}, {-3.0f, 0u},
  };
  for (const auto& c : cases) {
    ModelConfig row;
    row.bubbleShowSeconds = c.seconds;
    EXPECT_EQ(row.bubbleShownSeconds(), c.shown) << c.seconds;
  }
}

TEST_F(CharacterTablesTest, DressRowsUnderEitherSet) {
  const struct {
    const char* key;
    bool switchesSkin;
    // Slot names joined by "#". The list is empty for "pirra_hair", which changes the whole skin
    // instead of single slots.
    const char* slots;
    const char* wearPoint;
  } cases[] = {
      {"pirra_hair", true, "", "{0, 635}"},
      {"pirra_crown", false, "crown#crownh", "{0, 630}"},
      {"pirra_shoes", false, "shoesl#shoesr", "{0, 20}"},
      {"fguest_shoes", false, "shoesl#shoeslh#shoesr#shoesrh", "{0, 20}"},
      {"mguest_shoes", false, "shoesl#shoesr", "{0, 20}"},
      {"mguest_dress", false,
       "armls#armlx#armrs#armrx#body#bodydi#hip#jianl#jianr#legls#leglx#legrs#legrx#pfd#pfdi#pfl#pflh#pfr#pfrh",
       "{0, 304}"},
      {"fguest_socks", false, "socksl#socksr", "{0, 130}"},
  };
  for (int code : {1, 0}) {
    setLanguage(code);
    for (const auto& c : cases) {
      const auto row = ConfigDataTemplate<DressConfig>::find(c.key);
      ASSERT_TRUE(row) << c.key;
      EXPECT_EQ(row->switchesSkin(), c.switchesSkin) << c.key;
      EXPECT_EQ(row->slots, c.slots) << c.key;
      EXPECT_EQ(row->wearPoint, c.wearPoint) << c.key;
      EXPECT_EQ(row->takesOff, "") << c.key;
    }
  }
  EXPECT_EQ(ConfigDataTemplate<DressConfig>::mapdata.size(), 13u);
  // The guest categories are not complete sets: "mguest" has shoes and a dress but no hair row.
  EXPECT_FALSE(ConfigDataTemplate<DressConfig>::find("mguest_hair"));
}

// The number is padded with zeros to two digits and never cut: 7 gives "pirra07", 12 gives
// "pirra12" and 100 keeps all three digits.
TEST_F(CharacterTablesTest, SkinNamesHaveAtLeastTwoDigits) {
  const auto hair = ConfigDataTemplate<DressConfig>::find("pirra_hair");
  ASSERT_TRUE(hair);
  EXPECT_EQ(hair->skinName(1), "pirra01");
  EXPECT_EQ(hair->skinName(7), "pirra07");
  EXPECT_EQ(hair->skinName(12), "pirra12");
  EXPECT_EQ(hair->skinName(100), "pirra100");
  int skinCategories = 0;
  // The find() above has already built the rows, so mapdata can be read here. Each true adds 1,
  // and the total of 1 leaves "pirra_hair" as the single category that switches skins.
  for (const auto& [key, row] : ConfigDataTemplate<DressConfig>::mapdata) skinCategories += row->switchesSkin();
  EXPECT_EQ(skinCategories, 1);
}

}  // namespace
}  // namespace carnival::test
