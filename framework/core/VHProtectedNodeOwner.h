#pragma once
// An engine node kind joined with the touch mixin and a protected node
// (VHProtectedNode.h): the common ground of the framework's sprites and
// layers. It runs the mixin's stage hooks before the engine's own handling
// and passes the stage, transition, clean-up, camera-mask and displayed
// colour and opacity calls on to the protected node after its own.
//
// `EngineNode` is the engine class the framework node derives from
// (engine::Sprite, engine::Layer). Engine thread only.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHProtectedNode.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

template <typename EngineNode>
class VHProtectedNodeOwner : public EngineNode, public VHBase {
 public:
  // Made on first request (colour and opacity cascade on); retained until
  // the owner is destroyed.
  engine::Node* getProtectedNode() { return m_protected.get(this); }
  bool hasProtectedNode() const { return m_protected.has(); }

  // The drawing walk with the protected node between the children below
  // z-order 0 and the rest.
  void visitProtectedNode(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    VHProtectedNode::visit(this, m_protected.peek(), renderer, parentTransform, parentFlags);
  }

  void onEnter() override {
    doOnEnter();
    EngineNode::onEnter();
    m_protected.onEnter();
  }
  void onExit() override {
    doOnExit();
    EngineNode::onExit();
    m_protected.onExit();
  }
  void onEnterTransitionDidFinish() override {
    EngineNode::onEnterTransitionDidFinish();
    m_protected.onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    EngineNode::onExitTransitionDidStart();
    m_protected.onExitTransitionDidStart();
  }
  void cleanup() override {
    EngineNode::cleanup();
    m_protected.cleanup();
  }
  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override {
    if (m_protected.has())
      visitProtectedNode(renderer, parentTransform, parentFlags);
    else
      EngineNode::visit(renderer, parentTransform, parentFlags);
  }
  void updateDisplayedOpacity(uint8_t parentOpacity) override {
    EngineNode::updateDisplayedOpacity(parentOpacity);
    m_protected.updateDisplayedOpacity(this);
  }
  void updateDisplayedColor(const engine::Color3B& parentColor) override {
    EngineNode::updateDisplayedColor(parentColor);
    m_protected.updateDisplayedColor(this);
  }
  void setCascadeOpacityEnabled(bool enabled) override {
    EngineNode::setCascadeOpacityEnabled(enabled);
    m_protected.updateDisplayedOpacity(this);
  }
  void setCascadeColorEnabled(bool enabled) override {
    EngineNode::setCascadeColorEnabled(enabled);
    m_protected.updateDisplayedColor(this);
  }
  void setCameraMask(unsigned short mask, bool applyChildren = true) override {
    EngineNode::setCameraMask(mask, applyChildren);
    m_protected.setCameraMask(mask, applyChildren);
  }

 protected:
  // Colour and opacity cascade on, so fading or tinting reaches every child.
  VHProtectedNodeOwner() {
    this->setCascadeOpacityEnabled(true);
    this->setCascadeColorEnabled(true);
  }

  VHProtectedNode m_protected;
};
