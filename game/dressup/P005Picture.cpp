// The parade float's picture: the backgrounds and the device photo, the
// float base, and storing and restoring the picture between visits.
#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/P005.h"

using engine::CallFunc;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

// Returns void, so a void method can warn and leave in one statement with return warn(...).
void warn(const char* where, const std::string& what) { vhlog::warn("%s: %s", where, what.c_str()); }

// Pads the number to three digits, so 7 becomes 007. snprintf cuts a name longer than 127
// characters instead of running past the buffer.
std::string numbered(const char* folder, int n, const char* extension) {
  char name[128];
  std::snprintf(name, sizeof name, "%s%03d%s", folder, n, extension);
  return name;
}

}  // namespace

// Static, so the count carries on from one scene to the next. changeBasic uses only whether it is
// odd or even.
int P005::s_basicChangeCounter = 0;

// ---------------------------------------------------------------- tables

std::string P005::backgroundFile(int item) { return numbered(kBgFolder, item - 1, ".jpg"); }

// The item number goes into the name unchanged, while backgroundFile subtracts one: item 1 is base
// 001 but background 000.
std::string P005::basicFile(int item) { return numbered(kBasicFolder, item, ".png"); }

std::string P005::shadowFile(const std::string& basic) { return VHUtils::addFileSuffix(basic.c_str(), "_", "s"); }

// ---------------------------------------------------------------- helpers

void P005::markItem(const std::string& category, int item, bool chosen) {
  if (scrollMenu) scrollMenu->setItemIsSelected(category, item, chosen, nullptr);
}

// selectBgFromDevice pauses the lists and photoDialogClicked resumes them, so the two calls must
// stay paired or the item bar remains paused.
void P005::pauseLists(bool paused) {
  if (!scrollMenu) return;
  for (VHScrollLayer* list : {static_cast<VHScrollLayer*>(scrollMenu->getCategoryList()),
                              static_cast<VHScrollLayer*>(scrollMenu->getItemList())}) {
    if (!list) continue;
    if (paused)
      list->pauseScroll();
    else
      list->resumeScroll();
  }
}

// The point is converted because the particle is placed inside sceneJson, whose coordinates can
// differ from the world's.
void P005::playLayoutParticle(const char* name, const Vec2& world) {
  if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(name, sceneJson, kParticleZOrder))
    particle->setPosition(sceneJson->convertToNodeSpace(world));
}

// Name, number and picture change together: saveSceneData reads the first two back from the
// sprite, and readSceneData rebuilds the picture from them.
void P005::showGameBackground(int item, const std::string& file) {
  if (!background) return;
  background->setUserString(file);
  background->setTag(item);
  KXUtils::replaceSpritePic(background, file.c_str());
}

// ---------------------------------------------------------------- backgrounds

void P005::changeBg(VHSprite* icon) {
  const int item = static_cast<int>(icon->getUserTag());
  // The photo item changes no picture yet. It opens the dialog, and the background stays until
  // selectBgFromCamera gets a path; progress is counted there too.
  if (item == kPhotoItem) {
    selectBgFromDevice();
    markItem(kCategoryBg, kPhotoItem, true);
    KXActionHelper::playBounceAction(icon, 1, false);
    return;
  }
  showGameBackground(item, backgroundFile(item));
  // The photo lies above the background and would cover it. It is hidden and not removed, so that
  // selectBgFromCamera can reuse the sprite.
  if (photo) photo->setVisible(false);
  playLayoutParticle("particles/bgchange.plist", Vec2(getContentSize().width / 2, getContentSize().height / 2));
  changeProgressBar(kCategoryBg);
  Common::sound.play("P005:007");
}

void P005::selectBgFromDevice() {
  pauseLists(true);
  if (photoDialog) photoDialog->show(QBModalDialogAnimationBackOut);
  Common::sound.play("Common:popup");
}

// Whatever the button, the dialog closes, the lists resume and the mark set by changeBg is taken
// back. Then "cancel" stops, "taketogether" opens the camera, and another name opens the album.
void P005::photoDialogClicked(const std::string& button) {
  if (photoDialog) photoDialog->close(-1);
  pauseLists(false);
  markItem(kCategoryBg, kPhotoItem, false);
  if (button == "cancel") {
    Common::sound.play("Common:close");
    return;
  }
  // The device answers later, maybe after the scene has gone: the reply
  // reaches only the scene still on stage.
  auto reply = [](int code, const char* path) {
    if (s_replyTarget && s_replyTarget->isRunning()) s_replyTarget->selectBgFromCamera(code, path);
  };
  if (button == "taketogether")
    VHUtils::selectPhotoFromDeviceCamera(kCameraReplyCode, reply, false);
  else
    VHUtils::selectPhotoFromDeviceAlbum(kCameraReplyCode, reply, false);
  Common::sound.play("Common:button");
}

// Returns false for an empty path, a missing or detached background, or a new sprite that does not
// load; readSceneData then falls back to the first background. It passes code 0 to restore a photo
// without the spin, sound and progress that another code brings.
bool P005::selectBgFromCamera(int code, const char* path) {
  if (!path || !*path || !background || !background->getParent()) return false;
  // The texture cache is keyed by path, so a new picture stored under a known path would otherwise
  // show the old one.
  engine::TextureCache::getInstance()->removeTextureForKey(path);
  if (photo) {
    KXUtils::replaceSpritePic(photo, path);
  } else {
    photo = VHSprite::create(path, true);
    if (!photo) {
      warn("P005::selectBgFromCamera", std::string("the photo does not load: ") + path);
      return false;
    }
    background->getParent()->addChild(photo, background->getLocalZOrder() + 1);
    photo->setPosition(Vec2(sceneJson->getContentSize().width / 2, sceneJson->getContentSize().height / 2));
  }
  const engine::Size scene = getContentSize();
  const engine::Size picture = photo->getContentSize();
  photo->setVisible(true);
  // The larger ratio makes the photo cover the whole scene, with the excess beyond the edges: a
  // 500 by 500 picture in a 1000 by 500 scene gets max(2, 1) = 2. The test keeps a zero size out
  // of the division.
  if (picture.width > 0 && picture.height > 0)
    photo->setScale(std::max(scene.width / picture.width, scene.height / picture.height));

  if (code != 0) {
    // The photo waits hidden while a second sprite of the same picture spins and shrinks away; the
    // callback at the end of the sequence shows it.
    photo->setVisible(false);
    if (VHSprite* spin = VHSprite::create(path, true)) {
      // The smaller ratio lets the whole picture be seen at the start of the spin: min(2, 1) = 1
      // for the same sizes.
      if (picture.width > 0 && picture.height > 0)
        spin->setScale(std::min(scene.width / picture.width, scene.height / picture.height));
      addChild(spin, kPhotoSpinZOrder);
      spin->setPosition(Vec2(scene.width / 2, scene.height / 2));
      VHSprite* shown = photo;
      spin->runAction(Sequence::create(engine::Spawn::create(engine::ScaleTo::create(kPhotoSpinSeconds, 0),
                                                             engine::RotateBy::create(kPhotoSpinSeconds, 360)),
                                       CallFunc::create([this, shown] {
                                         shown->setVisible(true);
                                         playLayoutParticle(
                                             "particles/bgchange.plist",
                                             Vec2(getContentSize().width / 2, getContentSize().height / 2));
                                         Common::sound.play("P005:007");
                                       }),
                                       engine::RemoveSelf::create(true)));
    }
    changeProgressBar(kCategoryBg);
  }
  // Only the tag changes: it tells readSceneData to load the photo, while the user string keeps
  // the name of the last drawn background.
  background->setTag(kPhotoItem);
  saveCarmerPic();
  return true;
}

// Draws the photo, scaled and centred, into a texture of the scene's size and writes that to
// kPhotoFile, the file readSceneData opens when the photo was the chosen background.
void P005::saveCarmerPic() {
  if (!photo || !photo->getParent()) return;
  // Position and visibility are changed for the drawing and put back after it. This matters
  // because selectBgFromCamera calls here while the photo may still be hidden by the spin.
  const Vec2 position = photo->getPosition();
  const bool visible = photo->isVisible();
  const engine::Size scene = getContentSize();
  const int width = static_cast<int>(scene.width), height = static_cast<int>(scene.height);
  engine::RenderTexture* texture =
      width > 0 && height > 0 ? engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888,
                                                              engine::RenderTexture::DEPTH24_STENCIL8)
                              : nullptr;
  if (!texture) return warn("P005::saveCarmerPic", "no render texture for the photo");
  // The save is written from this texture; one is enough.
  if (photoTexture) photoTexture->removeFromParent();
  photoTexture = texture;
  if (engine::Sprite* sprite = texture->getSprite())
    if (sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
  texture->setContentSize(scene);
  texture->setAnchorPoint(Vec2(0.5f, 0.5f));
  texture->setIgnoreAnchorPointForPosition(false);
  texture->setPosition(Vec2(scene.width / 2, scene.height / 2));
  texture->setVisible(false);
  Node* parent = photo->getParent();
  const auto& children = parent->getChildren();
  const int top = children.empty() ? 0 : children.back()->getLocalZOrder() + 1;
  parent->addChild(texture, top);

  // Inside the texture the middle is half the scene's size, whatever the photo's place in its
  // parent. It must be visible too, since a hidden node draws nothing.
  photo->setPosition(Vec2(scene.width / 2, scene.height / 2));
  photo->setVisible(true);
  texture->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(photo);
  texture->end();
  engine::RenderTexture::renderNow();
  photo->setPosition(position);
  photo->setVisible(visible);
  if (!texture->saveToFile(kPhotoFile, true)) warn("P005::saveCarmerPic", "the photo could not be saved");
}

// ---------------------------------------------------------------- the float base

void P005::initBasic() {
  basic = sceneJson->getSubSprite(kBasicKey);
  basicShadow = sceneJson->getSubSprite(kBasicShadowKey);
  // basic stays null after this return. The other methods test for it, and initDecoLayer then
  // makes no sticker layer.
  if (!basic) return warn("P005::initBasic", "the layout has no basic: no float base");
  basic->noClickMoveEffect();
  basic->setMoveAble(true);
  basic->setZoomAble(true, false);
  basic->setZoomMinScale(kBasicZoomMin);
  basic->setZoomMaxScale(kBasicZoomMax);
  // Moving or zooming the base carries its stickers along, so the limits of the large ones are set
  // anew after the touch.
  basic->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { recoverBigDecoMoveArea(node, event); });
  if (Node* parent = basic->getParent()) {
    const Vec2 low = parent->convertToNodeSpace(Common::getVisibleOrigin());
    const Vec2 high = parent->convertToNodeSpace(Common::getVisibleOrigin() +
                                                 Vec2(Common::getVisibleSize().width, Common::getVisibleSize().height));
    // min and abs give a proper rectangle even if the conversion flips an axis: a low x of 100 and
    // a high x of -20 become left -20 and width 120.
    basic->setMoveAbleRect(engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                                        std::abs(high.y - low.y)));
  }
  if (basicShadow) {
    // As a child of the base the shadow follows its moves and zooms, and the negative order draws
    // it beneath.
    KXUtils::reorderNodeToOtherParent(basicShadow, basic, -1);
    basicShadow->setLocalZOrder(-1);
  }
}

void P005::changeBasic(VHSprite* icon) {
  if (!basic) return;
  // Raised before it is used, so the first change has 1, which is odd and plays bigdecoA; the
  // second plays bigdecoB.
  ++s_basicChangeCounter;
  const int item = static_cast<int>(icon->getUserTag());
  const std::string file = basicFile(item);
  KXUtils::replaceSpritePic(basic, file.c_str());
  basic->setUserString(file);
  basic->setTag(item);
  KXUtils::playParticle(s_basicChangeCounter % 2 ? "particles/bigdecoA.plist" : "particles/bigdecoB.plist", basic,
                        kParticleZOrder);
  if (basicShadow) KXUtils::replaceSpritePic(basicShadow, shadowFile(file).c_str());
  // The new picture may have another size or shape, so the layer is given the base again as the
  // area for stickers.
  if (decoLayer) decoLayer->setAddDecorationEnableArea(basic);
  Common::sound.play("Common:014");
}

// ---------------------------------------------------------------- storing

void P005::saveSceneData() {
  // Only names, numbers and the base's placement go into the settings. The photo's pixels were
  // written earlier by saveCarmerPic, and the stickers go to a file of their own.
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  if (background) {
    settings->setStringForKey(kKeyBg, background->getUserString());
    settings->setIntegerForKey(kKeyBgTag, background->getTag());
  }
  if (basic) {
    settings->setStringForKey(kKeyBasic, basic->getUserString());
    settings->setIntegerForKey(kKeyBasicTag, basic->getTag());
    settings->setFloatForKey(kKeyBasicScale, basic->getScale());
    settings->setFloatForKey(kKeyBasicX, basic->getPositionX());
    settings->setFloatForKey(kKeyBasicY, basic->getPositionY());
  }
  settings->flush();
  if (decoLayer) decoLayer->saveToFile(kDecoSaveName);
}

void P005::readSceneData() {
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  const int bgTag = settings->getIntegerForKey(kKeyBgTag, kFirstBgItem);
  std::string bgFile = settings->getStringForKey(kKeyBg, backgroundFile(kFirstBgItem));
  // The default above serves a missing key; an empty string stored under the key is caught here.
  if (bgFile.empty()) bgFile = backgroundFile(kFirstBgItem);
  // The stored name is kept whatever the tag, so that storing again never
  // writes an empty one.
  if (background) background->setUserString(bgFile);
  if (bgTag == kPhotoItem) {
    const std::string stored = engine::FileUtils::getInstance()->getWritablePath() + kPhotoFile;
    if (!selectBgFromCamera(0, stored.c_str())) {
      warn("P005::readSceneData", "the stored photo is gone: the first background instead");
      markItem(kCategoryBg, kFirstBgItem, true);
      showGameBackground(kFirstBgItem, backgroundFile(kFirstBgItem));
    }
  } else {
    markItem(kCategoryBg, bgTag, true);
    showGameBackground(bgTag, bgFile);
  }

  if (basic) {
    std::string file = settings->getStringForKey(kKeyBasic, basicFile(kFirstBasicItem));
    if (file.empty()) file = basicFile(kFirstBasicItem);
    KXUtils::replaceSpritePic(basic, file.c_str());
    basic->setUserString(file);
    const int basicTag = settings->getIntegerForKey(kKeyBasicTag, kFirstBasicItem);
    markItem(kCategoryBasic, basicTag, true);
    basic->setTag(basicTag);
    if (basicShadow) KXUtils::replaceSpritePic(basicShadow, shadowFile(file).c_str());
    // When nothing has been stored yet, the sprite's own saved scale and position serve as
    // defaults.
    basic->setScale(settings->getFloatForKey(kKeyBasicScale, basic->getSavedScale()));
    basic->setPosition(Vec2(settings->getFloatForKey(kKeyBasicX, basic->getSavedPosition().x),
                            settings->getFloatForKey(kKeyBasicY, basic->getSavedPosition().y)));
    if (decoLayer) decoLayer->setAddDecorationEnableArea(basic);
  }
  if (decoLayer) {
    // The stickers come last, when the base already has its picture, scale and position.
    // readDecoData can prepare them only once they are loaded.
    decoLayer->addDecosFromFile(kDecoSaveName);
    readDecoData(decoLayer);
  }
}
