#include "maps/map_frame.h"

#include <cstring>

#include "core/system.h"

namespace tvl::maps {

namespace {

// Copies pixel row `from` over row `to` in all four planes.
void CopyRow(video::State& v, int from, int to) {
  const size_t bytes = static_cast<size_t>(v.MaxX + 1) / 8;
  for (auto& plane : v.planes) {
    std::memcpy(plane.data() + v.RowOffset[static_cast<size_t>(to)],
                plane.data() + v.RowOffset[static_cast<size_t>(from)], bytes);
  }
}

}  // namespace

void DrawMapFrame(System& sys) {
  if (!sys.maps.frame_flag) return;
  video::State& v = sys.video;
  const int16_t colour = sys.commands.extras.fill_colour;
  if (colour < 0) {
    CopyRow(v, 1, 0);
    CopyRow(v, v.MaxY - 1, v.MaxY);
  } else if (colour <= 15) {
    // FRAME_EDGES
  }
}

}  // namespace tvl::maps
