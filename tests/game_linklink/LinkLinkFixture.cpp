/*
 * Builds the link-link scene on pictures and a layout written to the scratch directory, then plays
 * it through taps and frames as a user would. SetUp() writes the pictures, and openScene() writes
 * the layout and creates the scene through its registration. openPlaying() goes on past the
 * dialogue and the tip and replaces the dealt types with the test's own, which works only in that
 * order. The helpers look the scene up afresh instead of keeping a pointer, so most of them give
 * an empty answer once it has left the stage.
 */
#include "LinkLinkFixture.h"

#include "BoardMarks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PLoader.h"
#include "engine/AudioEngine.h"
#include "engine/GLContext.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/VHCanvas.h"
#include "game/common/NpcTalking.h"
#include "support/GLFixture.h"
#include "support/Input.h"
#include "support/NodeQueries.h"
#include "support/PictureFiles.h"

namespace carnival::test {

// A '#' is a visible cell sprite and any other character a hidden one, so this board shows all
// sixty.
const BoardDrawing LinkLinkFixture::kFullBoard = {"##########", "##########", "##########",
                                                  "##########", "##########", "##########"};

namespace {

// The pitch leaves a gap of 6 between the 100 pixel cell pictures.
constexpr float kMiddleX = 681.5f, kMiddleY = 352, kPitch = 106;
// The brush (8 px at size 0.8) reaches this far beyond the clamped line.
constexpr float kPenReach = 5;
// The dialogue's skip button is tapped this long after the dialogue shows.
constexpr int kSkipAfterFrames = 75;

// Stream output drops trailing zeros, so 681.5f becomes "681.5" and 200.0f becomes "200", both
// valid JSON numbers.
std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Opens a JSON object and leaves it open: the caller adds the fields of its own type and the
// closing brace. Names go in unescaped, so they can't contain quotes or backslashes.
std::string common(const char* ctype, const std::string& name, float x, float y, float anchor, int tag) {
  return std::string("{\"ctype\":\"") + ctype + "\",\"Name\":\"" + name + "\",\"ActionTag\":" + std::to_string(tag) +
         ",\"Position\":{\"X\":" + number(x) + ",\"Y\":" + number(y) +
         "},\"Scale\":{\"ScaleX\":1,\"ScaleY\":1},\"AnchorPoint\":{\"ScaleX\":" + number(anchor) +
         ",\"ScaleY\":" + number(anchor) + "}";
}

// Each method returns one complete JSON object as text, with its children passed in as text
// already joined by commas. Children are therefore written first and have lower tags than their
// parent.
class LayoutWriter {
 public:
  // The visibility field is written only for a hidden sprite; a visible one relies on the reader's
  // default.
  std::string sprite(const std::string& name, const std::string& file, float x, float y, bool visible = true,
                     const std::string& children = "") {
    return common("SpriteObjectData", name, x, y, 0.5f, ++m_tag) + (visible ? "" : ",\"VisibleForFrame\":false") +
           ",\"FileData\":{\"Type\":\"Normal\",\"Path\":\"" + file + "\",\"Plist\":\"\"},\"Children\":[" + children +
           "]}";
  }
  // The anchor is 0, so the position is the lower left corner. Children of a panel at (0, 0) can
  // use the layout's coordinates directly.
  std::string panel(const std::string& name, float x, float y, float w, float h, const std::string& children = "") {
    return common("PanelObjectData", name, x, y, 0, ++m_tag) + ",\"Size\":{\"X\":" + number(w) + ",\"Y\":" + number(h) +
           "},\"Children\":[" + children + "]}";
  }
  std::string label(const std::string& name, const std::string& text, float x, float y) {
    return common("TextObjectData", name, x, y, 0.5f, ++m_tag) + ",\"LabelText\":\"" + text +
           "\",\"FontSize\":24,\"CColor\":{\"R\":255,\"G\":255,\"B\":255},\"Children\":[]}";
  }
  std::string particle(const std::string& name, const std::string& file, float x, float y) {
    return common("ParticleObjectData", name, x, y, 0.5f, ++m_tag) + ",\"FileData\":{\"Type\":\"Normal\",\"Path\":\"" +
           file + "\",\"Plist\":\"\"},\"Children\":[]}";
  }

 private:
  // The root layer has tag 1, and counting up before use gives the first node 2.
  int m_tag = 1;
};

// An empty list gives an empty string, which leaves a valid empty "Children" array.
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

// Writes the whole layout as one line of JSON, with the nodes the scene looks up by name.
// withHintParticle leaves one of them out, for testing the scene without it.
std::string layoutText(const BoardDrawing& cells, bool withHintParticle) {
  LayoutWriter w;
  std::vector<std::string> top;
  top.push_back(w.panel("plan_area", 59.5f, 4, 1244, 700));
  // All three plans get the same cells, so a test sees its board whichever plan the scene shows.
  for (const char* plan : {"A", "B", "C"}) {
    std::vector<std::string> sprites;
    for (int row = 1; row <= 6; ++row) {
      for (int col = 1; col <= 10; ++col) {
        // The grid is centred on the middle point, with row 1 at the top: cell (1, 1) is at x =
        // 681.5 - 4.5 * 106 = 204.5 and y = 352 + 2.5 * 106 = 617.
        const float x = kMiddleX + (col - 5.5f) * kPitch;
        const float y = kMiddleY - (row - 3.5f) * kPitch;
        sprites.push_back(w.sprite(std::string(plan) + std::to_string(row) + "_" + std::to_string(col), "pics/cell.png",
                                   x, y, cells[row - 1][col - 1] == '#'));
      }
    }
    top.push_back(w.panel(std::string("plan") + plan, 0, 0, 1363, 768, join(sprites)));
  }
  top.push_back(w.panel("timer_layer", 421.5f, 708, 520, 56,
                        join({w.sprite("bar", "pics/bar.png", 220, 28), w.label("time_lbl", "45 s", 475, 28)})));
  top.push_back(w.sprite("refresh", "pics/prop.png", 1310, 430, true,
                         join({w.particle("refresh_particle", "particles/p012_refresh.plist", 50, 50),
                               w.label("refresh_lbl", "3", 88, 14)})));
  std::vector<std::string> hintChildren{w.label("hint_lbl", "3", 88, 14)};
  if (withHintParticle) hintChildren.push_back(w.particle("hinit_particle", "particles/p012_hint.plist", 50, 50));
  top.push_back(w.sprite("hint", "pics/prop.png", 1310, 290, true, join(hintChildren)));
  top.push_back(w.sprite("tips", "pics/tips.png", 681.5f, 384, true, w.sprite("cancle", "pics/cancle.png", 380, 180)));
  for (int i = 1; i <= 4; ++i)
    top.push_back(w.particle("win_particle_" + std::to_string(i), "particles/p012_win.plist", 200.0f * i, 600));
  return std::string(
             "{\"ID\":\"p012\",\"Version\":\"3.10.0.0\",\"Name\":\"p012\",\"Type\":\"Layer\",\"Content\":"
             "{\"Content\":{\"ObjectData\":") +
         "{\"ctype\":\"LayerObjectData\",\"Name\":\"p012\",\"ActionTag\":1,\"Position\":{\"X\":0,\"Y\":0},"
         "\"Scale\":{\"ScaleX\":1,\"ScaleY\":1},\"AnchorPoint\":{\"ScaleX\":0,\"ScaleY\":0},"
         "\"Size\":{\"X\":1363,\"Y\":768},\"Children\":[" +
         join(top) + "]}}}}";
}

// Half the content size in the node's own space is its centre whatever its anchor, and the
// conversion takes in the parents' positions and scales. The node may not be null.
engine::Vec2 worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

void LinkLinkFixture::SetUp() {
  GameLayerFixture::SetUp();
  // Remembers whether there is a GL context; without one linePixels() answers -1 instead of a
  // count.
  m_gl = engine::GLContext::ensure(1363, 768) != nullptr;
  // The layout names its pictures relative to the scratch directory, as "pics/cell.png", so that
  // directory has to be a search path.
  files->setSearchPaths({scratch(), "resources/"});
  const std::string pics = scratch() + "pics";
  // A fatal failure in SetUp() keeps the test body from running, so no test meets a layout without
  // its pictures.
  ASSERT_TRUE(writePicture(pics, "cell.png", 100, 100, engine::Color4B(240, 230, 200, 255)));
  ASSERT_TRUE(writePicture(pics, "bar.png", 400, 26, engine::Color4B(80, 180, 80, 255)));
  ASSERT_TRUE(writePicture(pics, "prop.png", 100, 100, engine::Color4B(60, 120, 230, 255)));
  ASSERT_TRUE(writePicture(pics, "tips.png", 700, 400, engine::Color4B(250, 240, 210, 255)));
  ASSERT_TRUE(writePicture(pics, "cancle.png", 70, 70, engine::Color4B(150, 150, 150, 255)));
  engine::AudioEngine::clearCallLog();
  runScene(engine::Scene::create());
}

void LinkLinkFixture::TearDown() {
  // Runs the outstanding preload tasks to their end before the base class takes the environment
  // down. The frames pass no time, and the limit keeps a task that never finishes from hanging the
  // run.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  GameLayerFixture::TearDown();
}

P012* LinkLinkFixture::openScene(const BoardDrawing& cells, bool withHintParticle) {
  // With an error code the call doesn't throw. A directory that already exists is no error, and a
  // real failure shows when the layout can't be read.
  std::error_code ignored;
  std::filesystem::create_directories(scratch() + "game/json", ignored);
  std::ofstream out(scratch() + "game/json/p012_linklink.json", std::ios::trunc);
  out << layoutText(cells, withHintParticle);
  // Closing flushes the text to disk, which has to happen before the selector below creates the
  // scene that reads it.
  out.close();
  const PLoader* loader = PLoader::getLoader(GameNumber::P012);
  if (!loader) return nullptr;
  engine::Node* node = loader->getCreateSceneSelector()(nullptr);
  if (!node) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(node);
  runScene(holder);
  return scene();
}

// Null when the stage is empty or holds another layer, so it also tells whether the game is still
// there.
P012* LinkLinkFixture::scene() const { return dynamic_cast<P012*>(stageLayer()); }

bool LinkLinkFixture::untilDialogueEnded(double seconds) {
  // Counts just the frames in which a dialogue exists. The comparison is for equality, so the skip
  // button is tapped a single time, after 75 frames or 1.25 s.
  int shownFrames = 0;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    // Fetched again in every round, because a step can replace the scene.
    P012* game = scene();
    if (!game) return false;
    if (game->isDialogueEnded()) return true;
    NpcTalking* dialogue = nullptr;
    for (engine::Node* child : game->getChildren())
      if (auto* talking = dynamic_cast<NpcTalking*>(child)) dialogue = talking;
    // Its skip button works once it has faded in.
    if (dialogue && ++shownFrames == kSkipAfterFrames && dialogue->getSkipButton()) tapNode(dialogue->getSkipButton());
    step();
  }
  // The last step may have ended the dialogue after the check in the loop, so it is asked once
  // more.
  return scene() && scene()->isDialogueEnded();
}

bool LinkLinkFixture::untilPlaying(double seconds) {
  if (!untilDialogueEnded()) return false;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    P012* game = scene();
    if (!game) return false;
    if (game->isPlaying()) return true;
    QBModalDialog* tip = game->getTipDialog();
    if (tip && tip->isShown() && tip->getContentNode()) {
      // The tip holds the game back until it is closed. The tap is repeated in later rounds while
      // the tip still counts as shown, so one that comes too early does no harm.
      if (engine::Node* close = tip->getContentNode()->getChildByName("cancle")) {
        tapNode(close);
        step();
      }
    }
    step();
  }
  return scene() && scene()->isPlaying();
}

P012* LinkLinkFixture::openPlaying(const BoardDrawing& cells, const BoardDrawing& types) {
  if (!openScene(cells) || !untilPlaying()) return nullptr;
  // Comes after the wait because dealing would overwrite the types, and setTypes() needs cells
  // that have been dealt.
  setTypes(types);
  // A failed ASSERT in setTypes() returns from that function alone, so the failure has to be asked
  // for here.
  if (::testing::Test::HasFatalFailure()) return nullptr;
  // Cleared last, so a test counts the sounds of its own moves and not those of the opening.
  engine::AudioEngine::clearCallLog();
  return scene();
}

void LinkLinkFixture::setTypes(const BoardDrawing& types) {
  P012* game = scene();
  ASSERT_NE(game, nullptr);
  for (int row = 1; row <= 6; ++row) {
    for (int col = 1; col <= 10; ++col) {
      // A mark of type 0, such as '.', keeps what was dealt. 'c' sets type 3, and 'T' sets 101 in
      // both fields.
      const int type = boardMarkType(types[row - 1][col - 1]);
      if (type == 0) continue;
      BlockItem* block = game->getBlockItem(row, col);
      ASSERT_NE(block->type, 0) << "no block at " << row << "," << col;
      // Changes the type the link test compares, not the picture, so a block may go on showing the
      // food it was dealt.
      block->type = type;
      block->propType = type > 100 ? type : BlockItem::kFoodPropType;
    }
  }
}

engine::Vec2 LinkLinkFixture::cellCentre(int row, int col) const {
  const BlockItem* block = scene() ? scene()->getBlockItem(row, col) : nullptr;
  // A cell without a picture gives a point outside the stage, so a tap on it hits no block.
  if (!block || !block->sprite) return engine::Vec2(-1, -1);
  return worldCentre(block->sprite);
}

void LinkLinkFixture::tapBlock(int row, int col) { tap(cellCentre(row, col)); }

// Goes by the block's present row and column, so it still finds the block after a reshuffle has
// moved it.
void LinkLinkFixture::tapBlock(const BlockItem* block) { tapBlock(block->row, block->col); }

void LinkLinkFixture::tapNode(engine::Node* node) { tap(worldCentre(node)); }

bool LinkLinkFixture::isHighlighted(int row, int col) const {
  const BlockItem* block = scene() ? scene()->getBlockItem(row, col) : nullptr;
  // The highlight is the first child of the "food" node; without that node or child the cell
  // counts as not highlighted.
  engine::Node* food = block && block->sprite ? block->sprite->getChildByName("food") : nullptr;
  return food && !food->getChildren().empty() && food->getChildren().front()->isVisible();
}

bool LinkLinkFixture::isShown(int row, int col) const {
  const BlockItem* block = scene() ? scene()->getBlockItem(row, col) : nullptr;
  // Asks for the visible sprite and the board's type together, so a block removed from just one of
  // them no longer counts as shown.
  return block && block->sprite && block->sprite->isVisible() && block->type != 0;
}

std::string LinkLinkFixture::timeShown() const { return labelShown("time_lbl"); }

std::string LinkLinkFixture::labelShown(const char* key) const {
  engine::Label* label = scene() && scene()->sceneJson ? scene()->sceneJson->getSubLabel(key) : nullptr;
  return label ? label->getString() : "";
}

int LinkLinkFixture::plays(const std::string& file) { return soundPlays(file); }

int LinkLinkFixture::linePixels(int* outsideArea) const {
  // Here outsideArea is left unwritten, so a caller has to check for -1 before reading it.
  if (!m_gl || !scene() || !scene()->getLinesCanvas()) return -1;
  VHCanvas* canvas = scene()->getLinesCanvas();
  engine::RenderTexture* render = canvas->getRender();
  const std::vector<engine::Color4B> pixels = renderTexturePixels(render);
  const int width = static_cast<int>(canvas->getCanvasSize().width);
  engine::Node* area = scene()->sceneJson->getSubNode("plan_area");
  const engine::Vec2 low = area->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 high =
      area->convertToWorldSpace(engine::Vec2(area->getContentSize().width, area->getContentSize().height));
  int yellow = 0, outside = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const engine::Color4B& p = pixels[i];
    // Keeps pixels that are fairly opaque, strong in red and green and weak in blue. The cream of
    // the cell picture, (240, 230, 200), fails on its blue.
    if (p.a < 100 || p.r < 150 || p.g < 150 || p.b > 100) continue;
    ++yellow;
    // Turns the index into the middle of its pixel: index 2 * width + 5 is the point (5.5, 2.5) on
    // the canvas. Both sides are then compared in world space, wherever canvas and area are
    // placed.
    const engine::Vec2 world =
        canvas->convertToWorldSpace(engine::Vec2(static_cast<float>(static_cast<int>(i) % width) + 0.5f,
                                                 static_cast<float>(static_cast<int>(i) / width) + 0.5f));
    // The line itself is kept inside the area, but its thickness may reach past the edge, so that
    // much is allowed on all four sides.
    if (world.x < low.x - kPenReach || world.x > high.x + kPenReach || world.y < low.y - kPenReach ||
        world.y > high.y + kPenReach)
      ++outside;
  }
  if (outsideArea) *outsideArea = outside;
  return yellow;
}

}  // namespace carnival::test
