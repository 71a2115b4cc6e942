#include "engine/DirectorScope.h"

#include <memory>

#include "engine/Director.h"

namespace engine {
namespace {
// Destroyed with the last copy of the purge hook, that is with the director.
struct DestroyOnDrop {
  std::function<void()> destroy;
  ~DestroyOnDrop() {
    if (destroy) destroy();
  }
};
}  // namespace

void bindToDirector(std::function<void()> purge, std::function<void()> destroy) {
  auto token = std::make_shared<DestroyOnDrop>();
  token->destroy = std::move(destroy);
  Director::getInstance()->addPurgeHook([token, purge = std::move(purge)] {
    if (purge) purge();
  });
}

}  // namespace engine
