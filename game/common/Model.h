#pragma once
// The dressable skeleton character of the shared game layers. Only its kind
// is declared yet: the pinch hint tells a character from any other node by
// it. Its skeleton, outfit and animations come with the character's own
// build.
#include "framework/core/VHLayer.h"

class Model : public VHLayer {};
