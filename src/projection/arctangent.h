#pragma once
// Real angle helpers shared by the projections, the great circles, the astronomy and the
// shading: the full-circle arctangent and the tangent, and degree/radian conversion.

#include <numbers>

namespace tvl::projection {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

inline double radians(double deg) {
  return deg * kPi / 180.0;
}
inline double degrees(double rad) {
  return rad * 180.0 / kPi;
}

// Direction of the vector (x, y) in radians, in [0, 2*pi). A vector with |x| < 1e-20 counts
// as vertical, so full_atan2(0, 0) is pi/2.
double full_atan2(double y, double x);

// tan x = sin x / cos x (x in radians).
double tangent(double x);

}  // namespace tvl::projection
