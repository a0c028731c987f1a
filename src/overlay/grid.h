#pragma once
// The latitude/longitude grid of a refresh: spacings chosen from the map's extent (`GRID`),
// the bearing ring of equi-azimuthal maps, up to 20 special lines and the regular lines,
// straight and labelled on rectangular maps, circles and spokes round the pole on polar maps,
// traced great and small circles on the round maps. Highlight lines are written into the
// shading plane only and then recoloured, so that they show over the map's low colours.

#include <cstdint>
#include <string>

#include "projection/projection_state.h"

namespace tvl {
struct System;
}
namespace tvl::video {
struct State;
}
namespace tvl::settings {
struct DisplaySettings;
}

namespace tvl::overlay {

enum class GridKind : uint8_t { kLatitude, kLongitude };

// "30N", "15S", "15W", "0E"; a value that is not whole ends in "+" ("12+").
std::string FormatGridLabel(double value_deg, GridKind kind);

// The automatic spacing (degrees) for an extent of `extent_deg` degrees.
double GridSpacing(double extent_deg);

// True when lines of `spacing_deg` over `extent_deg` are drawn: a spacing above 0 that gives
// fewer than 40 lines.
bool SpacingDrawn(double extent_deg, double spacing_deg);

// One straight labelled line of a rectangular map, in the grid's planes and colours.
void DrawLatitudeLine(video::State& v, projection::ProjectionState& ps,
                      const settings::DisplaySettings& s, double lat_deg);
void DrawLongitudeLine(video::State& v, projection::ProjectionState& ps,
                       const settings::DisplaySettings& s, double lon_deg);

// A latitude circle round the pole of a polar map whose bounds are north and south.
void DrawPolarCircle(video::State& v, const projection::ProjectionState& ps, double north,
                     double south, double lat_deg);

// Whether a key or a click waits: the grid stops at once when it says so.
using EventPoll = bool (*)(System&);

// The whole grid. False when `pending` reported a key or a click and the grid was abandoned.
bool DrawGrid(System& sys, EventPoll pending);

}  // namespace tvl::overlay
