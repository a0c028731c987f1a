#pragma once
// Forward and inverse projection of the current map, whatever its type: the longitude is
// first brought into the map's window, then the projection of the map's type is applied.
// The Lambert and perspective codes, which no map selects, are treated as rectangular. Both
// directions only read the state that `setup_projection` filled.

#include <optional>

#include "projection/projection_state.h"

namespace tvl::projection {

// Brings a longitude into [wrap_min, wrap_max] (degrees).
double wrap_longitude(const ProjectionState& ps, double lon_deg);
// Brings an angle into [-180, 180] (degrees).
double normalize_longitude(double angle_deg);

// Latitude/longitude (degrees) to screen; nothing for a point that is not visible (on the far
// side of an orthographic globe). Every other point has a position, off the screen or not.
std::optional<ScreenPoint> project(const ProjectionState& ps, double lat_deg, double lon_deg);

// Screen to latitude/longitude (degrees).
GeoPoint unproject(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
