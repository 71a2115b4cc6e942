/*
 * Prepares what the picker tests share and gives them ways to find, touch and count things.
 * Placeholder pictures and sounds are written to a scratch folder on first use; SetUp puts that
 * folder on the search path beside the fixture folders, then creates a fresh scene and stage. Bars
 * are built on that stage, and the finders go from a bar to a frame by number and from the frame
 * to its icon by name. Points are passed around in world units, from centre to the touch helpers.
 */
#include "PickerFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "audio/SoundTemplate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "support/SoundFiles.h"
#include "support/TestEnvironment.h"

namespace carnival::test {
namespace {

using engine::Color4B;

const char* const kFixtures = "tests/fixtures/pickers/";
const char* const kModelFixtures = "tests/fixtures/model/";
const char* const kUi = "game/01_common/ui/";

struct Icons {
  const char* folder;
  int last;
  std::vector<int> missing;
};
// These numbers decide which items the tests can expect. The plate folder leaves out 4 although 5
// and 6 exist, which makes a gap in the middle.
const Icons kIcons[] = {
    {"game/03_minigame/p001/icon/crown/", 10, {}},      {"game/03_minigame/p001/icon/dress/", 11, {}},
    {"game/03_minigame/p001/icon/shoes/", 11, {}},      {"game/03_minigame/p001/icon/socks/", 7, {}},
    {"game/03_minigame/p001/icon/hair/", 14, {}},       {"game/03_minigame/p005/icon/npc/", 19, {}},
    {"game/03_minigame/p005/icon/littledeco/", 11, {}}, {"game/03_minigame/p007/icon/plate/", 6, {4}},
};

void writeIcons(const std::string& root) {
  for (const Icons& icons : kIcons) {
    for (int n = 1; n <= icons.last; ++n) {
      if (std::find(icons.missing.begin(), icons.missing.end(), n) != icons.missing.end()) continue;
      char name[16];
      std::snprintf(name, sizeof name, "%03d.png", n);
      // Red grows by 10 per number, from 50 for 001 to 230 for 019. A `last` above 21 would take
      // it past 255.
      writePicture(root + icons.folder, name, 60, 60, Color4B(40 + n * 10, 90, 200, 255));
    }
  }
  writePicture(root + "game/03_minigame/p001/icon/dress/", "005_s.png", 60, 60, Color4B(255, 0, 255, 255));
  // Of the pets, just number 11 gets a locked picture, so tests can compare it with number 10,
  // which has none.
  writePicture(root + "game/03_minigame/p005/icon/npc/", "011_n.png", 60, 60, Color4B(90, 90, 90, 255));
  for (const char* category : {"dress", "hair", "shoes"})
    writePicture(root + "game/03_minigame/p001/icon/", std::string("bonus_pirra_") + category + ".png", 60, 60,
                 Color4B(255, 215, 0, 255));
  for (const char* category : {"crown", "dress", "shoes", "socks", "hair"})
    writePicture(root + "game/03_minigame/p001/icon/", std::string(category) + ".png", 50, 50);
}

// The pictures and sounds, written once per process into a folder removed
// at exit.
class Resources {
 public:
  // Paths are made by plain concatenation, so root has to end with a slash.
  Resources() : root(makeScratchFolder("carnival-picker-pictures-")) {
    const Color4B wood(176, 122, 58, 255), red(232, 74, 95, 255);
    writePicture(root + "pics", "up.png", 40, 80);
    writePicture(root + "pics", "down.png", 40, 80);
    writePicture(root + "pics", "items.png", 160, 560, Color4B(251, 231, 198, 255));
    writePicture(root + "pics", "column.png", 100, 560, Color4B(216, 236, 248, 255));
    writePicture(root + "pics", "cancel_button.png", 40, 40);
    writePicture(root + "pics", "sure.png", 80, 40);
    writePicture(root + "pics", "game.png", 60, 60);
    writePicture(root + kUi, "frame006.png", 80, 80, wood);
    writePicture(root + kUi, "frame006_l.png", 80, 80, red);
    writePicture(root + kUi, "frame005.png", 70, 70, wood);
    writePicture(root + kUi, "frame005_l.png", 70, 70, red);
    writePicture(root + kUi, "cancel.png", 60, 60, Color4B(200, 200, 200, 255));
    writePicture(root + kUi, "starSmall.png", 30, 20, Color4B(245, 197, 66, 255));
    writePicture(root + kUi, "finger_001.png", 30, 40);
    writePicture(root + kUi, "up.png", 40, 80);
    writePicture(root + kUi, "down.png", 40, 80);
    // copy_file does not create missing folders, so the folder comes first. The source path is
    // relative: the tests have to run from the directory that holds resources/.
    std::filesystem::create_directories(root + "fonts");
    std::filesystem::copy_file("resources/fonts/Estrangelo Edessa.ttf", root + "fonts/Estrangelo Edessa.ttf");
    writeIcons(root);
    writePicture(root + "game/skeleton/p002/fguest/", "fguest.png", 32, 16);
    writePicture(root + "game/skeleton/common/air/", "air.png", 8, 8);
    writePicture(root + "base/", "none.png", 8, 8);
    for (const char* key : {"Common:001", "Common:002", "Common:005", "Common:016", "Common:058", "Common:popup",
                            "Common:close", "Common:button"})
      writeWav(root + soundFile(key), 0.2);
  }
  ~Resources() { removeFolder(root); }
  // Writing the files and counting their plays both go through here, so plays() asks about the
  // same file that was made. A key without a row gives an empty string.
  static std::string soundFile(const std::string& key) {
    auto row = ConfigDataTemplate<SoundTemplate>::find(key);
    return row ? row->fileList : std::string();
  }
  const std::string root;
};

const Resources& resources() {
  static const Resources made;
  return made;
}

}  // namespace

void PickerFixture::SetUp() {
  GameLayerFixture::SetUp();
  // Both collections are static and would carry names over from an earlier test, which would then
  // suppress a demonstration that a later test expects.
  KXActionHelper::s_demoedNames.clear();
  ScrollBaseLayer::s_shownDragTips.clear();
  // Folders are searched in this order, so a file in the test's own scratch folder wins over a
  // shared one of the same name.
  files->setSearchPaths({scratch(), resources().root, kFixtures, kModelFixtures});
  m_scene = runScene(engine::Scene::create());
  m_stage = VHLayer::create();
  m_stage->setContentSize(engine::Size(1363, 768));
  m_scene->addChild(m_stage);
  // Expected places such as 1363 and 384 in the tests depend on this visible size.
  ASSERT_EQ(Common::getVisibleSize(), engine::Size(1363, 768));
}

void PickerFixture::TearDown() {
  Loading::resetForTests();
  GameLayerFixture::TearDown();
}

// Goes in front of the paths set by SetUp, so this folder's files take the place of others with
// the same name.
void PickerFixture::searchFirst(const std::string& folder) {
  std::vector<std::string> paths = files->getSearchPaths();
  paths.insert(paths.begin(), folder);
  files->setSearchPaths(paths);
}

ScrollLayer* PickerFixture::shownBar(_eDirection side, const std::string& category) {
  ScrollLayer* bar = ScrollLayer::create(side, category, stage());
  // ASSERT macros need a function that returns void, so failure is reported with EXPECT and a null
  // return.
  EXPECT_NE(bar, nullptr);
  if (!bar) return nullptr;
  // Marks the category as demonstrated before the show, so that the demonstration does not run and
  // keep scrolling paused.
  KXActionHelper::s_demoedNames[category] = "demoed";
  bar->show(false, 0);
  advance(0.2);  // the list scrolls again 0.1 s after the show
  return bar;
}

ScrollDoubleLayer* PickerFixture::shownDoubleBar(_eDirection side, const std::vector<std::string>& categories) {
  ScrollDoubleLayer* bar = ScrollDoubleLayer::create(side, stage());
  EXPECT_NE(bar, nullptr);
  if (!bar) return nullptr;
  bar->initCategoryIcons(categories, 20);
  bar->show(false, 0);
  advance(0.2);
  return bar;
}

// Matches the tag on the frame, not the position in the list, so numbers stay right when items are
// missing. Null means the number was not found.
VHSprite* PickerFixture::frameOf(ScrollBaseLayer* bar, int index) {
  for (const auto& item : bar->getCategoryItems()) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (frame && static_cast<int>(frame->getUserTag()) == index) return frame;
  }
  return nullptr;
}

VHSprite* PickerFixture::iconOf(ScrollBaseLayer* bar, int index) {
  VHSprite* frame = frameOf(bar, index);
  return frame ? dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName)) : nullptr;
}

// The icon is a child of the entry's content node and is recognised by its user string; other
// children are passed over.
VHSprite* PickerFixture::categoryIcon(ScrollDoubleLayer* bar, const std::string& category) {
  if (!bar->getCategoryList()) return nullptr;
  for (const auto& item : bar->getCategoryList()->getItems()) {
    for (engine::Node* child : item->getContentNode()->getChildren()) {
      auto* icon = dynamic_cast<VHSprite*>(child);
      if (icon && icon->getUserString() == category) return icon;
    }
  }
  return nullptr;
}

engine::Vec2 PickerFixture::centre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Leaves the finger down so that a test can go on moving; the caller has to release it. With by =
// (-15, 0) and three steps, the moves go to -5, -10 and -15 from the starting centre, which is
// read once because the icon may move under the finger.
void PickerFixture::dragIcon(int id, VHSprite* icon, const engine::Vec2& by, int steps) {
  const engine::Vec2 from = centre(icon);
  press(id, from);
  for (int i = 1; i <= steps; ++i) move(id, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
}

// Counts by file, not by key: two keys with the same file would share a count.
int PickerFixture::plays(const std::string& key) { return timesPlayed(Resources::soundFile(key)); }

// Passes over dialogs that are on the stage but not showing, while dialogCount includes them.
engine::Node* PickerFixture::dialogShowing(const std::string& layout) const {
  for (engine::Node* child : m_stage->getChildren()) {
    auto* dialog = dynamic_cast<QBModalDialog*>(child);
    if (!dialog || !dialog->isShowing()) continue;
    auto* content = dynamic_cast<VHLayerJson*>(dialog->getContentNode());
    if (content && content->getJsonFileName() == layout) return dialog;
  }
  return nullptr;
}

int PickerFixture::dialogCount() const {
  int count = 0;
  for (engine::Node* child : m_stage->getChildren()) count += dynamic_cast<QBModalDialog*>(child) != nullptr;
  return count;
}

}  // namespace carnival::test
