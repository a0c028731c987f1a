#pragma once
// Arithmetic helpers of the time and astronomy code. Stored values are 64-bit reals;
// intermediate arithmetic runs in extended precision (long double, 80-bit on x86), as
// the day-number and calendar rounding rules are stated for it.

#include <cmath>

namespace tvl::astro {

using Real = long double;

inline constexpr Real kPi = 3.14159265358979323846264338327950288L;

// Int(x): drops the fraction towards zero and keeps a real.
inline Real Int(Real x) {
  return std::trunc(x);
}

// Trunc(x): drops the fraction towards zero and gives an integer.
inline long long Trunc(Real x) {
  return static_cast<long long>(std::trunc(x));
}

// The fraction of x with the sign of x.
inline Real Frac(Real x) {
  return x - std::trunc(x);
}

// Round(x): to the nearest integer, ties to the even neighbour.
inline long long RoundEven(Real x) {
  return static_cast<long long>(std::nearbyint(x));
}

}  // namespace tvl::astro
