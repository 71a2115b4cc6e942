#pragma once
// The short dialogue that opens a mini-game: Pirra and a guest, each in
// their saved outfit, over a blurred still of the scene's layout, say one
// line each (an expression, a moving mouth, a bubble with a picture, a
// recorded voice), then the dialogue fades and calls the scene back. A skip
// button ends it early; a home button leaves for the hub without the
// callback.
//
// Which of a game's two dialogues shows is its talk index (1 or 2): drawn
// at random the first time in a run, advanced once whenever a dialogue of
// that game leaves the stage, so visits alternate. The index map lives for
// the run and is never stored.
//
// Ownership: the dialogue is a child of the scene layout's parent (z-order
// 10000) from show on and removes itself when it has ended. It owns its
// layout, the two models, the buttons and the blurred still as children,
// and keeps the source render texture of the still (never on stage).
// Bubble pictures are children of their bubble, which points at them
// through its user data. Nothing is kept of the scene layout after the
// still is taken. Engine thread only.
#include <functional>
#include <map>
#include <string>

#include "app/GameNumber.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine
class Model;
class VHButton;
class VHLayerJson;
class VHSkeletonAnimation;
struct AnimeTemplate;
struct VHTouchEvent;

class NpcTalking : public VHLayer {
 public:
  static constexpr int kDialogueZOrder = 10000;
  static constexpr int kLayoutZOrder = 1000;
  static constexpr int kButtonZOrder = 2000;
  static constexpr int kBlurZOrder = 10;
  // The buttons' fades and each speaker's line run under this tag.
  static constexpr int kActionTag = 100;
  static constexpr float kButtonMargin = 15;
  static constexpr const char* kLayoutFile = "game/json/dia.json";
  static constexpr const char* kSkipButtonFile = "game/01_common/ui/skip.png";
  static constexpr const char* kHomeButtonFile = "button/home.png";
  static constexpr const char* kPirraModel = "pirra";

  // Makes the dialogue of `game` over `sceneLayout` and adds it to the
  // layout's parent; `onEnd` (may be empty) runs when it has ended. Null,
  // with nothing added, when the layer cannot initialise or the layout has
  // no parent.
  static NpcTalking* show(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd);

  // "P002" below 3, "P003" ... "P011", "P012" above 11.
  static std::string convertGameNoToString(GameNumber game);
  // The game code, "_" and the talk index: "P004_2".
  static std::string getConfigKey(GameNumber game);
  // The code's index; anything but 1 or 2 is replaced by a random 1 or 2.
  static int getTalkIndex(const std::string& code);
  // 0 -> 1, 1 -> 2, 2 -> 1.
  static void setNextTalkIndex(const std::string& code);
  static std::map<std::string, int> s_talkIndexMap;

  NpcTalking();
  ~NpcTalking() override;

  // The timeline starts here (once).
  void onEnterTransitionDidFinish() override;
  // Advances the game's talk index (once per dialogue).
  void onExit() override;

  virtual bool init(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd);
  using VHLayer::init;

  // One line of Pirra (true) or of the guest, after `delay` seconds.
  void startSpeak(bool pirra, float delay);
  // Ends the dialogue; the button sound only for a tap (both arguments set).
  void skipTalking(engine::Node* node, VHTouchEvent* event);
  // The home button: to the hub, no callback.
  void backToMainScene(engine::Node* node, VHTouchEvent* event);
  // Under tag 100: after `delay`, to `opacity` in 0.3 s; a framework sprite
  // faded above 200 is enabled with its children.
  void runFadeAction(engine::Node* node, float opacity, float delay);
  // Stops the mouth (track 1) once it has looped the line's count.
  void onSkeletonCompleted(int track, int loopCount, VHSkeletonAnimation* skeleton);

  void initLayerJson();
  void initSkipAndBack();
  void initModel();
  void initShaderBlur(VHLayerJson* sceneLayout);

  // ---- what tests and the scene read ----
  const std::string& getDialogueKey() const { return m_key; }
  bool isEnded() const { return m_ended; }
  VHButton* getSkipButton() const { return m_skipButton; }
  VHButton* getHomeButton() const { return m_homeButton; }
  Model* getPirra() const { return m_pirra; }
  Model* getGuest() const { return m_guest; }
  VHSkeletonAnimation* getLeftBubble() const { return m_leftBubble; }
  VHSkeletonAnimation* getRightBubble() const { return m_rightBubble; }
  engine::RenderTexture* getBlurredTexture() const { return m_blurTexture; }
  int getTalkLoops() const { return m_talkLoops; }

 private:
  // The dialogue's row; empty when the key has none.
  bool findRow(AnimeTemplate& row) const;
  void speakStep(bool pirra);
  void pictureStep(bool pirra);
  void endOfLineStep(bool pirra);

  GameNumber m_game = GameNumber::P002;
  std::function<void()> m_onEnd;
  engine::RefPtr<engine::RenderTexture> m_sourceTexture;
  engine::RenderTexture* m_blurTexture = nullptr;
  std::string m_key;
  VHSkeletonAnimation* m_leftBubble = nullptr;
  VHSkeletonAnimation* m_rightBubble = nullptr;
  VHButton* m_skipButton = nullptr;
  VHButton* m_homeButton = nullptr;
  Model* m_pirra = nullptr;
  Model* m_guest = nullptr;
  VHLayerJson* m_layout = nullptr;
  engine::Sprite* m_blurSprite = nullptr;
  bool m_ended = false;
  int m_talkLoops = 1;
  bool m_started = false;
  bool m_indexAdvanced = false;
};
