#pragma once
// Orthographic projection (a globe seen from far away), rotated twice: a tilt about the
// east-west axis (normally the centre latitude) and a turn in the picture plane (90 degrees
// gives a north-up view centred on the reference longitude). Points on the far side are not
// visible: they come back as (-1, -1), and where they would have been drawn is kept in
// `ortho_hidden_x`, `ortho_hidden_y` so that the shading can close the globe's edge.

#include "projection/projection_state.h"

namespace tvl::projection {

// The point (-1, -1) that stands for "on the far side of the globe".
inline constexpr ScreenPoint kHiddenPoint{-1, -1};

// Real arithmetic.
ScreenPoint project_orthographic(ProjectionState& ps, double lat_deg, double lon_deg);
// 16-bit fixed point (16384 = 1.0) with the table sines and cosines.
ScreenPoint project_orthographic_fixed(ProjectionState& ps, double lat_deg, double lon_deg);
// Always the near side; pixels outside the globe are moved to its rim. Longitude not
// windowed.
GeoPoint unproject_orthographic(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
