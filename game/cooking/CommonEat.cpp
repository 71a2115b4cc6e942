// The feeding scene: its registration, the eaters, the plates, the hint,
// the feeding and the end.
#include "game/cooking/CommonEat.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// Constructed during static initialisation, this ties the game number to the function that builds
// the scene and the one that preloads its resources.
const PLoader s_loader(GameNumber::P025, &CommonEat::createSceneNode, &CommonEat::asyncLoadSceneResource);

Vec2 worldPositionOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Goes through the node's own transform, so the result is the middle of its content wherever its
// anchor lies.
Vec2 worldCentreOf(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// A model without a skeleton counts as lacking the bone, so callers can ask without checking
// first.
bool hasBone(Model* model, const char* bone) { return model->skeleton && model->skeleton->findBone(bone); }

}  // namespace

const char* const CommonEat::kAnimals[12] = {"bear_a", "bear_b", "bear_c", "fox", "elephant", "deer",
                                             "dog",    "pig",    "lion",   "cat", "pug",      "squirrel"};
// "fguest_b" twice and no "mguest_b": the list as the game draws from it.
const char* const CommonEat::kHumans[6] = {"fguest_a", "fguest_b", "fguest_c", "mguest_a", "fguest_b", "dudu"};

GameNumber CommonEat::s_sourceGame = GameNumber::P010;
int CommonEat::s_stars = 1;
int CommonEat::s_cup = 1;
namespace {
// The registered function puts back the same hand-over the three statics start with: game P010,
// one star, cup 1.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("CommonEat", [] { CommonEat::setFromScene(GameNumber::P010, 1, 1); });
}  // namespace

// Must run before the scene is built, because initFoods reads the game and the cup during init.
// The stars are read later, when the last eater has left.
void CommonEat::setFromScene(GameNumber game, int stars, int cup) {
  s_sourceGame = game;
  s_stars = stars;
  s_cup = cup;
}

// Gives a bare file name; initFoods looks for it in the writable folder.
std::string CommonEat::dishPicture(GameNumber game) {
  switch (game) {
    case GameNumber::P007: return "p007_food.png";
    case GameNumber::P010: return "panini.png";
    case GameNumber::P011: return "chocolate.png";
    default: return "";
  }
}

engine::Node* CommonEat::createSceneNode(void* userData) { return PBase::createSceneNode<CommonEat>(userData); }

// Of the eaters, just Pirra's skeleton is requested here, since the guest is not drawn until
// initModels runs.
void CommonEat::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
  VHSkeletonDataCache::getInstance()->addSkeletonDataAsync(kPirraJson, kPirraAtlas, nullptr, nullptr);
}

CommonEat::CommonEat() = default;

CommonEat::~CommonEat() { m_hungry.clear(); }

// ---------------------------------------------------------------- building

bool CommonEat::init() {
  if (!PBase::init()) return false;
  // The layout has to come first: eaters and plates are both found in it by key.
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "CommonEat::init", "no layout", kLayoutFile);
    return false;
  }
  sceneJson->playAllAnimation(false, true, nullptr, nullptr);
  initModels();
  initFoods();
  return true;
}

// A missing placeholder or model costs one log line and yields null. The scene then goes on with
// the other eater, so later code tests both pointers.
void CommonEat::initModels() {
  auto make = [this](const char* placeholderKey, const std::string& name, int side) -> Model* {
    engine::Node* placeholder = sceneJson->getSubNode(placeholderKey);
    Model* model = placeholder ? Model::create(placeholder, name, true) : nullptr;
    if (!model) {
      vhlog::warn("%s: %s %s", "CommonEat::initModels", "no eater", name.c_str());
      return nullptr;
    }
    model->setAutoAnimationFromConfig();
    model->setClickAnimationFromConfig();
    // Parks the eater outside on its side; the walk-in later brings it to its saved position.
    KXUtils::setNodeOutScreen(model, side);
    return model;
  };
  m_pirra = make("pirra", "pirra", 0);
  // An animal is drawn first and stays when the second draw is odd. Of the values 0 to 99 half are
  // even, so a human replaces it about every other time. With two of the six places, "fguest_b"
  // takes about a third of the human draws.
  std::string name = kAnimals[VHUtils::randomInt(12)];
  const char* placeholder = "pet";
  if (VHUtils::randomInt(100) % 2 == 0) {
    name = kHumans[VHUtils::randomInt(6)];
    // "dudu" has a placeholder of its own in the layout; the other humans share "guest".
    placeholder = name == "dudu" ? "dudu" : "guest";
  }
  m_guest = make(placeholder, name, 1);
  m_hungry.clear();
  if (m_pirra) m_hungry.emplace_back(m_pirra);
  if (m_guest) m_hungry.emplace_back(m_guest);
}

void CommonEat::initFoods() {
  const std::string dish = dishPicture(s_sourceGame);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string dishPath = dish.empty() ? "" : files->getWritablePath() + dish;
  // Without a dish name or a saved file the plates keep the picture and scale the layout gives
  // them, and the feeding works the same.
  const bool hasDish = !dishPath.empty() && files->isFileExist(dishPath);
  for (int k = 1; k <= 2; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "food_%i", k);
    VHSprite* plate = sceneJson->getSubSprite(key);
    m_plates[k - 1] = plate;
    if (!plate) {
      vhlog::warn("%s: %s %s", "CommonEat::initFoods", "the layout has no", key);
      continue;
    }
    // The two plates get tags 124 and 125.
    plate->setTag(kPlateTagBase + k);
    // Hidden until dispearFood reveals it; a hidden plate is also passed over by the hint.
    plate->setVisible(false);
    if (s_sourceGame == GameNumber::P011) {
      char cupFile[64];
      std::snprintf(cupFile, sizeof cupFile, kCupFormat, s_cup);
      VHSprite* cup = VHSprite::create(cupFile, true);
      if (cup && plate->getParent()) {
        cup->setScale(kCupScale);
        cup->setPosition(plate->getPosition() - Vec2(0, kCupDrop));
        // One z-order below the plate, so the cup is drawn behind it.
        plate->getParent()->addChild(cup, plate->getLocalZOrder() - 1);
        cup->setVisible(false);
        // The touch handlers receive just the node, and this pointer is how they reach the cup to
        // hide or show it with its plate. It holds no reference; the shared parent keeps the cup.
        plate->setUserData(cup);
        m_cups[k - 1] = cup;
      } else {
        vhlog::warn("%s: %s %s", "CommonEat::initFoods", "no cup picture", cupFile);
      }
    }
    if (hasDish) {
      plate->loadSpriteTexture(dishPath.c_str(), false, true);
      plate->setScale(kDishScale);
    }
    // Saved even without a dish, so a plate that is not eaten returns where it stood.
    plate->saveCurrentProperties();
    plate->noClickMoveEffect();
    plate->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return foodTouchAble(n, e); });
    plate->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return foodWillMoveTo(n, e); });
    plate->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { foodTouchEnded(n, e); });
  }
}

// ---------------------------------------------------------------- entry

void CommonEat::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  // Waits, plays the sound and moves for 1 s with an overshoot at the end. The target is read when
  // the sequence is built, so the saved position must be final by then.
  auto walkIn = [](Model* model, float delay) {
    return Sequence::create(DelayTime::create(delay), CallFunc::create([] { Common::sound.play("Common:040"); }),
                            engine::EaseBackOut::create(engine::MoveTo::create(1.0f, model->getSavedPosition())));
  };
  if (m_pirra)
    m_pirra->runAction(Sequence::create(walkIn(m_pirra, 1.0f), CallFunc::create([this] { arrive(m_pirra); })));
  // The guest sets off at 1.5 s, arrives at 2.5 s and the plates appear 1 s later, at 3.5 s.
  // Without a guest the scene itself waits 3.5 s, so the plates come at the same moment. Pirra
  // arrives at 2 s.
  if (m_guest)
    m_guest->runAction(Sequence::create(walkIn(m_guest, 1.5f), CallFunc::create([this] { arrive(m_guest); }),
                                        DelayTime::create(1.0f), CallFunc::create([this] { dispearFood(0); })));
  else
    runAction(Sequence::create(DelayTime::create(3.5f), CallFunc::create([this] { dispearFood(0); })));
}

void CommonEat::arrive(Model* model) {
  // Clicks and idle animations start on arrival, after the walk-in has ended.
  model->setClickAnimationEnable(true, 0);
  model->setAutoAnimationEnable(true, 5.0f, 13);
  Common::sound.play("Common:014");
  placeEffect("character", worldCentreOf(model));
}

void CommonEat::placeEffect(const char* particle, const Vec2& world) {
  // The effect becomes a child of the scene, so the world point is converted to scene space. When
  // no particle is created nothing is placed.
  if (engine::ParticleSystemQuad* effect = KXUtils::playParticle(particle, this, kEffectZOrder))
    effect->setPosition(convertToNodeSpace(world));
}

// Makes the plates and their cups appear, each plate with a burst, then asks for the first hint
// after 3 s. The argument is ignored.
void CommonEat::dispearFood(float) {
  for (int k = 0; k < 2; ++k) {
    if (!m_plates[k]) continue;
    m_plates[k]->setVisible(true);
    placeEffect("magic", worldPositionOf(m_plates[k]));
    if (m_cups[k]) m_cups[k]->setVisible(true);
  }
  Common::sound.play("Common:058");
  showFoodTip(3);
}

// ---------------------------------------------------------------- the hint

Vec2 CommonEat::mouthPoint(Model* model) const {
  if (!model->skeleton) return worldCentreOf(model);
  // Animals are fed at a point 100 above their root bone instead of at a mouth bone.
  if (model->isAnimal()) return model->skeleton->getBoneWorldPosition("root") + Vec2(0, 100);
  return model->skeleton->getBoneWorldPosition(Model::kMouthBone);
}

// Used for the hint alone; whether a plate feeds the eater is decided by mouthPoint, so the two
// points may differ. The bone "zui" is tried first, then "zui_b", then a point 100 above the
// centre.
Vec2 CommonEat::tipPoint(Model* model) const {
  if (hasBone(model, "zui")) return model->skeleton->getBoneWorldPosition("zui");
  if (hasBone(model, "zui_b")) return model->skeleton->getBoneWorldPosition("zui_b");
  return worldCentreOf(model) + Vec2(0, 100);
}

void CommonEat::showFoodTip(float delay) {
  std::vector<VHSprite*> candidates;
  // An eaten plate is hidden and one gliding back is disabled, so neither is offered.
  for (VHSprite* plate : m_plates)
    if (plate && plate->isEnabled() && plate->isVisible()) candidates.push_back(plate);
  if (candidates.empty()) return;
  VHSprite* plate = candidates[VHUtils::randomInt(static_cast<int>(candidates.size()))];
  const Vec2 from = worldPositionOf(plate);
  // Start value of the nearest search; an eater 9000 or more away would not be chosen.
  float best = kTipSearchStart;
  Model* nearest = nullptr;
  Vec2 target;
  for (const engine::RefPtr<Model>& eater : m_hungry) {
    // An eater that has already been given a plate is disabled and gets no hint while it chews or
    // walks off.
    if (!eater->isEnabled()) continue;
    const Vec2 point = tipPoint(eater.get());
    const float distance = from.distance(point);
    if (distance < best) {
      best = distance;
      nearest = eater.get();
      target = point;
    }
  }
  if (!nearest) return;
  KXTipHelper::playFingerDragTip(this, convertToNodeSpace(from), convertToNodeSpace(target), delay, kTipRepeats,
                                 nullptr, 0, 5.0f);
}

void CommonEat::cancelFoodTip() { KXTipHelper::stopFingerDragTip(this); }

// ---------------------------------------------------------------- the plates

bool CommonEat::foodTouchAble(engine::Node* node, VHTouchEvent* event) {
  Common::sound.play("Common:005");
  node->stopAllActions();
  node->setLocalZOrder(kHeldPlateZOrder);
  // The plate glides to a point 30 left of and 30 above the touch.
  node->runAction(engine::MoveTo::create(0.2f, event->location + Vec2(-30, 30)));
  // The cup stays hidden while the plate is held and comes back when an uneaten plate has
  // returned.
  if (auto* cup = static_cast<engine::Node*>(node->getUserData())) cup->setVisible(false);
  cancelFoodTip();
  return true;
}

bool CommonEat::foodWillMoveTo(engine::Node*, VHTouchEvent*) { return true; }

void CommonEat::foodTouchEnded(engine::Node* node, VHTouchEvent*) {
  auto* plate = dynamic_cast<VHSprite*>(node);
  if (!plate) return;
  // The plate's own position is measured, not the finger's.
  const Vec2 world = worldPositionOf(plate);
  for (const engine::RefPtr<Model>& eater : m_hungry) {
    // The first enabled eater in list order wins, not the nearest, and Pirra is listed before the
    // guest. The limit itself is outside: a plate 60 to the side and 80 below the mouth is exactly
    // 100 away and glides back.
    if (mouthPoint(eater.get()).distance(world) < kMouthReach && eater->isEnabled()) {
      eat(eater.get(), plate);
      return;
    }
  }
  // Disabled for the 0.5 s return so that it cannot be grabbed halfway; the callback enables it
  // again, shows the cup and renews the hint.
  plate->setEnabled(false);
  KXActionHelper::restoreNodeToSavedProperty(plate, 0.5f, [this, plate] {
    plate->setEnabled(true);
    if (auto* cup = static_cast<engine::Node*>(plate->getUserData())) cup->setVisible(true);
    showFoodTip(4);
  });
}

Vec2 CommonEat::walkOffPoint(Model* model) const {
  engine::Node* parent = model->getParent();
  const float width = model->getContentSize().width;
  const bool left = model == m_pirra;
  // One eater width beyond the frame edge, then 300 more in the parent's units. With the right
  // edge at 960, a width of 200 and a parent that matches world space, the guest heads for x 1460.
  const Vec2 world(left ? frameRect.getMinX() - width : frameRect.getMaxX() + width, 0);
  Vec2 point = parent ? parent->convertToNodeSpace(world) : world;
  point.x += left ? -300 : 300;
  // Keeps the eater's present height, so it walks off level.
  point.y = model->getPositionY();
  return point;
}

void CommonEat::eat(Model* model, VHSprite* plate) {
  const Vec2 mouth = mouthPoint(model);
  // The move runs in the space of the plate's parent, so the mouth is converted from world space
  // first.
  const Vec2 mouthLocal = plate->getParent() ? plate->getParent()->convertToNodeSpace(mouth) : mouth;
  plate->stopAllActions();
  plate->runAction(Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.3f, 0), engine::MoveTo::create(0.3f, mouthLocal)),
      engine::Hide::create()));
  // Disabled at once, before the plate arrives, so a second plate dropped meanwhile does not feed
  // the same eater again.
  model->setEnabled(false, true);
  // Without the eating animation this stays 0 and the sequence still runs to its end, so eaterDone
  // is reached and the scene can finish.
  float eatSeconds = 0;
  const skeleton::Animation* animation = model->skeleton ? model->skeleton->getAnimation(kEatAnimation) : nullptr;
  if (animation) {
    eatSeconds = animation->duration();
  } else {
    vhlog::warn("%s: %s %s", "CommonEat::eat", "no eating animation for", model->modelName.c_str());
  }
  // With a 2 s animation, chewing starts at 0.3 s, the hearts come at 2.3 s, the walk starts at
  // 4.3 s and eaterDone runs at 5.1 s. The walk's target is computed now, while the eater still
  // stands in its place; the hearts ask for the mouth when they appear.
  model->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this, model] {
                                      playEatSound(model, true);
                                      model->playSpecialAnimation(kEatAnimation, true);
                                    }),
                                    DelayTime::create(eatSeconds), CallFunc::create([this, model] {
                                      placeEffect("particles/love.plist", mouthPoint(model) + Vec2(50, 0));
                                      Common::sound.play("P009:009");
                                      playEatSound(model, false);
                                    }),
                                    DelayTime::create(2.0f), engine::MoveTo::create(0.8f, walkOffPoint(model)),
                                    CallFunc::create([this, model] { eaterDone(model); })));
}

void CommonEat::eaterDone(Model* model) {
  // The layout still holds the eater, so dropping the list's reference here is safe.
  m_hungry.erase(std::remove_if(m_hungry.begin(), m_hungry.end(),
                                [model](const engine::RefPtr<Model>& m) { return m.get() == model; }),
                 m_hungry.end());
  // Points the player to the eater that is left. After the last one the list is empty and the call
  // does nothing.
  showFoodTip(1.5f);
  if (!m_hungry.empty()) return;
  KXUtils::playParticle("complete", this, kEffectZOrder);
  Common::sound.play("Common:015");
  showStarDialog(s_stars, 2.0f);
}

// The animal test comes first, so names are compared just for the rest. Guests are matched by
// prefix, which lets "fguest_a" and "fguest_c" share one pair of sounds. An unmatched name leaves
// the key null and plays nothing.
void CommonEat::playEatSound(Model* model, bool starting) {
  const std::string& name = model->modelName;
  const char* key = nullptr;
  if (model->isAnimal())
    key = starting ? "Common:028" : "Common:051";
  else if (name == "pirra")
    key = starting ? "Common:047" : "Common:052";
  else if (name == "dudu")
    key = starting ? "Common:048" : "Common:054";
  else if (name.rfind("fguest", 0) == 0)
    key = starting ? "Common:049" : "Common:053";
  else if (name.rfind("mguest", 0) == 0)
    key = starting ? "Common:050" : "Common:055";
  if (key) Common::sound.play(key);
}
