// Screenshots: a node drawn into an off-screen picture, kept as the one
// last screenshot of the process, shown again, or saved for sharing and for
// the device album.
#include <string>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/ScreenCapture.h"
#include "engine/TextureCache.h"

namespace {
// At most one of the two is in use.
struct ScreenShotState {
  // Set by keep() for pictures taken from a node or a render texture; filePath is set by
  // captureScreenFromFile instead. Each capture calls releaseLastScreenShot first, which is what
  // stops both from being set.
  engine::RefPtr<engine::Image> image;
  std::string filePath;  // as given to captureScreenFromFile
};

ScreenShotState& shot() {
  static ScreenShotState s;
  return s;
}

engine::TextureCache* cache() { return engine::TextureCache::getInstance(); }

std::string fullPath(const std::string& path) { return engine::FileUtils::getInstance()->fullPathForFilename(path); }

// Keeps `image` as the screenshot.
engine::Texture2D* keep(const engine::RefPtr<engine::Image>& image) {
  // A failed read-back ends here after the old screenshot has been released, so then there is none
  // at all.
  if (!image) return nullptr;
  shot().image = image;
  // Adding under a key that is in use returns the texture already cached, so the old one must have
  // been removed before, or the new picture would show the previous capture.
  return cache()->addImage(image.get(), VHUtils::kScreenShotTextureKey);
}

// A folder the Java side named: an absolute one, ending with "/". Anything
// else (empty, relative) would put the file at the root or in the working
// folder, so it is refused with an empty result.
std::string usableFolder(const std::string& folder, const char* what) {
  if (folder.empty() || folder[0] != '/') {
    vhlog::warn("%s: unusable folder \"%s\" from the Java side; nothing saved", what, folder.c_str());
    return std::string();
  }
  return folder.back() == '/' ? folder : folder + "/";
}

const char* extension(bool jpg) { return jpg ? ".jpg" : ".png"; }

}  // namespace

// ---- capture ----

engine::Texture2D* VHUtils::captureScreen(engine::Node* node, bool frameSize) {
  return captureScreen(node, engine::Rect(), frameSize);
}

// Moves and scales the node so that the wanted area falls on the picture's origin, draws it off
// screen, puts the node back and only then replaces the last screenshot. area is in design units;
// with frameSize the picture has screen pixels instead.
engine::Texture2D* VHUtils::captureScreen(engine::Node* node, const engine::Rect& area, bool frameSize) {
  if (!node) {
    vhlog::warn("captureScreen: no node");
    return nullptr;
  }
  engine::Director* director = engine::Director::getInstance();
  engine::Rect rect = area;
  // A zero width stands for "the whole visible area"; the overload without an area relies on this.
  if (rect.size.width == 0) rect = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());

  const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
  const engine::Vec2 position = node->getPosition();
  const engine::Vec2 anchor = node->getAnchorPoint();

  float viewX = 1, viewY = 1;
  if (frameSize) {
    if (engine::GLView* view = director->getOpenGLView()) {
      viewX = view->getScaleX();
      viewY = view->getScaleY();
    }
    // Picture and node grow by the same factors, so the same content fills more pixels: an area of
    // 100 x 50 at view scale 2 gives a picture of 200 x 100.
    rect.size.width *= viewX;
    rect.size.height *= viewY;
    node->setScaleX(scaleX * viewX);
    node->setScaleY(scaleY * viewY);
  }
  node->setAnchorPoint(engine::Vec2(0, 0));
  // With the anchor at the corner, the negated origin brings the area's corner to (0, 0). An
  // origin of (20, 10) at view scale 2 needs the position (-40, -20); without frameSize both
  // factors are 1.
  node->setPosition(engine::Vec2(-rect.origin.x * viewX, -rect.origin.y * viewY));

  const int width = static_cast<int>(rect.size.width), height = static_cast<int>(rect.size.height);
  engine::RefPtr<engine::RenderTexture> rt;
  // An area that truncates to zero pixels leaves rt null and takes the same failure path as a
  // texture that can't be created.
  if (width > 0 && height > 0) {
    rt = engine::RenderTexture::create(width, height, engine::Texture2D::PixelFormat::RGBA8888,
                                       engine::RenderTexture::DEPTH24_STENCIL8);
  }
  if (rt) {
    // Set only when there is something to draw, so the early return for a missing texture has
    // nothing to reset.
    s_isCaptureScreen = true;
    s_isCaptureScreenFrameSize = frameSize;
    s_isCaptureScreenOffset = node->getPosition();
    engine::ScreenCapture::setVisitOffset(-node->getPosition());
    engine::Renderer* renderer = engine::Renderer::getInstance();
    rt->beginWithClear(0, 0, 0, 0);
    renderer->visit(node);
    rt->end();
    // Runs before the node is put back and before newImage below reads the picture.
    renderer->render();
  }

  // Done before rt is checked, so the node gets its placement back after a failure too.
  node->setAnchorPoint(anchor);
  node->setPosition(position);
  node->setScaleX(scaleX);
  node->setScaleY(scaleY);

  if (!rt) {
    vhlog::warn("captureScreen: no picture of %d x %d; the last one is kept", width, height);
    return nullptr;
  }
  // Waits until a picture has been drawn; released any earlier, the last screenshot would be lost
  // when the texture can't be created.
  releaseLastScreenShot();
  engine::RefPtr<engine::Image> image = engine::adopt(rt->newImage(true));
  rt = nullptr;
  s_isCaptureScreen = false;
  engine::ScreenCapture::setVisitOffset(engine::Vec2(0, 0));
  return keep(image);
}

engine::Texture2D* VHUtils::captureScreenFromRender(engine::RenderTexture* rt) {
  if (!rt) {
    vhlog::warn("captureScreenFromRender: no render texture");
    return nullptr;
  }
  // A null texture returned above without touching the last screenshot; from here on the old one
  // is gone, even if the read-back fails. rt itself stays with the caller.
  releaseLastScreenShot();
  return keep(engine::adopt(rt->newImage(true)));
}

engine::Texture2D* VHUtils::captureScreenFromFile(const char* path) {
  // Comes before the path is checked, so a null or empty path also clears the last screenshot.
  releaseLastScreenShot();
  if (!path || !*path) return nullptr;
  engine::Texture2D* texture = cache()->addImage(path);
  // Remembered only if the file loaded, so a failed load leaves no screenshot behind.
  if (texture) shot().filePath = path;
  return texture;
}

engine::Texture2D* VHUtils::getLastScreenShotTexture() {
  ScreenShotState& s = shot();
  // Adding keeps the cached texture, and brings it back if it was purged.
  if (s.image) return cache()->addImage(s.image.get(), kScreenShotTextureKey);
  if (!s.filePath.empty()) return cache()->addImage(s.filePath);
  return nullptr;
}

// The state keeps its ownership: the next capture or release lets go of the picture, so a caller
// who needs it longer must hold a reference. Null after captureScreenFromFile, which keeps only a
// path.
engine::Image* VHUtils::getLastScreenShotImage() { return shot().image.get(); }

void VHUtils::releaseLastScreenShot() {
  ScreenShotState& s = shot();
  s.image = nullptr;
  cache()->removeTextureForKey(kScreenShotTextureKey);
  if (!s.filePath.empty()) {
    // Removal goes by the resolved path, while filePath holds the name as it was given, so it is
    // resolved first and cleared after.
    cache()->removeTextureForKey(fullPath(s.filePath));
    s.filePath.clear();
  }
}

// ---- saving ----

bool VHUtils::saveLastScreenShot(const char* path, bool jpg, bool unblendAlpha) {
  ScreenShotState& s = shot();
  if (!path || !*path) {
    vhlog::warn("saveLastScreenShot: no path");
    return false;
  }
  bool written = false;
  if (s.image) {
    if (unblendAlpha) {
      // On a copy: the kept picture stays premultiplied for its texture and
      // for the next save.
      engine::RefPtr<engine::Image> straight = engine::adopt(engine::Image::create());
      straight->initWithRawData(s.image->getData(), s.image->getDataLen(), s.image->getWidth(), s.image->getHeight(),
                                s.image->hasAlpha(), s.image->isPremultipliedAlpha());
      // Divides the colours by alpha again: a premultiplied red of 64 at alpha 128 goes back to
      // about 127.
      straight->unpremultiplyAlpha();
      written = straight->saveToFile(path, jpg);
    } else {
      written = s.image->saveToFile(path, jpg);
    }
  } else if (!s.filePath.empty()) {
    // A PNG has to be decoded and written anew to become a JPEG. Other files are copied byte for
    // byte, and unblendAlpha has no effect on a screenshot taken from a file.
    if (jpg && endWith(s.filePath, ".png")) {
      engine::RefPtr<engine::Image> picture = engine::adopt(engine::Image::create());
      written = picture->initWithImageFile(s.filePath) && picture->saveToFile(path, true);
    } else {
      written = copyFile(fullPath(s.filePath).c_str(), path);
    }
  } else {
    // There is no screenshot at all, so this returns without the write warning.
    return false;
  }
  if (!written) vhlog::warn("saveLastScreenShot: could not write %s", path);
  return written;
}

// Returns the path written, or an empty text on failure. The name is fixed, so each save
// overwrites the previous one of the same format.
std::string VHUtils::saveLastScreenShot(bool jpg, bool unblendAlpha) {
  std::string folder = usableFolder(getTemporaryFolderPath(), "saveLastScreenShot");
  if (folder.empty()) return std::string();
  std::string path = folder + "screenshot" + extension(jpg);
  return saveLastScreenShot(path.c_str(), jpg, unblendAlpha) ? path : std::string();
}

bool VHUtils::saveLastScreenShotToSystemAlbum(const char* albumName, bool jpg, bool unblendAlpha) {
  std::string path = usableFolder(callaction_retstr(5, albumName), "saveLastScreenShotToSystemAlbum");
  if (path.empty()) return false;
  // The album name becomes the start of the file name. Without its slashes it can't point into a
  // subfolder that may not exist: "My/Pets" gives "MyPets" followed by the time.
  if (albumName) path += replaceAll(albumName, "/", "");
  // The time has a resolution of one second, so two saves within the same second use the same
  // name.
  path += getSystemYMDHMS() + extension(jpg);
  if (!saveLastScreenShot(path.c_str(), jpg, unblendAlpha)) return false;
  // Both Java calls come after a successful write, so the Java side is never handed the path of a
  // file that could not be saved.
  callaction_void(17, path.c_str());
  callaction_void(34, "");
  return true;
}
