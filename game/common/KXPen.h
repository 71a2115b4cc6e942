#pragma once
// The game's brush pen: a VHPen made from a brush image file. The
// scratch-off and colouring layers erase and paint with it, and the
// link-link puzzle draws its lines with it.
//
// Ownership as VHPen's: the canvas the pen is given to holds it as a child.
// Engine thread only.
#include <string>

#include "framework/widgets/VHPen.h"

class KXPen : public VHPen {
 public:
  // Autoreleased; null when the brush does not load (one log line).
  static KXPen* create(const char* file);

  // VHPen's initialiser for the file; false for a null name or a brush that
  // does not load.
  virtual bool init(const char* file);
  using VHPen::init;
};
