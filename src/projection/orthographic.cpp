#include "projection/orthographic.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "projection/arctangent.h"
#include "projection/fixed_trig.h"

namespace tvl::projection {

namespace {

ScreenPoint near_or_hidden(ProjectionState& ps, double x, double y, bool near) {
  const ScreenPoint p{base::RoundPixel(x), base::RoundPixel(y)};
  if (near) return p;
  ps.ortho_hidden_x = p.x;
  ps.ortho_hidden_y = p.y;
  return kHiddenPoint;
}

// Product of two fixed-point values (16384 = 1.0), formed at 32 bits and shifted back.
int32_t mul_q(int32_t a, int32_t b) {
  return (a * b) >> 14;
}

}  // namespace

ScreenPoint project_orthographic(ProjectionState& ps, double lat_deg, double lon_deg) {
  const double phi = radians(lat_deg);
  const double delta = radians(lon_deg) - ps.orthographic.long0;
  // Unit vector: px towards the reference meridian, py westwards, pz north.
  const double px = std::cos(phi) * std::cos(delta);
  const double py = -std::cos(phi) * std::sin(delta);
  const double pz = std::sin(phi);
  // Tilt about the y axis.
  const double qx = px * ps.orthographic.cos_tilt + pz * ps.orthographic.sin_tilt;
  const double qz = pz * ps.orthographic.cos_tilt - px * ps.orthographic.sin_tilt;
  // Turn in the picture plane; ry is the depth towards the viewer.
  const double rx = qx * ps.orthographic.cos_turn - py * ps.orthographic.sin_turn;
  const double ry = qx * ps.orthographic.sin_turn + py * ps.orthographic.cos_turn;
  return near_or_hidden(ps, rx * ps.orthographic.xs + ps.orthographic.cx,
                        qz * ps.orthographic.ys + ps.orthographic.cy, ry >= 0);
}

ScreenPoint project_orthographic_fixed(ProjectionState& ps, double lat_deg, double lon_deg) {
  const FixedSinCos phi = fixed_sincos(radians(lat_deg));
  const FixedSinCos delta = fixed_sincos(radians(lon_deg) - ps.orthographic.long0);
  const int32_t px = mul_q(phi.cos, delta.cos);
  const int32_t py = -mul_q(phi.cos, delta.sin);
  const int32_t pz = phi.sin;
  const int32_t qx = mul_q(px, ps.orthographic.cos_tilt_q) + mul_q(pz, ps.orthographic.sin_tilt_q);
  const int32_t qz = mul_q(pz, ps.orthographic.cos_tilt_q) - mul_q(px, ps.orthographic.sin_tilt_q);
  const int32_t rx = mul_q(qx, ps.orthographic.cos_turn_q) - mul_q(py, ps.orthographic.sin_turn_q);
  const int32_t ry = mul_q(qx, ps.orthographic.sin_turn_q) + mul_q(py, ps.orthographic.cos_turn_q);
  return near_or_hidden(ps, rx * ps.orthographic.xs_q + ps.orthographic.cx,
                        qz * ps.orthographic.ys_q + ps.orthographic.cy, ry >= 0);
}

GeoPoint unproject_orthographic(const ProjectionState& ps, int x, int y) {
  double gx = (x - ps.orthographic.cx) / ps.orthographic.xs;
  double gy = (y - ps.orthographic.cy) / ps.orthographic.ys;
  const double s = gx * gx + gy * gy;
  double depth = 0;
  if (1 - s <= 0) {
    const double r = std::sqrt(s);  // outside the globe: move to the rim
    gx /= r;
    gy /= r;
  } else {
    depth = std::sqrt(1 - s);
  }
  const double qx = depth * ps.orthographic.sin_turn + gx * ps.orthographic.cos_turn;
  const double py = depth * ps.orthographic.cos_turn - gx * ps.orthographic.sin_turn;
  const double qz = gy;
  const double px = qx * ps.orthographic.cos_tilt - qz * ps.orthographic.sin_tilt;
  const double pz =
      std::clamp(qx * ps.orthographic.sin_tilt + qz * ps.orthographic.cos_tilt, -1.0, 1.0);
  double lat = full_atan2(pz, std::sqrt(1 - pz * pz));
  if (lat > kPi) lat -= kTwoPi;
  const double lon = full_atan2(-py, px) + ps.orthographic.long0;
  return {degrees(lat), degrees(lon)};
}

}  // namespace tvl::projection
