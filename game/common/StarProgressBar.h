#pragma once
// The three-star progress bar of a mini-game, at a screen side and centred in
// height, taken from the layer "star_progress_layer" of
// "game/json/sroll_double.json". It is built off screen on its side with no
// star lit; show brings it in, the scene lights stars as the player
// progresses and reads getStarNum at the end.
//
// Star i (1 to 3) is shown exactly when i <= the lit count and has scale 0
// otherwise; lowering the count through lightToStar hides the stars above
// the new count, so this holds after every call.
//
// Ownership: the parent given to create holds the bar; the bar holds its
// layer and stars as children. Engine thread only.
#include "app/KXUtils.h"
#include "framework/core/VHLayer.h"

class VHSprite;

class StarProgressBar : public VHLayer {
 public:
  static constexpr int kZOrder = 800;
  static constexpr int kStarCount = 3;
  static constexpr int kParticleZOrder = 200;
  static constexpr const char* kLayerKey = "star_progress_layer";
  static constexpr const char* kBarKey = "progress_bar";
  // "progress_star_%i", i = 1 to 3.
  static constexpr const char* kStarKeyFormat = "progress_star_%i";
  static constexpr const char* kParticleFile = "particles/starRank002.plist";
  static constexpr const char* kShowSound = "Common:002";
  static constexpr const char* kLightSound = "Common:007";

  // Builds the bar and adds it to `parent` at z-order 800, on the left for
  // side 0 and on the right for any other side (only side 1 mirrors the bar
  // picture). Autoreleased; null only when the engine layer cannot
  // initialise. Missing layout nodes are logged once and skipped.
  static StarProgressBar* create(engine::Node* parent, _eDirection side);

  StarProgressBar();
  ~StarProgressBar() override;

  using VHLayer::init;
  bool init(engine::Node* parent, _eDirection side);

  // Animated: parked outside its side, after `delay` a 0.5 s back-out move to
  // the saved place ("Common:002" after the same delay with `sound`). Not
  // animated: at the saved place at once, silently.
  void show(bool animated, float delay, bool sound);
  // A 0.5 s back-in move out of the screen on its side. The flag has no
  // effect.
  void hide(bool animated);
  // Lights the next star (nothing at three): it pops in only when both
  // flags are set; the particle flag bursts "particles/starRank002.plist" at
  // it, the sound flag plays "Common:007".
  void lightStar(bool sound, bool particle);
  // Sets the lit count to n (nothing for n outside 1 to 3 or equal to the
  // count): new stars pop in together when both flags are set, one burst at
  // star n and one sound.
  void lightToStar(int n, bool sound, bool particle);
  // No star lit, all hidden at once.
  void clearStars();
  // Brings stars from + 1 to 3 in line with the lit count.
  void updateStarLight(int from, bool animated);

  int getStarNum() const { return m_starNum; }
  _eDirection getSide() const { return m_side; }
  // Star 1 to 3; null for another number or a star the layout lacks.
  VHSprite* getStar(int i) const;

 private:
  void celebrate(int star, bool sound, bool particle);

  int m_starNum = 0;
  VHSprite* m_stars[kStarCount] = {nullptr, nullptr, nullptr};
  _eDirection m_side = kDirectionLeft;
};
