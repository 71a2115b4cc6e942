// Reading 1.x layouts: the registry in document order, the options of every
// widget kind, sprite sheets against plain files, skeleton widgets nested in
// skeleton widgets, dropped widgets, and files that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Layout1xFixture.h"
#include "LogCapture.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "skeleton/Skin.h"

using namespace engine;
using layout1xtest::Layout1xFixture;

namespace {

// For tests on main.json, each with its own freshly built layout. Tests that read other files
// further down use Layout1xFixture directly and load what they need.
class Layout1xReaderTest : public Layout1xFixture {
 protected:
  // The base call comes first because load() needs the scene and the search paths it sets. A
  // failed ASSERT here makes gtest skip the test body, so the bodies use layout without a null
  // check.
  void SetUp() override {
    Layout1xFixture::SetUp();
    layout = load("main.json");
    ASSERT_NE(layout, nullptr);
  }
  // Borrowed: load() has added the layer to the scene, and nothing here deletes it.
  VHLayerJson1x* layout = nullptr;
};

// Goes by index rather than by name, so duplicate and empty keys show up, each in its place.
std::vector<std::string> keysOf(const VHLayerJson* layout) {
  std::vector<std::string> keys;
  for (int i = 0; i < layout->getSubNodeCount(); ++i) keys.push_back(layout->getSubKeyByIndex(i));
  return keys;
}

TEST_F(Layout1xReaderTest, RegistryIsInDocumentPreOrderWithDuplicatesKept) {
  // Unknown classes and skeletons without both files are missing with their
  // subtrees; a skeleton widget's own children are read.
  EXPECT_EQ(keysOf(layout),
            (std::vector<std::string>{"star", "panel", "dot", "hero", "square", "play", "plain", "title", "caption",
                                      "score", "list", "item", "item", "scroll", "pages", "twin", "twin"}));
  // Indexes count along the key list above from star at 0, which puts the two twins at 15 and 16.
  // A lookup by name would give the outer one for both.
  Node* outer = layout->getSubNodeByIndex(15);
  Node* inner = layout->getSubNodeByIndex(16);
  EXPECT_EQ(layout->getSubNode("twin"), outer) << "a parent wins over its own child of the same name";
  EXPECT_EQ(inner->getParent(), outer);
  EXPECT_EQ(layout->getSubNode("root"), nullptr) << "the layer itself is not registered";
  for (const char* lost : {"check", "lostUnderCheck", "noAtlas", "lostUnderSkeleton"})
    EXPECT_EQ(layout->getSubNode(lost), nullptr) << lost;
  for (int i = 0; i < layout->getSubNodeCount(); ++i)
    EXPECT_EQ(layout->getSubNodeByIndex(i)->getName(), layout->getSubKeyByIndex(i)) << "engine name = key";
  // A dropped skeleton leaves a trace in the log under its own name, so a missing widget can be
  // found again.
  EXPECT_TRUE(platform::log::contains("VHUtils", "noAtlas"));
}

// A child's stored position is its own offset plus the parent's size times the parent's anchor.
// For a child of "panel" that adds 200 x 0.5 = 100 and 100 x 0.5 = 50; under the root, with anchor
// (0, 0), it adds nothing, so "star" stays at (10, 20).
TEST_F(Layout1xReaderTest, CommonOptionsAndPositionsFromTheParentsAnchor) {
  struct Case {
    const char* node;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    float rotation;
    int z;
    int tag;
    bool visible;
  };
  // "panel" (200 x 100, default anchor 0.5) moves its children by (100, 50);
  // the root's anchor is (0, 0) in the file.
  const Case cases[] = {
      {"star", {10, 20}, {0, 1}, {2, 0.5f}, 30, 4, 7, false},
      {"panel", {240, 160}, {0.5f, 0.5f}, {1, 1}, 0, 0, 0, true},
      {"dot", {100, 50}, {0.5f, 0.5f}, {1, 1}, 0, 0, 0, true},
      {"hero", {50, 50}, {0.5f, 0.5f}, {1, 1}, 0, 0, 0, true},
      {"play", {100, 40}, {0, 0}, {1, 1}, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    Node* node = layout->getSubNode(c.node);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), c.position);
    EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scale.x);
    EXPECT_FLOAT_EQ(node->getScaleY(), c.scale.y);
    EXPECT_FLOAT_EQ(node->getRotation(), c.rotation);
    EXPECT_EQ(node->getLocalZOrder(), c.z);
    EXPECT_EQ(node->getTag(), c.tag);
    EXPECT_EQ(node->isVisible(), c.visible);
    // The cases take in image views, a panel, a skeleton and a button, so both cascade flags are
    // checked on each of these kinds.
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isCascadeColorEnabled());
  }
  EXPECT_EQ(layout->getContentSize(), Size(480, 320)) << "the root is read as a panel onto the layer";
  EXPECT_EQ(layout->getSubNode("panel")->getContentSize(), Size(200, 100));
  auto* panel = dynamic_cast<VHLayer*>(layout->getSubNode("panel"));
  auto* twin = dynamic_cast<VHLayer*>(layout->getSubNode("twin"));
  // The clip flag belongs to VHLayer, so both casts have to succeed before it can be read. "twin"
  // here is the outer of the two.
  ASSERT_TRUE(panel && twin);
  EXPECT_TRUE(panel->isClipAreaEnabled()) << "\"clipAble\"";
  EXPECT_FALSE(twin->isClipAreaEnabled());
}

// The checks are stored as lambdas that capture the pointers below by reference. They run in the
// loop at the end of this function, while those locals are still alive.
TEST_F(Layout1xReaderTest, PictureOptionsOfImageViewsAndButtons) {
  struct Case {
    const char* what;
    std::function<void()> check;
  };
  auto* star = dynamic_cast<Sprite*>(layout->getSubNode("star"));
  auto* dot = dynamic_cast<Sprite*>(layout->getSubNode("dot"));
  auto* play = dynamic_cast<Sprite*>(layout->getSubNode("play"));
  auto* plain = dynamic_cast<Sprite*>(layout->getSubNode("plain"));
  ASSERT_TRUE(star && dot && play && plain);
  // Both frames lie in one sheet and are told apart by their rectangles: red_frame.png is 4 x 4 at
  // (0, 0), blue_frame.png is 4 x 4 at (4, 0).
  SpriteFrame* red = SpriteFrameCache::getInstance()->getSpriteFrameByName("red_frame.png");
  SpriteFrame* blue = SpriteFrameCache::getInstance()->getSpriteFrameByName("blue_frame.png");
  ASSERT_TRUE(red && blue) << "the sheet beside the layout file is loaded";
  const std::vector<Case> cases = {
      {"image view shows its sheet frame",
       [&] {
         EXPECT_EQ(star->getTexture(), red->getTexture());
         EXPECT_EQ(star->getTextureRect(), Rect(0, 0, 4, 4));
       }},
      {"image view colour and opacity",
       [&] {
         EXPECT_EQ(star->getColor(), Color3B(200, 100, 50));
         EXPECT_EQ(star->getOpacity(), 128);
       }},
      {"image view flips",
       [&] {
         EXPECT_TRUE(star->isFlippedX());
         EXPECT_FALSE(star->isFlippedY());
       }},
      {"ignoreSize false takes width x height",
       [&] {
         EXPECT_EQ(dot->getTextureRect(), Rect(4, 0, 4, 4));
         // The size option stretches the node and leaves the part cut from the sheet alone: the
         // rectangle is still 4 x 4 while the node measures 12 x 8.
         EXPECT_EQ(dot->getContentSize(), Size(12, 8));
       }},
      {"ignoreSize true keeps the picture's size", [&] { EXPECT_EQ(star->getContentSize(), Size(4, 4)); }},
      {"button shows its normal frame", [&] { EXPECT_EQ(play->getTextureRect(), Rect(4, 0, 4, 4)); }},
      {"button colour defaults per channel",
       [&] {
         EXPECT_EQ(play->getColor(), Color3B(255, 0, 255));
         EXPECT_EQ(plain->getColor(), Color3B::WHITE);
         EXPECT_EQ(plain->getOpacity(), 255);
       }},
      {"button flips",
       [&] {
         EXPECT_FALSE(play->isFlippedX());
         EXPECT_TRUE(play->isFlippedY());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check();
  }
}

TEST_F(Layout1xReaderTest, ButtonFileNamesAndPressFeedback) {
  VHButton* play = layout->getSubButton("play");
  VHButton* plain = layout->getSubButton("plain");
  ASSERT_TRUE(play && plain);
  EXPECT_EQ(play->getNormalFileName(), "blue_frame.png");
  // Despite its name, the suffix holds the whole frame name of the pressed picture, not an ending
  // to put after the normal name.
  EXPECT_EQ(play->getSelectedSuffix(), "red_frame.png");
  EXPECT_EQ(play->getSpriteFileName(), "blue_frame.png") << "the frame's name is remembered";
  EXPECT_TRUE(play->isFrameMode());
  EXPECT_EQ(play->getTextureRect(), Rect(4, 0, 4, 4));
  // A pressed picture switches every effect off; without one the button
  // keeps its default feedback.
  EXPECT_FALSE(play->getClickEffect());
  EXPECT_FALSE(play->getMoveEffect());
  // The untouched button is compared with a new one instead of with fixed values, so the test
  // still holds if VHButton's defaults change.
  RefPtr<VHButton> fresh(VHButton::create());
  // If a new button had no click effect, the comparisons below could not tell a kept default from
  // one that was switched off.
  ASSERT_TRUE(fresh->getClickEffect()) << "a new button has feedback";
  EXPECT_EQ(plain->getClickEffect(), fresh->getClickEffect());
  EXPECT_EQ(plain->getMoveEffect(), fresh->getMoveEffect());
  EXPECT_EQ(plain->getEffectColor(), fresh->getEffectColor());
  EXPECT_EQ(plain->getSelectedSuffix(), "");
  // The title, with its size cut to a whole number.
  Label* title = play->getTitleControl();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Go");
  EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 18);
  EXPECT_EQ(title->getTextColor(), Color4B(10, 20, 30, 255));
  EXPECT_EQ(plain->getTitleControl(), nullptr) << "no text and font: no title";
}

TEST_F(Layout1xReaderTest, MixinNodesSaveTheirPropertiesAndPlaceUnderTheParent) {
  VHBase* star = layout->getSubBase("star");
  VHBase* dot = layout->getSubBase("dot");
  VHBase* hero = layout->getSubBase("hero");
  ASSERT_TRUE(star && dot && hero);
  EXPECT_FLOAT_EQ(star->getSavedScaleX(), 2);
  EXPECT_FLOAT_EQ(star->getSavedScaleY(), 0.5f);
  EXPECT_EQ(star->getSavedZOrder(), 4);
  // "dot" gets its whole position from the panel's offset of (100, 50). A save made before that
  // move would hold (0, 0) and fail here.
  EXPECT_EQ(dot->getSavedPosition(), Vec2(100, 50)) << "saved after the move by the parent's anchor";
  EXPECT_EQ(hero->getSavedPosition(), Vec2(50, 50));
}

TEST_F(Layout1xReaderTest, LabelOptions) {
  auto* title = layout->getSubLabel("title");
  auto* caption = layout->getSubLabel("caption");
  auto* score = layout->getSubLabel("score");
  ASSERT_TRUE(title && caption && score);
  EXPECT_EQ(title->getString(), "Hello");
  EXPECT_EQ(title->getDimensions(), Size(120, 40)) << "each dimension truncated";
  EXPECT_EQ(title->getHorizontalAlignment(), TextHAlignment::RIGHT);
  EXPECT_EQ(title->getVerticalAlignment(), TextVAlignment::TOP);
  EXPECT_EQ(title->getTextColor(), Color4B(0, 128, 255, 255));
  // The text colour keeps alpha 255 while the node's opacity is 200: the two are set separately,
  // and opacity does not go into the text colour.
  EXPECT_EQ(title->getOpacity(), 200);
  EXPECT_FLOAT_EQ(title->getSystemFontSize(), 24) << "no font file: the system font at the truncated size";

  EXPECT_EQ(caption->getDimensions(), Size()) << "one area member alone sets no dimensions";
  EXPECT_EQ(caption->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(caption->getVerticalAlignment(), TextVAlignment::CENTER);
  EXPECT_EQ(caption->getTTFConfig().fontFilePath, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_FLOAT_EQ(caption->getTTFConfig().fontSize, 16);
  EXPECT_EQ(caption->getString(), "Hi");

  EXPECT_EQ(score->getLabelType(), Label::LabelType::BMFONT);
  EXPECT_EQ(score->getString(), "42");
  // A bitmap font label carries its colour on the node, so this reads getColor(), where the system
  // font title above is checked through getTextColor().
  EXPECT_EQ(score->getColor(), Color3B(255, 255, 0));
  EXPECT_EQ(score->getOpacity(), 100);
}

TEST_F(Layout1xReaderTest, SkeletonWidgetsNestedInSkeletonWidgets) {
  VHSkeletonAnimation* hero = layout->getSubSkeleton("hero");
  VHSkeletonAnimation* square = layout->getSubSkeleton("square");
  ASSERT_TRUE(hero && square);
  EXPECT_EQ(square->getParent(), hero);
  // The parent's offset comes from its content size, not from its touch area. With the 30 x 40
  // touch area and anchor 0.5 the child would be moved by (15, 20) to (20, 26) instead of staying
  // at (5, 6).
  EXPECT_EQ(square->getPosition(), Vec2(5, 6)) << "a skeleton's content size is empty: no anchor offset";
  ASSERT_NE(hero->getSkeleton()->skin(), nullptr);
  EXPECT_EQ(hero->getSkeleton()->skin()->name(), "girl");
  // Checked for null first because the next line reads the loop flag from this track entry.
  ASSERT_NE(hero->getCurrent(0), nullptr);
  EXPECT_TRUE(hero->getCurrent(0)->loop());
  EXPECT_EQ(square->getCurrent(0), nullptr) << "no \"Animation\": nothing plays";
  // ignoreSize false: the touch area is width x height about the anchor.
  ASSERT_TRUE(hero->isCustomizeTouchRect());
  // The rectangle starts at minus size times anchor: 30 x 0.5 = 15 to the left and 40 x 0.5 = 20
  // below the origin.
  EXPECT_EQ(hero->getCustomizeTouchRect(), Rect(-15, -20, 30, 40));
  EXPECT_FALSE(square->isCustomizeTouchRect());
}

TEST_F(Layout1xReaderTest, ScrollViewsAndTheVerticalListsFirstItemAtItsTop) {
  Node* list = layout->getSubNode("list");
  Node* scroll = layout->getSubNode("scroll");
  Node* pages = layout->getSubNode("pages");
  ASSERT_TRUE(list && scroll && pages);
  EXPECT_EQ(list->getContentSize(), Size(100, 100));
  EXPECT_EQ(scroll->getContentSize(), Size(50, 60));
  EXPECT_EQ(pages->getContentSize(), Size(70, 80));
  EXPECT_EQ(list->getPosition(), Vec2(20, 30));
  // Each row differs from the others in its flags, so a reader that mixed up the three kinds would
  // fail on at least one of them.
  struct Case {
    const char* name;
    bool horizontal;
    bool paged;
    bool clipped;
    int items;
  };
  const Case cases[] = {
      {"list", false, false, false, 2}, {"scroll", false, false, true, 0}, {"pages", true, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VHScrollLayer* layer = layout->getSubScrollLayer(c.name);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->isHScrollbox(), c.horizontal);
    EXPECT_EQ(layer->isPaged(), c.paged);
    EXPECT_EQ(layer->isClipAreaEnabled(), c.clipped);
    EXPECT_EQ(layer->getItemCount(), c.items) << "children become items";
  }
  // The first item's top (110 + 40) sticks out 50 above the list's 100.
  EXPECT_FLOAT_EQ(layout->getSubNodeByIndex(11)->getPositionY(), 60);
  // Both items carry the same name, and a lookup by name gives the first match, so they are
  // fetched by their places 11 and 12 in document order.
  EXPECT_FLOAT_EQ(layout->getSubNodeByIndex(12)->getPositionY(), 20);
}

// Built on the plain fixture on purpose: loading main.json first would put red_frame.png into the
// shared SpriteFrameCache, and the null check below would fail.
TEST_F(Layout1xFixture, MismatchedSheetListsLoadPicturesAsFiles) {
  VHLayerJson1x* layout = load("files.json");
  ASSERT_NE(layout, nullptr);
  EXPECT_FALSE(layout->isSpriteSheet());
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("red_frame.png"), nullptr)
      << "no sheet is loaded when the lists differ in length";
  VHSprite* photo = layout->getSubSprite("photo");
  VHButton* btn = layout->getSubButton("btn");
  ASSERT_TRUE(photo && btn);
  ASSERT_NE(photo->getTexture(), nullptr);
  // The pictures drawn in SetUp differ in size, red.png 4 x 4 and blue.png 6 x 2, so the size
  // shows which file was loaded.
  EXPECT_EQ(photo->getTexture()->getContentSize(), Size(4, 4));
  EXPECT_EQ(photo->getSpriteFileName(), "pics/red.png");
  EXPECT_FALSE(photo->isFrameMode());
  EXPECT_EQ(btn->getSpriteFileName(), "pics/blue.png");
  EXPECT_EQ(btn->getContentSize(), Size(6, 2));
  // The root's anchor offset is 200 x 0.5 = 100 and 100 x 0.5 = 50, which cancels the (-100, -50)
  // exactly.
  EXPECT_EQ(photo->getPosition(), Vec2(0, 0)) << "(-100, -50) from the centre of the 200 x 100 root";
  EXPECT_EQ(layout->getSubLabel("digits")->getString(), "7");
  for (const char* dropped : {"noProperty", "badProperty"}) EXPECT_EQ(layout->getSubNode(dropped), nullptr);
  EXPECT_EQ(layout->getSubNode("heroAgain"), nullptr) << "its atlas lacks the skeleton's regions";
}

TEST_F(Layout1xFixture, FilesThatCannotBeReadGiveNullWithOneLogLine) {
  struct Case {
    const char* what;
    std::function<VHLayerJson*()> create;
    const char* logged;
  };
  // Two different failures: the first text breaks off in the middle of a value and does not parse,
  // while the second is valid JSON but has no "widgetTree".
  putFile("broken.json", "{\"widgetTree\": {\"classname\": ");
  putFile("twox.json", "{\"Content\": {\"Content\": {}}}");
  const std::vector<Case> cases = {
      {"missing through the format choice", [] { return VHLayerJson::create("nowhere.json"); }, "nowhere.json"},
      {"missing as 1.x", [] { return VHLayerJson1x::create("nowhere.json"); }, "nowhere.json"},
      {"unparsable", [] { return VHLayerJson1x::create("broken.json"); }, "broken.json"},
      {"not of format 1.x", [] { return VHLayerJson1x::create("twox.json"); }, "twox.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared in each round so that the count below covers one failing load and not the lines of
    // the cases before it.
    platform::log::clearCapture();
    EXPECT_EQ(c.create(), nullptr);
    EXPECT_TRUE(platform::log::contains("VHUtils", c.logged));
    // Counts captured lines whatever their tag, so a second message from a lower layer about the
    // same failure breaks the test as well.
    EXPECT_EQ(platform::log::captured().size(), 1u);
  }
}

TEST_F(Layout1xFixture, OddDocumentsStillBuildWhatTheyCan) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::string> keys;
  };
  // The root is not registered, so the expected keys name its descendants alone. A widget without
  // a usable name is still kept, under the empty key: the nameless panel of the first case and the
  // image view whose name is the number 5 both give "". Entries that are not objects add no key.
  const std::vector<Case> cases = {
      {"no options anywhere", R"({"widgetTree": {"classname": "Panel", "children": [{"classname": "Panel"}]}})", {""}},
      {"root of another class is read as a panel",
       R"({"widgetTree": {"classname": "Button", "options": {"width": 5}, "children": [
            {"classname": "Panel", "options": {"name": "a"}}]}})",
       {"a"}},
      {"values of the wrong type take the defaults",
       R"({"textures": "x", "texturesPng": 3, "animation": [], "widgetTree": {"classname": "Panel", "children": [
            {"classname": "ImageView", "options": {"name": 5, "x": "far", "fileNameData": {"path": 9}}},
            {"classname": "Label", "options": {"name": "l", "hAlignment": 99, "vAlignment": -4}}]}})",
       {"", "l"}},
      {"children that are not widgets", R"({"widgetTree": {"classname": "Panel", "children": [1, "two", null]}})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round overwrites the same file name. The expected keys differ between cases, so this
    // works because the text is read again on each load.
    VHLayerJson1x* layout = loadText("odd.json", c.json);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(keysOf(layout), c.keys);
    // Takes the layer off the scene so that layouts do not pile up from case to case. The pointer
    // is not used after this.
    layout->removeFromParent();
  }
  // Builds the wrong-type case once more to look at its label. The index counts from 0 in the
  // table above, so a case inserted before it must move this number too.
  VHLayerJson1x* layout = loadText("odd.json", cases[2].json);
  auto* label = layout->getSubLabel("l");
  ASSERT_NE(label, nullptr);
  // Alignment numbers out of range go to the nearest end: 99 becomes RIGHT, the last horizontal
  // value, and -4 becomes TOP, the first vertical one.
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
  EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
}

}  // namespace
