/*
 * Builds menus on a running scene, sends simulated touches through the input helpers and checks
 * which item callbacks run. Items made by the fixture push their name onto a shared list, so a
 * test acts first and then compares that list with the names it expects. The cases cover hit
 * testing, sliding off an item, disabled, hidden and detached menus, and a callback that removes
 * its own menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"
#include "engine/Scene.h"
#include "support/Input.h"

using namespace engine;

namespace carnival::test {
namespace {

class MenuTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    stage = runScene(Scene::create());
  }
  // A text item of 100 × 20 around `at` in the menu, logging its taps.
  MenuItemLabel* item(const std::string& name, const Vec2& at) {
    Label* text = Label::createWithSystemFont(name, "", 14, Size(100, 20), TextHAlignment::CENTER);
    EXPECT_EQ(text->getContentSize(), Size(100, 20));
    MenuItemLabel* i = MenuItemLabel::create(text, [this, name](Ref*) { taps.push_back(name); });
    i->setPosition(at);
    return i;
  }
  Scene* stage = nullptr;
  std::vector<std::string> taps;
};

TEST_F(MenuTest, TapsReachTheItemUnderTheFinger) {
  // Item positions are relative to the menu and mark the item's centre. With the menu at (200,
  // 200), "first" covers y 220 to 240 and "second" y 190 to 210, both x 150 to 250, so a tap at y
  // 215 falls in the gap.
  Menu* menu = Menu::createWithArray({item("first", Vec2(0, 30)), item("second", Vec2(0, 0))});
  menu->setPosition(200, 200);
  stage->addChild(menu);
  struct Case {
    const char* what;
    Vec2 at;
    std::vector<std::string> taps;
  };
  const Case cases[] = {
      {"first", {200, 230}, {"first"}},
      {"second's edge", {249, 191}, {"second"}},
      {"between the items", {200, 215}, {}},
      {"beside the menu", {400, 200}, {}},
  };
  for (const Case& c : cases) {
    // The list is shared by the cases, so it is emptied before the next tap.
    taps.clear();
    tap(c.at);
    EXPECT_EQ(taps, c.taps) << c.what;
  }
}

TEST_F(MenuTest, SlidingOffTheItemCancelsTheTap) {
  MenuItemLabel* only = item("only", Vec2(100, 100));
  stage->addChild(Menu::createWithArray({only}));
  press(0, Vec2(100, 100));
  EXPECT_TRUE(only->isSelected());
  EXPECT_FLOAT_EQ(only->getScale(), MenuItemLabel::kSelectedScale);
  // Leaving the item while pressed deselects it and restores its scale, so the later release has
  // no selected item to activate.
  move(0, Vec2(300, 300));
  EXPECT_FALSE(only->isSelected());
  EXPECT_FLOAT_EQ(only->getScale(), 1);
  release(0);
  EXPECT_TRUE(taps.empty());
}

TEST_F(MenuTest, DisabledItemsHiddenMenusAndOffStageMenusIgnoreTaps) {
  MenuItemLabel* off = item("off", Vec2(100, 100));
  Menu* menu = Menu::createWithArray({off});
  stage->addChild(menu);
  off->setEnabled(false);
  EXPECT_EQ(off->getColor(), off->getDisabledColor());
  tap(Vec2(100, 100));
  off->setEnabled(true);
  EXPECT_EQ(off->getColor(), Color3B::WHITE);
  menu->setVisible(false);
  tap(Vec2(100, 100));
  menu->setVisible(true);
  menu->removeFromParentAndCleanup(false);
  // This reference keeps the menu alive while it has no parent, so the same object can go back on
  // stage below.
  RefPtr<Menu> keep(menu);
  tap(Vec2(100, 100));
  EXPECT_TRUE(taps.empty());
  // The final tap shows the item still works. Exactly one entry also proves that none of the
  // earlier taps arrived late.
  stage->addChild(menu);
  tap(Vec2(100, 100));
  EXPECT_EQ(taps, std::vector<std::string>{"off"});
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
  // Declared before the lambda, which captures it by reference and reads it only when the tap
  // comes, after the assignment.
  Menu* menu = nullptr;
  Node* text = Node::create();
  text->setContentSize(Size(50, 50));
  int calls = 0;
  menu = Menu::createWithArray({MenuItemLabel::create(text, [&](Ref*) {
    ++calls;
    menu->removeFromParent();
  })});
  stage->addChild(menu);
  step(1);  // the pool lets go of the menu: only the stage holds it now
  // The callback drops the stage's reference, the last one, while the touch is still being handled
  // inside the menu, so the engine must hold on to the menu until that handling ends.
  tap(Vec2(0, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stage->getChildrenCount(), 0u);
  tap(Vec2(0, 0));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace carnival::test
