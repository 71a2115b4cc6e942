#pragma once
// Shared bits of the node tests: fixture paths and ink measurements of
// premultiplied RGBA pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace carnival::test {

inline std::string nodesFixture(const std::string& relative) { return "tests/fixtures/engine_nodes/" + relative; }

// Bounds of the pixels whose alpha passes `threshold`, in picture rows (top
// first). Empty (width 0) when nothing is inked.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool empty() const { return right < left; }
};

inline InkBox inkBox(const std::vector<uint8_t>& rgba, int w, int h, uint8_t threshold = 0) {
  InkBox box{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] > threshold) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  if (box.right < 0) return InkBox();
  return box;
}

}  // namespace carnival::test
