#pragma once
// The white bars that cover what a scene draws outside the 1363 x 768 play
// frame on a wide-screen window: one at each side, each as wide as the
// frame's left margin and as high as the window, at z-order 999999. They
// become children of `parent` (which owns them). Nothing on a narrower window.
namespace engine {
class Node;
struct Size;
}  // namespace engine

constexpr int kWhiteSideBarZOrder = 999999;

void addWhiteSideBars(engine::Node* parent, const engine::Size& winSize);
