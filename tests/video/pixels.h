#pragma once
// Small helpers for reading the video state in tests.

#include <set>
#include <utility>

#include "video/planes.h"
#include "video/state.h"

namespace tvl::test {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the screen (or of rows y0..y1) whose colour is not 0.
inline PixelSet LitPixels(const video::State& v, int y0 = 0, int y1 = -1) {
  PixelSet s;
  if (y1 < 0) y1 = v.MaxY;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x <= v.MaxX; ++x) {
      if (video::ReadPixel(v, x, y) != 0) s.emplace(x, y);
    }
  }
  return s;
}

// Fills the screen with a pattern of all 16 colours that differs from pixel to pixel.
inline void PaintPattern(video::State& v) {
  for (int y = 0; y <= v.MaxY; ++y) {
    for (int x = 0; x <= v.MaxX; ++x) {
      const int c = (x * 7 + y * 3 + (x / 5) * (y / 3)) & 15;
      const uint32_t off = v.RowOffset[y] + static_cast<uint32_t>(x) / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      for (int k = 0; k < 4; ++k) {
        if ((c >> k) & 1) {
          v.planes[k][off] |= bit;
        } else {
          v.planes[k][off] &= static_cast<uint8_t>(~bit);
        }
      }
    }
  }
}

}  // namespace tvl::test
