/*
 * Puts up a black layer and starts the intro movie over the whole visible area once the enter
 * transition has finished. The player's callback ignores what it is told and opens the first game.
 */
#include "app/CGMovie.h"

#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

engine::Scene* CGMovie::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (CGMovie* movie = create()) scene->addChild(movie);
  return scene;
}

CGMovie* CGMovie::create() { return engine::createObject<CGMovie>(); }

bool CGMovie::init() {
  if (!engine::Layer::init()) return false;
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
  return true;
}

void CGMovie::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  playCGMovie();
}

void CGMovie::playCGMovie() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  const std::string movie = files->fullPathForFilename(kMovieFile);
  std::string skipImage;
  engine::Rect skipRect;
  // On the first run the path stays empty and is passed on as null, with an empty rectangle.
  if (!VHUtils::isFirstRunAfterInstall()) {
    skipImage = files->fullPathForFilename(kSkipButtonFile);
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    // The picture is loaded only to learn its size. At 100 x 60 in a visible width of 1363 it
    // gives a rectangle at x = 1363 - 100 - 20 = 1243 and y = 20.
    if (!skipImage.empty() && image->initWithImageFile(skipImage)) {
      const float w = static_cast<float>(image->getWidth());
      const float h = static_cast<float>(image->getHeight());
      skipRect = engine::Rect(visible.width - w - 20, 20, w, h);
    }
  }
  // The movie's callback may come after this layer is gone: it only switches.
  VHUtils::playVideo(
      movie.c_str(), [](int, const char*) { Loading::gotoScene(GameNumber::P001, nullptr); },
      skipImage.empty() ? nullptr : skipImage.c_str(), skipRect, engine::Rect(0, 0, visible.width, visible.height));
}

void CGMovie::gotoNextScene() { Loading::gotoScene(GameNumber::P001, nullptr); }
