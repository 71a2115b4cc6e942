/*
 * Draws ice-cream cones by swapping the pictures of sprites that already sit in a cone layer and
 * showing them. The same routines serve customers' wishes and the counter cone: the layer passed
 * in decides whether sounds and particles are added, and the record flag decides whether the
 * numbers are appended to wishDraft. A caller first resets the layer with setCreamLayerVisable,
 * then draws the cone, then a ball group or a bare topping. The static run values outlive a single
 * scene and go back to their start through the process state.
 */
#include "game/cooking/P009.h"

#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "skeleton/Animation.h"

namespace {

// The ball groups: group name, ball sprite names, topping sprite name.
struct BallGroup {
  const char* group;
  const char* ballPrefix;  // ball k is prefix + k; a single ball has no number
  const char* topping;
};
// Indexed by ball count minus one, so the row order matters: two balls use row 1, group "tuo002".
constexpr BallGroup kBallGroups[3] = {
    {"tuo001", "tuotuo1", "candy1"},
    {"tuo002", "tuotuo2_", "candy2"},
    {"tuo003", "tuotuo3_", "candy3"},
};

// A null parent gives null too, so callers test one pointer for both a missing parent and a
// missing sprite.
VHSprite* spriteOf(engine::Node* parent, const char* name) {
  return parent ? parent->getChildByName<VHSprite*>(name) : nullptr;
}

// Returns void so that a caller can log and leave in one return statement.
void logMissing(const char* where, const char* what) { vhlog::warn("P009::%s: no %s in the cone layer", where, what); }

}  // namespace

bool P009::s_isNovice = true;
int P009::s_arrivalCount = 1;
int P009::s_creamParticleCount = 0;
namespace {
// Only the side effect of the initializer counts: it registers the reset during static
// initialization, before any scene exists.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P009", &P009::resetRunValues);
}  // namespace

// Must repeat the initial values of the static members above; change both together.
void P009::resetRunValues() {
  s_isNovice = true;
  s_arrivalCount = 1;
  s_creamParticleCount = 0;
}

engine::Node* P009::createSceneNode(void* userData) { return PBase::createSceneNode<P009>(userData); }

void P009::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P009::P009() = default;

// A node's position is relative to its parent, so the parent does the conversion. Without a parent
// the position is returned unchanged.
engine::Vec2 P009::worldPositionOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

float P009::animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

P009::~P009() {
  // Balances the retain held on each bottle; null entries are skipped.
  for (engine::Node* bottle : bottles) {
    if (bottle) bottle->release();
  }
}

std::string P009::conePicture(int type) {
  std::string name = VHUtils::stringAddInt((std::string(kPictureFolder) + "eggcone").c_str(), type, 3);
  return name + "_s.png";
}

// Derived from conePicture, so a change to the "_s.png" ending there also affects this name.
std::string P009::coneShadePicture(int type) { return VHUtils::removeFileSuffix(conePicture(type).c_str(), "_"); }

std::string P009::ballPicture(int flavour) {
  return VHUtils::stringAddInt((std::string(kPictureFolder) + "tuotuo").c_str(), flavour, 3) + ".png";
}

std::string P009::toppingPicture(int topping) {
  return VHUtils::stringAddInt((std::string(kPictureFolder) + "candy/").c_str(), topping, 3) + ".png";
}

std::string P009::bareToppingPicture(int topping) {
  return VHUtils::stringAddInt((std::string(kPictureFolder) + "candy/").c_str(), topping, 3) + "_s.png";
}

// Clears what an earlier drawing left. The toppings inside the groups are hidden as well as the
// groups, because creatIdeaBalls leaves a topping untouched when the cone has none, and an old one
// would reappear with its group.
void P009::setCreamLayerVisable(VHLayer* layer) {
  if (!layer) return logMissing("setCreamLayerVisable", "layer");
  layer->setVisible(true);
  const std::vector<engine::Node*>& children = layer->getChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Node* child = children[i];
    child->setVisible(false);
    if (i >= 1 && i <= 3 && !child->getChildren().empty()) {
      engine::Node* topping = child->getChildren().back();
      topping->setVisible(false);
      // creatIdeaBalls starts its fade at opacity 0, while a recorded wish only makes the topping
      // visible and needs it opaque.
      topping->setOpacity(255);
    }
  }
}

void P009::creatIdeaEggCone(VHLayer* layer, int type, bool record) {
  VHSprite* cone = spriteOf(layer, "eggcone");
  VHSprite* shade = spriteOf(layer, "eggcone_s");
  // Leaves before recording, so wishDraft gets no number for a cone that was not drawn.
  if (!cone || !shade) return logMissing("creatIdeaEggCone", "\"eggcone\" or \"eggcone_s\"");
  KXUtils::replaceSpritePic(cone, conePicture(type).c_str());
  KXUtils::replaceSpritePic(shade, coneShadePicture(type).c_str());
  cone->setVisible(true);
  shade->setVisible(true);
  if (record) wishDraft.push_back(type);
  if (layer == diyLayer) {
    addCreamParticle(cone);
    Common::sound.play("P009:017");
    Common::sound.play("P009:020");
  }
}

void P009::creatIdeaOneBall(VHLayer* layer, std::vector<int>& parts, bool record) {
  creatIdeaBalls(layer, 1, parts, record);
}

void P009::creatIdeaTwoBall(VHLayer* layer, std::vector<int>& parts, bool record) {
  creatIdeaBalls(layer, 2, parts, record);
}

void P009::creatIdeaThreeBall(VHLayer* layer, std::vector<int>& parts, bool record) {
  creatIdeaBalls(layer, 3, parts, record);
}

// The count must be 1 to 3, since it indexes the table unchecked. With 2 balls and parts {4, 1,
// 3}, ball 1 gets flavour 4, ball 2 flavour 1 and the topping picture is 3; with record, those
// three numbers are appended to wishDraft in that order.
void P009::creatIdeaBalls(VHLayer* layer, int balls, std::vector<int>& parts, bool record) {
  const BallGroup& names = kBallGroups[balls - 1];
  engine::Node* group = layer ? layer->getChildByName(names.group) : nullptr;
  if (!group) return logMissing("creatIdeaBalls", names.group);
  if (parts.size() < static_cast<size_t>(balls) + 1) {
    vhlog::warn("P009::creatIdeaBalls: %zu parts for %d balls", parts.size(), balls);
    return;
  }
  for (int k = 1; k <= balls; ++k) {
    const std::string name = balls == 1 ? names.ballPrefix : VHUtils::stringAddInt(names.ballPrefix, k, 1);
    VHSprite* ball = spriteOf(group, name.c_str());
    if (ball)
      KXUtils::replaceSpritePic(ball, ballPicture(parts[k - 1]).c_str());
    else
      logMissing("creatIdeaBalls", name.c_str());
  }
  const int topping = parts.back();
  VHSprite* toppingSprite = spriteOf(group, names.topping);
  if (toppingSprite)
    KXUtils::replaceSpritePic(toppingSprite, toppingPicture(topping).c_str());
  else
    logMissing("creatIdeaBalls", names.topping);
  group->setVisible(true);
  if (record) {
    if (toppingSprite) toppingSprite->setVisible(true);
    // Appended after whatever is already there, so the cone type has to be recorded first to lead
    // the list.
    wishDraft.insert(wishDraft.end(), parts.begin(), parts.end());
  } else if (topping != 0 && toppingSprite) {
    // An earlier fade is stopped first, or it would go on changing the opacity set here. Topping 0
    // means none and stays hidden.
    toppingSprite->stopAllActions();
    toppingSprite->setOpacity(0);
    toppingSprite->setVisible(true);
    toppingSprite->runAction(engine::FadeIn::create(kToppingFadeSeconds));
  }
  if (layer == diyLayer) addCreamParticle(layer);
}

// Has no record flag: a bare topping drawn here never reaches wishDraft.
void P009::creatIdeaSugar(VHLayer* layer, int topping) {
  VHSprite* sugar = spriteOf(layer, "candy_s");
  if (!sugar) return logMissing("creatIdeaSugar", "\"candy_s\"");
  KXUtils::replaceSpritePic(sugar, bareToppingPicture(topping).c_str());
  sugar->setVisible(true);
  if (layer == diyLayer) addCreamParticle(sugar);
}

void P009::addCreamParticle(engine::Node* node) {
  // Even counts take the first file and odd counts the second, so calls alternate across visits.
  // The count and the sound advance even when the node turns out to be unusable.
  const char* file = s_creamParticleCount % 2 == 0 ? "particles/head.plist" : "particles/head02.plist";
  ++s_creamParticleCount;
  Common::sound.play("Common:064");
  if (!node || !node->getParent()) return;
  // The particle goes on the layout so that it outlives the part it marks.
  engine::Node* host = sceneJson ? static_cast<engine::Node*>(sceneJson) : static_cast<engine::Node*>(this);
  const engine::Vec2 world = worldPositionOf(node);
  VHUtils::playParticle(file, host, kParticleZOrder, true, false, host->convertToNodeSpace(world), 1, 0);
}
