/*
 * Maps a place to a polar azimuthal map and back with the pole pixel and scales in `ps.polar`: the
 * radius is degrees of arc from the top latitude (north map) or the bottom latitude (south map),
 * and the direction is the longitude.
 */
#include "projection/polar.h"

#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"

namespace tvl::projection {

ScreenPoint ProjectPolar(const ProjectionState& ps, double lat_deg, double lon_deg) {
  const Polar& polar = ps.polar;
  const double lambda = radians(lon_deg);
  const bool north = IsNorthPolar(ps);
  const double r = north ? ps.lat_top - lat_deg : lat_deg - ps.lat_bottom;
  const double dx = std::sin(lambda) * r * polar.xscale;
  const double dy = std::cos(lambda) * r * polar.yscale;
  const int32_t x = polar.cx + base::RoundClamped(dx, -30000, 30000);
  // South maps flip y, so there the Greenwich meridian points up.
  const int32_t y = north ? polar.cy + base::RoundClamped(dy, -30000, 30000)
                          : polar.cy - base::RoundClamped(dy, -30000, 30000);
  return {base::RoundPixel(x), base::RoundPixel(y)};
}

GeoPoint UnprojectPolar(const ProjectionState& ps, int x, int y) {
  const Polar& polar = ps.polar;
  const double dx = (x - polar.cx) / polar.xscale;
  const double dy = (y - polar.cy) / polar.yscale;
  double theta_deg = degrees(full_atan2(dx, dy));
  if (theta_deg >= 360) theta_deg -= 360;  // a direction just short of 2*pi may round up
  const double r = std::sqrt(dx * dx + dy * dy);
  if (IsNorthPolar(ps)) return {ps.lat_top - r, theta_deg};
  // South maps mirror the direction back: a pixel direction of 30 degrees gives longitude 150.
  const double lon = theta_deg == 0 ? 180 + theta_deg : 360 - (180 + theta_deg);
  return {ps.lat_bottom + r, lon};
}

}  // namespace tvl::projection
