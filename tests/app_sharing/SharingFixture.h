#pragma once
// A scene base on stage in a 1363 x 768 window with the in-process Java side
// and GL (for the captured pixels), the pictures the photo preview, the
// hub's menu and the dialogs load (made here in plain colours), and the
// dialog layouts of tests/fixtures/app_sharing/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameNumber.h"
#include "app/PBase.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "java/FakeJavaSide.h"
#include "support/JavaSideFixture.h"

class QBModalDialog;
class VHLayerJson;

namespace sharing {

// A scene of the base with a fixed number.
template <GameNumber N>
class Scene : public PBase {
 public:
  GameNumber getGameNumber() override { return N; }
};

class SharingFixture : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A w x h picture of one colour found by `name` through the search paths.
  void picture(const std::string& name, int w, int h, const engine::Color4B& colour);

  // Builds the scene through its factory and puts it on stage.
  template <class S>
  S* show() {
    auto* scene = static_cast<S*>(PBase::createSceneNode<S>(nullptr));
    stage(scene);
    return scene;
  }
  void stage(PBase* scene);

  // The photo preview's button of the tag, in the scene's space, and a tap
  // on it once the camera flash is over.
  engine::Vec2 previewButtonAt(PBase* scene, int tag) const;
  void tapPreviewButton(PBase* scene, int tag);
  // Where a node is on the screen.
  static engine::Vec2 onScreen(engine::Node* node);

  // The texts of the Java calls of one code, in order.
  std::vector<std::string> sent(int code) const;
  // The modal dialogs in the running scene or the scene base.
  std::vector<QBModalDialog*> dialogs(engine::Node* under = nullptr) const;
  // The layout a dialog shows (its content, or inside its content).
  static VHLayerJson* layoutOf(QBModalDialog* dialog);

  std::string m_pictures;
};

}  // namespace sharing
