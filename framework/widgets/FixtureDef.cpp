/*
 * Frees the list one node at a time, and keeps the raw shape pointer in step with its owner.
 */
#include "framework/widgets/FixtureDef.h"

#include <utility>

FixtureDef::~FixtureDef() {
  std::unique_ptr<FixtureDef> rest = std::move(next);
  while (rest) {
    std::unique_ptr<FixtureDef> after = std::move(rest->next);
    rest.reset();
    rest = std::move(after);
  }
}

void FixtureDef::setShape(std::unique_ptr<b2Shape> shape) {
  m_shape = std::move(shape);
  fixture.shape = m_shape.get();
}
