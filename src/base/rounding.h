#pragma once
// Rounding of reals to pixels: Round(...) rounds to the nearest integer with ties to the even
// neighbour; results are saturated so that far-off or degenerate values (infinite, NaN) can
// never overflow a 16-bit or 32-bit coordinate.

#include <cmath>
#include <cstdint>

namespace tvl::base {

// Round(v), ties to even, saturated to [lo, hi]; NaN gives hi.
inline int32_t RoundClamped(double v, int32_t lo, int32_t hi) {
  if (!(v == v)) return hi;
  const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  if (r <= lo) return lo;
  if (r >= hi) return hi;
  return static_cast<int32_t>(r);
}

// Round(v) as a 32-bit value (saturated at the 32-bit range).
inline int32_t RoundEven(double v) {
  return RoundClamped(v, INT32_MIN, INT32_MAX);
}

// Round(v) as a 16-bit screen coordinate (saturated at the 16-bit range).
inline int16_t RoundPixel(double v) {
  return static_cast<int16_t>(RoundClamped(v, INT16_MIN, INT16_MAX));
}

}  // namespace tvl::base
