#include "projection/project.h"

#include <cmath>

#include "projection/equi_azimuthal.h"
#include "projection/orthographic.h"
#include "projection/polar.h"
#include "projection/rectangular.h"

namespace tvl::projection {

namespace {

// Subtracts or adds whole turns; a loop for values near the window, a remainder for far ones.
double reduce_turns(double v, double lo, double hi) {
  if (!std::isfinite(v)) return v;
  if (v > hi + 3600 || v < lo - 3600) v = lo + std::fmod(v - lo, 360.0);
  while (v > hi) v -= 360;
  while (v < lo) v += 360;
  return v;
}

}  // namespace

double wrap_longitude(const ProjectionState& ps, double lon_deg) {
  return reduce_turns(lon_deg, ps.wrap_min, ps.wrap_max);
}

double normalize_longitude(double angle_deg) {
  return reduce_turns(angle_deg, -180, 180);
}

std::optional<ScreenPoint> project(const ProjectionState& ps, double lat_deg, double lon_deg) {
  const double lon = wrap_longitude(ps, lon_deg);
  switch (ps.projection) {
    case kPolar:
      return project_polar(ps, lat_deg, lon);
    case kOrthographic:
      return ps.orthographic.fixed ? project_orthographic_fixed(ps, lat_deg, lon)
                                   : project_orthographic(ps, lat_deg, lon);
    case kEquiAzimuthal:
      return project_equi_azimuthal(ps, lat_deg, lon);
    default:
      return project_rectangular(ps, lat_deg, lon);
  }
}

GeoPoint unproject(const ProjectionState& ps, int x, int y) {
  switch (ps.projection) {
    case kPolar:
      return unproject_polar(ps, x, y);
    case kOrthographic:
      return unproject_orthographic(ps, x, y);
    case kEquiAzimuthal:
      return unproject_equi_azimuthal(ps, x, y);
    default:
      return unproject_rectangular(ps, x, y);
  }
}

}  // namespace tvl::projection
