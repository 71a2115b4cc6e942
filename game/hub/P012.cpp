// The link-link scene: its registration, initialiser, the board's pictures,
// the start up to play, taps, links, lines, removal, the clock and the end.
// The props and the award flights are in P012Props.cpp.
#include "game/hub/P012.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/VHCanvas.h"
#include "game/common/KXPen.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// Constructing this file-level object hands the loader the scene's factory and its preload step
// under GameNumber::P012. Nothing refers to s_loader by name, so it has to stay even though it
// looks idle.
const PLoader s_loader(GameNumber::P012, &P012::createSceneNode, &P012::asyncLoadSceneResource);

// The format must take exactly one int, because n is the only argument passed. A result longer
// than 95 characters is cut off, not overrun, and the returned string is a copy that outlives the
// local buffer.
std::string formatted(const char* format, int n) {
  char text[96];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void logProblem(const char* where, const char* what) { vhlog::warn("%s: %s", where, what); }

// A node's position in world space.
Vec2 worldPosition(const engine::Node* node) {
  // A null node gives the origin. A node without a parent has no outer space to convert from, so
  // its own position counts as the world position.
  if (!node) return Vec2();
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The world edges of a sprite: its corners (0, 0), (w, 0) and (0, h).
struct Edges {
  float left, right, bottom, top;
};

// Only the x of the right corner and the y of the top corner are kept, so the result describes the
// box properly only while the node is neither rotated nor flipped. Scaling is included, since the
// corners go through the node's world transform.
Edges edgesOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const Vec2 origin = node->convertToWorldSpace(Vec2(0, 0));
  const Vec2 right = node->convertToWorldSpace(Vec2(size.width, 0));
  const Vec2 top = node->convertToWorldSpace(Vec2(0, size.height));
  return Edges{origin.x, right.x, origin.y, top.y};
}

}  // namespace

engine::Node* P012::createSceneNode(void* userData) { return PBase::createSceneNode<P012>(userData); }

void P012::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P012::P012() = default;
P012::~P012() = default;

// ---------------------------------------------------------------- initialiser

bool P012::init() {
  // The layout must be loaded before the steps below, because they look up their nodes through
  // sceneJson. A missing layout is logged and tolerated: each step checks for null and init still
  // returns true.
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) logProblem("P012::init", "no layout game/json/p012_linklink.json: the board stays empty");
  initGameplayTipDialog();
  initGame();
  initLinesCanvas();
  initProps();
  initTimer();
  // The four winning effects rest hidden and stopped until deleteBlock finds the board empty,
  // shows them and restarts them. An effect that the layout lacks is skipped.
  for (int i = 1; i <= 4; ++i) {
    engine::ParticleSystemQuad* particles =
        sceneJson ? sceneJson->getSubParticle(formatted("win_particle_%i", i)) : nullptr;
    if (!particles) continue;
    particles->setVisible(false);
    particles->stopSystem();
  }
  return true;
}

// Moves the tips picture out of the layout into a modal dialog that showAllFoods opens later. When
// no dialog comes of it, m_tipDialog stays null and showAllFoods starts play directly.
void P012::initGameplayTipDialog() {
  VHSprite* tips = sceneJson ? sceneJson->getSubSprite("tips") : nullptr;
  if (!tips) {
    logProblem("P012::initGameplayTipDialog", "the layout has no tips: play starts without the tip");
    return;
  }
  const engine::Size size = getContentSize();
  const Vec2 centre(size.width / 2, size.height / 2);
  // The extra reference keeps the picture alive between leaving the layout, which may hold the
  // last one, and joining the dialog. It is given back right after the dialog is created.
  tips->retain();
  tips->removeFromParent();
  m_tipDialog = QBModalDialog::create(tips, true);
  tips->release();
  if (!m_tipDialog) return;
  tips->setPosition(centre);
  m_tipDialog->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_tipDialog->setIgnoreAnchorPointForPosition(false);
  m_tipDialog->setPosition(centre);
  addChild(m_tipDialog, 1);
  // Both ways of closing, the button and the timeout, end here, so play starts from one place. The
  // pointer is cleared first so that a later tap on the button finds no dialog to close.
  m_tipDialog->setOnDialogClose([this](QBModalDialog*) {
    m_tipDialog = nullptr;
    runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { startGame(); })));
  });
  if (VHSprite* cancel = sceneJson->getSubSprite("cancle")) {
    cancel->setOnClick([this](engine::Node*, VHTouchEvent*) {
      if (m_tipDialog) {
        // Cancels the automatic close as well.
        m_tipDialog->stopAllActions();
        // close() leads to the dialog's close callback, which starts play one second later. With
        // the pending actions stopped first, the timed close cannot fire on a dialog that is
        // already closing.
        m_tipDialog->close();
      }
      Common::sound.play("Common:close");
    });
  }
}

// Chooses a plan, binds its layout sprites to board cells, deals the food types and gives each
// remaining block its pictures. The foods stay at scale 0 until showAllFoods pops them up.
void P012::initGame() {
  const int planIndex = LinkBoard::nextPlanIndex();
  const char* plan = LinkBoard::planLetter(planIndex);
  for (int i = 0; i < LinkBoard::kPlanCount; ++i) {
    engine::Node* layer = sceneJson ? sceneJson->getSubNode(std::string("plan") + LinkBoard::planLetter(i)) : nullptr;
    // The layers of all plans are in the layout, so the ones not chosen must be hidden or they
    // would show together with the chosen one.
    if (layer) layer->setVisible(i == planIndex);
  }
  for (int row = 1; row <= LinkBoard::kRowCount; ++row) {
    for (int col = 1; col <= LinkBoard::kColCount; ++col) {
      char name[32];
      // Cells are found by name: the plan's letter, the row, an underscore and the column. Row 2,
      // column 3 gives the letter followed by "2_3". Rows and columns count from 1 here, as the
      // cells at index 0 are the border around the board.
      std::snprintf(name, sizeof name, "%s%i_%i", plan, row, col);
      VHSprite* sprite = sceneJson ? sceneJson->getSubSprite(name) : nullptr;
      if (!sprite) continue;
      // Every cell keeps its place: the lines run through holes too.
      sprite->saveCurrentPosition();
      // The sprite's visibility in the layout decides whether the cell is in play. An invisible
      // one is still registered with the board but gets no tap handler and no user data.
      const bool visible = sprite->isVisible();
      BlockItem* cell = m_board.setCell(row, col, sprite, visible);
      if (!visible || !cell) continue;
      sprite->noClickMoveEffect();
      sprite->setOnClick([this](engine::Node* node, VHTouchEvent* event) { foodClicked(node, event); });
      // foodClicked reads this pointer back to get from the tapped sprite to its cell. It is a raw
      // pointer, so the board's cells must stay at the same address as long as the sprites can be
      // tapped.
      sprite->setUserData(cell);
    }
  }
  // A cell handed back by deal() is taken out of play: hidden, and stripped of its handler and
  // cell pointer so that no tap can reach it.
  if (BlockItem* hole = m_board.deal()) {
    hole->sprite->setVisible(false);
    hole->sprite->setOnClick(nullptr);
    hole->sprite->setUserData(nullptr);
  }
  for (BlockItem* block : m_board.remainingBlocks()) {
    VHSprite* food = VHSprite::create(formatted(kFoodPicture, block->type).c_str(), true);
    if (!food) continue;
    const engine::Size cell = block->sprite->getContentSize();
    food->setScale(0);
    food->setPosition(cell.width / 2, cell.height / 2);
    // foodOf finds the picture again by this name. Changing it on one side only would make
    // selection and the opening pop do nothing.
    food->setName("food");
    block->sprite->addChild(food, 0);
    if (VHSprite* highlight = VHSprite::create(formatted(kFoodHighlight, block->type).c_str(), true)) {
      const engine::Size size = food->getContentSize();
      highlight->setPosition(size.width / 2, size.height / 2);
      highlight->setVisible(false);
      // setBlockIsSelected takes the food's first child as the highlight, so nothing else may be
      // placed ahead of it among the children.
      food->addChild(highlight);
    }
  }
  // With null arguments the call serves as a plain test for whether a pair can still be linked. A
  // deal that has none is reshuffled before the player sees the foods.
  if (!getLinkMatchBlocks(nullptr, nullptr)) resetGame();
}

// Prepares the surface on which connectBlocks draws its lines. Without a canvas m_linesCanvas
// stays null, and links still work because connectBlocks checks for it and runs its delay on the
// scene instead.
void P012::initLinesCanvas() {
  m_linesCanvas = VHCanvas::create(kCanvasWidth, kCanvasHeight);
  if (!m_linesCanvas) return;
  const engine::Size size = getContentSize();
  m_linesCanvas->setContentSize(engine::Size(kCanvasWidth, kCanvasHeight));
  m_linesCanvas->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_linesCanvas->setIgnoreAnchorPointForPosition(false);
  m_linesCanvas->setPosition(size.width / 2, size.height / 2);
  // Only connectBlocks is meant to draw here, so drawing by touch is switched off.
  m_linesCanvas->setTouchDrawEnabled(false, false, false, false);
  addChild(m_linesCanvas, 1);
  KXPen* pen = KXPen::create(kPenFile);
  if (!pen) return;  // KXPen said why; links then vanish without a line
  if (VHPenSprite* brush = pen->getPenSprite()) {
    brush->setOpacity(255);
    brush->setColor(engine::Color3B(255, 255, 0));
  }
  pen->setPenSize(kPenSize);
  m_linesCanvas->setPen(pen);
}

void P012::initTimer() {
  VHSprite* bar = sceneJson ? sceneJson->getSubSprite("bar") : nullptr;
  if (bar) {
    engine::Sprite* picture = engine::Sprite::create(bar->getSpriteFileName());
    m_timeBar = picture ? engine::ProgressTimer::create(picture) : nullptr;
    if (m_timeBar) {
      m_timeBar->setType(engine::ProgressTimer::Type::BAR);
      // The bar changes in width only, and the midpoint at x = 0 fixes its left end, so it empties
      // from right to left.
      m_timeBar->setBarChangeRate(Vec2(1, 0));
      m_timeBar->setMidpoint(Vec2(0, 1));
      m_timeBar->setAnchorPoint(bar->getAnchorPoint());
      m_timeBar->setIgnoreAnchorPointForPosition(false);
      m_timeBar->setPosition(bar->getPosition());
      // The progress timer takes the place of the layout's static bar, after copying its anchor
      // and position so that it sits in the same spot.
      sceneJson->replaceSubNode("bar", m_timeBar, false);
      m_timeBar->setPercentage(100);
    }
  } else {
    logProblem("P012::initTimer", "the layout has no bar: the clock runs without its bar");
  }
  m_timerLayer = sceneJson ? sceneJson->getSubLayer("timer_layer") : nullptr;
  if (m_timerLayer) {
    // The place must be saved before the layer is moved above the screen, since flyIn later brings
    // it back to the saved position.
    m_timerLayer->saveCurrentPosition();
    KXUtils::setNodeOutScreen(m_timerLayer, kDirectionTop);
  }
}

void P012::onSnapshotBefore() { PBase::onSnapshotBefore(); }
void P012::onSnapshotClosed() { PBase::onSnapshotClosed(); }

void P012::onExit() { PBase::onExit(); }

// ---------------------------------------------------------------- the board

void P012::resetGame() {
  // The blocks are shuffled in the board first; the sprites are animated only if a link exists
  // afterwards.
  m_board.reshuffle();
  if (!getLinkMatchBlocks(nullptr, nullptr)) return;
  for (BlockItem* block : m_board.remainingBlocks()) {
    VHSprite* sprite = block->sprite;
    if (!sprite) continue;
    // An animation still running would compete with the new one over scale and position, for
    // example when two reshuffles follow each other quickly.
    sprite->stopAllActions();
    // The sprite jumps to its saved position while its scale is 0, so the move is not seen. The
    // whole change takes 0.4 seconds and ends at scale 1.
    sprite->runAction(Sequence::create(engine::ScaleTo::create(0.2f, 0),
                                       engine::Place::create(sprite->getSavedPosition()),
                                       engine::ScaleTo::create(0.2f, 1)));
  }
}

Vec2 P012::getBlockWorldCenter(BlockItem* block) const {
  if (!block) return Vec2();
  if (VHSprite* sprite = block->sprite) {
    // The cell's place, also while a reshuffle still carries its picture.
    const engine::Node* parent = sprite->getParent();
    return parent ? parent->convertToWorldSpace(sprite->getSavedPosition()) : sprite->getSavedPosition();
  }
  // Border cells without a sprite are placed one pitch outward from their inner neighbour; row 0
  // is above row 1. A corner takes two steps: (0, 0) asks for (1, 0), which asks for (1, 1),
  // giving the centre of (1, 1) moved one pitch left and one pitch up.
  if (block->row == 0) return getBlockWorldCenter(getBlockItem(1, block->col)) + Vec2(0, kCellPitch);
  if (block->row == LinkBoard::kRows - 1)
    return getBlockWorldCenter(getBlockItem(LinkBoard::kRowCount, block->col)) - Vec2(0, kCellPitch);
  if (block->col == 0) return getBlockWorldCenter(getBlockItem(block->row, 1)) - Vec2(kCellPitch, 0);
  if (block->col == LinkBoard::kCols - 1)
    return getBlockWorldCenter(getBlockItem(block->row, LinkBoard::kColCount)) + Vec2(kCellPitch, 0);
  // An inner cell without a sprite has no place to report and gives the origin.
  return Vec2();
}

engine::Node* P012::foodOf(const BlockItem* block) {
  // Gives null for a null block, for one without a sprite and for one whose food picture could not
  // be created. Callers rely on this instead of checking the block themselves.
  return block && block->sprite ? block->sprite->getChildByName("food") : nullptr;
}

// The effect is attached to the scene and not to a block, so it stays visible when the block's
// sprite is hidden. That is why the world point is converted to the scene's space.
void P012::playParticleAt(const char* name, const Vec2& worldPoint) {
  if (engine::ParticleSystemQuad* particles = KXUtils::playParticle(name, this, kParticleZOrder))
    particles->setPosition(convertToNodeSpace(worldPoint));
}

// ---------------------------------------------------------------- the start

void P012::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] { onDialogueEnded(); });
}

// The target is the position saved before the node was moved off the screen. The move ends one
// second after the call, ahead of the 1.5 second wait in onDialogueEnded.
void P012::flyIn(engine::Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  if (!node || !base) return;
  node->runAction(Sequence::create(DelayTime::create(0.5f), engine::MoveTo::create(0.5f, base->getSavedPosition())));
}

void P012::onDialogueEnded() {
  // A second call would run the fly-ins and the opening of the foods again, so only the first one
  // passes.
  if (m_dialogueEnded) return;
  m_dialogueEnded = true;
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  if (homeButton) showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  if (cameraButton) showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  flyIn(m_refreshButton);
  flyIn(m_hintButton);
  flyIn(m_timerLayer);
  runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { showAllFoods(); })));
}

// Pops the foods up column by column from the left, then opens the tip or, without one, starts
// play.
void P012::showAllFoods() {
  for (int col = 1; col <= LinkBoard::kColCount; ++col) {
    for (int row = 1; row <= LinkBoard::kRowCount; ++row) {
      BlockItem* cell = getBlockItem(row, col);
      engine::Node* food = foodOf(cell);
      if (!food) continue;
      VHSprite* sprite = cell->sprite;
      // The delay depends on the column only, so a column pops up as one: column 1 after 0.4
      // seconds, column 2 after 0.6. Each food grows slightly past its size and settles at 1.0
      // within 0.2 seconds.
      food->runAction(Sequence::create(
          DelayTime::create(0.2f + 0.2f * static_cast<float>(col)),
          CallFunc::create([sprite] { KXUtils::playParticle("theme.plist", sprite, kParticleZOrder); }),
          engine::ScaleTo::create(0.15f, 1.1f), engine::ScaleTo::create(0.05f, 1.0f)));
    }
  }
  Common::sound.play("P012:012");
  // The wait is the last column's delay plus one second. Its pop takes 0.2 of that second, so the
  // board stands complete for 0.8 seconds before the tip appears.
  runAction(Sequence::create(DelayTime::create(0.2f + 0.2f * LinkBoard::kColCount + 1.0f), CallFunc::create([this] {
                               if (!m_tipDialog) {
                                 startGame();
                                 return;
                               }
                               m_tipDialog->show(QBModalDialogAnimationBackOut);
                               Common::sound.play("Common:popup");
                               KXUtils::playVoice("P012:002", 0.8f, 0);
                               QBModalDialog* dialog = m_tipDialog;
                               // The timed close runs on the dialog itself, which is what lets the
                               // cancel button stop it with stopAllActions.
                               dialog->runAction(Sequence::create(DelayTime::create(kTipOpenSeconds),
                                                                  CallFunc::create([dialog] { dialog->close(); })));
                             })));
}

void P012::startGame() {
  // Only the first call starts play; another would reset the time left and schedule the clock
  // again.
  if (m_playing) return;
  m_playing = true;
  setNoOperationCallback(kIdleSeconds, [] { KXUtils::playVoice("P012:005", 0, 0); });
  m_inputEnabled = true;
  m_timeLeft = kStartSeconds;
  m_timeLabel = sceneJson ? sceneJson->getSubLabel("time_lbl") : nullptr;
  // Taps are accepted at once, but the clock is set up one second later and first ticks a further
  // kTickSeconds after that. If the game has ended in the meantime, gameOver had no clock to
  // remove, so the check keeps one from being started.
  runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                               if (m_isOver) return;
                               schedule([this](float dt) { updateTime(dt); }, kTickSeconds,
                                        engine::Scheduler::REPEAT_FOREVER, kTickSeconds, kTimeTick);
                             })));
}

// ---------------------------------------------------------------- taps

void P012::foodClicked(engine::Node* node, VHTouchEvent*) {
  if (!m_inputEnabled || !node) return;
  // The user data is null for a cell taken out of play, and type 0 marks a block already removed.
  // Both are ignored.
  BlockItem* block = static_cast<BlockItem*>(node->getUserData());
  if (!block || block->type == 0) return;
  Common::sound.play("P012:007");
  if (!m_firstBlock) {
    m_firstBlock = block;
    setBlockIsSelected(block, true);
    return;
  }
  // A second tap on the selected block takes the selection back instead of pairing the block with
  // itself.
  if (block == m_firstBlock) {
    setBlockIsSelected(block, false);
    m_firstBlock = nullptr;
    return;
  }
  m_secondBlock = block;
  setBlockIsSelected(block, true);
  // Taps stay off until the pair is settled: deleteBlock turns them on again after a link, and the
  // delayed sequence below does so after a failed pair.
  m_inputEnabled = false;
  LinkResult result = isLinkEable(m_firstBlock, m_secondBlock);
  if (result.linked) {
    // The selection is cleared before the blocks are removed, so the next tap starts a new pair.
    // From here on the result carries the two blocks.
    m_firstBlock = nullptr;
    m_secondBlock = nullptr;
    linkBlocks(result);
    return;
  }
  // The failed pair stays highlighted for kFailedPairPause, then is released. Taps return only
  // after a further kFailedPairRest, and not at all if the game ended during the wait.
  runAction(Sequence::create(DelayTime::create(kFailedPairPause), CallFunc::create([this] {
                               setBlockIsSelected(m_firstBlock, false);
                               setBlockIsSelected(m_secondBlock, false);
                               Common::sound.play("P012:010");
                               m_firstBlock = nullptr;
                               m_secondBlock = nullptr;
                             }),
                             DelayTime::create(kFailedPairRest), CallFunc::create([this] {
                               if (!m_isOver) m_inputEnabled = true;
                             })));
}

void P012::setBlockIsSelected(BlockItem* block, bool on) {
  engine::Node* food = foodOf(block);
  if (!food) return;
  engine::Node* highlight = food->getChildren().empty() ? nullptr : food->getChildren().front();
  if (on) KXActionHelper::playBounceAction(food, 1, false);
  if (highlight) highlight->setVisible(on);
}

// ---------------------------------------------------------------- links

void P012::linkBlocks(LinkResult& result) {
  BlockItem* a = result.first;
  BlockItem* b = result.second;
  if (!a || !b) return;
  // Blocks side by side need no line and go at once: (2, 3) and (2, 4) give 0 + 1 = 1. Diagonal
  // neighbours such as (2, 3) and (3, 4) give 2 and take the drawn path below.
  if (std::abs(a->row - b->row) + std::abs(a->col - b->col) <= 1) {
    if (b->propType == BlockItem::kFoodPropType)
      updateTimeProgress(kFoodBonus);
    else
      propDelteAward(b);
    // The bonus or award comes before the removal. Removing the last block ends the game, and
    // updateTimeProgress ignores any change after that.
    deleteBlock(a);
    deleteBlock(b);
    Common::sound.play("P012:009");
    return;
  }
  // The path runs from the first block over the corners to the second. Two corners give four cells
  // and so three lines.
  std::vector<BlockItem*> path{a};
  for (const Vec2& corner : result.corners) {
    BlockItem* cell = getBlockItem(LinkResult::cornerRow(corner), LinkResult::cornerCol(corner));
    if (cell) path.push_back(cell);
  }
  path.push_back(b);
  connectBlocks(path);
  Common::sound.play("P012:009");
}

void P012::connectBlocks(const std::vector<BlockItem*>& path) {
  if (path.size() < 2) return;
  BlockItem* first = path.front();
  BlockItem* last = path.back();
  if (m_linesCanvas) {
    m_linesCanvas->beginDraw();
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      const BlockItem* p = path[i];
      const BlockItem* q = path[i + 1];
      Vec2 start = getBlockWorldCenter(path[i]);
      Vec2 end = getBlockWorldCenter(path[i + 1]);
      // The first line starts at the block's edge facing the next cell, not at its centre. From
      // (2, 1) to (2, 4) it starts at the right edge, with y still at the centre. A higher row
      // number lies lower on the screen, hence the bottom edge for it.
      if (i == 0 && first->sprite) {
        const Edges edges = edgesOf(first->sprite);
        if (q->col > p->col)
          start.x = edges.right;
        else if (q->col < p->col)
          start.x = edges.left;
        else
          start.y = q->row > p->row ? edges.bottom : edges.top;
      }
      // This holds for the last line only. A path without corners has two cells, so its single
      // line is trimmed at both ends.
      if (i + 2 == path.size() && last->sprite) {
        const Edges edges = edgesOf(last->sprite);
        if (p->col < q->col)
          end.x = edges.left;
        else if (p->col > q->col)
          end.x = edges.right;
        else
          end.y = p->row < q->row ? edges.top : edges.bottom;
      }
      // Points are limited to the plan area in world space and only then converted to the canvas.
      // Paths through border cells run outside the outer blocks and may be pulled back here.
      m_linesCanvas->drawLine(m_linesCanvas->convertToNodeSpace(validatePosition(start)),
                              m_linesCanvas->convertToNodeSpace(validatePosition(end)));
    }
    m_linesCanvas->endDraw();
  }
  if (first->sprite) KXUtils::playParticle("click.plist", first->sprite, kParticleZOrder);
  if (last->sprite) KXUtils::playParticle("click.plist", last->sprite, kParticleZOrder);
  // The pair is removed when the line has been shown for kLineSeconds. The closure keeps raw cell
  // pointers, so the cells must outlive that delay.
  engine::Node* runner = m_linesCanvas ? static_cast<engine::Node*>(m_linesCanvas) : this;
  runner->runAction(Sequence::create(DelayTime::create(kLineSeconds), CallFunc::create([this, first, last] {
                                       if (m_linesCanvas) m_linesCanvas->clear(0, 0, 0, 0);
                                       removePair(first, last);
                                     })));
}

Vec2 P012::validatePosition(const Vec2& point) const {
  engine::Node* area = sceneJson ? sceneJson->getSubNode("plan_area") : nullptr;
  if (!area) return point;
  const Edges edges = edgesOf(area);
  Vec2 clamped = point;
  // Each coordinate is limited to the area: with edges at 100 and 900, an x of 950 becomes 900 and
  // one of 50 becomes 100. Without a plan area the point is returned unchanged.
  clamped.x = std::fmax(edges.left, std::fmin(edges.right, clamped.x));
  clamped.y = std::fmax(edges.bottom, std::fmin(edges.top, clamped.y));
  return clamped;
}

void P012::removePair(BlockItem* first, BlockItem* second) {
  // Time can run out while the line is still showing. The blocks are then removed all the same,
  // but earn no bonus or award.
  if (!m_isOver) {
    if (second->propType == BlockItem::kFoodPropType)
      updateTimeProgress(kFoodBonus);
    else
      propDelteAward(second);
  }
  deleteBlock(first);
  deleteBlock(second);
}

void P012::deleteBlock(BlockItem* block) {
  // Type 0 means the block is already gone, so a repeated removal neither plays the effect nor
  // checks for the end again.
  if (!block || block->type == 0) return;
  if (block->sprite) {
    playParticleAt("icon.plist", worldPosition(block->sprite));
    block->sprite->setVisible(false);
  }
  // The block must leave the board before the remaining ones are counted, or the last pair would
  // never bring the count to 0.
  m_board.removeBlock(block);
  // After the end a late removal only takes its block away.
  if (m_isOver) return;
  m_inputEnabled = true;
  const size_t left = m_board.remainingBlocks().size();
  if (left == 0) {
    // gameOver and starsForEnd read the result, so it is set first. 0 is a cleared board, 1 is
    // time run out and 2 is no link left with no refresh to help.
    m_endResult = 0;
    gameOver();
    KXUtils::playParticle("complete.plist", this, kParticleZOrder);
    Common::sound.play("Common:015");
    for (int i = 1; i <= 4; ++i) {
      engine::ParticleSystemQuad* particles =
          sceneJson ? sceneJson->getSubParticle(formatted("win_particle_%i", i)) : nullptr;
      if (!particles) continue;
      particles->setVisible(true);
      particles->resetSystem();
    }
    return;
  }
  // The two blocks of a pair are removed one after the other, so an odd count means only half the
  // pair is gone. From 10 blocks the first removal leaves 9 and stops here; the second leaves 8
  // and goes on to the check.
  if (left % 2 != 0) return;
  // A board without links is lost only when no refresh remains; otherwise the game goes on.
  if (!getLinkMatchBlocks(nullptr, nullptr) && m_refreshCount <= 0) {
    m_endResult = 2;
    gameOver();
  }
}

// ---------------------------------------------------------------- the clock

void P012::updateTime(float dt) { updateTimeProgress(-dt); }

void P012::updateTimeProgress(float delta) {
  // Serves both the clock, with a negative delta, and the bonus for a pair. After the end the time
  // stays frozen.
  if (m_isOver) return;
  const float t = m_timeLeft + delta;
  int shown = 0;
  if (t >= kMaxSeconds) {
    m_timeLeft = kMaxSeconds;
    shown = static_cast<int>(kMaxSeconds);
  } else {
    m_timeLeft = t;
    // The fraction is dropped, so 1.2 seconds shows as "1 s", and the game ends as soon as less
    // than one full second is left: 0.9 becomes 0.
    shown = static_cast<int>(t);
    if (shown <= 0) {
      m_inputEnabled = false;
      m_endResult = 1;
      // Setting the time to exactly 0 makes the label and the bar, both updated below even after
      // the end, show "0 s" and an empty bar.
      m_timeLeft = 0;
      gameOver();
    }
  }
  if (m_timeLabel) m_timeLabel->setString(formatted("%i s", shown));
  // The bar is measured against the starting time, not the maximum. Time gained beyond
  // kStartSeconds therefore leaves it full until the clock falls below that value again.
  if (m_timeBar) m_timeBar->setPercentage(std::fmin(100.0f, m_timeLeft * 100 / kStartSeconds));
}

// ---------------------------------------------------------------- the end

int P012::starsForEnd() const {
  // Any end other than a cleared board gives one star. A cleared board gives three only if more
  // than 2 refreshes and more than 2 hints are left: 3 and 3 give three stars, 3 and 2 give two.
  if (m_endResult != 0) return 1;
  if (m_refreshCount <= 2 || m_hintCount <= 2) return 2;
  return 3;
}

void P012::gameOver() {
  // The end is carried out once, and the result must be set before the call because the picture
  // and sound are chosen from it.
  if (m_isOver) return;
  m_isOver = true;
  ++m_gameOverCount;
  m_inputEnabled = false;
  unschedule(kTimeTick);
  // The defaults stand for time run out, result 1; the two other results replace them below.
  const char* picture = "game/03_minigame/p012/timeup.png";
  const char* sound = "P012:016";
  if (m_endResult == 0) {
    picture = "game/03_minigame/p012/win.png";
    sound = "P012:015";
  } else if (m_endResult == 2) {
    picture = "game/03_minigame/p012/lose.png";
    sound = "P012:017";
  }
  Common::sound.play(sound, 0, 1.2f, false, nullptr, 1.0f);
  VHSprite* result = VHSprite::create(picture, true);
  if (!result) {
    // The picture said why; the stars still come.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { showResultStars(); })));
    return;
  }
  const engine::Size size = getContentSize();
  result->setScale(0);
  result->setPosition(size.width / 2, size.height / 2);
  addChild(result, kResultZOrder);
  // After one second the picture grows to full size during one full turn. The stars follow 1.5
  // seconds after the end, the same delay as when the picture cannot be created.
  result->runAction(
      Sequence::create(DelayTime::create(1),
                       engine::Spawn::create(engine::ScaleTo::create(0.5f, 1), engine::RotateBy::create(0.5f, 360)),
                       CallFunc::create([this] { showResultStars(); })));
}

void P012::showResultStars() {
  // The number is kept in a member as well as passed on, so it remains readable after the dialog
  // is opened.
  m_starsShown = starsForEnd();
  showStarDialog(m_starsShown, 0.5f);
}
