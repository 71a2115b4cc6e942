#include "app/CommonSound.h"

#include "engine/ProcessState.h"

QBAudioControllerT<SoundTemplate> CommonSound::sound;

namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("CommonSound", [] { CommonSound::sound.resetForTests(); });
}  // namespace

// The group's rows in key order, each preloaded once: the controller's group
// preload.
void CommonSound::loadCommonEffect() { sound.preload("Common"); }
