#pragma once
// The background particle picker: four buttons along the top of the screen,
// each switching one decorative particle effect of the background on or
// off. The effects are the particle systems of the layers
// "particle_layer_1" ... "particle_layer_4" of the layout; button n
// ("particle_n", user tag n) belongs to layer n.
//
// The owner creates it, adds it to its scene, spreads the buttons with
// resetParticleButtonsPosition, brings them in with show, hides them around
// a snapshot with setParticleButtonsVisible, and may react to every
// accepted click through onParticleClicked.
//
// Ownership: the picker holds the layout, the layout its buttons and
// layers. onParticleClicked is held by value and may do anything but
// remove the picker. Engine thread only.
#include <functional>

#include "app/GameNumber.h"
#include "framework/core/VHLayer.h"

class VHLayerJson;
class VHSprite;
struct VHTouchEvent;

class ParticleLayer : public VHLayer {
 public:
  static constexpr int kButtonCount = 4;
  static constexpr float kTopMargin = 65;
  static constexpr int kShowActionTag = 32201;
  static constexpr int kSpreadActionTag = 32202;
  static constexpr const char* kLayoutFile = "game/json/bg_particle.json";
  static constexpr const char* kClickKey = "show_particle";
  static constexpr int64_t kClickInterval = 500;

  // Autoreleased; null when the layer cannot initialise. The game number
  // is not used.
  static ParticleLayer* create(GameNumber game);

  ParticleLayer();
  ~ParticleLayer() override;
  void onEnterTransitionDidFinish() override;
  // A missing layout leaves a picker without buttons (one log line).
  virtual bool init(GameNumber game);

  // After 0.5 s the buttons move to their saved places in 0.5 s, turning
  // back by 360 degrees, and end at rotation 0.
  void show();
  // Spreads the four buttons with equal gaps between the world x positions
  // `left` and `right` (gap = (right - left - 4 w1) / 5, w1 the scaled
  // width of the first); their saved x follows, their saved y stays. With
  // `animated` they move there in 0.3 s.
  void resetParticleButtonsPosition(float left, float right, bool animated);
  // The buttons only; the effects' layers stay as they are.
  void setParticleButtonsVisible(bool visible);
  // Restarts (on) or stops (off) the particle systems of layer n (1 to 4).
  // On shows the layer with "Common:014"; off hides it only with
  // `hideWhenOff`, else its last particles live out their time.
  void setParticle(int n, bool on, bool hideWhenOff);
  // The buttons' click: at most one accepted click per 500 ms across all
  // four; it flips the button's effect and selected look.
  void clickedIcon(engine::Node* node, VHTouchEvent* event);
  // How many different buttons have been clicked since creation (0 to 4).
  int clickedCountOfDifferentParticles() const;

  VHSprite* getButton(int n) const;
  engine::Node* getParticleLayer(int n) const;
  VHLayerJson* getLayout() const { return m_layout; }

  // Run after every accepted click; the owner sets it directly.
  std::function<void()> onParticleClicked;

 private:
  VHLayerJson* m_layout = nullptr;
  bool m_used[kButtonCount] = {false, false, false, false};
};
