#pragma once
// Azimuthal equidistant projection about any centre: distance from the centre pixel grows
// linearly with the great-circle distance, and the rim of the disc is the antipode.

#include "projection/projection_state.h"

namespace tvl::projection {

ScreenPoint ProjectEquiAzimuthal(const ProjectionState& ps, double lat_deg, double lon_deg);
// Longitude not windowed. Pixels outside the disc are not rejected.
GeoPoint UnprojectEquiAzimuthal(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
