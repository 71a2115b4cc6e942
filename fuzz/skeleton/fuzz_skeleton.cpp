// Any bytes as skeleton JSON over a fixed atlas, and as atlas text. Data that
// reads is then posed and played: every skin, every animation, looping and
// backwards, with bounds and hit polygons.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonBounds.h"
#include "skeleton/SkeletonJson.h"

namespace {

const char* const kAtlas =
    "hero.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 0, 0\n  size: 20, 30\n  orig: 24, 32\n  offset: 2, 1\n  index: -1\n"
    "hat-boy\n  rotate: true\n  xy: 20, 0\n  size: 16, 8\n"
    "hat-girl\n  xy: 40, 0\n  size: 16, 8\n"
    "cape\n  xy: 0, 16\n  size: 32, 16\n";

void play(const skeleton::SkeletonData& data) {
  skeleton::Skeleton posed(data);
  skeleton::AnimationState state(data);
  skeleton::SkeletonBounds bounds;
  float x, y, w, h;
  state.data().setDefaultMix(0.1f);
  for (const auto& skin : data.skins) posed.setSkin(skin.get());
  for (const auto& animation : data.animations) {
    skeleton::TrackEntry* entry = state.setAnimation(0, animation.get(), true);
    state.addAnimation(1, animation.get(), false, 0);
    for (float dt : {0.0f, 0.3f, 1.7f}) {
      state.update(dt);
      state.apply(posed);
      posed.updateWorldTransform();
    }
    if (entry && state.getCurrent(0) == entry) entry->setTimeScale(-2);
    state.update(0.4f);
    state.apply(posed);
    posed.updateWorldTransform();
    posed.getBounds(x, y, w, h);
    bounds.update(posed);
    bounds.containsPoint(x, y);
  }
  state.clearTracks();
  posed.setToSetupPose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  if (auto fuzzedAtlas = skeleton::Atlas::createFromText(text, "folder", &error)) {
    for (const auto& region : fuzzedAtlas->regions()) fuzzedAtlas->findRegion(region->name);
  } else if (error.empty()) {
    __builtin_trap();
  }

  static const auto atlas = skeleton::Atlas::createFromText(kAtlas, "");
  skeleton::SkeletonJson reader(atlas.get());
  reader.setScale(0.5f);
  auto data = reader.readSkeletonData(text);
  if (!data) {
    if (reader.error().empty()) __builtin_trap();
    return 0;
  }
  play(*data);
  return 0;
}
