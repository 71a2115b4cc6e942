#pragma once
// A toolbar with a main button that opens and closes the menu: opening flies
// the row buttons out sideways and the column buttons up or down; closing
// flies them back into the main button and hides them, except fixed
// buttons, which settle in a short line beside it. Each line flies away from
// the screen edge the main button is closer to (a main button in the right
// half opens its row to the left, one in the upper half its column
// downwards). While open, the main button shows its "_opened" picture.
//
// With auto close on, a touch anywhere outside the buttons closes an open
// menu and reports a click of the main button; the touch itself goes on to
// whatever lies below. Every button click, the main button's included, goes
// to the toolbar's click callback. The back key presses the menu's 3103,
// 3105 or 3104 button even while the menu is closed and it is hidden.
//
// Ownership as for QBToolbar; the open and close callbacks are held by value
// and may change the menu. Button moves run under action tag 9681.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "framework/widgets/QBToolbar.h"

class QBPopupMenu : public QBToolbar {
 public:
  using MenuCallback = std::function<void()>;

  static constexpr int kDefaultMainButtonTag = 3101;
  static constexpr int kMoveActionTag = 9681;
  static constexpr float kMoveDuration = 0.2f;
  // A button removed from an open menu leaves after its close move.
  static constexpr float kRemoveDelay = 0.5f;

  static QBPopupMenu* create(const ClickCallback& onClick);

  QBPopupMenu();
  ~QBPopupMenu() override;

  void onEnter() override;
  // The main button toggles the menu; then the toolbar's click handling.
  void onMenuButtonClick(engine::Node* node, VHTouchEvent* event) override;
  using QBToolbar::init;
  bool init(const ClickCallback& onClick) override;

  // Adds the main button and takes its scaled size as the step of the lines.
  VHButton* setMainButton(const char* file, float x, float y, int tag = kDefaultMainButtonTag, float scale = 1.0f,
                          const char* marker = nullptr, const char* suffix = nullptr, int zOrder = 0,
                          int touchPriority = 0);
  // Another button becomes the main button; both lines are placed around it
  // at once.
  void setMainButtonTag(int tag);
  int getMainButtonTag() const { return m_mainTag; }
  VHButton* getMainButton() const { return getButtonByTag(m_mainTag); }

  VHButton* addHorizontalButton(const char* file, int tag, float scale = 1.0f, const char* marker = nullptr,
                                const char* suffix = nullptr, int touchPriority = 0);
  VHButton* addVerticalButton(const char* file, int tag, float scale = 1.0f, const char* marker = nullptr,
                              const char* suffix = nullptr, int touchPriority = 0);
  VHButton* addFixedHorizontalButton(const char* file, int tag, float scale = 1.0f, const char* marker = nullptr,
                                     const char* suffix = nullptr, int touchPriority = 0);
  VHButton* addFixedVerticalButton(const char* file, int tag, float scale = 1.0f, const char* marker = nullptr,
                                   const char* suffix = nullptr, int touchPriority = 0);
  // addFixedVerticalButton; `unused` plays no part.
  VHButton* setVerticalMoreGameButton(const char* file, int tag, float scale, const char* marker, const char* suffix,
                                      int unused, int touchPriority);
  // Replace a line's tags and place it at once (closed).
  void setHorizontalButtonTags(const std::vector<int>& tags);
  void setVerticalButtonTags(const std::vector<int>& tags);
  size_t getHorizontalButtonCount() const { return m_rowTags.size(); }
  size_t getVerticalButtonCount() const { return m_columnTags.size(); }
  // First index of the tag, -1 when absent.
  static int getTagIndex(const std::vector<int>& list, int tag);

  // `report`: also the toolbar's click handling for the main button.
  void openMenu(bool report);
  // Animated unless `immediate`; a closed menu closes again only when
  // immediate.
  void closeMenu(bool report, bool immediate);
  void toggleMenu(bool report);
  bool isOpened() const { return m_opened; }
  void refreshMainItem();
  // Closes an open menu first (the button leaves 0.5 s later); the tag
  // leaves all four lists at once.
  void removeItem(int tag);

  void setButtonSpace(int space) { m_buttonSpace = space; }
  int getButtonSpace() const { return m_buttonSpace; }
  void setAutoCloseMenu(bool on) { m_autoClose = on; }
  bool isAutoCloseMenu() const { return m_autoClose; }
  // Open: at the start, before the buttons move. Close: after the moves
  // started, before the main button's picture changes.
  void setOpenMenuCallBack(const MenuCallback& callback) { m_onOpen = callback; }
  void setCloseMenuCallBack(const MenuCallback& callback) { m_onClose = callback; }

  void _openMenu();
  void _closeMenu(bool animated);
  // One line out from the main button by `step` per existing button.
  void openMenu(const std::vector<int>& list, const engine::Vec2& step, bool immediate);
  // One line back: plain buttons into the main button, fixed ones beside it.
  void closeMenu(const std::vector<int>& list, bool immediate);

 private:
  // The steps of the row and the column, away from the nearer edges.
  engine::Vec2 rowStep() const;
  engine::Vec2 columnStep() const;
  void reportMainClick();

  int m_mainTag = kDefaultMainButtonTag;
  MenuCallback m_onOpen;
  MenuCallback m_onClose;
  engine::Size m_mainSize;
  std::vector<int> m_rowTags;
  std::vector<int> m_columnTags;
  std::vector<int> m_fixedRowTags;
  std::vector<int> m_fixedColumnTags;
  bool m_opened = false;
  int m_buttonSpace = 10;
  bool m_autoClose = false;
};
