#pragma once
// The doll room, game 22: the dolls the player has collected stand in the
// room as skeleton figures; they are dragged about, thrown away on the bin,
// and added from a column of nine doll icons. Dolls won in the last claw
// machine game jump in from the sides. The room is kept in the writable
// folder's "p004_toys.plist" ("toys": "key#{x,y}" per doll, in the order of
// `toys`), written when the room is left, when every doll standing in it
// becomes collected. After a claw machine game (stars above 0) the next
// button comes in once a doll was let go, and shows the star dialog.
//
// Ownership: `toys` holds a reference on each doll; the layout pointers are
// non-owning references into the scene's tree. Engine thread only.
#include <string>
#include <vector>

#include "app/PBase.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}
class VHLayer;
class VHSkeletonAnimation;
class VHSprite;

class P004Show : public PBase {
 public:
  static constexpr const char* kLayoutFile = "game/json/p004_dolls_show.json";
  static constexpr const char* kCrowdLayoutFile = "game/json/crowd_npc.json";
  static constexpr const char* kRoomFile = "p004_toys.plist";
  static constexpr const char* kDollSkeleton = "game/skeleton/p004/dolls/dolls%s";
  static constexpr int kDollCount = 9;
  static constexpr int kMaxDolls = 100;
  static constexpr int kNotCollectedState = 313;
  static constexpr int kInRoomState = 311;
  static constexpr int kCollectedState = 312;
  static constexpr int kNotCollectedTag = 332;
  static constexpr float kIdleSeconds = 6;
  static constexpr float kIconShift = 65;
  static constexpr int kParticleZOrder = 200;

  static engine::Node* createSceneNode(void* userData);
  static void asyncLoadSceneResource();
  // The stars of the claw machine game that leads here, kept within 0 to 3.
  static void setStarNumber(int stars);
  static int getStarNumber() { return s_starNumber; }

  P004Show();
  ~P004Show() override;

  GameNumber getGameNumber() override { return GameNumber::P022; }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void nextButtonClicked(engine::Node* node, VHTouchEvent* event) override;
  void onSnapshotBefore() override;
  void onSnapshotClosed() override;

  // A new doll of `key` in the room at a random place; null (one log line)
  // for a key that is not one of the nine dolls or a skeleton that cannot
  // be made.
  VHSkeletonAnimation* createToy(const std::string& key);
  void deleteToy(VHSkeletonAnimation* doll);
  void refreshIcon(VHSprite* icon, int state);
  void initDollIcons();
  void showDollIcons(float delay);
  void showIconFinish();
  void dollIconClicked(engine::Node* node, VHTouchEvent* event);
  void showWaitGetToys(float delay);
  bool toyTouchAble(engine::Node* node, VHTouchEvent* event);
  bool toyWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void toyTouchEnded(engine::Node* node, VHTouchEvent* event);
  void randomPlayToyClick();
  void saveToys();
  void initSavedToys();

  // ---- what tests read ----
  const std::vector<engine::RefPtr<VHSkeletonAnimation>>& getToys() const { return toys; }
  VHLayer* getToysLayer() const { return toysLayer; }
  VHLayer* getTrashLayer() const { return trashLayer; }
  static bool isDollKey(const std::string& key);
  int countToys(const std::string& key) const;

 private:
  VHSprite* icon(const std::string& key) const;
  void showNextButton();

  static int s_starNumber;
  std::vector<engine::RefPtr<VHSkeletonAnimation>> toys;
  VHLayer* toysLayer = nullptr;
  VHLayer* trashLayer = nullptr;
};
