/*
 * Builds a grid of scene names inside a modal dialog and routes taps from it. show makes the menu,
 * whose init lays out title, items and "Back", then wraps it in a dialog on the running scene. The
 * item handler leaves through the loading scene, while the back handler closes the dialog found as
 * the menu's parent.
 */
#include "app/TestGameMenu.h"

#include "bridge/VHLog.h"

#ifdef DEBUG_APP

#include <vector>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"
#include "engine/Scene.h"
#include "framework/widgets/QBModalDialog.h"

bool TestGameMenu::isCompiledIn() { return true; }

void TestGameMenu::show() {
  TestGameMenu* menu = engine::createObject<TestGameMenu>();
  QBModalDialog* dialog = menu ? QBModalDialog::create(menu, true) : nullptr;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!dialog || !running) {
    vhlog::warn("TestGameMenu: cannot show the menu");
    return;
  }
  running->addChild(dialog);
  dialog->show(QBModalDialogAnimationBackOut);
}

bool TestGameMenu::init() {
  if (!VHLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Centres a block 420 high, which equals seven rows of 60, enough for 25 games in four columns.
  // In a window 768 high, top is 594.
  const float top = win.height - (win.height - 420) * 0.5f;
  // The four columns span 1000; the extra 125 is half a column step.
  const float left = (win.width - 1000) * 0.5f + 125;

  if (engine::Label* title = engine::Label::createWithSystemFont("Test Menu", kFont, kTitleFontSize)) {
    title->setPosition(win.width * 0.5f, top + 100);
    addChild(title);
  }
  std::vector<engine::MenuItem*> items;
  float lastY = top;
  for (int i = 1; i <= kGames; ++i) {
    const GameNumber game = static_cast<GameNumber>(i);
    engine::Label* label = engine::Label::createWithSystemFont(Common::getGameName(game), kFont, kItemFontSize);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(
        label, [this, game](engine::Ref* sender) { onMenuItemClick(dynamic_cast<engine::Node*>(sender), game); });
    // The cell stays empty, because positions follow the game number and not the count of items
    // made.
    if (!item) continue;
    // Integer division gives the row and the remainder the column: game 6 lands in row 1, column
    // 1, at (left + 250, top - 60).
    lastY = top - static_cast<float>((i - 1) / 4) * kRowStep;
    item->setPosition(left + static_cast<float>((i - 1) % 4) * kColumnStep, lastY);
    items.push_back(item);
  }
  engine::MenuItemLabel* back = engine::MenuItemLabel::create(
      engine::Label::createWithSystemFont("Back", kFont, kItemFontSize),
      [this](engine::Ref* sender) { onMenuItemBackClick(dynamic_cast<engine::Node*>(sender)); });
  if (back) {
    back->setPosition(win.width * 0.5f, lastY - 100);
    items.push_back(back);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (!menu) return false;
  // The items were placed in window coordinates, so the menu itself must sit at the origin.
  menu->setPosition(0, 0);
  addChild(menu);
  return true;
}

void TestGameMenu::onMenuItemClick(engine::Node*, GameNumber game) {
  // A number without a registration does nothing, and the dialog stays open.
  if (PLoader::getLoader(game)) Loading::gotoScene(game);
}

void TestGameMenu::onMenuItemBackClick(engine::Node*) {
  if (auto* dialog = dynamic_cast<QBModalDialog*>(getParent())) dialog->close(-1);
}

#else

bool TestGameMenu::isCompiledIn() { return false; }

void TestGameMenu::show() { vhlog::warn("TestGameMenu: not in this build (DEBUG_APP is not set)"); }

#endif
