// The ice-cream shop's customers: arrival, wishes, serving and matching,
// the hearts, leaving, the countdown and the end of the game.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Scheduler.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P009.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr const char* kFootsteps = "P009:008";
// The walk itself, the queued idle animation and the delays passed for the automatic and click
// animations in modelAnimation share this length, so a change here keeps them in step.
constexpr float kWalkSeconds = 2.5f;
constexpr float kFootstepDelay = 0.5f;
constexpr float kServeReach = 100;
constexpr float kServeDrop = 50;
constexpr float kServeFlySeconds = 0.3f;
constexpr float kServeFadeSeconds = 0.3f;
constexpr float kWishScale = 0.48f;
constexpr float kHeartFadeSeconds = 0.5f;
constexpr float kHeartFlySeconds = 0.6f;
constexpr float kLeaveFadeSeconds = 0.15f;
// Used when the first served customer ends the tutorial. P009Start.cpp holds a constant of the
// same name and value for play without the tutorial, so change both to keep the second customer's
// wait equal.
constexpr float kSecondCustomerDelay = 5;
constexpr float kSignInSeconds = 0.5f;
constexpr const char* kTimeKey = "P009::time";
constexpr const char* kTimeUpPicture = "game/03_minigame/p012/timeup.png";
// Equals the run of the time-up picture in gameOver, 0.5 s growing, 1.5 s held and 0.5 s fading,
// so the star dialog opens as the picture goes away.
constexpr float kStarDialogDelay = 2.5f;
// The animals that wait to be collected once the countdown ends.
constexpr const char* kCollected[7] = {"fox", "elephant", "deer", "dog", "pig", "lion", "cat"};

// The integer a label shows; 0 for a missing label or text that is not a
// number.
int labelNumber(engine::Node* sign) {
  auto* label = sign ? dynamic_cast<engine::Label*>(sign->getChildByName("number")) : nullptr;
  if (!label) return 0;
  const std::string text = label->getString();
  // strtol reports overflow through errno but does not clear it on success, so a leftover ERANGE
  // from an earlier call would turn a good number into 0 without this reset.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Parsing stops at the first character that does not belong to the number: "12s" gives 12, while
  // "abc" leaves end at the start of the text and gives 0. The limit of one million either way
  // keeps the cast to int in range.
  if (end == text.c_str() || errno == ERANGE || value > 1000000 || value < -1000000) return 0;
  return static_cast<int>(value);
}

// The heart count and the remaining seconds are read back from these labels through labelNumber,
// so writing the text is also what stores the value. Without a label the value is dropped
// silently.
void setLabelNumber(engine::Node* sign, int value) {
  auto* label = sign ? dynamic_cast<engine::Label*>(sign->getChildByName("number")) : nullptr;
  if (!label) return;
  // The longest int, -2147483648, needs 11 characters and a terminator, so 16 bytes are enough for
  // every value.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  label->setString(text);
}

}  // namespace

// creatModel and randModleName index this table with randomInt(9), so the table's length and both
// of those literals have to change together.
const char* const P009::kAnimals[9] = {"fox", "elephant", "deer", "dog", "pig", "lion", "cat", "pug", "squirrel"};

// ---------------------------------------------------------------- arrival

void P009::modelMoveInAni(int style) {
  if (style == kModelLeft)
    creatLeftModel();
  else
    creatRightModel();
}

void P009::creatLeftModel() { creatModel(kModelLeft); }

void P009::creatRightModel() { creatModel(kModelRight); }

// Builds the new customer completely before touching the old one. If the place is missing or the
// model cannot be made, the previous customer and its field stay as they were.
void P009::creatModel(int style) {
  const bool left = style == kModelLeft;
  const char* name = randModleName(kAnimals[VHUtils::randomInt(9)]);
  engine::Node* place = sceneJson->getSubNode(left ? "left" : "right");
  Model* customer = place ? Model::create(place, name, false) : nullptr;
  if (!customer) {
    vhlog::warn("P009::modelMoveInAni: no customer %s", name);
    return;
  }
  if (customer->skeleton) {
    customer->skeleton->stopAllAnimation();
    customer->skeleton->setToSetupPose();
  }
  // A reference to the field itself, so that one piece of code replaces either customer. The field
  // must hold the new customer before it arrives, because saveCreamData, the matching and the
  // heart all tell the side by comparing pointers with it.
  Model*& field = left ? leftCustomer : rightCustomer;
  if (field) field->removeFromParent();
  field = customer;
  // The customer is put off screen before modelAnimation starts the walk, which ends at the saved
  // position.
  KXUtils::setNodeOutScreen(customer, left ? kDirectionLeft : kDirectionRight);
  modelAnimation(customer);
  // Setting the wish callback after starting the walk is early enough: the bubble is not opened
  // until the walk's sequence reaches its first callback, 2.5 s later.
  creatIdeaCream(customer);
}

// Returns the given name if neither present customer has it, otherwise draws again. creatModel
// calls this while the old customer is still in its field, so a replacement also differs from the
// animal that is just leaving.
const char* P009::randModleName(const char* name) {
  auto taken = [this](const char* n) {
    return (leftCustomer && leftCustomer->modelName == n) || (rightCustomer && rightCustomer->modelName == n);
  };
  // Two of nine are taken at most, so a free one comes soon.
  while (taken(name)) name = kAnimals[VHUtils::randomInt(9)];
  return name;
}

// Runs two sequences side by side on the customer: one starts the footsteps after 0.5 s, the other
// walks it in, opens the wish bubble and then lets the player act. Both belong to the customer
// node, so they end with it.
void P009::modelAnimation(Model* customer) {
  customer->playAnimation("aniWalk", true, 0);
  customer->addAnimation("aniIdle", true, 0, kWalkSeconds);
  // Each customer keeps the id of its own footsteps, so that two customers
  // walking at once each stop their own loop.
  customer->runAction(Sequence::create(DelayTime::create(kFootstepDelay), CallFunc::create([this, customer] {
                                         m_footsteps[customer] =
                                             Common::sound.play(kFootsteps, 0, 0, true, nullptr, 1.0f);
                                       }),
                                       nullptr));
  customer->setAutoAnimationEnable(true, kWalkSeconds, 5);
  customer->setAutoAnimationNames(1, "aniHungry");
  customer->setClickAnimationEnable(true, kWalkSeconds);
  customer->setClickAnimationNames(2, "aniHungry", "aniHappy");
  customer->clickParticle = "particles/love.plist";
  customer->clickVoice = "Common:065";
  customer->setCascadeOpacityEnabled(true);
  customer->runAction(Sequence::create(
      engine::MoveTo::create(kWalkSeconds, customer->getSavedPosition()), CallFunc::create([this, customer] {
        customer->startPopIdeaBubble(0, true);
        stopFootsteps(customer);
        // The greeting depends on the parity of a counter shared by both sides, so it is heard on
        // every other arrival. The counter also advances when the game is over and no voice plays.
        if (!isGameOver && s_arrivalCount % 2 == 1) KXUtils::playVoice("P009:005", 0, 0);
        ++s_arrivalCount;
      }),
      DelayTime::create(P009::animationSeconds(customer->getIdealBubble(), "aniStart")),
      CallFunc::create([this, customer] {
        if (s_isNovice)
          noviceTips(1);
        else if (!isGameOver)
          enableConeTray();
        // Tag 0 marks a customer as ready to be served; modelEatCream accepts no other value. It
        // is set only after the bubble's opening time has passed, so ice cream cannot be handed
        // over during the walk.
        customer->setTag(0);
      }),
      nullptr));
}

void P009::stopFootsteps(Model* customer) {
  if (ConParam* record =
          Common::sound.getConParams().count(kFootsteps) ? Common::sound.getFreeConParam(kFootsteps) : nullptr) {
    record->state = ConParam::kSettled;
    record->paused = false;
  }
  // The entry is erased once its sound is stopped, so the second call, made from leaveStep, finds
  // nothing and returns. A negative id is never passed on to stopEffect.
  auto own = m_footsteps.find(customer);
  if (own == m_footsteps.end()) return;
  if (own->second >= 0) VHUtils::stopEffect(own->second);
  m_footsteps.erase(own);
}

void P009::enableConeTray() {
  if (VHBase* tray = sceneJson->getSubBase("conelayer")) tray->setEnabled(true, true);
}

// ---------------------------------------------------------------- wishes

void P009::creatIdeaCream(Model* customer) {
  // Runs when the bubble asks for its content, not when the customer is created. The wish is
  // generated and recorded in the same call, so the picture in the bubble and the numbers compared
  // later come from one draw.
  customer->ideaCallback = [this, customer](engine::Node* bubble) {
    VHLayer* wish = getIdeaCream();
    saveCreamData(customer);
    if (!wish || !bubble) return;
    KXUtils::reorderNodeToOtherParent(wish, bubble, -1);
    // Dividing by the bubble's scale cancels it, so the cone keeps its size: with a bubble scale
    // of 0.8 the wish gets 0.48 / 0.8 = 0.6, which shows as 0.48 again. A scale of 0 is replaced
    // by 1 to avoid dividing by zero. The negative X scale mirrors the cone.
    const float scaleY = bubble->getScaleY() != 0 ? bubble->getScaleY() : 1.0f;
    wish->setPosition(Vec2(-82, 76));
    wish->setScaleX(-kWishScale / scaleY);
    wish->setScaleY(kWishScale / scaleY);
    wish->saveCurrentProperties();
  };
}

// Draws a random wish and shows it on a clone of the counter cone, so the wish has the same layers
// as the cone the player builds. The tutorial always asks for one ball; otherwise it is one to
// three. Returns null if there is nothing to clone.
VHLayer* P009::getIdeaCream() {
  if (!diyLayer) return nullptr;
  const int balls = s_isNovice ? 1 : VHUtils::randomInt(3) + 1;
  VHLayer* wish = dynamic_cast<VHLayer*>(diyLayer->cloneToNode(sceneJson, diyLayer->getLocalZOrder(), false, true));
  if (!wish) {
    vhlog::warn("P009::getIdeaCream: the counter cone does not clone");
    return nullptr;
  }
  setCreamLayerVisable(wish);
  creatIdeaEggCone(wish, VHUtils::randomInt(2) + 1, true);
  std::vector<int> parts;
  if (balls == 1) {
    // With one ball the two numbers are drawn independently and may be equal, for example 3 and 3.
    parts = {VHUtils::randomInt(5) + 1, VHUtils::randomInt(5) + 1};
    creatIdeaOneBall(wish, parts, true);
  } else {
    const std::vector<int> shuffle = KXUtils::getShuffleVector(1, 5);
    // Takes one number more than there are balls, so two balls use three entries and three balls
    // use four. Five shuffled values are therefore enough for the largest wish.
    parts.assign(shuffle.begin(), shuffle.begin() + balls + 1);
    if (balls == 2)
      creatIdeaTwoBall(wish, parts, true);
    else
      creatIdeaThreeBall(wish, parts, true);
  }
  return wish;
}

// Moves the draft into the list of the customer's side. It appends, so that list must be empty
// beforehand; recoverCreamData clears it after each serving. A customer in neither field leaves
// the draft untouched.
void P009::saveCreamData(Model* customer) {
  std::vector<int>* wish = customer == leftCustomer ? &leftWish : customer == rightCustomer ? &rightWish : nullptr;
  if (!customer || !wish) return;
  wish->insert(wish->end(), wishDraft.begin(), wishDraft.end());
  wishDraft.clear();
}

// ---------------------------------------------------------------- serving

Vec2 P009::servingPoint(Model* customer) {
  // The point lies above the customer's position by half its height less 50. For a height of 400
  // that is 150 units up.
  return P009::worldPositionOf(customer) + Vec2(0, customer->getContentSize().height / 2 - kServeDrop);
}

// Returns true when the drop has been dealt with here: either the customer takes the cone, or the
// game is over and the drag is wound up. False means the cone was too far away or the customer was
// not ready, and the caller decides what happens to it.
bool P009::modelEatCream(Model* customer, VHLayer* copy, VHTouchEvent* event) {
  if (!customer || !copy || !diyLayer) return false;
  const Vec2 point = servingPoint(customer);
  const bool near = P009::worldPositionOf(copy).distance(point) <= kServeReach && customer->getTag() == 0;
  if (near && !isGameOver) {
    // Changed before the flight starts, so a second drop during the 0.3 s flight or the meal is
    // refused.
    customer->setTag(1);
    KXTipHelper::stopFingerDragTip(sceneJson);
    diyLayer->cancelThisTouch(event ? event->touch : nullptr);
    copy->stopAllActions();
    const Vec2 target = copy->getParent()->convertToNodeSpace(point);
    // The customer begins to eat when the cone arrives, while the copy is still fading out. The
    // target is converted to the space of the copy's parent because MoveTo works in parent
    // coordinates.
    copy->runAction(Sequence::create(
        engine::MoveTo::create(kServeFlySeconds, target), CallFunc::create([this, customer] { eatStep(customer); }),
        engine::FadeOut::create(kServeFadeSeconds), engine::RemoveSelf::create(true), nullptr));
    return true;
  }
  if (isGameOver) {
    diyLayer->cancelThisTouch(event ? event->touch : nullptr);
    touchEndedWithDragItem(diyLayer, 0, nullptr);
    return true;
  }
  return false;
}

// The order matters. modelEatAnimation compares the cone with the wish, and recoverCreamData then
// erases both, so clearing first would make every ordinary serving look wrong. The tray opens
// again at once, so the next cone can be started while this customer is still eating.
void P009::eatStep(Model* customer) {
  const float eating = modelEatAnimation(customer);
  modelFadeOutAnimation(customer, eating);
  recoverCreamData(customer);
  diyLayer->setUserData(nullptr);
  customer->endPopIdeaBubble();
  if (s_isNovice) {
    if (tipMask) tipMask->runAction(engine::FadeOut::create(0.5f));
  } else if (!isGameOver) {
    enableConeTray();
  }
}

// Lists the built cone as cone type, flavours in order, then topping. Cone type 1 with flavours 2
// and 4 and topping 5 gives {1, 2, 4, 5}; without balls it is just the cone type and the cone's
// own topping.
std::vector<int> P009::coneRecord() const {
  std::vector<int> record{coneType};
  if (ballCount > 0) {
    record.insert(record.end(), ballFlavours.begin(), ballFlavours.end());
    record.push_back(ballTopping);
  } else {
    record.push_back(coneTopping);
  }
  return record;
}

bool P009::modelIsEatCorrentCream(Model* customer) {
  if (s_isNovice) return true;
  const std::vector<int>& wish = customer == leftCustomer ? leftWish : rightWish;
  // The comparison is exact, so the order of the balls counts: {1, 2, 4, 5} does not match {1, 4,
  // 2, 5}. An empty wish never matches.
  return !wish.empty() && coneRecord() == wish;
}

// Plays the meal and then the reaction, and returns their combined length, which eatStep uses as
// the wait before the customer fades. Eating for 1.2 s and reacting for 1.5 s gives 2.7 s. A
// tutorial serving is always happy but adds no heart to the score.
float P009::modelEatAnimation(Model* customer) {
  const bool right = modelIsEatCorrentCream(customer);
  customer->playAnimation("aniEat", false, 0);
  Common::sound.play("Common:028");
  const float eating = P009::animationSeconds(customer->skeleton.get(), "aniEat");
  const char* reaction = right ? "aniHappy" : "aniSad";
  const float reacting = P009::animationSeconds(customer->skeleton.get(), reaction);
  customer->addAnimation(reaction, false, 0, eating);
  customer->addAnimation("aniIdle", false, 0, reacting);
  modelHeartAnimation(customer, eating);
  const engine::Size size = customer->getContentSize();
  VHUtils::playParticle("particles/love.plist", customer, kParticleZOrder, true, false,
                        Vec2(size.width / 2 + 80, size.height / 2 - 30), 1, 0);
  if (right && !s_isNovice && !isGameOver)
    addEatParticleAndScore(sceneJson->convertToNodeSpace(servingPoint(customer)));
  return eating + reacting;
}

void P009::modelHeartAnimation(Model* customer, float delay) {
  char key[16];
  std::snprintf(key, sizeof key, "%s_heart", customer == leftCustomer ? "left" : "right");
  VHSkeletonAnimation* heart = sceneJson->getSubSkeleton(key);
  if (!heart) return;
  // Decided now and captured by the callbacks below, because the wish and the cone are already
  // cleared by the time the delay has passed.
  const bool right = modelIsEatCorrentCream(customer);
  const float beat = P009::animationSeconds(heart, "aniBeat");
  // A happy heart beats twice. With a beat of 0.8 s it is held for 1.6 s, and with the two fades
  // of 0.5 s it is gone 2.6 s after the delay.
  const float hold = right ? 2 * beat : P009::animationSeconds(heart, "aniBroken");
  heart->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([heart] {
                                      heart->setOpacity(0);
                                      heart->setVisible(true);
                                    }),
                                    engine::FadeIn::create(kHeartFadeSeconds), CallFunc::create([heart, right, beat] {
                                      if (right) {
                                        heart->playAnimation("aniBeat", false, 0);
                                        heart->addAnimation("aniBeat", false, 0, beat);
                                        Common::sound.play("P009:009");
                                        KXUtils::playVoice("Common:065", 0, 0);
                                      } else {
                                        heart->playAnimation("aniBroken", false, 0);
                                        Common::sound.play("P009:011");
                                        KXUtils::playVoice("P009:019", 0, 0);
                                      }
                                    }),
                                    DelayTime::create(hold), engine::FadeOut::create(kHeartFadeSeconds),
                                    CallFunc::create([heart] {
                                      heart->stopAllAnimation();
                                      heart->setToSetupPose();
                                      heart->setVisible(false);
                                    }),
                                    nullptr));
}

// Sends a particle from the customer to the heart sign and raises the count when it lands, 0.6 s
// later. If the particle cannot be made, the count goes up at once; without the sign nothing is
// counted.
void P009::addEatParticleAndScore(const Vec2& point) {
  engine::Node* sign = sceneJson->getSubNode("heart");
  engine::ParticleSystemQuad* fly =
      VHUtils::playParticle("particles/heartfly.plist", sceneJson, kParticleZOrder, false, false, point, 1, 0);
  auto score = [sign] {
    if (!sign) return;
    KXUtils::playParticle("particles/icon.plist", sign, kParticleZOrder);
    Common::sound.play("Common:064");
    setLabelNumber(sign, labelNumber(sign) + 1);
  };
  if (!fly || !sign) return score();
  fly->runAction(Sequence::create(
      engine::MoveTo::create(kHeartFlySeconds, sceneJson->convertToNodeSpace(P009::worldPositionOf(sign))),
      CallFunc::create([fly, score] {
        fly->stopSystem();
        score();
      }),
      nullptr));
}

// The fade runs on the customer, but the burst is timed by the scene and added to the layout, so
// it can outlive the customer, which leaveStep replaces 0.15 s after the fade begins.
void P009::modelFadeOutAnimation(Model* customer, float delay) {
  customer->runAction(Sequence::create(DelayTime::create(delay), engine::FadeOut::create(kLeaveFadeSeconds),
                                       CallFunc::create([this, customer] { leaveStep(customer); }), nullptr));
  KXUtils::delayExecuteWithNode(this, delay, CallFunc::create([this, customer] {
                                  const Vec2 at =
                                      P009::worldPositionOf(customer) + Vec2(0, customer->getContentSize().height / 2);
                                  VHUtils::playParticle("particles/magic.plist", sceneJson, kParticleZOrder, true,
                                                        false, sceneJson->convertToNodeSpace(at), 1, 0);
                                  Common::sound.play("P009:016");
                                }));
}

// Sends in a replacement on the same side. After the tutorial's serving it first starts what
// beginAnimation held back: the signs with the countdown, and the second customer after 5 s.
void P009::leaveStep(Model* customer) {
  const int side = customer == leftCustomer ? kModelLeft : kModelRight;
  if (s_isNovice) {
    timeAndScoreAni();
    if (engine::Node* right = sceneJson->getSubNode("right"))
      KXUtils::delayExecuteWithNode(right, kSecondCustomerDelay,
                                    CallFunc::create([this] { modelMoveInAni(kModelRight); }));
    // Cleared before the replacement arrives, so that its wish, its matching and the opening of
    // the tray follow the normal rules.
    s_isNovice = false;
    KXUtils::playVoice("P009:007", 0, 0);
  }
  // Must come before the replacement is created, since that removes this customer, and its pointer
  // is the key under which the footsteps are stored.
  stopFootsteps(customer);
  modelMoveInAni(side);
}

// Empties the built cone, the draft and the wish of this customer only; the other side's wish
// stays valid. With a null customer just the cone and the draft are reset.
void P009::recoverCreamData(Model* customer) {
  ballCount = 0;
  ballTopping = 0;
  coneType = 0;
  coneTopping = 0;
  ballFlavours.clear();
  if (customer && customer == leftCustomer)
    leftWish.clear();
  else if (customer && customer == rightCustomer)
    rightWish.clear();
  setCreamLayerVisable(diyLayer);
  wishDraft.clear();
}

// ---------------------------------------------------------------- countdown

void P009::timeAndScoreAni() {
  engine::Node* heart = sceneJson->getSubNode("heart");
  engine::Node* clock = sceneJson->getSubNode("time");
  KXActionHelper::moveRotateInAction(heart, kSignInSeconds, 0, [heart] {
    for (const char* part : {"number", "sign"})
      if (engine::Node* child = heart->getChildByName(part)) child->setVisible(true);
  });
  KXActionHelper::moveRotateInAction(clock, kSignInSeconds, 0, [this, clock] {
    for (const char* part : {"number", "seconds"})
      if (engine::Node* child = clock->getChildByName(part)) child->setVisible(true);
    // Scheduled from the clock's arrival callback, so no second is lost while the sign is still
    // moving in. The key lets time() cancel exactly this timer.
    schedule([this](float dt) { time(dt); }, 1.0f, engine::Scheduler::REPEAT_FOREVER, 0, kTimeKey);
  });
}

// Called once a second. A label showing 11 becomes 10 and gives the first warning sound, which
// repeats down to 1; a label showing 1 becomes 0 and ends the game.
void P009::time(float) {
  engine::Node* clock = sceneJson->getSubNode("time");
  const int left = labelNumber(clock) - 1;
  // Ends at 0 or below: a label that starts at 0 or without a number still
  // ends the game, and no negative number shows.
  setLabelNumber(clock, left > 0 ? left : 0);
  if (left <= 0) {
    isGameOver = true;
    unschedule(kTimeKey);
    setEnabled(false, true);
    gameOver();
  } else if (left <= 10) {
    Common::sound.play("Common:025");
  }
}

void P009::gameOver() {
  VHSprite* timeUp = VHSprite::create(kTimeUpPicture, true);
  if (timeUp) {
    int top = 0;
    // Finds the highest order among the layout's children, at least 0, so the picture is drawn
    // above all of them.
    for (engine::Node* child : sceneJson->getChildren()) top = std::max(top, child->getLocalZOrder());
    engine::Director* director = engine::Director::getInstance();
    const Vec2 centre = director->getVisibleOrigin() +
                        Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    timeUp->setPosition(sceneJson->convertToNodeSpace(centre));
    timeUp->setScale(0);
    sceneJson->addChild(timeUp, top + 1);
    timeUp->runAction(Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1), engine::RotateTo::create(0.5f, 1080),
                              CallFunc::create([] { Common::sound.play("Common:024"); }), nullptr),
        DelayTime::create(1.5f), engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true), nullptr));
  } else {
    vhlog::warn("P009::gameOver: no picture %s", kTimeUpPicture);
  }
  KXUtils::delayExecuteWithNode(this, kStarDialogDelay, CallFunc::create([this] {
                                  // Read after the delay rather than at once, so a heart still on
                                  // its 0.6 s flight when time runs out is counted.
                                  const int hearts = labelNumber(sceneJson->getSubNode("heart"));
                                  // Up to 3 hearts give one star, 4 to 6 give two and 7 or more
                                  // give three, so even a game without hearts earns a star.
                                  const int stars = hearts <= 3 ? 1 : hearts <= 6 ? 2 : 3;
                                  if (starBar) starBar->lightToStar(stars, false, false);
                                  showStarDialog(starBar ? starBar->getStarNum() : stars, 0);
                                }));
  // Marked right away, without waiting for the star dialog.
  for (const char* key : kCollected) DataManager::setItemWaitGet(key, true);
}
