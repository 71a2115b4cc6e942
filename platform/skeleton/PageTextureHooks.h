#pragma once
// Part of installEngineHooks (EngineHooks.h): the atlas page texture hooks
// over the engine's texture cache and named-texture registry. Builds without
// the renderer leave them empty (pages get no texture).
#include "skeleton/Hooks.h"

namespace skeleton {

void installPageTextureHooks(Hooks& hooks);

}  // namespace skeleton
