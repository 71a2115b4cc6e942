#pragma once
// Pictures of nodes and of the screen.
//
// The visit offset is process-wide: screenshot code sets it while it draws a
// node into a picture, and nodes that place children by absolute position
// (parallax nodes) add it. (0, 0) otherwise. Engine thread only.
#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

class Node;

class ScreenCapture {
 public:
  static void setVisitOffset(const Vec2& offset);
  static const Vec2& getVisitOffset();

  // Draws `node` (its own transform, not its parent's) into a transparent
  // picture of rect's size times scale, rect's origin at the picture's lower
  // left, flushing the renderer. A new upright image the caller owns (take it with adopt()); null
  // without a GL context or for an empty rect.
  static Image* captureNode(Node* node, const Rect& rect, float scale = 1.0f);
  // The screen as the last frame left it, upright; null without a context.
  static Image* captureScreen();
};

}  // namespace engine
