/*
 * Linear plate carree mapping. Forward results are rounded, offset by the origin in 64-bit
 * arithmetic and clamped to kFarPixel, so narrowing to int16 cannot wrap. The on-screen forms
 * clamp again to the display, and the inverse undoes the formulas without rounding.
 */
#include "projection/rectangular.h"

#include <algorithm>

#include "base/rounding.h"

namespace tvl::projection {

namespace {

int16_t clamp_far(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, -kFarPixel, kFarPixel));
}

}  // namespace

int16_t RectX(const ProjectionState& ps, double lon_deg) {
  const Rectangular& r = ps.rectangular;
  return clamp_far(int64_t{base::RoundEven((lon_deg - ps.long_left) * r.x_scale)} + r.x_origin);
}

int16_t RectY(const ProjectionState& ps, double lat_deg) {
  const Rectangular& r = ps.rectangular;
  // With setup's y_origin of -1 and 350 rows over 180 degrees, latitude 90 lands on row -1 and
  // latitude -90 on row 349.
  return clamp_far(int64_t{base::RoundEven((ps.lat_top - lat_deg) * r.y_scale)} + r.y_origin);
}

int16_t RectXOnScreen(const ProjectionState& ps, double lon_deg) {
  return std::clamp<int16_t>(RectX(ps, lon_deg), 0, ps.max_x);
}

int16_t RectYOnScreen(const ProjectionState& ps, double lat_deg) {
  return std::clamp<int16_t>(RectY(ps, lat_deg), 0, ps.max_y);
}

double RectLatitude(const ProjectionState& ps, double y) {
  // Exact inverse of RectY before rounding: row -1 gives lat_top.
  return ps.lat_top - (y - ps.rectangular.y_origin) / ps.rectangular.y_scale;
}

double RectLongitude(const ProjectionState& ps, double x) {
  return (x - ps.rectangular.x_origin) / ps.rectangular.x_scale + ps.long_left;
}

ScreenPoint ProjectRectangular(const ProjectionState& ps, double lat_deg, double lon_deg) {
  return {RectX(ps, lon_deg), RectY(ps, lat_deg)};
}

GeoPoint UnprojectRectangular(const ProjectionState& ps, int x, int y) {
  return {RectLatitude(ps, y), RectLongitude(ps, x)};
}

}  // namespace tvl::projection
