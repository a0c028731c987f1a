/*
 * Projects to and from the orthographic globe held in ps.orthographic. A point's unit vector is
 * tilted about the y axis, turned in the picture plane and scaled by xs and ys about cx and cy,
 * and the depth coordinate ry decides whether it is on the near side. PlaneFixed repeats
 * PlaneReal's steps in 16384-based fixed point, using fixed_sincos and the _q coefficients.
 * Unprojection undoes the rotations from a pixel, and the limb helpers push a point out to the rim
 * along the ray from the centre.
 */
#include "projection/orthographic.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"
#include "projection/fixed_trig.h"
#include "projection/project.h"

namespace tvl::projection {

namespace {

// A position is always written, so callers that ignore the result still place hidden points.
bool PlacePoint(double x, double y, bool near, ScreenPoint& at) {
  at = {base::RoundPixel(x), base::RoundPixel(y)};
  return near;
}

// Product of two fixed-point values (16384 = 1.0), formed at 32 bits and shifted back.
int32_t mul_q(int32_t a, int32_t b) {
  // Two values of at most 16384 multiply to at most 2^28, within 32 bits. For example, 8192 times
  // 8192 shifted by 14 is 4096, that is 0.5 * 0.5 = 0.25.
  return (a * b) >> 14;
}

bool PlaneReal(const Orthographic& g, double lat_deg, double lon_deg, ScreenPoint& at) {
  const double phi = radians(lat_deg);
  const double delta = radians(lon_deg) - g.long0;
  // Unit vector: px towards the reference meridian, py westwards, pz north.
  const double px = std::cos(phi) * std::cos(delta);
  const double py = -std::cos(phi) * std::sin(delta);
  const double pz = std::sin(phi);
  // Tilt about the y axis.
  const double qx = px * g.cos_tilt + pz * g.sin_tilt;
  const double qz = pz * g.cos_tilt - px * g.sin_tilt;
  // Turn in the picture plane; ry is the depth towards the viewer.
  const double rx = qx * g.cos_turn - py * g.sin_turn;
  const double ry = qx * g.sin_turn + py * g.cos_turn;
  // Points with depth exactly 0, on the limb, count as visible.
  return PlacePoint(rx * g.xs + g.cx, qz * g.ys + g.cy, ry >= 0, at);
}

bool PlaneFixed(const Orthographic& g, double lat_deg, double lon_deg, ScreenPoint& at) {
  const FixedSinCos phi = fixed_sincos(radians(lat_deg));
  const FixedSinCos delta = fixed_sincos(radians(lon_deg) - g.long0);
  const int32_t px = mul_q(phi.cos, delta.cos);
  const int32_t py = -mul_q(phi.cos, delta.sin);
  const int32_t pz = phi.sin;
  const int32_t qx = mul_q(px, g.cos_tilt_q) + mul_q(pz, g.sin_tilt_q);
  const int32_t qz = mul_q(pz, g.cos_tilt_q) - mul_q(px, g.sin_tilt_q);
  const int32_t rx = mul_q(qx, g.cos_turn_q) - mul_q(py, g.sin_turn_q);
  const int32_t ry = mul_q(qx, g.sin_turn_q) + mul_q(py, g.cos_turn_q);
  return PlacePoint(rx * g.xs_q + g.cx, qz * g.ys_q + g.cy, ry >= 0, at);
}

}  // namespace

bool ProjectOrthographic(const ProjectionState& ps, double lat_deg, double lon_deg,
                         ScreenPoint& at) {
  return PlaneReal(ps.orthographic, lat_deg, lon_deg, at);
}

bool ProjectOrthographicFixed(const ProjectionState& ps, double lat_deg, double lon_deg,
                              ScreenPoint& at) {
  return PlaneFixed(ps.orthographic, lat_deg, lon_deg, at);
}

ScreenPoint GlobePlanePoint(const ProjectionState& ps, double lat_deg, double lon_deg) {
  // The longitude is windowed first, the real or fixed path is chosen by the fixed flag, and the
  // visibility result is dropped.
  const double lon = WrapLongitude(ps, lon_deg);
  ScreenPoint at;
  if (ps.orthographic.fixed) {
    PlaneFixed(ps.orthographic, lat_deg, lon, at);
  } else {
    PlaneReal(ps.orthographic, lat_deg, lon, at);
  }
  return at;
}

ScreenPoint LimbPointThrough(const Orthographic& g, int hx, int hy) {
  const double x = (hx - g.cx) / g.xs;
  const double y = (hy - g.cy) / g.ys;
  const double rho = std::sqrt(x * x + y * y);
  // The negated test also catches NaN.
  if (!(rho > 1e-12)) {  // the ray has no direction: take the rim to the right
    return {base::RoundPixel(g.xs + g.cx), base::RoundPixel(g.cy)};
  }
  // The unit direction is scaled back by xs and ys, so the rim follows the globe's ellipse.
  return {base::RoundPixel(g.xs * x / rho + g.cx), base::RoundPixel(g.ys * y / rho + g.cy)};
}

ScreenPoint LimbPoint(const ProjectionState& ps, double lat_deg, double lon_deg) {
  const ScreenPoint at = GlobePlanePoint(ps, lat_deg, lon_deg);
  return LimbPointThrough(ps.orthographic, at.x, at.y);
}

GeoPoint UnprojectOrthographic(const ProjectionState& ps, int x, int y) {
  const Orthographic& g = ps.orthographic;
  double gx = (x - g.cx) / g.xs;
  double gy = (y - g.cy) / g.ys;
  const double s = gx * gx + gy * gy;
  double depth = 0;
  // A pixel on or outside the rim is normalised onto it with depth 0, so every pixel yields some
  // location.
  if (1 - s <= 0) {
    const double r = std::sqrt(s);  // outside the globe: move to the rim
    gx /= r;
    gy /= r;
  } else {
    depth = std::sqrt(1 - s);
  }
  // These lines apply the inverse turn, then the inverse tilt, mirroring PlaneReal step by step.
  const double qx = depth * g.sin_turn + gx * g.cos_turn;
  const double py = depth * g.cos_turn - gx * g.sin_turn;
  const double qz = gy;
  const double px = qx * g.cos_tilt - qz * g.sin_tilt;
  // The clamp keeps 1 - pz*pz from going negative through rounding.
  const double pz = std::clamp(qx * g.sin_tilt + qz * g.cos_tilt, -1.0, 1.0);
  double lat = full_atan2(pz, std::sqrt(1 - pz * pz));
  // full_atan2 returns southern latitudes near 2*pi. For example, pz -0.5 gives 2*pi - pi/6, which
  // becomes -pi/6, that is -30 degrees.
  if (lat > kPi) lat -= kTwoPi;
  // The longitude is not windowed and may exceed 360 degrees once long0 is added.
  const double lon = full_atan2(-py, px) + g.long0;
  return {degrees(lat), degrees(lon)};
}

}  // namespace tvl::projection
