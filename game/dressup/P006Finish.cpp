// Mask making, stages 1 to 3: colour styles, patterns with the clean tool,
// stickers and the third star; then the saved picture "mask.png".
#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "bridge/VHLog.h"
#include "config/ConfigDataTemplate.h"
#include "config/ScrollItemsConfig.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/MaskNodes.h"
#include "game/dressup/P006.h"
#include "game/dressup/P006_Show.h"

using engine::CallFunc;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

using masks::numbered;
using masks::topZOrder;
using masks::worldOf;

// Dresses the mask in three steps and writes the result to a picture. Each picker reports clicks
// and drags through callbacks, and a drag works on a copy of the icon held in the icon's user
// data. In the pattern stage a stroke can start from the pen, the touch layer or a dragged icon;
// each start sets the paint on the shared drawing layer and blocks the rival inputs, and the end
// of the stroke unblocks them. Paint and stickers are children of the mask picture, so rendering
// that one node at the end captures them all.
constexpr const char* kPatternRender = "maskPattern";
// Distance from a tool's position to the point that paints. Drawing and playPaintSound() share it,
// so the sound agrees with where the paint lands.
const Vec2 kPaintOffset(-45, 125);
// In the space of the dragged copy, because the particle is added as its child.
const Vec2 kWandAt(66, 292);

// The user tag is kept as a float and read back as a whole number. A node that is no VHBase gives
// 0, the same value that means "remove the last sticker" among the sticker icons.
int itemOf(Node* icon) {
  VHBase* base = VHBase::convertToVHBase(icon);
  return base ? static_cast<int>(base->getUserTag()) : 0;
}

// Null when nothing is being dragged. The pattern pen and the clean tool keep their copies in the
// same way.
Node* dragCopyOf(Node* icon) { return icon ? static_cast<Node*>(icon->getUserData()) : nullptr; }

}  // namespace

// ---------------------------------------------------------------- set-up

void P006::initMaskColorScroll() {
  // The category depends on the mask: mask 2 loads "p006_color_2".
  colorPicker = ScrollLayer::create(kDirectionRight, numbered("p006_color_%d", m_mask), this);
  if (!colorPicker) return;
  colorPicker->onItemClicked = [this](Node* icon, VHTouchEvent* event) { onColorClickEnd(icon, event); };
  colorPicker->onItemDragEnded = [this](Node* icon, VHTouchEvent* event) { onColorDragEnd(icon, event); };
  // Created hidden during init(); beginColorStage() shows it when the cutting is done.
  colorPicker->hide(false, true, 0);
}

void P006::initMaskParrentScroll() {
  patternPicker = ScrollLayer::create(kDirectionRight, numbered("p006_pattern_%d", m_mask), this);
  if (patternPicker) {
    patternPicker->onItemClicked = [this](Node* icon, VHTouchEvent* event) { onTextureClickEnd(icon, event); };
    patternPicker->onItemDragOut = [this](Node* icon, VHTouchEvent* event) { onTextureDragBegin(icon, event); };
    patternPicker->onItemDragMoving = [this](Node* icon, VHTouchEvent* event) { onTextureDragMove(icon, event); };
    patternPicker->onItemDragEnded = [this](Node* icon, VHTouchEvent* event) { onTextureDragEnd(icon, event); };
    patternPicker->hide(false, true, 0);
  }
  if (pen) {
    // The pattern pen starts as a clone of the tracing pen, which still exists here because init()
    // calls this before any play.
    VHBase* copy = pen->cloneToNode(sceneJson, pen->getLocalZOrder() + 1, false, true);
    patternPen = copy ? dynamic_cast<VHSprite*>(copy->nodeInstance()) : nullptr;
  }
  if (patternPen) {
    patternPen->saveCurrentProperties();
    // The tracing pen is parked off screen at this time, so the height has to come from its saved
    // position and not from the clone's current one.
    patternPen->setSavedPosition(pen->getSavedPosition());
    Node* parent = patternPen->getParent();
    // 210 left of the frame's right edge: with the frame starting at 0 and 960 wide, that is 750
    // in world space, then converted for the parent. The height is 43 below the tracing pen's
    // rest.
    const Vec2 edge(Common::getVisibleOrigin().x + Common::getVisibleSize().width - 210, 0);
    const Vec2 rest(parent->convertToNodeSpace(edge).x, patternPen->getSavedPosition().y - 43);
    patternPen->setPosition(rest);
    // Saved as well as set, because the hint and the clean-up of a stroke go back to the saved
    // position.
    patternPen->setSavedPosition(rest);
    patternPen->setRotation(-20);
    patternPen->saveCurrentRotation();
    // Hidden with tag 0 until a pattern is chosen. onClickTouchBegin() takes a hidden pen as "no
    // pattern yet" and refuses the touch.
    patternPen->setVisible(false);
    patternPen->setUserTag(0);
    patternPen->noClickMoveEffect();
    patternPen->setMoveAble(true);
    patternPen->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return onPatternPenTouchBegin(node, event); });
    patternPen->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return onPatternPenTouchMove(node, event); });
    patternPen->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { onPatternPenTouchEnd(node, event); });
    KXActionHelper::playSuspenAction(patternPen);
  }
  cleanTool = sceneJson->getSubSprite("clean");
  if (!cleanTool) {
    vhlog::warn("%s: %s", "P006::initMaskParrentScroll", "the layout has no clean");
    return;
  }
  // Parked below the frame by 1.2 times its height and disabled; beginPatternStage() moves it up
  // to its saved position.
  cleanTool->setPositionY(Common::getVisibleOrigin().y - 1.2f * cleanTool->getBoundingBox().size.height);
  cleanTool->setEnabled(false, true);
  cleanTool->noClickMoveEffect();
  cleanTool->setMoveAble(true);
  cleanTool->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return onCleanTouchBegin(node, event); });
  cleanTool->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return onCleanTouchMove(node, event); });
  cleanTool->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { onCleanTouchEnd(node, event); });
}

void P006::initClickMaskTouch() {
  touchLayer = sceneJson->getSubNodeAs<VHLayer>("touchlayer");
  if (!touchLayer) {
    vhlog::warn("%s: %s", "P006::initClickMaskTouch", "the layout has no touchlayer");
    return;
  }
  // Touches are not swallowed, so nodes beneath the layer can still react to them. That is why
  // onClickTouchBegin() has to leave out the clean tool itself.
  touchLayer->setTouchSwallowsTouches(false);
  touchLayer->noClickMoveEffect();
  touchLayer->setMoveAble(true);
  touchLayer->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return onClickTouchBegin(node, event); });
  touchLayer->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return onClickTouchMove(node, event); });
  touchLayer->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { onClickTouchEnd(node, event); });
  // Stays off during tracing and colouring; the pattern stage turns it on.
  touchLayer->setEnabled(false, true);
}

void P006::initDrawLayer() {
  // Reuses the member that held the tracing layer, which finishTracing() has already removed and
  // cleared.
  drawLayer = KXDrawLayer::create(maskPicture);
  if (!drawLayer) return;
  drawLayer->addRender(kPatternRender, nullptr);
  // As a child with a negative order the paint is drawn behind the mask's own picture, moves with
  // it and is included when saveMaskRender() visits the mask.
  KXUtils::reorderNodeToOtherParent(drawLayer, maskPicture, -1);
}

// ---------------------------------------------------------------- stage 1: colour

void P006::beginColorStage() {
  if (colorPicker) colorPicker->showWithDragTip("colorScrollTip", maskWorldPosition(), 0);
  stage = 1;
  KXUtils::delayExecuteWithNode(this, 1.0f, CallFunc::create([this] {
                                  KXUtils::playVoice("P006:005", 0, 0);
                                  setNoOperationCallback(kIdleSeconds, [] { KXUtils::playVoice("P006:005", 0, 0); });
                                }));
}

void P006::onColorClickEnd(Node* icon, VHTouchEvent*) {
  replaceColor(icon);
  showCommonButton(nextButton, 0, kButtonFadeIn);
}

void P006::onColorDragEnd(Node* icon, VHTouchEvent*) {
  Node* copy = dragCopyOf(icon);
  if (!copy) return;
  // The position of the dragged copy decides, not the finger. On the mask it glides to the centre
  // while fading and then applies the colour; elsewhere it returns to its place.
  if (maskPicture->getContentRectInWorld().containsPoint(worldOf(copy))) {
    const Vec2 target = copy->getParent()->convertToNodeSpace(maskWorldPosition());
    copy->runAction(
        Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::FadeTo::create(0.2f, 50)),
                         engine::Hide::create(), CallFunc::create([this, icon] {
                           // Runs after the 0.3 s glide, so the picker may be gone by then and is
                           // checked. Both outcomes of a drag end with resumeScroll(), which gives
                           // the icon back to the list.
                           replaceColor(icon);
                           if (colorPicker) colorPicker->resumeScroll(icon);
                           showCommonButton(nextButton, 0, kButtonFadeIn);
                         })));
  } else {
    KXActionHelper::restoreNodeToSavedProperty(copy, 0.3f, [this, icon] {
      if (colorPicker) colorPicker->resumeScroll(icon);
    });
  }
}

// Looks the style up by the icon's user string and number: string "abc" with tag 3 gives the key
// "abc_3". Without a matching row the mask keeps its picture.
void P006::replaceColor(Node* icon) {
  VHBase* base = VHBase::convertToVHBase(icon);
  if (!base) return;
  const std::string key = base->getUserString() + "_" + std::to_string(static_cast<int>(base->getUserTag()));
  const std::optional<ScrollItemsConfig> row = ConfigDataTemplate<ScrollItemsConfig>::find(key);
  if (!row) {
    vhlog::warn("%s: %s %s", "P006::replaceColor", "no style row", key.c_str());
    return;
  }
  // Choosing the style already worn plays the sound but no bursts.
  if (maskPicture->getSpriteFileName() != row->applyFile) {
    for (const char* burst : {"particles/change03.plist", "particles/wingchange002.plist", "particles/bigdecoB.plist"})
      KXUtils::playParticle(burst, maskPicture, kParticleZOrder);
  }
  KXUtils::replaceSpritePic(maskPicture, row->applyFile.c_str());
  Common::sound.play("P006:008");
}

// ---------------------------------------------------------------- stage 2: patterns

void P006::beginPatternStage() {
  if (patternPicker) {
    patternPicker->showWithDragTip("patternScrollTip", maskWorldPosition(), 0);
    // The list first scrolls by itself to show what it holds; `t` is how long to wait before the
    // next button works again.
    const float t = KXActionHelper::playScrollBarDemoAction(patternPicker->getItemList(), 1.1f, "patternScroll");
    KXUtils::delayExecuteWithNode(this, t, CallFunc::create([this] {
                                    if (nextButton) nextButton->setEnabled(true, true);
                                  }));
  }
  if (cleanTool) {
    // A local pointer for the callback, which enables the tool only when it has arrived.
    VHSprite* tool = cleanTool;
    tool->stopAllActions();
    Common::sound.play("Common:003");
    tool->runAction(Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(0.5f, tool->getSavedPosition())), CallFunc::create([tool] {
          KXActionHelper::playSuspenAction(tool);
          tool->setEnabled(true, true);
        })));
  }
  // Enabled from the start, yet touches on it are refused until a pattern has made the pen
  // visible.
  if (touchLayer) touchLayer->setEnabled(true, true);
  initDrawLayer();
}

// Both ends are converted to the scene's own space, because the pen and the mask may have
// different parents. The saved position is used so that the hint starts at the pen's rest even
// while a copy is still flying back.
void P006::startPatternHint() {
  if (!patternPen) return;
  const Vec2 from = convertToNodeSpace(patternPen->getParent()->convertToWorldSpace(patternPen->getSavedPosition()));
  const Vec2 to = convertToNodeSpace(maskWorldPosition());
  KXTipHelper::playFingerDragTip(this, from, to, 5.0f, static_cast<unsigned>(-2), nullptr, 1.3f, 5.0f);
}

void P006::setPatternPaint(int pattern) {
  // Mask 2 with pattern 5 gives "game/03_minigame/p006/pattern/002/005.png". Called at the start
  // of each pattern stroke, which matters after the clean tool has switched the layer to erasing.
  if (drawLayer) drawLayer->changeRenderFile(kPatternRender, numbered(kPatternPicture, m_mask, pattern));
}

void P006::playPaintSound(Node* tool) {
  // A tool may be null when there is no drag copy, and one without a parent has no space to
  // convert from.
  if (!tool || !tool->getParent()) return;
  const Vec2 tip = tool->getParent()->convertToWorldSpace(tool->getPosition() + kPaintOffset);
  if (!Common::sound.isPlaying("P006:010") && maskPicture->getContentRectInWorld().containsPoint(tip))
    Common::sound.play("P006:010");
}

// Choosing a pattern by tap paints nothing yet: it gives the pen its new picture, stores the
// number in the pen's tag for later strokes and makes the pen and the touch layer usable.
void P006::onTextureClickEnd(Node* icon, VHTouchEvent*) {
  if (!patternPen) return;
  const int k = itemOf(icon);
  patternPen->setVisible(true);
  KXUtils::replaceSpritePic(patternPen, numbered(kPatternPenPicture, k).c_str());
  patternPen->setUserTag(static_cast<float>(k));
  // The old hint is stopped first so that repeated taps do not stack fingers.
  KXTipHelper::stopFingerDragTip(this);
  startPatternHint();
  if (touchLayer) touchLayer->setEnabled(true, true);
  patternPen->setEnabled(true, true);
}

// The pen stays at its place while a copy follows the finger. Picker and touch layer are switched
// off for the stroke, and endPatternCopy() switches them on again.
bool P006::onPatternPenTouchBegin(Node*, VHTouchEvent* event) {
  KXTipHelper::stopFingerDragTip(this);
  if (patternPicker) patternPicker->setEnabled(false, true);
  if (touchLayer) touchLayer->setEnabled(false, true);
  Node* copy = touchAbleWithDragItem(patternPen, event, 1.0f, Vec2(), "Common:005");
  if (copy) {
    copy->setLocalZOrder(kCopyZOrder);
    if (engine::ParticleSystemQuad* wand = KXUtils::playParticle("particles/wandwalk.plist", copy, kParticleZOrder))
      wand->setPosition(kWandAt);
  }
  setPatternPaint(static_cast<int>(patternPen->getUserTag()));
  if (drawLayer) drawLayer->drawTouchAble(event, kPatternRender, kPaintOffset);
  return true;
}

bool P006::onPatternPenTouchMove(Node*, VHTouchEvent* event) {
  if (drawLayer) drawLayer->drawTouchMove(event);
  playPaintSound(touchMoveWithDragItem(patternPen, event));
  // Returning false, unlike the tools of stage 0, keeps the pen itself from moving; the drag
  // helper moves the copy.
  return false;
}

// Flies the copy back and then reopens the inputs. `enableTouchLayer` names the input that the
// start of the stroke had blocked: true after a stroke with the pen, which blocked the layer, and
// false after a stroke on the layer, which blocked the pen.
void P006::endPatternCopy(Node* copy, bool enableTouchLayer) {
  if (!copy) return;
  KXActionHelper::restoreNodeToSavedProperty(copy, 0.3f, [this, copy, enableTouchLayer] {
    // The copy is removed even when the pen has gone in the meantime, since the pattern stage can
    // end during the 0.3 s flight.
    copy->removeFromParent();
    if (!patternPen) return;
    // The copy no longer exists, so the pointer to it must go too, or dragCopyOf() would return a
    // dead node.
    patternPen->setUserData(nullptr);
    patternPen->setVisible(true);
    if (patternPicker) patternPicker->setEnabled(true, true);
    if (enableTouchLayer) {
      if (touchLayer) touchLayer->setEnabled(true, true);
    } else {
      patternPen->setEnabled(true, true);
    }
  });
}

void P006::onPatternPenTouchEnd(Node*, VHTouchEvent* event) {
  startPatternHint();
  if (drawLayer) drawLayer->drawTouchEnd(event);
  endPatternCopy(patternPen ? dragCopyOf(patternPen) : nullptr, true);
}

bool P006::onClickTouchBegin(Node*, VHTouchEvent* event) {
  // No visible pen means no pattern has been chosen, so there is nothing to paint with.
  if (!patternPen || !patternPen->isVisible() || !event || !event->touch) return false;
  const Vec2 at = event->touch->getLocation();
  // The layer lets touches through, so a touch on the clean tool is left to that tool; otherwise
  // one finger would paint and erase.
  if (cleanTool && cleanTool->getContentRectInWorld().containsPoint(at)) return false;
  KXTipHelper::stopFingerDragTip(this);
  if (patternPicker) patternPicker->setEnabled(false, true);
  patternPen->setEnabled(false, true);
  // The touch did not start on the pen, so the copy is made by hand here and not by the drag
  // helper.
  VHBase* clone = patternPen->cloneToNode(this, kCopyZOrder, false, true);
  Node* copy = clone ? clone->nodeInstance() : nullptr;
  if (!copy) return false;
  // Saved before the copy is moved to the finger, so that endPatternCopy() returns it to the pen's
  // place and not to the touch point.
  clone->saveCurrentProperties();
  if (engine::ParticleSystemQuad* wand = KXUtils::playParticle("particles/wandwalk.plist", copy, kParticleZOrder))
    wand->setPosition(kWandAt);
  patternPen->setVisible(false);
  // Stored where the drag helper and dragCopyOf() look, which lets the move and end handlers find
  // this copy like any other.
  patternPen->setUserData(copy);
  copy->setPosition(convertToNodeSpace(at));
  Common::sound.play("Common:005");
  if (drawLayer) drawLayer->drawTouchAble(event, kPatternRender, kPaintOffset);
  setPatternPaint(static_cast<int>(patternPen->getUserTag()));
  return true;
}

bool P006::onClickTouchMove(Node*, VHTouchEvent* event) {
  if (drawLayer) drawLayer->drawTouchMove(event);
  // The layer only receives the touch; the copy that follows it belongs to the pattern pen.
  if (patternPen) playPaintSound(touchMoveWithDragItem(patternPen, event));
  return false;
}

void P006::onClickTouchEnd(Node*, VHTouchEvent* event) {
  startPatternHint();
  if (drawLayer) drawLayer->drawTouchEnd(event);
  endPatternCopy(patternPen ? dragCopyOf(patternPen) : nullptr, false);
}

// Dragging a pattern out of the picker paints straight away. The pen and the touch layer are
// blocked, and the resting pen fades out because the dragged icon is going to take its place.
void P006::onTextureDragBegin(Node* icon, VHTouchEvent* event) {
  KXTipHelper::stopFingerDragTip(this);
  if (touchLayer) touchLayer->setEnabled(false, true);
  if (Node* copy = dragCopyOf(icon)) {
    // The same angle as the resting pattern pen, so the copy matches the pen when it lands there.
    engine::Action* turn = engine::RotateTo::create(0.15f, -20);
    turn->setTag(ScrollBaseLayer::kTagDragOut);
    copy->runAction(turn);
    if (engine::ParticleSystemQuad* wand = KXUtils::playParticle("particles/wandwalk.plist", copy, kParticleZOrder))
      wand->setPosition(kWandAt);
  }
  const int k = itemOf(icon);
  if (patternPen) {
    patternPen->setEnabled(false, true);
    VHSprite* shown = patternPen;
    // The opacity goes back to 255 once the pen is hidden; without that the next setVisible(true)
    // would bring back a fully transparent pen.
    shown->runAction(Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create(),
                                      CallFunc::create([shown] { shown->setOpacity(255); })));
    // The number is stored now, but the picture changes only in onTextureDragEnd(), when the pen
    // is shown again.
    patternPen->setUserTag(static_cast<float>(k));
  }
  if (drawLayer) drawLayer->drawTouchAble(event, kPatternRender, kPaintOffset);
  setPatternPaint(k);
}

void P006::onTextureDragMove(Node* icon, VHTouchEvent* event) {
  playPaintSound(dragCopyOf(icon));
  if (drawLayer) drawLayer->drawTouchMove(event);
}

void P006::onTextureDragEnd(Node* icon, VHTouchEvent* event) {
  startPatternHint();
  if (drawLayer) drawLayer->drawTouchEnd(event);
  Node* copy = dragCopyOf(icon);
  const int k = itemOf(icon);
  // Holds the icon and number by value because it may run after this method has returned. It frees
  // the picker, shows the pen with its new picture and reopens both inputs.
  auto settle = [this, icon, k] {
    if (patternPicker) patternPicker->resumeScroll(icon);
    if (patternPen) {
      KXUtils::replaceSpritePic(patternPen, numbered(kPatternPenPicture, k).c_str());
      patternPen->setVisible(true);
      patternPen->setEnabled(true, true);
    }
    if (touchLayer) touchLayer->setEnabled(true, true);
  };
  // With no copy to fly or no pen to fly to, the inputs are reopened at once and do not wait for
  // an animation.
  if (!copy || !patternPen) return settle();
  // Ends the turn started in onTextureDragBegin() and other running moves, so that the flight to
  // the pen is the copy's only action.
  copy->stopAllActions();
  const Vec2 target = copy->getParent()->convertToNodeSpace(worldOf(patternPen));
  copy->runAction(Sequence::create(engine::MoveTo::create(0.3f, target), CallFunc::create(settle)));
}

// The clean tool draws on the same layer as the pens, in erase mode. Both possible hints are
// stopped, as either the picker's or the pen's may be running.
bool P006::onCleanTouchBegin(Node*, VHTouchEvent* event) {
  if (patternPicker) patternPicker->stopDragTip();
  KXTipHelper::stopFingerDragTip(this);
  Node* copy = touchAbleWithDragItem(cleanTool, event, 1.0f, Vec2(), "Common:005");
  if (copy) {
    copy->setLocalZOrder(kCopyZOrder);
    if (engine::ParticleSystemQuad* dust = KXUtils::playParticle("particles/clean.plist", copy, kParticleZOrder))
      dust->setPosition(Vec2(108, 117));
  }
  if (drawLayer) {
    // No offset here, unlike the pens: kPaintOffset fits their tips only. The mode is changed
    // after the stroke has been opened.
    drawLayer->drawTouchAble(event, kPatternRender, Vec2());
    drawLayer->changeMode(kDrawModeErase, 2.0f);
  }
  return true;
}

bool P006::onCleanTouchMove(Node*, VHTouchEvent* event) {
  if (drawLayer) drawLayer->drawTouchMove(event);
  Node* copy = touchMoveWithDragItem(cleanTool, event);
  // The sound plays only over the mask and is not restarted while it still plays.
  if (copy && !Common::sound.isPlaying("Common:034") &&
      maskPicture->getContentRectInWorld().containsPoint(worldOf(copy)))
    Common::sound.play("Common:034");
  return false;
}

void P006::onCleanTouchEnd(Node*, VHTouchEvent* event) {
  // The hint fits what the player can do next: with a pen ready it points from pen to mask,
  // otherwise it shows dragging a pattern from the picker.
  if (patternPen && patternPen->isVisible())
    startPatternHint();
  else if (patternPicker)
    patternPicker->startDragTip("patternScrollTip", maskWorldPosition(), 0);
  if (drawLayer) drawLayer->drawTouchEnd(event);
  touchEndedWithDragItem(cleanTool, 0.3f, nullptr);
}

// ---------------------------------------------------------------- stage 3: stickers

void P006::initDecoLayer() {
  // Created only when its stage begins, and from one category shared by the six masks.
  decoPicker = ScrollLayer::create(kDirectionRight, "p006_deco", this);
  if (decoPicker) {
    decoPicker->onItemClicked = [this](Node* icon, VHTouchEvent* event) { onDecoClickEnd(icon, event); };
    decoPicker->onItemDragEnded = [this](Node* icon, VHTouchEvent* event) { onDecoDragEnd(icon, event); };
    decoPicker->hide(false, true, 0);
  }
  decoLayer = DecorationLayer::create(maskPicture, false, false);
  if (decoLayer) {
    decoLayer->setMaxDecorations(kMaxStickers, nullptr);
    // Placed above the highest child of the mask, so stickers cover the paint, which sits at order
    // -1. Being a child also puts the stickers into the saved picture.
    KXUtils::reorderNodeToOtherParent(decoLayer, maskPicture, topZOrder(maskPicture) + 1);
  }
  if (decoPicker) {
    decoPicker->showWithDragTip("decoScrollTip", maskWorldPosition(), 0);
    const float t = KXActionHelper::playScrollBarDemoAction(decoPicker->getItemList(), 1.1f, "decoScroll");
    // As in the pattern stage, the next button returns only after the list has shown itself.
    KXUtils::delayExecuteWithNode(this, t, CallFunc::create([this] {
                                    if (nextButton) nextButton->setEnabled(true, true);
                                  }));
  }
}

namespace {
void celebrateSticker(VHLayerJson* layout, Node* sticker) {
  ++P006::s_stickerParticleCounter;
  // Cycles through six bursts: the first sticker gives (1 - 1) % 6 + 1 = 1, the sixth 6 and the
  // seventh 1 again.
  const std::string burst = numbered("particles/deco%03d.plist", (P006::s_stickerParticleCounter - 1) % 6 + 1);
  if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(burst.c_str(), layout, P006::kParticleZOrder))
    particle->setPosition(layout->convertToNodeSpace(worldOf(sticker)));
}
}  // namespace

void P006::onDecoClickEnd(Node* icon, VHTouchEvent*) {
  if (!decoLayer) return;
  const int k = itemOf(icon);
  // Item 0 is a command and not a sticker: it takes the newest one off and does not count towards
  // the star.
  if (k == 0) {
    decoLayer->deleteLatestDecoration(nullptr);
    return;
  }
  Node* sticker = decoLayer->addDecoration(numbered(kDecoPicture, k), Vec2(-1000, -1000), true, nullptr, true);
  if (sticker) {
    if (VHBase* base = VHBase::convertToVHBase(sticker)) base->setUserTag(1);
    celebrateSticker(sceneJson, sticker);
  }
  addStars(icon);
}

void P006::onDecoDragEnd(Node* icon, VHTouchEvent*) {
  Node* copy = dragCopyOf(icon);
  if (!copy || !decoLayer) return;
  const Vec2 at = worldOf(copy);
  // The sticker layer decides whether the spot is allowed. If not, the copy flies back and the
  // list resumes only when it has arrived.
  if (decoLayer->isAddDecorationEnable(at)) {
    Node* sticker = decoLayer->addDecoration(numbered(kDecoPicture, itemOf(icon)), at, true, nullptr, true);
    if (sticker) {
      if (VHBase* base = VHBase::convertToVHBase(sticker)) base->setUserTag(1);
      celebrateSticker(sceneJson, sticker);
    }
    addStars(icon);
    if (decoPicker) decoPicker->resumeScroll(icon);
  } else {
    KXActionHelper::restoreNodeToSavedProperty(copy, 0.3f, [this, icon] {
      if (decoPicker) decoPicker->resumeScroll(icon);
    });
  }
}

// Needs both enough kinds and enough stickers: ten stickers of two kinds give nothing, and an
// eleventh of a third kind lights the star. `decoKindsUsed` holds each kind once and does not
// shrink when a sticker is removed, while the number of stickers is asked from the layer each
// time.
void P006::addStars(Node* icon) {
  const int k = itemOf(icon);
  if (thirdStarGiven || k == 0 || !decoLayer) return;
  if (std::find(decoKindsUsed.begin(), decoKindsUsed.end(), k) == decoKindsUsed.end()) decoKindsUsed.push_back(k);
  if (static_cast<int>(decoKindsUsed.size()) >= kStarKinds &&
      decoLayer->getDecorationsCount(nullptr) >= kStarStickers) {
    if (progressBar) progressBar->lightStar(true, true);
    // Keeps the star from being lit again by later stickers.
    thirdStarGiven = true;
  }
}

// ---------------------------------------------------------------- the finish

void P006::finishMask() {
  if (decoPicker) decoPicker->stopDragTip();
  // Blocks the whole scene for the 3 s until the change, so the mask cannot be altered after it
  // has been saved.
  setEnabled(false, true);
  KXUtils::playParticle("particles/complete.plist", this, kParticleZOrder);
  Common::sound.play("Common:015");
  saveMaskRender();
  KXUtils::delayExecuteWithNode(this, kShowDelay, CallFunc::create([this] {
                                  // Handed over through a static member, which must be set before
                                  // the next scene opens. Without a progress bar it is 0.
                                  P006_Show::m_siMaskStarNum = progressBar ? progressBar->getStarNum() : 0;
                                  Loading::gotoScene(GameNumber::P024);
                                }));
}

// Borrows the mask picture for one off-screen rendering: it is scaled and moved to fit the
// texture, drawn, put back and then written to the file. If anything fails, a warning is logged
// and the game goes on.
void P006::saveMaskRender() {
  const float f = maskNum() == 6 ? 0.9f : 0.8f;
  const float e = maskNum() == 6 ? 0.47f : 0.45f;
  // The position is remembered here, while the scale is later taken from the saved properties.
  const Vec2 position = maskPicture->getPosition();
  // The stickers' delete marks must not appear in the picture; they are shown again at the end, on
  // success and on failure.
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(false);
  const engine::Size size = maskPicture->getContentSize();
  // For mask 1 and a picture of 400 by 300 the texture is 400 * 0.65 * 0.8 = 208 by 156. Mask 6
  // uses 0.9 and gets 234 by 175, the 175.5 being cut to a whole number.
  const float width = size.width * 0.65f * f;
  const float height = size.height * 0.65f * f;
  saveRender =
      engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                                    engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DEPTH24_STENCIL8);
  // The size check protects the divisions below, which would fail for an empty picture.
  if (saveRender && size.width > 0 && size.height > 0) {
    if (engine::Texture2D* texture = saveRender->getTexture()) texture->setAntiAliasTexParameters();
    saveRender->setAnchorPoint(Vec2(0.5f, 0.5f));
    Node* parent = maskPicture->getParent();
    parent->addChild(saveRender, topZOrder(parent) + 1);
    // The texture joins the scene but stays hidden, so the player does not see a second mask.
    saveRender->setVisible(false);
    // Dividing by the content size makes the drawn mask the same size whatever the file measures:
    // for masks 1 to 5 it is 0.8 * 252 = 201.6 by 0.8 * 184 = 147.2.
    maskPicture->setScaleX(f * 252 / size.width);
    maskPicture->setScaleY(f * 184 / size.height);
    // Centred across the texture but slightly below the middle: with a height of 156, y is 0.45 *
    // 156 = 70.2.
    maskPicture->setPosition(Vec2(0.5f * width, e * height));
    // Cleared to zero alpha, so everything around the mask stays transparent.
    saveRender->beginWithClear(0, 0, 0, 0);
    engine::Renderer::getInstance()->visit(maskPicture);
    saveRender->end();
    // Comes before the mask is put back and before the file is written, so the drawing is carried
    // out while the temporary place and scale still apply.
    engine::RenderTexture::renderNow();
    maskPicture->setPosition(position);
    maskPicture->setScaleX(maskPicture->getSavedScaleX());
    maskPicture->setScaleY(maskPicture->getSavedScaleY());
    if (!saveRender->saveToFile(kSaveFile, true))
      vhlog::warn("%s: %s %s", "P006::saveMaskRender", "could not write", kSaveFile);
  } else {
    vhlog::warn("%s: %s", "P006::saveMaskRender", "no render texture: nothing saved");
  }
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(true);
}

// ---------------------------------------------------------------- photos

void P006::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  for (Node* node : {static_cast<Node*>(colorPicker), static_cast<Node*>(patternPicker), static_cast<Node*>(decoPicker),
                     starBar, static_cast<Node*>(progressBar)})
    if (node) node->setVisible(false);
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(false);
  if (cleanTool) {
    cleanTool->setVisible(false);
    // A tool may be held during the photo, so the copy under the finger is hidden as well.
    if (Node* copy = dragCopyOf(cleanTool)) copy->setVisible(false);
  }
  // A chosen pattern gives the pen a picture such as "pattern_pen/005.png", which does not contain
  // "pen.png", so it is hidden. A pen whose file name does contain it is left alone.
  if (stage == 2 && patternPen && patternPen->getSpriteFileName().find("pen.png") == std::string::npos) {
    patternPen->setVisible(false);
    if (Node* copy = dragCopyOf(patternPen)) copy->setVisible(false);
  }
}

// Mirrors onSnapshotBefore(), and the two must be changed together: a node hidden there but not
// shown here would stay invisible.
void P006::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  for (Node* node : {static_cast<Node*>(colorPicker), static_cast<Node*>(patternPicker), static_cast<Node*>(decoPicker),
                     starBar, static_cast<Node*>(progressBar)})
    if (node) node->setVisible(true);
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(true);
  if (cleanTool) {
    cleanTool->setVisible(true);
    if (Node* copy = dragCopyOf(cleanTool)) copy->setVisible(true);
  }
  // The same test as before the photo. It matters more here: a pen still hidden because no pattern
  // was chosen must not be shown, or onClickTouchBegin() would take it as ready to paint.
  if (stage == 2 && patternPen && patternPen->getSpriteFileName().find("pen.png") == std::string::npos) {
    patternPen->setVisible(true);
    if (Node* copy = dragCopyOf(patternPen)) copy->setVisible(true);
  }
}
