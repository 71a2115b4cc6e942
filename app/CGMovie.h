#pragma once
// The intro movie: a black scene that plays "movie/cg.mp4" through the Java
// side when it has entered, with a skip button except on the first run after
// install, and opens the first game when the movie ends. Nothing in the game
// opens it. Engine thread only.
#include "engine/Layer.h"

namespace engine {
class Scene;
}

class CGMovie : public engine::Layer {
 public:
  static constexpr const char* kMovieFile = "movie/cg.mp4";
  static constexpr const char* kSkipButtonFile = "button/next.png";

  static engine::Scene* createScene();
  static CGMovie* create();

  bool init() override;
  void onEnterTransitionDidFinish() override;

  void playCGMovie();
  void gotoNextScene();
};
