// The 2.x layout reader under arbitrary documents: building the layer, its
// timeline and the preload scan, then playing every way for a few frames,
// must never crash, leak or hang. Nested files resolve in the fixtures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LayoutFuzzDocument.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "framework/core/VHLayerJson2x.h"

// Input that does not parse ends the run early. Otherwise the layer must accept whatever JSON tree
// it is given, and each sub-node index below the count must yield a node; a breach aborts, which
// the fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<skeleton::Json> json = layoutFuzzDocument(data, size, "tests/fixtures/layouts/");
  if (!json) return 0;

  PreloadJsonResourceInfo info;
  VHLayerJson2x::parseJsonPreloadRoot(&info, json.get());

  {
    engine::RefPtr<VHLayerJson2x> layer(VHLayerJson2x::createEmpty());
    if (!layer->initFromJson(json.get(), "fuzz.json")) std::abort();
    for (int i = 0; i < layer->getSubNodeCount(); ++i)
      if (!layer->getSubNodeByIndex(i)) std::abort();
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    // Held here as well as by the layer, so it is still valid after the layer drops its children.
    engine::RefPtr<engine::Node> target(engine::Node::create());
    layer->addChild(target.get());
    // Stays null when the layer has no timeline or the timeline has no named sections, so the play
    // calls below also meet a null name.
    const char* section = nullptr;
    if (VHActionTimeline* timeline = layer->getActionTimeline()) {
      if (!timeline->getAnimationInfos().empty()) section = timeline->getAnimationInfos().begin()->first.c_str();
      layer->getAnimationDuration(section);
    }
    layer->playAllAnimation(true, true, nullptr, nullptr);
    layer->playAnimation(section, false, true, nullptr, nullptr);
    layer->playAnimationOnly(section, false, false, nullptr, nullptr);
    layer->playAnimationFramesOnly(section, false, true, target.get(), nullptr);
    layer->playAnimationRelative(target.get(), section, false, true, nullptr);
    // Eight steps of 1/60 advance the actions by about 0.13 seconds.
    for (int frame = 0; frame < 8; ++frame) actions->update(1.0f / 60);
    layer->stopAllAnimation();
    actions->removeAllActionsFromTarget(target.get());
    actions->removeAllActionsFromTarget(layer.get());
    layer->removeAllChildrenWithCleanup(true);
  }
  engine::Director::getInstance()->getActionManager()->removeAllActions();
  // Runs after the block has released the layer and target, so autoreleased objects do not build
  // up from one input to the next.
  engine::AutoreleasePool::current().clear();
  return 0;
}
