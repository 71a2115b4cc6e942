#pragma once
// The framework's button: an image view with the mixin's click handling,
// an optional title label, a click animation, an idle animation and a click
// sound played through the audio facade.
//
// All animation scales are relative to the saved scale, which the button
// saves when the scene's entry transition has finished; the animations run
// under fixed action tags (kTagClickAni .. kTagLiftAni). A button keeps its
// first explicitly set content size through picture swaps.
//
// Ownership: the title label is a child of the protected node (z-order 1).
// Animation closures call back into the button; the action manager drops
// them with the button's actions. Engine thread only.
#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "framework/core/VHSpriteImageView.h"

namespace engine {
class Label;
}

class VHButton : public VHSpriteImageView {
 public:
  enum ClickAniType : uint32_t {
    kClickAniNone = 0,
    // A scale bounce; a click arriving while it runs is dropped.
    kClickAniScale = 1,
    // Squashes while the finger is on it, bounces when the finger leaves or
    // lifts; never moves (move-able only to follow the finger).
    kClickAniPress = 2,
  };
  enum NormalAniType : uint32_t {
    kNormalAniNone = 0,
    // Every 5 s a triple bounce.
    kNormalAniBounce = 1,
    // Shrink to 0.8 and back, 1 s each way.
    kNormalAniBreathe = 2,
    // x 0.95 then y 0.95, 1 s each.
    kNormalAniSquash = 3,
  };
  static constexpr int kTagClickAni = 6387;
  static constexpr int kTagNormalAni = 6388;
  static constexpr int kTagJumpAni = 6389;
  static constexpr int kTagPressAni = 6390;
  static constexpr int kTagLiftAni = 6391;

  // Autoreleased; null when the picture cannot be loaded.
  static VHButton* create(const char* file);
  // Without a picture.
  static VHButton* create();

  // Defaults for buttons created afterwards (none, none, no sound).
  static void setDefaultClickAniType(ClickAniType type) { s_defaultClickAniType = type; }
  static void setDefaultNormalAniType(NormalAniType type) { s_defaultNormalAniType = type; }
  static void setDefaultClickSoundName(const char* name) { s_defaultClickSoundName = name ? name : ""; }

  VHButton();

  // ---- the mixin's hooks ----
  // Type 1 drops a click during its bounce; then the sound; then the click
  // callback (at once, not after the animation).
  void doEventClick(engine::Node* node, VHTouchEvent* event) override;
  bool doEventTouchAble(engine::Node* node, VHTouchEvent* event) override;
  // Type 2 answers false: the button never moves.
  bool doEventWillMoveTo(engine::Node* node, VHTouchEvent* event) override;
  void doEventTouchEnded(engine::Node* node, VHTouchEvent* event) override;

  virtual ClickAniType getClickAniType() const { return m_clickAniType; }
  virtual NormalAniType getNormalAniType() const { return m_normalAniType; }
  virtual const std::string& getClickSoundName() const { return m_clickSoundName; }
  // A key of the audio facade's effect registry; empty: no sound.
  virtual void setClickSoundName(const char* name) { m_clickSoundName = name ? name : ""; }
  // Type 2 on a running button also makes it move-able.
  VHButton* setClickAniType(ClickAniType type);
  // On a running button the idle animation starts again at once.
  VHButton* setNormalAniType(NormalAniType type);

  // ---- animations ----
  // False (nothing started) while the bounce runs.
  bool playClickAniScale();
  // Replaces the idle animation by the one of the idle type (none for an
  // unknown type).
  void playNormalAni();
  // A hop three times, then a 3 s rest, forever.
  void playJumpAni();

  // ---- title ----
  // Makes a plain hidden label at the button's centre when there is none.
  void checkLabelControl();
  // The label shows exactly when the text is not empty (null is empty).
  void setTitle(const char* text);
  // Only when there is no label yet: a TrueType (or system-font) label.
  void setTitle(const char* text, const char* fontFile, float size, const engine::Color3B& color);
  void setTitleSystemFont(const char* text, const char* fontName, float size, const engine::Color3B& color);
  engine::Label* getTitleControl() const { return m_titleLabel; }
  void setTitleFont(const char* fontFile);
  void setTitleColor(const engine::Color3B& color);
  // TrueType labels take the size cut to an integer, others as system-font
  // size.
  void setTitleFontSize(float size);

  bool isPressed() const { return m_pressed; }

  // Saves the scale, starts the idle animation, and makes a type-2 button
  // move-able.
  void onEnterTransitionDidFinish() override;

  static ClickAniType s_defaultClickAniType;
  static NormalAniType s_defaultNormalAniType;
  static std::string s_defaultClickSoundName;

 private:
  // Centred, in the protected node at z-order 1.
  void addTitleLabel(engine::Label* label);
  // With the opaque text colour; a null label (unreadable font) is logged.
  void addFontedTitle(engine::Label* label, const char* font, const engine::Color3B& color);
  void runPressSquash();
  void runScaleSteps(int tag, const float* factors, const float* durations, int count, bool thenIdle);

  engine::Label* m_titleLabel = nullptr;  // held by the protected node
  ClickAniType m_clickAniType;
  NormalAniType m_normalAniType;
  std::string m_clickSoundName;
  bool m_pressed = false;
};
