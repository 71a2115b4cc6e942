// The guests' dress-up: its registration, the mode choice, the rotation of
// guests and the column of guest pictures.
#include "game/dressup/P002.h"
#include "bridge/VHLog.h"
#include "engine/ProcessState.h"

#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "game/common/DressUpShared.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarBar.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

// Runs the guests' dress-up from the choice of a mode to the ending. A tap on one of the two mode
// buttons builds the picker, steps that mode's rotation and, once the mode layer has faded, passes
// the guest's name to setSelectedModel. The guest pictures call the same method, so the first
// choice and later switches share one cache of models. The rotation counters are static and
// outlive the scene, so the next visit goes on with the next guest.
const PLoader s_loader(GameNumber::P002, &P002::createSceneNode, &P002::asyncLoadSceneResource);

void logLine(const char* where, const std::string& what) { vhlog::warn("%s: %s", where, what.c_str()); }

std::string guestPicture(const std::string& guest) {
  char path[128];
  std::snprintf(path, sizeof path, P002::kGuestPicture, guest.c_str());
  return path;
}

}  // namespace

int P002::s_princessCounter = 0;
int P002::s_princeCounter = 0;

void P002::resetForTests() {
  s_princessCounter = 0;
  s_princeCounter = 0;
}

namespace {
// The flag exists for its initialiser, which hands resetForTests to ProcessState; nothing reads
// the value, hence maybe_unused.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P002", &P002::resetForTests);
}  // namespace

engine::Node* P002::createSceneNode(void* userData) { return PBase::createSceneNode<P002>(userData); }

void P002::asyncLoadSceneResource() {
  PBase::preloadStarDialogResource();
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

std::string P002::getCurrentModelName() { return DressUpShared::getCurrentModelName(); }

// A mode other than the prince's gets the princess list. The lists are function statics, so the
// returned reference stays valid after the call.
const std::vector<std::string>& P002::guestsOf(eDressMode mode) {
  static const std::vector<std::string> kPrincesses = {"fguest_a", "dudu", "fguest_c", "fguest_b"};
  static const std::vector<std::string> kPrinces = {"mguest_b", "mguest_a"};
  return mode == kDressModePrince ? kPrinces : kPrincesses;
}

// Princess steps 1, 2 and 3 answer kRotation[0] to kRotation[2]; step 4 leaves that range, sets
// the counter back to 0 and answers "fguest_a", so the next step is 1 again. For the prince, step
// 1 answers "mguest_b" and step 2 resets and answers "mguest_a".
std::string P002::nextGuest(eDressMode mode) {
  if (mode == kDressModePrince) {
    if (++s_princeCounter == 1) return "mguest_b";
    s_princeCounter = 0;
    return "mguest_a";
  }
  static const char* const kRotation[] = {"fguest_b", "fguest_c", "dudu"};
  ++s_princessCounter;
  if (s_princessCounter >= 1 && s_princessCounter <= 3) return kRotation[s_princessCounter - 1];
  s_princessCounter = 0;
  return "fguest_a";
}

P002::P002() = default;
P002::~P002() = default;

bool P002::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P002::init", "no layout", kLayoutFile);
    return false;
  }
  starBar = StarBar::create(this, 1);
  // No guest is made here: currentModel stays null until a mode has been chosen.
  initModeSelect();
  prepareEndingNodes();
  return true;
}

void P002::onEnterTransitionDidFinish() {
  DressLayer::onEnterTransitionDidFinish();
  bringInChrome();
  showModeSelect(kModeSelectDelay);
}

void P002::onExit() { DressLayer::onExit(); }

// ---------------------------------------------------------------- the mode choice

void P002::initModeSelect() {
  princessButton = sceneJson->getSubSprite(kPrincessKey);
  princeButton = sceneJson->getSubSprite(kPrinceKey);
  if (!princessButton || !princeButton) {
    logLine("P002::initModeSelect", "the layout lacks a mode button: no mode can be chosen");
    return;
  }
  const float width = princessButton->getContentSize().width * princessButton->getScaleX();
  // The start lies 0.6 of the scaled width left of the visible edge. A button 200 wide with a
  // centred anchor gets its centre 120 and its right edge 20 outside. The world x is then
  // converted, because positions count in the parent's space.
  const Vec2 offLeft(Common::getVisibleOrigin().x - 0.6f * width, 0);
  Node* parent = princessButton->getParent();
  const float x = parent ? parent->convertToNodeSpace(offLeft).x : offLeft.x;
  for (VHSprite* button : {princessButton, princeButton}) {
    button->noClickMoveEffect();
    button->setOnClick([this](Node* node, VHTouchEvent* event) { modeClicked(node, event); });
    // Only x changes, so y keeps the layout's height, from which showModeSelect measures its
    // curve.
    button->setPositionX(x);
  }
}

void P002::showModeSelect(float delay) {
  if (!princessButton || !princeButton) return;
  VHSprite* buttons[] = {princessButton, princeButton};
  for (int i = 0; i < 2; ++i) {
    VHSprite* button = buttons[i];
    button->setEnabled(false, true);
    const Vec2 saved = button->getSavedPosition();
    const Vec2 current = button->getPosition();
    engine::BezierConfig path;
    path.controlPoint_1 = saved;
    // The second control point lies 200 above the start for the first button and 300 for the
    // second, so the second flies a higher curve.
    path.controlPoint_2 = current + Vec2(30, 200 + 100 * i);
    path.endPosition = Vec2(saved.x + 10, current.y + 160);
    const bool last = i == 1;
    // Button i starts after delay + i seconds: with the entry's 1.5 s they leave at 1.5 s and 2.5
    // s, and the second lands at 2.8 s. Its landing enables both, so neither can be chosen while
    // the other is still on its way.
    button->runAction(
        Sequence::create(DelayTime::create(delay + i), CallFunc::create([] { Common::sound.play("P002:007"); }),
                         engine::BezierTo::create(kButtonFlySeconds, path), CallFunc::create([this, button, last] {
                           KXActionHelper::playBreathAction(button, false, kBreathFactor);
                           if (last && !m_modeChosen) {
                             princessButton->setEnabled(true, true);
                             princeButton->setEnabled(true, true);
                           }
                         })));
  }
}

void P002::modeClicked(Node* node, VHTouchEvent*) {
  // The first choice holds: a second tap before the mode layer has gone
  // would build a second picker and step the rotation again.
  if (m_modeChosen) return;
  m_modeChosen = true;
  Common::sound.play("P002:009");
  const eDressMode mode = node == princeButton ? kDressModePrince : kDressModePrincess;
  initScrollMenu(mode);
  if (princessButton) princessButton->setEnabled(false, true);
  if (princeButton) princeButton->setEnabled(false, true);
  KXActionHelper::playBounceAction(node, 1, false);
  if (engine::ParticleSystemQuad* magic = KXUtils::playParticle("magic", this, kParticleZOrder)) {
    const engine::Size size = node->getContentSize();
    // The button's centre goes through world space, because the particles are placed in the
    // scene's space and not in the button's.
    magic->setPosition(convertToNodeSpace(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2))));
  }
  const std::string guest = nextGuest(mode);
  Node* layer = sceneJson->getSubNode(kModeLayerKey);
  if (!layer) {
    logLine("P002::modeClicked", "the layout has no mode_layer");
    // Without the layer there is nothing to fade, so the guest comes at once.
    return setSelectedModel(guest.c_str());
  }
  // Without cascading, the fade would change the layer alone and leave its children opaque.
  layer->setCascadeOpacityEnabled(true);
  // The closure copies the guest's name, as the local is gone when it runs after 1.0 + 0.3 s.
  // RemoveSelf comes last because it cleans up the layer and with it the actions that run there.
  layer->runAction(Sequence::create(DelayTime::create(kModeLayerWait), engine::FadeOut::create(kModeLayerFadeSeconds),
                                    CallFunc::create([this, guest] { setSelectedModel(guest.c_str()); }),
                                    engine::RemoveSelf::create(true)));
}

// ---------------------------------------------------------------- guests

void P002::setSelectedModel(const char* name) {
  const std::string key = name ? name : "";
  if (currentModel && currentModel->modelName == key) {
    if (!Common::sound.isPlaying("Common:016")) Common::sound.play("Common:016");
    return;
  }
  // A current guest means a switch; the first guest of a visit comes without this sound.
  if (currentModel) Common::sound.play("P002:008");
  DressUpShared::setCurrentModelName(key);
  if (currentModel) currentModel->setVisible(false);

  Model* model = nullptr;
  auto found = guestModels.find(key);
  if (found != guestModels.end()) {
    model = found->second;
  } else {
    model = initModel(key.c_str());
    if (!model) {
      logLine("P002::setSelectedModel", "no guest \"" + key + "\"");
      // The former guest is hidden by now, so the pointer is cleared. Nothing was put into
      // guestModels, so another tap tries to create the guest again.
      currentModel = nullptr;
      return;
    }
    guestModels[key] = model;
  }
  currentModel = model;
  model->setVisible(true);
  displayCurrentModel(0);
}

void P002::showModelChangeUI() {
  const std::vector<std::string>& guests = guestsOf(dressMode);
  // One picture's size sets the spacing of the whole column, so the rows stay even if the pictures
  // differ. If it cannot be loaded, 120 by 120 is used.
  VHSprite* sizing = VHSprite::create(guestPicture(kPictureSizeGuest).c_str(), true);
  if (!sizing) logLine("P002::showModelChangeUI", "no picture of " + std::string(kPictureSizeGuest));
  const engine::Size size = sizing ? sizing->getContentSize() : engine::Size(120, 120);
  const int n = static_cast<int>(guests.size());
  const float height = size.height * n + kPictureGap * (n - 1);
  const Vec2 origin = Common::getVisibleOrigin();
  // Centres the column. Four guests 120 high take 4 * 120 + 3 * 30 = 570; in a visible height of
  // 770 the column starts 100 above the lower edge and the first picture's centre lies at 160.
  const float bottom = origin.y + (Common::getVisibleSize().height - height) / 2;
  for (int i = 0; i < n; ++i) {
    VHSprite* picture = VHSprite::create(guestPicture(guests[i]).c_str(), true);
    if (!picture) {
      logLine("P002::showModelChangeUI", "no picture of " + guests[i]);
      // The index goes on, so a missing picture leaves a gap and the others keep their places.
      continue;
    }
    const Vec2 world(origin.x + size.width / 2 + kPictureMargin,
                     bottom + size.height / 2 + i * (size.height + kPictureGap));
    picture->setUserString(guests[i]);
    picture->setOnClick([this](Node* node, VHTouchEvent*) {
      if (VHBase* base = VHBase::convertToVHBase(node)) setSelectedModel(base->getUserString().c_str());
    });
    addChild(picture, kPictureZOrder);
    picture->setPosition(convertToNodeSpace(world));
    // The place must be saved before the picture is moved off the screen, because the flight below
    // ends at the saved position.
    picture->saveCurrentProperties();
    guestIcons.emplace_back(picture);
    KXUtils::setNodeOutScreen(picture, kDirectionLeft);
    picture->setEnabled(false, true);
    // The column fills from the top: of four pictures the last starts after 0.5 s and the first
    // after 0.5 + 3 * 0.3 = 1.4 s. With two guests k is 3 and 2, so they start at 1.4 s and 1.1 s.
    const int k = 3 - i;
    picture->runAction(Sequence::create(
        DelayTime::create(kPictureFirstDelay + kPictureStepDelay * k), CallFunc::create([] {
          if (!Common::sound.isPlaying("Common:003")) Common::sound.play("Common:003");
        }),
        engine::EaseBackOut::create(engine::MoveTo::create(kPictureFlySeconds, picture->getSavedPosition())),
        CallFunc::create([picture] {
          picture->setEnabled(true, true);
          picture->saveCurrentProperties();
          KXActionHelper::playBreathAction(picture, false, kBreathFactor);
        })));
  }
}

// ---------------------------------------------------------------- ending and photos

void P002::nextButtonClicked(Node* node, VHTouchEvent* event) {
  DressLayer::nextButtonClicked(node, event);
  for (const auto& picture : guestIcons) {
    // The fly-in must not bring a picture back.
    picture->stopAllActions();
    KXUtils::setNodeOutScreen(picture.get(), kDirectionLeft);
  }
}

void P002::onSnapshotBefore() {
  DressLayer::onSnapshotBefore();
  // The camera button comes in before a mode is chosen, when there is no picker yet.
  if (scrollMenu) scrollMenu->setVisible(false);
  for (const auto& picture : guestIcons) picture->setVisible(false);
}

void P002::onSnapshotClosed() {
  DressLayer::onSnapshotClosed();
  if (scrollMenu) scrollMenu->setVisible(true);
  for (const auto& picture : guestIcons) picture->setVisible(true);
}
