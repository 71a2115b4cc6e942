#pragma once
// The photo dialog and the particle picker on the bundled resources, in a
// window of a chosen size with GL for the drawn pixels, the in-process Java
// side and fresh sounds. Pictures made here go first in the search paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "support/GameLayerFixture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace carnival::test {

class PhotoFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of w x h pixels over the 768 high design; a fresh scene on it.
  void window(int w, int h);
  // A picture of columns of colour (left to right, each `widths[i]` wide)
  // kept as the bridge's last screenshot.
  void keepScreenshot(const std::vector<int>& widths, const std::vector<engine::Color4B>& colours, int h);

  // Where a node's anchor point is on the screen.
  static engine::Vec2 onScreen(engine::Node* node);
  void tapOn(engine::Node* node);
  // The texts of the Java calls of one code, in order.
  std::vector<std::string> sent(int code) const;
  // How often the audio engine started a file whose path ends in `path`.
  static int plays(const std::string& path);

  engine::Scene* scene = nullptr;
  std::string pictures;
};

}  // namespace carnival::test
