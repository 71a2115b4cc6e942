// The hot-chocolate stall's last step: the pour, the cup, cream and sticker
// stages, the saved picture and the hand-over to the feeding scene.
#include "game/cooking/P011_003.h"

#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/HotChocolate.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;
using hotchoc::runTagged;
using hotchoc::toParentSpace;
using hotchoc::worldPositionOf;

namespace {

// Pours the drink, then lets the player pick a cup, a cream and stickers from three item bars, and
// saves the result as a picture. pour brings in the cup bar; after that nextButtonClicked moves
// m_stage from 0 to 2 through leaveStage, which retires one bar and shows the next, and at stage 2
// it saves and leaves. A clicked item is applied directly, while a dragged one is applied only if
// its copy is dropped in a fitting place. The static s_chosenCup and s_particleCount are shared by
// every instance of the scene.
constexpr const char* kMagic[3] = {"particles/magic.plist", "particles/magic002.plist", "particles/magic003.plist"};

const PLoader s_loader(GameNumber::P018, &P011_003::createSceneNode, &P011_003::asyncLoadSceneResource);

// The constant serves only to run the registration during static initialisation. The function
// handed over puts the statics back to 0, so a new static of this scene needs a line here as well.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P011_003", [] {
  P011_003::s_chosenCup = 0;
  P011_003::s_particleCount = 0;
});

// Gives 0 for a null skeleton or an unknown name, which shortens the timings in pour instead of
// failing.
float durationOf(VHSkeletonAnimation* skeleton, const char* name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

// The dragged copy the bar hangs on an item icon, or null.
Node* copyOf(Node* item) { return item ? static_cast<Node*>(item->getUserData()) : nullptr; }

}  // namespace

int P011_003::s_chosenCup = 0;
int P011_003::s_particleCount = 0;

engine::Node* P011_003::createSceneNode(void* userData) { return PBase::createSceneNode<P011_003>(userData); }

void P011_003::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P011_003::P011_003() = default;

P011_003::~P011_003() = default;

// ---------------------------------------------------------------- building

bool P011_003::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  // initChocolate and initCreamScroll use sceneJson unchecked, so init has to stop here without a
  // layout.
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P011_003::init", "no layout", kLayoutFile);
    return false;
  }
  // Has to precede initChocolate, which chooses the bowl's skin and the drink's picture by it.
  m_kind = hotchoc::storedKind();
  initChocolate();
  // The cup and cream bars are built now and kept hidden; the sticker bar is made later, when the
  // cream stage ends.
  initCupScroll();
  initCreamScroll();
  m_starCounter = StarBar::create(this, 1);
  starBar = m_starCounter;
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  // Two stars are set at the start; the next is lit by addStars once enough stickers are on.
  if (m_progressBar) m_progressBar->lightToStar(2, false, false);
  return true;
}

void P011_003::initChocolate() {
  m_bowl = sceneJson->getSubSkeleton("bowl");
  m_drink = sceneJson->getSubSprite("chocolate");
  m_touchLayer = sceneJson->getSubLayer("touchlayer");
  m_chocoLayer = sceneJson->getSubLayer("chocolayer");
  m_cup = sceneJson->getSubSprite("cup");
  m_front = sceneJson->getSubSprite("front");
  m_shadow = sceneJson->getSubSprite("shadow");
  // The pour needs these four nodes together. Setting m_bowl to null marks the pour as
  // unavailable, and the other methods test that pointer. The cup, its front and its shadow are
  // optional and checked where they are used.
  if (!m_bowl || !m_drink || !m_touchLayer || !m_chocoLayer) {
    vhlog::error("%s: %s", "P011_003::initChocolate", "the layout lacks the drink");
    m_bowl = nullptr;
    return;
  }
  KXUtils::setNodeOutScreen(m_bowl, kDirectionRight);
  hotchoc::setDraggable(m_bowl, this, &P011_003::onChocoTouchBegin, &P011_003::onChocoTouchMoving,
                        &P011_003::onChocoTouchEnd, false);
  m_bowl->setSkin(hotchoc::bowlSkin(m_kind));
  m_bowl->playAnimation("aniIdle", false, 0);
  // The drink stays hidden until pour fades it in.
  m_drink->setVisible(false);
  // The kind's letter goes into the middle of the name: an A gives chocoAbowl.png in the stall's
  // folder.
  const std::string drink = std::string(hotchoc::kFolder) + "choco" + hotchoc::kindLetter(m_kind) + "bowl.png";
  KXUtils::replaceSpritePic(m_drink, drink.c_str());
}

// ---------------------------------------------------------------- entering

void P011_003::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (m_starCounter) m_starCounter->show(true, 0.5f);
  if (m_progressBar) m_progressBar->show(true, 1.0f, false);
  if (!m_bowl) return;
  // The bowl can be grabbed only after it has arrived: enabling, swaying and the first hint all
  // wait for the end of the slide, so a drag cannot clash with it.
  KXActionHelper::playEaseMoveInScreenAction(
      m_bowl, kDirectionRight, m_bowl->getSavedPosition(), 0.5f,
      [this] {
        m_bowl->setEnabled(true, false);
        KXActionHelper::playSuspenAction(m_bowl);
        runTagged(this, kBowlTipTag, 1.0f, [this] { bowlTip(); });
      },
      true);
}

// Hides the stars, the bars and the stickers' delete marks for the snapshot. The null test is
// needed because the bars come and go: the cup bar is gone after its stage and the sticker bar
// does not exist before the last one.
void P011_003::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  for (Node* node : {static_cast<Node*>(m_starCounter), static_cast<Node*>(m_progressBar), static_cast<Node*>(m_cupBar),
                     static_cast<Node*>(m_creamBar), static_cast<Node*>(m_decoBar)})
    if (node) node->setVisible(false);
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(false);
}

void P011_003::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  // Has to name the same nodes as onSnapshotBefore, or one of them would stay hidden after the
  // snapshot.
  for (Node* node : {static_cast<Node*>(m_starCounter), static_cast<Node*>(m_progressBar), static_cast<Node*>(m_cupBar),
                     static_cast<Node*>(m_creamBar), static_cast<Node*>(m_decoBar)})
    if (node) node->setVisible(true);
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(true);
}

// ---------------------------------------------------------------- the pour

void P011_003::bowlTip() {
  if (!m_bowl) return;
  hotchoc::playDragTip(sceneJson, m_bowl, m_drink);
  runTagged(this, kBowlTipTag, 7.7f, [this] { bowlTip(); });
}

// Besides the hint this ends the swaying, which may stop anywhere in its path; hence the bowl is
// put back on its saved position before a drag lifts it.
void P011_003::stopBowlTip() {
  if (!m_bowl) return;
  stopActionByTag(kBowlTipTag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  m_bowl->stopActionByTag(KXActionHelper::kTagSuspen);
  m_bowl->setPosition(m_bowl->getSavedPosition());
}

bool P011_003::onChocoTouchBegin(Node* node, VHTouchEvent* event) {
  stopBowlTip();
  hotchoc::liftFood(node, sceneJson, event);
  return true;
}

bool P011_003::onChocoTouchMoving(Node*, VHTouchEvent* event) {
  // m_poured limits this to one pour per scene. The bowl's own position counts, not the finger's,
  // and m_touchLayer needs no check because initChocolate clears m_bowl when that layer is
  // missing.
  if (!m_poured && m_bowl && m_touchLayer->getContentRectInWorld().containsPoint(worldPositionOf(m_bowl))) pour(event);
  return true;
}

// A bowl let go too early returns in 0.5 s and sways again, with the next hint 5 s later. m_bowl
// is tested once more because the callback runs after a delay.
void P011_003::onChocoTouchEnd(Node* node, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(node, 0.5f, [this] {
    if (!m_bowl) return;
    KXActionHelper::playSuspenAction(m_bowl);
    runTagged(this, kBowlTipTag, 5.0f, [this] { bowlTip(); });
  });
}

// Takes the bowl from the finger, moves it above the drink, plays the three pull animations while
// the drink fades in, then sends the bowl off and calls for the cup bar.
void P011_003::pour(VHTouchEvent* event) {
  // Set before anything else, so that a further move event cannot start a second pour.
  m_poured = true;
  m_bowl->setEnabled(false, false);
  hotchoc::cancelTouch(m_bowl, event);
  const float pull1 = durationOf(m_bowl, "aniPull1");
  const float pull2 = durationOf(m_bowl, "aniPull2");
  const float pull3 = durationOf(m_bowl, "aniPull3");
  // The callbacks below capture this local pointer, as m_bowl is cleared when the bowl leaves.
  VHSkeletonAnimation* bowl = m_bowl;
  // Removes the sway or a return still under way, which would pull against the MoveTo.
  bowl->stopAllActions();
  bowl->runAction(Sequence::create(
      engine::MoveTo::create(0.5f, toParentSpace(bowl, worldPositionOf(m_drink) + Vec2(180, 300))),
      CallFunc::create([this, bowl, pull1, pull2] {
        bowl->playAnimation("aniPull1", false, 0);
        bowl->addAnimation("aniPull2", false, 0, pull1);
        bowl->addAnimation("aniPull3", false, 0, pull2);
        KXUtils::delayExecuteWithNode(this, pull1, CallFunc::create([] { Common::sound.play("P011:020"); }));
      })));
  // Opacity goes to 0 before the sprite is made visible, so it does not flash before the fade.
  m_drink->setOpacity(0);
  m_drink->setVisible(true);
  m_drink->runAction(Sequence::create(DelayTime::create(pull1), engine::FadeIn::create(pull2), CallFunc::create([this] {
                                        hotchoc::playParticleAt(kMagic[0], sceneJson, kEffectZOrder, m_drink);
                                        Common::sound.play("Common:057");
                                      })));
  // The 0.5 s is the move to the drink, followed by the three animations: lengths of 1, 2 and 1 s
  // give 4.5 s until the bowl leaves.
  const float d = pull1 + 0.5f + pull2 + pull3;
  KXActionHelper::playEaseMoveOutScreenAction(bowl, kDirectionRight, d, [this, bowl] {
    bowl->removeFromParent();
    // The pointer is only compared here, not followed, since the node may be gone after
    // removeFromParent. Clearing it turns off bowlTip and onChocoTouchMoving.
    if (m_bowl == bowl) m_bowl = nullptr;
  });
  // Uses the same delay as the bowl's exit, so the cup bar comes in as the bowl goes out.
  showScrollAni(m_cupBar, d);
}

// ------------------------------------------------------------------- bars

void P011_003::showScrollAni(ScrollLayer* bar, float delay) {
  if (!bar || !m_drink) return;
  const std::string key = bar->getCurrentCategory() + "_scroll";
  bar->showWithDragTip(key.c_str(), worldPositionOf(m_drink), delay);
}

void P011_003::playMagicAt(const Vec2& world) {
  if (engine::ParticleSystemQuad* particle =
          KXUtils::playParticle(kMagic[s_particleCount++ % 3], sceneJson, kEffectZOrder))
    particle->setPosition(sceneJson->convertToNodeSpace(world));
}

// Shared by cup and cream drags. A copy that overlaps the target shrinks to a dim shade on its way
// there, is hidden and then has apply run; any other copy glides back. Both ways end in
// resumeScroll, which gives the item back to the bar.
void P011_003::dropCopy(ScrollLayer* bar, Node* item, Node* target, const std::function<void()>& apply) {
  Node* copy = copyOf(item);
  VHBase* copyBase = hotchoc::mixin(copy);
  VHBase* targetBase = hotchoc::mixin(target);
  if (!copy) return;
  // Overlapping rectangles are enough, the copy's centre need not be inside. If either node is not
  // a VHBase the drop counts as a miss.
  const bool onTarget =
      copyBase && targetBase && copyBase->getContentRectInWorld().intersectsRect(targetBase->getContentRectInWorld());
  if (!onTarget) {
    KXActionHelper::restoreNodeToSavedProperty(copy, 0.3f, [bar, item] { bar->resumeScroll(item); });
    return;
  }
  copy->stopAllActions();
  // The bar is captured as a raw pointer. This takes 0.3 s, shorter than the 0.6 s leaveStage
  // waits before removing a bar, so a drop under way can still finish.
  copy->runAction(
      Sequence::create(Spawn::create(engine::MoveTo::create(0.3f, toParentSpace(copy, worldPositionOf(target))),
                                     engine::FadeTo::create(0.2f, 50)),
                       engine::Hide::create(), CallFunc::create([bar, item, apply] {
                         apply();
                         bar->resumeScroll(item);
                       })));
}

void P011_003::initCupScroll() {
  m_cupBar = ScrollLayer::create(kDirectionRight, "p011_cup", this);
  if (!m_cupBar) return;
  m_cupBar->onItemClicked = [this](Node* item, VHTouchEvent* event) { onCupClickEnd(item, event); };
  m_cupBar->onItemDragEnded = [this](Node* item, VHTouchEvent* event) { onCupDragEnd(item, event); };
  m_cupBar->hide(false, true, 0);
  // Marks the first cup as selected without going through replaceCup, so s_chosenCup is not
  // changed; nextButtonClicked turns a remaining 0 into 1.
  m_cupBar->setItemIsSelected("p011_cup", 1, true, nullptr);
}

// Applies one cup to three sprites. Front and shadow take their names from the cup's picture with
// the suffixes s and y, so a new cup needs all three pictures.
void P011_003::replaceCup(Node* item) {
  auto* icon = dynamic_cast<VHSprite*>(item);
  if (!icon || !m_cupBar) return;
  // Kept in a static because the feeding scene is told the cup number at the end.
  s_chosenCup = static_cast<int>(icon->getUserTag());
  const ScrollItemsConfig row = m_cupBar->getItemConfig(icon);
  const std::string picture = row.applyFile;
  if (m_cup) KXUtils::replaceSpritePic(m_cup, picture.c_str());
  if (m_front) KXUtils::replaceSpritePic(m_front, VHUtils::addFileSuffix(picture.c_str(), "_", "s").c_str());
  if (m_shadow) KXUtils::replaceSpritePic(m_shadow, VHUtils::addFileSuffix(picture.c_str(), "_", "y").c_str());
  // The effect sits 140 below the drink's position, in world space.
  playMagicAt(worldPositionOf(m_drink) + Vec2(0, -140));
  Common::sound.play("Common:064");
}

// The next button appears only after an item has been applied, so the cup stage cannot be skipped;
// the cream stage works the same way.
void P011_003::onCupClickEnd(Node* item, VHTouchEvent*) {
  replaceCup(item);
  showCommonButton(nextButton, 0, kButtonFadeIn);
}

// On a drag the cup changes and the button appears inside the callback, after the copy has landed,
// and not at all on a miss.
void P011_003::onCupDragEnd(Node* item, VHTouchEvent*) {
  dropCopy(m_cupBar, item, m_cup, [this, item] {
    replaceCup(item);
    showCommonButton(nextButton, 0, kButtonFadeIn);
  });
}

void P011_003::initCreamScroll() {
  m_creamBar = ScrollLayer::create(kDirectionRight, "p011_cream", this);
  if (m_creamBar) {
    m_creamBar->onItemClicked = [this](Node* item, VHTouchEvent* event) { onCreamClickEnd(item, event); };
    m_creamBar->onItemDragEnded = [this](Node* item, VHTouchEvent* event) { onCreamDragEnd(item, event); };
    m_creamBar->hide(false, true, 0);
  }
  m_cream = sceneJson->getSubSkeleton("cream");
  if (m_cream) {
    // The layout's cream is only a placeholder for position and parent; replaceCream puts the
    // chosen one there.
    m_cream->setVisible(false);
    m_cream->setUserTag(1);
  }
}

// Builds a new skeleton for the chosen cream and exchanges it for the current one. If the file
// cannot be loaded, the function logs it and the old cream stays as it was.
void P011_003::replaceCream(Node* item) {
  VHBase* icon = hotchoc::mixin(item);
  if (!icon || !m_cream) return;
  const int tag = static_cast<int>(icon->getUserTag());
  // Picking the cream already shown does nothing. The visibility test matters at first: the hidden
  // placeholder has tag 1, and choosing cream 1 must still build it.
  if (m_cream->isVisible() && static_cast<int>(m_cream->getUserTag()) == tag) return;
  char base[64];
  std::snprintf(base, sizeof base, kCreamFormat, tag);
  VHSkeletonAnimation* cream = VHSkeletonAnimation::createWithFile(base);
  if (!cream) {
    vhlog::warn("%s: %s %s", "P011_003::replaceCream", "no cream", base);
    return;
  }
  // The position is read from the old node, so this has to happen before the exchange below.
  cream->setPosition(m_cream->getPosition());
  cream->playAnimation("aniClick", false, 0);
  cream->setUserTag(static_cast<float>(tag));
  // The layout's key follows the new cream, which takes the old one's place
  // in its parent; the old one leaves with clean-up.
  sceneJson->replaceSubNode("cream", cream, false);
  // From here on the old node is no longer in the layout, so the member must point to the new one
  // before it is used again.
  m_cream = cream;
  m_cream->setVisible(true);
  playMagicAt(worldPositionOf(m_cream) + Vec2(0, 80));
  Common::sound.play("Common:064");
}

void P011_003::onCreamClickEnd(Node* item, VHTouchEvent*) {
  replaceCream(item);
  showCommonButton(nextButton, 0, kButtonFadeIn);
}

void P011_003::onCreamDragEnd(Node* item, VHTouchEvent*) {
  // The drop target is the touch layer, which stays the same node while replaceCream exchanges
  // m_cream.
  dropCopy(m_creamBar, item, m_touchLayer, [this, item] {
    replaceCream(item);
    showCommonButton(nextButton, 0, kButtonFadeIn);
  });
}

// Runs when the cream stage ends. The bar and the sticker layer are created independently, so
// either may be missing, and the handlers check m_decoLayer before using it.
void P011_003::initDecoScroll() {
  m_decoBar = ScrollLayer::create(kDirectionRight, "p011_deco", this);
  if (m_decoBar) {
    m_decoBar->onItemClicked = [this](Node* item, VHTouchEvent* event) { onDecoClickEnd(item, event); };
    m_decoBar->onItemDragEnded = [this](Node* item, VHTouchEvent* event) { onDecoDragEnd(item, event); };
    m_decoBar->hide(false, true, 0);
  }
  if (!m_chocoLayer) return;
  m_decoLayer = DecorationLayer::create(m_chocoLayer, false, false);
  if (!m_decoLayer) return;
  m_decoLayer->setMaxDecorations(kStickerLimit, nullptr);
  // Places the stickers inside the chocolate layer and above its other children, so they cover the
  // drink and are drawn into the picture that saveChocoRender makes of that layer.
  KXUtils::reorderNodeToOtherParent(m_decoLayer, m_chocoLayer, hotchoc::zAboveLastChild(m_chocoLayer));
}

// Puts an effect on the newest sticker, taken to be the last child of the container, so it belongs
// after a successful addDecoration.
void P011_003::playStickerParticle() {
  VHLayer* container = m_decoLayer ? m_decoLayer->getDecosLayer() : nullptr;
  if (!container || container->getChildren().empty()) return;
  // Cycles through numbers 1 to 6: a count of 5 gives 6 and a count of 6 gives 1 again. The
  // counter is the one playMagicAt uses.
  const std::string file = VHUtils::stringAddInt("particles/deco", s_particleCount++ % 6 + 1, 3).append(".plist");
  if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(file.c_str(), sceneJson, kEffectZOrder))
    particle->setPosition(sceneJson->convertToNodeSpace(worldPositionOf(container->getChildren().back())));
}

void P011_003::onDecoClickEnd(Node* item, VHTouchEvent*) {
  VHBase* icon = hotchoc::mixin(item);
  if (!icon || !m_decoLayer) return;
  const int tag = static_cast<int>(icon->getUserTag());
  // Tag 0 is the delete item, which removes the latest sticker; other tags are put into the
  // sticker's file name.
  if (tag == 0) {
    m_decoLayer->deleteLatestDecoration(nullptr);
  } else {
    char file[64];
    std::snprintf(file, sizeof file, kStickerFormat, tag);
    // The effect is played only when a sticker was really added, as addDecoration may refuse.
    if (m_decoLayer->addDecoration(file, Vec2(-1000, -1000), true, nullptr, true)) playStickerParticle();
  }
  addStars(item);
}

void P011_003::onDecoDragEnd(Node* item, VHTouchEvent*) {
  Node* copy = copyOf(item);
  VHBase* icon = hotchoc::mixin(item);
  if (!copy || !icon || !m_decoLayer) return;
  // Read before resumeScroll gives the copy back to the bar, since this is where the sticker goes.
  const Vec2 at = worldPositionOf(copy);
  // A spot where no sticker may be placed sends the copy back in 0.3 s, and the bar takes the item
  // again on arrival.
  if (!m_decoLayer->isAddDecorationEnable(at)) {
    KXActionHelper::restoreNodeToSavedProperty(copy, 0.3f, [this, item] { m_decoBar->resumeScroll(item); });
    return;
  }
  char file[64];
  std::snprintf(file, sizeof file, kStickerFormat, static_cast<int>(icon->getUserTag()));
  if (m_decoLayer->addDecoration(file, at, true, nullptr, true)) playStickerParticle();
  addStars(item);
  m_decoBar->resumeScroll(item);
}

// Lights the star once per scene, when the container holds at least kStickersForStar stickers.
// m_starGiven keeps it from being lit twice, and deleting stickers later does not take it back.
void P011_003::addStars(Node* item) {
  VHBase* icon = hotchoc::mixin(item);
  if (m_starGiven || !icon || static_cast<int>(icon->getUserTag()) == 0 || !m_decoLayer) return;
  VHLayer* container = m_decoLayer->getDecosLayer();
  if (!container || static_cast<int>(container->getChildren().size()) < kStickersForStar) return;
  if (m_progressBar) m_progressBar->lightStar(true, true);
  m_starGiven = true;
}

// ----------------------------------------------------------------- stages

void P011_003::leaveStage(ScrollLayer* bar, int nextStage, ScrollLayer* nextBar) {
  if (bar) {
    bar->setEnabled(false, true);
    bar->hide(true, true, 0);
  }
  KXUtils::delayExecuteWithNode(this, 0.6f, CallFunc::create([this, bar, nextStage] {
                                  // Removing the bar frees it from the scene, so the matching
                                  // member is cleared; the snapshot methods and showScrollAni skip
                                  // null bars.
                                  if (bar && bar != m_decoBar) {
                                    bar->removeFromParent();
                                    if (bar == m_cupBar) m_cupBar = nullptr;
                                    if (bar == m_creamBar) m_creamBar = nullptr;
                                  }
                                  // The stage changes with the delay, so until then a press on the
                                  // next button would still count for the old stage;
                                  // nextButtonClicked disables the button for that reason.
                                  m_stage = nextStage;
                                }));
  showScrollAni(nextBar, 0.6f);
}

void P011_003::nextButtonClicked(Node*, VHTouchEvent*) {
  if (!nextButton) return;
  nextButton->setEnabled(false, true);
  // Each stage starts its effects from the first one again.
  s_particleCount = 0;
  if (m_stage == 0) {
    // Stage 0 hides the button, and choosing a cream brings it back.
    hideCommonButton(nextButton, 0, true);
    leaveStage(m_cupBar, 1, m_creamBar);
  } else if (m_stage == 1) {
    // Has to run before leaveStage, because m_decoBar is passed by value and would still be null.
    initDecoScroll();
    leaveStage(m_creamBar, 2, m_decoBar);
    // Stickers are optional, so the button returns by itself. The 3 s are well beyond the 0.6 s
    // after which m_stage becomes 2.
    KXUtils::delayExecuteWithNode(this, 3.0f, CallFunc::create([this] { nextButton->setEnabled(true, true); }));
  } else {
    if (m_decoBar) m_decoBar->stopDragTip();
    // Blocks input to the whole scene, so nothing can be changed between saving and leaving.
    setEnabled(false, true);
    if (engine::ParticleSystemQuad* done = KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder))
      done->setPosition(Vec2(winSize.width / 2, winSize.height / 2));
    Common::sound.play("Common:015");
    // Saved before the 3 s wait, so the file is written by the time the scene changes. The closing
    // particle hangs on the scene, not on the chocolate layer, and so stays out of the picture.
    saveChocoRender();
    KXUtils::delayExecuteWithNode(this, 3.0f, CallFunc::create([this] {
                                    // Without a star bar the count falls back to the 2 stars this
                                    // step starts with.
                                    const int lit = m_progressBar ? m_progressBar->getStarNum() : 2;
                                    // A cup number of 0 means none was applied, and the first cup
                                    // is reported instead.
                                    CommonEat::setFromScene(GameNumber::P011, lit, s_chosenCup ? s_chosenCup : 1);
                                    Loading::gotoScene(GameNumber::P025);
                                  }));
  }
  Common::sound.play("Common:button");
}

// ------------------------------------------------------------------ saving

void P011_003::saveChocoRender() {
  if (!m_chocoLayer) return;
  // The delete marks would otherwise be drawn into the picture; they are shown again straight
  // after.
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(false);
  m_saveTexture = saveLayerPicture(m_chocoLayer, kSavedPicture);
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(true);
}

// Draws the layer at half size into a texture, writes that to a file and returns the texture, or
// null if there is no parent, no file name or no texture.
engine::RenderTexture* P011_003::saveLayerPicture(VHLayer* layer, const char* file) {
  Node* parent = layer ? layer->getParent() : nullptr;
  if (!parent || !file) return nullptr;
  const engine::Size size = layer->getContentSize();
  // A layer of 1000 by 1000 gives a texture of 500 by 600: the height factor is larger than the
  // drawing scale of 0.5, which leaves extra rows. A size that rounds down to 0 is refused below.
  const int width = static_cast<int>(size.width * 0.5f);
  const int height = static_cast<int>(size.height * 0.6f);
  engine::RenderTexture* texture =
      width > 0 && height > 0 ? engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888,
                                                              engine::RenderTexture::DEPTH24_STENCIL8)
                              : nullptr;
  if (!texture) {
    vhlog::error("%s: %s", "P011_003::saveLayerPicture", "no render texture");
    return nullptr;
  }
  if (engine::Sprite* sprite = texture->getSprite())
    if (engine::Texture2D* pixels = sprite->getTexture()) pixels->setAntiAliasTexParameters();
  texture->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  texture->setAnchorPoint(Vec2(0, 0));
  // The texture node is attached to the scene but must not appear on screen.
  texture->setVisible(false);
  // Kept attached for the rest of the scene, as the picture is written from it.
  parent->addChild(texture, hotchoc::zAboveLastChild(parent));

  // The layer itself is scaled and moved for the drawing, so that it falls within the texture's
  // area, and is put back right after.
  layer->setScale(0.5f);
  layer->setPosition(Vec2(0, 0));
  // Clears to zero alpha, so parts the layer does not cover stay transparent in the picture.
  texture->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(layer);
  texture->end();
  // The drawing has to be carried out before saveToFile reads the texture.
  engine::RenderTexture::renderNow();
  // Restores the saved values, not those from before the call, so a layer moved or scaled since
  // its values were saved would jump back to them.
  layer->setPosition(layer->getSavedPosition());
  layer->setScale(layer->getSavedScale());

  // A failed write is only logged; the texture is still returned and the scene goes on.
  if (!texture->saveToFile(file, true))
    vhlog::error("%s: %s %s", "P011_003::saveLayerPicture", "could not write", file);
  // A scene that shows the picture next must load it afresh, not from cache.
  engine::TextureCache::getInstance()->removeTextureForKey(engine::FileUtils::getInstance()->getWritablePath() + file);
  // The parent holds the texture node, so the returned pointer is valid only as long as it stays
  // attached.
  return texture;
}
