#pragma once
// The four-plane frame buffer and its addressing. The planes stand in for the adapter's
// memory: four bit planes of one 64 KB window each. The visible page starts at offset 0;
// memory past it is free for off-screen pages. Pixel (x, y) is bit 0x80 >> (x % 8) of byte
// RowOffset[y] + x / 8 in every plane. The display state sets the geometry (SetDisplayState).

#include <array>
#include <cstdint>
#include <vector>

namespace tvl::video {

inline constexpr int kPlaneWindowBytes = 65536;
inline constexpr int kMaxRows = 600;

struct DisplayGeometry {
  int16_t max_x, max_y;
  uint16_t last_plane_byte;
};
inline constexpr std::array<DisplayGeometry, 3> kGeometry{{
    {639, 349, 27999},
    {639, 479, 38399},
    {799, 599, 59999},
}};

// 16x16 shapes: 16 rows, most significant bit leftmost, drawn with pixel (8, 8) on the point.
using Shape = std::array<uint16_t, 16>;
// What a shape covered: 4 planes x 16 rows x 3 bytes, plane 0 first.
using ShapeBackground = std::array<uint8_t, 192>;

struct PlaneState {
  PlaneState();

  int16_t MaxX = 639;
  int16_t MaxY = 349;
  uint16_t LastPlaneByte = 27999;
  std::array<uint16_t, kMaxRows> RowOffset{};
  // Where primitives write: nullptr is the screen, otherwise a caller's one-bit bitmap of
  // LastPlaneByte + 1 bytes laid out like a plane.
  uint8_t* DrawTarget = nullptr;
  std::array<std::vector<uint8_t>, 4> planes;  // kPlaneWindowBytes each
};

}  // namespace tvl::video
