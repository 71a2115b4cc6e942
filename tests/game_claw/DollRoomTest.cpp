// The doll room through the registry: the bin and the icons, copies up to
// the crowd dialog, the new dolls' jumps, the next button and the room file
// with its bad entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClawFixture.h"
#include "LogCapture.h"
#include "app/DataManager.h"
#include "engine/FileUtils.h"
#include "engine/Value.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/hub/P004Show.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

// The bin's middle on screen (the placeholder bin stands at (60, 90), 160 x 170).
const engine::Vec2 kBin(140, 175);
// A doll is held 40 points above its feet (its position).
const engine::Vec2 kGrip(0, 40);
// The icon column has eased in (0.8 + 0.2 x 9 s, then 0.5 s).
constexpr double kIconsIn = 3.2;

// Each test seeds its state first (collected or waiting dolls, star number, room file), then opens
// the room, taps or drags, and checks the toy list, the icons and the file. The order matters: the
// room takes its dolls from that state when it opens and writes the file back when it is left.
class DollRoom : public ClawFixture {
 protected:
  // An entry is a doll key, a '#' and a place, such as "003#{600,300}". The ASSERT ends only this
  // helper, so after a failed write the calling test still runs on.
  void writeRoom(const std::vector<std::string>& entries) {
    engine::ValueVector list;
    for (const std::string& entry : entries) list.emplace_back(entry);
    engine::ValueMap root;
    root["toys"] = engine::Value(list);
    ASSERT_TRUE(files->writeValueMapToFile(root, writable() + P004Show::kRoomFile));
  }
  std::vector<std::string> readRoom() {
    std::vector<std::string> entries;
    const engine::ValueMap root = files->getValueMapFromFile(writable() + P004Show::kRoomFile);
    auto found = root.find("toys");
    // The marker keeps a file without the list apart from one whose list is empty, which gives an
    // empty vector.
    if (found == root.end()) return {"<no toys>"};
    for (const engine::Value& value : found->second.asValueVector()) entries.push_back(value.asString());
    return entries;
  }
  VHSprite* icon(const std::string& key) const { return dynamic_cast<VHSprite*>(layoutNode("icon_" + key)); }
  std::string iconPicture(const std::string& key) const {
    VHSprite* sprite = icon(key);
    return sprite ? sprite->getSpriteFileName() : "<none>";
  }
  // The suffix is the icon's look: "_s" with a copy in the room, "" for a collected doll without
  // one, "_a" for a doll not yet collected.
  static std::string picture(const std::string& key, const char* suffix) {
    return "game/03_minigame/p004/icon/" + key + suffix + ".png";
  }
  // The index counts within the current list, so it shifts when a doll goes; the list keeps
  // ownership. Check the list's size before calling.
  VHSkeletonAnimation* doll(int i) const { return room() ? room()->getToys()[i].get() : nullptr; }
  // Drags the doll so that its feet end at `target`, then lets go.
  void dragDoll(VHSkeletonAnimation* doll, const engine::Vec2& target) {
    // Both ends are raised by the grip, so the feet land on the target: for feet at (600, 300) and
    // the bin, the finger goes from (600, 340) to (140, 215).
    const engine::Vec2 from = worldOf(doll) + kGrip;
    drag(1, from, target + kGrip, 6, [this] { step(); });
    step();
  }
  // Replacing the scene is what makes the room save, so the tests call this before they read the
  // file or the collected flags.
  void leaveRoom() { runScene(engine::Scene::create()); }
};

TEST_F(DollRoom, ThrowingAwayTheOnlyCopyTurnsItsIconPlainAndOneOfTwoLeavesItsRoomLook) {
  DataManager::setItemGetted("003");
  writeRoom({"003#{600,300}", "003#{900,300}"});
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 2u);
  EXPECT_EQ(iconPicture("003"), picture("003", "_s"));
  // The last icon is in place after 0.8 + 1.8 + 0.5 = 3.1 s; the wait leaves a tenth of a second
  // to spare.
  advance(kIconsIn);

  dragDoll(doll(0), kBin);
  // The list shrinks as soon as the doll is let go, while the bin's sequence is still running.
  EXPECT_EQ(room()->getToys().size(), 1u);
  EXPECT_EQ(iconPicture("003"), picture("003", "_s"));
  advance(1);
  EXPECT_EQ(room()->countToys("003"), 1);

  // Index 0 is now the second copy, because the first has left the list.
  dragDoll(doll(0), kBin);
  EXPECT_TRUE(room()->getToys().empty());
  EXPECT_EQ(iconPicture("003"), picture("003", ""));
  // The bin's sequence ends with the doll removed from the room.
  advance(1);
  EXPECT_EQ(plays("P009_016.mp3") >= 1, true);
}

TEST_F(DollRoom, IconsShowWhetherADollIsCollectedAndUncollectedOnesOpenTheGameDialog) {
  DataManager::setItemGetted("001");
  writeRoom({"001#{600,300}"});
  // Collected but without an entry in the file, so this doll has the plain icon, between 001 in
  // the room and 009 not collected.
  DataManager::setItemGetted("002");
  ASSERT_NE(openRoom(), nullptr);
  EXPECT_EQ(iconPicture("001"), picture("001", "_s"));
  EXPECT_EQ(iconPicture("002"), picture("002", ""));
  EXPECT_EQ(iconPicture("009"), picture("009", "_a"));
  EXPECT_EQ(static_cast<int>(icon("009")->getUserTag()), P004Show::kNotCollectedTag);
  advance(kIconsIn);

  tap(worldOf(icon("002")));
  step();
  ASSERT_EQ(room()->getToys().size(), 2u);
  // A doll added by a tap goes to the end of the list.
  EXPECT_EQ(room()->getToys().back()->getUserString(), "002");

  // Longer than the 500 ms between clicks, so a tap that adds no doll below cannot be put down to
  // clicking too soon.
  advance(0.6);
  const size_t children = room()->getChildrenCount();
  tap(worldOf(icon("009")));
  step();
  EXPECT_EQ(room()->getToys().size(), 2u);
  EXPECT_GT(room()->getChildrenCount(), children);  // the mini-game dialog
  EXPECT_EQ(iconPicture("002"), picture("002", "_s"));
}

TEST_F(DollRoom, CopiesComeOneAClickEvery500MsUpTo100ThenTheCrowdDialogShows) {
  DataManager::setItemGetted("005");
  // Two short of the limit: the first tap makes 99, the one a frame later is dropped, and the
  // third makes 100.
  std::vector<std::string> entries(98, "005#{600,300}");
  writeRoom(entries);
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 98u);
  advance(kIconsIn);
  const engine::Vec2 at = worldOf(icon("005"));
  tap(at);
  step();
  tap(at);  // within 500 ms: nothing
  step();
  EXPECT_EQ(room()->getToys().size(), 99u);
  advance(0.5);
  tap(at);
  step();
  EXPECT_EQ(room()->getToys().size(), 100u);
  // The click gap has passed again, so only the limit of 100 can refuse the next copy.
  advance(0.5);
  const size_t children = room()->getChildrenCount();
  tap(at);
  step();
  EXPECT_EQ(room()->getToys().size(), 100u);
  ASSERT_EQ(room()->getChildrenCount(), children + 1);
  QBModalDialog* crowd = dynamic_cast<QBModalDialog*>(room()->getChildren().back());
  ASSERT_NE(crowd, nullptr);
  advance(1);
  // Its cancel sprite closes it, and the dialog removes itself.
  VHLayerJson* content = nullptr;
  // The loop stops at the first layout child; without one the last cast leaves null, which the
  // assertion below catches.
  for (engine::Node* child : crowd->getChildren())
    if ((content = dynamic_cast<VHLayerJson*>(child))) break;
  ASSERT_NE(content, nullptr);
  tap(worldOf(content->getSubNode("cancel")));
  advance(1);
  EXPECT_EQ(room()->getChildrenCount(), children);
}

TEST_F(DollRoom, NewDollsJumpInFromTheSidesOntoTheFirstPlacesAndTheFirstSpeaks) {
  // No room file is written here, so both dolls come from the waiting flags alone.
  DataManager::setItemWaitGet("002", true);
  DataManager::setItemWaitGet("007", true);
  ASSERT_NE(openRoom(), nullptr);
  // Both are in the list from the start, before either has jumped.
  ASSERT_EQ(room()->getToys().size(), 2u);
  VHSkeletonAnimation* first = doll(0);
  VHSkeletonAnimation* second = doll(1);
  EXPECT_EQ(first->getUserString(), "002");
  EXPECT_EQ(second->getUserString(), "007");
  const engine::Vec2 place1 = worldOf(layoutNode("Sprite_1"));
  const engine::Vec2 place2 = worldOf(layoutNode("Sprite_2"));
  // Off screen and waiting until 1.5 s (first) and 2 s (second).
  advance(1.45);
  const engine::Vec2 parked = worldOf(first);
  EXPECT_TRUE(parked.x < 0 || parked.x > 1363) << parked.x;
  // A doll takes no touches until it has landed; it is enabled again at 2.6 s.
  EXPECT_FALSE(first->isEnabled());
  advance(0.9);  // 2.35 s: the first is in the air
  EXPECT_EQ(plays("Pirra_012.mp3"), 0);
  advance(0.25);  // 2.6 s: landed, its voice
  EXPECT_NEAR(worldOf(first).x, place1.x, 0.01f);
  EXPECT_NEAR(worldOf(first).y, place1.y, 0.01f);
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(plays("Pirra_012.mp3"), 1);
  // The second started half a second later and is still on its way.
  EXPECT_GT(std::fabs(worldOf(second).x - place2.x), 1.0f);
  advance(0.5);  // 3.1 s: the second has landed too, without a voice
  EXPECT_NEAR(worldOf(second).x, place2.x, 0.01f);
  EXPECT_EQ(plays("Pirra_012.mp3"), 1);
  advance(0.5);
  EXPECT_EQ(iconPicture("002"), picture("002", "_s"));
  EXPECT_EQ(static_cast<int>(icon("002")->getUserTag()), 0);

  // Leaving makes them collected; the room keeps them.
  leaveRoom();
  EXPECT_TRUE(DataManager::isItemGetted("002"));
  EXPECT_FALSE(DataManager::isWaitItemGetted("007"));
  EXPECT_EQ(readRoom().size(), 2u);
}

TEST_F(DollRoom, TheNextButtonComesOnceADollIsLetGoAfterAGameWithStars) {
  DataManager::setItemGetted("004");
  writeRoom({"004#{600,300}"});
  // Set before the room opens. The number is static, so it outlives a room until leaving one
  // resets it to 0, as checked at the end.
  P004Show::setStarNumber(2);
  ASSERT_NE(openRoom(), nullptr);
  advance(kIconsIn);
  VHButton* next = room()->nextButton;
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->getUserString(), PBase::kButtonVisible);
  engine::Node* column = layoutNode("icon");
  const float columnX = column->getPositionX();
  // This target is well away from the bin, so the doll stays in the room.
  dragDoll(doll(0), engine::Vec2(700, 400));
  advance(1);
  EXPECT_EQ(next->getUserString(), PBase::kButtonVisible);
  EXPECT_NEAR(column->getPositionX(), columnX - 65, 0.01f);
  leaveRoom();
  EXPECT_EQ(P004Show::getStarNumber(), 0);
}

// The counterpart of the test above: same doll and same drag, but no star number is set, so it
// relies on that number being 0 on entry.
TEST_F(DollRoom, WithoutStarsLettingADollGoBringsNoNextButton) {
  DataManager::setItemGetted("004");
  writeRoom({"004#{600,300}"});
  ASSERT_NE(openRoom(), nullptr);
  advance(kIconsIn);
  dragDoll(doll(0), engine::Vec2(700, 400));
  advance(1);
  EXPECT_NE(room()->nextButton->getUserString(), PBase::kButtonVisible);
}

TEST_F(DollRoom, TheStarNumberIsKeptWithinZeroToThree) {
  // Values outside the range move to the nearer end: -1 gives 0, and 99 gives 3.
  for (auto [given, kept] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {99, 3}}) {
    P004Show::setStarNumber(given);
    EXPECT_EQ(P004Show::getStarNumber(), kept) << given;
  }
}

TEST_F(DollRoom, TheRoomFileRoundTripsItsDollsInOrder) {
  DataManager::setItemGetted("006");
  DataManager::setItemGetted("001");
  // 240.5 and 800.25 are exact in a float, so positions can be compared with equality. The
  // repeated 006 around 001 shows that order is kept and copies are not grouped by key.
  writeRoom({"006#{512,240.5}", "001#{800.25,300}", "006#{300,420}"});
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 3u);
  EXPECT_EQ(doll(0)->getPosition(), engine::Vec2(512, 240.5f));
  leaveRoom();
  EXPECT_EQ(readRoom(), (std::vector<std::string>{"006#{512.000000,240.500000}", "001#{800.250000,300.000000}",
                                                  "006#{300.000000,420.000000}"}));
  // This time the room reads its own output, with six decimals, and not the test's shorter text.
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 3u);
  EXPECT_EQ(doll(1)->getUserString(), "001");
  EXPECT_EQ(doll(1)->getPosition(), engine::Vec2(800.25f, 300));
  leaveRoom();
  // An empty room is written as an empty list and reads back empty.
  writeRoom({});
  ASSERT_NE(openRoom(), nullptr);
  EXPECT_TRUE(room()->getToys().empty());
  leaveRoom();
  // Empty means that the list is there without entries; a missing list would give the marker text.
  EXPECT_TRUE(readRoom().empty());
}

TEST_F(DollRoom, ASavedPlaceOutsideThePlayFrameBecomesARandomOne) {
  // The first place is too far right and the second lies below the frame; the third is inside and
  // must stay exactly as saved.
  writeRoom({"004#{5000,300}", "004#{600,-40}", "004#{600,300}"});
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 3u);
  const engine::Size size = room()->getToysLayer()->getContentSize();
  // The random place is at least 0 and strictly below the layer's size on both axes.
  for (int i = 0; i < 2; ++i) {
    const engine::Vec2 at = doll(i)->getPosition();
    EXPECT_NE(at, engine::Vec2(5000, 300));
    EXPECT_GE(at.x, 0);
    EXPECT_LT(at.x, size.width);
    EXPECT_GE(at.y, 0);
    EXPECT_LT(at.y, size.height);
  }
  EXPECT_EQ(doll(2)->getPosition(), engine::Vec2(600, 300));
}

TEST_F(DollRoom, EntriesThatNameNoDollAreSkippedAndNeverMarkedCollected) {
  // Only 001 is well formed. Three keys are no doll's, "002" has no place, and "003#{1,1}#x" has a
  // part too many.
  writeRoom({"abc#{1,1}", "../x#{1,1}", "001#{600,300}", "002", "003#{1,1}#x", "#{1,1}"});
  // Cleared just before opening, so the count below covers this load alone.
  platform::log::clearCapture();
  ASSERT_NE(openRoom(), nullptr);
  ASSERT_EQ(room()->getToys().size(), 1u);
  EXPECT_EQ(doll(0)->getUserString(), "001");
  // 002 and 003 have proper keys, so they are dropped without adding to this count.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "not a doll key"), 3u);  // abc, ../x and ""
  leaveRoom();
  EXPECT_EQ(readRoom(), (std::vector<std::string>{"001#{600.000000,300.000000}"}));
  EXPECT_FALSE(DataManager::isItemGetted("abc"));
  EXPECT_FALSE(DataManager::isItemGetted("../x"));
  // The test did not mark 001 as collected; its valid entry in the room file was enough.
  EXPECT_TRUE(DataManager::isItemGetted("001"));
}

TEST_F(DollRoom, AMissingOrMalformedRoomFileGivesAnEmptyRoom) {
  ASSERT_NE(openRoom(), nullptr);
  EXPECT_TRUE(room()->getToys().empty());
  leaveRoom();
  // Written after leaving, as leaving saves the room and would overwrite it. The text breaks off
  // inside the first entry, and that fragment must not become a doll.
  putFile("writable/p004_toys.plist", "<plist><dict><key>toys</key><array><string>001#{1");
  ASSERT_NE(openRoom(), nullptr);
  EXPECT_TRUE(room()->getToys().empty());
}

}  // namespace
}  // namespace carnival::test
