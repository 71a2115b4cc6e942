// Slot pictures of VHSkeletonAnimation: a whole image shown in a slot, and
// new pixels written into an attachment's region of its atlas page.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bridge/VHLog.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonAnimationParts.h"
#include "skeleton/EngineHooks.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/Skeleton.h"

namespace {

const char* const kPictureRegion = "vhattachment";
const char* const kTextureKey = "_slotTextureKey_";

// One page holding one region that covers the whole w x h picture; a flip
// turns it upside down through a negative original height.
std::string pictureAtlasText(const std::string& page, const char* format, float w, float h, bool flip) {
  char line[128];
  std::string text = "\n" + page + "\n";
  text += std::string("format: ") + (format ? format : "RGBA8888") + "\n";
  text += "filter: Linear,Linear\nrepeat: none\n";
  text += std::string(kPictureRegion) + "\n  rotate: false\n  xy: 0, 0\n";
  std::snprintf(line, sizeof line, "  size: %f, %f\n", w, h);
  text += line;
  std::snprintf(line, sizeof line, "  orig: %f, %f\n", w, flip ? -h : h);
  text += line;
  if (flip) {
    std::snprintf(line, sizeof line, "  offset: 0, %f\n", -h);
    text += line;
  } else {
    text += "  offset: 0, 0\n";
  }
  text += "  index: -1\n";
  return text;
}

// The page rectangle an attachment draws from, in pixels.
struct PageRect {
  engine::Texture2D* texture = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
};

bool pageRectOf(const skeleton::Attachment& attachment, PageRect& out) {
  const skeleton::AtlasRegion* region = nullptr;
  switch (attachment.type()) {
    case skeleton::AttachmentType::Region:
      region = static_cast<const skeleton::RegionAttachment&>(attachment).region;
      break;
    case skeleton::AttachmentType::Mesh:  // plain, linked and weighted meshes alike
      region = static_cast<const skeleton::MeshAttachment&>(attachment).region;
      break;
    case skeleton::AttachmentType::BoundingBox: return false;
  }
  if (!region || !region->page) return false;
  out.texture = skeleton::pageTexture(*region->page);
  if (!out.texture) return false;
  // The corner from the region's texture coordinates, as pixels.
  out.x = static_cast<int>(static_cast<float>(out.texture->getPixelsWide()) * region->u);
  out.y = static_cast<int>(static_cast<float>(out.texture->getPixelsHigh()) * region->v);
  out.width = region->rotate ? region->height : region->width;
  out.height = region->rotate ? region->width : region->height;
  // Pixels go in as RGBA bytes, so the page must hold RGBA.
  if (out.texture->getPixelFormat() != engine::Texture2D::PixelFormat::RGBA8888) return false;
  return out.width > 0 && out.height > 0 && out.x >= 0 && out.y >= 0 &&
         out.x + out.width <= out.texture->getPixelsWide() && out.y + out.height <= out.texture->getPixelsHigh();
}

}  // namespace

void VHSkeletonAnimation::disposePictureShownBy(const skeleton::Slot& slot) {
  auto shown = std::find_if(m_pictures.begin(), m_pictures.end(), [&slot](const std::unique_ptr<SlotPicture>& p) {
    return p->attachment.get() == slot.attachment();
  });
  if (shown != m_pictures.end()) m_pictures.erase(shown);
}

void VHSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& image, const char* format,
                                         bool flip) {
  skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return;
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  engine::Texture2D* texture = cache->getNamedTexture(image);
  if (!texture) texture = cache->addImage(image);
  // Nothing changes until the new picture is whole: the slot keeps what it
  // shows when any step fails.
  if (!texture) {
    vhlog::error("slot picture not loaded: %s for slot %s", image.c_str(), slotName.c_str());
    return;
  }
  const engine::Size size = texture->getContentSize();
  std::string error;
  auto picture = std::make_unique<SlotPicture>();
  picture->atlas =
      skeleton::Atlas::createFromText(pictureAtlasText(image, format, size.width, size.height, flip), "", &error);
  if (!picture->atlas || picture->atlas->pages().empty() || !picture->atlas->pages().front()->texture) {
    vhlog::error("slot picture page not made: %s %s", image.c_str(), error.c_str());
    return;
  }
  picture->loader = std::make_unique<skeleton::AtlasAttachmentLoader>(picture->atlas.get());
  picture->attachment = picture->loader->newRegionAttachment(nullptr, kPictureRegion, kPictureRegion);
  if (!picture->attachment) {
    vhlog::error("slot picture region not made: %s", image.c_str());
    return;
  }

  // Placement: the setup attachment when the skeleton has it, else the one
  // shown now (which may be this node's previous picture: it goes after).
  const skeleton::Attachment* reference = nullptr;
  if (!slot->data.attachmentName.empty())
    reference = getSkeleton()->getAttachment(slot->data.index, slot->data.attachmentName);
  if (!reference) reference = slot->attachment();
  skeleton::RegionAttachment& shown = *picture->attachment;
  if (reference && reference->type() == skeleton::AttachmentType::Region) {
    const auto& region = static_cast<const skeleton::RegionAttachment&>(*reference);
    shown.x = region.x;
    shown.y = region.y;
    shown.scaleX = region.scaleX;
    shown.scaleY = region.scaleY;
    shown.rotation = region.rotation;
    shown.width = region.width;
    shown.height = region.height;
  } else if (reference && reference->type() == skeleton::AttachmentType::Mesh) {
    const auto& mesh = static_cast<const skeleton::MeshAttachment&>(*reference);
    shown.width = mesh.width;
    shown.height = mesh.height;
  } else {
    vhlog::error("slot picture has nothing to take its place from: slot %s", slotName.c_str());
    return;
  }
  shown.updateOffset();
  picture->loader->configureAttachment(shown);

  disposePictureShownBy(*slot);
  slot->setAttachment(&shown);
  m_pictures.push_back(std::move(picture));
}

void VHSkeletonAnimation::setSlotTexture(const std::string& slotName, engine::Texture2D* texture, bool flip) {
  if (!texture) {
    vhlog::error("slot picture without texture: slot %s", slotName.c_str());
    return;
  }
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  cache->addNamedTexture(kTextureKey, texture);
  setSlotTexture(slotName, kTextureKey, "RGBA8888", flip);
  cache->removeNamedTexture(kTextureKey);  // the picture's page holds its own reference
}

void VHSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
  skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return;
  disposePictureShownBy(*slot);
  slot->setAttachment(nullptr);
}

bool VHSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const char* attachmentName,
                                                   engine::Image* image) {
  const skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return false;
  const skeleton::Attachment* attachment = chooseAttachment(*slot, attachmentName);
  PageRect rect;
  if (!attachment || !pageRectOf(*attachment, rect)) {
    vhlog::error("slot %s has no page region to write", slotName.c_str());
    return false;
  }
  // Only the thread that owns the GL context may write texture pixels.
  if (!engine::GLContext::isCurrent()) {
    vhlog::error("slot region pixels refused: not on the GL thread");
    return false;
  }
  std::vector<uint8_t> clear;
  const uint8_t* pixels = nullptr;
  if (image) {
    if (image->getWidth() != rect.width || image->getHeight() != rect.height ||
        image->getPixelFormat() != engine::Image::PixelFormat::RGBA8888) {
      vhlog::error("slot region pixels refused: %dx%d image for a %dx%d region", image->getWidth(), image->getHeight(),
                   rect.width, rect.height);
      return false;
    }
    pixels = image->getData();
  } else {
    clear.assign(static_cast<size_t>(rect.width) * rect.height * 4, 0);
    pixels = clear.data();
  }
  const unsigned name = rect.texture->getName();
  if (!name) return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glActiveTexture(GL_TEXTURE0);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return true;
}

bool VHSkeletonAnimation::setSlotAttachmentTexture(const std::string& slotName, const char* attachmentName,
                                                   const std::string& image) {
  engine::Image picture;
  if (!picture.initWithImageFile(image)) {
    vhlog::error("slot region picture not loaded: %s", image.c_str());
    return false;
  }
  return setSlotAttachmentTexture(slotName, attachmentName, &picture);
}
