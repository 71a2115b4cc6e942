/*
 * Plays a short two-speaker dialogue over a blurred still of the scene, driven by chained engine
 * actions instead of a per-frame update. show builds everything while it is still off stage;
 * entering the stage starts the chain startSpeak, speakStep, pictureStep, endOfLineStep for the
 * first speaker, then for the other, and skipTalking closes it. Each step fetches its config row
 * again through m_key, which is fixed once in init. m_ended stops a late startSpeak and a second
 * ending, and the per-game index map outlives the dialogue, so the next visit picks the other row.
 */
#include "game/common/NpcTalking.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AnimeTemplate.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHSpriteShaderBlurQuick.h"
#include "game/common/Model.h"

using engine::Vec2;

std::map<std::string, int> NpcTalking::s_talkIndexMap;
namespace {
// The variable exists only so that its initialiser runs at static initialisation and registers the
// callback that empties the index map.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("NpcTalking", [] { NpcTalking::s_talkIndexMap.clear(); });
}  // namespace

namespace {

void logLine(const char* where, const std::string& what) { vhlog::warn("%s: %s", where, what.c_str()); }

// Bubble picture places in the left and the right bubble.
const Vec2 kLeftPicture(-81, 71);
const Vec2 kRightPicture(-78, 76);

// A missing skeleton or animation counts as 0 seconds, so callers can use the result as a delay
// without a check of their own.
float animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name) {
  if (!skeleton) return 0;
  const skeleton::Animation* animation = skeleton->getAnimation(name);
  return animation ? animation->duration() : 0;
}

VHSkeletonAnimation* skeletonOf(Model* model) { return model ? model->skeleton.get() : nullptr; }

// Clears a bubble's tracks and puts its slots in the setup pose.
void resetBubble(VHSkeletonAnimation* bubble) {
  if (!bubble) return;
  bubble->clearTracks();
  bubble->setSlotsToSetupPose();
}

}  // namespace

// ---------------------------------------------------------------- talk index

std::string NpcTalking::convertGameNoToString(GameNumber game) {
  const int n = static_cast<int>(game);
  if (n > 11) return "P012";
  if (n < 3) return "P002";
  // Only 3 to 11 get here, so the text has four characters, such as "P007", and fits with its
  // terminator.
  char code[8];
  std::snprintf(code, sizeof code, "P%03i", n);
  return code;
}

int NpcTalking::getTalkIndex(const std::string& code) {
  // operator[] inserts 0 for a code not seen before; 0 fails the test below, and the drawn value
  // is written back through the reference. Later calls then return the same index until
  // setNextTalkIndex moves it.
  int& index = s_talkIndexMap[code];
  if (index != 1 && index != 2) index = VHUtils::randomInt(2) + 1;
  return index;
}

void NpcTalking::setNextTalkIndex(const std::string& code) {
  int& index = s_talkIndexMap[code];
  index = index + 1 >= 3 ? 1 : index + 1;
}

std::string NpcTalking::getConfigKey(GameNumber game) {
  const std::string code = convertGameNoToString(game);
  return code + "_" + std::to_string(getTalkIndex(code));
}

// ---------------------------------------------------------------- building

NpcTalking* NpcTalking::show(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd) {
  if (!sceneLayout || !sceneLayout->getParent()) {
    logLine("NpcTalking", "no scene layout on stage to show the dialogue over");
    return nullptr;
  }
  NpcTalking* talking = new (std::nothrow) NpcTalking();
  if (!talking) return nullptr;
  // Handed to the autorelease pool before init, so the failure path needs no delete. On success
  // the parent's child list is what keeps the dialogue alive.
  talking->autorelease();
  if (!talking->init(sceneLayout, game, onEnd)) return nullptr;
  return talking;
}

NpcTalking::NpcTalking() = default;

NpcTalking::~NpcTalking() {
  // Out of the scene teardown: the dialogue's speakers are usually the last
  // users of their skeleton data.
  VHUtils::delayExecute(0.1f, [](float) {
    // The callback captures nothing of the dialogue, because the object is already gone when it
    // runs.
    VHSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    engine::Director::getInstance()->purgeCachedData();
  });
}

bool NpcTalking::init(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd) {
  if (!VHLayer::init()) return false;
  m_game = game;
  m_onEnd = onEnd;
  // Fixed once for the dialogue's whole life. onExit moves the shared index on, and a key worked
  // out again after that would name the other row.
  m_key = getConfigKey(game);
  // skipTalking fades only this layer, so the children have to take their opacity from it.
  setCascadeOpacityEnabled(true);
  initLayerJson();
  initSkipAndBack();
  initModel();
  initShaderBlur(sceneLayout);
  // Added last, so that the models, bubbles and buttons exist before the stage can call
  // onEnterTransitionDidFinish.
  if (sceneLayout && sceneLayout->getParent()) sceneLayout->getParent()->addChild(this, kDialogueZOrder);
  return true;
}

bool NpcTalking::findRow(AnimeTemplate& row) const {
  AnimeTemplate::InitData();
  const auto found = ConfigDataTemplate<AnimeTemplate>::find(m_key);
  if (!found) return false;
  // Hands out a copy; on a miss the caller's row stays untouched.
  row = *found;
  return true;
}

void NpcTalking::initLayerJson() {
  m_layout = VHLayerJson::create(kLayoutFile);
  if (!m_layout) {
    logLine("NpcTalking", std::string("no dialogue layout ") + kLayoutFile);
    return;
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_layout->setIgnoreAnchorPointForPosition(false);
  m_layout->setAnchorPoint(Vec2(0.5f, 0));
  m_layout->setPosition(Vec2(win.width * 0.5f, Common::getVisibleOrigin().y));
  m_layout->setScale(TO_SCALE_HEIGHT);
  addChild(m_layout, kLayoutZOrder);
}

void NpcTalking::initSkipAndBack() {
  setClickAble(true);
  setTouchSwallowsTouches(true);
  noClickMoveEffect();

  const Vec2 origin = Common::getVisibleOrigin();
  const engine::Size visible = Common::getVisibleSize();
  auto make = [this](const char* file, const TouchCallback& onClick) -> VHButton* {
    VHButton* button = VHButton::create(file);
    if (!button) {
      logLine("NpcTalking", std::string("no button picture ") + file);
      return nullptr;
    }
    button->setNormalAniType(VHButton::kNormalAniSquash);
    button->setClickAniType(VHButton::kClickAniScale);
    button->setOnClick(onClick);
    // Buttons start invisible and disabled. runFadeAction enables them once their fade to 255 has
    // finished, so they cannot be tapped before they are seen.
    button->setOpacity(0);
    button->setEnabled(false, true);
    addChild(button, kButtonZOrder);
    return button;
  };
  m_skipButton = make(kSkipButtonFile, [this](engine::Node* node, VHTouchEvent* event) { skipTalking(node, event); });
  if (m_skipButton) {
    const engine::Size size = m_skipButton->getContentSize();
    // Places the button's centre so that its edge keeps the margin: with origin 0, a visible width
    // of 1000 and a button 100 wide, x = 1000 - 50 - 15 = 935.
    m_skipButton->setPosition(Vec2(origin.x + visible.width - size.width * 0.5f - kButtonMargin,
                                   origin.y + visible.height - size.height * 0.5f - kButtonMargin));
  }
  m_homeButton =
      make(kHomeButtonFile, [this](engine::Node* node, VHTouchEvent* event) { backToMainScene(node, event); });
  if (m_homeButton) {
    const engine::Size size = m_homeButton->getContentSize();
    m_homeButton->setPosition(Vec2(origin.x + size.width * 0.5f + kButtonMargin,
                                   origin.y + visible.height - size.height * 0.5f - kButtonMargin));
  }
}

void NpcTalking::initModel() {
  AnimeTemplate row;
  const bool hasRow = findRow(row);
  if (!hasRow) logLine("NpcTalking", "no dialogue row \"" + m_key + "\"");
  // Models and bubbles are looked up inside the layout, so without it their pointers stay null;
  // the steps that use them check for that.
  if (!m_layout) return;

  auto listen = [this](Model* model) {
    VHSkeletonAnimation* skeleton = skeletonOf(model);
    if (!skeleton) return;
    skeleton->setCompleteListener([this, skeleton](skeleton::TrackEntry* entry, int loopCount) {
      // A null entry is passed on as track -1, which onSkeletonCompleted ignores.
      onSkeletonCompleted(entry ? entry->trackIndex() : -1, loopCount, skeleton);
    });
  };
  auto prepare = [](Model* model) {
    if (!model) return;
    model->setCascadeOpacityEnabled(true);
    model->setOpacity(0);
    // The skeleton is made transparent along with its model, and onEnterTransitionDidFinish fades
    // both in again. Changing only one of the two places would leave a speaker hidden or make it
    // pop up at once.
    if (VHSkeletonAnimation* skeleton = skeletonOf(model)) skeleton->setOpacity(0);
  };

  m_pirra = Model::create(m_layout->getSubNode("pirra"), kPirraModel, true);
  prepare(m_pirra);
  listen(m_pirra);
  m_leftBubble = m_layout->getSubSkeleton("leftair");
  resetBubble(m_leftBubble);
  if (hasRow) {
    m_guest = Model::create(m_layout->getSubNode("guest"), row.npcModel, true);
    listen(m_guest);
    prepare(m_guest);
  }
  m_rightBubble = m_layout->getSubSkeleton("rightair");
  resetBubble(m_rightBubble);
}

void NpcTalking::initShaderBlur(VHLayerJson* sceneLayout) {
  if (!sceneLayout) return;
  const engine::Size size = sceneLayout->getContentSize();
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  if (w <= 0 || h <= 0) {
    logLine("initShaderBlur", "the scene layout has no size: no blurred still");
    return;
  }
  m_sourceTexture = engine::RenderTexture::create(w, h);
  if (!m_sourceTexture) {
    logLine("initShaderBlur", "no render texture: no blurred still");
    return;
  }
  if (engine::Texture2D* texture = m_sourceTexture->getTexture()) texture->setAntiAliasTexParameters();
  m_sourceTexture->setPosition(Vec2(w / 2.0f, h / 2.0f));

  const Vec2 position = sceneLayout->getPosition();
  // The layout is moved only for the capture: a layout anchored at its centre fills a w by h
  // texture from here. Its real position is put back below, so no return may be added in between.
  sceneLayout->setPosition(Vec2(w / 2.0f, h / 2.0f));
  m_sourceTexture->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(sceneLayout);
  m_sourceTexture->end();
  engine::RenderTexture::renderNow();
  sceneLayout->setPosition(position);

  engine::Sprite* source = m_sourceTexture->getSprite();
  engine::GLProgram* blur = VHSpriteShaderBlurQuick::getShader();
  if (source && blur) {
    source->setGLProgram(blur);
    // The uniform receives the size of one pixel in texture coordinates, not the pixel count: a
    // still 1000 wide passes 1/1000 for x.
    if (engine::GLProgramState* state = source->getGLProgramState())
      state->setUniformVec2("resolution", Vec2(1.0f / w, 1.0f / h));
  } else {
    logLine("initShaderBlur", "no blur program: the still stays sharp");
  }

  // Second pass: the captured picture is drawn through the blur program into another texture. Only
  // this second texture goes on stage.
  m_blurTexture = engine::RenderTexture::create(w, h);
  if (!m_blurTexture) {
    logLine("initShaderBlur", "no render texture: no blurred still");
    return;
  }
  if (engine::Texture2D* texture = m_blurTexture->getTexture()) texture->setAntiAliasTexParameters();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_blurTexture->setPosition(Vec2(win.width / 2, win.height / 2));
  // Taking over the layout's scale makes the still cover the same area as the layout, whose
  // content size gave w and h.
  m_blurTexture->setScale(sceneLayout->getScale());
  addChild(m_blurTexture, kBlurZOrder);

  m_blurTexture->beginWithClear(0, 0, 0, 0);
  // The source texture is drawn without ever being a child of the stage; the RefPtr member is what
  // holds on to it.
  engine::Renderer::getInstance()->visit(m_sourceTexture.get());
  m_blurTexture->end();
  engine::RenderTexture::renderNow();

  m_blurSprite = m_blurTexture->getSprite();
  if (m_blurSprite)
    m_blurSprite->setBlendFunc(engine::BlendFunc{engine::gl::SRC_ALPHA, engine::gl::ONE_MINUS_SRC_ALPHA});
}

// ---------------------------------------------------------------- the timeline

void NpcTalking::onEnterTransitionDidFinish() {
  VHLayer::onEnterTransitionDidFinish();
  // Entering the stage again must not start a second timeline beside the first.
  if (m_started) return;
  m_started = true;
  for (Model* model : {m_pirra, m_guest}) {
    if (!model) continue;
    model->runAction(engine::FadeIn::create(0.2f));
    if (VHSkeletonAnimation* skeleton = skeletonOf(model)) skeleton->runAction(engine::FadeIn::create(0.2f));
  }
  AnimeTemplate row;
  // Without a row Pirra counts as the first speaker; startSpeak then logs the missing row and
  // returns.
  const bool pirraFirst = findRow(row) ? row.pirraFirst : true;
  // The buttons begin to fade in after 0.7 s and the first line starts 0.5 s later, at 1.2 s.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), engine::CallFunc::create([this] {
                                       runFadeAction(m_skipButton, 255, 0);
                                       runFadeAction(m_homeButton, 255, 0);
                                     }),
                                     engine::DelayTime::create(0.5f),
                                     engine::CallFunc::create([this, pirraFirst] { startSpeak(pirraFirst, 0); })));
}

void NpcTalking::onExit() {
  // Runs however the dialogue leaves the stage, so a skipped dialogue counts as shown too. After
  // "P004_1" the index for P004 becomes 2, and the next visit gets "P004_2".
  if (!m_indexAdvanced) {
    m_indexAdvanced = true;
    setNextTalkIndex(convertGameNoToString(m_game));
  }
  VHLayer::onExit();
}

void NpcTalking::runFadeAction(engine::Node* node, float opacity, float delay) {
  if (!node) return;
  // A newer fade replaces a running one. When the dialogue is skipped while the buttons still fade
  // in, this also drops the pending callback that would have enabled them.
  node->stopActionByTag(kActionTag);
  // Clamped before the cast, because converting a float outside the range of uint8_t is undefined.
  const uint8_t target = static_cast<uint8_t>(std::fmax(0.0f, std::fmin(255.0f, opacity)));
  engine::Action* fade = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::FadeTo::create(0.3f, target), engine::CallFunc::create([node, opacity] {
        // Only fades towards visible enable the node: 255 passes, while the closing fade to 0
        // returns here.
        if (opacity <= 200) return;
        if (auto* sprite = dynamic_cast<VHSprite*>(node)) sprite->setEnabled(true, true);
      }));
  fade->setTag(kActionTag);
  node->runAction(fade);
}

void NpcTalking::startSpeak(bool pirra, float delay) {
  if (m_ended) return;
  AnimeTemplate row;
  if (!findRow(row)) {
    logLine("NpcTalking", "no dialogue row \"" + m_key + "\": the line is skipped");
    return;
  }
  VHSkeletonAnimation* speaker = skeletonOf(pirra ? m_pirra : m_guest);
  const float duration = pirra ? row.pirraDuration : row.npcDuration;
  if (!speaker) {
    logLine("NpcTalking",
            pirra ? "Pirra is missing: her line is skipped" : "the guest is missing: the line is skipped");
    return;
  }
  const float talk = animationSeconds(speaker, "aniTalk");
  // Rounds to the nearest whole number of mouth loops: a 2.0 s line with a 0.6 s animation gives
  // 3.33 + 0.5, cut to 3. A 0.2 s line gives 0, which the next line raises to 1. With no talk
  // animation the division is skipped.
  const int loops = talk > 0 ? static_cast<int>(duration / talk + 0.5f) : 1;
  m_talkLoops = loops <= 1 ? 1 : loops;

  // The speaker who matches pirraFirst is the opener and hands over to the other; the second one
  // ends the dialogue. With pirraFirst false, startSpeak(false) is first and schedules
  // startSpeak(true), which is not first and leads to skipTalking. The null arguments there keep
  // the button sound silent.
  const bool first = pirra == row.pirraFirst;
  engine::FiniteTimeAction* after =
      first
          ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(
                engine::DelayTime::create(0.4f), engine::CallFunc::create([this, pirra] { startSpeak(!pirra, 0.5f); })))
          : engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { skipTalking(nullptr, nullptr); }));
  // The chain runs on the speaker's own skeleton. The hand-over therefore starts on a different
  // node and does not stop the sequence it is called from, and skipTalking can cancel pending
  // lines by stopping the actions of both skeletons.
  speaker->stopActionByTag(kActionTag);
  engine::Action* line = engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([this, pirra] { speakStep(pirra); }),
      engine::DelayTime::create(duration), engine::CallFunc::create([this, pirra] { endOfLineStep(pirra); }), after);
  line->setTag(kActionTag);
  speaker->runAction(line);
}

void NpcTalking::speakStep(bool pirra) {
  AnimeTemplate row;
  if (!findRow(row)) return;
  Model* model = pirra ? m_pirra : m_guest;
  VHSkeletonAnimation* speaker = skeletonOf(model);
  VHSkeletonAnimation* bubble = pirra ? m_leftBubble : m_rightBubble;
  const std::string& expression = pirra ? row.pirraAnimation : row.npcAnimation;
  if (speaker) {
    speaker->playAnimation(expression, false, 0);
    // The idle loop is queued with the expression's length as its delay, so it takes over when the
    // expression ends.
    speaker->addAnimation("aniIdle", true, 0, animationSeconds(speaker, expression));
    // The mouth runs on track 1, apart from the face on track 0, so it can be stopped alone. It
    // loops until onSkeletonCompleted has counted enough loops or endOfLineStep clears it.
    speaker->playAnimation("aniTalk", true, 1);
  }
  Common::sound.play("Common:032");
  if (bubble) {
    bubble->playAnimation("aniStart", false, 0);
    // Clears what is left of earlier actions before the delayed picture call is tied to this
    // bubble. Done afterwards, it could cancel that call.
    bubble->stopAllActions();
    const float start = animationSeconds(bubble, "aniStart");
    // The picture waits until the opening animation is over, so it does not float in front of a
    // bubble that is still growing.
    KXUtils::delayExecuteWithNode(bubble, start, engine::CallFunc::create([this, pirra] { pictureStep(pirra); }));
    bubble->addAnimation("aniIdle", true, 0, start);
  }
  Common::sound.play(pirra ? row.pirraSound : row.npcSound);
}

void NpcTalking::pictureStep(bool pirra) {
  AnimeTemplate row;
  if (!findRow(row)) return;
  VHSkeletonAnimation* bubble = pirra ? m_leftBubble : m_rightBubble;
  const std::string& file = pirra ? row.pirraIcon : row.npcIcon;
  if (!bubble) return;
  VHSprite* picture = VHSprite::spriteWithFile(file.c_str());
  if (!picture) {
    logLine("NpcTalking", "no bubble picture " + file);
    return;
  }
  // The bubble owns the picture as a child; the user data is only a plain pointer by which
  // endOfLineStep finds it to fade it out.
  bubble->setUserData(picture);
  picture->setPosition(pirra ? kLeftPicture : kRightPicture);
  bubble->addChild(picture);
  const float sx = bubble->getScaleX();
  // Undoes the bubble's scale so the picture keeps its own size and is not mirrored. With a bubble
  // scaled -0.5 across and 0.5 upwards, the picture gets -2 and 2, which multiply out to 1 and 1.
  // A scale of 0 is left alone to avoid dividing by it.
  if (sx != 0) {
    picture->setScaleX(1 / sx);
    picture->setScaleY(std::fabs(1 / sx));
  }
  // Saved once position and scale are final and before the breathing starts, so the stored values
  // are those of the picture at rest.
  picture->saveCurrentProperties();
  KXActionHelper::playBreathAction(picture, false, 0.95f);
}

void NpcTalking::endOfLineStep(bool pirra) {
  VHSkeletonAnimation* speaker = skeletonOf(pirra ? m_pirra : m_guest);
  VHSkeletonAnimation* bubble = pirra ? m_leftBubble : m_rightBubble;
  if (speaker) {
    // The mouth rests in the last pose of its animation.
    if (skeleton::TrackEntry* entry = speaker->playAnimation("aniTalk", false, 1)) {
      // Jumps to the end of the mouth animation, and update(0) applies that pose without advancing
      // time. Both must come before the track is cleared, as afterwards there is no entry left to
      // pose from.
      entry->setTime(entry->end());
      speaker->update(0);
    }
    speaker->clearTrack(1);
  }
  if (!bubble) return;
  if (auto* picture = static_cast<engine::Node*>(bubble->getUserData()))
    picture->runAction(engine::FadeOut::create(0.2f));
  bubble->playAnimation("aniEnd", false, 0);
}

void NpcTalking::onSkeletonCompleted(int track, int loopCount, VHSkeletonAnimation* skeleton) {
  // One count serves both speakers because the lines never overlap: startSpeak sets it for the
  // second line only after the first one's track is cleared. With m_talkLoops at 3, the mouth
  // stops on the third completion.
  if (track == 1 && loopCount == m_talkLoops && skeleton) skeleton->clearTrack(1);
}

// ---------------------------------------------------------------- the ending

void NpcTalking::skipTalking(engine::Node* node, VHTouchEvent* event) {
  // Both the skip button and the end of the second line lead here. Only the first call passes, so
  // the ending is scheduled once.
  if (m_ended) return;
  if (node && event) Common::sound.play("Common:button");
  m_ended = true;
  setEnabled(false, true);
  runFadeAction(m_skipButton, 0, 0);
  runFadeAction(m_homeButton, 0, 0);
  // Stops the line sequences that run on the skeletons, and with them the hand-over to the next
  // speaker.
  for (Model* model : {m_pirra, m_guest})
    if (VHSkeletonAnimation* skeleton = skeletonOf(model)) skeleton->stopAllActions();
  AnimeTemplate row;
  if (findRow(row)) {
    // The row names both voices, and both are stopped because a skip can come during either line.
    Common::sound.stop(row.npcSound);
    Common::sound.stop(row.pirraSound);
  }
  runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::Hide::create(),
                                     engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                       // The scene's callback may itself remove the dialogue. The
                                       // reference keeps this object alive until the last call,
                                       // and the local copy keeps the function valid while it
                                       // runs.
                                       engine::RefPtr<engine::Node> keep(this);
                                       const std::function<void()> onEnd = m_onEnd;
                                       if (onEnd) onEnd();
                                       removeFromParentAndCleanup(true);
                                     })));
}

void NpcTalking::backToMainScene(engine::Node*, VHTouchEvent*) {
  // Input is switched off first, so neither button can be tapped again while the hub loads.
  setEnabled(false, true);
  Common::sound.play("Common:button");
  Loading::gotoScene(GameNumber::P014, nullptr);
}
