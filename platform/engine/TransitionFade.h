#pragma once
// Fades the outgoing scene to a colour, then the incoming scene from it: the
// colour covers the stage more and more during the first half, the incoming
// scene is shown from the half on, and the colour clears during the second
// half. Hooks and timing as TransitionScene documents.
#include "engine/Color.h"
#include "engine/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* incoming);
  static TransitionFade* create(float duration, Scene* incoming, const Color3B& color);
  bool initWithDuration(float duration, Scene* incoming) override;
  virtual bool initWithDuration(float duration, Scene* incoming, const Color3B& color);
  using TransitionScene::init;
  bool init(float duration, Scene* incoming, const Color3B& color) {
    return initWithDuration(duration, incoming, color);
  }

  const Color3B& getFadeColor() const { return m_color; }
  // The covering layer (a child of the transition); its opacity is the fade.
  LayerColor* getFadeLayer() const { return m_layer; }

 protected:
  void onProgress(float progress) override;

 private:
  Color3B m_color = Color3B::BLACK;
  LayerColor* m_layer = nullptr;  // owned as a child
};

}  // namespace engine
