// The dress-up base scene: the character, the picker, dressing by tap and
// by drop, the change effects and reactions, and the ending with its
// spotlight and stars.
#include "game/dressup/DressLayer.h"

#include <cstdio>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/DressConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarBar.h"
#include "game/common/VScrollLayer.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FadeTo;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

// GL's blend factors: the mask's alpha punches a hole into the dark layer.
constexpr unsigned kGlZero = 0;
constexpr unsigned kGlOneMinusSrcAlpha = 0x0303;

void logLine(const char* where, const std::string& what) { vhlog::warn("%s: %s", where, what.c_str()); }

bool isGuestPrince(const std::string& name) { return name == "mguest_a" || name == "mguest_b"; }

// Needs at least one name, since the index is drawn from the list's size.
const char* pick(const std::vector<const char*>& names) {
  return names[VHUtils::randomInt(static_cast<int>(names.size()))];
}

}  // namespace

DressLayer::DressLayer() = default;
DressLayer::~DressLayer() = default;

// ---------------------------------------------------------------- tables

const std::vector<std::string>& DressLayer::categoriesOf(eDressMode mode) {
  static const std::vector<std::string> kPirra = {"pirra_hair", "pirra_crown", "pirra_dress", "pirra_socks",
                                                  "pirra_shoes"};
  static const std::vector<std::string> kPrincess = {"fguest_crown", "fguest_dress", "fguest_socks", "fguest_shoes"};
  static const std::vector<std::string> kPrince = {"mguest_crown", "mguest_dress", "mguest_socks", "mguest_shoes"};
  switch (mode) {
    case kDressModePrincess: return kPrincess;
    case kDressModePrince: return kPrince;
    default: return kPirra;
  }
}

// The last return serves every name not matched above, including an empty one.
const char* DressLayer::voiceKeyOf(const std::string& modelName) {
  if (modelName == "pirra") return "P001:001";
  if (modelName == "dudu") return "P002:002";
  if (isGuestPrince(modelName)) return "P002:003";
  return "P002:001";
}

const char* DressLayer::endingVoiceOf(const std::string& modelName) {
  if (modelName == "pirra") return "P001:002";
  if (modelName == "dudu") return "P002:006";
  if (isGuestPrince(modelName)) return "P002:005";
  return "P002:004";
}

// Below three stars the mode does not matter; with three, it picks the animation.
const char* DressLayer::endingAnimationOf(eDressMode mode, int stars) {
  if (stars < 3) return "aniNod";
  return mode == kDressModePirra ? "aniFunnyface002" : "aniShock";
}

// Four or more categories give 3 stars, three give 2, and anything less, even none, gives 1. The
// Pirra list has five categories, so one can be left out for full stars; the guest lists have
// four, so all are needed.
int DressLayer::starsFor(int recordedCategories) {
  if (recordedCategories > 3) return 3;
  return recordedCategories == 3 ? 2 : 1;
}

int DressLayer::countStars() const {
  int recorded = 0;
  // Each category counts once however often it was changed. Taking a piece off does not lower the
  // count, because changeDressup returns before the record is touched when the index is below 1.
  for (const auto& entry : changedCategories)
    if (entry.second > 0) ++recorded;
  return starsFor(recorded);
}

// ---------------------------------------------------------------- building

void DressLayer::prepareEndingNodes() {
  if (!sceneJson) return;
  if (Node* light = sceneJson->getSubNode(kLightKey)) light->setOpacity(0);
  if (Node* mask = sceneJson->getSubNode(kLightMaskKey)) mask->setVisible(false);
  KXUtils::setIsParticlesInNodeVisible(sceneJson->getSubNode(kParticleEndKey), false);
  setIdleParticleVisible(false);
}

void DressLayer::bringInChrome() {
  showCommonButton(homeButton, kChromeDelay, kButtonFromTopSpinning);
  showCommonButton(cameraButton, kChromeDelay, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, kChromeDelay, false, nullptr, 1.0f);
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, kChromeDelay);
}

Model* DressLayer::initModel(const char* name) {
  Node* placeholder = sceneJson ? sceneJson->getSubNode(kModelKey) : nullptr;
  if (!placeholder) logLine("DressLayer::initModel", "the layout has no \"model\": the character stands alone");
  Model* model = Model::create(placeholder, name ? name : "", true);
  if (!model) return nullptr;
  // Only a character without a placeholder is added to the scene directly here.
  if (!placeholder) addChild(model);
  model->setAutoAnimationFromConfig();
  model->setClickAnimationFromConfig();
  if (VHUtils::startWith(model->modelName, "mguest")) model->setPositionY(model->getPositionY() + kGuestLift);
  // Opacity has to cascade so that the children follow the fade. The character starts at 0 and
  // stays unseen until runFirstDisplay fades it to 255.
  model->setCascadeOpacityEnabled(true);
  model->setOpacity(0);
  model->clickVoice = voiceKeyOf(model->modelName);
  return model;
}

void DressLayer::displayCurrentModel(float delay) {
  if (!currentModel) return logLine("DressLayer::displayCurrentModel", "no character to show");
  if (delay <= 0) return runFirstDisplay();
  // The wait runs on the character, so stopping its actions also cancels the display.
  // runFirstDisplay reads currentModel again when the wait ends.
  currentModel->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { runFirstDisplay(); })));
}

// Fades the character in and switches on its automatic and click animations each time it is
// called. The picker, its demo, the ad change and the idle callback are set up on the first call
// only, guarded by isFirstDisplay.
void DressLayer::runFirstDisplay() {
  Model* model = currentModel;
  if (!model) return;
  model->runAction(FadeTo::create(kFadeInSeconds, 255));
  KXUtils::playParticle("character", model, kParticleZOrder);
  Common::sound.play("Common:014");
  if (isFirstDisplay) {
    isFirstDisplay = false;
    if (scrollMenu) {
      scrollMenu->show(true, kPickerInDelay);
      // The demo key differs per dress mode, for example "dress_1" for mode value 1. The longest
      // int takes 11 characters, so the text needs at most 18 bytes with its terminator.
      char key[32];
      std::snprintf(key, sizeof key, "dress_%i", static_cast<int>(dressMode));
      KXActionHelper::playScrollBarDemoAction(scrollMenu->getItemList(), kScrollDemoDelay, key);
    }
    if (adBanner) Common::showAds(false);
    setNoOperationCallback(kIdleCallbackSeconds, [this] { noOperationCallback(); });
    showModelChangeUI();
  }
  model->setAutoAnimationEnable(true, kAutoAnimationDelay, kAutoAnimationInterval);
  model->setClickAnimationEnable(true, 0);
  refreshScrollSelectState();
}

void DressLayer::initScrollMenu(eDressMode mode) {
  dressMode = mode;
  scrollMenu = ScrollDoubleLayer::create(kDirectionRight, this);
  if (!scrollMenu) return logLine("DressLayer::initScrollMenu", "the picker could not be built");
  scrollMenu->initCategoryIcons(categoriesOf(mode), 0);
  // Both callbacks capture this scene, so the picker must not call them after the scene is gone.
  scrollMenu->onItemClicked = [this](Node* node, VHTouchEvent* event) { dressItemClicked(node, event); };
  scrollMenu->onItemDragEnded = [this](Node* node, VHTouchEvent* event) { dressItemDragEnd(node, event); };
}

// Copies what the character wears into the picker's icons, in princess mode only. An index of 0 or
// less is passed as not selected.
void DressLayer::refreshScrollSelectState() {
  if (dressMode != kDressModePrincess || !scrollMenu || !currentModel) return;
  for (const std::string& category : categoriesOf(kDressModePrincess)) {
    const int index = currentModel->getCategorySelectedIndex(category);
    scrollMenu->setItemIsSelected(category, index, index > 0, nullptr);
  }
}

// Showing restarts the emission from the beginning; hiding also stops it, so the system does not
// go on emitting unseen.
void DressLayer::setIdleParticleVisible(bool visible) {
  engine::ParticleSystemQuad* idle = sceneJson ? sceneJson->getSubParticle(kParticleIdleKey) : nullptr;
  if (!idle) return;
  idle->setVisible(visible);
  if (visible)
    idle->resetSystem();
  else
    idle->stopSystem();
}

void DressLayer::showModelChangeUI() {}

void DressLayer::noOperationCallback() {}

// ---------------------------------------------------------------- dressing

bool DressLayer::anchorInWorld(const std::string& category, Vec2& world) const {
  if (!currentModel || !currentModel->skeleton) return false;
  DressConfig::InitData();
  const auto row = ConfigDataTemplate<DressConfig>::find(category);
  if (!row) {
    logLine("DressLayer::anchorInWorld", "no DressConfig row for \"" + category + "\": no change effects");
    return false;
  }
  world = currentModel->skeleton->convertToWorldSpace(engine::PointFromString(row->wearPoint));
  return true;
}

void DressLayer::dressItemClicked(Node* node, VHTouchEvent*) {
  VHBase* icon = VHBase::convertToVHBase(node);
  if (!icon) return;
  // The picker has toggled the choice already; it keeps it on the icon.
  const int index = icon->isSelected() ? static_cast<int>(icon->getUserTag()) : 0;
  // An icon the tap has just deselected sends 0 instead of its tag, so the change goes through
  // without effects or the next button.
  changeDressup(icon->getUserString(), index);
}

void DressLayer::dressItemDragEnd(Node* node, VHTouchEvent* event) {
  VHBase* icon = VHBase::convertToVHBase(node);
  Node* copy = icon ? static_cast<Node*>(node->getUserData()) : nullptr;
  if (!icon || !copy) return;
  const std::string category = icon->getUserString();
  const int index = static_cast<int>(icon->getUserTag());
  // The flight and the return both end in a later callback that needs the picker's item, so this
  // reference keeps it alive until then.
  engine::RefPtr<Node> held(node);
  Vec2 anchor;
  const bool onModel = event && event->touch && currentModel && currentModel->containsTouchLocation(event->touch);
  if (onModel) {
    if (!anchorInWorld(category, anchor)) anchor = event->touch->getLocation();
    // MoveTo works in the space of the copy's parent, so the world point is converted first.
    const Vec2 target = copy->getParent() ? copy->getParent()->convertToNodeSpace(anchor) : anchor;
    copy->stopAllActions();
    // The order matters: the copy arrives and hides, then the clothes change, and only then does
    // the picker resume. The tag is used as it is, without the selected check a tap makes, so a
    // drop puts the piece on whatever the icon's state.
    copy->runAction(Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kDropFlySeconds, target), FadeTo::create(kDropFadeSeconds, 255)),
        engine::Hide::create(), CallFunc::create([this, held, category, index] {
          changeDressup(category, index);
          if (scrollMenu) scrollMenu->resumeScroll(held.get());
        })));
    return;
  }
  // A drop beside the character changes no clothes; the picker resumes once the copy is back at
  // its saved state.
  KXActionHelper::restoreNodeToSavedProperty(copy, kReturnSeconds, [this, held] {
    if (scrollMenu) scrollMenu->resumeScroll(held.get());
  });
}

void DressLayer::changeDressup(const std::string& category, int index) {
  if (!currentModel) return;
  // Both conditions must hold to skip. Choosing the index already worn still goes through while
  // lastDressCategory names another category, so the effects and reaction can play again.
  if (index == currentModel->getCategorySelectedIndex(category) && currentModel->lastDressCategory == category) return;
  currentModel->changeDressUp(category, index, true);
  if (index < 1) return;
  playParticle(category);
  showCommonButton(nextButton, 0, kButtonFadeIn);
}

void DressLayer::playParticle(const std::string& category) {
  // The throttle uses the category as its key. When it refuses, sound, effects and reaction are
  // left out, but the clothes have already been changed by changeDressup.
  if (!KXUtils::canClick(category.c_str(), kChangeThrottleMs)) return;
  Common::sound.play("Common:019");
  changedCategories[category] = 1;
  Vec2 anchor;
  const bool anchored = anchorInWorld(category, anchor);
  if (anchored) {
    // The lift is added in world space, before the point is converted into this scene's space.
    if (currentModel->modelName == "dudu") anchor.y += kDuduAnchorLift;
    const Vec2 local = convertToNodeSpace(anchor);
    // The lambda holds `local` by reference, so it may only be used inside this block and must not
    // be stored in a delayed callback.
    auto at = [this, &local](const char* name) {
      if (engine::ParticleSystemQuad* p = KXUtils::playParticle(name, this, kParticleZOrder)) p->setPosition(local);
    };
    if (VHUtils::endWith(category, "dress")) {
      playCurveParticles();
      at("change03");
      at("change02");
    } else {
      at("head");
      at("head02");
    }
  }
  if (currentModel->modelName == "pirra") {
    playPirraDressupAnimation(category);
    // Only changes to "pirra" set this flag; guests leave it alone.
    DataManager::setPirraDressIsChanged(true);
  } else {
    playGuestDressupAnimation(category);
  }
}

// Sends one particle system along each of the first two curves of the file. Points and actions are
// read separately, and a curve that lacks either is logged and skipped without stopping the other.
void DressLayer::playCurveParticles() {
  if (!sceneJson) return;
  const VHUtils::BezierPointLists points =
      VHUtils::readBezierPonitsFromPlist(kCurvesFile, kCurveSpacing, kCurveSamples);
  const VHUtils::BezierActionLists actions = VHUtils::readBezierActionPlist(kCurvesFile, kCurveSegmentSeconds, false);
  // The particles are children of the layout, so their order is measured from the character's
  // parent there; without a character the base is 0.
  const int z = (currentModel && currentModel->getParent() ? currentModel->getParent()->getLocalZOrder() : 0) +
                kCurveParticleZOrderAbove;
  for (size_t k = 0; k < 2; ++k) {
    if (k >= points.size() || k >= actions.size() || points[k].empty()) {
      logLine("DressLayer::playParticle", std::string("no curve ") + std::to_string(k) + " in " + kCurvesFile);
      continue;
    }
    engine::ParticleSystemQuad* particle = KXUtils::playParticle("change01", sceneJson, z);
    if (!particle) continue;
    // Starts on the curve's first sample, so the first movement does not begin from the default
    // position.
    particle->setPosition(points[k].front());
    std::vector<engine::FiniteTimeAction*> steps;
    // Clones are run because a running action keeps its own target and progress; the loaded lists
    // stay unused.
    for (const auto& action : actions[k])
      if (action) steps.push_back(action->clone());
    // Only emission stops at the curve's end, so particles already in the air live out their time.
    // The raw pointer holds here because the action runs on the particle system itself.
    steps.push_back(CallFunc::create([particle] { particle->stopSystem(); }));
    particle->runAction(Sequence::createWithVector(steps));
  }
}

void DressLayer::playPirraDressupAnimation(const std::string& category) {
  if (!currentModel) return;
  const char* name;
  // The ending of the name picks the pool: "pirra_dress" takes the first, "pirra_hair" and
  // "pirra_crown" the second, "pirra_socks" and "pirra_shoes" the last.
  if (VHUtils::endWith(category, "dress"))
    name = pick({"aniSmile", "aniWow", "aniSalute", "aniNod"});
  else if (VHUtils::endWith(category, "hair") || VHUtils::endWith(category, "acc") ||
           VHUtils::endWith(category, "crown"))
    name = pick({"aniHair", "aniSmile", "aniLookup"});
  else
    name = pick({"aniWow", "aniLookdown"});
  currentModel->playSpecialAnimation(name, false);
}

// The category is ignored: guests draw from one pool for every piece.
void DressLayer::playGuestDressupAnimation(const std::string&) {
  if (!currentModel) return;
  currentModel->playSpecialAnimation(pick({"aniClick", "aniNod", "aniSalute", "aniSmile", "aniShock"}), false);
}

// ---------------------------------------------------------------- the ending

void DressLayer::nextButtonClicked(Node*, VHTouchEvent*) {
  Common::sound.play("Common:button");
  hideCommonButton(nextButton, 0, false);
  if (scrollMenu) {
    scrollMenu->setEnabled(false, true);
    scrollMenu->hide(true, true, 0);
  }
  showSpotlight();
  if (sceneJson) {
    if (Node* light = sceneJson->getSubNode(kLightKey)) light->runAction(FadeTo::create(kLightFadeSeconds, 255));
  }
  Common::sound.play("Common:018");
  if (sceneJson) KXUtils::setIsParticlesInNodeVisible(sceneJson->getSubNode(kParticleEndKey), true);

  // The second wait starts inside the first callback, so the dialog opens kReactionDelay plus
  // kStarDialogDelay after the tap. The stars are counted once and captured by value, so animation
  // and dialog use the same number. Both waits run on this scene and end if its actions are
  // stopped.
  runAction(Sequence::create(DelayTime::create(kReactionDelay), CallFunc::create([this] {
                               setIdleParticleVisible(true);
                               const int stars = countStars();
                               if (currentModel) {
                                 Common::sound.play(endingVoiceOf(currentModel->modelName));
                                 currentModel->playSpecialAnimation(endingAnimationOf(dressMode, stars), true);
                               }
                               runAction(
                                   Sequence::create(DelayTime::create(kStarDialogDelay),
                                                    CallFunc::create([this, stars] { showStarDialog(stars, 0); })));
                             })));
}

// Builds a dark layer with a hole in the shape of the mask and fades it in. A missing mask or
// texture only costs the spotlight; the rest of the ending goes on.
void DressLayer::showSpotlight() {
  if (!sceneJson) return;
  Node* mask = sceneJson->getSubNode(kLightMaskKey);
  if (!mask) return logLine("DressLayer::nextButtonClicked", "the layout has no light_mask: no spotlight");
  const engine::Size size = sceneJson->getContentSize();
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  // A layout with a side below one whole unit gets no texture and takes the log line below.
  spotlight = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
  if (!spotlight) return logLine("DressLayer::nextButtonClicked", "the spotlight could not be made");
  spotlight->setPosition(Vec2(size.width / 2, size.height / 2));
  // The layer takes the mask's own z-order, so it lies at the depth the layout gave the mask.
  sceneJson->addChild(spotlight, mask->getLocalZOrder());

  auto* sprite = dynamic_cast<engine::Sprite*>(mask);
  engine::BlendFunc blend{};
  if (sprite) {
    blend = sprite->getBlendFunc();
    // With these factors the mask adds no colour and scales what is already there by one minus its
    // alpha: alpha 1 clears the darkness fully, alpha 0.25 leaves three quarters of it.
    sprite->setBlendFunc(engine::BlendFunc{kGlZero, kGlOneMinusSrcAlpha});
  }
  // The mask was hidden by prepareEndingNodes and an invisible node draws nothing, so it is shown
  // just for this visit.
  mask->setVisible(true);
  spotlight->beginWithClear(0, 0, 0, kSpotlightAlpha);
  engine::Renderer::getInstance()->visit(mask);
  spotlight->end();
  // Has to come before the mask is hidden and its blend restored, so that the drawing is carried
  // out with the state set above.
  engine::RenderTexture::renderNow();
  mask->setVisible(false);
  if (sprite) sprite->setBlendFunc(blend);

  // The texture's content is drawn through a child sprite, so without cascading the fade would not
  // reach it.
  spotlight->setCascadeOpacityEnabled(true);
  spotlight->setOpacity(0);
  spotlight->runAction(FadeTo::create(kSpotlightFadeSeconds, 255));
}

void DressLayer::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (!scrollMenu) return;
  // The test goes by the ending, so it covers the shoes and socks of all three category lists;
  // with any other category open the ads are left as they are.
  const std::string& open = scrollMenu->getCurrentCategory();
  if (VHUtils::endWith(open, "shoes") || VHUtils::endWith(open, "socks")) VHUtils::hideAds();
}
