/*
 * Draws or hides the frame around the map picture in the four video planes, acting only when the
 * map state's frame flag is set.
 */
#include "maps/map_frame.h"

#include <cstring>

#include "maps/state.h"
#include "video/draw_state.h"
#include "video/lines.h"
#include "video/state.h"

namespace tvl::maps {

namespace {

// Copies pixel row `from` over row `to` in all four planes.
void CopyRow(video::State& v, int from, int to) {
  // One bit per pixel in each plane, so a row with MaxX 639 is 80 bytes; RowOffset gives each
  // row's start.
  const size_t bytes = static_cast<size_t>(v.MaxX + 1) / 8;
  for (auto& plane : v.planes) {
    std::memcpy(plane.data() + v.RowOffset[static_cast<size_t>(to)],
                plane.data() + v.RowOffset[static_cast<size_t>(from)], bytes);
  }
}

}  // namespace

void DrawMapFrame(const State& m, video::State& v, int16_t colour) {
  if (!m.frame_flag) return;
  if (colour < 0) {
    CopyRow(v, 1, 0);
    CopyRow(v, v.MaxY - 1, v.MaxY);
  } else if (colour <= 15) {
    video::ApplyDrawState(v, -1, colour);
    video::DrawLine(v, 0, 0, v.MaxX, 0);
    video::DrawLine(v, 0, 0, 0, v.MaxY);
    video::DrawLine(v, 0, v.MaxY, v.MaxX, v.MaxY);
    video::DrawLine(v, v.MaxX, 0, v.MaxX, v.MaxY);
    // The draw state is applied again with 15 after the four edges, so drawing that follows does
    // not keep the frame colour.
    video::ApplyDrawState(v, -1, 15);
  }
}

}  // namespace tvl::maps
