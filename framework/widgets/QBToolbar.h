#pragma once
// A layer of buttons that report their clicks to one callback, and the owner
// of the two device keys.
//
// The back key (code 6) presses the toolbar's button with tag 3103, else
// 3105, else 3104 (the buttons that leave the current view), and runs the
// back-key callback. The menu key (code 18) asks the Java side to exit
// (action 16). Button 3102 is the music switch: it mutes or unmutes music
// and effects together and shows the matching picture.
//
// Every toolbar in the running scene hears each key press, front-most first
// (the keyboard listener has the toolbar's scene-graph priority). The
// press times are class-wide, so the first toolbar that acts on a press
// blocks every other one for 800 ms: one press, one action. A toolbar that
// ignores a press (hidden, or with nothing to do) leaves the times alone.
//
// Ownership: buttons are children of the toolbar; callbacks are held by
// value and may remove the toolbar (it is kept alive for the call). The
// keyboard listener belongs to the dispatcher and goes with the toolbar.
// Engine thread only; the statics are plain values.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/EventDispatcher.h"
#include "framework/core/VHLayer.h"

class VHButton;

class QBToolbar : public VHLayer {
 public:
  using ClickCallback = VHBase::TouchCallback;
  using BackKeyCallback = std::function<void()>;

  // Tags with a meaning to every toolbar.
  static constexpr int kMusicButtonTag = 3102;
  static constexpr int kCloseButtonTag = 3103;
  static constexpr int kBackButtonTag = 3104;
  static constexpr int kHomeButtonTag = 3105;
  // A press is acted on only when more than this has passed since the last.
  static constexpr int64_t kKeyIntervalMs = 800;

  static constexpr const char* kMusicOnDefault = "button/music_def_on.png";
  static constexpr const char* kMusicOffDefault = "button/music_def_off.png";

  // Null when the layer cannot initialise.
  static QBToolbar* create(const ClickCallback& onClick);
  // A toolbar without buttons whose back key runs `onBack`.
  static QBToolbar* createBackKey(const BackKeyCallback& onBack);

  QBToolbar();
  ~QBToolbar() override;

  // Reports a click: the music switch for 3102, then the click callback.
  virtual void onMenuButtonClick(engine::Node* node, VHTouchEvent* event);
  using VHLayer::init;
  virtual bool init(const ClickCallback& onClick);

  // A button at (x, y) with the pressed look `marker` + `suffix` before the
  // extension (a null marker: no picture swap); swallowing, with the touch
  // priority (0: scene-graph order). Null when the picture cannot load.
  VHButton* addButton(const char* file, float x, float y, int tag, float scale = 1.0f, const char* marker = nullptr,
                      const char* suffix = nullptr, int zOrder = 0, int touchPriority = 0);
  // The direct child with the tag when it is a button.
  VHButton* getButtonByTag(int tag) const;

  // Pictures of the music switch; empty keeps the defaults above.
  void setMusicButtonFile(const char* onFile, const char* offFile);
  void musicButtonStatus();
  void resetMusicButtonStatus() { musicButtonStatus(); }

  virtual void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

  // Replaces the click callback (the toolbar's own mixin keeps its own).
  void setOnButtonClick(const ClickCallback& callback) { m_onClick = callback; }
  void setOnBackKey(const BackKeyCallback& callback) { m_onBackKey = callback; }
  // The back key may press a hidden target button.
  void setInvisibleBackKey(bool on) { m_invisibleBackKey = on; }
  bool isInvisibleBackKey() const { return m_invisibleBackKey; }

  // Off while the scene switcher changes scenes: no toolbar answers the
  // back key (the menu key still works).
  static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
  static bool s_backKeyEnabled;
  static int64_t s_keyBackClickedTime;
  static int64_t s_keyMenuClickedTime;
  // Key times back to 0 and the back key on. Tests only.
  static void resetKeyStateForTests();

  void onEnter() override;

 protected:
  const ClickCallback& clickCallback() const { return m_onClick; }

 private:
  // Whether a press at `now` may act after one at `last`: more than 800 ms
  // later, or the clock has gone back since.
  static bool keyIntervalPassed(int64_t now, int64_t last);
  VHButton* backKeyTarget() const;

  std::string m_musicOnFile;
  std::string m_musicOffFile;
  ClickCallback m_onClick;
  BackKeyCallback m_onBackKey;
  bool m_invisibleBackKey = false;
};
