// The ice-cream shop's registration, initialiser and start of play.
#include <cmath>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P009.h"

using engine::CallFunc;
using engine::Vec2;

namespace {

constexpr float kIdlePromptSeconds = 12;
constexpr float kMoveInDelay = 0.5f;
constexpr float kBottleStagger = 0.5f;
constexpr float kFoodTrayDelay = 1.0f;
constexpr float kConeTrayDelay = 0.5f;
constexpr float kBinDelay = 1.5f;
constexpr float kSecondCustomerDelay = 5;
constexpr float kSignTurn = 360;

// Constructing this static object registers the scene's two functions under its game number while
// the program starts, so nothing here needs to call it.
const PLoader s_loader(GameNumber::P009, &P009::createSceneNode, &P009::asyncLoadSceneResource);

void logMissing(const char* where, const char* key) { vhlog::warn("P009::%s: the layout has no \"%s\"", where, key); }

// Makes a layout item a building item: dragged without touch feedback,
// tagged with its number, disabled until the build rules allow it.
void makeItem(VHBase* item, int tag) {
  item->nodeInstance()->setTag(tag);
  item->noClickMoveEffect();
  item->setMoveAble(true);
  item->setEnabled(false, true);
}

}  // namespace

// Only a failing base class or a missing layout stops the scene. The steps after that log a
// missing item and carry on, so later code has to expect null members. The layout must be loaded
// first because each step looks its nodes up there.
bool P009::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("P009::init: no layout %s", kLayoutFile);
    return false;
  }
  initModel();
  initCream();
  initRecycle();
  initNoviceMaskRender();
  initFoodSoundLayer();
  starBar = StarProgressBar::create(this, kDirectionLeft);
  return true;
}

// Fills both customer fields with hidden models, which creatModel removes when the first real
// customer of that side is made. A field stays null if its place is missing, and creatModel allows
// for that.
void P009::initModel() {
  auto placeholder = [this](const char* key) -> Model* {
    engine::Node* place = sceneJson->getSubNode(key);
    if (!place) {
      logMissing("initModel", key);
      return nullptr;
    }
    Model* model = Model::create(place, key[0] == 'l' ? "fox" : "elephant", false);
    if (model) model->setVisible(false);
    return model;
  };
  leftCustomer = placeholder("left");
  rightCustomer = placeholder("right");
  // modelHeartAnimation builds the same two keys from the customer's side and shows the heart only
  // during a reaction.
  for (const char* key : {"left_heart", "right_heart"}) {
    if (engine::Node* heart = sceneJson->getSubNode(key))
      heart->setVisible(false);
    else
      logMissing("initModel", key);
  }
}

// The cone on the counter starts disabled with every part hidden, which is an empty counter. It is
// also the template that getIdeaCream clones for the wishes.
void P009::initCream() {
  diyLayer = sceneJson->getSubLayer("diy");
  if (diyLayer) {
    diyLayer->noClickMoveEffect();
    diyLayer->setMoveAble(true);
    diyLayer->setEnabled(false, true);
    diyLayer->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onCreamTouchBegin(n, e); });
    diyLayer->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onCreamTouchMoving(n, e); });
    diyLayer->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onCreamTouchEnd(n, e); });
    for (engine::Node* child : diyLayer->getChildren()) child->setVisible(false);
  } else {
    logMissing("initCream", "diy");
  }
  initSugar();
  initFood();
  initEggcone();
}

void P009::initSugar() {
  for (int c = 1; c <= 5; ++c) {
    const std::string key = VHUtils::stringAddInt("bottle", c, 2);
    VHLayer* bottle = sceneJson->getSubLayer(key);
    if (!bottle) {
      logMissing("initSugar", key.c_str());
      continue;
    }
    KXUtils::setNodeOutScreen(bottle, kDirectionLeft);
    // The tag keeps the bottle's own number. The position in the list can differ: if bottle 3 is
    // missing, bottles[2] is the one tagged 4.
    makeItem(bottle, c);
    bottle->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onSugarTouchBegin(n, e); });
    bottle->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onSugarTouchMoving(n, e); });
    bottle->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onSugarTouchEnd(n, e); });
    // The list stores plain pointers, so this reference keeps each bottle alive while it is
    // listed; it has to be balanced by a release.
    bottle->retain();
    bottles.push_back(bottle);
    // Hidden together with the bottle and shown again by beginAnimation once the bottle has
    // arrived.
    setSceneJsonNodeShadowIsVisible(bottle, false);
  }
}

// Only the tray is moved off screen, unlike the bottles, which are moved one by one. Without a
// tray the tubs get no handlers and no tags.
void P009::initFood() {
  engine::Node* tray = sceneJson->getSubNode("food");
  if (!tray) return logMissing("initFood", "food");
  KXUtils::setNodeOutScreen(tray, kDirectionBottom);
  for (int f = 1; f <= 5; ++f) {
    const std::string key = VHUtils::stringAddInt("food", f, 3);
    VHLayer* tub = sceneJson->getSubLayer(key);
    if (!tub) {
      logMissing("initFood", key.c_str());
      continue;
    }
    makeItem(tub, f);
    tub->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchBegin(n, e); });
    tub->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchMoving(n, e); });
    tub->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onFoodTouchEnd(n, e); });
  }
}

// Works like initFood, but the tray waits beyond the right edge. The tags 1 and 2 cover the same
// range from which getIdeaCream draws the cone of a wish.
void P009::initEggcone() {
  engine::Node* tray = sceneJson->getSubNode("conelayer");
  if (!tray) return logMissing("initEggcone", "conelayer");
  KXUtils::setNodeOutScreen(tray, kDirectionRight);
  for (int t = 1; t <= 2; ++t) {
    const std::string key = VHUtils::stringAddInt("cone", t, 3);
    VHLayer* cone = sceneJson->getSubLayer(key);
    if (!cone) {
      logMissing("initEggcone", key.c_str());
      continue;
    }
    makeItem(cone, t);
    cone->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onEggconeTouchBegin(n, e); });
    cone->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onEggconeTouchMoving(n, e); });
    cone->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onEggconeTouchEnd(n, e); });
  }
}

void P009::initRecycle() {
  recycleLayer = sceneJson->getSubLayer("recycle");
  if (recycleLayer)
    KXUtils::setNodeOutScreen(recycleLayer, kDirectionBottom);
  else
    logMissing("initRecycle", "recycle");
  struct Sign {
    const char* key;
    const char* second;
  };
  // The child names must match those in timeAndScoreAni, which shows them again once each sign has
  // moved in; a name changed on one side only would leave that part hidden.
  for (const Sign& sign : {Sign{"heart", "sign"}, Sign{"time", "seconds"}}) {
    engine::Node* node = sceneJson->getSubNode(sign.key);
    if (!node) {
      logMissing("initRecycle", sign.key);
      continue;
    }
    KXUtils::setNodeOutScreen(node, kDirectionTop);
    // A full turn looks the same as upright, so the sign does not appear tilted.
    node->setRotation(kSignTurn);
    for (const char* child : {"number", sign.second})
      if (engine::Node* part = node->getChildByName(child)) part->setVisible(false);
  }
}

// Prepares a dark sheet with a hole for the tutorial. Outside the tutorial it returns at once and
// the members it would set are not created here, which is why eatStep checks tipMask before fading
// it.
void P009::initNoviceMaskRender() {
  if (!s_isNovice) return;
  VHSprite* bg = sceneJson->getSubSprite("bg");
  VHBase* cones = sceneJson->getSubBase("conelayer");
  if (!bg || !cones) return logMissing("initNoviceMaskRender", bg ? "conelayer" : "bg");
  // Everything is stacked just above the cone tray: with a saved order of 10 the shade gets 11,
  // the mask 12 and the circle 13. The saved order is used instead of the current one.
  const int shadeZ = cones->getSavedZOrder() + 1;
  tipShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kTipShadeAlpha));
  tipShade->setAnchorPoint(Vec2(0, 0));
  tipShade->setPosition(bg->getPosition());
  tipShade->setContentSize(bg->getContentSize());
  tipShade->setScale(bg->getSavedScale());
  // Written into the empty mask as it is, so the mask keeps the shade's
  // alpha rather than that alpha applied twice by blending.
  tipShade->setBlendFunc(engine::BlendFunc{engine::gl::ONE, engine::gl::ZERO});
  sceneJson->addChild(tipShade, shadeZ);

  const engine::Rect box = bg->getBoundingBox();
  tipMask = engine::RenderTexture::create(static_cast<int>(box.size.width), static_cast<int>(box.size.height));
  if (tipMask) {
    engine::Director* director = engine::Director::getInstance();
    const Vec2 centre = director->getVisibleOrigin() +
                        Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    tipMask->setAnchorPoint(Vec2(0.5f, 0.5f));
    tipMask->setPosition(sceneJson->convertToNodeSpace(centre));
    // The texture is shown by a sprite inside the render texture, so opacity has to cascade for
    // the fade-out in eatStep to reach it.
    tipMask->setCascadeOpacityEnabled(true);
    tipMask->setCascadeColorEnabled(true);
    if (tipMask->getSprite()) tipMask->getSprite()->setOpacityModifyRGB(true);
    tipMask->setVisible(false);
    sceneJson->addChild(tipMask, shadeZ + 1);
  } else {
    vhlog::warn("P009::initNoviceMaskRender: no render texture for the mask");
  }

  tipCircle = VHSprite::create(kCirclePicture, true);
  if (tipCircle) {
    // This blend adds no colour and multiplies what is already there by one minus the circle's
    // alpha. An opaque pixel clears the mask completely and a half transparent one leaves half, so
    // the circle cuts a hole with soft edges.
    tipCircle->setBlendFunc(engine::BlendFunc{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA});
    sceneJson->addChild(tipCircle, shadeZ + 2);
  } else {
    logMissing("initNoviceMaskRender", kCirclePicture);
  }
  // Drawn only into the mask.
  tipShade->setVisible(false);
  if (tipCircle) tipCircle->setVisible(false);
}

// Lays an invisible click area over the food tray's resting place. A click there speaks only when
// the cone already has three balls, the most that getIdeaCream ever asks for.
void P009::initFoodSoundLayer() {
  VHSprite* tray = sceneJson->getSubSprite("food");
  if (!tray) return logMissing("initFoodSoundLayer", "food");
  VHLayer* layer = VHLayer::create();
  layer->setContentSize(tray->getBoundingBox().size);
  layer->setAnchorPoint(Vec2(0, 0));
  // The saved position is needed because initFood has already moved the tray off screen.
  // Subtracting the anchor's share gives the lower left corner: a tray saved at (500, 100), 800 by
  // 200 with a centred anchor, gives (100, 0).
  layer->setPosition(tray->getSavedPosition() - Vec2(tray->getBoundingBox().size.width * tray->getAnchorPoint().x,
                                                     tray->getBoundingBox().size.height * tray->getAnchorPoint().y));
  layer->noClickMoveEffect();
  layer->setClickAble(true);
  layer->setOnClick([this](engine::Node*, VHTouchEvent*) {
    if (ballCount == 3 && !isGameOver) KXUtils::playVoice("P009:014", 0, 0);
  });
  sceneJson->addChild(layer, 0);
  m_foodSoundLayer = layer;
}

// ---------------------------------------------------------------- start

void P009::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] { onDialogueEnded(); });
}

// Shows the buttons, arms the prompt for 12 s without input and starts the opening moves half a
// second later.
void P009::onDialogueEnded() {
  m_dialogueEnded = true;
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  setNoOperationCallback(kIdlePromptSeconds, [] { KXUtils::playVoice("P009:006", 0, 0); });
  KXUtils::delayExecuteWithNode(this, kMoveInDelay, CallFunc::create([this] { beginAnimation(); }));
}

// Brings in the bottles, trays, bin and left customer. In the tutorial it stops there, and
// leaveStep starts the signs and the second customer after the first serving.
void P009::beginAnimation() {
  if (!sceneJson) return logMissing("beginAnimation", kLayoutFile);
  for (size_t i = 0; i < bottles.size(); ++i) {
    engine::Node* bottle = bottles[i];
    VHBase* base = VHBase::convertToVHBase(bottle);
    // Each bottle starts 0.5 s after the one before, so five bottles start at 0, 0.5, 1, 1.5 and 2
    // s.
    KXActionHelper::playEaseMoveInScreenAction(
        bottle, kDirectionLeft, base->getSavedPosition(), static_cast<float>(i) * kBottleStagger,
        [this, base, bottle] {
          // Disabled once more on arrival, so that reaching the shelf does not by itself make a
          // bottle usable.
          base->setEnabled(false, true);
          setSceneJsonNodeShadowIsVisible(bottle, true);
        },
        true);
  }
  // The callback keeps the key pointer until the move has ended, so only strings that live that
  // long may be passed; the calls below use literals.
  auto moveIn = [this](const char* key, int side, float delay) {
    VHBase* base = sceneJson->getSubBase(key);
    if (!base) return logMissing("beginAnimation", key);
    KXActionHelper::playEaseMoveInScreenAction(
        base->nodeInstance(), side, base->getSavedPosition(), delay,
        [base, key] {
          // The bin stays usable; the trays wait for the build rules.
          if (std::string(key) != "recycle") base->setEnabled(false, true);
        },
        true);
  };
  moveIn("food", kDirectionBottom, kFoodTrayDelay);
  moveIn("conelayer", kDirectionRight, kConeTrayDelay);
  moveIn("recycle", kDirectionBottom, kBinDelay);
  modelMoveInAni(kModelLeft);
  if (s_isNovice) return;
  // The wait runs on the right place's node, so without that node there is no second customer. The
  // countdown starts without waiting for either customer.
  if (engine::Node* right = sceneJson->getSubNode("right"))
    KXUtils::delayExecuteWithNode(right, kSecondCustomerDelay,
                                  CallFunc::create([this] { modelMoveInAni(kModelRight); }));
  timeAndScoreAni();
}
