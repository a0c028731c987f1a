#include "projection/fixed_trig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/rounding.h"
#include "projection/arctangent.h"

namespace tvl::projection {

namespace {

void fill_steps(const std::array<int16_t, 129>& values, std::array<int16_t, 129>& steps) {
  for (int i = 0; i < 128; ++i) steps[i] = static_cast<int16_t>(values[i + 1] - values[i]);
  steps[128] = 0;
}

// Table lookup with 8-bit interpolation: index i = u div 256, fraction f = u mod 256.
int32_t interpolate(const std::array<int16_t, 129>& values, const std::array<int16_t, 129>& steps,
                    int32_t u) {
  const int32_t i = u >> 8;
  const int32_t f = u & 0xFF;
  return values[i] + ((steps[i] * f + 128) >> 8);
}

}  // namespace

FixedTrigTables build_fixed_trig_tables() {
  FixedTrigTables t;
  const double turn_units = 65536.0 / kTwoPi;
  for (int i = 0; i <= 128; ++i) {
    t.sin_q[i] = static_cast<int16_t>(base::RoundEven(std::sin(i * kPi / 256) * 16384));
    t.asin_q[i] = static_cast<int16_t>(base::RoundEven(std::asin(i / 128.0) * turn_units));
    t.atan_q[i] = static_cast<int16_t>(base::RoundEven(std::atan(i / 128.0) * turn_units));
  }
  fill_steps(t.sin_q, t.sin_q_step);
  fill_steps(t.asin_q, t.asin_q_step);
  fill_steps(t.atan_q, t.atan_q_step);
  return t;
}

const FixedTrigTables& fixed_trig_tables() {
  // Built once, on first use; never changed afterwards.
  static const FixedTrigTables tables = build_fixed_trig_tables();
  return tables;
}

int16_t fixed_sin(int32_t a) {
  const FixedTrigTables& t = fixed_trig_tables();
  const int32_t mag = std::min<int32_t>(std::abs(std::max<int32_t>(a, -16384)), 16384);
  const int32_t v = interpolate(t.sin_q, t.sin_q_step, 2 * mag);
  return static_cast<int16_t>(a < 0 ? -v : v);
}

FixedSinCos fixed_sincos(double angle_rad) {
  // n counts 65536 per quarter turn; its high half is the quadrant, its low half (shifted
  // down to 16384 per quarter turn) the angle within the quadrant.
  // Only the low 18 bits of n matter; very large or non-finite angles are first reduced.
  if (!std::isfinite(angle_rad)) angle_rad = 0;
  if (std::fabs(angle_rad) > 1e6) angle_rad = std::fmod(angle_rad, kTwoPi);
  const int64_t n64 = std::llrint(angle_rad * (65536.0 * 4 / kTwoPi));
  const uint32_t n = static_cast<uint32_t>(n64);
  const int32_t w = static_cast<int32_t>((n & 0xFFFF) >> 2);
  const int16_t sv = fixed_sin(w);
  const int16_t cv = fixed_sin(16384 - w);
  switch ((n >> 16) & 3) {
    case 0:
      return {sv, cv};
    case 1:
      return {cv, static_cast<int16_t>(-sv)};
    case 2:
      return {static_cast<int16_t>(-sv), static_cast<int16_t>(-cv)};
    default:
      return {static_cast<int16_t>(-cv), sv};
  }
}

int32_t fixed_atan(int32_t num, int32_t den) {
  const FixedTrigTables& t = fixed_trig_tables();
  const bool negative = (num < 0) != (den < 0);
  int64_t a = std::llabs(static_cast<int64_t>(num));
  int64_t b = std::llabs(static_cast<int64_t>(den));
  const bool swapped = a > b;
  if (swapped) std::swap(a, b);
  if (b == 0) return 0;  // 0/0: no direction
  // Scale so that q = a div b is the ratio times 32768, keeping a below 2^31.
  int shifts = 0;
  while (a < (int64_t{1} << 30) && shifts < 15) {
    a <<= 1;
    ++shifts;
  }
  b >>= (15 - shifts);
  int64_t q = b == 0 ? 32768 : a / b;
  if (q > 32768) q = 32768;
  int32_t angle = interpolate(t.atan_q, t.atan_q_step, static_cast<int32_t>(q));
  if (swapped) angle = 16384 - angle;
  return negative ? -angle : angle;
}

int32_t fixed_sqrt(int32_t n) {
  if (n <= 0) return 0;
  int64_t x = 8192;
  for (int step = 0; step < 20; ++step) {
    // The sum is carried at 17 bits, as the halving shift of the fast routine keeps it.
    x = ((x + n / x) & 0x1FFFF) >> 1;
    if (x == 0) x = 1;  // only reachable for n beyond the valid range
  }
  return static_cast<int32_t>(x);
}

}  // namespace tvl::projection
