#pragma once
// The scene registry: one registration per game number, tying the number to
// its scene class's factory and resource loader.
//
// Each scene's source file holds one static PLoader, so registrations are
// made while the program's static objects are constructed, before the engine
// starts, and a scene joins the game without any edit here. The first
// registration of a number stays; later ones are ignored (one log line).
//
// The map is created by the first registration and lives for the whole run.
// Registrations are copied into it, so a PLoader object may die first.
// Engine thread only once the engine runs.
#include <map>

#include "app/GameNumber.h"

namespace engine {
class Node;
}

class PLoader {
 public:
  // Builds the scene layer for the user pointer, with its release deferred to
  // the end of the frame and its initialiser run; null when the initialiser
  // failed (the loading scene then falls back).
  using CreateSceneSelector = engine::Node* (*)(void* userData);
  // Queues the scene's preloads; each posts its start event before returning.
  using AsyncLoadSceneSelector = void (*)();

  PLoader(GameNumber gameNumber, CreateSceneSelector createScene, AsyncLoadSceneSelector asyncLoad);

  // The registration of a number; null when the number is not registered.
  static const PLoader* getLoader(GameNumber gameNumber);

  GameNumber getGameNumber() const { return m_gameNumber; }
  CreateSceneSelector getCreateSceneSelector() const { return m_createScene; }
  // May be null: the scene needs no preload.
  AsyncLoadSceneSelector getAsyncLoadSceneSelector() const { return m_asyncLoad; }

  // Created by the first registration, never freed.
  static std::map<GameNumber, PLoader>* s_loaderMap;

 private:
  GameNumber m_gameNumber;
  CreateSceneSelector m_createScene;
  AsyncLoadSceneSelector m_asyncLoad;
};
