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

// Which drawing a line asks for: `DRAWL` and `DRAWA` draw a line, `DRAWC` an ellipse,
// `DRAWFC` a filled one, `V` a line on from the pen; kNone for every other line.
enum class Drawing : uint8_t { kNone, kLine, kEllipse, kFilledEllipse, kV };

// Draws one drawing command, the line `line` of the kind `kind`; kNone draws nothing.
// `lon_span_deg` is the map's east bound minus its west bound.
void DrawOverlayCommand(video::State& v, projection::ProjectionState& ps, double lon_span_deg,
                        Drawing kind, std::string_view line, Pen& pen);

}  // namespace tvl::overlay
