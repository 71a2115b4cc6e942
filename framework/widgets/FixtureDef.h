#pragma once
// One fixture definition read from a physics-shape file: a node of its
// body's singly linked list, in file order.
//
// Ownership: a definition owns the rest of the list (`next`) and its shape;
// `fixture.shape` points at that shape and stays valid while the definition
// lives. A body made from it gets its own copy of the shape
// (b2Body::CreateFixture clones it), so definitions may go while their
// fixtures stay. `fixture`'s user data is always 0.
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cstdint>
#include <memory>

class FixtureDef {
 public:
  FixtureDef() = default;
  // Destroys the rest of the list first, then the shape. The list goes node
  // by node, so its length (set by the file) never drives recursion.
  ~FixtureDef();
  FixtureDef(const FixtureDef&) = delete;
  FixtureDef& operator=(const FixtureDef&) = delete;

  // Takes the shape and points `fixture.shape` at it.
  void setShape(std::unique_ptr<b2Shape> shape);

  std::unique_ptr<FixtureDef> next;
  b2FixtureDef fixture;
  // The file's "userdataCbValue": kept here, never handed to bodies.
  int32_t callbackData = 0;

 private:
  std::unique_ptr<b2Shape> m_shape;
};
