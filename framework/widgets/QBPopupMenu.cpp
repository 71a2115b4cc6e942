/*
 * Moves a menu's buttons between their open and closed places around a main button. The two lines
 * are lists of tags; a move looks its button up by tag and works out the place from the main
 * button's current position. _openMenu and _closeMenu set the state, run the menu's callback and
 * hand both lines to the list versions of openMenu and closeMenu, which only move buttons. The
 * layout setters and onEnter use the list version directly and so run no callback.
 */
#include "framework/widgets/QBPopupMenu.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "framework/core/VHButton.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {
void eraseFirst(std::vector<int>& list, int tag) {
  auto it = std::find(list.begin(), list.end(), tag);
  if (it != list.end()) list.erase(it);
}

// The main button's place in the window, to pick the lines' directions.
Vec2 worldPositionOf(Node* node) {
  Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

QBPopupMenu* QBPopupMenu::create(const ClickCallback& onClick) { return engine::createObject<QBPopupMenu>(onClick); }

QBPopupMenu::QBPopupMenu() { setInvisibleBackKey(true); }
QBPopupMenu::~QBPopupMenu() = default;

bool QBPopupMenu::init(const ClickCallback& onClick) {
  if (!QBToolbar::init(onClick)) return false;
  // The layer never takes a touch: it only looks at every touch the buttons
  // (in front, swallowing) leave, and lets it go on.
  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(false);
  engine::Size win = engine::Director::getInstance()->getWinSize();
  setCustomizeTouchRect(engine::Rect(0, 0, win.width, win.height), false);
  setOnTouchAble([this](Node*, VHTouchEvent*) {
    if (m_autoClose) closeMenu(true, false);
    return false;
  });
  return true;
}

// The size is measured after scaling: a picture 100 wide at scale 0.8, with the default space of
// 10, gives a row step of 90. When addButton returns null, the earlier size stays.
VHButton* QBPopupMenu::setMainButton(const char* file, float x, float y, int tag, float scale, const char* marker,
                                     const char* suffix, int zOrder, int touchPriority) {
  m_mainTag = tag;
  VHButton* button = addButton(file, x, y, tag, scale, marker, suffix, zOrder, touchPriority);
  if (button)
    m_mainSize = engine::Size(button->getContentSize().width * button->getScaleX(),
                              button->getContentSize().height * button->getScaleY());
  return button;
}

void QBPopupMenu::setMainButtonTag(int tag) {
  m_mainTag = tag;
  closeMenu(m_rowTags, true);
  closeMenu(m_columnTags, true);
}

VHButton* QBPopupMenu::addHorizontalButton(const char* file, int tag, float scale, const char* marker,
                                           const char* suffix, int touchPriority) {
  // Listed even if addButton returns null, since the moves skip a tag without a button. The
  // position (0, 0) passed below is replaced when the line is next laid out.
  m_rowTags.push_back(tag);
  return addButton(file, 0, 0, tag, scale, marker, suffix, 0, touchPriority);
}

VHButton* QBPopupMenu::addVerticalButton(const char* file, int tag, float scale, const char* marker, const char* suffix,
                                         int touchPriority) {
  m_columnTags.push_back(tag);
  return addButton(file, 0, 0, tag, scale, marker, suffix, 0, touchPriority);
}

VHButton* QBPopupMenu::addFixedHorizontalButton(const char* file, int tag, float scale, const char* marker,
                                                const char* suffix, int touchPriority) {
  // A fixed tag is in two lists: the row list gives its place while open, this one its place while
  // closed.
  m_fixedRowTags.push_back(tag);
  return addHorizontalButton(file, tag, scale, marker, suffix, touchPriority);
}

VHButton* QBPopupMenu::addFixedVerticalButton(const char* file, int tag, float scale, const char* marker,
                                              const char* suffix, int touchPriority) {
  m_fixedColumnTags.push_back(tag);
  return addVerticalButton(file, tag, scale, marker, suffix, touchPriority);
}

VHButton* QBPopupMenu::setVerticalMoreGameButton(const char* file, int tag, float scale, const char* marker,
                                                 const char* suffix, int, int touchPriority) {
  return addFixedVerticalButton(file, tag, scale, marker, suffix, touchPriority);
}

void QBPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
  m_rowTags = tags;
  closeMenu(m_rowTags, true);
}

void QBPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
  m_columnTags = tags;
  // Passes the member, not the argument, which closeMenu would lay out as a row.
  closeMenu(m_columnTags, true);
}

int QBPopupMenu::getTagIndex(const std::vector<int>& list, int tag) {
  auto it = std::find(list.begin(), list.end(), tag);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// With a step width of 90 in a window 1000 wide, a main button at x = 700 gives (-90, 0); at
// exactly 500 the row still runs to the right.
Vec2 QBPopupMenu::rowStep() const {
  Vec2 step(m_buttonSpace + m_mainSize.width, 0);
  VHButton* main = getMainButton();
  if (main && worldPositionOf(main).x > engine::Director::getInstance()->getWinSize().width / 2) step = -step;
  return step;
}

Vec2 QBPopupMenu::columnStep() const {
  Vec2 step(0, m_buttonSpace + m_mainSize.height);
  VHButton* main = getMainButton();
  if (main && worldPositionOf(main).y > engine::Director::getInstance()->getWinSize().height / 2) step = -step;
  return step;
}

// Names the toolbar's version because the override in this class would toggle the menu again.
void QBPopupMenu::reportMainClick() {
  if (VHButton* main = getMainButton()) QBToolbar::onMenuButtonClick(main, nullptr);
}

void QBPopupMenu::openMenu(bool report) {
  if (m_opened) return;
  RefPtr<Node> keep(this);
  _openMenu();
  if (report) reportMainClick();
}

void QBPopupMenu::closeMenu(bool report, bool immediate) {
  if (!immediate && !m_opened) return;
  RefPtr<Node> keep(this);
  _closeMenu(!immediate);
  if (report) reportMainClick();
}

void QBPopupMenu::toggleMenu(bool report) {
  RefPtr<Node> keep(this);
  if (m_opened)
    _closeMenu(true);
  else
    _openMenu();
  if (report) reportMainClick();
}

void QBPopupMenu::_openMenu() {
  if (m_opened || !getMainButton()) return;
  m_opened = true;
  if (m_onOpen) {
    // Copied because the callback may set another one and so destroy the function that is running.
    // The lines move afterwards, so buttons added by the callback join this opening.
    MenuCallback callback = m_onOpen;
    callback();
  }
  openMenu(m_rowTags, rowStep(), false);
  openMenu(m_columnTags, columnStep(), false);
  refreshMainItem();
}

// Does not test the state: an immediate close of a closed menu still places the lines and runs the
// close callback.
void QBPopupMenu::_closeMenu(bool animated) {
  m_opened = false;
  closeMenu(m_rowTags, !animated);
  closeMenu(m_columnTags, !animated);
  if (m_onClose) {
    MenuCallback callback = m_onClose;
    callback();
  }
  refreshMainItem();
}

// With the main button at (100, 50) and a step of (90, 0), the buttons go to (190, 50), (280, 50)
// and so on. A tag without a button takes no place, so it leaves no gap.
void QBPopupMenu::openMenu(const std::vector<int>& list, const Vec2& step, bool immediate) {
  VHButton* main = getMainButton();
  if (!main) return;
  Vec2 p = main->getPosition();
  for (int tag : std::vector<int>(list)) {
    VHButton* button = getButtonByTag(tag);
    if (!button) continue;
    p += step;
    if (immediate) {
      button->setVisible(true);
      button->setPosition(p);
      continue;
    }
    // An unfinished closing move ends in a Hide; left running, it would hide the button again
    // after the menu opened.
    button->stopActionByTag(kMoveActionTag);
    auto* move = engine::Sequence::create(engine::Show::create(),
                                          engine::EaseBackOut::create(engine::MoveTo::create(kMoveDuration, p)));
    move->setTag(kMoveActionTag);
    button->runAction(move);
  }
}

void QBPopupMenu::closeMenu(const std::vector<int>& list, bool immediate) {
  VHButton* main = getMainButton();
  if (!main) return;
  // Compares addresses, not contents: a list other than m_columnTags itself counts as a row.
  bool column = &list == &m_columnTags;
  const std::vector<int>& fixed = column ? m_fixedColumnTags : m_fixedRowTags;
  Vec2 step = column ? columnStep() : rowStep();
  Vec2 home = main->getPosition();
  std::vector<int> tags(list);  // the moves below may not change it, but a caller's list might
  for (size_t i = 0; i < tags.size(); ++i) {
    VHButton* button = getButtonByTag(tags[i]);
    if (!button) continue;
    int k = getTagIndex(fixed, tags[i]);
    // The index counts within the fixed list only: with the main button at (100, 50) and a step of
    // (90, 0), the second fixed button (k = 1) rests at (280, 50), wherever it stands in the row
    // list.
    Vec2 slot = k == -1 ? home : home + step * static_cast<float>(k + 1);
    if (immediate) {
      if (k == -1) button->setVisible(false);
      button->setPosition(slot);
      // Resting buttons lie behind the main button, later ones further back.
      button->setLocalZOrder(main->getLocalZOrder() - static_cast<int>(i + 1));
      continue;
    }
    button->stopActionByTag(kMoveActionTag);
    engine::Action* move = k == -1 ? static_cast<engine::Action*>(engine::Sequence::create(
                                         engine::MoveTo::create(kMoveDuration, slot), engine::Hide::create()))
                                   : engine::MoveTo::create(kMoveDuration, slot);
    move->setTag(kMoveActionTag);
    button->runAction(move);
  }
}

void QBPopupMenu::refreshMainItem() {
  VHButton* main = getMainButton();
  if (!main) return;
  if (m_opened)
    main->loadSpriteTextureAddSuffix("_", "opened", false);
  else
    main->loadSpriteTextureRemoveSuffix("_", false);
}

void QBPopupMenu::removeItem(int tag) {
  VHButton* button = getButtonByTag(tag);
  if (!button) return;
  RefPtr<Node> keep(this);
  if (m_opened) {
    // Runs while the tag is still listed, so this button flies back with the others; the 0.2 s
    // move ends before the removal at 0.5 s.
    closeMenu(true, false);
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRemoveDelay), engine::RemoveSelf::create(true)));
  } else {
    button->removeFromParentAndCleanup(true);
  }
  eraseFirst(m_rowTags, tag);
  eraseFirst(m_columnTags, tag);
  eraseFirst(m_fixedRowTags, tag);
  eraseFirst(m_fixedColumnTags, tag);
}

void QBPopupMenu::onMenuButtonClick(Node* node, VHTouchEvent* event) {
  if (!node) return;
  RefPtr<Node> keep(this);
  // Toggled first, so the click callback sees the new state; passing false keeps it from getting
  // the same click twice.
  if (node->getTag() == m_mainTag) toggleMenu(false);
  QBToolbar::onMenuButtonClick(node, event);
}

// The lines are placed here because their directions depend on where the main button stands in the
// window, which its parents in the scene help to decide.
void QBPopupMenu::onEnter() {
  QBToolbar::onEnter();
  closeMenu(m_rowTags, true);
  closeMenu(m_columnTags, true);
}
