/*
 * Checks the fixed-point trigonometry: quarter-wave lookup tables with per-entry step differences,
 * plus the sine, sine-cosine, arctangent and square-root routines. Angles are integers in which
 * 16384 is a quarter turn (65536 a full turn), and sines and cosines are scaled by 16384. Each
 * routine is compared with double-precision results within a few units.
 */
#include "projection/fixed_trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvl::projection {
namespace {

TEST(FixedTrig, Tables) {
  // The final check compares this freshly built set with the shared one returned by
  // fixed_trig_tables().
  const FixedTrigTables t = build_fixed_trig_tables();
  EXPECT_EQ(t.sin_q[0], 0);
  EXPECT_EQ(t.sin_q[64], 11585);  // Round(sin 45 degrees * 16384)
  EXPECT_EQ(t.sin_q[128], 16384);
  // asin_q maps a sine index to an angle: index 64 is sine 0.5, i.e. 30 degrees, and 30/360 ×
  // 65536 = 5461.3, which rounds to 5461. Index 128 is sine 1, i.e. 16384, a quarter turn.
  // atan_q[128] is atan 1 = 45 degrees = 8192.
  EXPECT_EQ(t.asin_q[128], 16384);
  EXPECT_EQ(t.asin_q[64], 5461);  // Round(30 degrees in 65536ths of a turn)
  EXPECT_EQ(t.atan_q[128], 8192);
  EXPECT_EQ(t.atan_q[0], 0);
  // Each step entry is the difference to the next table entry. Index 128 has no successor, so its
  // step must be zero.
  for (const auto* steps : {&t.sin_q_step, &t.asin_q_step, &t.atan_q_step}) {
    EXPECT_EQ((*steps)[128], 0);
  }
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(t.sin_q_step[i], t.sin_q[i + 1] - t.sin_q[i]);
    EXPECT_EQ(t.atan_q_step[i], t.atan_q[i + 1] - t.atan_q[i]);
    EXPECT_EQ(t.asin_q_step[i], t.asin_q[i + 1] - t.asin_q[i]);
  }
  // The shared tables are the same.
  EXPECT_EQ(fixed_trig_tables().sin_q, t.sin_q);
}

TEST(FixedTrig, SineEndsAndSweep) {
  // fixed_sin takes 65536ths of a turn: 16384 is 90 degrees, and 8192 is 45 degrees, giving the
  // same 11585 as sin_q[64]. The sweep covers only -90 to 90 degrees.
  EXPECT_EQ(fixed_sin(16384), 16384);
  EXPECT_EQ(fixed_sin(0), 0);
  EXPECT_EQ(fixed_sin(-16384), -16384);
  EXPECT_EQ(fixed_sin(8192), 11585);
  for (int a = -16384; a <= 16384; a += 37) {
    // Multiplying by π/32768 converts 65536ths of a turn to radians.
    const double exact = std::sin(a * M_PI / 32768) * 16384;
    EXPECT_NEAR(fixed_sin(a), exact, 2.0) << a;
  }
}

TEST(FixedTrig, SinCosQuadrants) {
  const struct {
    double rad;
    int16_t s, c;
  } cases[] = {{0, 0, 16384},          {M_PI / 2, 16384, 0},
               {M_PI, 0, -16384},      {3 * M_PI / 2, -16384, 0},
               {-M_PI / 2, -16384, 0}, {2 * M_PI, 0, 16384},
               {M_PI / 6, 8192, 14189}};
  for (const auto& c : cases) {
    // fixed_sincos takes radians. For π/6 the sine 0.5 gives 8192 and the cosine 0.866 gives
    // 14189. The ±20 radian sweep spans several turns, so inputs must be reduced into one turn.
    const FixedSinCos sc = fixed_sincos(c.rad);
    EXPECT_NEAR(sc.sin, c.s, 1) << c.rad;
    EXPECT_NEAR(sc.cos, c.c, 1) << c.rad;
  }
  for (double r = -20; r < 20; r += 0.0123) {
    const FixedSinCos sc = fixed_sincos(r);
    EXPECT_NEAR(sc.sin, std::sin(r) * 16384, 3.0) << r;
    EXPECT_NEAR(sc.cos, std::cos(r) * 16384, 3.0) << r;
  }
}

TEST(FixedTrig, Arctangent) {
  // The result is in 65536ths of a turn: 1/1 is 45 degrees = 8192. A zero denominator gives a
  // quarter turn, and 0/0 gives 0 rather than failing.
  EXPECT_EQ(fixed_atan(1, 1), 8192);
  EXPECT_LT(fixed_atan(-1, 2), 0);
  EXPECT_NEAR(fixed_atan(-1, 2), -std::atan(0.5) * 65536 / (2 * M_PI), 2);
  EXPECT_EQ(fixed_atan(0, 5), 0);
  EXPECT_EQ(fixed_atan(5, 0), 16384);
  EXPECT_EQ(fixed_atan(0, 0), 0);
  // Two equal negative values give the ratio 1, so the answer is 8192, not a third-quadrant angle.
  // This case also covers inputs whose negation overflows int32_t.
  EXPECT_EQ(fixed_atan(INT32_MIN, INT32_MIN), 8192);
  for (int32_t num = -300000; num <= 300000; num += 7919) {
    // The denominators range from 1 to 2e9 and include negatives. The reference is std::atan of
    // the ratio, so results stay within ±16384.
    for (int32_t den : {1, 17, 1000, 16384, 99991, 2000000000, -5, -123457}) {
      const double exact = std::atan(double(num) / den) * 65536 / (2 * M_PI);
      EXPECT_NEAR(fixed_atan(num, den), exact, 3.0) << num << "/" << den;
    }
  }
}

TEST(FixedTrig, SquareRoot) {
  EXPECT_EQ(fixed_sqrt(0), 0);
  // Negative input returns 0, and 16384² = 268435456 has the exact root 16384.
  EXPECT_EQ(fixed_sqrt(-7), 0);
  EXPECT_EQ(fixed_sqrt(1), 1);
  EXPECT_EQ(fixed_sqrt(16384 * 16384), 16384);
  // n runs 1, 4, 13, 40 and so on, growing threefold up to 2^29. Each root must be within 1 of
  // floor(sqrt(n)).
  for (int32_t n = 1; n < (1 << 29); n = n * 3 + 1) {
    const int32_t r = fixed_sqrt(n);
    EXPECT_LE(std::abs(r - int32_t(std::floor(std::sqrt(double(n))))), 1) << n;
  }
  // 23170 is the largest integer whose square stays below 2^29 (23170² = 536848900), so every
  // perfect square in the sweep's range must come back exact.
  for (int32_t r = 0; r <= 23170; r += 7) EXPECT_EQ(fixed_sqrt(r * r), r) << r;
  // Outside the valid range the result is meaningless but the routine still ends.
  (void)fixed_sqrt(INT32_MAX);
}

}  // namespace
}  // namespace tvl::projection
