#pragma once
// The sound part of the app shell's helpers: the one global sound controller
// and the preload of the "Common" group. `Common` derives from CommonSound,
// so the game names them `Common::sound` and `Common::loadCommonEffect`.
//
// The controller is constructed with the program's static objects, before
// launch, and lives for the whole run; nothing is scheduled until its first
// play. Engine thread only.
#include "audio/QBAudioControllerT.h"
#include "audio/SoundTemplate.h"

class CommonSound {
 public:
  static QBAudioControllerT<SoundTemplate> sound;

  // Preloads every "Common" row on `sound`, in key order.
  static void loadCommonEffect();

 protected:
  CommonSound() = default;
};
