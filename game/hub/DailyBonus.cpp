/*
 * Turns one finger spin into one stored gift. showInNode checks the date and the remaining gifts,
 * and init then builds the dialog and draws the gift before any touch is possible, so the wheel
 * only acts out a result already fixed in m_giftDay and m_giftKey. Control then runs through timed
 * action sequences: release, stopStep, receiveGift, and a star or clothing flight that closes the
 * dialog on its way. The dialog's close callback finally starts the delayed removal of the
 * calendar. Star gifts also share m_noticePending, which landing and onExit both check so that the
 * counter is told once.
 */
#include "game/hub/DailyBonus.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/StarBar.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::RefPtr;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

// These keys are what the got and wait-get lists are searched for, so changing one makes its day
// count as not received. The star amounts are not parsed from the keys; starsOfDay repeats them
// and has to be kept in step.
const char* const DailyBonus::itemsKeys[kDays] = {
    "stars1_5", "pirra_hair_14", "stars3_10", "pirra_dress_11", "stars5_5", "stars6_15", "pirra_shoes_11",
};

namespace {

// The format must take exactly one int. For example "day%03i_gift" with day 3 gives "day003_gift";
// a result over 47 characters would be cut.
std::string dayKey(const char* format, int day) {
  char key[48];
  std::snprintf(key, sizeof key, format, day);
  return key;
}

// In window coordinates: a caller that moves a node inside another parent has to convert the point
// to that parent's space first.
Vec2 windowCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return Vec2(win.width * 0.5f, win.height * 0.5f);
}

}  // namespace

// ---------------------------------------------------------------- the offer

int DailyBonus::starsOfDay(int day) {
  // A result of 0 is also how receiveGift recognises a clothing day.
  switch (day) {
    case 1:
    case 5: return 5;
    case 3: return 10;
    case 6: return 15;
    default: return 0;
  }
}

bool DailyBonus::isDayReceived(int day) {
  if (day < 1 || day > kDays) return false;
  const char* key = itemsKeys[day - 1];
  return DataManager::isItemGetted(key) || DataManager::isWaitItemGetted(key);
}

// With days 1 and 4 received the candidates are 2, 3, 5, 6 and 7, so a random index of 2 picks day
// 5 and returns "stars5_5". When nothing is left `day` is not written, which leaves m_giftDay at
// 0.
std::string DailyBonus::getGiftName(int* day) {
  std::vector<int> candidates;
  for (int d = 1; d <= kDays; ++d)
    if (!isDayReceived(d)) candidates.push_back(d);
  if (candidates.empty()) return "";
  const int chosen = candidates[VHUtils::randomInt(static_cast<int>(candidates.size()))];
  if (day) *day = chosen;
  return itemsKeys[chosen - 1];
}

bool DailyBonus::isDailyBonusEnable() {
  // This draw only tells whether a gift is left; its key is dropped, and init makes the draw that
  // counts.
  const bool giftLeft = !getGiftName(nullptr).empty();
  const int64_t today = std::strtoll(VHUtils::getSystemYMD().c_str(), nullptr, 10);
  const int64_t stored = DataManager::getGiftLastDate();
  // Dates in yyyymmdd form order correctly as plain numbers. Without the replacement, the wheel
  // would stay refused until the clock had caught up with the later stored date.
  if (today < stored) {
    DataManager::setCurrentGiftDate();
    return false;
  }
  return today != stored && giftLeft;
}

DailyBonus* DailyBonus::showInNode(engine::Node* node, StarBar* counter) {
  if (!node) {
    vhlog::warn("%s: %s", "DailyBonus::showInNode", "null node: no calendar");
    return nullptr;
  }
  if (!isDailyBonusEnable()) return nullptr;
  // Null only when the layout cannot be read, which its reader logs.
  DailyBonus* calendar = engine::createObject<DailyBonus>(counter);
  if (calendar) node->addChild(calendar, kZOrder);
  return calendar;
}

// ---------------------------------------------------------------- building

DailyBonus::DailyBonus() = default;
// Defined here because the header only forward-declares the types its RefPtr members release.
DailyBonus::~DailyBonus() = default;

bool DailyBonus::init(StarBar* counter) {
  VHLayer::init();
  // Clears any callback set earlier, which is why the owner can assign it only once the calendar
  // has been built.
  onClosed = nullptr;
  m_starBar = counter;

  VHLayerJson* layout = VHLayerJson::create(kLayoutFile);
  if (!layout) return false;  // the reader said why
  m_layout = layout;
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(Vec2(0.5f, 0.5f));
  layout->setPosition(windowCentre());

  m_dialog = QBModalDialog::create(layout, true);
  if (!m_dialog) return false;
  addChild(m_dialog.get());

  if (VHSprite* arrow = layout->getSubSprite(kArrowKey)) {
    arrow->setVisible(true);
    KXActionHelper::playBlinkForeverAction(arrow);
  }
  m_dialog->show(QBModalDialogAnimationBackOut);
  Common::sound.play("Common:060");
  Common::sound.play("Common:020");

  // Drawn once and kept: the stop angle, the particles, the flying sprite and the stored key all
  // come from this one result.
  m_giftKey = getGiftName(&m_giftDay);
  initTouchEvent();
  m_dialog->setOnDialogShown([this](QBModalDialog*) { m_layout->playAllAnimation(false, true, nullptr, nullptr); });
  // Both callbacks capture a plain pointer; a counted one would make a cycle, since the calendar
  // itself holds the dialog.
  m_dialog->setOnDialogClose([this](QBModalDialog*) { onDialogClosed(); });
  refreshGiftState();
  return true;
}

VHSprite* DailyBonus::getWheel() const { return m_layout ? m_layout->getSubSprite(kWheelKey) : nullptr; }

VHSprite* DailyBonus::getGiftSprite(int day) const {
  return m_layout ? m_layout->getSubSprite(dayKey("day%03i_gift", day)) : nullptr;
}

void DailyBonus::refreshGiftState() {
  for (int day = 1; day <= kDays; ++day) {
    VHSprite* gift = getGiftSprite(day);
    if (!gift) continue;
    gift->setSelectedSpriteSuffix("_", "s", false);
    if (isDayReceived(day)) gift->setIsSelected(true);
  }
}

void DailyBonus::onEnterTransitionDidFinish() {
  VHLayer::onEnterTransitionDidFinish();
  VHSprite* wheel = getWheel();
  if (!wheel) return;
  wheel->setEnabled(false, true);
  KXUtils::delayExecuteWithNode(wheel, kWheelLockSeconds, CallFunc::create([wheel] { wheel->setEnabled(true, true); }));
}

void DailyBonus::onExit() {
  if (m_noticePending) postStarNotice();
  VHLayer::onExit();
}

// ---------------------------------------------------------------- the wheel

int DailyBonus::targetAngle(int day) { return static_cast<int>(static_cast<float>(8 - day) * 51.42857f + 158.2857f); }

// Five full turns plus the remainder, so either direction ends at the same place. For day 3 the
// target is 415: from rotation 30 the remainder is 25, and the turn is 1825 clockwise or -1775
// otherwise, ending at 1855 or -1745, both equivalent to 55 degrees. The fraction of the rotation
// is truncated, so the stop can be off by less than one degree.
int DailyBonus::spinAngle(int target, float rotation, bool clockwise) {
  const int remainder = static_cast<int>(static_cast<float>(target) - rotation) % 360;
  return remainder + (clockwise ? 1800 : -1800);
}

void DailyBonus::initTouchEvent() {
  VHSprite* wheel = getWheel();
  if (!wheel) {
    vhlog::warn("%s: %s lacks the wheel %s; only the back key closes it", "DailyBonus::initTouchEvent", kLayoutFile,
                kWheelKey);
    return;
  }
  wheel->setMoveAble(true);
  wheel->noClickMoveEffect();
  m_wheelCenter = wheel->getPositionWorld();
  wheel->setOnTouchAble([this, wheel](engine::Node*, VHTouchEvent* event) {
    // Taken afresh, so that a calendar placed after its set-up still turns
    // about the wheel's real centre.
    m_wheelCenter = wheel->getPositionWorld();
    m_lastTouch = event->touch->getLocation();
    // A touch that never moves the wheel therefore spins it clockwise.
    m_clockwise = true;
    if (VHSprite* arrow = m_layout->getSubSprite(kArrowKey)) {
      arrow->stopAllActions();
      arrow->setVisible(false);
    }
    return true;
  });
  wheel->setOnWillMoveTo([this, wheel](engine::Node*, VHTouchEvent* event) {
    const float before = std::atan2(m_lastTouch.y - m_wheelCenter.y, m_lastTouch.x - m_wheelCenter.x);
    m_lastTouch = event->touch->getLocation();
    const float after = std::atan2(m_lastTouch.y - m_wheelCenter.y, m_lastTouch.x - m_wheelCenter.x);
    // Not wrapped into +-180: across the line left of the centre the step
    // is almost a full turn, which the rotation takes without a visible jump.
    const float d = VHUtils::radianToDegree(after - before);
    // atan2 grows counterclockwise while node rotation grows clockwise, hence the minus. A finger
    // going from 90 to 80 degrees gives d = -10, and the wheel turns by +10.
    wheel->setRotation(wheel->getRotation() - d);
    // Steps of a tenth of a degree or less keep the previous direction, so a finger trembling just
    // before release does not reverse the spin.
    if (std::fabs(d) > 0.1f) m_clockwise = d < 0;
    return false;
  });
  wheel->setOnTouchEnded([this](engine::Node*, VHTouchEvent*) { onWheelReleased(); });
}

// Starts a three-second sequence: two seconds of slowing spin, stopStep, one second of rest, then
// receiveGift. Neither date nor gift is stored before that last step, so a calendar that goes away
// during the spin leaves today's offer open.
void DailyBonus::onWheelReleased() {
  VHSprite* wheel = getWheel();
  if (engine::Node* parent = getParent()) {
    m_wheelParticle = KXUtils::playParticle("wheel.plist", parent, getLocalZOrder() + 100);
    if (m_wheelParticle) m_wheelParticle->setPosition(parent->convertToNodeSpace(wheel->getPositionWorld()));
  }
  Common::sound.play(kSpinSound);
  const int angle = spinAngle(targetAngle(m_giftDay), wheel->getRotation(), m_clockwise);
  wheel->stopAllActions();
  // Not enabled again here, so one calendar gives one spin.
  wheel->setEnabled(false, true);
  // The reference held by the steps keeps the calendar alive until the sequence ends or is
  // dropped.
  RefPtr<DailyBonus> self(this);
  wheel->runAction(
      Sequence::create(engine::EaseOut::create(engine::RotateBy::create(kSpinSeconds, static_cast<float>(angle)), 1.5f),
                       CallFunc::create([self] { self->stopStep(); }), DelayTime::create(1.0f),
                       CallFunc::create([self] { self->receiveGift(); })));
}

void DailyBonus::stopStep() {
  Common::sound.stop(kSpinSound);
  if (m_wheelParticle) m_wheelParticle->stopSystem();
  for (const char* format : {"day%03i_particle_1", "day%03i_particle_2"})
    if (engine::ParticleSystemQuad* particle = m_layout->getSubParticle(dayKey(format, m_giftDay)))
      particle->resetSystem();
  Common::sound.play("Common:061");
}

// ---------------------------------------------------------------- the gift

void DailyBonus::receiveGift() {
  // m_giftDay is still 0 if init found nothing to draw; stopping here keeps itemsKeys and the
  // stored date out of it.
  if (m_giftDay < 1 || m_giftDay > kDays) {
    vhlog::warn("%s: %s", "DailyBonus::receiveGift", "no gift drawn");
    m_dialog->close(-1);
    return;
  }
  VHSprite* gift = getGiftSprite(m_giftDay);
  DataManager::setCurrentGiftDate();
  const int stars = starsOfDay(m_giftDay);
  if (stars > 0) {
    // Stored with the date: whatever ends the flight, the gift is kept.
    DataManager::addStars(stars, false);
    DataManager::setItemGetted(m_giftKey);
    m_noticePending = true;
    KXUtils::playVoice("Home:011", 0, 0);
    if (gift) {
      flyStarGift(gift);
    } else {
      // Without a sprite there is no flight to close the dialog or report the landing, so both
      // happen at once; the gift is already stored.
      m_dialog->close(-1);
      landStar();
    }
    return;
  }
  KXUtils::playVoice("Home:010", 0, 0);
  DataManager::setItemWaitGet(m_giftKey, true);
  if (gift)
    flyItemGift(gift);
  else
    m_dialog->close(-1);
}

void DailyBonus::flyStarGift(VHSprite* gift) {
  m_wandParticle = KXUtils::playParticle("particles/wandwalk.plist", gift, kEffectZOrder);
  // The dialog closes in mid-flight, so the gift is moved out of the layout to the calendar. Its
  // targets below are therefore in the calendar's space.
  KXUtils::reorderNodeToOtherParent(gift, this, -1);
  const Vec2 centre = convertToNodeSpace(windowCentre());
  VHSprite* icon = m_starBar ? m_starBar->getStarSprite() : nullptr;
  const Vec2 target = icon ? convertToNodeSpace(icon->getPositionWorld()) : centre;
  RefPtr<DailyBonus> self(this);
  // The dialog is told to close at 0.5 s and the star lands at 2.0 s, while the calendar removes
  // itself kCloseDelay after the dialog reports closed. A longer flight or a shorter delay can
  // take the calendar away first; the notice then comes from onExit and the landing effects are
  // lost.
  gift->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, centre), engine::ScaleTo::create(0.5f, 1.0f),
                                                 engine::RotateTo::create(0.5f, 0.0f)),
                                   CallFunc::create([self] { self->m_dialog->close(-1); }), DelayTime::create(1.0f),
                                   Spawn::create(MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 0.5f)),
                                   CallFunc::create([self] { self->landStar(); }), engine::FadeOut::create(0.2f),
                                   DelayTime::create(1.0f)));
}

void DailyBonus::landStar() {
  if (m_noticePending) postStarNotice();
  Common::sound.play("Common:022");
  if (VHSprite* icon = m_starBar ? m_starBar->getStarSprite() : nullptr)
    KXUtils::playParticle("particles/unlockend.plist", icon, kEffectZOrder);
  if (m_wandParticle) m_wandParticle->stopSystem();
}

void DailyBonus::postStarNotice() {
  // Cleared before dispatching, so that a listener which makes the calendar leave the stage cannot
  // cause a second notice through onExit.
  m_noticePending = false;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(StarBar::kChangeEvent);
}

void DailyBonus::flyItemGift(VHSprite* gift) {
  engine::Node* parent = getParent() ? getParent() : this;
  KXUtils::reorderNodeToOtherParent(gift, parent, parent == this ? -1 : getLocalZOrder() + 1);
  const Vec2 centre = parent->convertToNodeSpace(windowCentre());
  // The gift outlives the calendar: its steps hold the calendar and check
  // that it still stands somewhere.
  RefPtr<DailyBonus> self(this);
  gift->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, centre), engine::ScaleTo::create(0.5f, 1.5f),
                                                 engine::RotateTo::create(0.5f, 0.0f)),
                                   CallFunc::create([self] {
                                     if (engine::Node* stage = self->getParent())
                                       KXUtils::playParticle("particles/magic002.plist", stage, kEffectZOrder);
                                     Common::sound.play("Common:061");
                                     self->m_dialog->close(-1);
                                   }),
                                   DelayTime::create(1.0f), engine::CallFuncN::create([](engine::Node* node) {
                                     // Looks up the gift's own parent, because by 1.5 s into the
                                     // flight the calendar may have left the stage.
                                     if (engine::Node* stage = node->getParent())
                                       KXUtils::playParticle("particles/magic002.plist", stage, kEffectZOrder);
                                   }),
                                   engine::FadeOut::create(0.3f), engine::RemoveSelf::create(true)));
}

// ---------------------------------------------------------------- closing

void DailyBonus::onDialogClosed() {
  if (engine::Node* parent = getParent()) KXUtils::playParticle("particles/bgchange.plist", parent, kEffectZOrder);
  KXUtils::delayExecuteWithNode(this, kCloseDelay, CallFunc::create([this] {
                                  // removeFromParent may drop the last other reference while this
                                  // step is still running.
                                  RefPtr<DailyBonus> keep(this);
                                  if (onClosed) {
                                    // Called through a copy, so the owner may reassign or clear
                                    // onClosed from inside the callback.
                                    std::function<void()> callback = onClosed;
                                    callback();
                                  }
                                  removeFromParent();
                                  // Once the calendar is freed (at the end of
                                  // this frame), what it alone used goes.
                                  VHUtils::delayExecute(
                                      0, [](float) { engine::Director::getInstance()->purgeCachedData(); });
                                }));
}
