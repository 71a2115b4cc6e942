// The character's creation and dress: the row's box and skeleton, the place
// taken from a placeholder, default clothes, putting items on, the painted
// atlas pages, the outfit file and the guests' shared skeleton.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ModelFixture.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "skeleton/Skin.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using Record = std::map<std::string, int>;

// The whole record is compared against this map, so a category missing here, such as pirra_crown,
// must have no entry at all in the model. An entry of 0 would be a different record: it stands for
// something taken off.
const Record kPirraDefaults = {{"pirra_hair", 1}, {"pirra_dress", 1}, {"pirra_shoes", 1}};

// Turns the engine's map into an ordered map of plain ints, so that whole records compare with ==
// and print when a check fails. asInt() drops the stored type, which makes the comparison one of
// numbers, whatever type the value had.
Record recordOf(const engine::ValueMap& map) {
  Record out;
  for (const auto& [key, value] : map) out[key] = value.asInt();
  return out;
}

// The other direction, used to write an outfit file straight from a case's entries without going
// through a model.
engine::ValueMap valueMapOf(const Record& record) {
  engine::ValueMap out;
  for (const auto& [key, index] : record) out[key] = engine::Value(index);
  return out;
}

// A skeleton with no skin set answers an empty string, which is what the bear_a row expects. The
// null check has to come first, as there is no name to read then.
std::string skinOf(Model* model) {
  const skeleton::Skin* skin = model->skeleton->getSkeleton()->skin();
  return skin ? skin->name() : "";
}

// For example ("dress", "body", 2) gives kPirraClothes followed by "dress/body/cloth002_body.png".
// The slot name appears twice, as the folder and at the end of the file name.
std::string pirraItem(const std::string& part, const std::string& slot, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "cloth%03d_", index);
  return std::string(kPirraClothes) + part + "/" + slot + "/" + name + slot + ".png";
}

// Not the same as pirraItem() with index 0: that would end in "cloth000_body.png", while the empty
// picture is "clothes000.png" in every slot folder.
std::string pirraEmpty(const std::string& part, const std::string& slot) {
  return std::string(kPirraClothes) + part + "/" + slot + "/clothes000.png";
}

class ModelDress : public ModelFixture {
 protected:
  // An 8 x 8 picture of one colour painted straight into a region of the
  // model's page, standing for "something else was there".
  void tamper(Model* model, const std::string& slot, const std::string& attachment, const engine::Color4B& colour) {
    // 64 is the 8 x 8 pixels handed to picture() below; the count and the two sides have to change
    // together.
    std::vector<engine::Color4B> pixels(64, colour);
    // This goes to the skeleton directly and not through changeDressUp(), so the picture is no
    // item of the model's. A failing ASSERT here leaves just this helper, and the calling test
    // runs on.
    ASSERT_TRUE(
        model->skeleton->setSlotAttachmentTexture(slot, attachment.c_str(), GLFixture::picture(8, 8, pixels).get()));
  }
};

// Every row is made without restoring an outfit, so what is checked comes from the model's row and
// its default clothes.
TEST_F(ModelDress, CreationTakesItsRowsBoxSkeletonAndIdle) {
  struct Case {
    const char* name;
    float width, height;
    bool animal;
    const char* skin;
  } cases[] = {
      {"pirra", 180, 730, false, "pirra01"},  // the default hair is skin pirra01
      {"fguest_a", 180, 730, false, "fguesta"},
      {"bear_a", 270, 330, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model* model = make(c.name, false);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getContentSize(), engine::Size(c.width, c.height));
    EXPECT_EQ(model->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FALSE(model->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(model->skeleton->getParent(), model);
    // Half the width at height 0 is the same point as the anchor (0.5, 0). For a width of 180 that
    // is (90, 0), so the skeleton's origin stands exactly on the model's position.
    EXPECT_EQ(model->skeleton->getPosition(), engine::Vec2(c.width / 2, 0));
    EXPECT_EQ(model->isAnimal(), c.animal);
    EXPECT_EQ(skinOf(model), c.skin);
    EXPECT_EQ(model->idleAnimationName, "aniIdle");
    EXPECT_EQ(model->skeleton->getPlayingAnimationName(0), "aniIdle");
    EXPECT_TRUE(model->skeleton->isAnimationLoop(0));
    EXPECT_EQ(model->autoAnimationInterval, 13);
    EXPECT_EQ(model->lastAnimationTime, 0);
    EXPECT_EQ(model->getSavedPosition(), engine::Vec2(0, 0));  // saved before the scene moved it
  }
}

// Creation can fail at two stages: no row for the name, or a row whose skeleton cannot be had.
// Both must answer null, so callers have to check the result.
TEST_F(ModelDress, AnUnknownModelOrSkeletonGivesNoModel) {
  EXPECT_EQ(Model::create(nullptr, "nobody", true), nullptr);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "nobody"), 1u);
  // "dudu" has a row but no skeleton among the fixtures.
  EXPECT_EQ(Model::create(nullptr, "dudu", true), nullptr);
  // Creation was asked to restore an outfit, yet a failed one must not leave a file behind.
  EXPECT_FALSE(files->isFileExist(outfitPath("dudu")));
}

// The layer is moved and scaled so that a point in its space differs from the same point in the
// world. The model must come out at (30, 40) in the layer's space, as a sibling of the
// placeholder.
TEST_F(ModelDress, APlaceholderLendsItsPlaceAndStays) {
  VHLayer* layer = VHLayer::create();
  layer->setPosition(100, 50);
  layer->setScale(2);
  scene()->addChild(layer);
  engine::Node* placeholder = engine::Node::create();
  placeholder->setPosition(30, 40);
  // The two scales differ in size and in sign, so swapped axes or a lost mirroring would show in
  // the checks below.
  placeholder->setScaleX(0.5f);
  placeholder->setScaleY(-0.75f);
  placeholder->setRotation(20);
  layer->addChild(placeholder, 7);

  Model* model = Model::create(placeholder, "pirra", false);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getParent(), layer);
  // One below the placeholder's 7, so the model is drawn behind it.
  EXPECT_EQ(model->getLocalZOrder(), 6);
  EXPECT_NEAR(model->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(model->getPositionY(), 40, 1e-3);
  EXPECT_FLOAT_EQ(model->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(model->getScaleY(), -0.75f);
  EXPECT_FLOAT_EQ(model->getRotation(), 20);
  // With a placeholder the saved position is taken after the model was placed; without one it is
  // (0, 0), as the creation test expects.
  EXPECT_NEAR(model->getSavedPosition().x, 30, 1e-3);
  // The placeholder is left as it was.
  EXPECT_EQ(placeholder->getParent(), layer);
  EXPECT_EQ(placeholder->getLocalZOrder(), 7);
  EXPECT_EQ(placeholder->getPosition(), engine::Vec2(30, 40));
}

// Restoring is asked for but there is no outfit file, and that must lead to the default clothes.
// The records and file names are checked with or without GL, the colours just with it.
TEST_F(ModelDress, PirrasDefaultClothes) {
  Model* model = make("pirra", true);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(recordOf(model->dressRecord), kPirraDefaults);
  EXPECT_EQ(skinOf(model), "pirra01");
  const std::map<std::string, std::string> expected = {
      {"body", pirraItem("dress", "body", 1)},     {"skirt", pirraItem("dress", "skirt", 1)},
      {"arml", pirraItem("dress", "arml", 1)},     {"shoesl", pirraItem("shoes", "shoesl", 1)},
      {"shoesr", pirraItem("shoes", "shoesr", 1)},
  };
  // The dress's slots the fixture lacks are recorded too: they have pictures
  // named for them, the empty ones, since no file exists.
  for (const auto& [slot, file] : expected) EXPECT_EQ(model->slotFiles[slot], file) << slot;
  // count() and not operator[], since the latter would insert an empty entry into the model's own
  // map while looking.
  EXPECT_EQ(model->slotFiles.count("crown"), 0u);
  // The defaults are put on one after another, and the shoes are the last of them.
  EXPECT_EQ(model->lastDressCategory, "pirra_shoes");
  EXPECT_FALSE(files->isFileExist(outfitPath("pirra")));  // defaults are not saved

  // The skip comes after the checks that need no GL, so those have already run and a failure among
  // them still counts.
  if (!hasGL()) GTEST_SKIP() << "no GL: pages are not painted";
  EXPECT_TRUE(near(pageColour(model, "pirra/dress/body/clothes000"), kItem[1]));
  EXPECT_TRUE(near(pageColour(model, "pirra/shoes/shoesr/clothes000"), kItem[1]));
  // No crown is among the defaults, so its region must still have the page's own colour.
  EXPECT_TRUE(near(pageColour(model, "pirra/crown/clothes000"), kPage));
  // What the player sees: the painted region through the slot.
  EXPECT_TRUE(near(slotColour(model, "body"), kItem[1]));
  // The hair's colour comes with the skin and not from a painted item: 40 for pirra01, and 220 for
  // pirra02 in the tests below.
  EXPECT_TRUE(near(slotColour(model, "hair"), engine::Color4B(40, 40, 40, 255)));
}

// Each case starts from a fresh "pirra" in her defaults. Before the call the
// body region of the page is overwritten with a colour of its own, so that
// a case that paints nothing leaves that colour.
TEST_F(ModelDress, PuttingOnAnItem) {
  const engine::Color4B kTampered(10, 200, 30, 255);
  // The slots every case is checked for. A case lists just its differences, which are laid over a
  // copy of this map.
  const std::map<std::string, std::string> kDefaultSlots = {{"body", pirraItem("dress", "body", 1)},
                                                            {"skirt", pirraItem("dress", "skirt", 1)},
                                                            {"shoesl", pirraItem("shoes", "shoesl", 1)}};
  struct Case {
    const char* what;
    const char* category;
    int index;
    // What the call is asked to do, while fileWritten is what must come of it. They differ where a
    // call is refused: taking the dress off with index 0 asks for saving but must write no file.
    bool save;
    Record record;
    // More than one name is needed for the hair switch: the other clothes are put on again after
    // it, and either the dress or the shoes may come last.
    std::set<std::string> lastCategory;  // any of them
    bool fileWritten;
    std::map<std::string, std::string> slots;  // changes from the defaults
    const char* skin;
    // An index into kItem. The hair switch expects 0 although the dress is put on again: its
    // picture is the same, so the body region is not painted a second time.
    int bodyItem;  // what the body region shows afterwards; 0: the tampered colour
    const char* logged;
  } cases[] = {
      {"a dress is never taken off",
       "pirra_dress",
       0,
       true,
       kPirraDefaults,
       {"pirra_shoes"},
       false,
       {},
       "pirra01",
       0,
       nullptr},
      {"the worn dress again paints nothing but is saved",
       "pirra_dress",
       1,
       true,
       kPirraDefaults,
       {"pirra_dress"},
       true,
       {},
       "pirra01",
       0,
       nullptr},
      {"another dress paints every slot",
       "pirra_dress",
       2,
       true,
       {{"pirra_hair", 1}, {"pirra_dress", 2}, {"pirra_shoes", 1}},
       {"pirra_dress"},
       true,
       {{"body", pirraItem("dress", "body", 2)}, {"skirt", pirraItem("dress", "skirt", 2)}},
       "pirra01",
       2,
       nullptr},
      {"missing item pictures fall back to the empty ones",
       "pirra_dress",
       3,
       false,
       {{"pirra_hair", 1}, {"pirra_dress", 3}, {"pirra_shoes", 1}},
       {"pirra_dress"},
       false,
       {{"body", pirraItem("dress", "body", 3)}, {"skirt", pirraEmpty("dress", "skirt")}},
       "pirra01",
       3,
       nullptr},
      {"shoes come off",
       "pirra_shoes",
       0,
       false,
       {{"pirra_hair", 1}, {"pirra_dress", 1}, {"pirra_shoes", 0}},
       {"pirra_shoes"},
       false,
       {{"shoesl", pirraEmpty("shoes", "shoesl")}},
       "pirra01",
       0,
       nullptr},
      {"the two crown slots take no part name in their attachment",
       "pirra_crown",
       1,
       false,
       {{"pirra_hair", 1}, {"pirra_dress", 1}, {"pirra_shoes", 1}, {"pirra_crown", 1}},
       {"pirra_crown"},
       false,
       {{"crown", std::string(kPirraClothes) + "crown/crown/cloth001_crown.png"},
        {"crownh", std::string(kPirraClothes) + "crown/crownh/cloth001_crownh.png"}},
       "pirra01",
       0,
       nullptr},
      {"an unknown category changes nothing",
       "pirra_hat",
       3,
       true,
       kPirraDefaults,
       {"pirra_shoes"},
       false,
       {},
       "pirra01",
       0,
       "no dress category pirra_hat"},
      {"the worn hair keeps the skin",
       "pirra_hair",
       1,
       true,
       kPirraDefaults,
       {"pirra_hair"},
       true,
       {},
       "pirra01",
       0,
       nullptr},
      {"new hair switches the skin and puts the rest on again",
       "pirra_hair",
       2,
       true,
       {{"pirra_hair", 2}, {"pirra_dress", 1}, {"pirra_shoes", 1}},
       {"pirra_dress", "pirra_shoes"},
       true,
       {},
       "pirra02",
       0,
       nullptr},
      {"a hair the skeleton lacks changes nothing",
       "pirra_hair",
       9,
       true,
       kPirraDefaults,
       {"pirra_shoes"},
       false,
       {},
       "pirra01",
       0,
       "no such skin pirra09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that saves leaves its outfit behind, and make() with restoring on would dress the
    // next model in it. After "another dress paints every slot" the next case would start in dress
    // 2 instead of the defaults.
    files->removeFile(outfitPath("pirra"));
    // The log check below wants exactly one matching line, so lines from earlier cases must not be
    // counted.
    platform::log::clearCapture();
    Model* model = make("pirra", true);
    ASSERT_NE(model, nullptr);
    // After make(), which paints the default dress into this region, and before the call under
    // test. In any other order the colour would be painted over or would hide the call's result.
    if (hasGL()) tamper(model, "body", "pirra/dress/body/clothes000", kTampered);

    model->changeDressUp(c.category, c.index, c.save);

    EXPECT_EQ(recordOf(model->dressRecord), c.record);
    EXPECT_EQ(c.lastCategory.count(model->lastDressCategory), 1u) << model->lastDressCategory;
    EXPECT_EQ(files->isFileExist(outfitPath("pirra")), c.fileWritten);
    if (c.fileWritten) {
      // The file must hold the whole outfit, not just the category that was changed.
      EXPECT_EQ(recordOf(storedOutfit("pirra")), c.record);
    }
    std::map<std::string, std::string> slots = kDefaultSlots;
    // Replaces the defaults a case changes and adds slots they lack. The crown case ends up with
    // five entries: body, skirt and shoesl from the defaults, plus crown and crownh.
    for (const auto& [slot, file] : c.slots) slots[slot] = file;
    for (const auto& [slot, file] : slots) EXPECT_EQ(model->slotFiles[slot], file) << slot;
    EXPECT_EQ(skinOf(model), c.skin);
    if (c.logged) {
      EXPECT_EQ(platform::log::countContaining("VHUtils", c.logged), 1u);
    }
    if (hasGL()) {
      EXPECT_TRUE(near(pageColour(model, "pirra/dress/body/clothes000"), c.bodyItem ? kItem[c.bodyItem] : kTampered));
      if (std::string(c.skin) == "pirra02") {
        EXPECT_TRUE(near(slotColour(model, "hair"), engine::Color4B(220, 220, 220, 255)));
      }
    }
    model->removeFromParent();
  }
}

// There are two ways to show an item: painting its picture into the page, or, when the sizes do
// not match, showing the picture itself in the slot. pageColour() sees the first, slotColour()
// what is visible in either case, so the last step checks both.
TEST_F(ModelDress, APictureThatCannotBePaintedShowsInItsSlotAndOutlastsAHairSwitch) {
  if (!hasGL()) GTEST_SKIP() << "no GL: every picture is shown in its slot";
  Model* model = make("pirra", false);
  ASSERT_NE(model, nullptr);
  // The arm's item 4 is 4 x 4 for an 8 x 8 region.
  model->changeDressUp("pirra_dress", 4, false);
  EXPECT_EQ(model->slotFiles["arml"], pirraItem("dress", "arml", 4));
  EXPECT_TRUE(near(slotColour(model, "arml"), kItem[4]));
  // With no picture for item 4, the empty one is painted here, while the arm shows its own picture
  // from the same call.
  EXPECT_TRUE(near(slotColour(model, "body"), kEmpty));  // the body has no item 4

  // The switch changes the skin under the arm's picture, so the picture has to be in the slot
  // again afterwards.
  model->changeDressUp("pirra_hair", 2, false);
  EXPECT_TRUE(near(slotColour(model, "arml"), kItem[4]));
  EXPECT_TRUE(near(slotColour(model, "hair"), engine::Color4B(220, 220, 220, 255)));

  // A paintable item again: the slot shows its painted region once more.
  model->changeDressUp("pirra_dress", 2, false);
  // If the picture of item 4 were still in the slot, it would cover the painted region and this
  // would read kItem[4].
  EXPECT_TRUE(near(slotColour(model, "arml"), kItem[2]));
  EXPECT_TRUE(near(pageColour(model, "pirra/dress/arml/clothes000"), kItem[2]));
}

// Each change is saved by itself and the hair goes last, so the file has to keep the other three
// categories through the skin switch.
TEST_F(ModelDress, TheOutfitFileRestoresTheSameLookOnTheNextCreation) {
  Model* first = make("pirra", true);
  ASSERT_NE(first, nullptr);
  first->changeDressUp("pirra_dress", 2, true);
  first->changeDressUp("pirra_shoes", 2, true);
  first->changeDressUp("pirra_crown", 1, true);
  first->changeDressUp("pirra_hair", 2, true);
  const Record worn = {{"pirra_hair", 2}, {"pirra_dress", 2}, {"pirra_shoes", 2}, {"pirra_crown", 1}};
  EXPECT_EQ(recordOf(storedOutfit("pirra")), worn);
  // A copy, because the first model is removed before the comparison with the next one.
  const std::map<std::string, std::string> shown = first->slotFiles;

  // The next scene: the old model and its skeleton data are gone, and a
  // write that was cut short left a temporary beside the file.
  first->removeFromParent();
  // Lets the removed model be released before the caches are emptied, as they drop only what
  // nobody uses any more. The skeleton data goes before the textures, since a texture it still
  // held would count as used.
  step();
  VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
  engine::TextureCache::getInstance()->removeUnusedTextures();
  // The leftover holds a cut-off plist, which must not be read as the outfit. The next creation
  // has to clear it away, as checked below.
  ASSERT_TRUE(files->writeStringToFile("<plist", outfitPath("pirra") + ".tmp.Q1w2E3"));

  Model* next = make("pirra", true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(recordOf(next->dressRecord), worn);
  // Compares the full maps, so a slot too many fails as well as a wrong file.
  EXPECT_EQ(next->slotFiles, shown);
  EXPECT_EQ(skinOf(next), "pirra02");
  EXPECT_FALSE(files->isFileExist(outfitPath("pirra") + ".tmp.Q1w2E3"));
  if (hasGL()) {
    EXPECT_TRUE(near(pageColour(next, "pirra/dress/body/clothes000"), kItem[2]));
    EXPECT_TRUE(near(pageColour(next, "pirra/crown/clothes000"), kItem[1]));
    EXPECT_TRUE(near(slotColour(next, "hair"), engine::Color4B(220, 220, 220, 255)));
  }

  // Without restoring, the defaults; the file stays.
  Model* fresh = make("pirra", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(recordOf(fresh->dressRecord), kPirraDefaults);
  // Wearing the defaults after an unrestored creation must not overwrite what was saved.
  EXPECT_EQ(recordOf(storedOutfit("pirra")), worn);
}

// A file that can be read replaces the defaults as a whole: with just pirra_dress 2 in it the
// record has that single entry, and neither hair nor shoes are filled in. The defaults return when
// the file cannot be read.
TEST_F(ModelDress, WhatAnOutfitFileHolds) {
  struct Case {
    const char* what;
    const char* text;  // the file; null: written from `entries`
    Record entries;
    Record record;
    std::map<std::string, std::string> slots;
    // The lines of the tags "VHUtils" and "engine" together. In the first case that is one for
    // pirra_hat and one for fguest_wings.
    size_t logLines;
  } cases[] = {
      {"entries of categories without a row are skipped",
       nullptr,
       {{"pirra_dress", 2}, {"pirra_hat", 4}, {"fguest_wings", 1}},
       {{"pirra_dress", 2}},
       {{"body", pirraItem("dress", "body", 2)}},
       2},
      {"an entry of 0 takes a slot category off",
       nullptr,
       {{"pirra_dress", 1}, {"pirra_shoes", 0}},
       {{"pirra_dress", 1}, {"pirra_shoes", 0}},
       {{"shoesl", pirraEmpty("shoes", "shoesl")}},
       0},
      {"numbers written as text are read as numbers",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>pirra_dress</key><string>2</string>"
       "<key>pirra_shoes</key><real>2.9</real></dict></plist>",
       {},
       {{"pirra_dress", 2}, {"pirra_shoes", 2}},
       {{"shoesr", pirraItem("shoes", "shoesr", 2)}},
       0},
      {"a broken file gives the defaults",
       "<plist><dict><key>pirra_dress</key>",
       {},
       kPirraDefaults,
       {{"body", pirraItem("dress", "body", 1)}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::log::clearCapture();
    // The outfit is read during creation, so the file must be in place before make(). Raw text
    // serves the cases a written map cannot express, such as a broken file.
    if (c.text)
      ASSERT_TRUE(files->writeStringToFile(c.text, outfitPath("pirra")));
    else
      ASSERT_TRUE(files->writeValueMapToFile(valueMapOf(c.entries), outfitPath("pirra")));
    Model* model = make("pirra", true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(recordOf(model->dressRecord), c.record);
    // For the numbers given as text this is the stronger check, as recordOf() converts values
    // itself: 2.9 must have led the model to the picture cloth002_shoesr.png.
    for (const auto& [slot, file] : c.slots) EXPECT_EQ(model->slotFiles[slot], file) << slot;
    // Without GL every painting is refused with a line of its own.
    size_t lines = 0;
    for (const char* tag : {"VHUtils", "engine"}) lines += platform::log::capturedWithTag(tag).size();
    if (hasGL()) {
      EXPECT_EQ(lines, c.logLines);
    }
    model->removeFromParent();
  }
}

// Asking for the index is not a pure read: an entry of 0 is erased by the question. The count of 1
// therefore has to be checked before the call and the count of 0 after it.
TEST_F(ModelDress, TheWornIndexOfACategoryTakenOffIsForgotten) {
  Model* model = make("pirra", true);
  ASSERT_NE(model, nullptr);
  model->changeDressUp("pirra_shoes", 0, false);
  EXPECT_EQ(model->dressRecord.count("pirra_shoes"), 1u);
  EXPECT_EQ(model->getCategorySelectedIndex("pirra_shoes"), 0);
  EXPECT_EQ(model->dressRecord.count("pirra_shoes"), 0u);
  EXPECT_EQ(model->getCategorySelectedIndex("pirra_dress"), 1);
  // Answers 0 just as for the shoes taken off, so the index alone cannot tell the two apart.
  EXPECT_EQ(model->getCategorySelectedIndex("pirra_crown"), 0);  // never worn
}

// Clothes are painted into the page, so two guests sharing one set of skeleton data would show
// each other's items. The first puts on a crown before the second is made, and the second must
// come out without it.
TEST_F(ModelDress, AGuestMadeAfterAnotherWearsOnlyItsOwnClothes) {
  Model* first = make("fguest_a", true);
  ASSERT_NE(first, nullptr);
  first->changeDressUp("fguest_crown", 1, false);
  Model* second = make("fguest_b", true);
  ASSERT_NE(second, nullptr);

  // Separate data for each guest is what keeps their painted pages apart.
  EXPECT_NE(second->skeleton->getSkeletonDataRecord(), first->skeleton->getSkeletonDataRecord());
  EXPECT_EQ(recordOf(second->dressRecord), (Record{{"fguest_dress", 3}, {"fguest_shoes", 3}}));
  EXPECT_EQ(second->slotFiles.count("crown"), 0u);
  // The region's name has no guest in it, so the name alone would not separate the two crowns.
  EXPECT_EQ(second->getSlotAttchmentName("fguest_crown", "crown", false), "guest/crown/clothes000");
  // A plain return and not a skip: without GL the checks above are enough for the test to pass.
  if (!hasGL()) return;
  EXPECT_TRUE(near(pageColour(second, "guest/crown/clothes000"), kPage));
  EXPECT_TRUE(near(pageColour(second, "guest/dress/body/clothes000"), kItem[3]));
  EXPECT_TRUE(near(pageColour(second, "guest/shoes/shoesl/clothes000"), kItem[3]));
  // The first guest keeps what she wears.
  EXPECT_TRUE(near(pageColour(first, "guest/crown/clothes000"), kItem[1]));
  // fguest_a's own dress is item 2, and painting item 3 for fguest_b must not have reached it.
  EXPECT_TRUE(near(pageColour(first, "guest/dress/body/clothes000"), kItem[2]));
}

// The file and the attachment name are built by different rules. The file keeps the part's folder
// for crownh, "crown/crownh", but the attachment drops it and is "pirra/crownh/clothes000". For
// mguest_crown the attachment has no leading folder at all.
TEST_F(ModelDress, FileAndAttachmentNamesFollowTheModelsFolders) {
  struct Case {
    const char* model;
    const char* category;
    const char* slot;
    // Adds a folder for the slot below the part's: "dress/arml/clothes000" with it,
    // "crown/clothes000" without it.
    bool multiSlot;
    const char* file;
    const char* attachment;
  } cases[] = {
      {"pirra", "pirra_shoes", "shoesl", true, "game/03_minigame/p001/clothes/shoes/shoesl/clothes000.png",
       "pirra/shoes/shoesl/clothes000"},
      {"pirra", "pirra_crown", "crownh", true, "game/03_minigame/p001/clothes/crown/crownh/clothes000.png",
       "pirra/crownh/clothes000"},
      {"fguest_a", "fguest_crown", "crown", false, "game/03_minigame/p002/clothes/crown/clothes000.png",
       "guest/crown/clothes000"},
      {"mguest_b", "mguest_crown", "crown", false, "game/03_minigame/p002/m_clothes/crown/clothes000.png",
       "crown/clothes000"},
      {"bear_a", "fguest_dress", "arml", true, "game/03_minigame/p002/clothes/dress/arml/clothes000.png",
       "guest/dress/arml/clothes000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.slot);
    Model* model = make(c.model, false);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getSlotEmputyFile(c.category, c.slot, c.multiSlot), c.file);
    // Item 7 exists nowhere: the empty picture stands in.
    EXPECT_EQ(model->getSlotFile(c.category, c.slot, 7, c.multiSlot), c.file);
    EXPECT_EQ(model->getSlotAttchmentName(c.category, c.slot, c.multiSlot), c.attachment);
  }
}

}  // namespace
}  // namespace carnival::test
