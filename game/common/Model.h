#pragma once
// The dressable skeleton character the scenes put on screen: Pirra, the
// princess and prince guests, Dudu, the pets and the tall Dudu of the spa.
// The model name picks its ModelConfig row (skeleton, skin, idle animation,
// touch box, idea bubble, animation lists). Clothes go on by dress category
// (DressConfig): a category either switches the skin or paints item
// pictures into named skeleton slots. The outfit (worn index per category)
// is kept in "dress_<model>.plist" in the writable folder.
//
// Beside the dress, the model plays random idle animations, reacts to taps
// with its tap animations, a voice and a particle puff, and shows an idea
// bubble above its head. All character animations play on track 0 of
// `skeleton`; after every one-off the idle animation is queued again.
//
// Ownership: the model owns its skeleton, the idea bubble (a child of the
// skeleton) and an empty tap layer as children, and keeps `skeleton` and
// `ideaBubble` referenced for its whole life. It holds nothing of the
// placeholder it was made on. The skeleton's completion listener, the tap
// layer's click callback and the pending switch and bubble actions call
// back into the model; the model clears them when it goes, so a scene that
// keeps the skeleton longer gets a plain skeleton. Painted pictures live in
// the shared skeleton data's atlas pages: every node over the same data
// shows them until that data is dropped.
//
// Bad input (an unknown model name, a dress category without a DressConfig
// row, a skin the skeleton lacks, an unreadable outfit file) gets one log
// line under "VHUtils" and leaves the model as it was; creation then fails
// only for an unknown model or a skeleton that cannot be read. Engine
// thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ModelConfig.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSkeletonAnimation.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

class Model : public VHLayer {
 public:
  // Action tags on `skeleton` of the pending switch changes.
  static constexpr int kTagAutoAnimationSwitch = 333;
  static constexpr int kTagClickAnimationSwitch = 334;
  // Touch priority of the tap layer: after the scene's own nodes, and it
  // lets the touch go on to others.
  static constexpr int kTapLayerPriority = 10;
  static constexpr int kClickParticleZOrder = 200;
  static constexpr float kClickParticleGlobalZOrder = 5;
  static constexpr int64_t kDefaultAutoAnimationInterval = 13;
  static constexpr const char* kBubbleSkeleton = "game/skeleton/common/air/air";
  static constexpr const char* kNonePicture = "base/none.png";
  static constexpr const char* kMouthBone = "zui";

  // On a placeholder the model joins the placeholder's parent just below it
  // (z-order - 1), where it sits on screen, with its x and y scale and
  // rotation; the placeholder stays as it is. Without one the caller adds
  // the model. `restore` applies the outfit file when there is one, else
  // the model's default clothes. Autoreleased; null when the model has no
  // ModelConfig row or its skeleton cannot be read.
  static Model* create(engine::Node* placeholder, const std::string& modelName, bool restore);
  virtual bool init(engine::Node* placeholder, const std::string& modelName, bool restore);
  using VHLayer::init;

  // The box (0, 0) to the content size, in the model's own space.
  bool containsTouchLocation(engine::Touch* touch) override;
  // The framework's start of a two-finger gesture.
  void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  Model();
  ~Model() override;

  // ================================================================ dress

  // Puts item `index` of a dress category on. A "...dress" category is
  // never taken off: an index of 0 or less does nothing at all. A skin
  // category switches the skin (when the index changes) and puts every
  // other recorded category on again; a slot category paints its slots.
  // The choice is recorded; `save` rewrites the outfit file. Then the
  // engine drops cached data nothing uses.
  void changeDressUp(const std::string& category, int index, bool save);
  // Paints the slots of one slot category, leaving the record alone. A slot
  // already showing the new picture is skipped.
  void changeDressItem(const std::string& category, int index);
  // Puts every entry on, unsaved (an unordered map: no order is promised).
  void refreshWithDataMap(engine::ValueMap record);
  // The model's default clothes (only the seven dressable models have any).
  void showWithDefaultConfig();
  // The recorded index of a category (0 when absent); an entry of 0 or less
  // is erased from the record.
  int getCategorySelectedIndex(const std::string& category);
  // Writes `dressRecord` as "dress_<model>.plist" in the writable folder,
  // atomically. False (one log line) when it cannot be written.
  bool saveDataToFile();
  bool isAnimal() const { return m_config.animal; }

  // File and attachment names of the dress pictures. The item picture falls
  // back to the slot's empty picture when it does not exist.
  std::string getSlotFile(const std::string& category, const std::string& slot, int index, bool multiSlot) const;
  std::string getSlotEmputyFile(const std::string& category, const std::string& slot, bool multiSlot) const;
  std::string getSlotAttchmentName(const std::string& category, const std::string& slot, bool multiSlot) const;

  // =========================================================== animations

  // On `skeleton`; null for an unknown name.
  skeleton::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
  skeleton::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0);
  // `name` once on track 0, then the idle animation again. Without `force`
  // only while track 0 plays the idle animation.
  void playSpecialAnimation(const std::string& name, bool force);
  // Loops a numbered animation on track 0: for a pet the n-th (1 to 4) of
  // "aniClick", "aniHappy", "aniHungry", "aniWalk"; else "aniFunnyface%03i".
  void playFunnyAnimation(int n);

  // Random idle animations on or off. Nothing at all when the switch already
  // has that value; otherwise the interval (whole seconds, truncated) is
  // set at once and the switch after `delay` (below 0.01 s: at once).
  void setAutoAnimationEnable(bool on, float delay, float interval);
  // Tap animations on or off, always through an action on the skeleton (so
  // even a delay of 0 takes effect on the next frame).
  void setClickAnimationEnable(bool on, float delay);
  // Replace the name lists by `count` texts (const char*; nulls are
  // skipped). The idle form installs the completion listener.
  void setAutoAnimationNames(int count, ...);
  void setClickAnimationNames(int count, ...);
  // The same from the model's row (names joined with "#").
  void setAutoAnimationFromConfig();
  void setClickAnimationFromConfig();
  // Installs (once) the skeleton's completion listener that drives the
  // random idle animations; it replaces any listener the skeleton had.
  void initAutoAnimation();
  // The tap layer; creation calls it.
  void initClickAnimation();

  // ========================================================== idea bubble

  // The bubble skeleton on `skeleton`, made hidden on first use.
  VHSkeletonAnimation* getIdealBubble();
  // After `delay`, opens the bubble (with "Common:032" when `playSound`),
  // shows the icon, keeps it the row's show time (from 100 s on: until
  // endPopIdeaBubble), closes it, waits the gap, and so on.
  void startPopIdeaBubble(float delay, bool playSound);
  // Stops the cycle and closes the bubble.
  void endPopIdeaBubble();
  // Whether the bubble is opening or open.
  bool isPopIdeaVisible();
  // The icon (the bubble's first child) shown or hidden; the second
  // argument has no effect.
  void setIdeaBubbleSpriteIsVisible(bool visible, bool unused = false);
  // Breathing (axes in turn, factor 0.95) on every child of `node` that is
  // not breathing yet.
  void breathNodeChildren(engine::Node* node);

  // ============================================ members scenes read and set

  std::string modelName;
  // Particle played at the mouth on a tap animation; empty: none.
  std::string clickParticle;
  // The category of the latest changeDressUp that was not refused.
  std::string lastDressCategory;
  engine::RefPtr<VHSkeletonAnimation> skeleton;
  // Worn item index per category: what the outfit file stores.
  engine::ValueMap dressRecord;
  // Fills the idea bubble (its first child is the icon).
  std::function<void(engine::Node*)> ideaCallback;
  engine::RefPtr<VHSkeletonAnimation> ideaBubble;
  bool autoAnimationEnabled = false;
  bool clickAnimationEnabled = false;
  std::vector<std::string> autoAnimationNames;
  std::vector<std::string> clickAnimationNames;
  std::string idleAnimationName;
  // Milliseconds (VHUtils::millisecond) when a non-idle animation last
  // ended on track 0.
  int64_t lastAnimationTime = 0;
  // Whole seconds between the end of one non-idle animation and the next
  // random idle animation.
  int64_t autoAnimationInterval = kDefaultAutoAnimationInterval;
  // Per painted slot, the picture it shows now.
  std::map<std::string, std::string> slotFiles;
  // Sound keys said with random idle animations and with tap animations.
  std::string autoVoice;
  std::string clickVoice;
  bool completeListenerSet = false;
  int32_t clickAnimationIndex = 0;

 private:
  // The row's folder of dress pictures, with the name put in.
  std::string dressFolder(const std::string& name) const;
  std::string outfitFilePath() const;
  // A guest's shared skeleton data and pages, dropped so that the new guest
  // starts from unpainted pictures.
  void dropSharedGuestData() const;
  void placeOn(engine::Node* placeholder);
  void restoreOutfit(bool restore);
  void switchSkin(const std::string& category, const std::string& skin);
  void onAnimationComplete(skeleton::TrackEntry* entry);
  void onTap(engine::Touch* touch);
  engine::Vec2 clickParticlePoint() const;
  // `name` once on track 0, the idle animation queued after it.
  void playOnceThenIdle(const std::string& name);
  void runSwitch(int tag, float delay, bool& target, bool on);
  void runBubbleCycle(bool playSound);
  void openBubble(bool playSound);
  void resetBubblePose();

  ModelConfig m_config;
  engine::RefPtr<VHLayer> m_tapLayer;
  // Slots that show a picture of their own (setSlotTexture) rather than a
  // painted page region: a skin switch puts the setup attachment back in
  // them, so their pictures go on again afterwards.
  std::set<std::string> m_pictureSlots;
  // Seconds the icon stays shown per bubble cycle.
  unsigned m_bubbleShowSeconds = 0;
  float m_bubbleGapSeconds = 0;
};
