#include "ModelFixture.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "app/KXUtils.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "skeleton/Atlas.h"
#include "skeleton/EngineHooks.h"
#include "support/GLFixture.h"
#include "support/PictureFiles.h"
#include "support/SoundFiles.h"
#include "support/TestEnvironment.h"

namespace carnival::test {
namespace {

const char* const kFixtures = "tests/fixtures/model/";
const engine::Color4B kWhite(255, 255, 255, 255);
// The hair regions of the pirra page, so that the skin shows.
const engine::Color4B kHair1(40, 40, 40, 255), kHair2(220, 220, 220, 255);

// Where each slot's picture sits in its skeleton's space (fixture JSON).
const std::map<std::string, engine::Vec2> kPirraSlotPlaces = {
    {"hair", {0, 650}},    {"body", {0, 400}},   {"skirt", {0, 300}}, {"arml", {-40, 420}},
    {"shoesl", {-20, 10}}, {"shoesr", {20, 10}}, {"crown", {0, 700}}, {"crownh", {0, 690}},
};

// A w x h page of one colour with some rectangles of their own.
struct Patch {
  int x, y, w, h;
  engine::Color4B colour;
};
void writePage(const std::string& path, int w, int h, const std::vector<Patch>& patches) {
  std::vector<engine::Color4B> pixels(static_cast<size_t>(w) * h, kPage);
  for (const Patch& p : patches)
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x) pixels[static_cast<size_t>(y) * w + x] = p.colour;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  GLFixture::picture(w, h, pixels)->saveToFile(path, false);
}

// Item pictures: folder/<part/>slot/cloth00n_slot.png for each listed n, and
// the slot's empty picture.
void writeItems(const std::string& folder, const std::string& part, const std::vector<std::string>& slots,
                const std::vector<int>& items) {
  for (const std::string& slot : slots) {
    const std::string dir = folder + (part.empty() ? "" : part + "/") + slot + "/";
    for (int n : items) {
      char name[64];
      std::snprintf(name, sizeof name, "cloth%03d_%s.png", n, slot.c_str());
      writePicture(dir, name, 8, 8, kItem[n]);
    }
    writePicture(dir, "clothes000.png", 8, 8, kEmpty);
  }
}

// The pictures, written once per process (each write reaches the disk) into
// a folder removed at exit.
class Pictures {
 public:
  Pictures() : root(makeScratchFolder("carnival-model-pictures-")) {
    writePage(root + "game/skeleton/p001/pirra.png", 32, 32, {{0, 16, 8, 8, kHair1}, {8, 16, 8, 8, kHair2}});
    writePage(root + "game/skeleton/p002/fguest/fguest.png", 32, 16, {});
    writePage(root + "game/skeleton/p002/mguest/mguest.png", 8, 8, {});
    writePage(root + "game/skeleton/p008/pet/pet01.png", 8, 8, {});
    writePage(root + "game/skeleton/common/air/air.png", 8, 8, {});
    const std::string pirra = root + kPirraClothes;
    writeItems(pirra, "dress", {"body", "skirt", "arml"}, {1, 2});
    writeItems(pirra, "dress", {"body"}, {3});  // skirt and arml have no item 3
    // Item 4 of the arm does not fit its region: it cannot be painted.
    writePicture(pirra + "dress/arml/", "cloth004_arml.png", 4, 4, kItem[4]);
    writeItems(pirra, "shoes", {"shoesl", "shoesr"}, {1, 2});
    writeItems(pirra, "crown", {"crown", "crownh"}, {1});
    const std::string guest = root + kGuestClothes;
    writeItems(guest, "dress", {"body", "skirt"}, {2, 3});
    writeItems(guest, "shoes", {"shoesl", "shoesr"}, {2, 3});
    writeItems(guest, "", {"crown"}, {1});
    writePicture(root + "base/", "none.png", 8, 8, kWhite);
    writePicture(root + "particles/", "love.png", 4, 4, kWhite);
  }
  ~Pictures() { removeFolder(root); }
  const std::string root;
};

const std::string& picturesFolder() {
  static const Pictures pictures;
  return pictures.root;
}

}  // namespace

void ModelFixture::SetUp() {
  TipFixture::SetUp();
  KXUtils::resetForTests();
  m_gl = engine::GLContext::ensure(1363, 768);
  writeWav(scratch() + "sound/Common_032.mp3", 0.2);
  files->setSearchPaths({kFixtures, picturesFolder(), scratch()});
}

Model* ModelFixture::make(const std::string& name, bool restore) {
  Model* model = Model::create(nullptr, name, restore);
  EXPECT_NE(model, nullptr) << name;
  if (!model) return nullptr;
  model->setPosition(kModelX, kModelY);
  scene()->addChild(model);
  return model;
}

std::string ModelFixture::outfitPath(const std::string& name) const {
  return engine::FileUtils::getInstance()->getWritablePath() + "dress_" + name + ".plist";
}

engine::ValueMap ModelFixture::storedOutfit(const std::string& name) const {
  const std::string path = outfitPath(name);
  if (!files->isFileExist(path)) return {};
  return files->getValueMapFromFile(path);
}

engine::Color4B ModelFixture::pageColour(Model* model, const std::string& name) const {
  const skeleton::AtlasRegion* region = model->skeleton->getSkeletonDataRecord()->getAtlas()->findRegion(name);
  EXPECT_NE(region, nullptr) << name;
  if (!region) return {};
  engine::Texture2D* page = skeleton::pageTexture(*region->page);
  engine::Sprite* sprite = engine::Sprite::createWithTexture(page);
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  const int w = page->getPixelsWide(), h = page->getPixelsHigh();
  auto rt = GLFixture::drawInto(w, h, engine::Color4F(0, 0, 0, 0), sprite);
  // The picture stands upright in the render texture, whose rows count
  // from the bottom.
  return GLFixture::pixelAt(rt.get(), region->x + region->width / 2, h - 1 - (region->y + region->height / 2));
}

engine::Color4B ModelFixture::slotColour(Model* model, const std::string& slot) const {
  const auto place = kPirraSlotPlaces.find(slot);
  EXPECT_NE(place, kPirraSlotPlaces.end()) << slot;
  if (place == kPirraSlotPlaces.end()) return {};
  VHSkeletonAnimation* node = model->skeleton.get();
  const engine::Vec2 kept = node->getPosition();
  // The slot's middle on the render texture's middle.
  node->setPosition(engine::Vec2(4, 4) - place->second);
  auto rt = GLFixture::drawInto(8, 8, engine::Color4F(0, 0, 0, 0), node);
  node->setPosition(kept);
  return GLFixture::pixelAt(rt.get(), 4, 4);
}

}  // namespace carnival::test
