// The parade float: its registration, building, entry, the item bar's
// dispatch, the stars, the end and the photos.
#include "game/dressup/P005.h"

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"
#include "game/common/ParticleLayer.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarBar.h"
#include "game/common/StarProgressBar.h"
#include "game/common/VScrollLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kButtonDelay = 0.5f;
constexpr float kStarBarDelay = 0.5f;
// Bars and buttons arrive between 0.5 and 1 second after the dialogue, and the scroll demo starts
// at 1.7, when the item bar's own delay has passed.
constexpr float kBarDelay = 1.0f;
constexpr float kScrollDemoDelay = 1.7f;
constexpr float kDragTipOffset = 60;
constexpr float kDragTipAfterDemo = 2.5f;
constexpr float kDragTipSlide = 1.3f;
constexpr float kDragTipPause = 5;
constexpr float kVoiceDelay = 2.0f;

// Constructing this object hands the registry the factory and the preloader, so it has to be a
// namespace-scope static that exists before any scene is asked for.
const PLoader s_loader(GameNumber::P005, &P005::createSceneNode, &P005::asyncLoadSceneResource);

// The content size ignores scaling, hence the factor: a sprite 120 wide at scale 0.5 gives 30.
float scaledHalfWidth(const Node* node) { return node->getContentSize().width * node->getScaleX() / 2; }

// A node's position is in its parent's space, so the parent does the conversion. A node without a
// parent has its own x taken as the world x.
float worldX(const Node* node) {
  const Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()).x : node->getPositionX();
}

}  // namespace

P005* P005::s_replyTarget = nullptr;

engine::Node* P005::createSceneNode(void* userData) { return PBase::createSceneNode<P005>(userData); }

void P005::asyncLoadSceneResource() {
  PBase::preloadStarDialogResource();
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P005::P005() = default;

P005::~P005() {
  // Clears the pointer only if it is still this scene's. A newer scene may have set itself as
  // target before this one is destroyed, and must keep its replies.
  if (s_replyTarget == this) s_replyTarget = nullptr;
}

bool P005::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P005::init", "no layout", kLayoutFile);
    return false;
  }
  // Set only after the layout has loaded, so a scene whose init failed at an earlier step is never
  // the target.
  s_replyTarget = this;
  initAllTool();
  return true;
}

// The order matters: the background, float and sticker layer are set up before readSceneData puts
// the stored picture back. A missing background is logged and the scene goes on without it.
void P005::initAllTool() {
  progressBar = StarProgressBar::create(this, kDirectionLeft);
  starBar = StarBar::create(this, 1);
  background = sceneJson->getSubSprite(kBgKey);
  if (!background) vhlog::warn("%s: %s", "P005::initAllTool", "the layout has no bg");
  initBasic();
  initDecoLayer();

  scrollMenu = ScrollDoubleLayer::create(kDirectionRight, this);
  if (scrollMenu) {
    scrollMenu->initCategoryIcons({kCategoryBg, kCategoryBasic, kCategoryNpc, kCategoryLittleDeco, kCategoryBigDeco},
                                  0);
    // The four handlers hold a bare `this`, so the menu must not call them once the scene is gone.
    scrollMenu->onItemClicked = [this](Node* node, VHTouchEvent* event) { onItemClickEnd(node, event); };
    scrollMenu->onItemDragOut = [this](Node* node, VHTouchEvent* event) { setItemTouchBegin(node, event); };
    scrollMenu->onItemDragEnded = [this](Node* node, VHTouchEvent* event) { onItemDragEnd(node, event); };
    scrollMenu->onCategoryClicked = [this](Node* node, VHTouchEvent* event) { onCateClickCallback(node, event); };
  }
  initDialogs();
  readSceneData();

  particleLayer = ParticleLayer::create(GameNumber::P005);
  if (particleLayer) {
    addChild(particleLayer);
    // The right limit is the camera button's left edge: centre 900 and half width 40 give 860.
    // Without that button the whole window width is used.
    spreadParticleButtons(cameraButton ? worldX(cameraButton) - scaledHalfWidth(cameraButton) : winSize.width, true);
  }
}

void P005::initDialogs() {
  if (VHLayerJson* frame = initJson(kFrameLayoutFile)) {
    photoDialog = QBModalDialog::create(frame, false);
    if (photoDialog) {
      addChild(photoDialog, kPhotoDialogZOrder);
      for (const char* key : {"cancel", "taketogether", "load"}) {
        VHSprite* button = frame->getSubSprite(key);
        // A missing button is logged and skipped, and the others still get their handlers.
        if (!button) {
          vhlog::warn("%s: %s %s", "P005::initDialogs", "the photo dialog lacks", key);
          continue;
        }
        // Each handler owns a copy of its key, and photoDialogClicked tells the buttons apart by
        // that string.
        const std::string name = key;
        button->setOnClick([this, name](Node*, VHTouchEvent*) { photoDialogClicked(name); });
      }
    }
  }
  if (VHLayerJson* crowd = initJson(kCrowdLayoutFile)) {
    crowd->setAnchorPoint(Vec2(0.5f, 0.5f));
    crowd->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
    crowdDialog = QBModalDialog::create(crowd, false);
    if (crowdDialog) {
      addChild(crowdDialog, kCrowdZOrder);
      if (VHSprite* cancel = crowd->getSubSprite("cancel")) {
        // A local copy lets the handler capture the dialog alone, without going through the scene.
        QBModalDialog* dialog = crowdDialog;
        cancel->setOnClick([dialog](Node*, VHTouchEvent*) {
          dialog->close(-1);
          Common::sound.play("Common:close");
        });
      }
    }
  }
}

// ---------------------------------------------------------------- entry

void P005::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  // The controls wait for the dialogue: onDialogueEnded, run as its callback, brings them in.
  showNpcTalking([this] { onDialogueEnded(); });
}

void P005::onDialogueEnded() {
  showCommonButton(homeButton, kButtonDelay, kButtonFromTopSpinning);
  showCommonButton(cameraButton, kButtonDelay, kButtonFromTopSpinning);
  // starBar is held as a plain node, so the cast is needed to reach show; it gives null for a
  // missing bar or another type.
  if (auto* bar = dynamic_cast<StarBar*>(starBar)) bar->show(true, kStarBarDelay);
  if (progressBar) progressBar->show(true, kBarDelay, false);
  if (particleLayer) particleLayer->show();
  // Without the item bar there is nothing to demonstrate, so the demo, the finger tip and the
  // voice are all skipped.
  if (!scrollMenu) return;
  scrollMenu->show(true, kBarDelay);
  const float demoEnd =
      KXActionHelper::playScrollBarDemoAction(scrollMenu->getCategoryList(), kScrollDemoDelay, "parade_scroll");
  // The bar and the background may have different parents, so both points go through world space
  // and then into this scene's space for the tip.
  const Vec2 barWorld = scrollMenu->getParent()->convertToWorldSpace(scrollMenu->getPosition());
  if (background) {
    const Vec2 target = background->getParent()->convertToWorldSpace(background->getPosition());
    // The finger slides from 60 units left of the bar's position to the background. It starts 2.5
    // seconds after the demo's end, so a demo ending at 3.0 puts it at 5.5.
    KXTipHelper::playFingerDragTip(this, convertToNodeSpace(barWorld - Vec2(kDragTipOffset, 0)),
                                   convertToNodeSpace(target), demoEnd + kDragTipAfterDemo, static_cast<unsigned>(-2),
                                   nullptr, kDragTipSlide, kDragTipPause);
  }
  KXUtils::playVoice("P005:008", kVoiceDelay, 0);
}

void P005::onExit() { PBase::onExit(); }

// ---------------------------------------------------------------- the item bar

void P005::onItemClickEnd(Node* node, VHTouchEvent*) { changeTool(dynamic_cast<VHSprite*>(node)); }

void P005::onItemDragEnd(Node* node, VHTouchEvent*) {
  // Holds a reference across changeTool, since the node is still needed afterwards to resume the
  // scrolling.
  engine::RefPtr<Node> keep(node);
  changeTool(dynamic_cast<VHSprite*>(node));
  if (scrollMenu) scrollMenu->resumeScroll(node);
}

void P005::setItemTouchBegin(Node* node, VHTouchEvent*) {
  VHBase* icon = VHBase::convertToVHBase(node);
  // Only the background category's item 1, the photo, gets past this line; other items keep their
  // drag copy visible.
  if (!icon || icon->getUserString() != kCategoryBg || static_cast<int>(icon->getUserTag()) != kPhotoItem) return;
  // The photo item opens a dialog: it is not seen dragged.
  if (Node* copy = static_cast<Node*>(node->getUserData())) copy->setVisible(false);
}

void P005::onCateClickCallback(Node* node, VHTouchEvent*) {
  KXTipHelper::stopFingerDragTip(this);
  if (scrollMenu) scrollMenu->clickedCategory(dynamic_cast<VHSprite*>(node));
}

// Shared by taps and drops. The icon's user string names the category and its tag the item; a node
// that is not a sprite arrives as null and is ignored. A background choice is not counted towards
// the stars here.
void P005::changeTool(VHSprite* icon) {
  if (!icon) return;
  const std::string category = icon->getUserString();
  const int tag = static_cast<int>(icon->getUserTag());
  if (category == kCategoryBg) {
    changeBg(icon);
  } else if (category == kCategoryBasic) {
    changeBasic(icon);
    changeProgressBar(kCategoryBasic);
  } else if (category == kCategoryNpc) {
    changeNpc(icon);
    changeProgressBar(kCategoryNpc);
  } else if (category == kCategoryLittleDeco || category == kCategoryBigDeco) {
    const bool large = category == kCategoryBigDeco;
    changDeco(icon, large);
    // An item tagged 0 still goes to changDeco but does not count as a used category.
    if (tag != 0) changeProgressBar(category);
  }
}

// ---------------------------------------------------------------- stars and next

void P005::changeProgressBar(const std::string& category) {
  bool known = false;
  for (const std::string& used : usedCategories) known = known || used == category;
  if (!known) usedCategories.push_back(category);
  const int n = static_cast<int>(usedCategories.size());
  const int lit = progressBar ? progressBar->getStarNum() : 0;
  if (progressBar && ((n == 1 && lit != 1) || (n == 3 && lit != 2) || (n == 4 && lit != 3)))
    progressBar->lightStar(true, true);
  showNextButton();
}

void P005::showNextButton() {
  VHBase* next = VHBase::convertToVHBase(nextButton);
  // changeProgressBar calls this on every use, so a button already marked visible is left alone
  // and does not fade in again.
  if (!next || next->getUserString() == kButtonVisible) return;
  showCommonButton(nextButton, 0, kButtonFadeIn);
  // Makes room for the next button by moving the limit one and a half camera-button widths left of
  // that button's centre: centre 900 and half width 40 give 780, where initAllTool had 860.
  if (cameraButton) spreadParticleButtons(worldX(cameraButton) - 1.5f * 2 * scaledHalfWidth(cameraButton), true);
}

// Only x carries meaning; spreadParticleButtons ignores y. Without a home button the visible
// area's origin stands in.
Vec2 P005::homeRightEdge() const {
  if (!homeButton) return Common::getVisibleOrigin();
  return Vec2(worldX(homeButton) + scaledHalfWidth(homeButton), 0);
}

void P005::spreadParticleButtons(float rightX, bool animated) {
  if (!particleLayer) return;
  // The left limit keeps a gap of 170 from the home button: a right edge at 100 starts the row at
  // 270.
  particleLayer->resetParticleButtonsPosition(homeRightEdge().x + kParticleGap, rightX, animated);
}

// ---------------------------------------------------------------- the end and photos

void P005::nextButtonClicked(Node*, VHTouchEvent*) {
  // The picture is stored before the star dialog opens, so it is kept whatever the player picks
  // there.
  saveSceneData();
  Common::sound.play("Common:button");
  KXUtils::playVoice("P005:006", 0, 0);
  showStarDialog(progressBar ? progressBar->getStarNum() : 0, 0);
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(false);
}

// Each node hidden here is shown again in onSnapshotClosed, so the two lists must be changed
// together. The stickers stay in the photo, without their delete controls.
void P005::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (starBar) starBar->setVisible(false);
  if (progressBar) progressBar->setVisible(false);
  if (scrollMenu) scrollMenu->setVisible(false);
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(false);
  if (particleLayer) particleLayer->setParticleButtonsVisible(false);
}

// Shows everything without recalling its earlier state, so a bar hidden for some other reason
// before the photo would come back too.
void P005::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (starBar) starBar->setVisible(true);
  if (progressBar) progressBar->setVisible(true);
  if (scrollMenu) scrollMenu->setVisible(true);
  if (decoLayer) decoLayer->setDecorationsDeletingIsVisible(true);
  if (particleLayer) particleLayer->setParticleButtonsVisible(true);
}
