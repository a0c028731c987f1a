/*
 * Saves a clipped, byte-aligned rectangle of all four planes and writes it back. Both directions
 * walk planes 0..3 and rows top to bottom, so the bytes match up in order.
 */
#include "video/save_restore.h"

#include <algorithm>

namespace tvl::video {

namespace {

int BytesPerRow(const SavedRectangle& r) {
  // Left 8 and right 24 give 24/8 - 8/8 + 1 = 3 bytes a row.
  return r.right / 8 - r.left / 8 + 1;
}

}  // namespace

int SavedRectangle::Size() const {
  if (empty) return 10;
  return 10 + (bottom - top + 1) * BytesPerRow(*this) * 4;
}

SavedRectangle SaveRectangle(const PlaneState& v, int x1, int y1, int x2, int y2) {
  SavedRectangle r;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  // x2 = 10 becomes 17, so right = 16 and the last saved byte covers pixels 16..23.
  x2 = std::min(x2 + 7, static_cast<int>(v.MaxX));
  y2 = std::min(y2, static_cast<int>(v.MaxY));
  // A rectangle wholly off the screen stays empty and restores nothing.
  if (x1 > x2 || y1 > y2) return r;
  r.left = static_cast<int16_t>(x1 / 8 * 8);
  r.right = static_cast<int16_t>(x2 / 8 * 8);
  r.top = static_cast<int16_t>(y1);
  r.bottom = static_cast<int16_t>(y2);
  r.empty = false;
  const int width = BytesPerRow(r);
  r.bytes.reserve(static_cast<size_t>(width) * (y2 - y1 + 1) * 4);
  for (int k = 0; k < 4; ++k) {
    for (int y = r.top; y <= r.bottom; ++y) {
      const uint8_t* row = v.planes[k].data() + v.RowOffset[y] + r.left / 8;
      r.bytes.insert(r.bytes.end(), row, row + width);
    }
  }
  return r;
}

void RestoreRectangle(PlaneState& v, SavedRectangle& block) {
  if (!block.empty) {
    const int width = BytesPerRow(block);
    const uint8_t* src = block.bytes.data();
    for (int k = 0; k < 4; ++k) {
      for (int y = block.top; y <= block.bottom; ++y) {
        // src advances in the same plane-then-row order that SaveRectangle appended in.
        std::copy(src, src + width, v.planes[k].data() + v.RowOffset[y] + block.left / 8);
        src += width;
      }
    }
  }
  // The reset frees the bytes and marks the block empty, so restoring it again writes nothing.
  block = SavedRectangle{};
}

}  // namespace tvl::video
