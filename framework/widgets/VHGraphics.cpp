#include "framework/widgets/VHGraphics.h"

#include "android/log.h"
#include "engine/Image.h"

void VHGraphics::unblendAlpha(engine::Image* image) {
  if (!image || image->isEmpty()) return;
  if (!image->unpremultiplyAlpha())
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "unblendAlpha: not an RGBA8888 image; left as it is");
}
