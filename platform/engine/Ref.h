#pragma once
// Intrusive reference counting and the end-of-frame release pool.
//
// An object starts with a count of 1 owned by whoever made it. `autorelease`
// hands that reference to the current pool, which releases it when the frame
// ends (Director::mainLoop drains it). `create()` functions return objects in
// that state: retain what you keep past the frame.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Destroys the object when the count reaches zero.
  void release();
  // Defers one release to the end of the frame. Returns this.
  Ref* autorelease();
  unsigned getReferenceCount() const { return m_referenceCount; }

 protected:
  Ref() = default;

 private:
  unsigned m_referenceCount = 1;
};

// The pool drained at the end of every frame. Not thread-safe: objects are
// autoreleased on the engine thread only.
class AutoreleasePool {
 public:
  static AutoreleasePool& current();
  void addObject(Ref* object);
  bool contains(const Ref* object) const;
  size_t size() const { return m_objects.size(); }
  // Releases every pooled object once; objects autoreleased while draining
  // wait for the next drain.
  void clear();

 private:
  std::vector<Ref*> m_objects;
  bool m_clearing = false;
};

// The two-phase create: allocate, run the virtual initialiser, and hand back
// an autoreleased object, or destroy it and return null when init fails.
template <typename T, typename... Args>
T* createObject(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

template <typename T>
class RefPtr;
template <typename T>
RefPtr<T> adopt(T* owned);

// Holds one reference for its lifetime. From a pointer it retains (what a
// create() hands back is pooled, so the holder takes a reference of its
// own); a reference the caller already owns (`new`, Image::create, a
// new*() function) is handed over with adopt(), never retained and then
// released by hand.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : m_ptr(p) {  // NOLINT: implicit on purpose
    if (m_ptr) m_ptr->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
  RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(const RefPtr& o) {
    if (o.m_ptr) o.m_ptr->retain();
    reset();
    m_ptr = o.m_ptr;
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      reset();
      m_ptr = o.m_ptr;
      o.m_ptr = nullptr;
    }
    return *this;
  }
  RefPtr& operator=(T* p) { return *this = RefPtr(p); }
  void reset() {
    if (m_ptr) {
      T* p = m_ptr;
      m_ptr = nullptr;
      p->release();
    }
  }
  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }
  bool operator==(const T* p) const { return m_ptr == p; }
  bool operator!=(const T* p) const { return m_ptr != p; }

 private:
  friend RefPtr adopt<T>(T* owned);

  T* m_ptr = nullptr;
};

// Takes over the one reference the caller owns: no retain now, one release
// when the holder lets go. Null gives an empty holder.
template <typename T>
RefPtr<T> adopt(T* owned) {
  RefPtr<T> held;
  held.m_ptr = owned;
  return held;
}

}  // namespace engine
