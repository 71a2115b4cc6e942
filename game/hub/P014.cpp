// The hub map: its registration, initialiser, street, booths, car and the
// figures on the street, its entry sequence and what it keeps between
// visits. The star awards, the spa photo, the idea bubble and the rating
// gift are in P014Awards.cpp.
#include "game/hub/P014.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBPopupMenu.h"
#include "game/common/DressUpShared.h"
#include "game/common/KXScrollLayer.h"
#include "game/common/Model.h"
#include "game/common/StarBar.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr const char* kPetSkeleton = "game/skeleton/p008/pet/pet%02i";
constexpr const char* kPetPlace = "pet%03i";
constexpr const char* kPetAnimation = "aniHappy";
constexpr const char* kGuestPlace = "model_%i";
constexpr const char* kPirraPlace = "model_pirra";
constexpr const char* kBoothParticle = "magic002.plist";
constexpr const char* kBoothSound = "Common:014";
constexpr const char* kCarSoundKey = "car_sound";
const char* const kGuests[] = {"fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b"};

const PLoader s_loader(GameNumber::P014, &P014::createSceneNode, &P014::asyncLoadSceneResource);

// The format must take exactly one int: "pet%03i" with 1 gives "pet001". A result longer than 63
// characters is cut by snprintf to fit the buffer.
std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void logProblem(const char* where, const char* what) { vhlog::warn("%s: %s", where, what); }

// A model on the placeholder with its idle animations from its row,
// switched on after a random delay with a random gap.
void putModel(engine::Node* placeholder, const std::string& name) {
  if (!placeholder) {
    vhlog::warn("%s: %s %s", "initModels", "no place for", name.c_str());
    return;
  }
  Model* model = Model::create(placeholder, name, true);
  if (!model) return;  // Model said why
  model->setAutoAnimationFromConfig();
  // The first draw sets the wait before the idle animations start, the second, raised by 13, the
  // gap. Each figure draws its own pair, so two figures need not move in step.
  const float delay = static_cast<float>(VHUtils::randomInt(10));
  model->setAutoAnimationEnable(true, delay, static_cast<float>(VHUtils::randomInt(10) + 13));
}

}  // namespace

// While true, initScrollBg parks the car out of view and onEnterTransitionDidFinish does not start
// the entry chain. onExit clears it, so the next hub starts its chain by itself.
bool P014::s_initFromWelcome = false;
float P014::s_savedScrollOffset = 0;
// Holds the car layer's x in the scene's own space, not in world space. The start value -9000 lies
// below the limit of -8000 and so reads as "never saved".
float P014::s_savedCarX = P014::kUnsavedCarX;
bool P014::s_autoMoveDirection = true;
bool P014::s_rateGiftFlag = true;
namespace {
// The constant exists for its initialiser, which hands resetForTests to the process state at
// program start; nothing reads its value.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P014", &P014::resetForTests);
}  // namespace

// These values must match the definitions above; a new static kept between visits needs a line in
// both places.
void P014::resetForTests() {
  s_initFromWelcome = false;
  s_savedScrollOffset = 0;
  s_savedCarX = kUnsavedCarX;
  s_autoMoveDirection = true;
  s_rateGiftFlag = true;
}

engine::Node* P014::createSceneNode(void* userData) { return PBase::createSceneNode<P014>(userData); }

void P014::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P014::P014() = default;
P014::~P014() = default;

StarBar* P014::getStarBar() const { return dynamic_cast<StarBar*>(starBar); }

// ---------------------------------------------------------------- initialiser

bool P014::init() {
  if (!PBase::init()) return false;
  // The layout has to come first: initScrollBg and initModels use sceneJson without testing it,
  // which is why a failed load ends init here.
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P014::init", "no layout", kLayoutFile);
    return false;
  }
  starBar = StarBar::create(this, 1);
  initIdeaAir();
  initScrollBg();
  initRooms();
  initFiveStar();
  initModels();
  return true;
}

void P014::initScrollBg() {
  // A page the layout lacks is logged and left out, so the strip is then built from fewer pages
  // and the others close up.
  std::vector<engine::Node*> pages;
  for (int i = 1; i <= kPageCount; ++i) {
    engine::Node* page = sceneJson->getSubNode(numbered("page_layer_%i", i));
    if (page)
      pages.push_back(page);
    else
      vhlog::warn("%s: %s %d", "initScrollBg", "the layout has no page", i);
  }
  m_strip = KXScrollLayer::create(frameSize, pages, false, kStripMargin);
  if (m_strip) {
    m_strip->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(m_strip);
    m_strip->setOnScrollTouchAble([this](engine::Node* node, VHTouchEvent* event) { scrollTouchAble(node, event); });
  }

  m_carLayer = sceneJson->getSubLayer("car_layer");
  m_wheel1 = sceneJson->getSubSprite("lun001");
  m_wheel2 = sceneJson->getSubSprite("lun002");
  if (!m_carLayer) {
    logProblem("initScrollBg", "the layout has no car_layer: the hub opens without its car");
    return;
  }
  // From here on the car's position is in the scene's space, the space in which s_savedCarX is
  // stored and restored. The car therefore no longer moves with the layout node it came from.
  KXUtils::reorderNodeToOtherParent(m_carLayer, this, -1);

  if (s_initFromWelcome) {
    // Waits fully out of view on the left until the welcome scene hands over.
    const float x = frameRect.getMinX() - carWidth() / 2 - kWelcomeCarGap;
    // x is a world position but setPositionX takes a local one, so the world distance still to go
    // is added to the local x. With the visible left edge at 0 and a car 300 wide, x is 0 - 150 -
    // 50 = -200.
    m_carLayer->setPositionX(x + m_carLayer->getPositionX() - carWorldX());
    return;
  }
  // scrollWithOffset takes a change, not a target, so the current offset is subtracted from the
  // saved one.
  if (m_strip) m_strip->scrollWithOffset(s_savedScrollOffset - m_strip->getScrollOffset(), 0, false);
  // On the first visit -9000 is below -8000, so the car starts 400 points left of the visible
  // origin and drives in from there.
  if (s_savedCarX < kUnsavedCarLimit) s_savedCarX = Common::getVisibleOrigin().x - kFirstCarOffset;
  m_carLayer->setPositionX(s_savedCarX);
}

void P014::initRooms() {
  for (int i = 1; i <= kBoothCount; ++i) {
    VHLayer* room = booth(i);
    if (!room) {
      vhlog::warn("%s: %s %d", "initRooms", "the layout has no booth", i);
      continue;
    }
    room->noClickMoveEffect();
    // The tag carries the booth's number, which is also the number of its game; roomClicked reads
    // it back to choose the scene.
    room->setUserTag(static_cast<float>(i));
    room->setOnClick([this](engine::Node* node, VHTouchEvent* event) { roomClicked(node, event); });
  }
}

std::vector<std::string> P014::guestOrder(int lastGame) {
  std::vector<std::string> guests(std::begin(kGuests), std::end(kGuests));
  KXUtils::shuffleStrings(guests);
  // initModels places just the first two names, so moving the dressed guest to the front ensures
  // that it stands on the street. If the dressed one was fifth, it now stands first and the former
  // first guest second.
  if (lastGame == static_cast<int>(GameNumber::P002)) {
    // The reference points to the name kept by DressUpShared, not to an element of guests, so the
    // erase below does not invalidate it.
    const std::string& dressed = DressUpShared::getCurrentModelName();
    auto found = std::find(guests.begin(), guests.end(), dressed);
    if (found != guests.end()) {
      guests.erase(found);
      guests.insert(guests.begin(), dressed);
    } else {
      vhlog::warn("%s: %s %s", "initModels", "no such guest", dressed.c_str());
    }
  }
  return guests;
}

void P014::initModels() {
  putModel(sceneJson->getSubNode(kPirraPlace), "pirra");
  const std::vector<std::string> guests = guestOrder(getLastGame());
  // Guest places count from 0 (model_0, model_1), while pet places below count from 1 (pet001,
  // pet002).
  for (int i = 0; i < 2; ++i) putModel(sceneJson->getSubNode(numbered(kGuestPlace, i)), guests[i]);

  const std::vector<int> pets = KXUtils::getShuffleVector(1, 12);
  for (int i = 0; i < 2; ++i) {
    const std::string place = numbered(kPetPlace, i + 1);
    if (!sceneJson->getSubNode(place)) {
      vhlog::warn("%s: %s %s", "initModels", "no place for", place.c_str());
      continue;
    }
    VHSkeletonAnimation* pet = VHSkeletonAnimation::createWithFile(numbered(kPetSkeleton, pets[i]), 1.0f);
    if (!pet) continue;  // the skeleton reader said why
    pet->playAnimation(kPetAnimation, true);
    sceneJson->replaceSubNode(place, pet, true);
  }
}

// ---------------------------------------------------------------- stage

void P014::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  // A hub built by the welcome scene is still hidden at this point; its chain waits until the
  // welcome scene calls dealOnEnterFinish.
  if (!s_initFromWelcome) dealOnEnterFinish();
}

void P014::onExit() {
  // The strip and the car are null when init failed or the layout lacks them; the values saved
  // earlier then stay as they were.
  if (m_strip) s_savedScrollOffset = m_strip->getScrollOffset();
  if (m_carLayer) s_savedCarX = m_carLayer->getPositionX();
  MainEvents::clear();
  s_initFromWelcome = false;
  PBase::onExit();
}

void P014::onSnapshotBefore() { PBase::onSnapshotBefore(); }
void P014::onSnapshotClosed() { PBase::onSnapshotClosed(); }

void P014::dealOnEnterFinish() {
  showMainSceneMoregame();
  Common::sound.play("Common:045", 0, 0, false, nullptr, 1.0f);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  if (StarBar* counter = getStarBar()) counter->show(true, 0.5f);
  // The award starts once the menu is back in its place, 1 s from now.
  auto award = CallFunc::create([this] { doAddStar(); });
  // The award hangs on the end of the menu's own sequence, 0.5 s wait plus 0.5 s move. Without a
  // menu the scene waits the same 1 s, so the chain goes on either way.
  if (popupMenu) {
    popupMenu->runAction(
        Sequence::create(DelayTime::create(0.5f), engine::MoveTo::create(0.5f, popupMenu->getSavedPosition()), award));
  } else {
    runAction(Sequence::create(DelayTime::create(1.0f), award));
  }
  // Nothing takes a tap until the car has first arrived.
  setEnabled(false, true);
  setClickAble(true);
  noClickMoveEffect();
  // The idle drive is armed here and disarmed by moveCarToRoom, which passes 0 and an empty
  // callback.
  setNoOperationCallback(kIdleSeconds, [this] { autoMoveCar(); });
}

// ---------------------------------------------------------------- the car

float P014::carWorldX() const {
  if (!m_carLayer) return 0;
  engine::Node* parent = m_carLayer->getParent();
  const Vec2 at = m_carLayer->getPosition();
  return parent ? parent->convertToWorldSpace(at).x : at.x;
}

float P014::carWidth() const { return m_carLayer ? m_carLayer->getContentScaleSize().width : 0; }

void P014::moveCar(float dx, bool uncapped, float time) {
  if (!m_carLayer) {
    // No car to wait for: the hub is freed at once.
    onCarArrived();
    return;
  }
  const float c = carWorldX();
  const float half = carWidth() / 2;
  // The bounds are for the car's centre. With a visible range of 0 to 1000 and a car 300 wide they
  // are 150 and 850, so a car at 500 asked to go 600 moves just 350.
  const float low = frameRect.getMinX() + half;
  const float high = frameRect.getMaxX() - half;
  // A car wider than the visible area stands at the left bound.
  dx = std::fmax(std::fmin(c + dx, high), low) - c;
  // Catches a car position or bounds that are not finite. A NaN dx alone does not get here, since
  // fmin and fmax pass over a NaN argument and pick the bound.
  if (!std::isfinite(dx)) dx = 0;

  // A drive of 350 points takes about 1.17 s uncapped and 0.4 s capped. A given time above 0.01 s
  // overrides both.
  float seconds = std::fabs(dx) / kCarSpeed;
  if (!uncapped) seconds = std::fmin(seconds, kCarCappedSeconds);
  if (time > kGivenTimeFloor) seconds = time;

  // Stopping the old drive also drops its arrival callback, so just the latest drive reports its
  // arrival.
  m_carLayer->stopAllActions();
  m_carLayer->runAction(
      Sequence::create(engine::MoveBy::create(seconds, Vec2(dx, 0)), CallFunc::create([this] { onCarArrived(); })));
  // One circumference of travel is one full turn: 350 points give about 528 degrees. The wheels
  // turn for the same number of seconds as the car drives, so they stop together.
  const float turn = dx / kWheelCircumference * 360;
  for (VHSprite* wheel : {m_wheel1, m_wheel2}) {
    if (!wheel) continue;
    wheel->stopAllActions();
    wheel->runAction(engine::RotateBy::create(seconds, turn));
  }
}

void P014::onCarArrived() {
  // Booth drives end here too, but after the first arrival they change nothing, so the hub stays
  // off until its game opens.
  if (!m_firstArrival) return;
  setEnabled(true, true);
  m_firstArrival = false;
  // The reference is set before update is scheduled; otherwise the first frame would turn the
  // wheels for the whole offset scrolled so far.
  if (m_strip) m_wheelReferenceOffset = m_strip->getScrollOffset();
  scheduleUpdate();
  showIdeaAir();
}

void P014::moveCarToScreenCenter(bool uncapped) {
  const float ownHalf = m_carLayer ? m_carLayer->getContentSize().width / 2 : 0;
  // The target is the left visible edge plus half the car's unscaled width, so the car comes to
  // rest at the left. moveCar's bounds still apply if the car is drawn larger than that.
  moveCar(frameRect.getMinX() + ownHalf - carWorldX(), uncapped, 0);
}

void P014::update(float) {
  if (!m_strip) return;
  const float offset = m_strip->getScrollOffset();
  // Small moves are not lost: the reference stays put until they add up to more than 0.5, and then
  // the whole difference is turned at once.
  if (std::fabs(offset - m_wheelReferenceOffset) <= kWheelFollowSlack) return;
  // An offset that falls by 10 turns the wheels by about +15 degrees, the same sense as a car
  // driving to the right.
  const float turn = (m_wheelReferenceOffset - offset) / kWheelCircumference * 360;
  for (VHSprite* wheel : {m_wheel1, m_wheel2})
    if (wheel) wheel->setRotation(wheel->getRotation() + turn);
  m_wheelReferenceOffset = offset;
  // The throttle is consulted as the wheels turn; no driving sound plays.
  VHUtils::canClick(kCarSoundKey, 0);
}

void P014::moveCarToRoom(VHLayer* room) {
  // Disarms the idle drive first, so that it cannot scroll the street while the car is on its way
  // to the booth.
  setNoOperationCallback(0, {});
  setEnabled(false, true);
  if (!room) {
    logProblem("moveCarToRoom", "no booth");
    return;
  }
  const float d = worldCentre(room).x - carWorldX();
  float s = 0;
  float r = 0;
  if (m_strip && std::fabs(d) >= kBoothUnderCar) {
    const float contentX = m_strip->getContentLayer()->getPositionX();
    // s is the part of d the street can cover before its end, r that part as a fraction and also
    // its time in seconds. If d is 600 and the content can move by 450, s is 450, r is 0.75 and
    // the car keeps a rest of 150.
    s = contentX - m_strip->getContentOffset(-d, false);
    r = std::fabs(s / d);
  }
  // Below half a point the booth is under the car: the street stays and the
  // car's drive of the rest takes the capped time (r = |S / D| has no value
  // at D = 0).
  const float rest = d - s;
  // Street and car share one second: with r = 0.75 the car would get 0.25 s, which the next line
  // raises to 0.3 s because 150 points remain. Without a strip r is 0 and the car drives the whole
  // way in 1 s.
  float t = std::fabs(d) >= kBoothUnderCar ? 1 - r : 0;
  if (std::fabs(rest) > 10 && t <= 0.3f) t = 0.3f;

  auto drive = CallFunc::create([this, rest, t] {
    // While the street scrolls, update still turns the wheels; from here moveCar's own rotation
    // takes over, and the two must not both set it.
    unscheduleUpdate();
    moveCar(rest, false, t);
  });
  if (!m_strip) {
    runAction(drive);
    return;
  }
  VHLayer* content = m_strip->getContentLayer();
  // An earlier scroll still running on the content would add to this move and spoil the distance
  // worked out above.
  content->stopAllActions();
  content->runAction(Sequence::create(engine::MoveBy::create(r, Vec2(-s, 0)), drive));
}

void P014::autoMoveCar() {
  if (!m_strip) return;
  const float o = m_strip->getScrollOffset();
  const float left = std::fabs(m_strip->getMinX() - o);
  const float right = std::fabs(m_strip->getMaxX() - o);
  float offset = 0;
  float time = 0;
  // One drift: d from 400 up to what is left, at 100 points a second, at
  // most 1000 points in 10 s.
  auto drift = [&](float room) {
    // With 1500 points of room the draw is made from 1100. A draw of 250 gives 650 points in 6.5
    // s; a draw of 700 gives 1100, which is cut to 1000 points in 10 s.
    const float d = static_cast<float>(VHUtils::randomInt(static_cast<int>(room - kIdleRoom))) + kIdleRoom;
    if (d < kIdleLongDrive) {
      time = d / kIdleSpeed;
      return d;
    }
    time = kIdleLongDrive / kIdleSpeed;
    return kIdleLongDrive;
  };
  // The drift keeps its direction over several idle periods until 400 points or less remain on
  // that side, then turns round. If neither side has more than 400, offset and time stay 0.
  if (left > kIdleRoom && (s_autoMoveDirection || right <= kIdleRoom)) {
    s_autoMoveDirection = true;
    offset = -drift(left);
  } else if (right > kIdleRoom) {
    s_autoMoveDirection = false;
    offset = drift(right);
  }
  m_strip->scrollWithOffset(offset, time, false);
}

// ---------------------------------------------------------------- touch

void P014::scrollTouchAble(engine::Node*, VHTouchEvent*) {
  if (m_strip) m_wheelReferenceOffset = m_strip->getScrollOffset();
}

void P014::roomClicked(engine::Node* node, VHTouchEvent*) {
  VHLayer* room = dynamic_cast<VHLayer*>(node);
  if (!room) return;
  // Comes first because it turns the hub off, so a second tap cannot start another drive or scene
  // change during the delay.
  moveCarToRoom(room);
  KXActionHelper::playBounceAction(room, 1, false);
  if (engine::ParticleSystemQuad* magic = KXUtils::playParticle(kBoothParticle, room, kBoothParticleZOrder))
    magic->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
  Common::sound.play(kBoothSound);
  // The cast cuts off decimals, so 0.1 is added first: a tag of 7, or one stored slightly below
  // it, still gives 7.
  const GameNumber game = static_cast<GameNumber>(static_cast<int>(room->getUserTag() + 0.1f));
  runAction(Sequence::create(DelayTime::create(kBoothSceneDelay),
                             CallFunc::create([game] { Loading::gotoScene(game, nullptr); })));
}

// ---------------------------------------------------------------- helpers

Vec2 P014::worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Booth layers are named by three digits, so game 7 is looked up as "007".
VHLayer* P014::booth(int game) const { return sceneJson ? sceneJson->getSubLayer(numbered("%03i", game)) : nullptr; }

void P014::layerChange(engine::Node* node, engine::Node* newParent, float delay) {
  if (!node || !newParent) {
    logProblem("layerChange", "a null node");
    return;
  }
  // The new parent is held until the move has run.
  auto move = [node, target = engine::RefPtr<engine::Node>(newParent)] {
    engine::Node* newParent = target.get();
    engine::RefPtr<engine::Node> keep(node);
    // The parent and position are read when the move runs, not when it is requested, so a delayed
    // move starts from where the node is by then. Keep holds the node, which removal from its
    // parent could otherwise destroy.
    engine::Node* parent = node->getParent();
    const Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    // Passing false keeps the node's actions alive, among them the sequence that runs this very
    // move when there is a delay.
    if (parent) node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    // Just the position is carried over; a new parent with another scale or rotation still changes
    // how the node looks.
    node->setPosition(newParent->convertToNodeSpace(world));
  };
  if (delay <= 0) {
    move();
    return;
  }
  node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(move)));
}
