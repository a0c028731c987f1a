/*
 * Defines the full-circle arctangent, built by quadrant from the first-quadrant atan of |y/x|, and
 * the tangent as sine over cosine.
 */
#include "projection/arctangent.h"

#include <cmath>

namespace tvl::projection {

double full_atan2(double y, double x) {
  const double a = std::fabs(x) < 1e-20 ? kPi / 2 : std::atan(std::fabs(y / x));
  if (x >= 0) return y >= 0 ? a : kTwoPi - a;
  return y >= 0 ? kPi - a : kPi + a;
}

double tangent(double x) {
  return std::sin(x) / std::cos(x);
}

}  // namespace tvl::projection
