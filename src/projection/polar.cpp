#include "projection/polar.h"

#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"

namespace tvl::projection {

ScreenPoint project_polar(const ProjectionState& ps, double lat_deg, double lon_deg) {
  const double lambda = radians(lon_deg);
  const bool north = is_north_polar(ps);
  const double r = north ? ps.lat_top - lat_deg : lat_deg - ps.lat_bottom;
  const double dx = std::sin(lambda) * r * ps.polar.xscale;
  const double dy = std::cos(lambda) * r * ps.polar.yscale;
  const int32_t x = ps.polar.cx + base::RoundClamped(dx, -30000, 30000);
  const int32_t y = north ? ps.polar.cy + base::RoundClamped(dy, -30000, 30000)
                          : ps.polar.cy - base::RoundClamped(dy, -30000, 30000);
  return {base::RoundPixel(x), base::RoundPixel(y)};
}

GeoPoint unproject_polar(const ProjectionState& ps, int x, int y) {
  const double dx = (x - ps.polar.cx) / ps.polar.xscale;
  const double dy = (y - ps.polar.cy) / ps.polar.yscale;
  double theta_deg = degrees(full_atan2(dx, dy));
  if (theta_deg >= 360) theta_deg -= 360;  // a direction just short of 2*pi may round up
  const double r = std::sqrt(dx * dx + dy * dy);
  if (is_north_polar(ps)) return {ps.lat_top - r, theta_deg};
  const double lon = theta_deg == 0 ? 180 + theta_deg : 360 - (180 + theta_deg);
  return {ps.lat_bottom + r, lon};
}

}  // namespace tvl::projection
