#pragma once
// The counter of the player's star total: a star icon and a number, taken
// from the layer "star_bar_layer" of "game/json/sroll_double.json". It is
// built just above the visible area, showing the stored total, and slides to
// its place at the top left when the scene calls show.
//
// It refreshes itself on "star_change_notify" (stars added with notice)
// from the moment it has entered the scene and its transition has finished
// until it leaves the stage; code that adds stars without notice calls
// refresh itself. The scene base keeps it as the scene's `starBar` and hides
// and restores it around photos.
//
// Ownership: the parent given to create holds the counter; the counter holds
// its layer, icon and label as children. The change listener belongs to the
// engine's dispatcher and is removed when the counter leaves the stage.
// Engine thread only.
#include "framework/core/VHLayer.h"

namespace engine {
class EventListenerCustom;
class Label;
}  // namespace engine
class VHSprite;

class StarBar : public VHLayer {
 public:
  static constexpr int kZOrder = 100;
  static constexpr const char* kLayerKey = "star_bar_layer";
  static constexpr const char* kStarKey = "star";
  static constexpr const char* kLabelKey = "star_lbl";
  static constexpr const char* kChangeEvent = "star_change_notify";
  static constexpr float kShowSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.3f;

  // Builds the counter and adds it to `parent` (the scene node) at z-order
  // 100; `slot` 1 puts its left edge 140 right of the visible left edge.
  // Autoreleased; null only when the engine layer cannot initialise. A
  // layout without the counter's nodes gives an empty counter (one log line)
  // whose star icon is an empty sprite, never null.
  static StarBar* create(engine::Node* parent, float slot);

  StarBar();
  ~StarBar() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  using VHLayer::init;
  virtual bool init(engine::Node* parent, float slot);

  // Stops what runs and, after `delay`, moves to the saved place in 0.5 s
  // (no easing). The flag has no effect.
  void show(bool animated, float delay);
  // Stops what runs and moves just above the visible area: over 0.3 s when
  // animated, else at once.
  void hide(bool animated);
  // Shows the number in decimal.
  void refresh(int stars);
  // Sets x at once and makes it the saved x, so that show keeps it.
  void setOffsetX(float x);

  // The icon that flying stars aim at; owned by the counter.
  VHSprite* getStarSprite() const { return m_star; }
  // The number's label; null when the layout lacks it.
  engine::Label* getStarLabel() const { return m_label; }

 private:
  VHSprite* m_star = nullptr;
  engine::Label* m_label = nullptr;
  engine::EventListenerCustom* m_listener = nullptr;
};
