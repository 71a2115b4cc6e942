// Reading 2.x layouts: the registry in document order, replace and remove,
// the per-kind options on fixture nodes, and files that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "LogCapture.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scale9Sprite.h"
#include "engine/TMXTiledMap.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSpriteImageView.h"
#include "skeleton/Skin.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

// The number is stored in the pointer value itself and nothing is dereferenced, hence the step
// through intptr_t before narrowing to int.
int userTag(Node* node) { return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())); }

class LayoutReaderTest : public layouttest::LoadedLayoutFixture {
 protected:
  // The file is loaded again for each test, so a test may remove or replace nodes without
  // upsetting the others.
  const char* layoutFile() const override { return "main.json"; }
};

// Pre-order puts a parent ahead of its children, and a lookup by key answers the first match. The
// second of two equal keys is therefore reached by index: the list's two "item" nodes sit at 13
// and 14, which other tests here rely on. Adding or removing a node in the fixture ahead of them
// shifts those numbers.
TEST_F(LayoutReaderTest, RegistryIsInDocumentPreOrderWithDuplicatesKept) {
  std::vector<std::string> keys;
  for (int i = 0; i < layout->getSubNodeCount(); ++i) keys.push_back(layout->getSubKeyByIndex(i));
  // Unknown kinds, editor-only nodes and nodes that could not be built are
  // missing with their subtrees; a nested layout's nodes stay its own.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"hero", "hero", "panel", "label", "score", "frame", "inside", "photo", "play",
                                      "skel", "spark", "map", "list", "item", "item", "scroll", "pages", "nested"}));
  Node* parent = layout->getSubNodeByIndex(0);
  Node* child = layout->getSubNodeByIndex(1);
  EXPECT_EQ(layout->getSubNode("hero"), parent) << "a parent wins over its own child of the same name";
  EXPECT_EQ(child->getParent(), parent);
  EXPECT_STREQ(layout->getSubKeyByNode(child), "hero");
  EXPECT_EQ(layout->getSubNodeIndexByKey("Hero"), -1) << "keys compare case-sensitively";
  // The registry holds 18 entries, so -1 and 18 lie just outside the valid range 0 to 17 and both
  // answer null.
  EXPECT_EQ(layout->getSubNodeByIndex(-1), nullptr);
  EXPECT_EQ(layout->getSubNodeByIndex(layout->getSubNodeCount()), nullptr);
  EXPECT_EQ(layout->getSubNode("ghostChild"), nullptr);
  EXPECT_EQ(layout->getSubNode("root"), nullptr) << "the layer itself is not registered";
  EXPECT_EQ(layout->getName(), "root");

  VHLayerJson* nested = layout->getSubLayerJson("nested");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(layout->getSubNode("wheel"), nullptr);
  EXPECT_NE(nested->getSubNode("wheel"), nullptr);
}

// The count starts again under each parent: "label" and "score" get 10 and 20 although "hero" and
// "panel" already have those values one level up.
TEST_F(LayoutReaderTest, ChildrenTakeZOrdersInStepsOfTenCountingOnlyBuiltOnes) {
  EXPECT_EQ(layout->getSubNode("hero")->getLocalZOrder(), 10);
  EXPECT_EQ(layout->getSubNode("panel")->getLocalZOrder(), 20) << "the unknown node between does not count";
  EXPECT_EQ(layout->getSubNode("frame")->getLocalZOrder(), 30) << "the editor-only node does not count";
  EXPECT_EQ(layout->getSubNode("label")->getLocalZOrder(), 10);
  EXPECT_EQ(layout->getSubNode("score")->getLocalZOrder(), 20);
}

TEST_F(LayoutReaderTest, GeneralOptionsOnFixtureNodes) {
  // The checks are lambdas that capture this test's locals by reference, so they have to run
  // before it returns, as the loop at the end does. A failing ASSERT inside one leaves that lambda
  // alone, and the remaining cases are still checked.
  struct Case {
    const char* what;
    std::function<void()> check;
  };
  Node* hero = layout->getSubNode("hero");
  // Taken by index because the name "hero" leads to its parent at index 0.
  Node* inner = layout->getSubNodeByIndex(1);
  Node* panel = layout->getSubNode("panel");
  auto* heroSprite = layout->getSubSprite("hero");
  const std::vector<Case> cases = {
      {"position cut to two decimals", [&] { EXPECT_EQ(inner->getPosition(), Vec2(10.45f, -3.99f)); }},
      {"scale", [&] { EXPECT_EQ(Vec2(hero->getScaleX(), hero->getScaleY()), Vec2(2, 0.5f)); }},
      {"close skews become one",
       [&] {
         EXPECT_FLOAT_EQ(hero->getRotationSkewX(), 30);
         EXPECT_FLOAT_EQ(hero->getRotationSkewY(), 30);
       }},
      {"distinct skews stay, members in any case",
       [&] {
         // One degree between the two values is enough to keep them apart; compare the outer hero,
         // where both axes end up at exactly 30.
         EXPECT_FLOAT_EQ(inner->getRotationSkewX(), 30);
         EXPECT_FLOAT_EQ(inner->getRotationSkewY(), 31);
       }},
      {"rotation without skews is replaced by them",
       [&] { EXPECT_FLOAT_EQ(layout->getSubNode("frame")->getRotationSkewX(), 0); }},
      {"colour", [&] { EXPECT_EQ(hero->getColor(), Color3B(10, 20, 30)); }},
      {"anchor", [&] { EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.25f, 0.75f)); }},
      {"flips",
       [&] {
         ASSERT_NE(heroSprite, nullptr);
         EXPECT_TRUE(heroSprite->isFlippedX());
         EXPECT_FALSE(heroSprite->isFlippedY());
         EXPECT_TRUE(layout->getSubButton("play")->isFlippedY());
       }},
      {"visibility and alpha",
       [&] {
         EXPECT_FALSE(hero->isVisible());
         EXPECT_TRUE(inner->isVisible());
         EXPECT_EQ(hero->getOpacity(), 128);
       }},
      {"tag, and the action tag in the mixin or else the user data",
       [&] {
         // The node's tag and its action tag are separate numbers: hero has 5 for the first and 7
         // for the second. Where the mixin holds the action tag, the user data stays null, so
         // reading the tag from the wrong place would give nothing.
         EXPECT_EQ(hero->getTag(), 5);
         EXPECT_EQ(inner->getTag(), -1);
         EXPECT_EQ(VHBase::convertToVHBase(hero)->getAnimationActionTag(), 7);
         EXPECT_EQ(VHBase::convertToVHBase(inner)->getAnimationActionTag(), 0);
         EXPECT_EQ(hero->getUserData(), nullptr);
         EXPECT_EQ(userTag(layout->getSubNode("frame")), 13) << "a plain node keeps it in its user data";
       }},
      {"user string",
       [&] {
         EXPECT_EQ(VHBase::convertToVHBase(hero)->getUserString(), "prize");
         EXPECT_EQ(VHBase::convertToVHBase(inner)->getUserString(), "");
       }},
      {"panel placed by its anchor",
       [&] {
         EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
         EXPECT_EQ(panel->getContentSize(), Size(100, 50));
       }},
      {"cascading on every built node",
       [&] {
         EXPECT_TRUE(hero->isCascadeOpacityEnabled());
         EXPECT_TRUE(layout->getSubNode("label")->isCascadeColorEnabled());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check();
  }
}

TEST_F(LayoutReaderTest, EveryKindIsBuiltWithItsOptions) {
  VHLayer* panel = layout->getSubLayer("panel");
  ASSERT_NE(panel, nullptr);
  // The background hangs under the panel's protected node, so code walking the ordinary children
  // does not meet it. Its tag, 32020, is how it is found there.
  EXPECT_EQ(panel->getChildByTag(32020), nullptr) << "the background is no child";
  ASSERT_TRUE(panel->hasProtectedNode());
  auto* background = dynamic_cast<LayerColor*>(panel->getProtectedNode()->getChildByTag(32020));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getLocalZOrder(), 0);
  EXPECT_EQ(background->getColor(), Color3B(0, 0, 255));
  EXPECT_EQ(background->getOpacity(), 100);
  // This is the middle of the 100 x 50 panel: 100 / 2 = 50 and 50 / 2 = 25.
  EXPECT_EQ(background->getPosition(), Vec2(50, 25));

  Label* label = layout->getSubLabel("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Hi");
  EXPECT_EQ(label->getTextColor(), Color4B(1, 2, 3, 255));
  EXPECT_EQ(label->getColor(), Color3B::WHITE) << "a text label's colour is its text colour";
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
  EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);

  Label* score = layout->getSubLabel("score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getLabelType(), Label::LabelType::BMFONT);
  EXPECT_EQ(score->getString(), "42");

  Node* frame = layout->getSubNode("frame");
  EXPECT_EQ(layout->getSubSprite("frame"), nullptr) << "layout-only sprites are plain nodes";
  EXPECT_EQ(frame->getPosition(), Vec2(5, 6));
  // A layout-only node is still built and keeps its children, unlike an editor-only one, whose
  // whole subtree is left out.
  EXPECT_EQ(layout->getSubNode("inside")->getParent(), frame);

  VHSpriteImageView* photo = layout->getSubImageView("photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->getContentSize(), Size(40, 30));
  EXPECT_EQ(photo->getSpriteFileName(), "pics/blue.png");
  EXPECT_TRUE(photo->isScale9Enabled());
  // The fixture draws blue.png at 4 x 4, so a centre of 2 x 2 starting at (1, 1) leaves a border
  // one pixel wide on each side (1 + 2 + 1 = 4). The centre takes up the stretch to 40 x 30.
  EXPECT_EQ(photo->getCapInsets(), Rect(1, 1, 2, 2));
  ASSERT_NE(photo->getScale9Sprite(), nullptr);
  EXPECT_EQ(photo->getScale9Sprite()->getContentSize(), Size(40, 30)) << "the picture is stretched to the view";

  auto* skeleton = layout->getSubSkeleton("skel");
  ASSERT_NE(skeleton, nullptr);
  // Asserted before the name is read, because a skeleton without a skin would be a null
  // dereference on the next line.
  ASSERT_NE(skeleton->getSkeleton()->skin(), nullptr);
  EXPECT_EQ(skeleton->getSkeleton()->skin()->name(), "boy");
  EXPECT_NE(skeleton->getCurrent(0), nullptr) << "auto-play starts its animation";

  ParticleSystemQuad* spark = layout->getSubParticle("spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->getBlendFunc(), (BlendFunc{770, 1}));

  EXPECT_NE(layout->getSubTMXTiledMap("map"), nullptr);
  EXPECT_EQ(layout->getSubNode("noMap"), nullptr);
  // Direction member by kind, "Vertical" meaning vertical; only page views page.
  struct ScrollCase {
    const char* key;
    bool horizontal;
    bool paged;
  };
  for (const ScrollCase& c :
       {ScrollCase{"list", false, false}, ScrollCase{"scroll", false, false}, ScrollCase{"pages", true, true}}) {
    SCOPED_TRACE(c.key);
    VHScrollLayer* view = layout->getSubScrollLayer(c.key);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isHScrollbox(), c.horizontal);
    EXPECT_EQ(view->isPaged(), c.paged);
  }
  EXPECT_EQ(layout->getSubScrollLayer("list")->getItemCount(), 2) << "its children are its items";

  // A vertical list's first item sticking out 22 points above its top moves
  // every item down by 22.
  Node* list = layout->getSubNode("list");
  // Undoing the shift gives 98 + 22 = 120 and 38 + 22 = 60. Both items move by the same amount, so
  // the distance of 60 between them is kept.
  EXPECT_FLOAT_EQ(layout->getSubNodeByIndex(13)->getPositionY(), 98);
  EXPECT_FLOAT_EQ(layout->getSubNodeByIndex(14)->getPositionY(), 38);
  EXPECT_EQ(layout->getSubNodeByIndex(13)->getParent(), list);
}

// Each getter owns one bit, and the bits of those that answer are joined into one mask. Comparing
// masks checks both directions at once: a getter that should answer but gives null clears its bit,
// and one that answers for a foreign class sets an extra bit. For "play" the expected mask is 1 |
// 2 | 4 = 7, for "list" it is 8 | 16 = 24.
TEST_F(LayoutReaderTest, TypedGettersAnswerOnlyForTheirClass) {
  // Which getters answer for a key: a button is an image view and a sprite,
  // a scroll view and a nested layout are layers.
  constexpr unsigned kSprite = 1u << 0, kImageView = 1u << 1, kButton = 1u << 2, kLayer = 1u << 3, kScroll = 1u << 4,
                     kLayerJson = 1u << 5, kLabel = 1u << 6, kSkeleton = 1u << 7, kParticle = 1u << 8, kMap = 1u << 9;
  struct Case {
    const char* key;
    unsigned answers;
    // Tells whether getSubBase answers for the key. It is a separate column because the mixin does
    // not follow from the class bits: "skel" has it while "label", "spark" and "map" do not.
    bool mixin;
  };
  const Case cases[] = {
      {"hero", kSprite, true},
      {"photo", kSprite | kImageView, true},
      {"play", kSprite | kImageView | kButton, true},
      {"panel", kLayer, true},
      {"list", kLayer | kScroll, true},
      {"scroll", kLayer | kScroll, true},
      {"pages", kLayer | kScroll, true},
      {"nested", kLayer | kLayerJson, true},
      {"label", kLabel, false},
      {"score", kLabel, false},
      {"skel", kSkeleton, true},
      {"spark", kParticle, false},
      {"map", kMap, false},
      {"frame", 0, false},
      {"missing", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    unsigned answers = (layout->getSubSprite(c.key) ? kSprite : 0) | (layout->getSubImageView(c.key) ? kImageView : 0) |
                       (layout->getSubButton(c.key) ? kButton : 0) | (layout->getSubLayer(c.key) ? kLayer : 0) |
                       (layout->getSubScrollLayer(c.key) ? kScroll : 0) |
                       (layout->getSubLayerJson(c.key) ? kLayerJson : 0) | (layout->getSubLabel(c.key) ? kLabel : 0) |
                       (layout->getSubSkeleton(c.key) ? kSkeleton : 0) |
                       (layout->getSubParticle(c.key) ? kParticle : 0) | (layout->getSubTMXTiledMap(c.key) ? kMap : 0);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(layout->getSubBase(c.key) != nullptr, c.mixin);
  }
  // In the table "frame" and "missing" look the same, with no bits and no mixin. This line tells
  // them apart: the node exists, it just has none of the special classes.
  EXPECT_NE(layout->getSubNode("frame"), nullptr) << "the untyped getter answers for any class";
}

TEST_F(LayoutReaderTest, RemoveTakesTheFirstEntryAndItsNode) {
  Node* first = layout->getSubNodeByIndex(13);
  Node* second = layout->getSubNodeByIndex(14);
  // Removal takes the node from its parent and from the registry, so without this reference it
  // could be destroyed before getParent() is called on it.
  RefPtr<Node> keep(first);
  layout->removeSubNode("item");
  EXPECT_EQ(first->getParent(), nullptr);
  // With the first entry gone, the same key now reaches the second item, and the count falls from
  // 18 to 17. An unknown key, tried next, leaves the count alone.
  EXPECT_EQ(layout->getSubNode("item"), second);
  EXPECT_EQ(layout->getSubNodeCount(), 17);
  layout->removeSubNode("nothing");
  EXPECT_EQ(layout->getSubNodeCount(), 17);
}

// Parent, z-order, name and registry slot pass to the new node in both cases. Position and opacity
// pass only with the state copy: without it the new node keeps its own (1, 2) and 255, with it the
// node takes the old one's (50, 98) and 200.
TEST_F(LayoutReaderTest, ReplaceWithAndWithoutStateCopy) {
  struct Case {
    bool copyState;
    Vec2 position;
    uint8_t opacity;
  };
  for (const Case& c : {Case{false, Vec2(1, 2), 255}, Case{true, Vec2(50, 98), 200}}) {
    SCOPED_TRACE(c.copyState ? "with state" : "without state");
    Node* old = layout->getSubNode("item");
    // Set away from the 255 a new node has, so that a copied opacity can be told from an untouched
    // one.
    old->setOpacity(200);
    Node* parent = old->getParent();
    int z = old->getLocalZOrder();
    // Keeps the old node alive while it is out of the tree, since it is put back at the end of the
    // round.
    RefPtr<Node> oldKeep(old);
    Node* fresh = Node::create();
    fresh->setPosition(1, 2);
    layout->replaceSubNode("item", fresh, c.copyState);
    // The new node has to take over the old slot. Were it added at the end instead, the key would
    // find the list's other "item", now the first match.
    EXPECT_EQ(layout->getSubNode("item"), fresh);
    EXPECT_EQ(layout->getSubNodeIndexByKey("item"), 13);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(fresh->getParent(), parent);
    EXPECT_EQ(fresh->getLocalZOrder(), z);
    EXPECT_EQ(fresh->getName(), "item");
    EXPECT_EQ(fresh->getPosition(), c.position);
    EXPECT_EQ(fresh->getOpacity(), c.opacity);
    // Replacing with the node already there changes nothing.
    layout->replaceSubNode("item", fresh, true);
    EXPECT_EQ(fresh->getParent(), parent);
    // Put the file's item back for the next case.
    layout->replaceSubNode("item", old, false);
    // Done after the node is back in the list, so that the second round begins from the position
    // its expected value names.
    old->setPosition(50, 98);
  }
}

// The parent drops its hold on the node here, so the pointer can stay usable after the step only
// if the registry holds the node as well. The identity check is an ASSERT so that the label is not
// read when the registry answers something else.
TEST_F(LayoutReaderTest, ARegisteredNodeThatLeftTheTreeStaysValid) {
  Node* score = layout->getSubNode("score");
  score->removeFromParent();  // not through the registry
  step();
  ASSERT_EQ(layout->getSubNode("score"), score);
  EXPECT_EQ(layout->getSubLabel("score")->getString(), "42");
}

// Built on the fixture without a ready layout, because these tests name their own files and some
// of them are meant to fail, which the loaded fixture would report as a setup error.
class LayoutFilesTest : public LayoutFixture {};

TEST_F(LayoutFilesTest, UnreadableFilesGiveNullWithOneLogLine) {
  struct Case {
    const char* file;
    const char* logged;
  };
  for (const Case& c : {Case{"none.json", "not found"}, Case{"broken.json", "broken.json"}}) {
    SCOPED_TRACE(c.file);
    // Cleared in each round, or the line logged for the first file would be counted again for the
    // second and the size would be 2.
    platform::log::clearCapture();
    EXPECT_EQ(VHLayerJson::create(c.file), nullptr);
    EXPECT_EQ(platform::log::capturedWithTag("VHUtils").size(), 1u);
    EXPECT_TRUE(platform::log::contains("VHUtils", c.logged));
  }
}

TEST_F(LayoutFilesTest, ALayoutThatNestsItselfStopsAtTheFirstRepeat) {
  VHLayerJson2x* layout = load("loop.json");
  ASSERT_NE(layout, nullptr);
  VHLayerJson* again = layout->getSubLayerJson("again");
  ASSERT_NE(again, nullptr);
  // The repeated layout is cut off by leaving its layer empty, not by leaving it out: the outer
  // layout loads, "again" is present, and it has no nodes.
  EXPECT_EQ(again->getSubNodeCount(), 0);
  EXPECT_TRUE(platform::log::contains("VHUtils", "nests itself"));
}

// Image views and buttons keep the one nine-slice sprite a plain view has,
// whether a picture came (from either file member), failed or was never
// named, and the look and size of the options reach it.
TEST_F(LayoutFilesTest, EveryImageViewAndButtonKeepsOneNineSliceWithItsLook) {
  // The entries cover the ways a picture can turn out. "plain" and "bare" name none, "missing" and
  // "lost" name pics/none.png, which the fixture never writes, and "shown" and "play" name
  // pictures that exist. "both" fills both file members with different pictures to show which one
  // counts: the button ends up with blue.png, from NormalFileData.
  putFile("views.json", R"({"Content": {"Content": {"ObjectData": {"Name": "root", "ctype": "GameLayerObjectData",
    "Children": [
      {"Name": "plain", "ctype": "ImageViewObjectData", "Size": {"X": 20, "Y": 10}, "FlipX": true,
       "BlendFunc": {"Src": 770, "Dst": 1}},
      {"Name": "missing", "ctype": "ImageViewObjectData", "FileData": {"Path": "pics/none.png"}},
      {"Name": "shown", "ctype": "ImageViewObjectData", "FileData": {"Path": "pics/red.png"}, "FlipY": true},
      {"Name": "bare", "ctype": "ButtonObjectData", "FlipX": true, "BlendFunc": {"Src": 770, "Dst": 1},
       "Scale9Enable": true, "Scale9Width": 2, "Scale9Height": 2, "Size": {"X": 30, "Y": 12}},
      {"Name": "lost", "ctype": "ButtonObjectData", "NormalFileData": {"Path": "pics/none.png"}},
      {"Name": "play", "ctype": "ButtonObjectData", "NormalFileData": {"Path": "pics/blue.png"}, "FlipX": true,
       "BlendFunc": {"Src": 770, "Dst": 1}},
      {"Name": "both", "ctype": "ButtonObjectData", "FileData": {"Path": "pics/red.png"},
       "NormalFileData": {"Path": "pics/blue.png"}}
    ]}}}})");
  VHLayerJson2x* layout = load("views.json");
  ASSERT_NE(layout, nullptr);
  // The last three columns mirror FlipX, FlipY and BlendFunc in the text above. "plain" and "bare"
  // carry a flip and a blend without any picture, so the look must reach the nine-slice even when
  // no texture does.
  const struct {
    const char* key;
    const char* picture;  // null: no picture shown
    bool mirroredX, mirroredY, oneBlend;
  } cases[] = {
      {"plain", nullptr, true, false, true},          {"missing", nullptr, false, false, false},
      {"shown", "pics/red.png", false, true, false},  {"bare", nullptr, true, false, true},
      {"lost", nullptr, false, false, false},         {"play", "pics/blue.png", true, false, true},
      {"both", "pics/blue.png", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    VHSpriteImageView* view = layout->getSubImageView(c.key);
    ASSERT_NE(view, nullptr);
    Scale9Sprite* nine = view->getScale9Sprite();
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getParent(), view->getProtectedNode());
    int slices = 0;
    // Counted by class, so that a second nine-slice left behind when the picture was set would
    // show up as 2.
    for (Node* child : view->getProtectedNode()->getChildren()) slices += dynamic_cast<Scale9Sprite*>(child) ? 1 : 0;
    EXPECT_EQ(slices, 1);
    // Without a picture the nine-slice is still there but has no texture. The file name is
    // compared just for the entries that show one.
    EXPECT_EQ(nine->getTexture() != nullptr, c.picture != nullptr);
    if (c.picture) EXPECT_EQ(view->getSpriteFileName(), c.picture);
    // A flip reaches the nine-slice as a negative scale on that axis, so the sign is tested and
    // the size of the scale does not matter.
    EXPECT_EQ(nine->getScaleX() < 0, c.mirroredX);
    EXPECT_EQ(nine->getScaleY() < 0, c.mirroredY);
    EXPECT_EQ(nine->getBlendFunc().dst == 1u, c.oneBlend);
  }
  EXPECT_EQ(layout->getSubImageView("plain")->getContentSize(), Size(20, 10));
  VHSpriteImageView* bare = layout->getSubImageView("bare");
  EXPECT_TRUE(bare->getScale9Sprite()->isScale9Enabled());
  // The file gives a width and height of 2 for the insets and no origin, which is read as (0, 0).
  // Insets and the 30 x 12 size arrive although this button has no picture.
  EXPECT_EQ(bare->getScale9Sprite()->getCapInsets(), Rect(0, 0, 2, 2));
  EXPECT_EQ(bare->getScale9Sprite()->getContentSize(), Size(30, 12));
}

}  // namespace
