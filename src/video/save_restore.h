#pragma once
// Saving a screen rectangle on all four planes and putting it back, 8 pixels at a time.

#include <cstdint>
#include <vector>

#include "video/plane_state.h"

namespace tvl::video {

// The bytes of the rectangle, plane 0 first, each plane row by row. Columns are whole
// bytes: left x rounded down, right x rounded up to a byte boundary. The rectangle is
// clipped to the screen when saved; an empty one restores nothing.
struct SavedRectangle {
  int16_t left = 0, right = 0;  // pixel columns of the first and last byte's first pixel
  int16_t top = 0, bottom = 0;
  bool empty = true;
  std::vector<uint8_t> bytes;
  // 10 + rows x bytes per row x 4, the size the block would have as one heap block.
  int Size() const;
};

SavedRectangle SaveRectangle(const PlaneState& frame, int x1, int y1, int x2, int y2);
// Writes the rectangle back on all four planes and releases it.
void RestoreRectangle(PlaneState& frame, SavedRectangle& block);

}  // namespace tvl::video
