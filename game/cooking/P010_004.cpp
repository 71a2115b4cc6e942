// The panini's last step: its registration, set-up, the decorations, the
// third star, the picture and the hand-over to the feeding scene.
#include "game/cooking/P010_004.h"
#include "bridge/VHLog.h"
#include "engine/ProcessState.h"

#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/FileUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/PaniniKit.h"

using engine::Vec2;
using panini::worldOf;

namespace {

// Passed as both coordinates to ask for a random spot; it lies below the -999 limit, so a real
// drop point on the screen is not mistaken for it.
constexpr float kRandomSpot = -1000;

const PLoader s_loader(GameNumber::P021, &P010_004::createSceneNode, &P010_004::asyncLoadSceneResource);

}  // namespace

int P010_004::s_particleCount = 0;
bool P010_004::s_voicePlayed = false;

namespace {
// Resets the same two values as resetRunValues; a new run-long value has to be added in both
// places.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P010_004", [] {
  P010_004::s_particleCount = 0;
  P010_004::s_voicePlayed = false;
});
}  // namespace

void P010_004::resetRunValues() {
  s_particleCount = 0;
  s_voicePlayed = false;
}

engine::Node* P010_004::createSceneNode(void* userData) { return PBase::createSceneNode<P010_004>(userData); }

void P010_004::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P010_004::P010_004() = default;

P010_004::~P010_004() = default;

std::string P010_004::decorationPicture(int n) {
  char name[64];
  // The number is padded to three digits, so n = 7 gives "007.png" in the deco folder.
  std::snprintf(name, sizeof name, "game/03_minigame/p010/deco/%03d.png", n);
  return name;
}

int P010_004::itemNumber(engine::Node* icon) {
  // The tag is a float, so 0.1 is added before truncating: a 3 stored as 2.9999998 still yields 3.
  // A node that is not a VHBase yields 0, the same number as the bar's delete item.
  VHBase* base = VHBase::convertToVHBase(icon);
  return base ? static_cast<int>(base->getUserTag() + 0.1f) : 0;
}

// ---------------------------------------------------------------- set-up

bool P010_004::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P010_004::init", "no layout", kLayoutFile);
    return false;
  }
  initCookieScroll();
  starBar = StarBar::create(this, 1);
  m_starBar = StarProgressBar::create(this, kDirectionLeft);
  if (m_starBar) m_starBar->lightToStar(2, false, false);
  return true;
}

void P010_004::initCookieScroll() {
  m_panini = sceneJson->getSubLayer("cookedlayer");
  if (!m_panini) {
    vhlog::error("%s: %s", "P010_004::initCookieScroll", "no \"cookedlayer\"");
    return;
  }
  // The decoration layer is moved into the panini, above its last child, so decorations are drawn
  // over the bread and are included when saveCookieRender visits the panini.
  m_decos = DecorationLayer::create(m_panini, false, false);
  if (m_decos) {
    m_decos->setMaxDecorations(kMaxDecorations, nullptr);
    KXUtils::reorderNodeToOtherParent(m_decos, m_panini, panini::aboveLastChild(m_panini));
  }
  m_bar = ScrollLayer::create(kDirectionRight, kCategory, this);
  if (!m_bar) return;
  m_bar->onItemClicked = [this](engine::Node* icon, VHTouchEvent* event) { onDecoClickEnd(icon, event); };
  m_bar->onItemDragEnded = [this](engine::Node* icon, VHTouchEvent* event) { onDecoDragEnd(icon, event); };
  // The bar stays hidden until onEnterTransitionDidFinish shows it together with its drag tip.
  m_bar->hide(false, true, 0);
}

void P010_004::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (auto* counter = dynamic_cast<StarBar*>(starBar)) counter->show(true, 0.5f);
  if (m_starBar) m_starBar->show(true, 1.0f, false);
  engine::Node* cooked = sceneJson->getSubNode("cooked");
  if (m_bar) m_bar->showWithDragTip(kDragTipKey, cooked ? worldOf(cooked) : Vec2(), 0.5f);
}

void P010_004::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  // The star displays, the item bar and the decorations' delete marks are kept out of the
  // snapshot; onSnapshotClosed shows the same set again, so both lists must match.
  for (engine::Node* node : {starBar, static_cast<engine::Node*>(m_starBar), static_cast<engine::Node*>(m_bar)})
    if (node) node->setVisible(false);
  if (m_decos) m_decos->setDecorationsDeletingIsVisible(false);
}

void P010_004::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  for (engine::Node* node : {starBar, static_cast<engine::Node*>(m_starBar), static_cast<engine::Node*>(m_bar)})
    if (node) node->setVisible(true);
  if (m_decos) m_decos->setDecorationsDeletingIsVisible(true);
}

// ---------------------------------------------------------------- decorating

void P010_004::addDecorationAt(int n, const Vec2& world) {
  if (!m_decos) return;
  if (!m_decos->addDecoration(decorationPicture(n), world, true, nullptr, true)) return;
  VHLayer* container = m_decos->getDecosLayer();
  if (!container || container->getChildren().empty()) return;
  char particle[40];
  // The count cycles through the particle files: 0 to 5 give deco001 to deco006, and 6 starts
  // again at deco001. It advances only after a decoration was really added.
  std::snprintf(particle, sizeof particle, "particles/deco%03d.plist", 1 + s_particleCount % kParticleKinds);
  // The new decoration is the container's last child. Its position is read from there, not from
  // the argument, because a random spot is known only after the add.
  panini::particleAt(particle, sceneJson, kEffectZOrder, worldOf(container->getChildren().back()));
  ++s_particleCount;
}

void P010_004::firstDecorationVoice() {
  VHLayer* container = m_decos ? m_decos->getDecosLayer() : nullptr;
  // Runs after the add, so a size of 1 means the first decoration. The flag keeps the voice from
  // repeating when deletions bring the count back to 1 or the scene is visited again.
  if (!container || container->getChildren().size() != 1 || s_voicePlayed) return;
  KXUtils::playVoice("P010:008", 0, 0);
  s_voicePlayed = true;
}

void P010_004::onDecoClickEnd(engine::Node* icon, VHTouchEvent*) {
  const int n = itemNumber(icon);
  // Item 0 removes the latest decoration; other numbers add their picture at a random spot and
  // bring up the next button.
  if (n == 0) {
    if (m_decos) m_decos->deleteLatestDecoration(nullptr);
  } else {
    addDecorationAt(n, Vec2(kRandomSpot, kRandomSpot));
    showCommonButton(nextButton, 0, kButtonFadeIn);
  }
  addStars(icon);
  firstDecorationVoice();
}

void P010_004::onDecoDragEnd(engine::Node* icon, VHTouchEvent*) {
  // The icon's user data holds the copy being dragged; where that copy was dropped, not where the
  // icon sits, decides the spot.
  auto* copy = icon ? static_cast<engine::Node*>(icon->getUserData()) : nullptr;
  if (!copy || !m_bar) return;
  const Vec2 world = worldOf(copy);
  if (m_decos && m_decos->isAddDecorationEnable(world)) {
    addDecorationAt(itemNumber(icon), world);
    addStars(icon);
    showCommonButton(nextButton, 0, kButtonFadeIn);
    m_bar->resumeScroll(icon);
    firstDecorationVoice();
    return;
  }
  ScrollLayer* bar = m_bar;
  // The icon is held by reference until the copy has glided back, since the callback needs it 0.3
  // s later to resume scrolling.
  engine::RefPtr<engine::Node> keep(icon);
  KXActionHelper::restoreNodeToSavedProperty(copy, kDropBackSeconds, [bar, keep] { bar->resumeScroll(keep.get()); });
}

void P010_004::addStars(engine::Node* icon) {
  if (m_starThree || itemNumber(icon) == 0 || !m_decos || !m_decos->getDecosLayer()) return;
  // Called after the decoration was added, so the tenth one gives a size of 10 and passes.
  // m_starThree then keeps the star from being lit twice when decorations are deleted and added
  // again.
  if (static_cast<int>(m_decos->getDecosLayer()->getChildren().size()) < kStarThreeCount) return;
  if (m_starBar) m_starBar->lightStar(true, true);
  m_starThree = true;
}

// ---------------------------------------------------------------- the end

void P010_004::nextButtonClicked(engine::Node*, VHTouchEvent*) {
  // The button and the scene are disabled first, so a second tap cannot save the picture or
  // schedule the scene change again during the three-second wait.
  if (nextButton) nextButton->setEnabled(false, true);
  if (m_bar) m_bar->stopDragTip();
  setEnabled(false, true);
  KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder);
  Common::sound.play("Common:015");
  saveCookieRender();
  // The star count is read now and captured by value, so the delayed callback does not touch the
  // scene's members. Without a star bar it falls back to 2, the number this step starts with.
  const int stars = m_starBar ? m_starBar->getStarNum() : 2;
  panini::later(this, 3.0f, [stars] {
    CommonEat::setFromScene(GameNumber::P010, stars, -1);
    Loading::gotoScene(GameNumber::P025);
  });
  Common::sound.play("Common:button");
}

void P010_004::saveCookieRender() {
  if (!m_panini || !m_panini->getParent()) return;
  // Delete marks must not appear in the picture. Each exit after this point, including the one for
  // a failed texture, has to show them again.
  if (m_decos) m_decos->setDecorationsDeletingIsVisible(false);
  const engine::Size size = m_panini->getContentSize();
  // The target is 0.75 of the panini's size, while the panini is drawn at 0.5. A panini of 800 x
  // 400 gives a 600 x 300 picture with a 400 x 200 panini in it; the spare room leaves space for
  // decorations that reach past its edge.
  const int w = static_cast<int>(size.width * 0.5f * 1.5f);
  const int h = static_cast<int>(size.height * 0.5f * 1.5f);
  m_render = engine::RenderTexture::create(w, h, engine::Texture2D::PixelFormat::RGBA8888,
                                           engine::RenderTexture::DEPTH24_STENCIL8);
  if (!m_render) {
    vhlog::error("%s: %s", "P010_004::saveCookieRender", "no render texture");
    if (m_decos) m_decos->setDecorationsDeletingIsVisible(true);
    return;
  }
  if (m_render->getTexture()) m_render->getTexture()->setAntiAliasTexParameters();
  m_render->setContentSize(engine::Size(size.width * 0.75f, size.height * 0.75f));
  m_render->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_render->setVisible(false);
  engine::Node* parent = m_panini->getParent();
  parent->addChild(m_render, panini::aboveLastChild(parent));

  const engine::Size frame = m_render->getContentSize();
  // The panini itself is shrunk and moved to the middle of the target for drawing, then returned
  // to its saved position and scale. Those saved values must therefore describe its normal place
  // in the scene.
  m_panini->setScale(0.5f);
  m_panini->setPosition(Vec2(frame.width / 2, frame.height / 2));
  // Clearing to zero alpha keeps the area around the panini transparent in the saved picture.
  m_render->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(m_panini);
  m_render->end();
  // Visiting only queues draw commands, so they are carried out here, before the texture is
  // written to the file.
  engine::RenderTexture::renderNow();
  m_panini->setPosition(m_panini->getSavedPosition());
  m_panini->setScale(m_panini->getSavedScale());
  if (m_render->saveToFile(kPictureFile, true)) {
    // A picture of an earlier visit may still be cached under the same path.
    engine::TextureCache::getInstance()->removeTextureForKey(engine::FileUtils::getInstance()->getWritablePath() +
                                                             kPictureFile);
  } else {
    vhlog::error("%s: %s %s", "P010_004::saveCookieRender", "could not write", kPictureFile);
  }
  if (m_decos) m_decos->setDecorationsDeletingIsVisible(true);
}
