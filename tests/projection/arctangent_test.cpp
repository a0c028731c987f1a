/*
 * Checks full_atan2 and tangent against the standard library. full_atan2 is expected to return the
 * direction of (x, y) in [0, 2π), measured anticlockwise from the positive x axis, and to treat
 * the origin like a vertical direction. tangent is expected to equal sine over cosine.
 */
#include "projection/arctangent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tvl::projection {
namespace {

// The origin (0, 0) is expected to give π/2, the same answer as a vertical direction.
TEST(FullAtan2, Quadrants) {
  const struct {
    double y, x, expected;
  } cases[] = {
      {0, 0, M_PI / 2},       {0, 1, 0},
      {1, 1, M_PI / 4},       {1, 0, M_PI / 2},
      {1, -1, 3 * M_PI / 4},  {0, -1, M_PI},
      {-1, -1, 5 * M_PI / 4}, {-1, 0, 3 * M_PI / 2},
      {-1, 1, 7 * M_PI / 4},  {1e-30, 1e-25, M_PI / 2},  // |x| < 1e-20 counts as vertical
  };
  for (const auto& c : cases)
    EXPECT_NEAR(full_atan2(c.y, c.x), c.expected, 1e-15) << c.y << "," << c.x;
}

TEST(FullAtan2, AgreesWithTheLibraryEverywhere) {
  // Starting at 0.001 and stopping below 2π keeps every sample away from the seam where 0 and 2π
  // meet. The three radii check that only the direction counts, not the length.
  for (double a = 0.001; a < 2 * M_PI; a += 0.0137) {
    for (double r : {1e-3, 1.0, 1e6}) {
      const double v = full_atan2(r * std::sin(a), r * std::cos(a));
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 2 * M_PI);
      EXPECT_NEAR(v, a, 1e-12) << a;
    }
  }
}

TEST(Tangent, IsSineOverCosine) {
  EXPECT_NEAR(tangent(M_PI / 4), 1, 1e-15);
  EXPECT_NEAR(tangent(-M_PI / 3), -std::sqrt(3.0), 1e-14);
  EXPECT_EQ(tangent(0), 0);
}

}  // namespace
}  // namespace tvl::projection
