/*
 * Shows a dialog over the running scene with the last screenshot in a frame suited to the window's
 * shape, and lets the player share, mail, enter or store it. Initialisation picks the frame, wires
 * the buttons and draws two textures from the screenshot: the framed photo on display, and a small
 * hidden picture that is saved to the album and flown into its icon. Touches beside the panel
 * steer a sparkle effect. The buttons that send or store check for a screenshot first and give up
 * with a log line when there is none. Closing runs the owner's callback after a delay and then
 * removes the layer.
 */
#include "game/common/SavePhotoLayer.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "app/PBase.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AppSettings.h"
#include "config/ConfigDataTemplate.h"
#include "config/TextConfig.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InitCreate.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"

using engine::Vec2;

bool SavePhotoLayer::s_savedPhotos = false;
namespace {
// The constant is there so that its initialiser makes the registration at start-up; the registered
// call sets the static flag back to false.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("SavePhotoLayer", [] { SavePhotoLayer::setSavedPhotos(false); });
}  // namespace

namespace {

// The design frame: the sparkle layer's touch area in its own space.
const engine::Rect kSparkleArea(0, 0, 1363, 768);

// A width to height ratio and the layout keys of the frame and border drawn for it. The first
// entry is where the search for the nearest ratio starts.
struct FrameChoice {
  float ratio;
  const char* frame;
  const char* border;
};
const FrameChoice kFrames[] = {
    {1.3333334f, "photo_ipad", "border_ipad"},
    {1.775f, "photo_iphone5", "border_iphone5"},
    {1.5f, "photo_iphone4", "border_iphone4"},
};

void warn(const char* what, const char* detail) { vhlog::warn("SavePhotoLayer: %s: %s", what, detail); }

// A missing row gives an empty text and a log line, so the callers carry on with "" instead of
// stopping.
std::string tableText(const char* key) {
  if (const auto row = ConfigDataTemplate<TextConfig>::find(key)) return row->text;
  warn(key, "no such text");
  return std::string();
}

// A sprite of the kept screenshot at `centre`, scaled uniformly to cover the
// w x h box or to fit inside it.
engine::Sprite* screenshotSprite(engine::Texture2D* shot, float w, float h, const Vec2& centre, bool cover) {
  engine::Sprite* picture = shot ? engine::Sprite::createWithTexture(shot) : nullptr;
  if (!picture) return nullptr;
  const engine::Size size = picture->getContentSize();
  // An empty texture has to be turned away before the divisions below.
  if (size.width <= 0 || size.height <= 0) return nullptr;
  picture->setPosition(centre);
  const float sx = w / size.width, sy = h / size.height;
  // For a 1024 x 768 picture and a 200 x 100 box the factors are about 0.195 and 0.130. Covering
  // takes the larger and gives 200 x 150, which overhangs the box; fitting takes the smaller and
  // gives about 133 x 100, which leaves strips at the sides.
  picture->setScale(cover ? std::max(sx, sy) : std::min(sx, sy));
  return picture;
}

}  // namespace

// Takes the frame whose ratio is nearest; the strict comparison lets the earlier entry win a tie.
// A ratio of 1.6 is 0.267, 0.175 and 0.1 away from the three entries and gets "photo_iphone4".
const char* SavePhotoLayer::photoFrameKeyFor(float ratio) {
  const FrameChoice* best = &kFrames[0];
  for (const FrameChoice& choice : kFrames)
    if (std::fabs(ratio - choice.ratio) < std::fabs(ratio - best->ratio)) best = &choice;
  return best->frame;
}

// Null when no scene is running or init fails, and onClosed is then not called. Otherwise the
// scene holds the layer, which removes itself after closing.
SavePhotoLayer* SavePhotoLayer::show(const Callback& onClosed) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    warn("show", "no running scene");
    return nullptr;
  }
  SavePhotoLayer* layer =
      engine::createInitialised<SavePhotoLayer>([&](SavePhotoLayer* made) { return made->init(onClosed); });
  if (layer) scene->addChild(layer, kZOrder);
  return layer;
}

SavePhotoLayer::SavePhotoLayer() = default;

// The purge is tied to the layer's end, so it also happens when the scene goes away without the
// dialog being closed.
SavePhotoLayer::~SavePhotoLayer() { engine::Director::getInstance()->purgeCachedData(); }

// The steps depend on each other: the frame key must be chosen before both render steps, and the
// album icon must be in the layout before initIconRender takes its parent. A missing layout or
// dialog fails the whole layer; a missing icon, panel, button or frame costs only its own part.
bool SavePhotoLayer::init(const Callback& onClosed) {
  if (!VHLayer::init()) return false;
  m_onClosed = onClosed;
  const engine::Size window = engine::Director::getInstance()->getWinSize();

  m_layout = VHLayerJson::create(kLayoutFile);
  if (!m_layout) {
    warn(kLayoutFile, "the layout cannot be read; no photo dialog");
    return false;
  }
  m_layout->setIgnoreAnchorPointForPosition(false);
  m_layout->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_layout->setPosition(Vec2(window.width / 2, window.height / 2));

  // A window without height passes 0, which is nearest to 1.3333 and so picks "photo_ipad".
  m_frameKey = photoFrameKeyFor(window.height > 0 ? window.width / window.height : 0);
  for (const FrameChoice& choice : kFrames) {
    for (const char* key : {choice.frame, choice.border}) {
      engine::Node* node = m_layout->getSubNode(key);
      // Leaves the chosen frame and its border visible and hides the other pairs. The frame itself
      // is hidden again once initRenderShow has drawn it into the photo.
      if (node) node->setVisible(key == m_frameKey || (choice.frame == m_frameKey && key == choice.border));
    }
  }

  m_albumIcon = VHSprite::create(kAlbumIconFile, true);
  if (!m_albumIcon) {
    warn(kAlbumIconFile, "missing; the album icon is empty");
    // An empty sprite stands in for the missing picture, so the code below and the flight can use
    // the icon without testing for null.
    m_albumIcon = VHSprite::create();
  }
  m_albumIcon->setAnchorPoint(Vec2(0, 0));
  m_albumIcon->setScale(0.9f);
  // The layout is centred on the window, so the window's left edge lies at half the difference of
  // the widths in layout space. With a layout 1363 wide and a window 1024 wide that is 169.5, and
  // the icon stands at 179.5.
  m_albumIcon->setPosition(Vec2((m_layout->getContentSize().width - window.width) * 0.5f + 10, 10));
  m_layout->addChild(m_albumIcon, kAlbumIconZOrder);
  // The icon stays unseen until playPhotoIntoAlbumAni fades it in.
  m_albumIcon->setOpacity(0);

  initSparkleLayer(m_layout->getSubSprite("bg001"));

  m_dialog = QBModalDialog::create(m_layout, false);
  if (!m_dialog) {
    warn("init", "no modal dialog");
    return false;
  }
  m_dialog->setOnDialogClose([this](QBModalDialog*) {
    // The callback runs before RemoveSelf, so the layer still exists and is still in its scene
    // while the owner reacts.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this] {
                                         if (m_onClosed) m_onClosed();
                                       }),
                                       engine::RemoveSelf::create(true)));
  });
  addChild(m_dialog);

  initButtonsClickEvent();
  initRenderShow();
  initIconRender();
  m_dialog->show(QBModalDialogAnimationBackOut);
  return true;
}

void SavePhotoLayer::initSparkleLayer(VHSprite* panel) {
  m_sparkleLayer = VHLayer::create();
  if (!m_sparkleLayer) return;
  if (!panel) warn("bg001", "the layout has no panel; the sparkle layer takes every touch");
  engine::Node* parent = panel && panel->getParent() ? panel->getParent() : m_layout;
  parent->addChild(m_sparkleLayer, panel ? panel->getLocalZOrder() : 0);
  m_sparkleLayer->noClickMoveEffect();
  m_sparkleLayer->setTouchSwallowsTouches(true);
  m_sparkleLayer->setCustomizeTouchRect(kSparkleArea, true);

  // Both live in the layout, as long as the sparkle layer's handlers.
  VHLayer* layer = m_sparkleLayer;
  // The effect is kept as the sparkle layer's user reference, so the three handlers share it
  // without a member of their own; before the first touch the result is null.
  auto sparkleOf = [layer] { return dynamic_cast<engine::ParticleSystemQuad*>(layer->getUserRef()); };
  layer->setOnTouchAble([this, layer, panel, sparkleOf](engine::Node*, VHTouchEvent* event) {
    if (!event || !event->touch) return false;
    // Refusing touches on the panel leaves them to the dialog's buttons; touches elsewhere are
    // taken and, with swallowing on, go no further.
    if (panel && panel->containsTouchLocation(event->touch)) return false;
    engine::ParticleSystemQuad* sparkle = sparkleOf();
    // The effect is made at the first touch and then reused. If it cannot be made, the touch is
    // still taken and the next one tries again.
    if (!sparkle) {
      sparkle = KXUtils::playParticle(kSparkleParticle, this, kSparkleZOrder);
      if (!sparkle) return true;
      // A finished system that removed itself would leave the user reference pointing to an effect
      // outside the scene, and later touches would show nothing.
      sparkle->setAutoRemoveOnFinish(false);
      layer->setUserRef(sparkle);
    }
    // The end of the previous touch stopped the system, so it has to be started again before it
    // follows this one.
    sparkle->resetSystem();
    sparkle->setPosition(convertToNodeSpace(event->touch->getLocation()));
    return true;
  });
  layer->setOnWillMoveTo([this, sparkleOf](engine::Node*, VHTouchEvent* event) {
    engine::ParticleSystemQuad* sparkle = sparkleOf();
    if (sparkle && event && event->touch) sparkle->setPosition(convertToNodeSpace(event->touch->getLocation()));
    return false;
  });
  layer->setOnTouchEnded([sparkleOf](engine::Node*, VHTouchEvent*) {
    // Stopping ends the emission only; particles already in the air live out their time.
    if (engine::ParticleSystemQuad* sparkle = sparkleOf()) sparkle->stopSystem();
  });
}

void SavePhotoLayer::initButtonsClickEvent() {
  for (const char* key : {"cancel", "share", "show", "email", "toipad", "togame"}) {
    VHBase* button = m_layout->getSubBase(key);
    if (!button) {
      warn(key, "the layout has no such button");
      continue;
    }
    const std::string name = key;
    button->setOnClick([this, name](engine::Node*, VHTouchEvent*) { onButton(name); });
  }
}

// The screenshot is checked before the sound, so a refused click stays silent. Sharing and mailing
// also need the photo saved to a file and end without sending when that fails; by then the button
// sound has been played.
void SavePhotoLayer::onButton(const std::string& key) {
  if (key == "cancel") {
    m_dialog->close(-1);
    Common::sound.play("Common:close");
  } else if (key == "share") {
    if (!hasScreenshot("share")) return;
    Common::sound.play("Common:button");
    const std::string photo = savedPhoto("share");
    if (photo.empty()) return;
    VHUtils::sharePhoto(photo.c_str(), "", AppSettings::instance().get(AppSetting::SocialAppId).c_str());
  } else if (key == "show") {
    if (!hasScreenshot("show")) return;
    Common::sound.play("Common:button");
    // The answer comes later, perhaps after this layer is gone. The handler therefore captures
    // nothing and calls a static function, which looks up the screenshot afresh.
    VHUtils::showMessageYesNo(tableText("contest_alter").c_str(), kContestTag,
                              [](int tag, const char* answer) { sendContestEntry(tag, answer); });
  } else if (key == "email") {
    if (!hasScreenshot("email")) return;
    Common::sound.play("Common:button");
    std::string text = PBase::platformValue("Google:EMAIL_SHARE");
    // The placeholder is filled before the photo's path is appended, so a "%s" within the path
    // would be left alone.
    VHUtils::replaceAll(text, "%s", PBase::platformValue("Google:THIS_APP_STORE_URL_LONG").c_str());
    const std::string photo = savedPhoto("email");
    if (photo.empty()) return;
    text += photo;
    VHUtils::callaction_void(PBase::kActionEmail, text.c_str());
  } else if (key == "toipad") {
    // canClick is asked last, so a click without a screenshot never reaches the "photos" limit.
    if (!hasScreenshot("toipad") || !KXUtils::canClick("photos", 2000)) return;
    Common::sound.play("Common:button");
    VHUtils::saveLastScreenShotToSystemAlbum(kDeviceAlbum, true, false);
    KXUtils::playVoice("Common:044", 0, 0);
  } else if (key == "togame") {
    // Without a screenshot there is no album picture to save or fly.
    if (!m_iconRender) {
      warn("togame", "no album picture: no screenshot is kept");
      return;
    }
    // The album picture is saved first; if that fails there is no sound, no flight and no change
    // to the saved flag.
    if (!DataManager::savePhotoToAlter(m_iconRender)) return;
    Common::sound.play("Common:button");
    playPhotoIntoAlbumAni();
    setSavedPhotos(true);
  }
}

bool SavePhotoLayer::hasScreenshot(const char* what) {
  if (VHUtils::getLastScreenShotTexture()) return true;
  warn(what, "no screenshot is kept; nothing to do");
  return false;
}

std::string SavePhotoLayer::savedPhoto(const char* what) {
  std::string path = VHUtils::saveLastScreenShot(true, false);
  if (path.empty()) warn(what, "the photo could not be saved; nothing is sent");
  return path;
}

void SavePhotoLayer::contestAlterClicked(int tag, const char* answer) { sendContestEntry(tag, answer); }

void SavePhotoLayer::sendContestEntry(int tag, const char* answer) {
  // Takes an answer by its first letter and case: "Yes" and "Y" pass, while "yes", an empty text
  // and null do not. A foreign tag is ignored.
  if (tag != kContestTag || !answer || answer[0] != 'Y') return;
  if (!hasScreenshot("the contest entry")) return;
  std::string text = tableText("contest_email");
  const std::string photo = savedPhoto("the contest entry");
  if (photo.empty()) return;
  text += photo;
  VHUtils::callaction_void(PBase::kActionEmail, text.c_str());
}

void SavePhotoLayer::initRenderShow() {
  engine::Texture2D* shot = VHUtils::getLastScreenShotTexture();
  VHSprite* frame = m_layout->getSubSprite(m_frameKey);
  if (!shot) return;
  if (!frame || !frame->getParent()) {
    warn(m_frameKey.c_str(), "the layout has no such frame; the photo is not framed");
    return;
  }
  // The texture is made in whole units, so a fraction is cut off: a frame 300.7 wide gives 300. A
  // size below 1 becomes 0 and is turned away before a texture is created.
  const int w = static_cast<int>(frame->getContentSize().width);
  const int h = static_cast<int>(frame->getContentSize().height);
  const Vec2 middle(w / 2.0f, h / 2.0f);
  engine::Sprite* picture = screenshotSprite(shot, static_cast<float>(w), static_cast<float>(h), middle, true);
  engine::RenderTexture* render = picture && w > 0 && h > 0 ? engine::RenderTexture::create(w, h) : nullptr;
  if (!render) {
    warn(m_frameKey.c_str(), "no framed photo can be drawn");
    return;
  }
  render->setAnchorPoint(Vec2(0, 0));
  if (render->getSprite() && render->getSprite()->getTexture())
    render->getSprite()->getTexture()->setAntiAliasTexParameters();
  // The photo takes the frame's saved place and scale, because the frame itself is moved to the
  // middle of the texture at scale 1 for drawing.
  render->setPosition(frame->getSavedPosition());
  render->setScaleX(frame->getSavedScaleX());
  render->setScaleY(frame->getSavedScaleY());
  frame->getParent()->addChild(render, frame->getLocalZOrder());

  // Drawn over the screenshot, the frame keeps it only where the frame is
  // opaque.
  frame->setVisible(true);
  frame->setPosition(middle);
  frame->setScale(1);
  // What is already drawn is multiplied by the frame's alpha, and the frame's own colours add
  // nothing. Alpha 1 keeps the screenshot, 0.5 halves its colour and opacity, and 0 leaves the
  // place empty.
  frame->setBlendFunc(engine::BlendFunc{engine::gl::ZERO, engine::gl::SRC_ALPHA});
  // An opaque screenshot hides the red completely, since the picture was scaled to cover the whole
  // texture. It has to be drawn before the frame, which works on what lies beneath it.
  render->beginWithClear(1, 0, 0, 1);
  engine::Renderer::getInstance()->visit(picture);
  engine::Renderer::getInstance()->visit(frame);
  render->end();
  engine::RenderTexture::renderNow();
  // Hidden only after the drawing is done, because from here on the render texture stands in the
  // frame's place.
  frame->setVisible(false);
  m_photoRender = render;
}

// Draws the whole screenshot, fitted and not cropped, into a small texture. m_iconRender is set at
// the very end, so while it is null the "togame" button knows that there is nothing to save or
// fly.
void SavePhotoLayer::initIconRender() {
  engine::Texture2D* shot = VHUtils::getLastScreenShotTexture();
  if (!shot) return;
  engine::Sprite* picture =
      screenshotSprite(shot, kIconWidth, kIconHeight, Vec2(kIconWidth / 2.0f, kIconHeight / 2.0f), false);
  engine::RenderTexture* render = picture ? engine::RenderTexture::create(kIconWidth, kIconHeight) : nullptr;
  if (!render) {
    warn("initIconRender", "no album picture can be drawn");
    return;
  }
  render->setAnchorPoint(Vec2(0, 0));
  if (render->getSprite() && render->getSprite()->getTexture())
    render->getSprite()->getTexture()->setAntiAliasTexParameters();
  VHSprite* frame = m_layout->getSubSprite(m_frameKey);
  engine::Node* parent = frame && frame->getParent() ? frame->getParent() : m_layout;
  render->setPosition(frame ? frame->getSavedPosition() : Vec2());
  parent->addChild(render, frame ? frame->getLocalZOrder() : 0);

  // The clear is transparent because fitting can leave strips beside the picture, and these must
  // not show during the flight.
  render->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(picture);
  render->end();
  engine::RenderTexture::renderNow();

  // The picture moves to the album icon's parent, one step above the icon, so that it flies in
  // front of it.
  KXUtils::reorderNodeToOtherParent(render, m_albumIcon->getParent(), m_albumIcon->getLocalZOrder() + 1);
  render->setVisible(false);
  m_iconRender = render;
}

void SavePhotoLayer::playPhotoIntoAlbumAni() {
  if (!m_iconRender || !m_iconRender->getParent()) return;
  // A fade left over from an earlier flight would otherwise work against the new fade-in.
  m_albumIcon->stopAllActions();
  m_albumIcon->runAction(engine::FadeTo::create(0.3f, 255));

  engine::Node* parent = m_iconRender->getParent();
  VHSprite* frame = m_layout->getSubSprite(m_frameKey);
  // The frame and the flying picture can have different parents, so the frame's saved place goes
  // through world space to become a place among the icon's siblings.
  const Vec2 start =
      frame && frame->getParent()
          ? parent->convertToNodeSpace(frame->getParent()->convertToWorldSpace(frame->getSavedPosition()))
          : m_iconRender->getPosition();
  // An earlier flight may have been cut short, or has ended hidden, turned and at a scale of 0.05.
  // Its actions are stopped before the start values are set, so that they cannot overwrite them.
  m_iconRender->stopAllActions();
  m_iconRender->setVisible(true);
  m_iconRender->setScale(1);
  m_iconRender->setRotation(0);
  m_iconRender->setPosition(start);
  // The picture is the render texture's sprite, which the node's opacity
  // does not reach: it is faded directly, and shown whole again here.
  engine::Sprite* picture = m_iconRender->getSprite();
  if (picture) picture->setOpacity(255);

  const engine::Size iconSize = m_albumIcon->getContentSize();
  const Vec2 target =
      parent->convertToNodeSpace(m_albumIcon->convertToWorldSpace(Vec2(iconSize.width / 2, iconSize.height / 2)));
  VHSprite* icon = m_albumIcon;
  // The sequence runs on the render node, so the fade is aimed at the sprite through a
  // TargetedAction. Without a sprite a delay of the same 0.15 s keeps the later steps on time.
  engine::FiniteTimeAction* fade = picture ? static_cast<engine::FiniteTimeAction*>(engine::TargetedAction::create(
                                                 picture, engine::FadeOut::create(0.15f)))
                                           : engine::DelayTime::create(0.15f);
  // The flight takes 0.5 s with two full turns, the two wobbles 0.1 s each, the fade 0.15 s and
  // the wait 0.35 s, so the album icon begins to fade out 1.2 s after the start. Sound, particles
  // and voice come on landing, at 0.5 s.
  m_iconRender->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 0.05f),
                            engine::RotateBy::create(0.5f, 720)),
      engine::CallFunc::create([icon] {
        Common::sound.play("Common:037");
        KXUtils::playParticle(kAlbumParticle, icon, kSparkleZOrder);
        KXUtils::playVoice("Common:044", 0, 0);
      }),
      engine::EaseBackOut::create(engine::RotateBy::create(0.1f, 15)),
      engine::EaseBackOut::create(engine::RotateBy::create(0.1f, -15)), fade, engine::Hide::create(),
      engine::DelayTime::create(0.35f),
      engine::CallFunc::create([icon] { icon->runAction(engine::FadeTo::create(0.3f, 0)); }), engine::Hide::create()));
}
