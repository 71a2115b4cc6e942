#pragma once
// The smallest node that carries the mixin: a plain engine node of a given
// size whose "picture" is a file name, so the pressed and selected looks can
// be seen. Stands in for the framework's sprites and layers in these tests;
// its kind can be set to play a layer.
#include <string>

#include "engine/Node.h"
#include "framework/core/VHBase.h"

namespace carnival::test {

class TouchNode : public engine::Node, public VHBase {
 public:
  static constexpr const char* kPicture = "doll.png";

  // Autoreleased, anchored at its lower left corner.
  static TouchNode* create(const engine::Size& size = engine::Size(100, 100));
  using engine::Node::init;
  bool init(const engine::Size& size);

  void onEnter() override;
  void onExit() override;
  int getVHInstanceType() const override { return m_kind; }
  void setKind(int kind) { m_kind = kind; }

  void loadSpriteTexture(bool) override {}
  void unloadSpriteTexture() override {}
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectInNode() override;
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;
  // The picture becomes "doll" + marker + suffix + ".png" (marker "|": the
  // suffix alone), and back.
  void loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override;

  std::string picture = kPicture;
  // How often the grey program was switched, and the last switch.
  int grayProgramSwitches = 0;
  bool grayProgram = false;

 protected:
  void applyGrayProgram(bool grey) override;

 private:
  int m_kind = kInstanceOther;
};

}  // namespace carnival::test
