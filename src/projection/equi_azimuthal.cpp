/*
 * Maps between geographic coordinates and the azimuthal equidistant disc described by
 * ps.equi_azimuthal. Projection takes the point's east and north components seen from the centre
 * (u, v) and rescales them so their length becomes the angular distance divided by pi. The result
 * is then scaled by rx and ry about cx and cy. Unprojection reverses this by reading the
 * normalised pixel radius times pi as the angular distance from the centre.
 */
#include "projection/equi_azimuthal.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"

namespace tvl::projection {

ScreenPoint ProjectEquiAzimuthal(const ProjectionState& ps, double lat_deg, double lon_deg) {
  const EquiAzimuthal& az = ps.equi_azimuthal;
  const double phi = radians(lat_deg);
  const double delta = radians(lon_deg) - az.long0;
  const double sin_phi = std::sin(phi), cos_phi = std::cos(phi);
  const double cos_delta = std::cos(delta);
  // Northward and eastward components of the point seen from the centre.
  const double v = az.cos_lat0 * sin_phi - az.sin_lat0 * cos_phi * cos_delta;
  const double u = cos_phi * std::sin(delta);
  // d is the sine of the angular distance from the centre, because u and v are the point's
  // components across the centre's tangent plane.
  const double d = std::sqrt(v * v + u * u);
  // When d is 0, k stays 1; u and v are then 0, so the point lands on cx, cy.
  double k = 1;
  if (d > 0) {
    // t = sin^2(dist/2) from the chord between the point and the centre.
    const double cz = sin_phi - az.sin_lat0;
    const double cx = cos_phi * cos_delta - az.cos_lat0;
    const double t = (cz * cz + u * u + cx * cx) / 4;
    if (t < 1) {
      // sqrt(t)/sqrt(1-t) is tan(dist/2), so this gives dist/pi divided by d. For example, a point
      // 90 degrees away has t 0.5, atan 1 = pi/4, d 1, so k = 0.5 and the point lies halfway to
      // the rim.
      k = std::atan(std::sqrt(t) / std::sqrt(1 - t)) * (2 / kPi) / d;  // (dist/pi)/d
    } else {
      k = 1 / d;  // the antipode: on the rim
    }
  }
  // Each offset is clamped to plus or minus 30000 before the centre is added.
  const int32_t x = az.cx + base::RoundClamped(az.rx * k * u, -30000, 30000);
  const int32_t y = az.cy + base::RoundClamped(az.ry * k * v, -30000, 30000);
  return {base::RoundPixel(x), base::RoundPixel(y)};
}

GeoPoint UnprojectEquiAzimuthal(const ProjectionState& ps, int x, int y) {
  const EquiAzimuthal& az = ps.equi_azimuthal;
  const double px = static_cast<double>(x - az.cx) / az.rx;
  const double py = -static_cast<double>(y - az.cy) / az.ry;  // positive southwards
  const double rho = std::sqrt(px * px + py * py);
  // The negated comparison also catches NaN; a pixel this close to the centre returns the centre
  // itself.
  if (!(rho >= 0.0001)) return {az.lat0_deg, az.long0_deg};
  const double dist = kPi * rho;
  const double k = std::sin(dist) / rho;
  const double xk = k * px, yk = k * py;
  const double cos_dist = std::cos(dist);
  const double b = std::clamp(yk * az.cos_lat0 - cos_dist * az.sin_lat0, -1.0, 1.0);
  double lat = -degrees(full_atan2(b, std::sqrt(1 - b * b)));
  if (lat < -180) lat += 360;
  const double a = yk * az.sin_lat0 + cos_dist * az.cos_lat0;
  // The longitude is not windowed and can leave [-180, 180] once long0 is added.
  const double lon = degrees(full_atan2(xk, a) + az.long0);
  return {lat, lon};
}

}  // namespace tvl::projection
