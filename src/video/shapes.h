#pragma once
// 16x16 shapes drawn with their pixel (8, 8) on a point, covering columns x - 8 .. x + 7
// and rows y - 8 .. y + 7, three bytes of each plane row. The area is clipped to the
// screen: a shape near an edge shows its visible part, and restoring it puts back exactly
// the bytes it covered.

#include <cstdint>

#include "video/plane_state.h"

namespace tvl::video {

// The standard marker: a cross of short bars around an empty centre pixel. It is the mouse
// pointer, the blinking pointer, the station marker and the map-centre marker.
inline constexpr Shape kMarkerShape{0x0000, 0x0000, 0x0000, 0x0000, 0x01C0, 0x01C0, 0x0080, 0x0C98,
                                    0x0F78, 0x0C98, 0x0080, 0x01C0, 0x01C0, 0x0000, 0x0000, 0x0000};

// Copies the bytes under the shape at (x, y) of each plane in `planes` into `buffer`.
void SaveUnderShape(const PlaneState& frame, ShapeBackground& buffer, int x, int y, uint8_t planes);
// Writes them back on each plane in `planes`.
void RestoreUnderShape(PlaneState& frame, const ShapeBackground& buffer, int x, int y,
                       uint8_t planes);
// The shape's set pixels take `colour` on the planes in `planes`; other pixels stay.
void PaintShape(PlaneState& frame, const Shape& shape, int x, int y, uint8_t colour,
                uint8_t planes);

// Saves all four planes under the shape, then draws it in `colour` on all four planes.
void SaveAndDrawShape(PlaneState& frame, ShapeBackground& buffer, const Shape& shape, int x, int y,
                      uint8_t colour);
// Puts back the saved bytes on the planes in `planes` (7 leaves the shading plane as it is).
void RestoreShape(PlaneState& frame, const ShapeBackground& buffer, int x, int y, uint8_t planes);
void RestoreShapeAll(PlaneState& frame, const ShapeBackground& buffer, int x, int y);
void SaveAndDrawMarker(PlaneState& frame, ShapeBackground& buffer, int x, int y, uint8_t colour);

}  // namespace tvl::video
