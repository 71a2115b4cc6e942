#pragma once
// A running scene for the widgets, pictures of given sizes made on the fly
// (found through a search path into the scratch folder), a journal of
// callbacks, and a fresh key, audio and bridge state for every test. Input
// goes through the director's dispatcher (support/Input.h).
#include <ostream>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "support/Input.h"
#include "support/JavaSideFixture.h"

class VHButton;
class VHLayer;

namespace engine {
// Readable failures for points and rectangles.
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}
}  // namespace engine

namespace carnival::test {

class WidgetFixture : public JavaSideFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }

  // A plain picture of w x h pixels under the pictures folder.
  void picture(const std::string& name, int w, int h);
  // A layer of the size with its lower left corner at `corner`.
  VHLayer* panel(const engine::Size& size, const engine::Vec2& corner);
  // A button of a new w x h picture "<name>.png", centred at `at`.
  VHButton* button(const std::string& name, int w, int h, const engine::Vec2& at, int tag);

  // A portrait or landscape window of this design size (fixed height).
  void useWindow(float width, float height);

  void note(const std::string& entry) { m_journal.push_back(entry); }
  // The entries so far, space separated; the journal starts again.
  std::string journal();

  // Moves the wall clock without running frames.
  static void passMillis(int64_t ms);

 private:
  engine::Scene* m_scene = nullptr;
  std::string m_pictures;
  std::vector<std::string> m_journal;
};

}  // namespace carnival::test
