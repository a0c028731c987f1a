#pragma once
// Forward and inverse projection of the current map, whatever its type: the longitude is
// first brought into the map's window, then the projection of the map's type is applied.
// The Lambert and perspective codes, which no map selects, are treated as rectangular. Both
// directions only read the state that `SetupProjection` filled.

#include <optional>

#include "projection/projection_state.h"

namespace tvl::projection {

// Brings a longitude into [wrap_min, wrap_max] (degrees).
double WrapLongitude(const ProjectionState& ps, double lon_deg);
// Brings an angle into [-180, 180] (degrees).
double NormalizeLongitude(double angle_deg);

// Latitude/longitude (degrees) to screen, as a status: writes where the point falls and
// returns whether it is visible. Only a point on the far side of an orthographic globe is
// not; `at` then says where it would have been drawn. Every other point has a position, off
// the screen or not.
bool ProjectInto(const ProjectionState& ps, double lat_deg, double lon_deg, ScreenPoint& at);

// The same as an optional: nothing for a point that is not visible. Inline, so that the
// optional is built at the caller from the status form; returned from a function of its own,
// GCC packs it through memory and the projection costs twice as much.
inline std::optional<ScreenPoint> Project(const ProjectionState& ps, double lat_deg,
                                          double lon_deg) {
  ScreenPoint at;
  if (!ProjectInto(ps, lat_deg, lon_deg, at)) return std::nullopt;
  return at;
}

// Screen to latitude/longitude (degrees).
GeoPoint Unproject(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
