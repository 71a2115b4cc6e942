// Model: creation, placement, the dress mechanism and the outfit file.
#include "game/common/Model.h"

#include <cstdio>
#include <optional>

#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "config/ConfigDataTemplate.h"
#include "config/DressConfig.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonDataCache.h"

namespace {

// The guests share one skeleton per sex; the pages their clothes are painted
// into.
const char* const kFemaleGuestPages[] = {
    "game/skeleton/p002/fguest/fguest.png",
    "game/skeleton/p002/fguest/fguest2.png",
    "game/skeleton/p002/fguest/fguest3.png",
    "game/skeleton/p002/fguest/fguest4.png",
};
const char* const kMaleGuestPages[] = {
    "game/skeleton/p002/mguest/mguest.png",
    "game/skeleton/p002/mguest/mguest2.png",
};

// One row of the default outfit table: `model` starts with item `index` of `category`. A model
// needs a row for each category it wears, so its name repeats.
struct DefaultDress {
  const char* model;
  const char* category;
  int index;
};

// Matched on the whole model name: "pirra" finds three rows, "fguest_b" two, and a name without a
// row gets no default clothes. Rows of one model go on in table order.
const DefaultDress kDefaultClothes[] = {
    {"pirra", "pirra_hair", 1},      {"pirra", "pirra_dress", 1},     {"pirra", "pirra_shoes", 1},
    {"dudu", "fguest_dress", 1},     {"dudu", "fguest_shoes", 1},     {"fguest_a", "fguest_dress", 2},
    {"fguest_a", "fguest_shoes", 2}, {"fguest_b", "fguest_dress", 3}, {"fguest_b", "fguest_shoes", 3},
    {"fguest_c", "fguest_dress", 4}, {"fguest_c", "fguest_shoes", 4}, {"mguest_a", "mguest_dress", 1},
    {"mguest_a", "mguest_shoes", 1}, {"mguest_b", "mguest_dress", 2}, {"mguest_b", "mguest_shoes", 2},
};

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool endsWith(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  // The length test has to come first: for a text shorter than the suffix the subtraction would
  // wrap round and `compare` would throw.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isMaleGuestModel(const std::string& name) { return name == "mguest_a" || name == "mguest_b"; }

// The text after the category's last "_" ("hair", "dress", "shoes").
std::string partName(const std::string& category) {
  // "fguest_dress" gives "dress"; a category without an underscore comes back whole.
  const auto underscore = category.rfind('_');
  return underscore == std::string::npos ? category : category.substr(underscore + 1);
}

// The non-empty names of a "#"-joined list.
std::vector<std::string> names(const std::string& joined) {
  std::vector<std::string> out;
  for (std::string& name : KXUtils::split(joined, "#"))
    if (!name.empty()) out.push_back(std::move(name));
  return out;
}

// "<slot>/cloth<index, three digits>_<slot>.png".
std::string itemPicture(const std::string& slot, int index) {
  // Large enough for every int: "cloth", up to eleven characters of number, "_" and the terminator
  // take 18 bytes. Slot "hat" with index 7 gives "hat/cloth007_hat.png".
  char number[24];
  std::snprintf(number, sizeof number, "cloth%03i_", index);
  return slot + "/" + number + slot + ".png";
}

// Logs a miss under the caller's name, so callers only have to return when the result is empty.
std::optional<DressConfig> dressRow(const std::string& category, const char* function) {
  std::optional<DressConfig> row = ConfigDataTemplate<DressConfig>::find(category);
  if (!row) vhlog::warn("%s: %s %s", function, "no dress category", category.c_str());
  return row;
}

}  // namespace

Model::Model() = default;

// The callbacks and actions hold raw pointers into the model, while the skeleton, the bubble and
// the tap layer are reference counted and can live on elsewhere. The null tests matter for a model
// whose init returned early.
Model::~Model() {
  // What the model set up on nodes that may outlive it stops calling it.
  if (skeleton) {
    skeleton->stopActionByTag(kTagAutoAnimationSwitch);
    skeleton->stopActionByTag(kTagClickAnimationSwitch);
    if (completeListenerSet) skeleton->setCompleteListener(nullptr);
  }
  if (ideaBubble) ideaBubble->stopAllActions();
  if (m_tapLayer) m_tapLayer->setOnClick(nullptr);
}

Model* Model::create(engine::Node* placeholder, const std::string& modelName, bool restore) {
  return engine::createObject<Model>(placeholder, modelName, restore);
}

// The order of steps counts. The config row names the skeleton, shared guest data must go before a
// skeleton is built from it, dressing needs the skeleton, and the tap layer copies the content
// size, so the box must be set by then.
bool Model::init(engine::Node* placeholder, const std::string& name, bool restore) {
  if (!VHLayer::init()) return false;
  ideaCallback = nullptr;
  completeListenerSet = false;
  ideaBubble.reset();
  autoAnimationEnabled = false;
  clickAnimationEnabled = false;
  clickAnimationIndex = 0;
  modelName = name;

  std::optional<ModelConfig> row = ConfigDataTemplate<ModelConfig>::find(modelName);
  if (!row) {
    vhlog::error("%s: %s %s", "Model::init", "no model row", modelName.c_str());
    return false;
  }
  m_config = *row;
  // The animation code compares track 0 with this name to tell idling from everything else.
  idleAnimationName = m_config.baseAnimation;
  lastAnimationTime = 0;
  autoAnimationInterval = kDefaultAutoAnimationInterval;

  dropSharedGuestData();
  // The cache has logged why a skeleton cannot be read.
  skeleton = VHSkeletonAnimation::createWithFile(m_config.skeleton, 1);
  if (!skeleton) return false;
  addChild(skeleton.get());
  // A name of two characters or fewer counts as none. The start animation loops, so if it differs
  // from the idle one, taps have no effect until something puts the idle animation on track 0.
  if (m_config.startAnimation.size() > 2) skeleton->playAnimation(m_config.startAnimation, true, 0);
  if (!m_config.skin.empty()) skeleton->setSkin(m_config.skin);

  const engine::Size size = m_config.touchSize();
  setContentSize(size);
  setIgnoreAnchorPointForPosition(false);
  // `setPosition` now places the middle of the lower edge. Children still count from the lower
  // left corner, so in a box 200 wide the skeleton goes to x = 100.
  setAnchorPoint(engine::Vec2(0.5f, 0));
  // The skeleton's origin is the bottom centre of the box.
  skeleton->setPosition(size.width * 0.5f, 0);

  if (placeholder) placeOn(placeholder);
  restoreOutfit(restore);

  saveCurrentProperties();
  initClickAnimation();
  return true;
}

// Dropping the skeleton data alone would not do: the painted clothes sit in the page textures, so
// these must be read from their files again too. Names without a guest prefix leave both caches
// alone.
void Model::dropSharedGuestData() const {
  const bool female = startsWith(modelName, "fguest");
  if (!female && !startsWith(modelName, "mguest")) return;
  VHSkeletonDataCache::getInstance()->removeSkeletonData(m_config.skeleton + ".json");
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  if (female) {
    for (const char* page : kFemaleGuestPages) textures->removeTextureForKey(page);
  } else {
    for (const char* page : kMaleGuestPages) textures->removeTextureForKey(page);
  }
}

void Model::placeOn(engine::Node* placeholder) {
  engine::Node* parent = placeholder->getParent();
  // Creation still succeeds in this case; the model just joins no node and keeps its own position,
  // scale and rotation.
  if (!parent) {
    vhlog::warn("%s: %s %s", "Model::init", "placeholder without a parent", modelName.c_str());
    return;
  }
  const engine::Vec2 world = parent->convertToWorldSpace(placeholder->getPosition());
  parent->addChild(this, placeholder->getLocalZOrder() - 1);
  setPosition(parent->convertToNodeSpace(world));
  setScaleX(placeholder->getScaleX());
  setScaleY(placeholder->getScaleY());
  setRotationSkewX(placeholder->getRotationSkewX());
  setRotationSkewY(placeholder->getRotationSkewY());
}

std::string Model::outfitFilePath() const {
  return engine::FileUtils::getInstance()->getWritablePath() + "dress_" + modelName + ".plist";
}

// The file and the default clothes are alternatives and are not merged. Both ways dress without
// saving, so creating a model does not write an outfit file.
void Model::restoreOutfit(bool restore) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = outfitFilePath();
  files->removeTemporaryLeftovers(path);
  if (restore && files->isFileExist(path)) {
    engine::ValueMap record = files->getValueMapFromFile(path);
    // A file with no entry can only be a broken one (every save holds the
    // category just chosen): the reader has said why.
    if (!record.empty()) {
      refreshWithDataMap(std::move(record));
      return;
    }
    vhlog::warn("%s: %s %s", "Model::init", "outfit file gives no entry, defaults for", modelName.c_str());
  }
  showWithDefaultConfig();
}

bool Model::containsTouchLocation(engine::Touch* touch) {
  // `onTap` passes null when a click came without an event; that counts as outside.
  if (!touch) return false;
  // In the model's own space its position, scale and rotation are already undone, so the plain
  // content size serves as the box however the placeholder was transformed.
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  const engine::Size& size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(point);
}

void Model::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
  VHLayer::touchesBegan(touches, event);
}

// ----------------------------------------------------------------- dress

void Model::changeDressUp(const std::string& category, int index, bool save) {
  // A dress cannot be taken off.
  if (endsWith(category, "dress") && index <= 0) return;
  const std::optional<DressConfig> row = dressRow(category, "changeDressUp");
  if (!row) return;
  // Only skin categories compare the index here. For slot categories `changeDressItem` decides
  // slot by slot, by comparing pictures.
  const bool newSkin = row->switchesSkin() && getCategorySelectedIndex(category) != index;
  const std::string skin = newSkin ? row->skinName(index) : std::string();
  // A skin the skeleton lacks (an outfit file from other resources) would
  // leave the character without one.
  if (newSkin && !skeleton->getSkeletonData().findSkin(skin)) {
    vhlog::warn("%s: %s %s", "changeDressUp", "no such skin", skin.c_str());
    return;
  }
  // The choice is accepted from here on; the returns above leave the name of the last category
  // unchanged.
  lastDressCategory = category;

  if (row->switchesSkin()) {
    if (newSkin) switchSkin(category, skin);
  } else {
    // The index test keeps the removal of an item (index 0) from stripping other categories as
    // well. A list of two characters or fewer counts as empty.
    if (index > 0 && row->takesOff.size() > 2) {
      for (const std::string& other : names(row->takesOff)) {
        // The other categories are emptied before the new item is painted. If both use the same
        // slot, the new picture is therefore the one that stays.
        dressRecord.erase(other);
        changeDressItem(other, 0);
      }
    }
    changeDressItem(category, index);
  }

  // Written after the switch, because the comparison above needs the previous index.
  dressRecord[category] = engine::Value(index);
  if (save) saveDataToFile();
  engine::Director::getInstance()->purgeCachedData();
}

void Model::switchSkin(const std::string& category, const std::string& skin) {
  // Pictures of their own go with the setup pose; the slots then show their
  // setup attachments, so those pictures are put on again below.
  for (const std::string& slot : m_pictureSlots) {
    skeleton->clearSlotTexture(slot);
    // Without this, `changeDressItem` would find the wanted file already noted for the slot and
    // skip it, leaving the setup attachment on show. Painted slots keep their entries, since their
    // pixels are in the atlas page and survive the switch.
    slotFiles.erase(slot);
  }
  m_pictureSlots.clear();
  skeleton->setSkin("");
  skeleton->setBonesToSetupPose();
  skeleton->setSlotsToSetupPose();
  skeleton->setSkin(skin);
  // The switched category is left out because its recorded index is still the old one. Another
  // skin category whose index is still recorded switches nothing when put on again, which ends the
  // mutual calls between this method and `changeDressUp`.
  engine::ValueMap others = dressRecord;
  others.erase(category);
  refreshWithDataMap(std::move(others));
}

void Model::changeDressItem(const std::string& category, int index) {
  const std::optional<DressConfig> row = dressRow(category, "changeDressItem");
  if (!row) return;
  const std::vector<std::string> slots = names(row->slots);
  // Counted over the configured slots, including those the skeleton lacks, because the flag
  // decides the folder names and not how many slots get painted.
  const bool multiSlot = slots.size() > 1;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  for (const std::string& slot : slots) {
    // Resources may leave out slots of a category: nothing to show there.
    if (!skeleton->findSlot(slot)) continue;
    const auto shown = slotFiles.find(slot);
    const std::string file = getSlotFile(category, slot, index, multiSlot);
    // `file` already includes the fallback to the empty picture, so changing between two items
    // that both lack a picture is skipped too, once the empty one is painted.
    if (shown != slotFiles.end() && shown->second == file) continue;

    const std::string attachment = getSlotAttchmentName(category, slot, multiSlot);
    std::string used = file;
    if (skeleton->setSlotAttachmentTexture(slot, attachment.c_str(), file)) {
      // The page region is painted; a slot still showing a picture of its
      // own goes back to the painted attachment.
      if (m_pictureSlots.erase(slot)) {
        skeleton->clearSlotTexture(slot);
        skeleton->setAttachment(slot, attachment);
      }
    } else {
      // With the substitute, `used` differs from `file`, so the next call for the same item tries
      // again instead of skipping the slot.
      if (!files->isFileExist(used)) used = kNonePicture;
      skeleton->setSlotTexture(slot, used, "RGBA8888", false);
      m_pictureSlots.insert(slot);
    }
    slotFiles[slot] = used;
  }
}

// The map is taken by value: `changeDressUp` inserts into and erases from `dressRecord`, which
// could invalidate the loop's iterators if it ran over that map directly.
void Model::refreshWithDataMap(engine::ValueMap record) {
  for (const auto& [category, value] : record) changeDressUp(category, value.asInt(), false);
}

void Model::showWithDefaultConfig() {
  for (const DefaultDress& dress : kDefaultClothes)
    if (modelName == dress.model) changeDressUp(dress.category, dress.index, false);
}

int Model::getCategorySelectedIndex(const std::string& category) {
  const auto found = dressRecord.find(category);
  if (found == dressRecord.end()) return 0;
  // Read before the erase, which makes `found` invalid. A stored 0 returns 0 and its entry is gone
  // afterwards.
  const int index = found->second.asInt();
  if (index <= 0) dressRecord.erase(found);
  return index;
}

bool Model::saveDataToFile() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = outfitFilePath();
  files->removeTemporaryLeftovers(path);
  if (files->writeValueMapToFile(dressRecord, path)) return true;
  vhlog::error("%s: %s %s", "saveDataToFile", "outfit not saved", path.c_str());
  return false;
}

// Only "pirra" and the two male guests have folders of their own; every other name, "dudu"
// included, shares the last one.
std::string Model::dressFolder(const std::string& name) const {
  if (modelName == "pirra") return "game/03_minigame/p001/clothes/" + name;
  if (isMaleGuestModel(modelName)) return "game/03_minigame/p002/m_clothes/" + name;
  return "game/03_minigame/p002/clothes/" + name;
}

// For "mguest_a", category "mguest_dress", a slot "arm" and index 2 with several slots, the path
// is "game/03_minigame/p002/m_clothes/dress/arm/cloth002_arm.png". With a single slot the "dress/"
// part is left out.
std::string Model::getSlotFile(const std::string& category, const std::string& slot, int index, bool multiSlot) const {
  std::string name = itemPicture(slot, index);
  if (multiSlot) name = partName(category) + "/" + name;
  const std::string path = dressFolder(name);
  if (engine::FileUtils::getInstance()->isFileExist(path)) return path;
  return getSlotEmputyFile(category, slot, multiSlot);
}

// The path is returned without a test for the file; `changeDressItem` makes that test when the
// attachment cannot be painted.
std::string Model::getSlotEmputyFile(const std::string& category, const std::string& slot, bool multiSlot) const {
  std::string name = slot + "/clothes000.png";
  if (multiSlot) name = partName(category) + "/" + name;
  return dressFolder(name);
}

std::string Model::getSlotAttchmentName(const std::string& category, const std::string& slot, bool multiSlot) const {
  std::string name = slot + "/clothes000";
  // A crown's attachment has no part folder even with several slots, although its files do. For
  // "fguest_a", "fguest_dress" and slot "arm" the name is "guest/dress/arm/clothes000"; a male
  // guest's has no leading folder.
  if (multiSlot && !endsWith(category, "crown")) name = partName(category) + "/" + name;
  if (modelName == "pirra") return "pirra/" + name;
  if (isMaleGuestModel(modelName)) return name;
  return "guest/" + name;
}
