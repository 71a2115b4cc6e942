// The barbecue's plating: its registration, the plate with the skewers
// (handed on or the layout's own), the sticker layer and the picker, the
// three tools and the saved dish.
#include "game/cooking/P007Barbecue003.h"

#include <algorithm>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/BarbecueSupport.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P007.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;
using Support = BarbecueSupport;

namespace {

// The table's length is written out as 3 in nextDecoParticle, so adding or dropping a file means
// changing both moduli there.
constexpr const char* kDecoParticles[] = {"particles/deco002.plist", "particles/deco003.plist",
                                          "particles/deco004.plist"};

// Built during static initialisation. The number has to match getGameNumber, which also returns
// P016.
const PLoader s_loader(GameNumber::P016, &P007Barbecue003::createSceneNode, &P007Barbecue003::asyncLoadSceneResource);

int indexOf(VHSprite* item) { return static_cast<int>(item->getUserTag() + 0.1f); }

}  // namespace

engine::Node* P007Barbecue003::createSceneNode(void* userData) {
  return PBase::createSceneNode<P007Barbecue003>(userData);
}

void P007Barbecue003::asyncLoadSceneResource() {
  // Preloads the same layout that init reads, so the two must keep naming one file.
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P007Barbecue003::P007Barbecue003() = default;

P007Barbecue003::~P007Barbecue003() = default;

// ---------------------------------------------------------------- building

bool P007Barbecue003::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  // From here on the code uses sceneJson unchecked, so init has to fail when the layout did not
  // load.
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P007Barbecue003::init", "no layout", kLayoutFile);
    return false;
  }
  initAllTool();
  return true;
}

// The order matters: the sticker layer is built on m_plate, so initPlate has to run before
// initDecoLayer. Two stars start lit, and changeTool lights the third.
void P007Barbecue003::initAllTool() {
  starBar = StarBar::create(this, 1);
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  if (m_progressBar) m_progressBar->lightToStar(2, false, false);
  initPlate();
  initStickS();
  initJam();
  initDecoLayer();
  initDecoScrollDouble();
}

void P007Barbecue003::initPlate() {
  m_plate = sceneJson->getSubSprite("plate");
  if (!m_plate) Support::logMissing("initPlate", "plate");
}

void P007Barbecue003::initStickS() {
  // The skewers handed on count only as a full set: with 2 in the list the flag is false for all
  // three places, with 3 it is true for all. Layout names start at stick001 while the index passed
  // starts at 0. A place that yields no node is skipped, so m_sticks can be shorter than
  // kStickCount.
  const size_t handedOn = P007::m_staticStickV.size();
  for (int k = 1; k <= kStickCount; ++k) {
    engine::Node* stick = Support::placeStick(sceneJson, Support::numbered("stick%03d", k), k - 1,
                                              handedOn >= static_cast<size_t>(kStickCount), kFoodFormat);
    if (stick) m_sticks.emplace_back(stick);
  }
}

void P007Barbecue003::initJam() {
  // Only the position of this node is used, as the place where jam lands, so it stays hidden
  // throughout.
  m_jam = sceneJson->getSubNode("jam");
  if (m_jam)
    m_jam->setVisible(false);
  else
    Support::logMissing("initJam", "jam");
}

void P007Barbecue003::initDecoLayer() {
  // Without a plate m_decoLayer stays null, which is why each later use of it tests for null
  // first.
  if (!m_plate) return;
  m_decoLayer = DecorationLayer::create(m_plate, true, false);
  if (!m_decoLayer) return;
  m_decoLayer->swingPeriod = kWobbleSeconds;
  m_decoLayer->enableTolerance = kMaskTolerance;
  m_decoLayer->setMaxDecorations(kJamLimit, kJamDecorations);
  // The layer goes one above the plate's highest child: orders 0, 3 and 5 give 6. Starting from 0
  // means children with only negative orders still give 1.
  int z = 0;
  for (engine::Node* child : m_plate->getChildren()) z = std::max(z, child->getLocalZOrder());
  KXUtils::reorderNodeToOtherParent(m_decoLayer, m_plate, z + 1);
}

void P007Barbecue003::initDecoScrollDouble() {
  m_picker = ScrollDoubleLayer::create(kDirectionRight, this);
  if (!m_picker) return;
  m_picker->initCategoryIcons(3, 30, kJamCategory, kDecoCategory, kPlateCategory);
  // Clicks and drags both end in changeTool. What tells them apart later is the item's user data,
  // which is null for a click.
  m_picker->onItemClicked = [this](engine::Node* item, VHTouchEvent* event) { onItemClickEnd(item, event); };
  m_picker->onItemDragEnded = [this](engine::Node* item, VHTouchEvent* event) { onItemDragEnd(item, event); };
}

// ---------------------------------------------------------------- the flow

void P007Barbecue003::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] { startGame(); })));
}

void P007Barbecue003::onExit() {
  PBase::onExit();
  // Empties only the shared list. This scene's m_sticks holds its own references, so its skewers
  // outlive the call.
  P007::releaseStaticSticks();
}

void P007Barbecue003::startGame() {
  if (m_picker) m_picker->show(true, 1.0f);
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, 0.5f);
  if (m_progressBar) m_progressBar->show(true, 1.0f, false);
}

void P007Barbecue003::showNextButton() { showCommonButton(nextButton, 0, kButtonFadeIn); }

void P007Barbecue003::nextButtonClicked(engine::Node*, VHTouchEvent*) {
  Common::sound.play("Common:button");
  endGame();
}

// ---------------------------------------------------------------- the picker

void P007Barbecue003::onItemClickEnd(engine::Node* item, VHTouchEvent*) {
  // An item that is not a VHSprite casts to null, which changeTool ignores.
  changeTool(dynamic_cast<VHSprite*>(item));
  KXTipHelper::stopFingerDragTip(this);
}

void P007Barbecue003::onItemDragEnd(engine::Node* item, VHTouchEvent*) { changeTool(dynamic_cast<VHSprite*>(item)); }

engine::Node* P007Barbecue003::dragCopyOf(VHSprite* item) { return static_cast<engine::Node*>(item->getUserData()); }

Vec2 P007Barbecue003::scenePlaceOf(engine::Node* node) const {
  // Distances are measured between points converted here, so kReach is in the scene's units
  // whatever parents the two nodes have.
  return convertToNodeSpace(Support::worldPositionOf(node));
}

// Stickers and jam share one turn counter: a jam followed by a sticker shows deco002 and then
// deco003, and the fourth use starts again at deco002.
const char* P007Barbecue003::nextDecoParticle() {
  const char* file = kDecoParticles[m_particleTurn % 3];
  m_particleTurn = (m_particleTurn + 1) % 3;
  return file;
}

void P007Barbecue003::playBubbleAt(engine::Node* node, const char* file) {
  VHUtils::playParticle(file, this, kParticleZOrder, true, false, scenePlaceOf(node), 1.0f, 0);
}

void P007Barbecue003::resume(VHSprite* item) {
  if (m_picker) m_picker->resumeScroll(item);
}

// Common end of clicks and drags: counts the use, then hands the item to the handler of its
// category. An item of any other category is counted but changes nothing.
void P007Barbecue003::changeTool(VHSprite* item) {
  if (!item) return;
  // The count goes up before anything is accepted, so refused drops and removals count too.
  // Testing for equality lights the star once, at the tenth use, and not again at the eleventh.
  if (++m_useCount == kUsesForStar && m_progressBar) m_progressBar->lightStar(true, true);
  // Tag 0 does not bring the next button; for jam and stickers, a click on it removes the latest
  // one.
  if (item->getUserTag() > 0.1f) showNextButton();
  const std::string& category = item->getUserString();
  if (category == kDecoCategory)
    changeDeco(item);
  else if (category == kJamCategory)
    changeJam(item);
  else if (category == kPlateCategory)
    changePlate(item);
}

void P007Barbecue003::changeDeco(VHSprite* item) {
  engine::Node* copy = dragCopyOf(item);
  if (!m_decoLayer) {
    resume(item);
    return;
  }
  // Only a dragged sticker is tested against the permitted area. A refused copy glides back for
  // 0.3 s and the picker resumes only after that, so the callback holds references that keep the
  // item and the picker alive until it runs.
  if (copy && !m_decoLayer->isAddDecorationEnable(Support::worldPositionOf(copy))) {
    engine::RefPtr<VHSprite> held(item);
    engine::RefPtr<ScrollDoubleLayer> picker(m_picker);
    KXActionHelper::restoreNodeToSavedProperty(copy, kRefusedSeconds, [held, picker] {
      if (picker) picker->resumeScroll(held.get());
    });
    return;
  }
  const int n = indexOf(item);
  if (!copy && n == 0) {
    m_decoLayer->deleteLatestDecoration(nullptr);
    return;
  }
  // A click has no drop point, so the layer is given (-1000, -1000) instead. Tag 7 selects
  // deco/007.png.
  const Vec2 place = copy ? Support::worldPositionOf(copy) : Vec2(-1000, -1000);
  engine::Node* sticker = m_decoLayer->addDecoration(Support::numbered(kDecoFormat, n), place, true, nullptr, true);
  if (sticker) {
    if (VHBase* mixin = VHBase::convertToVHBase(sticker)) mixin->setRotateAble(false, false);
    if (engine::ParticleSystemQuad* particle =
            KXUtils::playParticle(nextDecoParticle(), sceneJson, kDecoParticleZOrder)) {
      // A position is read in the space of the node's parent, so the sticker's world position is
      // converted into the particle's parent, not into the scene.
      engine::Node* parent = particle->getParent();
      particle->setPosition(parent->convertToNodeSpace(Support::worldPositionOf(sticker)));
    }
  }
  resume(item);
}

void P007Barbecue003::changeJam(VHSprite* item) {
  engine::Node* copy = dragCopyOf(item);
  const int n = indexOf(item);
  // Removal comes before the check for the jam spot, so it works without one. Naming the jam group
  // leaves the stickers out of it.
  if (!copy && n == 0) {
    if (m_decoLayer) m_decoLayer->deleteLatestDecoration(kJamDecorations);
    return;
  }
  // A drag has to end less than 300 units from the spot: 299 is accepted, 300 is not. A click has
  // no copy and skips the test.
  if (!m_jam || !m_decoLayer || (copy && scenePlaceOf(copy).distance(scenePlaceOf(m_jam)) >= kReach)) {
    resume(item);
    return;
  }
  // Jam lands on the spot itself, not where the finger let go. Its group is the one limited to
  // kJamLimit in initDecoLayer.
  m_decoLayer->addDecoration(Support::numbered(kJamFormat, n), Support::worldPositionOf(m_jam), true, kJamDecorations,
                             true);
  playBubbleAt(m_jam, nextDecoParticle());
  resume(item);
}

// Unlike jam and stickers, tag 0 is not a removal here: it loads plate/000.png like any other
// picture.
void P007Barbecue003::changePlate(VHSprite* item) {
  engine::Node* copy = dragCopyOf(item);
  if (!m_plate || (copy && scenePlaceOf(copy).distance(scenePlaceOf(m_plate)) >= kReach)) {
    resume(item);
    return;
  }
  const std::string picture = Support::numbered(kPlateFormat, indexOf(item));
  if (m_plate->initWithFile(picture.c_str(), true)) {
    // The permitted area is taken from the plate again because its picture has just changed;
    // otherwise stickers would be tested against the earlier one.
    if (m_decoLayer) m_decoLayer->setAddDecorationEnableArea(m_plate);
    Common::sound.play("Common:014");
    playBubbleAt(m_plate, "particles/bubble.plist");
  } else {
    vhlog::warn("%s: %s %s", "changePlate", "no picture", picture.c_str());
  }
  resume(item);
}

// ---------------------------------------------------------------- the end

void P007Barbecue003::endGame() {
  setEnabled(false, true);
  // The score is read before the scene changes, with 2 stars standing in when there is no progress
  // bar.
  CommonEat::setFromScene(GameNumber::P007, m_progressBar ? m_progressBar->getStarNum() : 2, -1);
  saveStickRender();
  KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder);
  Common::sound.play("Common:015");
  // The callback captures nothing, so it does not depend on this scene's members when it opens the
  // next one.
  runAction(Sequence::create(DelayTime::create(3.0f),
                             CallFunc::create([] { Loading::gotoScene(GameNumber::P025, nullptr); })));
}

// The texture stays in the tree, invisible, for the rest of the scene: an
// engine that writes the file while it next renders still has it then.
void P007Barbecue003::saveStickRender() {
  if (!m_plate) return;
  // The dish is drawn at half size. A 600 by 400 plate gives a 300 by 200 texture, and a side
  // shorter than 2 units rounds down to 0, which is caught before a texture is created.
  const engine::Size size = m_plate->getContentSize();
  const int width = static_cast<int>(size.width * 0.5f);
  const int height = static_cast<int>(size.height * 0.5f);
  engine::RenderTexture* render = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
  if (!render) {
    vhlog::warn("%s: %s", "saveStickRender", "the dish cannot be drawn");
    return;
  }
  // The plate itself is moved and shrunk for the drawing, so its place is saved first and put back
  // below. For the 600 by 400 plate the position is (150, 100), the middle of the texture.
  // Restoring before the visit would draw it at its scene position and full scale.
  m_plate->saveCurrentProperties();
  m_plate->setPosition(Vec2(size.width / 4, size.height / 4));
  m_plate->setScale(0.5f);
  // Clearing to zero alpha leaves everything around the dish transparent in the picture.
  render->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(m_plate);
  render->end();
  if (render->getSprite() && render->getSprite()->getTexture())
    render->getSprite()->getTexture()->setAntiAliasTexParameters();
  engine::RenderTexture::renderNow();
  if (!render->saveToFile(kDishFile, true)) vhlog::warn("%s: %s %s", "saveStickRender", "could not save", kDishFile);
  m_plate->setPosition(m_plate->getSavedPosition());
  // The two scales are restored separately, so a plate with unequal scales keeps its shape.
  m_plate->setScaleX(m_plate->getSavedScaleX());
  m_plate->setScaleY(m_plate->getSavedScaleY());
  render->setVisible(false);
  if (engine::Node* parent = m_plate->getParent()) parent->addChild(render);
  // A repeated save takes the earlier texture out of the tree, so only the latest one stays there.
  if (m_dishRender && m_dishRender->getParent()) m_dishRender->removeFromParent();
  m_dishRender = render;
}

void P007Barbecue003::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  // Hides the controls so that the picture shows the dish without them. Whatever is hidden here
  // has to be shown again in onSnapshotClosed, so the two lists must be changed together.
  if (m_progressBar) m_progressBar->setVisible(false);
  if (starBar) starBar->setVisible(false);
  if (m_picker) m_picker->setVisible(false);
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(false);
}

void P007Barbecue003::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_progressBar) m_progressBar->setVisible(true);
  if (starBar) starBar->setVisible(true);
  if (m_picker) m_picker->setVisible(true);
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(true);
}
