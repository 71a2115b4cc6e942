// The mask show: its registration, the stage, the characters with their
// masks and gestures, the guest picker and the particle buttons.
#include "game/dressup/P006_Show.h"
#include "bridge/VHLog.h"
#include "engine/ProcessState.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "config/ConfigDataTemplate.h"
#include "config/ModelConfig.h"
#include "config/ScrollItemsConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/ParticleLayer.h"
#include "game/common/ScrollLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/MaskNodes.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

using masks::numbered;
using masks::topZOrder;
using masks::worldOf;

// Runs the stage on which the characters appear wearing the finished mask. The stage list holds
// the characters in play and shares their ownership; initModel fills it, and the guest picker then
// adds to it or takes from it by click or drag. A character joining from the picker goes through
// addModel, which gives it scale, place, gestures and mask in one go. Positions pass between the
// scene, the layout and the models through world space. A new guest or a click on a particle
// button brings up the next button, which leads to the star dialog.
constexpr const char* kCategory = "p006_npc";

const PLoader s_loader(GameNumber::P024, &P006_Show::createSceneNode, &P006_Show::asyncLoadSceneResource);

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Guests are matched by prefix, so fguest_a, fguest_b and fguest_c share one voice. An unknown
// name gives null, and addModelAnimation then leaves clickVoice as it was.
const char* voiceOf(const std::string& name) {
  if (name == "pirra") return "Common:035";
  if (startsWith(name, "fguest")) return "Common:036";
  if (name == "dudu") return "Common:037";
  if (startsWith(name, "mguest")) return "Common:038";
  return nullptr;
}

}  // namespace

// Static, so the count belongs to no single scene object and outlives each of them. In this code
// it is read for the star dialog and set back to 0 by the function registered below.
int P006_Show::m_siMaskStarNum = 0;

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("P006_Show", [] { P006_Show::m_siMaskStarNum = 0; });
}  // namespace

// "pirra" must stay first: initModel builds it from the layout's own node and starts its loop over
// the guests at index 1. The names also serve as the ModelConfig keys for the preload.
const std::vector<std::string>& P006_Show::characterNames() {
  static const std::vector<std::string> kNames = {"pirra", "fguest_a", "fguest_b", "fguest_c",
                                                  "dudu",  "mguest_a", "mguest_b"};
  return kNames;
}

engine::Node* P006_Show::createSceneNode(void* userData) { return PBase::createSceneNode<P006_Show>(userData); }

void P006_Show::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
  for (const std::string& name : characterNames()) {
    const std::optional<ModelConfig> row = ConfigDataTemplate<ModelConfig>::find(name);
    if (!row) continue;
    const std::string json = row->skeleton + ".json";
    const std::string atlas = row->skeleton + ".atlas";
    VHSkeletonDataCache::getInstance()->addSkeletonDataAsync(json.c_str(), atlas.c_str(), nullptr, nullptr);
  }
}

// Picks an x for a new character from slot centres, tried from the middle outwards. With width
// 1400 a slot is 200 wide and the centres come as 700, 500, 900, 300, 1100, 100, 1300. The first
// centre at least 190 from every taken x wins: with nobody there that is 700, with one at 700 it
// is 500. If none is that free, the centre with the widest gap is used, and the middle when every
// gap is zero.
float P006_Show::slotX(float width, const std::vector<float>& taken) {
  static const int kOrder[kSlotCount] = {4, 3, 5, 2, 6, 1, 7};
  const float s = width / kSlotCount;
  float best = -1;
  float bestX = width / 2;
  for (int k : kOrder) {
    const float x = (k - 0.5f) * s;
    float d = 1000;
    for (float other : taken) d = std::min(d, std::fabs(x - other));
    if (d >= s - 10) return x;
    if (d > best) {
      best = d;
      bestX = x;
    }
  }
  return best > 0 ? bestX : width / 2;
}

P006_Show::P006_Show() = default;
P006_Show::~P006_Show() = default;

// The layout's "pirra" node sets the size for the whole cast, so guests match it; without that
// node the scale is 1.
float P006_Show::stageScale() const {
  Node* pirra = sceneJson ? sceneJson->getSubNode("pirra") : nullptr;
  return pirra ? pirra->getScaleX() : 1.0f;
}

bool P006_Show::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P006_Show::init", "no layout", kLayoutFile);
    return false;
  }
  initModel();
  initModelScroll();
  return true;
}

void P006_Show::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  initParticleLayer();
  beginAnimation();
}

void P006_Show::onExit() { PBase::onExit(); }

// ---------------------------------------------------------------- the characters

void P006_Show::initModel() {
  Node* place = sceneJson->getSubNode("pirra");
  if (!place) {
    vhlog::warn("%s: %s", "P006_Show::initModel", "the layout has no pirra");
  } else if (Model* pirra = Model::create(place, "pirra", true)) {
    pirra->setScaleX(place->getScaleX());
    pirra->setScaleY(place->getScaleY());
    pirra->setLocalZOrder(kModelZOrder);
    stage.emplace_back(pirra);
    addModelTouchEvent(pirra);
    addMaskInModel(pirra);
    // Measured after the scale is set, and after addModelTouchEvent has moved the anchor to the
    // centre. The y is therefore that of the middle: with an ad strip 100 high and a height of 400
    // it is 300 on screen, which puts the lower edge on the strip.
    const float height = pirra->getBoundingBox().size.height;
    const Vec2 screen(0, Common::getAdsSize().height + 0.5f * height);
    pirra->setPositionY(pirra->getParent()->convertToNodeSpace(screen).y);
  }
  // Quiet, so the guests join without burst, sound or animations; beginAnimation supplies the
  // animations once they have faded in.
  for (size_t i = 1; i < characterNames().size(); ++i)
    if (Model* guest = Model::create(nullptr, characterNames()[i], true)) addModel(guest, true);
  for (const auto& model : stage) model->setVisible(false);
}

// The parent decides the placing. A model that already has one was dropped by the player, so it is
// moved into the layout and gets no slot; a model without one gets a slot above the ad strip. The
// model joins the stage list last, so the slot search does not count it as its own neighbour.
void P006_Show::addModel(Model* model, bool quiet) {
  if (!model) return;
  // Holds the model while it changes parents, when the old parent's reference goes away; the stage
  // list then takes a share of it.
  engine::RefPtr<Model> keep(model);
  model->stopAllActions();
  model->setCascadeOpacityEnabled(true);
  model->setOpacity(255);
  model->setScale(stageScale());
  if (model->getParent()) {
    KXUtils::reorderNodeToOtherParent(model, sceneJson, kModelZOrder);
    // Set again after the move, so the model ends at the stage scale whatever the change of parent
    // did to it.
    model->setScale(stageScale());
  } else {
    sceneJson->addChild(model, kModelZOrder);
    std::vector<float> taken;
    for (const auto& other : stage) taken.push_back(worldOf(other.get()).x);
    const float width = Common::getVisibleSize().width;
    const float x = slotX(width, taken);
    const float lift = startsWith(model->modelName, "mguest") ? 30.0f : 10.0f;
    const float y = sceneJson->convertToNodeSpace(Vec2(0, Common::getAdsSize().height)).y + lift;
    model->setPosition(Vec2(sceneJson->convertToNodeSpace(Vec2(x, 0)).x, y));
  }
  addModelAnimation(model, quiet);
  addModelTouchEvent(model);
  addMaskInModel(model);
  stage.push_back(keep);
  if (!quiet) {
    KXUtils::playParticle("particles/character.plist", model, 200);
    Common::sound.play("Common:014");
  }
}

// Being quiet skips the whole setup, not just the sound, so a model added that way needs a second
// call with false before it reacts to clicks.
void P006_Show::addModelAnimation(Model* model, bool quiet) {
  if (quiet || !model) return;
  model->setAutoAnimationFromConfig();
  model->setClickAnimationFromConfig();
  model->setAutoAnimationEnable(true, 6.0f, 10);
  model->setClickAnimationEnable(true, 0);
  model->clickParticle = "particles/love.plist";
  if (const char* voice = voiceOf(model->modelName)) model->clickVoice = voice;
}

void P006_Show::addModelTouchEvent(Model* model) {
  // With the anchor in the middle, zoom and rotation turn about the character's centre, and that
  // centre is the point moveTouchArea keeps in bounds.
  KXUtils::setNodeNewAnchorPoint(model, Vec2(0.5f, 0.5f));
  model->setLocalZOrder(kModelZOrder);
  model->noClickMoveEffect();
  model->setMoveAble(true);
  model->setZoomAble(true);
  model->setRotateAble(true);
  // Reordering with the same z order brings the touched character in front of the others on that
  // level.
  model->setOnTouchAble([](Node* node, VHTouchEvent*) {
    if (node->getParent()) node->getParent()->reorderChild(node, kModelZOrder);
    return true;
  });
  // The handler moves the model itself: it adds the finger's step to the world position, limits
  // the result in the layout's space and converts it to the parent's space. It returns false
  // because the position has already been set here.
  model->setOnWillMoveTo([this, model](Node*, VHTouchEvent* event) {
    if (event && model->getParent()) {
      const Vec2 world = worldOf(model) + event->worldDeltaFromLast;
      const Vec2 bounded = moveTouchArea(sceneJson->convertToNodeSpace(world), model);
      model->setPosition(model->getParent()->convertToNodeSpace(sceneJson->convertToWorldSpace(bounded)));
    }
    return false;
  });
  model->setOnTouchEnded([model](Node*, VHTouchEvent*) {
    model->touchesEnded({}, nullptr);
    model->removeTouchEventListener();
    model->autoAddTouchEventListener();
  });
}

// May be called again for the same model: an earlier mask is taken off first, so the count stays
// at one. The picker relies on this, since a guest gets its mask when the drag begins and passes
// through here again in addModel.
void P006_Show::addMaskInModel(Model* model) {
  if (!model || !model->skeleton) return;
  // The binding places the picture in the skeleton's space, so the
  // picture is the skeleton's child.
  if (Node* old = model->skeleton->getChildByName(kMaskName)) {
    // A guest dragged out already wears one: it keeps a single mask.
    model->skeleton->removeBindNode(old);
    old->removeFromParent();
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->getWritablePath() + kMaskFile;
  // The file is written again by every finished mask: load it afresh.
  engine::TextureCache::getInstance()->removeTextureForKey(path);
  // Without a saved picture the character simply goes without a mask; an earlier one has already
  // been removed by then.
  if (!files->isFileExist(path)) return;
  VHSprite* mask = VHSprite::create(path.c_str(), false);
  if (!mask) {
    vhlog::warn("%s: %s", "P006_Show::addMaskInModel", "mask.png cannot be loaded");
    return;
  }
  mask->setName(kMaskName);
  model->skeleton->addChild(mask, kModelZOrder);
  // The sprite has to be a child before it is bound. If the binding fails it is removed again, or
  // it would lie loose on the character without following the bone.
  if (!model->skeleton->bindNodeToBone(mask, kMaskBone, Vec2(), true, 0, true, 1)) {
    vhlog::warn("%s: %s %s", "P006_Show::addMaskInModel", "no bone \"mask\" on", model->modelName.c_str());
    mask->removeFromParent();
  }
}

// Limits a character's centre, given and returned in the layout's space. With the layout unscaled
// at the origin, a window of 1000 by 2000, an ad strip of 100 and a height of 400, y runs from 40
// to 2100 and x from 0 to 1000. The centre may thus pass the top by a quarter of the height and
// dip below the strip's edge by 0.15 of it. A null model counts as height 0.
engine::Vec2 P006_Show::moveTouchArea(const Vec2& point, Model* model) {
  const float h = model ? model->getBoundingBox().size.height : 0;
  const engine::Size win = Common::getVisibleSize();
  const float bottom = sceneJson->convertToNodeSpace(Vec2(0, Common::getAdsSize().height - 0.15f * h)).y;
  const float top = win.height + sceneJson->convertToNodeSpace(Vec2(0, 0.25f * h)).y;
  const float left = sceneJson->convertToNodeSpace(Vec2(0, 0)).x;
  const float right = left + win.width;
  Vec2 bounded = point;
  bounded.y = std::max(std::min(bounded.y, top), bottom);
  bounded.x = std::max(std::min(bounded.x, right), left);
  return bounded;
}

// ---------------------------------------------------------------- the picker

std::string P006_Show::modelNameOf(Node* icon) const {
  VHBase* base = VHBase::convertToVHBase(icon);
  if (!base) return "";
  // The row key joins the icon's string and number: "p006_npc" with tag 3 gives "p006_npc_3". A
  // key without a row yields an empty name.
  const std::string key = base->getUserString() + "_" + std::to_string(static_cast<int>(base->getUserTag()));
  const std::optional<ScrollItemsConfig> row = ConfigDataTemplate<ScrollItemsConfig>::find(key);
  return row ? row->modelName : "";
}

bool P006_Show::isModelInScene(VHSprite* icon) {
  const std::string name = modelNameOf(icon);
  return std::any_of(stage.begin(), stage.end(), [&](const engine::RefPtr<Model>& m) { return m->modelName == name; });
}

void P006_Show::removeModel(VHSprite* icon) {
  const std::string name = modelNameOf(icon);
  for (auto it = stage.begin(); it != stage.end(); ++it) {
    if ((*it)->modelName != name) continue;
    // Erasing the list entry drops the stage's reference, so this one keeps the model alive until
    // it has left its parent. The loop returns at once because the iterator is no longer valid.
    engine::RefPtr<Model> gone = *it;
    stage.erase(it);
    gone->removeFromParent();
    return;
  }
}

void P006_Show::initModelScroll() {
  modelPicker = ScrollLayer::create(kDirectionRight, kCategory, this);
  if (!modelPicker) return;
  modelPicker->onItemDragOut = [this](Node* icon, VHTouchEvent* event) { onScrollDragBegin(icon, event); };
  modelPicker->onItemDragMoving = [this](Node* icon, VHTouchEvent* event) { onScrollDragMove(icon, event); };
  modelPicker->onItemClicked = [this](Node* icon, VHTouchEvent* event) { onScrollClickEnd(icon, event); };
  modelPicker->onItemDragEnded = [this](Node* icon, VHTouchEvent* event) { onScrollDragEnd(icon, event); };
  modelPicker->hide(false, true, 0);
  // Items 1 to 6 start out selected to match the six guests that initModel has already tried to
  // put on the stage.
  for (int i = 1; i <= 6; ++i) modelPicker->setItemIsSelected(kCategory, i, true, nullptr);
}

// A click works as a switch: a guest on the stage leaves it, and one that is absent is created and
// added with burst and sound.
void P006_Show::onScrollClickEnd(Node* icon, VHTouchEvent*) {
  auto* sprite = dynamic_cast<VHSprite*>(icon);
  if (!sprite || !modelPicker) return;
  if (isModelInScene(sprite)) return removeModel(sprite);
  if (auto* model = dynamic_cast<Model*>(modelPicker->createDragoutNode(sprite))) {
    addModel(model, false);
    showNextButton();
  }
}

void P006_Show::onScrollDragBegin(Node* icon, VHTouchEvent*) {
  if (auto* model = dynamic_cast<Model*>(static_cast<Node*>(icon->getUserData()))) addMaskInModel(model);
}

// The picker moves the dragged guest; this pulls it back inside the limits that also hold for
// characters on the stage.
void P006_Show::onScrollDragMove(Node* icon, VHTouchEvent*) {
  auto* model = dynamic_cast<Model*>(static_cast<Node*>(icon->getUserData()));
  if (!model || !model->getParent()) return;
  const Vec2 bounded = moveTouchArea(sceneJson->convertToNodeSpace(worldOf(model)), model);
  model->setPosition(model->getParent()->convertToNodeSpace(sceneJson->convertToWorldSpace(bounded)));
}

void P006_Show::onScrollDragEnd(Node* icon, VHTouchEvent*) {
  auto* sprite = dynamic_cast<VHSprite*>(icon);
  auto* model = dynamic_cast<Model*>(static_cast<Node*>(icon->getUserData()));
  if (!sprite || !model || !modelPicker) return;
  // Dropping a guest who is already on the stage takes that guest off and adds no second one, so a
  // name is not doubled by dragging.
  if (isModelInScene(sprite)) {
    removeModel(sprite);
    modelPicker->resumeScroll(icon);
    return;
  }
  // The picker's release takes its drag-out node off whatever parent it has
  // been given, so the guest is let go first and then joins the stage where
  // it was dropped.
  engine::RefPtr<Model> keep(model);
  const Vec2 world = worldOf(model);
  const float rotation = model->getRotation();
  modelPicker->resumeScroll(icon);
  // The scene is a stopover: with a parent set, addModel keeps the drop point and does not look
  // for a slot. Position and rotation were read before the release and are put back here.
  addChild(model);
  model->setPosition(convertToNodeSpace(world));
  model->setRotation(rotation);
  addModel(model, false);
  showNextButton();
}

// ---------------------------------------------------------------- particles, entry and end

void P006_Show::initParticleLayer() {
  particleLayer = ParticleLayer::create(GameNumber::P024);
  if (!particleLayer) return;
  addChild(particleLayer, 1);
  // The buttons are placed without animation before the layer is shown, so they do not appear
  // elsewhere and then slide.
  setParticleLayerPos(0, false);
  particleLayer->show();
  particleLayer->onParticleClicked = [this] { showNextButton(); };
}

// The particle buttons share the room between the home button's right edge and the camera button's
// left edge. The offset shifts that right limit in the camera button's own space, and a negative
// one narrows the room.
void P006_Show::setParticleLayerPos(float offset, bool animated) {
  if (!particleLayer || !homeButton || !cameraButton) return;
  const float left = homeButton->getContentRectInWorld().getMaxX();
  const float right = cameraButton->convertToWorldSpace(Vec2(offset, 0)).x;
  particleLayer->resetParticleButtonsPosition(left, right, animated);
}

void P006_Show::showNextButton() {
  if (!nextButton) return;
  // Called for each new guest and each particle click; the check makes room for the button just
  // while it is not yet marked visible, so later calls do not start the shift again.
  if (nextButton->getUserString() != kButtonVisible) setParticleLayerPos(-kNextShift, true);
  showCommonButton(nextButton, 0, kButtonFadeIn);
}

void P006_Show::beginAnimation() {
  for (size_t i = 0; i < stage.size(); ++i) {
    Model* model = stage[i].get();
    const bool last = i + 1 == stage.size();
    // The characters wait 1 s and fade in for 0.5 s. Opacity goes to 0 before the model turns
    // visible, otherwise it would flash up fully drawn. Each gets its animations after its own
    // fade, while the burst and sound are left to the last one so that they come once.
    model->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([model] {
                                        model->setOpacity(0);
                                        model->setVisible(true);
                                      }),
                                      engine::FadeIn::create(0.5f), CallFunc::create([this, model, last] {
                                        addModelAnimation(model, false);
                                        if (!last) return;
                                        KXUtils::playParticle("particles/bgchange.plist", sceneJson, 200);
                                        Common::sound.play("P005:007");
                                      })));
  }
  if (modelPicker) {
    const Vec2 centre =
        Common::getVisibleOrigin() + Vec2(Common::getVisibleSize().width / 2, Common::getVisibleSize().height / 2);
    modelPicker->showWithDragTip("p006_modelScrollTip", centre, 1.5f);
    // The demo returns its length, and auto-hide is switched on after that time so that the picker
    // does not fold away during it.
    const float t = KXActionHelper::playScrollBarDemoAction(modelPicker->getItemList(), 2.6f, "modelScroll");
    KXUtils::delayExecuteWithNode(this, t, CallFunc::create([this] {
                                    if (modelPicker) modelPicker->setAutoHide(6, true);
                                  }));
  }
  // The delay equals the 1 s wait plus the 0.5 s fade, so the pinch hint comes when the first
  // character is fully visible. The player may have cleared the stage by then, hence the check for
  // an empty list.
  KXUtils::delayExecuteWithNode(this, 1.5f, CallFunc::create([this] {
                                  if (!stage.empty()) playFingerPinchTip(stage.front().get());
                                }));
}

void P006_Show::playFingerPinchTip(Model* model) {
  const engine::Size size = model->getContentSize();
  VHSkeletonAnimation* tip =
      KXTipHelper::playFingerPinchTip(GameNumber::P024, model, Vec2(size.width, size.height), 1.5f);
  if (!tip) return;
  // The tip moves from the model to the layout, so it does not take on the model's own zoom and
  // rotation; it follows by position alone.
  KXUtils::reorderNodeToOtherParent(tip, sceneJson, -1);
  const float scale = stageScale();
  tip->setScale(scale);
  const Vec2 offset(size.width / 2 * scale, size.height / 2 * scale);
  // The repeated action owns this reference, so the model stays valid even if the player removes
  // it while the tip is playing. Once it has no parent the tip stays where it was.
  engine::RefPtr<Model> followed(model);
  auto follow = [this, tip, followed, offset] {
    if (followed->getParent()) tip->setPosition(sceneJson->convertToNodeSpace(worldOf(followed.get())) + offset);
  };
  // Run once by hand, so the tip is in place before the repeating action takes its first step.
  follow();
  tip->runAction(engine::RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create(follow))));
}

void P006_Show::nextButtonClicked(Node*, VHTouchEvent*) {
  hideCommonButton(nextButton, 0, true);
  setParticleLayerPos(kNextShift, true);
  // Scene and picker are switched off before the dialog opens, so the stage cannot be changed
  // behind it.
  setEnabled(false, true);
  if (modelPicker) modelPicker->setEnabled(false, true);
  showStarDialog(m_siMaskStarNum, 0);
  Common::sound.play("Common:button");
}

void P006_Show::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  // The particle buttons are hidden while the snapshot is taken and come back in onSnapshotClosed.
  if (particleLayer) particleLayer->setParticleButtonsVisible(false);
}

void P006_Show::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (particleLayer) particleLayer->setParticleButtonsVisible(true);
}
