#pragma once
// What the three barbecue scenes share: numbered layout keys, the log line
// for a missing layout key, world positions, and the skewers of the scenes
// after the skewering (handed on in `P007::m_staticStickV`, or made up when
// the scene was opened directly).
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}
class VHLayerJson;

struct BarbecueSupport {
  static constexpr int kPiecesPerStick = 4;
  static constexpr int kFoodKinds = 16;
  static constexpr float kLandingStart = 70;

  // `format` with the number, "stick%03d" and 2 giving "stick002".
  static std::string numbered(const char* format, int n);
  static void logMissing(const char* where, const std::string& key);
  // The node's position in world space (its own position without a parent).
  static engine::Vec2 worldPositionOf(engine::Node* node);

  // The skewer for the layout place `key`: with `handedOn`, node `index` of
  // the list, taken out of the scene that made it, given the place's
  // anchor, put in its place (parent, z-order, name, position, scale,
  // rotation, opacity, colour) and its properties saved; otherwise the
  // layout node itself, with four pieces of `foodFormat` (numbered 1 to 16)
  // stacked up from y 70. Null (one log line) when the layout lacks the
  // place.
  static engine::Node* placeStick(VHLayerJson* layout, const std::string& key, int index, bool handedOn,
                                  const char* foodFormat);
};
