#pragma once
// Orthographic projection (a globe seen from far away), rotated twice: a tilt about the
// east-west axis (normally the centre latitude) and a turn in the picture plane (90 degrees
// gives a north-up view centred on the reference longitude). Points on the far side are not
// visible; the shading, which closes the globe's edge, asks for the limb point towards one.

#include "projection/projection_state.h"

namespace tvl::projection {

// Write where a point falls in the picture plane, on the near side or the far side, and
// return whether it is on the near side (visible). Real arithmetic, or 16-bit fixed point
// (16384 = 1.0) with the table sines and cosines.
bool ProjectOrthographic(const ProjectionState& ps, double lat_deg, double lon_deg,
                         ScreenPoint& at);
bool ProjectOrthographicFixed(const ProjectionState& ps, double lat_deg, double lon_deg,
                              ScreenPoint& at);
// Where a point falls in the picture plane, visible or not, with the arithmetic
// `ps.orthographic.fixed` selects (the longitude is windowed as `Project` does).
ScreenPoint GlobePlanePoint(const ProjectionState& ps, double lat_deg, double lon_deg);

// Where the ray from the globe's centre through pixel (hx, hy) meets the limb; a pixel on the
// centre itself gives the limb point to the right.
ScreenPoint LimbPointThrough(const Orthographic& globe, int hx, int hy);
// The limb point towards a place: through where it falls in the picture plane.
ScreenPoint LimbPoint(const ProjectionState& ps, double lat_deg, double lon_deg);

// Always the near side; pixels outside the globe are moved to its rim. Longitude not
// windowed.
GeoPoint UnprojectOrthographic(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
