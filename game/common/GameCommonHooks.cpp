// What the shared game layers hand the app shell at start-up. Nothing calls
// into this file: the game libraries are linked whole so that these
// registrations are kept.
#include "app/PDialogueHook.h"
#include "app/PSceneExitHook.h"
#include "framework/core/VHLayerJson.h"
#include "game/common/KXTipHelper.h"
#include "game/common/NpcTalking.h"

namespace {

// Every scene exit forgets the pinch hints shown, so each shows again in the
// next scene.
const PSceneExitHook s_clearPinchTips(&KXTipHelper::clearFingerPinchTipsState);

bool showDialogue(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd) {
  return NpcTalking::show(sceneLayout, game, onEnd) != nullptr;
}

// The scene base's pre-game dialogue and the preload of its speakers.
const PDialogueHook s_dialogue(&showDialogue, &NpcTalking::getConfigKey);

}  // namespace
