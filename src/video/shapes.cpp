#include "video/shapes.h"

#include "video/draw_state.h"
#include "video/drawing_state.h"

namespace tvl::video {

namespace {

constexpr int kPlaneStride = 48;  // 16 rows x 3 bytes

// Calls visit(row r, byte l, plane offset) for each of the 16 x 3 bytes under a shape at
// (x, y) that lies on the screen. `shift` is the shape's bit offset within its first byte.
template <typename Visit>
void ForEachShapeByte(const PlaneState& v, int x, int y, Visit visit) {
  const int left = x - 8;
  const int col0 = left >= 0 ? left / 8 : -((7 - left) / 8);
  const int bytes_per_row = (v.MaxX + 1) / 8;
  for (int r = 0; r < 16; ++r) {
    const int row = y - 8 + r;
    if (row < 0 || row > v.MaxY) continue;
    for (int l = 0; l < 3; ++l) {
      const int col = col0 + l;
      if (col < 0 || col >= bytes_per_row) continue;
      visit(r, l, v.RowOffset[row] + static_cast<uint32_t>(col));
    }
  }
}

// The shape row's pixels that fall into byte l, for a shape whose left edge is x - 8.
uint8_t ShapeByte(uint16_t bits, int x, int l) {
  const int left = x - 8;
  const int shift = ((left % 8) + 8) % 8;
  const uint32_t wide = (static_cast<uint32_t>(bits) << 8) >> shift;
  return static_cast<uint8_t>(wide >> (16 - 8 * l));
}

}  // namespace

void SaveUnderShape(const PlaneState& v, ShapeBackground& buffer, int x, int y, uint8_t planes) {
  ForEachShapeByte(v, x, y, [&](int r, int l, uint32_t offset) {
    for (int k = 0; k < 4; ++k) {
      if (planes & (1 << k)) buffer[k * kPlaneStride + r * 3 + l] = v.planes[k][offset];
    }
  });
}

void RestoreUnderShape(PlaneState& v, const ShapeBackground& buffer, int x, int y, uint8_t planes) {
  ForEachShapeByte(v, x, y, [&](int r, int l, uint32_t offset) {
    for (int k = 0; k < 4; ++k) {
      if (planes & (1 << k)) v.planes[k][offset] = buffer[k * kPlaneStride + r * 3 + l];
    }
  });
}

void PaintShape(PlaneState& v, const Shape& shape, int x, int y, uint8_t colour, uint8_t planes) {
  ForEachShapeByte(v, x, y, [&](int r, int l, uint32_t offset) {
    const uint8_t mask = ShapeByte(shape[r], x, l);
    if (mask == 0) return;
    for (int k = 0; k < 4; ++k) {
      if (!(planes & (1 << k))) continue;
      uint8_t& b = v.planes[k][offset];
      b = CombineByte(b, mask, (colour >> k) & 1, kReplace);
    }
  });
}

void SaveAndDrawShape(PlaneState& v, ShapeBackground& buffer, const Shape& shape, int x, int y,
                      uint8_t colour) {
  SaveUnderShape(v, buffer, x, y, 15);
  PaintShape(v, shape, x, y, colour, 15);
}

void RestoreShape(PlaneState& v, const ShapeBackground& buffer, int x, int y, uint8_t planes) {
  RestoreUnderShape(v, buffer, x, y, planes);
}

void RestoreShapeAll(PlaneState& v, const ShapeBackground& buffer, int x, int y) {
  RestoreShape(v, buffer, x, y, 15);
}

void SaveAndDrawMarker(PlaneState& v, ShapeBackground& buffer, int x, int y, uint8_t colour) {
  SaveAndDrawShape(v, buffer, kMarkerShape, x, y, colour);
}

}  // namespace tvl::video
