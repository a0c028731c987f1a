/*
 * Dispatches forward and inverse projection on `ps.projection`. The forward path first brings the
 * longitude into the map's wrap window; the inverse returns whatever the kind's formula gives.
 * Codes without a case, Lambert and perspective included, take the rectangular formulas.
 */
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
  // Infinity and NaN come back unchanged; the loops below would never end on infinity.
  if (!std::isfinite(v)) return v;
  // Far values are cut in one step: 7300 in [-180, 180] becomes -180 + fmod(7480, 360) = 100, so
  // the loops run only a few times.
  if (v > hi + 3600 || v < lo - 3600) v = lo + std::fmod(v - lo, 360.0);
  while (v > hi) v -= 360;
  while (v < lo) v += 360;
  return v;
}

}  // namespace

double WrapLongitude(const ProjectionState& ps, double lon_deg) {
  return reduce_turns(lon_deg, ps.wrap_min, ps.wrap_max);
}

double NormalizeLongitude(double angle_deg) {
  return reduce_turns(angle_deg, -180, 180);
}

bool ProjectInto(const ProjectionState& ps, double lat_deg, double lon_deg, ScreenPoint& at) {
  const double lon = WrapLongitude(ps, lon_deg);
  switch (ps.projection) {
    case kPolar:
      at = ProjectPolar(ps, lat_deg, lon);
      return true;
    case kOrthographic:
      return ps.orthographic.fixed ? ProjectOrthographicFixed(ps, lat_deg, lon, at)
                                   : ProjectOrthographic(ps, lat_deg, lon, at);
    case kEquiAzimuthal:
      at = ProjectEquiAzimuthal(ps, lat_deg, lon);
      return true;
    default:
      at = ProjectRectangular(ps, lat_deg, lon);
      return true;
  }
}

GeoPoint Unproject(const ProjectionState& ps, int x, int y) {
  switch (ps.projection) {
    case kPolar:
      return UnprojectPolar(ps, x, y);
    case kOrthographic:
      return UnprojectOrthographic(ps, x, y);
    case kEquiAzimuthal:
      return UnprojectEquiAzimuthal(ps, x, y);
    default:
      return UnprojectRectangular(ps, x, y);
  }
}

}  // namespace tvl::projection
