#pragma once
// The daily gift wheel the hub offers once a day: seven gifts (four amounts
// of stars, three pieces of Pirra's clothing) on a wheel the player turns
// with a finger. On release it spins about five turns and stops on a gift
// drawn among those not yet received; stars fly to the star counter, a piece
// of clothing goes to the wait-get list for the dress-up game to collect.
//
// A gift is received when its key is in the got list or the wait-get list.
// Receiving stores today's date and the gift together (the stars and the
// star gift's got-list key at once, not when the flying star lands), so that
// whatever closes the calendar, and whenever, a stored date always comes
// with its gift. The landing only posts "star_change_notify" and plays its
// effects; a calendar that leaves the stage before its star has landed posts
// the notice as it goes, so the counter still shows the new total.
//
// Ownership: the calendar holds its modal dialog (and through it the layout)
// as a child; it keeps a reference to the owner's star counter, which it
// never removes. `onClosed` is held by value and runs once, 1.5 s after the
// dialog has closed, just before the calendar removes itself from its
// parent. An item gift's sprite moves to the calendar's parent and removes
// itself when its flight ends. Engine thread only.
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

namespace engine {
class ParticleSystemQuad;
}
class QBModalDialog;
class StarBar;
class VHLayerJson;
class VHSprite;

class DailyBonus : public VHLayer {
 public:
  static constexpr int kDays = 7;
  static constexpr int kZOrder = 10000;
  static constexpr int kEffectZOrder = 200;
  static constexpr float kWheelLockSeconds = 1.5f;
  static constexpr float kSpinSeconds = 2.0f;
  static constexpr float kCloseDelay = 1.5f;
  static constexpr const char* kLayoutFile = "game/json/dailybonus.json";
  static constexpr const char* kWheelKey = "bg";
  static constexpr const char* kArrowKey = "arrow";
  static constexpr const char* kSpinSound = "Common:062";
  // The gift of day i (1 to 7) is itemsKeys[i - 1].
  static const char* const itemsKeys[kDays];

  // Whether the wheel is to be offered now: a gift is left and today's date
  // (yyyymmdd) differs from the stored one. A stored date after today (the
  // clock was set back) is replaced by today's, and the answer is no.
  static bool isDailyBonusEnable();
  // When a gift is to be offered: the calendar, built with its gift drawn
  // and added to `node` at z-order 10000. Null otherwise, and (one log line)
  // for a null node or a layout that cannot be built; the owner then goes
  // on as if no gift were due. `counter` may be null: stars then only fade
  // out where they are.
  static DailyBonus* showInNode(engine::Node* node, StarBar* counter);
  // Draws uniformly among the days whose key is in neither list; writes the
  // day through `day` (when not null). Empty when every gift is received.
  static std::string getGiftName(int* day);
  // 5, 10 or 15 for the star days 1, 3, 5 and 6; 0 for the item days.
  static int starsOfDay(int day);
  // Whether the day's gift is in the got or the wait-get list.
  static bool isDayReceived(int day);
  // Where the wheel stops for a day, in degrees: (8 - day) x 51.42857 +
  // 158.2857 in single precision, truncated (518 for day 1 ... 209 for 7).
  static int targetAngle(int day);
  // The turn of the spin from `rotation`: trunc(target - rotation) % 360
  // (the sign of the dividend) plus 1800 clockwise, minus 1800 otherwise.
  static int spinAngle(int target, float rotation, bool clockwise);

  DailyBonus();
  ~DailyBonus() override;

  // Locks the wheel for 1.5 s.
  void onEnterTransitionDidFinish() override;
  // Posts the notice of a star gift whose star had not landed yet.
  void onExit() override;

  using VHLayer::init;
  // Builds the calendar and opens its dialog; false only when the layout
  // cannot be built.
  virtual bool init(StarBar* counter);
  // Shows every received gift in its "_s" look.
  void refreshGiftState();
  // The wheel turns under the finger and spins when let go.
  void initTouchEvent();
  // Hands over the drawn gift (see the class comment).
  void receiveGift();

  // Run once when the calendar goes away; set by the owner after showInNode.
  std::function<void()> onClosed;

  VHLayerJson* getLayout() const { return m_layout.get(); }
  QBModalDialog* getDialog() const { return m_dialog.get(); }
  VHSprite* getWheel() const;
  VHSprite* getGiftSprite(int day) const;
  const std::string& getGiftKey() const { return m_giftKey; }
  int getGiftDay() const { return m_giftDay; }
  bool isClockwise() const { return m_clockwise; }

 private:
  void onWheelReleased();
  void stopStep();
  void flyStarGift(VHSprite* gift);
  void flyItemGift(VHSprite* gift);
  void landStar();
  void onDialogClosed();
  void postStarNotice();

  engine::RefPtr<VHLayerJson> m_layout;
  engine::RefPtr<QBModalDialog> m_dialog;
  engine::RefPtr<StarBar> m_starBar;
  engine::Vec2 m_wheelCenter;
  engine::Vec2 m_lastTouch;
  std::string m_giftKey;
  int m_giftDay = 0;
  bool m_clockwise = true;
  engine::RefPtr<engine::ParticleSystemQuad> m_wheelParticle;
  engine::RefPtr<engine::ParticleSystemQuad> m_wandParticle;
  // A star gift is stored but its notice is not posted yet.
  bool m_noticePending = false;
};
