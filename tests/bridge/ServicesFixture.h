#pragma once
// A started bridge with its services and screenshot state back at load,
// and a view of the Java side's call log.
#include <ostream>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "engine/GLView.h"

namespace carnival::test {

class ServicesFixture : public BridgeFixture {
 protected:
  using Form = java::FakeJavaSide::Form;
  using Call = java::FakeJavaSide::Call;

  void SetUp() override {
    BridgeFixture::SetUp();
    VHUtils::start();
    javaSide().clearCalls();
  }
  void TearDown() override { BridgeFixture::TearDown(); }

  const std::vector<Call>& calls() { return javaSide().calls(); }

  // A view of `frame` pixels over a design of `design` under `policy`.
  engine::GLView* useView(const engine::Size& frame, const engine::Size& design,
                          engine::ResolutionPolicy policy = engine::ResolutionPolicy::SHOW_ALL) {
    engine::GLView* view = engine::GLView::createWithRect("test", engine::Rect(engine::Vec2(0, 0), frame));
    view->setDesignResolutionSize(design.width, design.height, policy);
    director()->setOpenGLView(view);
    return view;
  }
};

}  // namespace carnival::test

namespace java {
inline bool operator==(const FakeJavaSide::Call& a, const FakeJavaSide::Call& b) {
  return a.form == b.form && a.code == b.code && a.arg == b.arg && a.text == b.text;
}
// Readable calls in failure messages.
inline void PrintTo(const FakeJavaSide::Call& call, std::ostream* os) {
  const char* form = call.form == FakeJavaSide::Form::VOID       ? "void"
                     : call.form == FakeJavaSide::Form::CALLBACK ? "callback"
                                                                 : "retstr";
  *os << "{" << form << " " << call.code << " arg " << call.arg << " \"" << call.text << "\"}";
}
}  // namespace java
