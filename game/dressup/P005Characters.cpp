// The parade float's characters: on and off the float from the item bar,
// their free slots, animations, voices and touch.
#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/dressup/P005.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kAutoAnimationDelay = 6;
constexpr float kAutoAnimationInterval = 10;
constexpr float kDropCacheDelay = 0.1f;
constexpr float kStandLift = 10;
constexpr float kGuestPrinceLift = 30;
constexpr float kSlotTolerance = 10;
constexpr float kNoNeighbour = 1000;

bool isPrince(const std::string& name) { return VHUtils::startWith(name, "mguest"); }

std::string modelNameOf(const ScrollDoubleLayer* bar, VHSprite* item) {
  return bar && item ? bar->getItemConfig(item).modelName : std::string();
}

}  // namespace

// ---------------------------------------------------------------- tables

const char* P005::idleVoiceOf(const std::string& name, bool) {
  // Two names are compared whole and the guests by prefix, so "fguest2" gets Common:036. nullptr
  // means no idle voice; addModelAnimation turns it into an empty string.
  if (name == "pirra") return "Common:035";
  if (VHUtils::startWith(name, "fguest")) return "Common:036";
  if (name == "dudu") return "Common:037";
  if (isPrince(name)) return "Common:038";
  return nullptr;
}

// The idle voice comes first, even for an animal. Common:065 is left for animals without one, and
// other characters get nullptr.
const char* P005::clickVoiceOf(const std::string& name, bool animal) {
  if (const char* voice = idleVoiceOf(name, animal)) return voice;
  return animal ? "Common:065" : nullptr;
}

// Places are tried from the middle outwards and the first free one wins; if none is free, the one
// farthest from its nearest neighbour is used. With slots 100 wide and one character at 450, place
// 5 (x 450) is taken, while place 4 (x 350) is 100 away, at least 90, so 350 is returned.
float P005::chooseSlotX(const std::vector<float>& standingX, float width) {
  static const int kOrder[kSlotCount] = {5, 4, 6, 3, 7, 2, 8, 1, 9};
  const float slot = (width - kSlotReserve) / kSlotCount;
  float bestX = 0, bestDistance = -1;
  for (int k : kOrder) {
    const float x = (k - 0.5f) * slot;
    float nearest = standingX.empty() ? kNoNeighbour : std::fabs(x - standingX.front());
    for (float other : standingX) nearest = std::min(nearest, std::fabs(x - other));
    if (nearest >= slot - kSlotTolerance) return x;
    if (nearest > bestDistance) {
      bestDistance = nearest;
      bestX = x;
    }
  }
  // A best distance of 0 means that someone stands exactly on each place tried, so the middle of
  // the width is the last resort.
  return bestDistance > 0 ? bestX : width / 2;
}

// ---------------------------------------------------------------- on and off

bool P005::isModelInScene(VHSprite* item) const {
  const std::string name = modelNameOf(scrollMenu, item);
  // Characters are matched by modelName and not by pointer, because item is a bar icon and not the
  // character itself.
  for (const auto& model : models)
    if (model->modelName == name) return true;
  return false;
}

void P005::removeModel(VHSprite* item) {
  const std::string name = modelNameOf(scrollMenu, item);
  for (auto it = models.begin(); it != models.end(); ++it) {
    if ((*it)->modelName != name) continue;
    // The list's reference goes with the erase, so this one keeps the character alive until it has
    // left its parent.
    engine::RefPtr<Model> model = *it;
    models.erase(it);
    model->removeFromParentAndCleanup(true);
    break;
  }
  // Runs later, when the local reference above is gone and the character's skeleton data can count
  // as unused.
  KXUtils::delayExecuteWithNode(this, kDropCacheDelay, engine::CallFunc::create([] {
                                  VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
                                  engine::Director::getInstance()->purgeCachedData();
                                }));
}

// Works as a switch: an item whose character is on the float takes it off, another item puts its
// character on. The removal test comes before the limit test, so a full float can still be
// emptied.
void P005::changeNpc(VHSprite* item) {
  if (!item || !scrollMenu) return;
  const std::string category = item->getUserString();
  const int index = static_cast<int>(item->getUserTag());
  if (isModelInScene(item)) {
    removeModel(item);
    markItem(category, index, false);
    return;
  }
  if (static_cast<int>(models.size()) >= kMaxModels) {
    KXUtils::playVoice("Common:033", 0, 0);
    markItem(category, index, false);
    if (crowdDialog) crowdDialog->show(QBModalDialogAnimationBackOut);
    return;
  }
  // A dragged item carries its character in the user data. When there is none, the cast yields
  // null and the bar is asked to make one.
  auto* dragged = static_cast<Node*>(item->getUserData());
  Model* model = dynamic_cast<Model*>(dragged);
  if (!model) model = dynamic_cast<Model*>(scrollMenu->createDragoutNode(item));
  if (!model) {
    vhlog::warn("%s: %s", "P005::changeNpc", "no character for the item");
    return;
  }
  addModel(model);
  // The character is the scene's now: the bar must not remove it.
  item->setUserData(nullptr);
  showNextButton();
}

void P005::addModel(Model* model) {
  if (!model || !sceneJson) return;
  engine::RefPtr<Model> keep(model);
  model->stopAllActions();
  model->setOpacity(255);
  model->setScale(kModelScale);
  if (model->getParent()) {
    KXUtils::reorderNodeToOtherParent(model, sceneJson, kModelZOrder);
  } else {
    sceneJson->addChild(model, kModelZOrder);
    std::vector<float> standing;
    // Collects the world x of each character's centre. The new one joins the list only at the end
    // of the method, so it does not count as its own neighbour.
    for (const auto& other : models) {
      const engine::Size size = other->getContentSize();
      standing.push_back(other->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)).x);
    }
    const float x = chooseSlotX(standing, getContentSize().width);
    // The banner's top in layout coordinates plus a lift: with the top at 60, an mguest character
    // is placed at 90 and the others at 70.
    const float y = sceneJson->convertToNodeSpace(Vec2(0, Common::getAdsSize().height)).y +
                    (isPrince(model->modelName) ? kGuestPrinceLift : kStandLift);
    model->setPosition(Vec2(sceneJson->convertToNodeSpace(Vec2(x, 0)).x, y));
  }
  addModelAnimation(model);
  addModelTouchEvent(model);
  models.push_back(keep);
  const engine::Size size = model->getContentSize();
  if (Node* tip = KXTipHelper::playFingerPinchTip(GameNumber::P005, model, Vec2(size.width, size.height), 0))
    tip->setScale(1);
}

void P005::addModelAnimation(Model* model) {
  model->setAutoAnimationEnable(true, kAutoAnimationDelay, kAutoAnimationInterval);
  model->setClickAnimationEnable(true, 0);
  model->setAutoAnimationFromConfig();
  model->setClickAnimationFromConfig();
  model->clickParticle = "particles/love.plist";
  KXUtils::playParticle(model->isAnimal() ? "particles/pets.plist" : "particles/character.plist", model,
                        kParticleZOrder);
  Common::sound.play("Common:014");
  const char* idle = idleVoiceOf(model->modelName, model->isAnimal());
  const char* click = clickVoiceOf(model->modelName, model->isAnimal());
  model->autoVoice = idle ? idle : "";
  model->clickVoice = click ? click : "";
}

void P005::addModelTouchEvent(Model* model) {
  KXUtils::setNodeNewAnchorPoint(model, Vec2(0.5f, 0.5f));
  model->setLocalZOrder(kModelZOrder);
  model->noClickMoveEffect();
  model->setMoveAble(true);
  model->setZoomAble(true, false);
  model->setZoomMinScale(kModelZoomMin);
  model->setZoomMaxScale(kModelZoomMax);
  model->setRotateAble(true, false);
  model->setOnTouchAble([](Node* node, VHTouchEvent*) {
    // Reordering to the same z puts the touched character in front of the others that share it.
    if (Node* parent = node->getParent()) parent->reorderChild(node, kModelZOrder);
    return true;
  });
  // The handler sets the position itself, so that each step passes through moveTouchArea, and then
  // returns false. Without an event nothing moves.
  model->setOnWillMoveTo([this, model](Node* node, VHTouchEvent* event) {
    if (event) node->setPosition(moveTouchArea(node->getPosition() + event->worldDeltaFromLast, model));
    return false;
  });
  model->setOnTouchEnded([model](Node*, VHTouchEvent*) {
    // A fresh listener drops any half-made two-finger state.
    engine::RefPtr<Model> keep(model);
    model->touchesEnded({}, nullptr);
    model->removeTouchEventListener();
    model->autoAddTouchEventListener();
  });
}

// Clamps a position in layout coordinates, with vertical bounds that depend on the character's
// height and on whether it is an animal. With h 200, a banner of 100 and layout coordinates equal
// to world ones, an animal stays between 120 and 20 below the scene's height, the others between
// 70 and 50 above it.
Vec2 P005::moveTouchArea(const Vec2& position, Model* model) const {
  if (!model || !sceneJson) return position;
  const float h = model->getBoundingBox().size.height;
  const float banner = Common::getAdsSize().height;
  const engine::Size scene = getContentSize();
  auto layoutY = [this](float worldY) { return sceneJson->convertToNodeSpace(Vec2(0, worldY)).y; };
  const bool animal = model->isAnimal();
  const float lower = animal ? layoutY(banner + 0.1f * h) : layoutY(banner - 0.15f * h);
  const float upper = scene.height + (animal ? layoutY(-0.1f * h) : layoutY(0.25f * h));
  const float left = sceneJson->convertToNodeSpace(Vec2(0, 0)).x;
  const float right = left + scene.width;
  // The left and lower bounds are applied last, so they win if the bounds ever cross.
  return Vec2(std::max(left, std::min(position.x, right)), std::max(lower, std::min(position.y, upper)));
}
