// The claw machine's wins: the end of a contact with hook 1 during the
// release, the chute, the props and the magnet, the prize row, and the
// result with its stars.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/hub/Numbered.h"
#include "game/hub/P004.h"
#include "game/hub/P004Show.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr const char* kHook1Picture = "hook001.png";

// The length is compared first, so the subtraction cannot wrap below zero. Matching the end lets a
// picture be recognised whatever folder stands before its name.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isToy(const VHSprite* sprite) { return sprite && static_cast<int>(sprite->getUserTag()) == P004::kToyUserTag; }

template <typename List>
bool contains(const List& list, const VHSprite* sprite) {
  return std::any_of(list.begin(), list.end(), [sprite](const auto& held) { return held.get() == sprite; });
}

}  // namespace

// ---------------------------------------------------------------- the release

void P004::EndContact(b2Contact* contact) {
  // Contacts end all through a round, for example while the claw gropes among the toys. Only
  // during the release does letting go of a toy mean winning it.
  if (step != kReleasing) return;
  VHSprite* hook = spriteOfBody(contact->GetFixtureA()->GetBody());
  VHSprite* toy = spriteOfBody(contact->GetFixtureB()->GetBody());
  // A body whose link was cleared (a won toy Box2D is destroying) has no node.
  if (!hook || !isToy(toy) || !endsWith(hook->getSpriteFileName(), kHook1Picture)) return;
  if (contains(wonDolls, toy)) return;
  b2Body* body = contact->GetFixtureB()->GetBody();
  // Props are dropped like dolls but stay out of wonDolls, so they add nothing to the result in
  // gameEnd.
  if (getToyType(toy->getUserString()) == 0) wonDolls.emplace_back(toy);
  // Box2D forbids destroying a body inside a contact callback, so the body is queued for
  // updateStepRelease, and dropToy is told with false to leave it alone.
  bodiesToDestroy.push_back(body);
  dropToy(toy, false);
}

// ---------------------------------------------------------------- winning

void P004::removeFromMachine(VHSprite* toy) {
  machineDolls.erase(std::remove_if(machineDolls.begin(), machineDolls.end(),
                                    [toy](const engine::RefPtr<VHSprite>& held) { return held.get() == toy; }),
                     machineDolls.end());
}

void P004::dropToy(VHSprite* toy, bool destroyBody) {
  // The body doubles as the mark of a toy still in play. Once unlinked, a toy returns here without
  // effect, so it cannot be counted twice when it leaves the hook and then also reaches the chute.
  b2Body* body = bodyOfNode(toy);
  if (!toy || !body) return;
  // Holds the toy through the removal from machineDolls, and later inside the callback of its
  // flight.
  engine::RefPtr<VHSprite> keep(toy);
  wonThisTry = true;
  // Must come before DestroyBody, which reports the end of touching contacts: with the link gone,
  // EndContact ignores the toy instead of dropping it again.
  unlink(body);
  if (destroyBody) world->DestroyBody(body);
  removeFromMachine(toy);
  --toysLeft;
  Common::sound.play("P004:018");
  // Advances to the next prize place and stays within 1 to kToyCount: after place 2 comes 3, and
  // the last place is used again if the count would run past it.
  prizeSlot = std::max(1, std::min(kToyCount, prizeSlot + 1));

  // A won magnet brings its dolls along. What hangs on it are copies, while the real dolls lie
  // hidden elsewhere with their bodies, so they are counted, ticked off and unlinked here. Their
  // bodies are queued because this can run inside a contact callback.
  if (toy == propSprite && getToyType(toy->getUserString()) == 3) {
    for (VHSprite** held : {&magnetDoll1, &magnetDoll2}) {
      VHSprite* doll = *held;
      b2Body* dollBody = bodyOfNode(doll);
      if (!doll || !dollBody) continue;
      --toysLeft;
      wonDolls.emplace_back(doll);
      removeFromMachine(doll);
      unlink(dollBody);
      checkCatchedToy(doll);
      bodiesToDestroy.push_back(dollBody);
    }
    magnetDoll1 = magnetDoll2 = nullptr;
    magnetArmed = false;
  }

  engine::Node* back = sceneJson->getSubNode("back");
  engine::Node* place = sceneJson->getSubNode(numbered("toy_%03i_0", prizeSlot));
  toy->stopAllActions();
  KXUtils::setNodeNewAnchorPoint(toy, Vec2(0.5f, 0.5f));
  // The win is already booked at this point, so a missing place costs only the flight to the prize
  // row, together with the icon check at its end.
  if (!back || !back->getParent() || !place) {
    vhlog::warn("%s: %s %d", "dropToy", "the layout has no prize place", prizeSlot);
    return;
  }
  engine::Node* row = back->getParent();
  // The toy leaves the machine for the parent of "back" and is drawn just above that node. The
  // target position is read in the same space.
  KXUtils::reorderNodeToOtherParent(toy, row, back->getLocalZOrder() + 1);
  engine::RefPtr<engine::Node> keepRow(row);
  toy->runAction(Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.5f, place->getPosition()), engine::ScaleTo::create(0.5f, 0.7f),
                            engine::RotateTo::create(0.5f, place->getRotation())),
      CallFunc::create([this, keep, keepRow] {
        Common::sound.play("P009:016");
        KXUtils::playParticle("magic.plist", keepRow.get(), kParticleZOrder);
        checkCatchedToy(keep.get());
      })));
}

// Finds the wanted doll by its key and clears the selected mark, which gameEnd reads as caught.
// The search stops at the first match, since each doll key is dealt out once.
void P004::checkCatchedToy(VHSprite* toy) {
  if (!toy) return;
  for (int i = 1; i <= kTargetCount; ++i) {
    VHSprite* icon = sceneJson->getSubSprite(numbered("icon_%03i", i));
    if (!icon || icon->getUserString() != toy->getUserString()) continue;
    icon->setIsSelected(false);
    KXUtils::playParticle("icon.plist", icon, kParticleZOrder);
    Common::sound.play("Common:012");
    return;
  }
}

// ---------------------------------------------------------------- the props

bool P004::isPropGripped() const {
  // After the "boom" case has destroyed the prop's body there is no link left, and the answer is
  // false.
  b2Body* prop = bodyOfNode(propSprite);
  if (!prop) return false;
  auto touches = [prop](const b2Body* hook) {
    for (const b2ContactEdge* edge = hook->GetContactList(); edge; edge = edge->next) {
      // A contact edge exists as soon as two bounding boxes overlap, so IsTouching is needed to
      // know that the shapes really meet. Both hooks must touch the prop; resting against one is
      // not a grip.
      if (edge->contact->IsTouching() && edge->contact->GetFixtureB()->GetBody() == prop) return true;
    }
    return false;
  };
  return hook1Body && hook2Body && touches(hook1Body) && touches(hook2Body);
}

void P004::checkIsClampProp() {
  if (!propSprite || !isPropGripped()) return;
  VHSkeletonAnimation* skeleton = dynamic_cast<VHSkeletonAnimation*>(propSprite->getChildByName("prop"));
  if (!skeleton) return;
  switch (getToyType(propSprite->getUserString())) {
    case 1: {
      b2Body* body = bodyOfNode(propSprite);
      // The link goes first, so the sprite does not keep a pointer to the freed body. With the
      // body gone the hooks close on nothing, and the sprite stays to play its animation.
      unlink(body);
      world->DestroyBody(body);
      skeleton->playAnimation("aniBoom", false, 0);
      Common::sound.play("P004:016", 0, 1.0f, false, nullptr, 1.0f);
      break;
    }
    case 3:
      // Arming only notes the height at which the magnet was gripped. magnetPull waits until it
      // has risen by more than kMagnetLift points.
      magnetArmed = true;
      magnetArmedY = worldPositionOf(propSprite).y;
      break;
    case 2: {
      // The enabled flag serves as a one-time switch, so gripping the lamp again later does not
      // repeat the effect. The "aniLight" loop is queued with the length of "aniDark" as its
      // delay.
      if (!skeleton->isEnabled()) break;
      skeleton->setEnabled(false);
      skeleton->playAnimation("aniDark", false, 0);
      const skeleton::Animation* dark = skeleton->getAnimation("aniDark");
      skeleton->addAnimation("aniLight", true, 0, dark ? dark->duration() : 0);
      if (engine::ParticleSystemQuad* light = KXUtils::playParticle("light.plist", this, kParticleZOrder))
        light->setPosition(convertToNodeSpace(worldPositionOf(skeleton)));
      Common::sound.play("P004:019");
      break;
    }
    default: break;
  }
}

void P004::magnetPull() {
  // A set magnetDoll1 means the magnet already carries something, so it does not pull again.
  if (!magnetArmed || !propSprite || magnetDoll1) return;
  if (worldPositionOf(propSprite).y - magnetArmedY <= kMagnetLift) return;
  // Only dolls still in the case, with their bodies, can be pulled.
  std::vector<VHSprite*> dolls;
  for (const auto& doll : machineDolls) {
    if (dolls.size() == 2) break;
    if (bodyOfNode(doll.get())) dolls.push_back(doll.get());
  }
  // Disarmed before the check for dolls, so one arming gives one attempt, even with nothing left
  // to pull.
  magnetArmed = false;
  if (dolls.empty()) return;

  VHSkeletonAnimation* skeleton = dynamic_cast<VHSkeletonAnimation*>(propSprite->getChildByName("prop"));
  if (skeleton) {
    skeleton->setSlotsToSetupPose();
    skeleton->playAnimation("aniMagnet", false, 0);
    skeleton->stopAllActions();
    const skeleton::Animation* pull = skeleton->getAnimation("aniMagnet");
    engine::RefPtr<VHSkeletonAnimation> keep(skeleton);
    skeleton->runAction(Sequence::create(DelayTime::create(pull ? pull->duration() : 0), CallFunc::create([keep] {
                                           keep->clearTracks();
                                           keep->setToSetupPose();
                                         })));
  }
  Common::sound.play("P004:017");

  const Vec2 magnet = worldPositionOf(propSprite);
  for (size_t i = 0; i < dolls.size(); ++i) {
    VHSprite* doll = dolls[i];
    if (engine::ParticleSystemQuad* magic = KXUtils::playParticle("magic.plist", this, kParticleZOrder))
      magic->setPosition(convertToNodeSpace(magnet));
    // One doll hangs 30 points straight below the magnet; two are spread by 20 to each side. With
    // the magnet at (300, 400) they go to (280, 370) and (320, 370). The point is then converted,
    // because the copies become children of the prop.
    Vec2 target = magnet + Vec2(0, -30);
    if (dolls.size() == 2) target.x += i == 0 ? -20 : 20;
    target = propSprite->convertToNodeSpace(target);

    b2Body* body = bodyOfNode(doll);
    // A sleeping body is skipped by updateBodyPosition, and the doll's sprite would not follow the
    // move.
    body->SetAwake(true);
    // Taken before the body is moved, so the copy starts its flight from where the doll was last
    // seen.
    const Vec2 noted = propSprite->convertToNodeSpace(worldPositionOf(doll));
    // Parks the real doll out of the way, still linked to its body, which is how dropToy later
    // recognises it as carried.
    body->SetTransform(body->GetPosition() + b2Vec2(kParkRight, -kParkDown), body->GetAngle());
    updateBodyPosition(0);
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetAwake(false);
    doll->setVisible(false);

    VHSprite* copy = VHSprite::create(doll->getSpriteFileName().c_str(), true);
    if (copy) {
      // A child turns with its parent, so the prop's rotation is taken off: a doll at 30 degrees
      // on a prop at 10 gets 20 and looks unturned.
      copy->setRotation(VHUtils::getNodeToWorldRotation(doll) - VHUtils::getNodeToWorldRotation(propSprite));
      copy->setPosition(noted);
      propSprite->addChild(copy, doll->getLocalZOrder(), numbered("doll%i", static_cast<int>(i) + 1));
      copy->runAction(engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 1)));
    }
    (i == 0 ? magnetDoll1 : magnetDoll2) = doll;
  }
  // The second doll's sync step can wake the first where they touch in the
  // parking place; asleep, both stay there instead of falling away.
  for (VHSprite* doll : dolls) bodyOfNode(doll)->SetAwake(false);
}

// ---------------------------------------------------------------- the result

void P004::gameEnd() {
  // The number of won dolls picks the layer, for example "show_layer_2" for two. No doll, or no
  // layer for that number, leads to the losing picture and one star.
  const int n = static_cast<int>(wonDolls.size());
  VHLayer* dialogLayer = n > 0 ? sceneJson->getSubLayer(numbered("show_layer_%i", n)) : nullptr;
  if (!dialogLayer) {
    VHSprite* lose = VHSprite::create("game/03_minigame/p012/lose.png", true);
    if (lose) {
      lose->setScale(0);
      lose->setPosition(winSize.width / 2, winSize.height / 2);
      addChild(lose, kLoseZOrder);
      lose->runAction(Sequence::create(
          DelayTime::create(0.3f),
          engine::Spawn::create(engine::ScaleTo::create(0.5f, 1), engine::RotateBy::create(0.5f, 360))));
    }
    showStarDialog(1, 2.0f);
    return;
  }

  dialogLayer->setVisible(true);
  for (int i = 1; i <= n; ++i) {
    VHSprite* doll = wonDolls[i - 1].get();
    if (VHSprite* show = dynamic_cast<VHSprite*>(dialogLayer->getChildByName(numbered("show_%i", i))))
      show->loadSpriteTexture(doll->getSpriteFileName().c_str(), false, true);
    const std::string& key = doll->getUserString();
    // A doll the player already owns or is waiting for is left as it is.
    if (!DataManager::isItemGetted(key) && !DataManager::isWaitItemGetted(key)) DataManager::setItemWaitGet(key, true);
  }

  // Keeps the layer alive between leaving the scene and being handed to the dialog. It is centred
  // by its middle, so the anchor point has to count for its position.
  engine::RefPtr<VHLayer> keep(dialogLayer);
  sceneJson->removeSubNode(numbered("show_layer_%i", n), false);
  dialogLayer->removeFromParentAndCleanup(false);
  dialogLayer->setIgnoreAnchorPointForPosition(false);
  dialogLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
  dialogLayer->setPosition(winSize.width / 2, winSize.height / 2);
  if (QBModalDialog* dialog = QBModalDialog::create(dialogLayer, false)) {
    addChild(dialog, 1);
    // The callback carries its own reference to the layer. The particles go one level below
    // "light" and share its place.
    dialog->setOnDialogShown([keep](QBModalDialog*) {
      engine::Node* light = keep->getChildByName("light");
      if (!light || !light->getParent()) return;
      for (const char* particle : {"wingchange002.plist", "change03.plist", "fangshe.plist"}) {
        if (engine::ParticleSystemQuad* p =
                KXUtils::playParticle(particle, light->getParent(), light->getLocalZOrder() - 1))
          p->setPosition(light->getPosition());
      }
    });
    dialog->show(2);
  }
  Common::sound.play("Common:015");

  int caught = 0;
  for (int i = 1; i <= kTargetCount; ++i) {
    VHSprite* icon = sceneJson->getSubSprite(numbered("icon_%03i", i));
    if (icon && !icon->isSelected()) ++caught;
  }
  // Wanted dolls weigh more than mere numbers: two caught targets give 3 stars, two or more dolls
  // with fewer than two targets give 2, and a single doll gives 1.
  const int stars = caught >= 2 ? 3 : n >= 2 ? 2 : 1;
  // Stored before the scene change is scheduled, so the number is set by the time the next room
  // opens.
  P004Show::setStarNumber(stars);
  KXUtils::delayExecuteWithNode(this, kRoomDelay,
                                CallFunc::create([] { Loading::gotoScene(GameNumber::P022, nullptr); }));
}
