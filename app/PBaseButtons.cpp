// The scene base's common buttons: home, back, next and camera, their slots,
// their fly-in and fly-out, and the camera button's step aside for the next
// button.
//
// Every closure run by a button's action captures the scene or the button;
// both outlive the action, which the button owns.
#include "app/KXUtils.h"
#include "app/PBase.h"
#include "bridge/VHLog.h"
#include "engine/Actions.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHButton.h"

namespace {
// The hint particles a button carries: its user data, when that is one of
// its children and a particle system.
engine::ParticleSystem* hintParticlesOf(engine::Node* button) {
  // The user data is an untyped pointer, so it is only compared with the children; the cast is
  // made on the matching child, and user data of another kind gives null.
  void* data = button->getUserData();
  if (!data) return nullptr;
  for (engine::Node* child : button->getChildren())
    if (child == data) return dynamic_cast<engine::ParticleSystem*>(child);
  return nullptr;
}

// Reads the state string, not the node's visibility, so a button still waiting or flying in counts
// as shown. A null button, one whose picture failed to load, counts as not shown.
bool isShown(const VHButton* button) { return button && button->getUserString() == PBase::kButtonVisible; }

}  // namespace

VHButton* PBase::createButton(const char* file, bool left, int slot) {
  VHButton* button = VHButton::create(file);
  if (!button) {
    vhlog::error("%s: %s %s", "createButton", "cannot load", file ? file : "(null)");
    return nullptr;
  }
  button->setClickAniType(VHButton::kClickAniScale);
  uiLayer->addChild(button, kButtonZOrder);
  button->setNormalAniType(VHButton::kNormalAniSquash);
  button->setPosition(getButtonPosition(left, slot));
  // Must come after the slot position is set and before the button is parked; saved later, the
  // parked place would become the target of the fly-in.
  button->saveCurrentProperties();
  KXUtils::setNodeOutScreen(button, kDirectionTop);
  button->setUserString(kButtonHidden);
  return button;
}

// Home and back share one slot, and so do next and camera, so all start parked and the scene
// chooses which to show. Each button may be null, and its handler is set only when it exists.
void PBase::initCommonButtons() {
  homeButton = createButton(kHomeButtonFile, true, 1);
  if (homeButton) homeButton->setOnClick([this](engine::Node*, VHTouchEvent*) { homeAction(); });
  backButton = createButton(kBackButtonFile, true, 1);
  if (backButton)
    backButton->setOnClick([this](engine::Node* node, VHTouchEvent* event) { backButtonClicked(node, event); });
  nextButton = createButton(kNextButtonFile, false, 1);
  if (nextButton) {
    nextButton->setOnClick([this](engine::Node* node, VHTouchEvent* event) { nextButtonClicked(node, event); });
    if (engine::ParticleSystemQuad* hint = KXUtils::playParticle(kNextHintParticle, nextButton, kNextHintZOrder)) {
      // The button's user data keeps pointing at this node and showCommonButton restarts it, so it
      // must survive the end of a run.
      hint->setAutoRemoveOnFinish(false);
      nextButton->setUserData(hint);
    }
    nextButton->setVisible(false);
  }
  cameraButton = createButton(kCameraButtonFile, false, 1);
  if (cameraButton)
    cameraButton->setOnClick([this](engine::Node* node, VHTouchEvent* event) { cameraButtonClicked(node, event); });
}

void PBase::showCommonButton(VHButton* button, float delay, _eButtonActionType type) {
  if (!button) return;
  // Comes before the early return, so a button that is marked shown but was made invisible
  // reappears without flying in again.
  button->setVisible(true);
  if (isShown(button)) return;
  button->setUserString(kButtonVisible);
  button->stopActionByTag(kButtonActionTag);
  if (button == cameraButton) {
    // The slot depends on the next button at this moment: in a frame from x 0 to 1363, the camera
    // goes to 1168 when next is shown and to 1298 otherwise. Setting x now makes it drop straight
    // into that slot.
    const engine::Vec2 home = getButtonPosition(false, isShown(nextButton) ? 2 : 1);
    button->setSavedPosition(home);
    button->setPositionX(home.x);
  }
  float duration = 0;
  if (type == kButtonFadeIn) {
    button->setOpacity(0);
    button->setRotation(0);
    button->setPosition(button->getSavedPosition());
    duration = kButtonFlySeconds;
  } else {
    KXUtils::setNodeOutScreen(button, kDirectionTop);
    // The turn below is the saved rotation minus this one, so with a saved rotation of 0 the
    // button makes one full turn of 360 degrees. At once means a duration of 0: it still waits for
    // the delay, then jumps into place.
    button->setRotation(-360);
    duration = type == kButtonFromTopSpinning ? kButtonFlySeconds : 0;
  }
  button->setEnabled(false, true);
  // Fading to the saved opacity matters after a hide, which leaves the button at opacity 0.
  engine::Action* fly = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::Show::create(),
      engine::Spawn::create(engine::MoveTo::create(duration, button->getSavedPosition()),
                            engine::FadeTo::create(duration, button->getSavedOpacity()),
                            engine::RotateBy::create(duration, button->getSavedRotation() - button->getRotation())),
      engine::CallFunc::create([button] {
        button->setRotation(0);
        button->setEnabled(true, true);
        // hideCommonButton stops the hint particles, so they are restarted on arrival.
        if (engine::ParticleSystem* hint = hintParticlesOf(button)) hint->resetSystem();
      }));
  fly->setTag(kButtonActionTag);
  button->runAction(fly);

  // Both share right slot 1, so the camera button starts to move aside at once, whatever delay the
  // next button was given.
  if (button == nextButton && isShown(cameraButton)) {
    nextButton->setEnabled(false, true);
    cameraButton->setEnabled(false, true);
    horizontalMoveCameraButton(true, true, 0);
  }
}

void PBase::hideCommonButton(VHButton* button, float delay, bool fade) {
  if (!button || button->getUserString() == kButtonHidden) return;
  // The state changes now, not after the delay, so a second hide does nothing and isShown already
  // answers false. The button stays in its slot, transparent and invisible, until a later show
  // positions it again.
  button->setUserString(kButtonHidden);
  button->stopActionByTag(kButtonActionTag);
  button->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([button] {
                                               button->setEnabled(false, true);
                                               if (engine::ParticleSystem* hint = hintParticlesOf(button))
                                                 hint->stopSystem();
                                             }),
                                             engine::FadeTo::create(fade ? kButtonFadeOutSeconds : 0, 0),
                                             engine::Hide::create()));
  // Only a camera button on show steps back: moving a parked one would bring
  // it down into its slot, shown and click-able, though the scene never
  // showed it.
  if (button == nextButton && isShown(cameraButton)) horizontalMoveCameraButton(false, true, kCameraReturnDelay);
}

// Stopping the tagged action can cut a fly-in short, and its closing callback is then lost. The
// sequence therefore restores opacity and rotation as well as the position, and enables the
// buttons itself.
void PBase::horizontalMoveCameraButton(bool nextShown, bool animated, float delay) {
  if (!cameraButton) return;
  const engine::Vec2 home = getButtonPosition(false, nextShown ? 2 : 1);
  // Saved even before the move starts, so the saved position names the new slot during the delay
  // too.
  cameraButton->setSavedPosition(home);
  cameraButton->stopActionByTag(kButtonActionTag);
  const float duration = animated ? kCameraMoveSeconds : 0;
  cameraButton->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Spawn::create(engine::MoveTo::create(duration, home),
                            engine::FadeTo::create(duration, cameraButton->getSavedOpacity()),
                            engine::RotateTo::create(duration, cameraButton->getSavedRotation())),
      engine::CallFunc::create([this] {
        if (cameraButton) cameraButton->setEnabled(true, true);
        if (nextButton) nextButton->setEnabled(true, true);
      })));
}
