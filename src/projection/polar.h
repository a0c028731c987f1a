#pragma once
// Polar azimuthal equidistant projection, north or south: distance from the pole grows
// linearly with the arc; on a north-polar map the Greenwich meridian points down and east is
// to the right.

#include "projection/projection_state.h"

namespace tvl::projection {

// A polar map shows the north pole when its top latitude is above 85.
inline bool IsNorthPolar(const ProjectionState& ps) {
  return ps.lat_top > 85;
}

ScreenPoint ProjectPolar(const ProjectionState& ps, double lat_deg, double lon_deg);
// Longitude in [0, 360).
GeoPoint UnprojectPolar(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
