// What the shared game layers hand the app shell at start-up. Nothing calls
// into this file: the game libraries are linked whole so that these
// registrations are kept.
#include "app/PSceneExitHook.h"
#include "game/common/KXTipHelper.h"

namespace {

// Every scene exit forgets the pinch hints shown, so each shows again in the
// next scene.
const PSceneExitHook s_clearPinchTips(&KXTipHelper::clearFingerPinchTipsState);

}  // namespace
