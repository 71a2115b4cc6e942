// The 1.x layout reader under arbitrary documents: the preload scan, then
// building the layer with its sheets, skeletons and animations, then playing,
// stopping and querying every animation for a few frames, must never crash,
// leak or hang. Sheets and skeletons resolve in the fixtures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LayoutFuzzDocument.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "framework/core/VHLayerJson1x.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<skeleton::Json> json = layoutFuzzDocument(data, size, "tests/fixtures/layout1x/");
  if (!json) return 0;

  PreloadJsonResourceInfo info;
  info.task.file = "tests/fixtures/layout1x/fuzz.json";
  VHLayerJson1x::parseJsonPreloadRoot(&info, json.get());

  engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
  {
    engine::RefPtr<VHLayerJson1x> layer(VHLayerJson1x::createEmpty());
    if (!layer->initFromJson(json.get(), info.task.file)) std::abort();
    for (int i = 0; i < layer->getSubNodeCount(); ++i)
      if (!layer->getSubNodeByIndex(i)) std::abort();
    layer->playAllAnimation(false, true, nullptr, nullptr);
    for (const auto& entry : layer->getAnimations()) {
      const char* name = entry.first.c_str();
      layer->getAnimationDuration(name);
      layer->isAnimationLoop(name);
      layer->playAnimation(name, true, false, nullptr, nullptr);
      layer->isAnimationPlaying(name);
    }
    for (int frame = 0; frame < 8; ++frame) actions->update(1.0f / 60);
    if (!layer->getAnimations().empty()) layer->stopAnimation(layer->getAnimations().begin()->first.c_str());
    layer->stopAllAnimation();
    layer->removeAllChildrenWithCleanup(true);
  }
  actions->removeAllActions();
  engine::AutoreleasePool::current().clear();
  return 0;
}
