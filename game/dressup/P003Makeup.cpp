// The spa's make-up (stage 3): the picker of colours and stickers, the
// colouring layer on the face's slots, the sticker layer over the head, the
// brush and its strokes, the lips, the remover and the make-up stars.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P003.h"

using engine::CallFunc;
using engine::MoveTo;
using engine::Vec2;

namespace {

// Order matters: initDrawFaceScroll preselects item 1 of the first four entries by index, so the
// sticker category has to stay last. The same strings come back as the user strings of the
// picker's icons and are what colourOf and the sticker tests compare against.
constexpr const char* kCategories[] = {"p003_eyebrow", "p003_eyeshadow", "p003_cheek", P003::kMouthCategory,
                                       P003::kStickerCategory};
// What one stroke of the remover can wipe. It names the same five slots that initDrawLayer
// registers; a slot added there but not here would keep its paint under the remover.
constexpr const char* kAllRenders[] = {"meimaol", "meimaor", "yanyingl", "yanyingr", "saihong"};
// Shared by the brush and the remover, so both act on one click timer for the lips.
constexpr const char* kLipClickKey = "kouhong";

// A colour category: its renders with the picture pattern of each (item
// number put in), the stroke offset, the wand's place on the brush and the
// bones the tip may point at.
struct Colour {
  // Has to equal the user string of the category's icons, or colourOf finds no row.
  const char* category;
  // Each pattern goes straight to snprintf with one int, so it must hold exactly one integer
  // conversion.
  std::vector<std::pair<const char*, const char*>> renders;
  Vec2 offset;
  // In the brush's own coordinates, since the particle is created on the brush.
  Vec2 wand;
  // Must not be empty: showMakeupTip picks a random index below its size.
  std::vector<const char*> tipBones;
};

// Built on the first call and never changed afterwards, so the pointers colourOf hands out stay
// valid. The mouth has no row because lip colours are skins of the skeleton, not pictures painted
// on a render.
const std::vector<Colour>& colours() {
  static const std::vector<Colour> table = {
      {"p003_eyebrow",
       {{"meimaol", "game/03_minigame/p003/eyebrow/meimaol/%03i_meimaol.png"},
        {"meimaor", "game/03_minigame/p003/eyebrow/meimaor/%03i_meimaor.png"}},
       Vec2(-41, 88),
       Vec2(21, 208),
       {"meimaol", "meimaor"}},
      {"p003_eyeshadow",
       {{"yanyingl", "game/03_minigame/p003/eyeshadow/yanyingl/%03i_yanyingl.png"},
        {"yanyingr", "game/03_minigame/p003/eyeshadow/yanyingr/%03i_yanyingr.png"}},
       Vec2(-45, 96),
       Vec2(24, 200),
       {"yanyingl", "yanyingr"}},
      {"p003_cheek",
       {{"saihong", "game/03_minigame/p003/saihong/%03i_saihong.png"}},
       Vec2(-16, 24),
       Vec2(62, 86),
       {"saihong"}},
  };
  return table;
}

// Null for the mouth and the stickers as well as for unknown names; callers use that to tell
// painted categories from the rest.
const Colour* colourOf(const std::string& category) {
  for (const Colour& c : colours())
    if (category == c.category) return &c;
  return nullptr;
}

// Zero-pads through the pattern: "skin%03i" with 11 gives "skin011". A result over 127 characters
// would be cut, so keep new picture paths below that.
std::string numbered(const char* format, int n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// A node's position is in its parent's space, so the parent does the conversion; without a parent
// the position is taken as it is.
Vec2 worldPositionOf(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// An item icon's number, its user tag (0 for a cancel item).
int itemNumber(engine::Node* icon) {
  VHBase* base = VHBase::convertToVHBase(icon);
  return base ? static_cast<int>(base->getUserTag()) : -1;
}

// Wider than colourOf: the mouth counts here although it has no row, because lip colours are
// dragged out and applied with the brush too.
bool isColourCategory(const std::string& category) { return category != P003::kStickerCategory && !category.empty(); }

}  // namespace

// ---------------------------------------------------------------- set-up

void P003::initDrawFaceScroll() {
  m_scrollLayer = ScrollDoubleLayer::create(kDirectionRight, this);
  if (!m_scrollLayer) return;
  m_scrollLayer->initCategoryIcons(std::vector<std::string>(std::begin(kCategories), std::end(kCategories)), 0);
  m_scrollLayer->onCategoryClicked = [this](engine::Node* n, VHTouchEvent* e) { scollCategoryClicked(n, e); };
  m_scrollLayer->onItemClicked = [this](engine::Node* n, VHTouchEvent* e) { scrollItemClicked(n, e); };
  m_scrollLayer->onItemDragOut = [this](engine::Node* n, VHTouchEvent* e) { scrollItemDragBegin(n, e); };
  m_scrollLayer->onItemDragMoving = [this](engine::Node* n, VHTouchEvent* e) { scrollItemDragMoving(n, e); };
  m_scrollLayer->onItemDragEnded = [this](engine::Node* n, VHTouchEvent* e) { scrollItemDragEnded(n, e); };
  // Stops before the stickers, which start with nothing chosen. For the eyebrows, item 1 agrees
  // with the 001 pictures that initDrawLayer fills in.
  for (int i = 0; i < 4; ++i) m_scrollLayer->setItemIsSelected(kCategories[i], 1, true, nullptr);
}

void P003::initCleanTool() {
  m_clean = sceneJson->getSubSprite("clean");
  if (!m_clean) return;
  // Reads the picker's z-order, so the picker has to exist by now for the remover to lie just
  // above it; otherwise it falls back to 101.
  const int z = m_scrollLayer ? m_scrollLayer->getLocalZOrder() + 1 : kDrawLayerZOrder + 1;
  KXUtils::reorderNodeToOtherParent(m_clean, this, z);
  // Saved before the node is pushed off screen: setCleanIsVisible slides it in to this saved
  // position and cleanTouchEnded returns it there.
  m_clean->saveCurrentProperties();
  KXUtils::setNodeOutScreen(m_clean, kDirectionBottom);
  makeDraggable(
      m_clean, [this](engine::Node* n, VHTouchEvent* e) { return cleanTouchAble(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { return cleanWillMoveTo(n, e); },
      [this](engine::Node* n, VHTouchEvent* e) { cleanTouchEnded(n, e); });
}

void P003::initDrawLayer() {
  VHLayer* place = sceneJson->getSubLayer("drawLayer");
  if (!place) return;
  place->setLocalZOrder(kDrawLayerZOrder);
  m_drawLayer = KXDrawLayer::create(place);
  if (!m_drawLayer) return;
  // Takes the slots from the skeleton, so m_duduSkeleton must be set before this runs.
  for (const char* slot : {"yanyingl", "yanyingr", "saihong", "meimaol", "meimaor"})
    m_drawLayer->addRenderFromSkeleton(m_duduSkeleton, slot, nullptr, true);
  // Dudu starts with full eyebrows. This leaves m_eyebrowUsed at 0, so they do not count towards
  // the stars until the player begins an eyebrow stroke.
  m_drawLayer->drawFullRenderContent({"meimaol", "meimaor"}, {"game/03_minigame/p003/eyebrow/meimaol/001_meimaol.png",
                                                              "game/03_minigame/p003/eyebrow/meimaor/001_meimaor.png"});
}

void P003::initDecoLayer() {
  VHLayer* place = sceneJson->getSubLayer("decoLayer");
  if (!place) return;
  m_decoLayer = DecorationLayer::create(place->getContentSize(), false, false);
  if (!m_decoLayer) return;
  m_decoLayer->setIgnoreAnchorPointForPosition(false);
  m_decoLayer->setAnchorPoint(Vec2(0, 0));
  m_decoLayer->setPosition(Vec2(0, 0));
  place->addChild(m_decoLayer);
  KXUtils::setNodeNewAnchorPoint(m_decoLayer, Vec2(0.5f, 0));
  m_decoLayer->swingPeriod = 0.4f;
  m_decoLayer->setMaxDecorations(DecorationLayer::kDefaultCategoryLimit, nullptr);
  m_decoLayer->enableTolerance = 0;
  // Tied to a bone so that the stickers follow the skeleton's movement instead of staying behind
  // on the screen.
  m_duduSkeleton->bindNodeToBone(m_decoLayer, "tou", Vec2(), false, 0, false, 1);
  // Accepts a world point only inside the skeleton's "box" bounding box.
  m_decoLayer->addEnableCallback = [this](const Vec2& world, const std::string&) {
    return KXUtils::isPointInSkeletonBoundbox(world, m_duduSkeleton, "box");
  };
  // Stays disabled through the earlier stages; showDrawTool enables it.
  m_decoLayer->setEnabled(false, true);
  m_decoLayer->noClickMoveEffect();
  m_decoLayer->setMoveAble(true);
  m_decoLayer->setTouchSwallowsTouches(false);
  // While the brush is out, a touch on this layer brings the brush to the finger and starts a
  // stroke, so the player need not grab the brush itself. The null node tells onBrushTouchBegin
  // that the brush is already in place and needs no glide.
  m_decoLayer->setOnTouchAble([this](engine::Node*, VHTouchEvent* event) {
    if (m_brush && m_isBrushVisible) {
      m_brush->stopAllActions();
      m_brush->setPosition(
          m_brush->getParent()->convertToNodeSpace(m_decoLayer->getParent()->convertToWorldSpace(event->location)));
      onBrushTouchBegin(nullptr, event);
    }
    return true;
  });
  // The brush is placed by hand here, and the layer answers false for its own move, where
  // onBrushTouchMove answers true for the brush.
  m_decoLayer->setOnWillMoveTo([this](engine::Node*, VHTouchEvent* event) {
    if (m_brush && m_isBrushVisible) {
      drawModel(2, event);
      m_brush->setPosition(
          m_brush->getParent()->convertToNodeSpace(m_decoLayer->getParent()->convertToWorldSpace(event->location)));
    }
    return false;
  });
  // Ends the stroke through the brush's own handler, which also sends the brush home.
  m_decoLayer->setOnTouchEnded([this](engine::Node*, VHTouchEvent* event) {
    if (m_brush && m_isBrushVisible) onBrushTouchEnd(nullptr, event);
  });
}

// ---------------------------------------------------------------- stage 3

void P003::showDrawTool() {
  m_duduModel->setAutoAnimationNames(4, "aniHappy", "aniKiss", "aniNormal", "aniMake001");
  m_duduModel->setClickAnimationNames(4, "aniHappy", "aniKiss", "aniNormal", "aniMake001");
  m_duduModel->setAutoAnimationEnable(true, 0, kIdleInterval);
  m_duduModel->setClickAnimationEnable(true, 0);
  // "idle" and "cleanwalk" are shown in turn: this one at rest, the other while the remover is
  // held. cleanTouchAble and cleanTouchEnded swap them.
  if (auto* idle = sceneJson->getSubParticle("idle")) idle->setVisible(true);
  if (auto* walk = sceneJson->getSubParticle("cleanwalk")) walk->setVisible(false);
  if (m_decoLayer) m_decoLayer->setEnabled(true, true);
  if (m_scrollLayer) m_scrollLayer->show(true, 0);
  // Runs as an action of the scene, so opening a category within the first 1.5 seconds cancels the
  // voice through stopAllActions.
  later(1.5f, [] { KXUtils::playVoice("P003:008", 0, 0); });
}

void P003::scollCategoryClicked(engine::Node* node, VHTouchEvent*) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!m_scrollLayer || !icon) return;
  m_scrollLayer->clickedCategory(icon);
  stopFingerTip();
  // Drops the delayed step of an earlier click, so after quick taps only the last category decides
  // which tools show. It also drops every other action running on the scene itself, including
  // steps started with later().
  stopAllActions();
  // Copied out now, so the delayed step does not depend on the icon half a second later.
  const std::string category = icon->getUserString();
  later(0.5f, [this, category] {
    // The brush leaves on every category click and returns when an item is clicked or dragged. The
    // remover stays for the four make-up categories and leaves for the stickers.
    setBrushToolIsVisible(false);
    setCleanIsVisible(category != kStickerCategory);
  });
}

void P003::scrollItemClicked(engine::Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon) return;
  const std::string category = icon->getUserString();
  // A colour is not applied by the click. The brush is shown, or, if already out, just reloaded,
  // because setBrushToolIsVisible refreshes it before checking whether its visibility changes.
  if (category != kStickerCategory) {
    setBrushToolIsVisible(true);
    return;
  }
  if (!m_decoLayer) return;
  const int n = itemNumber(icon);
  // Tags from 1 up are stickers; 0 is the cancel item and falls through to the removal below.
  if (n >= 1) {
    const std::string file = m_scrollLayer->getItemConfig(icon).applyFile;
    engine::Node* sticker = m_decoLayer->addDecoration(file, Vec2(-1000, -1000), true, nullptr, true);
    // Uses the position of the sticker the layer returned, not the point passed in, so the
    // particle appears where the sticker really is.
    if (sticker) playStickerParticle(&s_tapDecoCounter, worldPositionOf(sticker));
    return;
  }
  // The cancel item loses its selected mark again and takes away the latest sticker.
  m_scrollLayer->setItemIsSelected(kStickerCategory, 0, false, nullptr);
  m_decoLayer->deleteLatestDecoration(nullptr);
  (void)event;
}

void P003::scrollItemDragBegin(engine::Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon || !isColourCategory(icon->getUserString())) return;
  // The icon's user data carries the copy that is dragged; the moving and ended handlers read it
  // the same way.
  auto* copy = static_cast<engine::Node*>(icon->getUserData());
  if (!copy) return;
  // The brush takes the copy's place under the finger. The hidden copy still serves as the
  // position to follow.
  copy->setVisible(false);
  // Must come before m_brush is tested, because the first call creates the brush.
  refreshBrushFile();
  if (!m_brush) return;
  m_brush->stopAllActions();
  // Set directly rather than through setBrushToolIsVisible, which would slide the brush in from
  // below instead of starting it at the finger.
  m_isBrushVisible = true;
  m_brush->setPosition(m_brush->getParent()->convertToNodeSpace(worldPositionOf(copy)));
  drawModel(1, event);
}

void P003::scrollItemDragMoving(engine::Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon || !isColourCategory(icon->getUserString()) || !m_brush) return;
  auto* copy = static_cast<engine::Node*>(icon->getUserData());
  if (!copy) return;
  m_brush->setPosition(m_brush->getParent()->convertToNodeSpace(worldPositionOf(copy)));
  drawModel(2, event);
}

void P003::scrollItemDragEnded(engine::Node* node, VHTouchEvent* event) {
  auto* icon = dynamic_cast<VHSprite*>(node);
  if (!icon || !m_scrollLayer) return;
  auto* copy = static_cast<engine::Node*>(icon->getUserData());
  if (isColourCategory(icon->getUserString())) {
    // The stroke is closed before the brush goes home, and the picker resumes scrolling even when
    // there is no brush.
    if (m_brush) drawModel(3, event);
    m_scrollLayer->resumeScroll(icon);
    if (m_brush)
      KXActionHelper::restoreNodeToSavedProperty(m_brush, 0.5f, [this] { KXActionHelper::playSuspenAction(m_brush); });
    return;
  }
  const int n = itemNumber(icon);
  // A sticker dropped at a point the layer refuses is not added and starts no particle; the drag
  // then just ends with the picker resuming.
  if (n > 0 && copy && m_decoLayer && m_decoLayer->isAddDecorationEnable(worldPositionOf(copy))) {
    const Vec2 at = worldPositionOf(copy);
    m_decoLayer->addDecoration(m_scrollLayer->getItemConfig(icon).applyFile, at, true, nullptr, true);
    playStickerParticle(&s_dropDecoCounter, at);
  }
  m_scrollLayer->resumeScroll(icon);
}

// ---------------------------------------------------------------- the brush

void P003::refreshBrushFile() {
  if (!m_scrollLayer) return;
  // Works from the picker's selection, not from the icon that was touched. With nothing selected
  // it returns early and the brush may still be null, so callers have to check it.
  const std::vector<engine::Node*> chosen = m_scrollLayer->getSelectedIcons();
  auto* icon = chosen.empty() ? nullptr : dynamic_cast<VHSprite*>(chosen.front());
  if (!icon) return;
  const ScrollItemsConfig row = m_scrollLayer->getItemConfig(icon);
  // Created on first need, since its picture comes from the chosen item. Later calls reuse the
  // node and change only the picture, the wand's place and the renders.
  if (!m_brush) {
    m_brush = VHSprite::create(row.dragFile.c_str(), false);
    if (!m_brush) return;
    // Home is taken relative to the plate's saved position, so it holds even when the plate has
    // moved away. A plate saved at (900, 300) would give (700, 320) in its parent's space, then
    // converted to world.
    const Vec2 home = m_plate ? m_plate->getParent()->convertToWorldSpace(m_plate->getSavedPosition() + Vec2(-200, 20))
                              : Vec2(1000, 400);
    addChild(m_brush, (m_scrollLayer ? m_scrollLayer->getLocalZOrder() : kDrawLayerZOrder) + 1);
    m_brush->setPosition(convertToNodeSpace(home));
    m_brush->setRotation(-25);
    // Position and rotation have to be final here: the slide-in uses the saved position, and every
    // stroke end restores the saved state. Only then is the node moved off screen.
    m_brush->saveCurrentProperties();
    KXUtils::setNodeOutScreen(m_brush, kDirectionBottom);
    m_isBrushVisible = false;
    makeDraggable(
        m_brush, [this](engine::Node* n, VHTouchEvent* e) { return onBrushTouchBegin(n, e); },
        [this](engine::Node* n, VHTouchEvent* e) { return onBrushTouchMove(n, e); },
        [this](engine::Node* n, VHTouchEvent* e) { onBrushTouchEnd(n, e); });
    m_wandParticle = KXUtils::playParticle("wand.plist", m_brush, -1);
    if (m_wandParticle) {
      // Kept after it finishes, because drawModel stops and restarts this same particle through
      // the raw pointer.
      m_wandParticle->setAutoRemoveOnFinish(false);
      m_wandParticle->setVisible(false);
    }
  }
  const std::string category = icon->getUserString();
  // Stickers are not brushed on, so the brush keeps its last picture.
  if (category == kStickerCategory) return;
  m_brush->loadSpriteTexture(row.dragFile.c_str(), false, true);
  const Colour* colour = colourOf(category);
  // The mouth ends here: the brush gets its picture, but there is no render to change.
  if (!colour) return;
  if (m_wandParticle) m_wandParticle->setPosition(colour->wand);
  if (!m_drawLayer) return;
  // Both sides change together: eyebrow item 3 loads 003_meimaol.png and 003_meimaor.png.
  for (const auto& render : colour->renders)
    m_drawLayer->changeRenderFile(render.first, numbered(render.second, itemNumber(icon)));
}

void P003::setBrushToolIsVisible(bool show) {
  // The refresh comes before the null check because it may be what creates the brush. Hiding stops
  // the tip even if the brush is already away.
  if (show)
    refreshBrushFile();
  else
    stopFingerTip();
  if (!m_brush || show == m_isBrushVisible) return;
  // Set before the tip is asked for, since showMakeupTip does nothing while this flag is false.
  m_isBrushVisible = show;
  m_brush->stopAllActions();
  if (show) {
    KXActionHelper::playEaseMoveInScreenAction(m_brush, kDirectionBottom, m_brush->getSavedPosition(), 0, nullptr,
                                               false);
    showFingerTip();
    KXActionHelper::playSuspenAction(m_brush);
  } else {
    KXActionHelper::playEaseMoveOutScreenAction(m_brush, kDirectionBottom, 0, nullptr);
  }
}

bool P003::onBrushTouchBegin(engine::Node* node, VHTouchEvent* event) {
  Common::sound.play("Common:005");
  m_brush->stopAllActions();
  m_brush->setLocalZOrder(m_brush->getLocalZOrder() + 1);
  // Glides only when the brush itself was touched. The sticker layer passes null after placing the
  // brush at the finger.
  if (node == m_brush) m_brush->runAction(MoveTo::create(0.2f, event->location));
  drawModel(1, event);
  return true;
}

bool P003::onBrushTouchMove(engine::Node*, VHTouchEvent* event) {
  drawModel(2, event);
  return true;
}

void P003::onBrushTouchEnd(engine::Node*, VHTouchEvent* event) {
  drawModel(3, event);
  // A short tap can end before the 0.2 second glide does; stopping it keeps it from pulling
  // against the way home.
  m_brush->stopAllActions();
  KXActionHelper::restoreNodeToSavedProperty(m_brush, 0.5f, [this] { KXActionHelper::playSuspenAction(m_brush); });
}

// ---------------------------------------------------------------- strokes

bool P003::strokeOf(const std::string& category, std::vector<std::string>* renders, Vec2* offset, int** used) {
  const Colour* colour = colourOf(category);
  if (!colour) return false;
  for (const auto& render : colour->renders) renders->push_back(render.first);
  *offset = colour->offset;
  if (category == "p003_eyebrow") *used = &m_eyebrowUsed;
  if (category == "p003_eyeshadow") *used = &m_eyeshadowUsed;
  if (category == "p003_cheek") *used = &m_cheekUsed;
  return true;
}

// Every stroke comes through here, whether it began on the brush, on the sticker layer or by
// dragging an item out. The category open in the picker decides whether a move paints renders or
// changes the lips.
void P003::drawModel(int step, VHTouchEvent* event) {
  if (!m_drawLayer || !m_scrollLayer) return;
  const std::string category = m_scrollLayer->getCurrentCategory();
  if (step == 1) {
    if (m_wandParticle) {
      m_wandParticle->setVisible(true);
      m_wandParticle->resetSystem();
    }
    stopFingerTip();
    // Set at each start because the remover leaves the layer in erase mode.
    m_drawLayer->changeMode(kDrawModePicture, 1.0f);
    std::vector<std::string> renders;
    Vec2 offset;
    int* used = nullptr;
    // Marked as soon as the stroke begins, even if it never reaches the face. The mouth is marked
    // only when its skin changes.
    if (strokeOf(category, &renders, &offset, &used) && used) *used = 1;
    if (event) m_drawLayer->drawTouchAble(event, renders, offset);
    return;
  }
  if (step == 2) {
    if (!event || !event->touch) return;
    const Vec2 location = event->touch->getLocation();
    // Lips are not painted: bringing the finger within 100 of the mouth bone puts on the chosen
    // skin at once. At exactly 100 nothing happens.
    if (category == kMouthCategory) {
      const std::vector<engine::Node*> chosen = m_scrollLayer->getSelectedIcons();
      const Vec2 mouth = m_duduSkeleton->getBoneWorldPosition(Model::kMouthBone);
      if (chosen.size() != 1 || location.distance(mouth) >= kLipReach) return;
      const std::string skin = numbered("skin%03i", itemNumber(chosen.front()));
      // Decides only whether a skin already worn sparkles again, which spaces out the sparkles
      // while the finger lingers. A different skin is worn whatever the answer.
      const bool accepted = VHUtils::canClick(kLipClickKey, kLipSparkleMs);
      if (skin != m_duduSkeleton->getUserString()) {
        VHUtils::canClick(kLipClickKey, 1);
        wearLips(skin);
        m_mouthUsed = 1;
        lightMakeupStars();
        sparkleMouth();
      } else if (accepted) {
        sparkleMouth();
      }
      return;
    }
    // Checked first so that the sound is not restarted on every move.
    if (!Common::sound.isPlaying("P003:013")) {
      // Tests the point where colour lands, not the finger. With the eyebrow offset (-41, 88) on
      // the canvas, a finger at (500, 400) tests (459, 488).
      const Vec2 drawn = location + m_drawLayer->getCanvas()->getTouchDrawOffset();
      for (const std::string& render : m_drawLayer->getCurrentCates()) {
        if (m_drawLayer->isPointInRender(drawn, render.c_str())) {
          Common::sound.play("P003:013");
          break;
        }
      }
    }
    m_drawLayer->drawTouchMove(event);
    return;
  }
  // The end of any stroke brings up the next button and updates the stars, whether or not
  // something was coloured. A null event skips only the drawing part.
  if (m_wandParticle) m_wandParticle->stopSystem();
  showNextButton();
  if (event) m_drawLayer->drawTouchEnd(event);
  lightMakeupStars();
}

void P003::wearLips(const std::string& skin) {
  // The user string is the record of the worn skin. drawModel and cleanWillMoveTo compare against
  // it so that they do not change the lips again on every move.
  m_duduSkeleton->setUserString(skin);
  m_duduSkeleton->setSkin("");
  m_duduSkeleton->setSkin(skin);
  Common::sound.play("Common:064");
}

// The particle belongs to the scene, so the bone's world position is converted to scene space. It
// is placed once and does not follow the mouth.
void P003::sparkleMouth() {
  if (auto* sparkle = KXUtils::playParticle("mouth.plist", this, kEffectZOrder))
    sparkle->setPosition(convertToNodeSpace(m_duduSkeleton->getBoneWorldPosition(Model::kMouthBone)));
}

void P003::lightMakeupStars() {
  if (!m_starProgressBar) return;
  // Each flag is 0 or 1, so only all four together exceed 3: eyebrows, cheeks and mouth give 2
  // stars, adding eyeshadow gives 3. The remover leaves the flags alone, so wiping the face costs
  // no star.
  const int n = m_eyebrowUsed + m_eyeshadowUsed + m_cheekUsed + m_mouthUsed > 3 ? 3 : 2;
  m_starProgressBar->lightToStar(n, true, true);
}

void P003::showNextButton() { showCommonButton(nextButton, 0, kButtonFadeIn); }

// ---------------------------------------------------------------- the remover

void P003::setCleanIsVisible(bool show) {
  // Going from one colour category to another asks for the same state again, so the remover stays
  // where it is instead of sliding in anew.
  if (show == m_isCleanVisible || !m_clean) return;
  m_isCleanVisible = show;
  // Off for both directions; only the showing branch turns touches back on, so a remover on its
  // way out cannot be picked up.
  m_clean->setEnabled(false, true);
  m_clean->stopAllActions();
  if (show) {
    KXActionHelper::playEaseMoveInScreenAction(m_clean, kDirectionBottom, m_clean->getSavedPosition(), 0, nullptr,
                                               false);
    showFingerTip();
    m_clean->setEnabled(true, true);
    KXActionHelper::playSuspenAction(m_clean);
  } else {
    KXActionHelper::playEaseMoveOutScreenAction(m_clean, kDirectionBottom, 0, nullptr);
  }
}

bool P003::cleanTouchAble(engine::Node*, VHTouchEvent* event) {
  if (!Common::sound.isPlaying("Common:005")) Common::sound.play("Common:005");
  m_clean->setLocalZOrder(m_clean->getLocalZOrder());
  m_clean->stopAllActions();
  m_clean->runAction(MoveTo::create(0.2f, event->location));
  // The mode is set before the stroke starts below. The brush sets picture mode again on its next
  // stroke.
  if (m_drawLayer) m_drawLayer->changeMode(kDrawModeErase, 2.0f);
  if (auto* idle = sceneJson->getSubParticle("idle")) idle->setVisible(false);
  if (auto* walk = sceneJson->getSubParticle("cleanwalk")) walk->setVisible(true);
  // Passes all five renders whatever category is open, so one wipe can clear several kinds of
  // make-up. The zero offset makes it erase at the touch point itself.
  if (m_drawLayer)
    m_drawLayer->drawTouchAble(event, std::vector<std::string>(std::begin(kAllRenders), std::end(kAllRenders)), Vec2());
  return true;
}

bool P003::cleanWillMoveTo(engine::Node*, VHTouchEvent* event) {
  if (m_drawLayer) {
    m_drawLayer->drawTouchMove(event);
    // The touch is converted to the parent's space because getBoundingBox is expressed there.
    // Outside the layer the remover makes no wiping sound.
    if (event->touch &&
        m_drawLayer->getBoundingBox().containsPoint(
            m_drawLayer->getParent()->convertToNodeSpace(event->touch->getLocation())) &&
        !Common::sound.isPlaying("Common:034"))
      Common::sound.play("Common:034");
  }
  // Measured from the remover's own position, not the finger, and with a reach of 35 against the
  // brush's 100. The user string check makes the lips change once instead of on every move.
  if (m_duduSkeleton->getUserString() != kBareLips &&
      worldPositionOf(m_clean).distance(m_duduSkeleton->getBoneWorldPosition(Model::kMouthBone)) < kCleanLipReach) {
    VHUtils::canClick(kLipClickKey, 1);
    wearLips(kBareLips);
    sparkleMouth();
  }
  return true;
}

void P003::cleanTouchEnded(engine::Node*, VHTouchEvent* event) {
  if (m_drawLayer) m_drawLayer->drawTouchEnd(event);
  m_clean->stopAllActions();
  // Cannot be grabbed during the half second it travels home; the callback enables it on arrival.
  m_clean->setEnabled(false, true);
  KXActionHelper::restoreNodeToSavedProperty(m_clean, 0.5f, [this] { m_clean->setEnabled(true, true); });
  if (auto* idle = sceneJson->getSubParticle("idle")) idle->setVisible(true);
  if (auto* walk = sceneJson->getSubParticle("cleanwalk")) walk->setVisible(false);
  KXActionHelper::playSuspenAction(m_clean);
}

void P003::playStickerParticle(int* counter, const Vec2& worldPoint) {
  // Cycles through five files: counter 0 gives deco001, 4 gives deco005 and 5 gives deco001 again.
  // The counters are static, so a new scene carries on where the last one stopped.
  const std::string name = numbered("particles/deco%03i.plist", *counter % 5 + 1);
  ++*counter;
  if (auto* sparkle = KXUtils::playParticle(name.c_str(), sceneJson, kEffectZOrder))
    sparkle->setPosition(sceneJson->convertToNodeSpace(worldPoint));
}

void P003::showMakeupTip() {
  if (!m_brush || !m_isBrushVisible || !m_scrollLayer) return;
  const std::string category = m_scrollLayer->getCurrentCategory();
  std::string bone;
  // With two bones, one side is picked at random each time. The stickers leave the name empty, so
  // they get no tip.
  if (const Colour* colour = colourOf(category))
    bone = colour->tipBones[VHUtils::randomInt(static_cast<int>(colour->tipBones.size()))];
  else if (category == kMouthCategory)
    bone = Model::kMouthBone;
  if (bone.empty()) return;
  // Starts from the saved home rather than the current position, because the brush may still be
  // sliding in or floating. Both ends are converted to the scene's space, where the tip is played.
  const Vec2 from = convertToNodeSpace(m_brush->getParent()->convertToWorldSpace(m_brush->getSavedPosition()));
  const Vec2 to = convertToNodeSpace(m_duduSkeleton->getBoneWorldPosition(bone));
  // The round count is so large that the tip in practice repeats until it is stopped, as drawModel
  // does when a stroke begins.
  KXTipHelper::playFingerDragTip(this, from, to, 2.0f, kTipRounds, nullptr, 0, 5.0f);
}
