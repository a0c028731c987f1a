#pragma once
// Rectangular (plate carree) window: x and y are linear in longitude and latitude.

#include <cstdint>

#include "projection/projection_state.h"

namespace tvl::projection {

// Coordinates beyond this distance from the screen are clamped, so that lines to far-off
// points stay drawable by the clipping line routine.
inline constexpr int32_t kFarPixel = 16000;

// Column of a longitude and row of a latitude (clamped to +-16000).
int16_t RectX(const ProjectionState& ps, double lon_deg);
int16_t RectY(const ProjectionState& ps, double lat_deg);
// The same, clamped further to 0..MaxX and 0..MaxY.
int16_t RectXOnScreen(const ProjectionState& ps, double lon_deg);
int16_t RectYOnScreen(const ProjectionState& ps, double lat_deg);

// Inverse formulas (degrees).
double RectLatitude(const ProjectionState& ps, double y);
double RectLongitude(const ProjectionState& ps, double x);

ScreenPoint ProjectRectangular(const ProjectionState& ps, double lat_deg, double lon_deg);
GeoPoint UnprojectRectangular(const ProjectionState& ps, int x, int y);

}  // namespace tvl::projection
