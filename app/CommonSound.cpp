#include "app/CommonSound.h"

QBAudioControllerT<SoundTemplate> CommonSound::sound;

// The group's rows in key order, each preloaded once: the controller's group
// preload.
void CommonSound::loadCommonEffect() { sound.preload("Common"); }
