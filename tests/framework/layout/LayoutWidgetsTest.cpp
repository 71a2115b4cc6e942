// What the framework classes make of a layout: click targets from the file
// and from setSubNodeOnClick, driven by taps through the dispatcher; button
// titles and pictures; scroll, list and page views built from their children.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHScrollLayer.h"
#include "support/Input.h"

using namespace engine;

namespace {

// Loads two layouts of widgets and checks the objects built from them, both as they stand after
// loading and under simulated touches. The click and button tests share widgets.json; the scroll
// tests use scrolls.json. Click tests register recorder through setSubNodeOnClick, send taps with
// tapAt and compare the names gathered in clicked, which has to be cleared between cases. Scroll
// tests compare item positions and then drag a page view to see what moves with it.
const char* kTitleFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The tests use layout without loading it themselves; the base fixture does that with the name
// layoutFile returns.
class LayoutClickTest : public layouttest::LoadedLayoutFixture {
 protected:
  const char* layoutFile() const override { return "widgets.json"; }
  // Records the name of every node clicked.
  VHBase::TouchCallback recorder() {
    return [this](Node* node, VHTouchEvent*) { clicked.push_back(node->getName()); };
  }
  // Runs one frame after the tap, so the checks see the state that follows it.
  void tapAt(const Vec2& point) {
    carnival::test::tap(point);
    step();
  }

  std::vector<std::string> clicked;
};

TEST_F(LayoutClickTest, CallBackNameMakesASwallowingClickTargetWithoutFeedback) {
  for (const char* key : {"back", "front"}) {
    SCOPED_TRACE(key);
    VHBase* base = layout->getSubBase(key);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isClickAble()) << "any text, even empty, marks a click target";
    EXPECT_TRUE(base->isTouchSwallowsTouches());
    EXPECT_FALSE(base->getClickEffect());
    EXPECT_FALSE(base->getMoveEffect());
    EXPECT_FALSE(base->getEffectOpacityEnabled());
    EXPECT_TRUE(base->isCustomizeTouchRect());
    EXPECT_TRUE(base->isCustomizeTouchRectInNode());
    // The rect is in the node's own space, before scaling: "back" covers 40 by 40 on the stage,
    // yet its rect stays 4 by 4.
    EXPECT_EQ(base->getCustomizeTouchRect(), Rect(0, 0, 4, 4)) << "the picture's own rect";
  }
  VHBase* plain = layout->getSubBase("plain");
  EXPECT_FALSE(plain->isClickAble());
  EXPECT_TRUE(plain->getClickEffect()) << "a node without the member keeps the mixin's defaults";
  EXPECT_EQ(layout->getSubBase("front")->getUserString(), "door");
}

TEST_F(LayoutClickTest, SetSubNodeOnClickAnswersTapsThroughTheDispatcher) {
  // "back" covers (50..90)², "front" (60..100)² above it, "plain" (200..240, 50..90).
  struct Case {
    const char* what;
    bool frontSwallows;
    Vec2 tap;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"only the back", true, Vec2(55, 55), {"back"}},
      {"only the front", true, Vec2(95, 95), {"front"}},
      {"the front swallows the overlap", true, Vec2(70, 70), {"front"}},
      {"a front that lets through", false, Vec2(70, 70), {"back", "front"}},
      {"a node the file did not mark", true, Vec2(220, 70), {"plain"}},
      {"nothing there", true, Vec2(300, 290), {}},
  };
  // The overlap of "back" and "front" is 60..90 on both axes, so 55 hits just the back, 95 just
  // the front and 70 both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Registering again in each case must replace the earlier callback; if they piled up, a name
    // would appear more than once. The swallow flag varies for "front" alone, and std::string
    // makes the key comparison go by content, not by pointer.
    for (const char* key : {"back", "front", "plain"})
      ASSERT_NE(layout->setSubNodeOnClick(key, recorder(), 2, 0, key != std::string("front") || c.frontSwallows),
                nullptr);
    clicked.clear();
    tapAt(c.tap);
    // Sorting leaves the order of the calls out of the test: it asks who heard the tap, not who
    // came first.
    std::sort(clicked.begin(), clicked.end());
    EXPECT_EQ(clicked, c.clicked);
  }
  // An unknown key gives null, while a null callback is accepted and still returns the node found.
  EXPECT_EQ(layout->setSubNodeOnClick("none", recorder(), 1, 0, true), nullptr);
  EXPECT_EQ(layout->setSubNodeOnClick("ok", nullptr, 2, 0, true), layout->getSubBase("ok"));
}

TEST_F(LayoutClickTest, APriorityTakesOnANodeAlreadyOnStage) {
  // The layout runs: "back" and "front" listen in scene-graph order already.
  layout->setSubNodeOnClick("front", recorder(), 2, 0, true);
  struct Case {
    int backPriority;
    const char* heard;  // at the overlap, both swallowing
  };
  // Priority 0 means scene-graph order, where "front" lies on top. A negative value is served
  // before that order and a positive one after it, so "back" wins with -1 and -5 and loses with 3.
  // The return to 0 checks that a node can go back from a fixed priority to scene-graph order.
  const Case cases[] = {{0, "front"}, {-1, "back"}, {-5, "back"}, {0, "front"}, {3, "front"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backPriority);
    VHBase* back = layout->setSubNodeOnClick("back", recorder(), 2, c.backPriority, true);
    EXPECT_EQ(back->getTouchPriority(), c.backPriority);
    clicked.clear();
    tapAt(Vec2(70, 70));
    EXPECT_EQ(clicked, std::vector<std::string>{c.heard});
  }
}

TEST_F(LayoutClickTest, TheFileMarksOnlySwallowingWhenNobodyListens) {
  // "front" is a click target without a callback: it still takes the touch.
  layout->setSubNodeOnClick("back", recorder(), 2, 0, true);
  tapAt(Vec2(70, 70));
  EXPECT_TRUE(clicked.empty());
  // This tap lies outside "front" and proves that the callback on "back" works, so the silence
  // above comes from the front taking the touch.
  tapAt(Vec2(55, 55));
  EXPECT_EQ(clicked, std::vector<std::string>{"back"});
}

TEST_F(LayoutClickTest, FeedbackZeroAndOneSwitchTheEffectsOtherValuesKeepThem) {
  struct Case {
    const char* key;
    int feedback;
    bool effects;
  };
  // The order matters, as a 2 or a 7 shows whatever the row before it left. "front" starts with
  // effects off from the file, goes on with 1 and off with 0; "plain" starts with them on, and
  // after 0 the 7 keeps them off.
  const Case cases[] = {
      {"front", 2, false}, {"front", 1, true},  {"front", 0, false},
      {"plain", 2, true},  {"plain", 0, false}, {"plain", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.feedback));
    VHBase* base = layout->setSubNodeOnClick(c.key, recorder(), c.feedback, 0, false);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getClickEffect(), c.effects);
    EXPECT_EQ(base->getMoveEffect(), c.effects);
    EXPECT_EQ(base->getEffectOpacityEnabled(), c.effects);
    EXPECT_FALSE(base->isTouchSwallowsTouches());
  }
}

using LayoutButtonTest = LayoutClickTest;

// LayoutButtonTest is an alias of LayoutClickTest, so these tests run on widgets.json too.
TEST_F(LayoutButtonTest, TitlesTakeTextSizeColourAndFont) {
  struct Case {
    const char* key;
    std::string text;
    bool visible;
    std::string font;
    float size;
    Color3B colour;  // the label's colour without a font, its text colour with one
  };
  const Case cases[] = {
      {"ok", "OK", true, "", 20, Color3B(0, 0, 255)},
      {"go", "Go", true, kTitleFont, 30, Color3B(255, 0, 0)},
      {"silent", "", false, "", 14, Color3B::WHITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    VHButton* button = layout->getSubButton(c.key);
    ASSERT_NE(button, nullptr);
    Label* title = button->getTitleControl();
    ASSERT_NE(title, nullptr);
    // The title hangs in the button's protected node, so it does not turn up among the button's
    // ordinary children.
    EXPECT_EQ(title->getParent(), button->getProtectedNode());
    EXPECT_EQ(title->getString(), c.text);
    // A button with empty text still has a label, hidden, so the title can be used without a null
    // check.
    EXPECT_EQ(title->isVisible(), c.visible);
    EXPECT_EQ(title->getTTFConfig().fontFilePath, c.font);
    EXPECT_EQ(title->getPosition(), Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    // Size and colour live in different places for the two kinds of label: a system font keeps
    // them in its own size and the node colour, a font file in the TTF config and the text colour,
    // with alpha 255.
    if (c.font.empty()) {
      EXPECT_FLOAT_EQ(title->getSystemFontSize(), c.size);
      EXPECT_EQ(title->getColor(), c.colour);
    } else {
      EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, c.size);
      EXPECT_EQ(title->getTextColor(), Color4B(c.colour, 255));
    }
  }
}

TEST_F(LayoutButtonTest, PicturesStatesAndFeedback) {
  VHButton* ok = layout->getSubButton("ok");
  VHButton* go = layout->getSubButton("go");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(go, nullptr);
  // A new button supplies the expected defaults, so the test does not have to change when they do.
  RefPtr<VHButton> fresh(VHButton::create());
  EXPECT_EQ(ok->getClickEffect(), fresh->getClickEffect()) << "the same pressed picture keeps the feedback";
  EXPECT_EQ(ok->getEffectOpacityEnabled(), fresh->getEffectOpacityEnabled());
  EXPECT_FALSE(go->getClickEffect()) << "a pressed picture of its own replaces the feedback";
  EXPECT_FALSE(go->getEffectOpacityEnabled());

  EXPECT_EQ(go->getNormalFileName(), "pics/red.png");
  EXPECT_EQ(ok->getSpriteFileName(), "pics/red.png");
  EXPECT_EQ(go->getSpriteFileName(), "pics/blue.png") << "a disabled button shows its disabled picture";
  // A state picture is held as a marker and a suffix; here the suffix is the whole path.
  EXPECT_EQ(go->getSelectedMarker(), "|");
  EXPECT_EQ(go->getSelectedSuffix(), "pics/blue.png");
  EXPECT_EQ(go->getDisabledMarker(), "|");
  EXPECT_EQ(go->getDisabledSuffix(), "pics/blue.png");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(go->isEnabled());
  // "ok" shows the contrast: it takes its 4 by 4 size from the picture, while "go" keeps 40 by 20
  // after its pictures are set.
  EXPECT_EQ(go->getContentSize(), Size(40, 20)) << "the file's size outlasts the picture";
  EXPECT_EQ(ok->getContentSize(), Size(4, 4));
  EXPECT_TRUE(go->isFlippedX()) << "the flip outlasts the picture";
}

// Has its own layout file with three views: "pages", "list" and "roll".
class LayoutScrollTest : public layouttest::LoadedLayoutFixture {
 protected:
  const char* layoutFile() const override { return "scrolls.json"; }
  // A background's place in the world (protected contents are drawn in
  // their owner's space).
  static Vec2 worldOfBackground(VHScrollLayer* view, Node* background) {
    return view->convertToWorldSpace(background->getPosition());
  }
};

TEST_F(LayoutScrollTest, ViewsTakeTheirChildrenAsItemsInContentOrder) {
  struct Case {
    const char* key;
    bool horizontal;
    bool paged;
    bool clips;
    std::vector<Vec2> items;  // item positions, in item order
  };
  const Case cases[] = {
      // A page view reads "DirectionType", not the scroll view's member.
      {"pages", true, true, true, {Vec2(0, 0), Vec2(100, 0), Vec2(200, 0)}},
      // The first row stuck out 30 above the top: all rows moved down.
      {"list", false, false, false, {Vec2(0, 30), Vec2(0, 0), Vec2(0, -30)}},
      {"roll", true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    VHScrollLayer* view = layout->getSubScrollLayer(c.key);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isHScrollbox(), c.horizontal);
    EXPECT_EQ(view->isPaged(), c.paged);
    EXPECT_EQ(view->isClipAreaEnabled(), c.clips);
    // Must be fatal, because the loop below indexes c.items by the view's own count. "roll" has no
    // items, so its loop does not run.
    ASSERT_EQ(view->getItemCount(), static_cast<int>(c.items.size()));
    for (int i = 0; i < view->getItemCount(); ++i) {
      Node* node = view->getItem(i)->getContentNode();
      // Items are direct children of the view, with no container node between them.
      EXPECT_EQ(node->getParent(), view);
      EXPECT_EQ(node->getPosition(), c.items[i]) << "item " << i;
      EXPECT_NE(layout->getSubKeyByNode(node), nullptr) << "items stay registered";
    }
  }
}

TEST_F(LayoutScrollTest, BackgroundsStayInTheProtectedNodeWhileThePagesTurn) {
  VHScrollLayer* pages = layout->getSubScrollLayer("pages");
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(pages->hasProtectedNode());
  auto* green = dynamic_cast<LayerColor*>(pages->getProtectedNode()->getChildByTag(VHScrollLayer::kFixedBackgroundTag));
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->getColor(), Color3B(0, 255, 0));
  // The background must not be reachable as an ordinary child, or it would count as scrolled
  // content.
  EXPECT_EQ(pages->getChildByTag(VHScrollLayer::kFixedBackgroundTag) == green, false);
  EXPECT_EQ(worldOfBackground(pages, green), Vec2(50, 25));

  // A drag of 120 to the left turns one page.
  carnival::test::drag(1, Vec2(90, 25), Vec2(-30, 25), 6, [this] { step(); });
  // Leaves time for the turn to settle: the drag covers 120, but the view comes to rest at exactly
  // one page, 100.
  advance(1);
  EXPECT_FLOAT_EQ(pages->getCurrentPage(), 1);
  // The view node itself moves by a page width, so the background keeps world x 50 only because
  // its position inside the view shifts the other way.
  EXPECT_FLOAT_EQ(pages->getPositionX(), -100);
  EXPECT_EQ(worldOfBackground(pages, green), Vec2(50, 25)) << "the background did not scroll";

  VHScrollLayer* roll = layout->getSubScrollLayer("roll");
  // Checked before the node is used, so a missing protected node ends the test here. "roll" has a
  // background although it has no items.
  ASSERT_TRUE(roll->hasProtectedNode());
  auto* picture = dynamic_cast<Sprite*>(roll->getProtectedNode()->getChildByTag(VHScrollLayer::kFixedBackgroundTag));
  ASSERT_NE(picture, nullptr) << "a picture background is a plain sprite";
  EXPECT_EQ(picture->getPosition(), Vec2(40, 20));
}

}  // namespace
