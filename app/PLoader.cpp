#include "app/PLoader.h"
#include "bridge/VHLog.h"

// Zero-initialised before any dynamic initialiser runs, so a registration in
// any translation unit finds it null or already made.
std::map<GameNumber, PLoader>* PLoader::s_loaderMap = nullptr;

PLoader::PLoader(GameNumber gameNumber, CreateSceneSelector createScene, AsyncLoadSceneSelector asyncLoad)
    : m_gameNumber(gameNumber), m_createScene(createScene), m_asyncLoad(asyncLoad) {
  if (!s_loaderMap) s_loaderMap = new std::map<GameNumber, PLoader>();
  if (!createScene) {
    vhlog::warn("scene %d registered without a factory: ignored", static_cast<int>(gameNumber));
    return;
  }
  if (!s_loaderMap->emplace(gameNumber, *this).second)
    vhlog::warn("scene %d registered twice: the first registration stays", static_cast<int>(gameNumber));
}

const PLoader* PLoader::getLoader(GameNumber gameNumber) {
  if (!s_loaderMap) return nullptr;
  auto found = s_loaderMap->find(gameNumber);
  return found == s_loaderMap->end() ? nullptr : &found->second;
}
