#pragma once
// The drawing commands of overlay files: `DRAWL` and `DRAWA` (a straight screen line between
// two projected points), `V` (a line on from the end of the previous drawing command),
// `DRAWC` and `DRAWFC` (an ellipse outline or filled ellipse around a projected point, with
// radii in degrees, or in kilometres when negative).

#include <cstdint>
#include <string_view>

#include "projection/projection_state.h"

namespace tvl::video {
struct State;
}

namespace tvl::overlay {

// Where the previous drawing command ended, for a following `V`, and its colour.
struct Pen {
  double lat_deg = 0, lon_deg = 0;
  uint8_t colour = 5;
};

// The colour argument: a whole number 0..15; anything else (missing, not a number, above
// 15) gives colour 5.
uint8_t DrawingColour(std::string_view word);

// Draws one drawing command, the line `line` with the command code `code`; other codes do
// nothing. `lon_span_deg` is the map's east bound minus its west bound.
void DrawOverlayCommand(video::State& v, projection::ProjectionState& ps, double lon_span_deg,
                        uint8_t code, std::string_view line, Pen& pen);

// True for the codes DrawOverlayCommand draws.
bool IsDrawingCode(uint8_t code);

}  // namespace tvl::overlay
