#pragma once
// Fixed-point trigonometry for the fast shading and orthographic paths: 16384 stands for 1.0
// and 65536 for a full turn (16384 = 90 degrees). Sine, arcsine and arctangent come from
// 129-entry tables (128 intervals per quarter turn or per unit ratio) with 8-bit linear
// interpolation between entries.

#include <array>
#include <cstdint>

namespace tvl::projection {

struct FixedTrigTables {
  std::array<int16_t, 129> sin_q{};       // Round(sin(i*pi/256) * 16384)
  std::array<int16_t, 129> sin_q_step{};  // sin_q[i+1] - sin_q[i]; 0 at the end
  std::array<int16_t, 129> asin_q{};      // Round(asin(i/128) * 65536/(2*pi))
  std::array<int16_t, 129> asin_q_step{};
  std::array<int16_t, 129> atan_q{};  // Round(atan(i/128) * 65536/(2*pi))
  std::array<int16_t, 129> atan_q_step{};
};

// Computes the six tables.
FixedTrigTables build_fixed_trig_tables();

// The tables, built on first use and constant afterwards.
const FixedTrigTables& fixed_trig_tables();

// Sine of a fixed-point angle a, -16384 <= a <= 16384 (a quarter turn), times 16384.
// Arguments outside that range are clamped to it.
int16_t fixed_sin(int32_t a);

struct FixedSinCos {
  int16_t sin = 0;
  int16_t cos = 0;
};

// Sine and cosine (times 16384) of an angle in radians, any magnitude.
FixedSinCos fixed_sincos(double angle_rad);

// Arctangent of num/den in fixed-point angle units (-16384..16384); 0 for 0/0.
int32_t fixed_atan(int32_t num, int32_t den);

// Integer square root of n by 20 Newton steps from 8192; 0 for n <= 0. Exact to the unit
// for n below 2^29.
int32_t fixed_sqrt(int32_t n);

}  // namespace tvl::projection
